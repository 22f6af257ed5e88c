/*
 * Turns a level number into the rewards the player stands to lose. SagaOutOfBirdsRewardsAtStake
 * looks up the services, builds a pickup provider and a reward provider for the call, and runs
 * them at once. Pickups become rewards lazily in the first; the second lists, merges and filters
 * them. The lazy sequence points back at its provider without owning it, so the provider must stay
 * alive until the sequence has been walked.
 */
#include "saga/quests/SagaOutOfBirdsRewards.h"

#include <algorithm>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardFactory.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "saga/catalogue/GuestBirds.h"
#include "saga/catalogue/LevelPickupSource.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Saga {

namespace {

using Levels::LevelPickupType;
using Rewards::RewardModels::RewardType;

// The pickups are taken by value so that the coroutine's frame owns them; a reference would dangle
// once the lambda in Get returned. Pickups that grant nothing are skipped here, so no null reward
// from this walk reaches FilterVisibleRewards, which dereferences each entry.
Runtime::Generator<Rewards::RewardPtr> Walk(const LevelPickupRewardProvider* provider,
                                            std::vector<Levels::LevelPickup> pickups) {
    for (const Levels::LevelPickup& pickup : pickups) {
        if (Rewards::RewardPtr reward = provider->TryCreatePickupReward(pickup)) co_yield reward;
    }
}

// Tests the class and not RewardType, because a VisualChestReward reports HardCurrency and would
// look like a gem reward. A null reward is not a chest.
bool IsChest(const Rewards::RewardPtr& reward) {
    return dynamic_cast<const VisualChestReward*>(reward.get()) != nullptr;
}

}  // namespace

LevelPickupRewardProvider::LevelPickupRewardProvider(std::shared_ptr<const ILevelResources> levels,
                                                     std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                                                     std::shared_ptr<ILevelPickupProvider> birdPickupProvider)
    : m_levels(std::move(levels)),
      m_rewardFactory(std::move(rewardFactory)),
      m_birdPickupProvider(std::move(birdPickupProvider)) {}

// The two sources are asked independently, so a level number without level data can still get its
// bird pickup.
std::vector<Levels::LevelPickup> LevelPickupRewardProvider::GetAllPickups(int32_t level) const {
    std::vector<Levels::LevelPickup> pickups;
    if (m_levels) {
        if (auto data = LevelForTotalLevelNumber(*m_levels, level)) pickups = data->Pickups;
    }
    if (m_birdPickupProvider) {
        if (auto pickup = m_birdPickupProvider->TryGet(level)) pickups.push_back(*pickup);
    }
    return pickups;
}

Rewards::RewardSequence LevelPickupRewardProvider::Get(int32_t currentLevel) {
    // The sequence holds the provider by pointer: its owner keeps it while walking the rewards.
    const LevelPickupRewardProvider* self = this;
    return [self, currentLevel] { return Walk(self, self->GetAllPickups(currentLevel)); };
}

// The type goes into the data by its string name, and the amount is boxed. Without a factory the
// result is null, which Walk drops like any pickup that grants nothing.
Rewards::RewardPtr LevelPickupRewardProvider::CreateReward(RewardType type, int32_t amount) const {
    if (!m_rewardFactory) return nullptr;
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(ToString(type)));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(amount));
    return m_rewardFactory->CreateReward(data, Rewards::RewardModels::RewardSource::LevelPickup);
}

// Only InfiniteHearts uses the pickup's Count: a Card with Count 3 still gives one bird key.
Rewards::RewardPtr LevelPickupRewardProvider::TryCreatePickupReward(const Levels::LevelPickup& pickup) const {
    switch (pickup.Type) {
        case LevelPickupType::Card:
            return CreateBirdKeyReward();
        case LevelPickupType::Token:
            return CreateChestReward();
        case LevelPickupType::GuestBirdKey:
            return CreateGuestBirdKeyReward();
        case LevelPickupType::InfiniteHearts:
            return CreateInfiniteHeartsReward(pickup.Count);
        case LevelPickupType::Costume:
            return CreateCostumeReward(pickup);
        case LevelPickupType::BirdUnlock:
            return CreateBirdUnlockReward(pickup);
        default:
            return nullptr;
    }
}

Rewards::RewardPtr LevelPickupRewardProvider::CreateBirdKeyReward() const {
    return CreateReward(RewardType::BirdKey, 1);
}

Rewards::RewardPtr LevelPickupRewardProvider::CreateGuestBirdKeyReward() const {
    return CreateReward(RewardType::ExtraBirdKey, 1);
}

// The duration travels as the reward's Amount, so for this type Amount is a length of time and not
// a number of items.
Rewards::RewardPtr LevelPickupRewardProvider::CreateInfiniteHeartsReward(int32_t duration) const {
    return CreateReward(RewardType::InfiniteHearts, duration);
}

// Made without the reward factory, since this chest exists for display and is no reward the
// factory has to know.
Rewards::RewardPtr LevelPickupRewardProvider::CreateChestReward() { return std::make_shared<VisualChestReward>(1); }

