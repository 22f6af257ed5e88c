/*
 * Names the bird behind an extra card, decides whether that card can be granted now, and finds the
 * sprite for a bird. An availability question goes from the feature unlock, through the identity
 * for the source, to one shared test of the bird and the season; an empty identity stands for "no
 * bird" along the way and ends as not available. The add calls go straight to the inventory
 * without running these checks. The sprite lookup is separate and shares no state with the rest.
 */
#include "competitive/bootcamp/ExtraCardRewards.h"

#include <exception>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "engine/Debug.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::ScoreTournament {

TEZRA_JSON_RECORD_IMPL(ExtraCardSpriteItem)
TEZRA_JSON_RECORD_IMPL(ExtraCardSpriteConfiguration)

// ---- the day's birds ----

DailyCardIdentityProvider::DailyCardIdentityProvider(
    std::shared_ptr<Cards::ExtraCards::RuleBreakingCardIdentityProvider> identities)
    : m_identities(std::move(identities)) {
    if (!m_identities) throw Runtime::ArgumentNullException("identities");
}

std::string DailyCardIdentityProvider::GetIdentityBySource(ExtraCardSource source) {
    switch (source) {
        case ExtraCardSource::DailyChallenge:
            return m_identities->GetDailyBirdIdentifier();
        case ExtraCardSource::GruntharPanic:
            return m_identities->GetDailyGuestBirdIdentifier();
        // The empty answer is not an error: IsAvailableFor turns it into false.
        default:
            return {};
    }
}

// ---- reward controller ----

