#pragma once
// Small services around the reward factory: gacha types to reward types and
// sources, gem rewards at the head of a list, the rewards a run would lose,
// the scheduling of the live event a reward grants, and the validation
// service that replaces rejected rewards by their configured replacements.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardRecords.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/core/RewardSequence.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/screens/GachaType.h"
#include "server/model/events/EventType.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Run {
class IRun;
}

namespace Brask::Tezra::Rewards {

class RewardUtility {
public:
    RewardUtility() = delete;

    // ArgumentException "Unknown gacha type!" for Custom, CostumeChest, Empty
    // and numbers without a member.
    static RewardModels::RewardType GetRewardTypeFormGachaType(Screens::GachaType gachaType);
    static RewardModels::RewardSource RewardSourceByGachaType(Screens::GachaType gachaType);
    // The costume controller's parts for the configuration's drop weights.
    static std::vector<Brask::Tezra::Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Flock::CostumeConfiguration& costumeConfiguration, Player::IPlayerController& playerController,
        Costumes::ICostumeController& costumeController, float minMult, float maxMult, bool filterOwnedHats);
    // The chests and the custom gacha.
    static bool IsGacha(const IReward& reward);
    // Below 1 nothing happens; otherwise a gem reward of `amount`, made by
    // the registered reward factory, goes first (InvalidOperationException
    // when none is registered).
    static void AddHardCurrencyToRewardList(int32_t amount, RewardList& rewards, RewardModels::RewardSource source);
    // Nothing during a daily run, else an empty list.
    static std::optional<RewardList> GetRewardsToLose(const Run::IRun* run);
    static std::optional<RewardList> GetRewardsToLoseDailyChallenge(const Run::IRun* run);
};

class LocalEventConsumeBehaviour {
public:
    // Schedules the event now through the registered local event scheduler,
    // lasting `amount` minutes with no grace period, with the source's name
    // for analytics; the scheduling is not awaited (a failure is logged).
    void Consume(GameServer::Common::Models::Events::EventType type,
                 std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> configuration, int32_t amount,
                 RewardModels::RewardSource rewardSource);
};

class IRewardValidationService {
public:
    virtual ~IRewardValidationService() = default;
    virtual RewardSequence CreateValidRewards(RewardDataConfiguration configuration,
                                              std::function<bool(RewardModels::RewardType)> validationRule,
                                              RewardModels::RewardSource source) = 0;
};

// Each entry yields at most one reward, after at most three creations (the
// entry and two replacements); missing replacements and exhausted chains
// are logged. Factory errors pass out at the step that creates.
class RewardValidationService final : public IRewardValidationService {
public:
    using Interfaces = std::tuple<IRewardValidationService>;
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactory>>;
    static constexpr int32_t MAX_LOOP_ITERATIONS = 3;

    explicit RewardValidationService(std::shared_ptr<IRewardFactory> rewardFactory)
        : m_rewardFactory(std::move(rewardFactory)) {}

    RewardSequence CreateValidRewards(RewardDataConfiguration configuration,
                                      std::function<bool(RewardModels::RewardType)> validationRule,
                                      RewardModels::RewardSource source) override;

private:
    std::shared_ptr<IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::Rewards
