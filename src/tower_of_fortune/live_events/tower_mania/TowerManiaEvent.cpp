/*
 * Serves a running event of the tower: it picks the first event, wires the services around its
 * configuration and saved data, and answers the tower through one facade. Settings are built from
 * the configuration, with feather rewards redirected to a bird the player can use and claimed
 * counts read from the event data. Selecting the jackpot card marks its floor as found in memory,
 * and a later claim turns those marks into claimed counts. The settings provider and the facade
 * must share one data controller, because that is how a claim shows up in the next settings. When
 * no event can be served, the factory hands out a disabled facade instead of null.
 */
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEvent.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/RandomAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/costumes/CostumeTiers.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"

namespace Brask::Tezra::Events::TowerMania {

namespace Models = GameServer::Common::Models;
namespace Cards = RezidEdUrereru::Cards;
using Models::Rewards::RewardType;

namespace Data {

// Two kinds of state meet here: the floors found so far live in this object, while the claimed
// counts and the seen flag live in the shared event data. A found floor reaches the event data
// through ClaimRewardsFound.
TowerManiaDataController::TowerManiaDataController(std::shared_ptr<ITowerManiaEventData> eventData)
    : m_eventData(std::move(eventData)) {
    if (!m_eventData) throw Runtime::ArgumentNullException("eventData");
}

// Looks the floor up with find, so asking about a floor that was never claimed returns 0 without
// adding an entry to the event data.
int32_t TowerManiaDataController::GetRewardsClaimed(int32_t floor) {
    const auto& claimed = m_eventData->BigJackpotRewardsClaimedByFloor();
    auto found = claimed.find(floor);
    return found != claimed.end() ? found->second : 0;
}

// A flag, not a counter: marking floor 15 twice before a claim still adds one to its count.
void TowerManiaDataController::SetRewardFoundTrue(int32_t floor) { m_rewardsFound[floor] = true; }

void TowerManiaDataController::ClaimRewardsFound() {
    // Taken by reference, so the increments below land directly in the event data and
    // GetRewardsClaimed sees them at once. With floor 15 at 2 and marked found, the count becomes
    // 3.
    auto& claimed = m_eventData->BigJackpotRewardsClaimedByFloor();
    for (const auto& [floor, found] : m_rewardsFound) {
        if (!found) continue;
        claimed[floor] += 1;  // a floor without an entry starts at 0
    }
}

bool TowerManiaDataController::HasSeenAnnouncement() { return m_eventData->GetHasSeenAnnouncement(); }

void TowerManiaDataController::SetAnnouncementState(bool state) { m_eventData->SetHasSeenAnnouncement(state); }

}  // namespace Data

namespace TypeProvider {

// An entry without a reward makes the match fail. An empty list matches any type, since all_of is
// true when there is nothing to check.
bool TowerManiaTypeProvider::AllRewardsMatch(
    const std::vector<Models::Events::TowerMania::TowerManiaDropInfo>& dropInfos, RewardType rewardType) {
    return std::all_of(dropInfos.begin(), dropInfos.end(),
                       [rewardType](const auto& info) { return info.Reward && info.Reward->Type == rewardType; });
}

// The order of the checks decides the result. Feather needs both a bird id and feather rewards
// throughout, so feather drops without a bird id fall through to Mixed, as does a list of feathers
// and black pearls. With no drops at all, the result is Feather when a bird is named and
// RainbowFeather otherwise.
TowerManiaType TowerManiaTypeProvider::GetType(const TowerManiaEventConfiguration& configuration) {
    const auto& drops = configuration.JackpotDropInfo;
    if (!configuration.BirdId.empty() && AllRewardsMatch(drops, RewardType::Feathers)) return TowerManiaType::Feather;
    if (AllRewardsMatch(drops, RewardType::RainbowFeathers)) return TowerManiaType::RainbowFeather;
    if (AllRewardsMatch(drops, RewardType::BlackPearl)) return TowerManiaType::BlackPearl;
    return TowerManiaType::Mixed;
}

}  // namespace TypeProvider

namespace Settings {

TowerManiaSettingsProvider::TowerManiaSettingsProvider(
    std::shared_ptr<const TowerManiaEventConfiguration> configuration, Services services)
    : m_configuration(std::move(configuration)), m_services(std::move(services)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.PlayerController) throw Runtime::ArgumentNullException("playerController");
    if (!m_services.PlayerUnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
    if (!m_services.FeatherMeterEventController) throw Runtime::ArgumentNullException("featherMeterEventController");
    if (!m_services.DataController) throw Runtime::ArgumentNullException("dataController");
    if (!m_services.TypeProvider) throw Runtime::ArgumentNullException("typeProvider");
    // The converter is the one optional service. A supplied one is used as it is; this default
    // passes the reward's type, quantity and data on and tags the result with the tower as its
    // source.
    if (!m_services.Converter) {
        m_services.Converter = [](const Models::Rewards::Reward& reward, const ExcludeEventConfiguration& exclude) {
            return Rewards::RewardExtensions::ToNewReward(reward.Type, reward.Quantity, reward.RewardData, exclude,
                                                          Models::Rewards::RewardSource::RezidEdUrereru);
        };
    }
}

// Keeps the id when it is empty, when the player has unlocked the bird, or when a feather meter
// event for it is running or has expired after the player took part. Otherwise the lowest bird in
// the player's deck takes its place. The answer depends on player state, so the same id can give
// another bird later.
std::string TowerManiaSettingsProvider::GetBirdId(const std::string& birdId) {
    if (birdId.empty() || m_services.PlayerUnlockedBirds->UnlockedBird(birdId) ||
        m_services.FeatherMeterEventController->HasRunningEvent(birdId) ||
        m_services.FeatherMeterEventController->HasParticipatedExpiredEvent(birdId))
        return birdId;
    return m_services.PlayerController->GetBirdIdentifierOfLowestBirdInDeck();
}

Models::Rewards::Reward TowerManiaSettingsProvider::GetPatchedServerReward(const Models::Rewards::Reward& reward) {
    // Works on a clone because the reward belongs to the shared configuration, which must keep the
    // bird id it was configured with.
    Models::Rewards::Reward patched = reward.Clone();
    // Feather rewards end up with exactly one data entry, the resolved bird; further entries are
    // dropped. Empty data counts as an empty id, which GetBirdId returns unchanged. Other reward
    // types keep their data.
    if (patched.Type == RewardType::Feathers)
        patched.RewardData = {GetBirdId(reward.RewardData.empty() ? std::string() : reward.RewardData.front())};
    return patched;
}

// An absent reward becomes null, so callers must expect null in the settings. The patched flag
// chooses whether feathers go through the bird substitution before conversion.
Rewards::RewardPtr TowerManiaSettingsProvider::Convert(const std::optional<Models::Rewards::Reward>& reward,
                                                       const ExcludeEventConfiguration& exclude, bool patched) {
    if (!reward) return nullptr;
    return m_services.Converter(patched ? GetPatchedServerReward(*reward) : *reward, exclude);
}

// Builds a fresh list on each call, in configuration order, so that birds and claimed counts are
// current. Claimed is looked up by floor alone: two entries for the same floor show the same
// count.
std::vector<std::shared_ptr<TowerManiaJackpotBigReward>> TowerManiaSettingsProvider::GetJackpotBigRewards() {
    ExcludeEventConfiguration ignoreReplacements;
    // Set for the big rewards alone; the costume replacements and the replacement reward are
    // converted with a default exclusion.
    ignoreReplacements.IgnoreRewardReplacementEvents = true;
    std::vector<std::shared_ptr<TowerManiaJackpotBigReward>> rewards;
    for (const auto& info : m_configuration->JackpotDropInfo) {
        auto big = std::make_shared<TowerManiaJackpotBigReward>();
        // The bird id is taken from the first data entry whatever the reward's type, and stays at
        // its default when there is no reward or no data.
        if (info.Reward && !info.Reward->RewardData.empty()) big->BirdId = GetBirdId(info.Reward->RewardData.front());
        big->Reward = Convert(info.Reward, ignoreReplacements, true);
        big->Floor = info.Floor;
        big->DropChance = info.DropChance;
        big->Total = info.TimesFound;
        big->Claimed = m_services.DataController->GetRewardsClaimed(info.Floor);
        rewards.push_back(std::move(big));
    }
    return rewards;
}

std::vector<TowerManiaCostumeReplacement> TowerManiaSettingsProvider::GetJackpotReplacement() {
    std::vector<TowerManiaCostumeReplacement> replacements;
    for (const auto& entry : m_configuration->JackpotReplacement)
        replacements.push_back({entry.CostumeTier, Convert(entry.Reward, {}, true)});
    return replacements;
}

std::shared_ptr<TowerManiaSettings> TowerManiaSettingsProvider::Get() {
    auto settings = std::make_shared<TowerManiaSettings>();
    settings->BirdId = GetBirdId(m_configuration->BirdId);
    settings->TowerManiaType = m_services.TypeProvider->GetType(*m_configuration);
    settings->JackpotBigRewards = GetJackpotBigRewards();
    settings->JackpotReplacement = GetJackpotReplacement();
    // Converted unpatched, so a feather reward here keeps its configured bird even if the player
    // has not unlocked it, unlike the jackpot rewards above.
    settings->ReplacementReward = Convert(m_configuration->ReplacementReward(), {}, false);
    settings->ReplacementConfigurations = m_configuration->ReplacementConfigurations().value_or(
        std::vector<GameServer::Common::Models::Events::RewardReplacementConfiguration>{});
    return settings;
}

}  // namespace Settings

// The index is zero-based, so a jackpot on the first card (0) still counts; -1 means there is
// none.
bool TowerManiaJackpotFloorChecker::IsTowerManiaJackpotFloor(const Cards::CardList& cardContents) {
    return GetIndexOfJackpotReward(cardContents) >= 0;
}

int32_t TowerManiaJackpotFloorChecker::GetIndexOfJackpotReward(const Cards::CardList& cardContents) {
    return Randomizer::TowerManiaRandomizer::GetCardWithDropInfo(cardContents);
}

// The advisory message provider is the one service that may be null. The checks must come before
// the settings are built, since that step already calls the provider.
TowerManiaFacade::TowerManiaFacade(Services services, std::shared_ptr<const TowerManiaEventConfiguration> configuration,
                                   LiveEventPtr event)
    : m_services(std::move(services)), m_configuration(std::move(configuration)), m_event(std::move(event)) {
    if (!m_services.SettingsProvider) throw Runtime::ArgumentNullException("settingsProvider");
    if (!m_services.DataController) throw Runtime::ArgumentNullException("dataController");
    if (!m_services.CostumeRewardSwapper) throw Runtime::ArgumentNullException("costumeRewardSwapper");
    if (!m_services.JackpotRewardsSwapper) throw Runtime::ArgumentNullException("jackpotRewardsSwapper");
    if (!m_services.PlayerCardSwapper) throw Runtime::ArgumentNullException("towerManiaPlayerCardSwapper");
    if (!m_services.Repicker) throw Runtime::ArgumentNullException("repicker");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_event) throw Runtime::ArgumentNullException("event");
    m_settings = m_services.SettingsProvider->Get();
}