// The bird's id only chooses the kind of key and is not passed on, so the reward does not tell
// which bird it was. FilterVisibleRewards removes both kinds in the specific-unlock mode.
Rewards::RewardPtr LevelPickupRewardProvider::CreateBirdUnlockReward(const Levels::LevelPickup& pickup) const {
    return Flock::CoreBirds::IsValidId(pickup.Value) ? CreateBirdKeyReward() : CreateGuestBirdKeyReward();
}

Rewards::RewardPtr LevelPickupRewardProvider::CreateCostumeReward(const Levels::LevelPickup&) { return nullptr; }

SagaOutOfBirdsRewardProvider::SagaOutOfBirdsRewardProvider(
    std::shared_ptr<Rewards::IRewardMerger> merger, std::shared_ptr<ILevelPickupRewardProvider> levelPickupRewards,
    bool useSpecificBirdUnlocks)
    : m_merger(std::move(merger)),
      m_levelPickupRewards(std::move(levelPickupRewards)),
      m_useSpecificBirdUnlocks(useSpecificBirdUnlocks) {}

Rewards::RewardList SagaOutOfBirdsRewardProvider::Get(int32_t levelNumber) {
    if (!m_levelPickupRewards) return {};
    return FilterVisibleRewards(MergeRewards(Rewards::ToList(m_levelPickupRewards->Get(levelNumber))));
}

// With rewards key, chest, key the merger gets the two keys and the chest is appended after its
// result. Without a merger the list is only reordered, to key, key, chest.
Rewards::RewardList SagaOutOfBirdsRewardProvider::MergeRewards(Rewards::RewardList allRewards) {
    Rewards::RewardList mergeable;
    Rewards::RewardList chests;
    for (auto& reward : allRewards) (IsChest(reward) ? chests : mergeable).push_back(std::move(reward));
    Rewards::RewardList merged = m_merger ? Rewards::ToList(m_merger->Merge(std::move(mergeable))) : mergeable;
    merged.insert(merged.end(), chests.begin(), chests.end());
    return merged;
}

// Entries must not be null. The remaining rewards keep their order.
Rewards::RewardList SagaOutOfBirdsRewardProvider::FilterVisibleRewards(Rewards::RewardList allRewards) const {
    if (!m_useSpecificBirdUnlocks) return allRewards;
    std::erase_if(allRewards, [](const Rewards::RewardPtr& reward) {
        return !IsChest(reward) &&
               (reward->RewardType() == RewardType::BirdKey || reward->RewardType() == RewardType::ExtraBirdKey);
    });
    return allRewards;
}

SagaOutOfBirdsRewardsAtStake::SagaOutOfBirdsRewardsAtStake(std::shared_ptr<Rewards::IRewardMerger> merger,
                                                           std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_merger(std::move(merger)), m_rewardFactory(std::move(rewardFactory)) {}

Rewards::RewardList SagaOutOfBirdsRewardsAtStake::Get(int32_t levelNumber) {
    // The factory given at construction wins; the service locator is asked, on each call, only
    // when there was none.
    auto factory = m_rewardFactory ? m_rewardFactory : ::ServiceLocator<Rewards::IRewardFactory>::Service();
    if (!factory) return {};
    Flock::BirdUnlockConfiguration unlocks;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    // Until the game data is initialized, the default-constructed configuration decides the mode.
    if (gameData && gameData->IsInitialized()) {
        unlocks = Player::ConfigurationDataProvider<Flock::BirdUnlockConfiguration>(gameData).GetConfiguration();
    }
    std::shared_ptr<ILevelPickupProvider> birdPickups;
    // The same switch picks the bird pickup provider here and the filter below, so both must read
    // it from this one configuration; otherwise keys could be hidden in the mode that is meant to
    // show them.
    if (unlocks.UseSpecificBirdUnlocks) {
        birdPickups = std::make_shared<BirdUnlockLevelPickupProvider>(
            unlocks, ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service());
    } else {
        birdPickups = std::make_shared<GuestBirdUnlockLevelPickupProvider>();
    }
    auto levelRewards = std::make_shared<LevelPickupRewardProvider>(::ServiceLocator<ILevelResources>::Service(),
                                                                    factory, std::move(birdPickups));
    try {
        // ToList walks the lazy sequence inside this call, while levelRewards still holds the
        // provider it points at. Making, merging and filtering the rewards all happen within the
        // try, so a Runtime::Exception from any of them costs the list but not the popup. Other
        // exception types pass through.
        return SagaOutOfBirdsRewardProvider(m_merger, levelRewards, unlocks.UseSpecificBirdUnlocks).Get(levelNumber);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[SagaOutOfBirdsRewards] The rewards at stake of level " + std::to_string(levelNumber) +
                                " could not be made: " + error.Message() + "; none are shown.");
        return {};
    }
}

}  // namespace Brask::Tezra::Saga