ExtraCardRewardController::ExtraCardRewardController(Services services) : m_services(std::move(services)) {
    // These four are used later without a null test, so a missing one has to fail here. TweakData
    // and IsFeatureUnlocked may stay empty, because each use of them has a fallback.
    if (!m_services.UnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
    if (!m_services.Identities) throw Runtime::ArgumentNullException("dailyCardIdentityProvider");
    if (!m_services.Inventory) throw Runtime::ArgumentNullException("extraCardInventory");
    if (!m_services.Tournament) throw Runtime::ArgumentNullException("tournamentInformationProvider");
}

bool ExtraCardRewardController::IsFeatureUnlocked(FeatureUnlock::FeatureUnlock feature) {
    // Without a callback each feature counts as locked, which makes both availability checks
    // answer false.
    return m_services.IsFeatureUnlocked && m_services.IsFeatureUnlocked(feature);
}

std::string ExtraCardRewardController::GetExtraCardIdentity(ExtraCardSource source,
                                                            const Rewards::RewardData& rewardData) {
    // Only a clan battle reads `rewardData`; for other sources its content has no effect.
    if (source != ExtraCardSource::ClanBattle) return m_services.Identities->GetIdentityBySource(source);
    auto found = rewardData.find("Identifier");
    auto text = found == rewardData.end() ? nullptr : found->second.As<std::string>();
    return text ? *text : std::string();
}

std::string ExtraCardRewardController::GetDailyExtraCardIdentity(ExtraCardSource source) {
    // Stricter than GetExtraCardIdentity, which passes an unsuitable source on to the provider
    // instead of throwing.
    if (source != ExtraCardSource::DailyChallenge && source != ExtraCardSource::GruntharPanic)
        throw Runtime::ArgumentException(InvalidDailySource);
    return m_services.Identities->GetIdentityBySource(source);
}

bool ExtraCardRewardController::IsAvailableFor(const std::string& bird) {
    // The empty test comes first so that the unlock lookup is not asked about a nameless bird.
    return !bird.empty() && m_services.UnlockedBirds->UnlockedBird(bird) &&
           m_services.Tournament->IsCurrentSeasonOutsideGracePeriod();
}

bool ExtraCardRewardController::IsDailyAqbExtraCardRewardAvailable(ExtraCardSource source) {
    // Tested before the source is looked at, so while the bootcamp is locked even a source that is
    // not daily gets false rather than the exception.
    if (!IsFeatureUnlocked(FeatureUnlock::FeatureUnlock::AquilorsBootcamp)) return false;
    return IsAvailableFor(GetDailyExtraCardIdentity(source));
}

bool ExtraCardRewardController::IsAqbExtraCardRewardAvailable(ExtraCardSource source,
                                                              const Rewards::RewardData& rewardData) {
    if (source == ExtraCardSource::ClanBattle) return false;
    if (!IsFeatureUnlocked(FeatureUnlock::FeatureUnlock::AquilorsBootcamp)) return false;
    return IsAvailableFor(GetExtraCardIdentity(source, rewardData));
}

Rewards::RewardData ExtraCardRewardController::GetAqbExtraCardRewardReplacement(ExtraCardSource source) {
    // The shared_ptr is held for the whole call because `values` may refer into the object it
    // owns. With no callback or no data yet, `values` refers to the default-constructed
    // configuration, so a replacement is still given.
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        m_services.TweakData ? m_services.TweakData() : nullptr;
    const Configuration::TweakDataConfiguration defaults;
    const Configuration::TweakDataConfiguration& values = tweak ? *tweak : defaults;
    return Rewards::ToRewardData(source == ExtraCardSource::ClanBattle ? values.AqbClanBattleExtraCardRewardReplacement
                                                                       : values.AqbDailyExtraCardRewardReplacement);
}

void ExtraCardRewardController::AddExtraCard(const std::string& birdIdentifier, ExtraCardSource source) {
    m_services.Inventory->AddExtraCard(birdIdentifier, source);
}

void ExtraCardRewardController::AddExtraCardRuleBreaking(const std::string& birdIdentifier, ExtraCardSource source) {
    m_services.Inventory->AddExtraCardRuleBreaking(birdIdentifier, source);
}

// ---- sprites ----

ExtraCardSpriteHelper::ExtraCardSpriteHelper(LoadConfiguration load) : m_load(std::move(load)) {
    if (!m_load) {
        m_load = []() -> std::optional<std::string> {
            // The loader is located when the text is first needed, not when the helper is built,
            // so it only has to be registered by the first sprite lookup.
            auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
            if (!loader) return std::nullopt;
            auto asset =
                loader->Load<::Brask::Frameworks::Assets::TextAsset>(ExtraCardSpriteConfiguration::kResourcePath);
            if (!asset) return std::nullopt;
            return asset->Text();
        };
    }
}

std::string ExtraCardSpriteHelper::GetSpriteNameByIdentifier(const std::string& identifier) {
    if (!m_index) {
        // The index is created before loading, so it exists even when the asset is missing or
        // unreadable, and later lookups do not load again.
        m_index.emplace();
        std::optional<std::string> text = m_load();
        if (!text) {
            Engine::Debug::LogError(std::string("[ExtraCardSpriteHelper] No asset ") +
                                    ExtraCardSpriteConfiguration::kResourcePath + ".");
        } else {
            try {
                // The whole text is parsed before the first entry is added, so a parse error
                // leaves the index empty rather than half filled. emplace keeps the first entry
                // for a repeated bird: items (a, x) and (a, y) give x for a.
                const auto configuration = Runtime::Json::Deserialize<ExtraCardSpriteConfiguration>(*text);
                for (const ExtraCardSpriteItem& item : configuration.SpriteItems)
                    m_index->emplace(item.BirdIdentifier, item.SpriteKey);
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[ExtraCardSpriteHelper] Unreadable ") +
                                        ExtraCardSpriteConfiguration::kResourcePath + ": " + error.what());
            }
        }
    }
    auto found = m_index->find(identifier);
    if (found == m_index->end()) {
        // Logged on each lookup that misses, unlike a load failure. After a failed load the index
        // is empty, so each bird ends here.
        Engine::Debug::LogError("Can't find an extra card sprite for identifier " + identifier +
                                ". Please add it to ExtraCard/ExtraCardSpriteConfiguration");
        return {};
    }
    return found->second;
}

}  // namespace Brask::Tezra::ScoreTournament