Runtime::Task<bool> TowerManiaFacade::HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost) {
    // Without a repick configuration the task is already complete with false, and the repicker is
    // not called.
    if (!m_configuration->Repick) return Runtime::FromResult(false);
    return m_services.Repicker->HandleRepickAsync(cards, continueCost, *m_configuration->Repick);
}

// More than a query: if the selected card is the jackpot, the floor is marked as found for the
// next ClaimRewardsFound. With the jackpot at index 2, selecting 2 marks the floor and returns
// false, while selecting 0 leaves the decision to the repicker's rules for the floor. No card list
// or no jackpot among the cards gives false.
bool TowerManiaFacade::CanRepick(RezidEdUrereru::CardSelectionContext& cardSelectionContext, int32_t currentFloor) {
    if (!cardSelectionContext.CardContentListAtTimeOfSelect) return false;
    const int32_t index =
        TowerManiaJackpotFloorChecker::GetIndexOfJackpotReward(*cardSelectionContext.CardContentListAtTimeOfSelect);
    if (index == cardSelectionContext.SelectedCardIndex) {
        m_services.DataController->SetRewardFoundTrue(currentFloor);
        return false;
    }
    if (index == -1) return false;
    return RezidEdUrereru::Repick::RezidEdUrereruRepicker::CanRepick(currentFloor, m_configuration->Repick);
}

