/*
 * Works out the reward a tile gives and whether a costume part is available to the player.
 * GetRewardForTile converts the configured record, lets CostumeReplacementCriteria judge the
 * result through the availability provider, and converts the replacement record if the first
 * reward is refused. The constructors reject null collaborators, so the methods use them without
 * further checks. The factory at the end assembles the same chain from the service locator.
 */
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace GameplayTileRewardModels = ::Brask::Tezra::GameServer::Common::Models::Rewards;

CostumeAvailabilityProvider::CostumeAvailabilityProvider(
    std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory)
    : m_unlockedBirds(std::move(unlockedBirds)), m_inventory(std::move(inventory)) {
    if (!m_unlockedBirds) throw Runtime::ArgumentNullException("unlockedBirds");
    if (!m_inventory) throw Runtime::ArgumentNullException("inventory");
}

bool CostumeAvailabilityProvider::IsCostumeAvailable(const Costumes::CostumePartId& partId) {
    // Both conditions are needed: an unlocked bird with an unowned part gives true, while a locked
    // bird or an owned part gives false. For a locked bird the inventory is not asked.
    return m_unlockedBirds->UnlockedBird(partId.BirdId) && !m_inventory->IsPartOwned(partId);
}

CostumeReplacementCriteria::CostumeReplacementCriteria(std::shared_ptr<ICostumeAvailabilityProvider> availability)
    : m_availability(std::move(availability)) {
    if (!m_availability) throw Runtime::ArgumentNullException("availability");
}

bool CostumeReplacementCriteria::ShouldBeReplaced(const Rewards::IReward& reward) const {
    // The type test comes first so that a part id is read only from a costume. CostumeEvolution is
    // a different type and is therefore kept even when its part is unavailable.
    if (reward.RewardType() != GameplayTileRewardModels::RewardType::Costume) return false;
    return !m_availability->IsCostumeAvailable(Rewards::CostumeRewardExtensions::GetCostumePartId(reward));
}

GameplayTileRewardProvider::GameplayTileRewardProvider(std::shared_ptr<Rewards::IBackendRewardConverter> converter,
                                                       std::shared_ptr<CostumeReplacementCriteria> criteria)
    : m_converter(std::move(converter)), m_criteria(std::move(criteria)) {
    if (!m_converter) throw Runtime::ArgumentNullException("converter");
    if (!m_criteria) throw Runtime::ArgumentNullException("criteria");
}

Rewards::RewardPtr GameplayTileRewardProvider::GetRewardForTile(
    const GameServer::Common::Models::Events::GameplayTileSettings& tile) {
    // A tile without a reward record gives null here, even if it has a replacement.
    if (!tile.Reward) return nullptr;
    // Conversion comes before the decision because the criteria judge a converted reward, not the
    // tile's record.
    Rewards::RewardPtr reward =
        m_converter->Convert(*tile.Reward, GameplayTileRewardModels::RewardSource::GameplayEvent, {});
    // A failed conversion returns null as it is; the replacement stands in only for a costume the
    // criteria refuse.
    if (!reward || !m_criteria->ShouldBeReplaced(*reward)) return reward;
    // The replacement is returned without passing the criteria again, so a costume placed here is
    // given even if it is unavailable.
    if (tile.ReplacementReward)
        return m_converter->Convert(*tile.ReplacementReward, GameplayTileRewardModels::RewardSource::GameplayEvent, {});
    Engine::Debug::LogError("Tried replacing reward, but replacement reward was null.");
    return nullptr;
}

std::shared_ptr<IGameplayTileRewardProvider> GameplayTileRewardProviderFactory::Create() {
    auto unlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    // Throws where the adventure tab's badge factory logs and falls back, so callers get either a
    // working provider or an exception, not null.
    if (!unlockedBirds) throw Runtime::InvalidOperationException("The tile rewards need the player's unlocked birds.");
    auto inventory = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
    if (!inventory) throw Runtime::InvalidOperationException("The tile rewards need the costume inventory.");
    auto availability = std::make_shared<CostumeAvailabilityProvider>(std::move(unlockedBirds), std::move(inventory));
    // The converter is created here and not looked up, so only the two services above can be
    // missing.
    return std::make_shared<GameplayTileRewardProvider>(
        std::make_shared<Rewards::BackendRewardConverter>(),
        std::make_shared<CostumeReplacementCriteria>(std::move(availability)));
}

}  // namespace Brask::Tezra::Events::GameplayEvent
