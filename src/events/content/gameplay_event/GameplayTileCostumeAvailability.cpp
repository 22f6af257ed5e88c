/*
 * Decides whether tiles offer a costume the player can use, and drives a badge from the answer.
 * GameplayTileCostumeAvailability asks the reward provider for a tile's effective reward, keeps it
 * only if it is a costume or costume evolution, and then asks the availability provider about its
 * part. AdventureTabNotificationResolver runs that test over the event's tiles, and its factory
 * wires the objects together from the service locator.
 */
#include "events/content/gameplay_event/GameplayTileCostumeAvailability.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardType.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace GameplayTileCostumeModels = ::Brask::Tezra::GameServer::Common::Models;

GameplayTileCostumeAvailability::GameplayTileCostumeAvailability(
    std::shared_ptr<ICostumeAvailabilityProvider> availability, std::shared_ptr<IGameplayTileRewardProvider> rewards)
    : m_availability(std::move(availability)), m_rewards(std::move(rewards)) {
    // The checks read the members because the parameters have already been moved from.
    if (!m_availability) throw Runtime::ArgumentNullException("availability");
    if (!m_rewards) throw Runtime::ArgumentNullException("rewards");
}

bool GameplayTileCostumeAvailability::IsCostumeReward(const Rewards::IReward& reward) {
    const auto type = reward.RewardType();
    return type == GameplayTileCostumeModels::Rewards::RewardType::Costume ||
           type == GameplayTileCostumeModels::Rewards::RewardType::CostumeEvolution;
}

// Expects a reward that passed IsCostumeReward, since a costume part id is read from it; the
// callers here filter through TryGetCostumeReward first.
bool GameplayTileCostumeAvailability::IsCostumeAvailable(const Rewards::IReward& reward) {
    return m_availability->IsCostumeAvailable(Rewards::CostumeRewardExtensions::GetCostumePartId(reward));
}

Rewards::RewardPtr GameplayTileCostumeAvailability::TryGetCostumeReward(
    const GameplayTileCostumeModels::Events::GameplayTileSettings& tile) {
    // This is the reward after any replacement, so a tile configured with an unavailable costume
    // is judged by its replacement reward.
    Rewards::RewardPtr reward = m_rewards->GetRewardForTile(tile);
    return reward && IsCostumeReward(*reward) ? reward : nullptr;
}

bool GameplayTileCostumeAvailability::TileHasAnyAvailableCostume(
    const GameplayTileCostumeModels::Events::GameplayTileSettings& tile) {
    Rewards::RewardPtr reward = TryGetCostumeReward(tile);
    // The availability test is still needed after the reward provider's own: that one neither
    // replaces costume evolutions nor tests the replacement reward, so either can arrive here
    // unavailable.
    return reward && IsCostumeAvailable(*reward);
}

bool GameplayTileCostumeAvailability::TileHasAvailableCostume(
    const GameplayTileCostumeModels::Events::GameplayTileSettings& tile, const Costumes::CostumePartId& partId) {
    Rewards::RewardPtr reward = TryGetCostumeReward(tile);
    if (!reward) return false;
    const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*reward);
    // Set and bird must both match. For a wanted set 4 and bird 2, a tile with set 4 and bird 3
    // fails, and the availability provider is not asked.
    return part.SetId == partId.SetId && part.BirdId == partId.BirdId && m_availability->IsCostumeAvailable(part);
}

AdventureTabNotificationResolver::AdventureTabNotificationResolver(
    std::shared_ptr<EventController> eventController, std::shared_ptr<GameplayTileCostumeAvailability> tiles,
    TypedGameplayEvent event)
    : m_eventController(std::move(eventController)), m_tiles(std::move(tiles)), m_event(std::move(event)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_tiles) throw Runtime::ArgumentNullException("tiles");
}

Runtime::Task<bool> AdventureTabNotificationResolver::GetNotificationState() {
    std::shared_ptr<IGameplayChallengeEventData> data =
        m_eventController->GetEventDataComponent<IGameplayChallengeEventData>(m_event);
    // Once the introduction has been seen the answer is false, whatever the tiles offer, so no
    // rewards are converted.
    if (data->HasSeenAdventureFtue()) return Runtime::FromResult(false);
    auto configuration = m_event.Configuration();
    if (!configuration) return Runtime::FromResult(false);
    // Stops at the first tile that qualifies. An event without tiles falls through to false.
    for (const auto& tile : configuration->TilesOrEmpty())
        if (m_tiles->TileHasAnyAvailableCostume(tile)) return Runtime::FromResult(true);
    return Runtime::FromResult(false);
}

std::shared_ptr<UI::INotificationBadgeResolver> AdventureTabNotificationResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    auto eventController = ::ServiceLocator<EventController>::Service();
    auto unlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    auto inventory = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
    // Has to come before the objects below are built, because their constructors throw on a null
    // collaborator. Here a missing service or event costs only the badge: it becomes a fixed false
    // instead of an exception.
    if (!eventController || !unlockedBirds || !inventory || Data == nullptr) {
        Engine::Debug::LogError(
            "The adventure tab's badge has no event controller, unlocked birds, costume inventory or event; it stays "
            "off.");
        return std::make_shared<UI::StaticStateBadgeResolver>(false);
    }
    // One availability provider serves both the replacement criteria and the tile check, so both
    // judge a part by the same rule. It is therefore copied into each and not moved.
    auto availability = std::make_shared<CostumeAvailabilityProvider>(std::move(unlockedBirds), std::move(inventory));
    auto rewards =
        std::make_shared<GameplayTileRewardProvider>(std::make_shared<Rewards::BackendRewardConverter>(),
                                                     std::make_shared<CostumeReplacementCriteria>(availability));
    return std::make_shared<AdventureTabNotificationResolver>(
        std::move(eventController), std::make_shared<GameplayTileCostumeAvailability>(availability, rewards),
        Data->ToEvent<GameplayTileCostumeModels::Events::GameplayEventConfiguration>());
}

}  // namespace Brask::Tezra::Events::GameplayEvent