bool TowerManiaFacade::CanRollBigReward(const Cards::CardList& cards) {
    return TowerManiaJackpotFloorChecker::IsTowerManiaJackpotFloor(cards);
}

// Returns the swapper's answer for the selected card, or false when the context holds no card list
// from the time of selection.
bool TowerManiaFacade::RollChanceForBigReward(RezidEdUrereru::CardSelectionContext& selectionContext) {
    if (!selectionContext.CardContentListAtTimeOfSelect) return false;
    return m_services.PlayerCardSwapper->SwapSelectedCard(*selectionContext.CardContentListAtTimeOfSelect,
                                                          selectionContext.SelectedCardIndex,
                                                          selectionContext.FloorNumber);
}

void TowerManiaFacade::ClaimRewardsFound() { m_services.DataController->ClaimRewardsFound(); }

// The replacements are rebuilt for each swap, so feather rewards follow the player's birds at that
// moment and not those at construction.
void TowerManiaFacade::SwapCostumes(const Cards::CardList& cards) {
    m_services.CostumeRewardSwapper->SwapCostumes(m_services.SettingsProvider->GetJackpotReplacement(), cards);
}

void TowerManiaFacade::SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) {
    m_services.JackpotRewardsSwapper->SwapLowestTierReward(m_services.SettingsProvider->GetJackpotBigRewards(),
                                                           floorRewards);
}

