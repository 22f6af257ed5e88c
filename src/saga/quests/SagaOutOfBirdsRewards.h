#pragma once
// The rewards at stake when a saga level runs out of birds: the level's pickups (its own, then the
// bird pickup of the level), each made into the reward it grants, merged and, in the
// specific-bird-unlock mode, without the bird keys.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/ports/saga/OutOfBirdsRewards.h"
#include "player/sections/saga/ILevelResources.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardSequence.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardMerger;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Saga {

class ILevelPickupProvider;

// A chest on screen: only its art and amount mean anything.
class VisualChestReward final : public Rewards::IReward {
public:
    explicit VisualChestReward(int32_t amount) : m_amount(amount) {}
    Rewards::RewardModels::RewardType RewardType() const override {
        return Rewards::RewardModels::RewardType::HardCurrency;
    }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return "Chest"; }
    Rewards::RewardData ToDictionary() const override { return {}; }

private:
    int32_t m_amount;
};

class ILevelPickupRewardProvider {
public:
    virtual ~ILevelPickupRewardProvider() = default;
    // Walked again at each enumeration; reads the levels and the pickup provider each time.
    virtual Rewards::RewardSequence Get(int32_t currentLevel) = 0;
};

class LevelPickupRewardProvider final : public ILevelPickupRewardProvider {
public:
    // A missing bird pickup provider adds no bird pickup; missing levels, no level pickups.
    LevelPickupRewardProvider(std::shared_ptr<const ILevelResources> levels,
                              std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                              std::shared_ptr<ILevelPickupProvider> birdPickupProvider);

    Rewards::RewardSequence Get(int32_t currentLevel) override;

    // The reward a pickup grants; none for the kinds that grant nothing at stake (a costume
    // pickup among them: there is no costume reward for it).
    Rewards::RewardPtr TryCreatePickupReward(const Levels::LevelPickup& pickup) const;

    // The reward of each pickup kind, as TryCreatePickupReward makes it.
    Rewards::RewardPtr CreateBirdKeyReward() const;
    Rewards::RewardPtr CreateGuestBirdKeyReward() const;
    Rewards::RewardPtr CreateInfiniteHeartsReward(int32_t duration) const;
    static Rewards::RewardPtr CreateChestReward();
    // A bird key for a core bird, else an extra bird key.
    Rewards::RewardPtr CreateBirdUnlockReward(const Levels::LevelPickup& pickup) const;
    // None: there is no costume reward.
    static Rewards::RewardPtr CreateCostumeReward(const Levels::LevelPickup& pickup);

private:
    std::vector<Levels::LevelPickup> GetAllPickups(int32_t level) const;
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, int32_t amount) const;

    std::shared_ptr<const ILevelResources> m_levels;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<ILevelPickupProvider> m_birdPickupProvider;
};

class SagaOutOfBirdsRewardProvider final : public ISagaOutOfBirdsRewardProvider {
public:
    // `useSpecificBirdUnlocks`: the bird-unlock configuration's switch.
    SagaOutOfBirdsRewardProvider(std::shared_ptr<Rewards::IRewardMerger> merger,
                                 std::shared_ptr<ILevelPickupRewardProvider> levelPickupRewards,
                                 bool useSpecificBirdUnlocks);

    // The level's pickup rewards merged (chests kept apart: a placeholder would merge into gems,
    // so they follow the merged ones), then filtered.
    Rewards::RewardList Get(int32_t levelNumber) override;
    Rewards::RewardList MergeRewards(Rewards::RewardList allRewards);
    // Without the bird keys in the specific-bird-unlock mode.
    Rewards::RewardList FilterVisibleRewards(Rewards::RewardList allRewards) const;

private:
    std::shared_ptr<Rewards::IRewardMerger> m_merger;
    std::shared_ptr<ILevelPickupRewardProvider> m_levelPickupRewards;
    bool m_useSpecificBirdUnlocks;
};

// The run's provider over the services of the service locator, built afresh for each level as
// the popup's context is prepared: the specific bird unlocks or the guest-bird unlocks pick the
// bird pickup. Without a reward factory nothing is at stake.
class SagaOutOfBirdsRewardsAtStake final : public ISagaOutOfBirdsRewardProvider {
public:
    SagaOutOfBirdsRewardsAtStake(std::shared_ptr<Rewards::IRewardMerger> merger,
                                 std::shared_ptr<Rewards::IRewardFactory> rewardFactory);
    Rewards::RewardList Get(int32_t levelNumber) override;

private:
    std::shared_ptr<Rewards::IRewardMerger> m_merger;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::Saga
