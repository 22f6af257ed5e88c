/*
 * Turns a popup name into its info type through a fixed table, then hands a filled request to the
 * more-info popups. Both failures, an unknown name and no popups to launch with, come back as
 * failed tasks rather than being thrown from Launch, so callers handle them where they await the
 * result.
 */
#include "shell/tutorials/SimpleInfoPopupLauncher.h"

#include <array>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::MoreInfoPopup::UI {

namespace {

using Social::InfoPopupType;

// The size must equal the number of rows: too many rows do not compile, while too few leave
// entries with a null name, which ParseType must not compare with a string.
constexpr std::array<std::pair<InfoPopupType, const char*>, 25> kTypeNames{{
    {InfoPopupType::ClanStreakEvent, "ClanStreakEvent"},
    {InfoPopupType::ClanBattleEvent, "ClanBattleEvent"},
    {InfoPopupType::DailyScoreEvent, "DailyScoreEvent"},
    {InfoPopupType::ClanChestEventInfo, "ClanChestEventInfo"},
    {InfoPopupType::HatchlingLifecycleInfo, "HatchlingLifecycleInfo"},
    {InfoPopupType::ExtraBirdInfo, "ExtraBirdInfo"},
    {InfoPopupType::FlockpowerInfo, "FlockpowerInfo"},
    {InfoPopupType::BracketTournament, "BracketTournament"},
    {InfoPopupType::WardrobeInfo, "WardrobeInfo"},
    {InfoPopupType::CurrencyEvent, "CurrencyEvent"},
    {InfoPopupType::EvolutionEvent, "EvolutionEvent"},
    {InfoPopupType::ArenaInfo, "ArenaInfo"},
    {InfoPopupType::BuildYourDeckInfo, "BuildYourDeckInfo"},
    {InfoPopupType::ArenaShopInfo, "ArenaShopInfo"},
    {InfoPopupType::SagaWinningStreakInfo, "SagaWinningStreakInfo"},
    {InfoPopupType::SeasonPassInfo, "SeasonPassInfo"},
    {InfoPopupType::CostumeChestInfo, "CostumeChestInfo"},
    {InfoPopupType::CostumeChestShopInfo, "CostumeChestShopInfo"},
    {InfoPopupType::WheelOfFortuneInfo, "WheelOfFortuneInfo"},
    {InfoPopupType::SeasonPassPurchaseInfo, "SeasonPassPurchaseInfo"},
    {InfoPopupType::PigThiefInfo, "PigThiefInfo"},
    {InfoPopupType::PowerGrind, "PowerGrind"},
    {InfoPopupType::PigsTreasureTroveInfo, "PigsTreasureTroveInfo"},
    {InfoPopupType::ClanLeagueInfo, "ClanLeagueInfo"},
    {InfoPopupType::NoAdsOfferInfo, "NoAdsOfferInfo"},
}};

}  // namespace

// The match is case-sensitive: "ArenaInfo" is found, "arenaInfo" is not.
std::optional<Social::InfoPopupType> SimpleInfoPopupLauncher::ParseType(const std::string& name) {
    for (const auto& [type, typeName] : kTypeNames) {
        if (name == typeName) return type;
    }
    return std::nullopt;
}

Runtime::Task<void> SimpleInfoPopupLauncher::Launch(std::string popupType, std::string analyticsKey,
                                                    std::string headerLocaKey) {
    // The name is checked before the popups are looked up, so a misspelt name is reported as such
    // even when no popups are available.
    const std::optional<Social::InfoPopupType> type = ParseType(popupType);
    if (!type) {
        return Runtime::FromException<void>(std::make_exception_ptr(
            Runtime::ArgumentException("No info popup type is named " + popupType, "popupType")));
    }
    // Popups given to the constructor win over the service locator.
    std::shared_ptr<Social::IMoreInfoPopups> popups =
        m_popups ? m_popups : ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    if (!popups) {
        return Runtime::FromException<void>(
            std::make_exception_ptr(Runtime::InvalidOperationException("No more-info popups to launch with.")));
    }
    Social::MoreInfoPopupRequest request;
    request.Type = *type;
    request.HeaderKey = std::move(headerLocaKey);
    request.AnalyticsName = std::move(analyticsKey);
    // A launch by name is never presented as the first showing.
    request.FirstTime = false;
    return popups->ShowAsync(std::move(request), std::make_shared<Social::InfoPopupPageTracker>());
}

}  // namespace Brask::Tezra::MoreInfoPopup::UI