JackpotBigRewardList TowerManiaFacade::GetJackpotRewards() {
    return m_services.SettingsProvider->GetJackpotBigRewards();
}

std::optional<std::string> TowerManiaFacade::GetAdvisoryMessage() {
    if (!m_services.AdvisoryMessageProvider) return std::nullopt;
    // Goes through the accessor, so the message is built from refreshed settings, not from those
    // stored at construction.
    return m_services.AdvisoryMessageProvider->GetAdvisoryMessage(*TowerManiaSettings());
}

// Refreshes the big rewards and costume replacements, then returns the same shared object each
// time. Settings a caller kept from an earlier call therefore change too. The bird, the type and
// the replacement reward stay as they were at construction.
std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaFacade::TowerManiaSettings() const {
    m_settings->JackpotBigRewards = m_services.SettingsProvider->GetJackpotBigRewards();
    m_settings->JackpotReplacement = m_services.SettingsProvider->GetJackpotReplacement();
    return m_settings;
}

bool TowerManiaFacade::HasSeenAnnouncement() { return m_services.DataController->HasSeenAnnouncement(); }

void TowerManiaFacade::SetAnnouncementState(bool state) { m_services.DataController->SetAnnouncementState(state); }

// Drops const to match the return type; the caller gets the facade's own event object, not a copy.
std::shared_ptr<GameServer::Common::Models::Events::Event> TowerManiaFacade::GetEvent() const {
    return std::const_pointer_cast<GameServer::Common::Models::Events::Event>(m_event);
}

std::shared_ptr<ITowerManiaFacade> TowerManiaFacadeFactory::Create(IEventFetcher& eventController) {
    std::vector<LiveEventPtr> running = eventController.GetRunningEvents<TowerManiaEventConfiguration>();
    // Only the first running event is served, even when several run.
    if (running.empty() || !running.front()) return std::make_shared<DisabledTowerManiaFacade>();
    LiveEventPtr event = running.front();
    try {
        std::shared_ptr<TowerManiaEventConfiguration> configuration;
        if (!event->TryGetConfiguration(*event, configuration) || !configuration)
            throw Runtime::InvalidOperationException("the event has no configuration");
        auto dataSource = ::ServiceLocator<Data::ITowerManiaEventDataSource>::Service();
        std::shared_ptr<Data::ITowerManiaEventData> eventData =
            dataSource ? dataSource->GetTowerManiaEventData(*event) : nullptr;
        // Checked here because the claimed counts and the seen flag have nowhere to live without
        // it. The throw leads to the catch below and so to the disabled facade.
        if (!eventData) throw Runtime::InvalidOperationException("the event's saved data is not there");
        auto tierProvider = ::ServiceLocator<Costumes::ICostumeTierProvider>::Service();
        auto tierController = ::ServiceLocator<Costumes::CostumeTierController>::Service();
        auto repicker = ::ServiceLocator<RezidEdUrereru::Repick::RezidEdUrereruRepicker>::Service();

        // One controller goes to both the settings provider and the facade. With two, floors
        // marked as found would be kept in a different object from the one the settings read.
        auto dataController = std::make_shared<Data::TowerManiaDataController>(std::move(eventData));
        Settings::TowerManiaSettingsProvider::Services settingsServices;
        settingsServices.PlayerController = ::ServiceLocator<Player::IPlayerBirdQueries>::Service();
        settingsServices.PlayerUnlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
        settingsServices.FeatherMeterEventController = ::ServiceLocator<IFeatherMeterEventController>::Service();
        settingsServices.DataController = dataController;
        settingsServices.TypeProvider = std::make_shared<TypeProvider::TowerManiaTypeProvider>();

        TowerManiaFacade::Services services;
        services.SettingsProvider =
            std::make_shared<Settings::TowerManiaSettingsProvider>(configuration, std::move(settingsServices));
        services.DataController = dataController;
        services.JackpotRewardsSwapper = std::make_shared<RewardsSwapper::TowerManiaJackpotRewardsSwapper>();
        services.CostumeRewardSwapper =
            std::make_shared<RewardsSwapper::TowerManiaCostumeRewardSwapper>(tierController, tierProvider);
        services.PlayerCardSwapper = std::make_shared<RewardsSwapper::TowerManiaPlayerCardSwapper>(
            std::make_shared<Randomizer::TowerManiaRandomizer>(std::make_shared<Commons::Stagebind::RandomAdapter>()),
            std::make_shared<Commons::Stagebind::RandomAdapter>());
        // Optional: without the presentation services the provider stays null and
        // GetAdvisoryMessage returns no message, while the rest of the event works.
        if (auto presentation = ::ServiceLocator<TowerManiaPresentationServices>::Service())
            services.AdvisoryMessageProvider =
                std::make_shared<TowerManiaAdvisoryMessageProvider>(configuration, presentation->Texts);
        // A repicker that is not registered makes the facade's constructor throw, which also ends
        // in the disabled facade.
        services.Repicker = std::move(repicker);
        // The configuration is moved only here, after the settings provider and the advisory
        // provider have taken their shared copies.
        return std::make_shared<TowerManiaFacade>(std::move(services), std::move(configuration), std::move(event));
    } catch (const std::exception& error) {
        // The tower still opens, without the event's rewards.
        Engine::Debug::LogError(std::string("[TowerManiaFacadeFactory] The Divav Evidi event cannot be served: ") +
                                error.what());
        return std::make_shared<DisabledTowerManiaFacade>();
    }
}

}  // namespace Brask::Tezra::Events::TowerMania
