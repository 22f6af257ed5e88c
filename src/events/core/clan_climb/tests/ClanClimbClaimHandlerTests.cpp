/*
 * Tests how ClanClimbClaimHandler guards and records claims, with a fake reward system whose
 * hand-outs stay open until the test ends them. A claim passes from the mapping fake, which makes
 * the reward, to the reward system fake, which records the call and returns an unfinished task.
 * The test can then look at the state in between, and complete or fault the task through pending
 * to see what gets recorded in persistent.
 */
#include "events/core/clan_climb/ClanClimbClaimHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "events/core/clan_climb/tests/ClanClimbTestSupport.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::ClanClimb::Testing {
namespace {

using ClanClimbClaimHandlerTestsSource = Rewards::RewardModels::RewardSource;

// The co_return makes this a coroutine; its routine ends without yielding, which suits the
// interface methods these tests do not need.
inline Engine::Routine ClanClimbClaimTestsNothing() { co_return; }

// Every hand-out waits for the test: `pending.back()` completes or faults the latest.
class ClanClimbClaimTestsRewardSystem final : public Rewards::IRewardSystem, public Rewards::IRewardSystemProvider {
public:
    struct Handout {
        Rewards::RewardList rewards;
        ClanClimbClaimHandlerTestsSource source;
        int32_t renderQueue;
        bool registers;
    };
    // Both lists grow together in GiveRewardsAsync, so pending[i] ends the hand-out described by
    // handouts[i].
    std::vector<Handout> handouts;
    std::vector<std::shared_ptr<Runtime::TaskCompletionSource<void>>> pending;

    std::shared_ptr<Rewards::IRewardSystem> Get() override { return self.lock(); }
    // Weak because the object would otherwise own itself and never be freed. The fixture must set
    // it after construction; until then Get returns null.
    std::weak_ptr<ClanClimbClaimTestsRewardSystem> self;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, ClanClimbClaimHandlerTestsSource source,
                                         Rewards::RewardCallbackData, int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool registers) override {
        handouts.push_back({std::move(rewards), source, renderQueue, registers});
        pending.push_back(std::make_shared<Runtime::TaskCompletionSource<void>>());
        return pending.back()->Task();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        ADD_FAILURE() << "the clan climb hands out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, ClanClimbClaimHandlerTestsSource) override {}
    Engine::Routine EndHandoutFlow(ClanClimbClaimHandlerTestsSource) override { return ClanClimbClaimTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return ClanClimbClaimTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList, ClanClimbClaimHandlerTestsSource, Rewards::RewardCallbackData,
                                int32_t, Rewards::RewardSourceInfoPtr, bool) override {
        return ClanClimbClaimTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return ClanClimbClaimTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return ClanClimbClaimTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return ClanClimbClaimTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return ClanClimbClaimTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }
};

// Maps every id to a reward of its amount, remembering the source it was asked for.
class ClanClimbClaimTestsHandler final : public Rewards::Mapping::IRewardHandler {
public:
    std::vector<ClanClimbClaimHandlerTestsSource> sources;
    bool CanHandle(Rewards::RewardModels::RewardId) override { return true; }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId, ClanClimbClaimHandlerTestsSource source,
                                    int32_t amount) override {
        sources.push_back(source);
        // Only the amount comes from the caller; type and texts are fixed, so the tests tell
        // rewards apart by amount.
        return std::make_shared<Rewards::BaseReward>(Rewards::RewardModels::RewardType::TOFFloor, amount, "r", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

class ClanClimbClaimHandlerTest : public ClanClimbFixture {
protected:
    ClanClimbClaimHandlerTest() {
        system->self = system;
        Run({MakeClanClimb(Phase::InGrace)});
        claims = std::make_shared<ClanClimbClaimHandler>(
            system,
            std::make_shared<Rewards::Mapping::RewardMapper>(
                std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{mapping},
                std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{}),
            persistent);
        // The amounts differ so that a hand-out shows which index was claimed: 3 for index 0, 5
        // for index 1.
        milestones.push_back(MilestoneReward{10, Rewards(3)});
        milestones.push_back(MilestoneReward{20, Rewards(5)});
    }
    // Builds a list of one reward with a fresh id. The name matches the Rewards namespace, but a
    // name before :: is looked up among namespaces, types and templates only, so Rewards::Mapping
    // in the constructor still finds the namespace.
    static std::shared_ptr<std::vector<RewardQuantityWithReplacement>> Rewards(int32_t amount) {
        RewardQuantityWithReplacement reward;
        reward.Reward = GameServer::Common::Models::Rewards::RewardQuantity(
            GameServer::Common::Models::Rewards::RewardId(Runtime::Guid::NewGuid()), amount);
        return std::make_shared<std::vector<RewardQuantityWithReplacement>>(1, reward);
    }

    std::shared_ptr<ClanClimbClaimTestsRewardSystem> system = std::make_shared<ClanClimbClaimTestsRewardSystem>();
    std::shared_ptr<ClanClimbClaimTestsHandler> mapping = std::make_shared<ClanClimbClaimTestsHandler>();
    std::shared_ptr<ClanClimbClaimHandler> claims;
    std::vector<MilestoneReward> milestones;
};

TEST_F(ClanClimbClaimHandlerTest, ADoubleTapClaimsAMilestoneOnceAndRecordsItAfterTheHandout) {
    // The first call runs as far as the open hand-out before it returns, so the second finds the
    // claim in progress and is refused at once with false, without a hand-out of its own.
    Runtime::Task<bool> first = claims->ClaimMilestoneAsync(milestones, 1);
    Runtime::Task<bool> second = claims->ClaimMilestoneAsync(milestones, 1);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.Result());
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_TRUE(claims->IsClaimingMilestone(1));
    // Nothing is recorded while the hand-out is open; a record written this early would survive a
    // failed hand-out and block the retry.
    EXPECT_FALSE(persistent->HasClaimedMilestone(1));

    const auto& handout = system->handouts[0];
    ASSERT_EQ(handout.rewards.size(), 1u);
    EXPECT_EQ(handout.rewards[0]->Amount(), 5);
    EXPECT_EQ(handout.source, ClanClimbClaimHandlerTestsSource::CheatMenu);
    EXPECT_EQ(handout.renderQueue, -1);
    EXPECT_TRUE(handout.registers);
    EXPECT_EQ(mapping->sources,
              std::vector<ClanClimbClaimHandlerTestsSource>{ClanClimbClaimHandlerTestsSource::CheatMenu});

    // The checks that follow rely on the claim finishing before SetResult returns.
    system->pending[0]->SetResult();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(persistent->HasClaimedMilestone(1));
    EXPECT_FALSE(claims->IsClaimingMilestone(1));
    // Claimed: refused from now on; another milestone still goes.
    EXPECT_FALSE(claims->ClaimMilestoneAsync(milestones, 1).Result());
    // The task is dropped because the hand-out it opened is enough to count; that hand-out is
    // pending[1], which the test then completes so the claim does not stay open.
    claims->ClaimMilestoneAsync(milestones, 0);
    EXPECT_EQ(system->handouts.size(), 2u);
    system->pending[1]->SetResult();
    // The list ends at index 1, so 2 is out of range; Wait wraps the failure in an
    // AggregateException.
    EXPECT_THROW(claims->ClaimMilestoneAsync(milestones, 2).Wait(), Runtime::AggregateException);
}

TEST_F(ClanClimbClaimHandlerTest, AFailedHandoutRecordsNothingAndTheClaimCanBeTriedAgain) {
    Runtime::Task<bool> milestone = claims->ClaimMilestoneAsync(milestones, 0);
    // A milestone claim in progress does not hold back a placement claim: the milestone opens
    // pending[0] and the placement pending[1].
    Runtime::Task<bool> placement = claims->ClaimPlacementRewardsAsync(PlacementReward{Rewards(2)});
    EXPECT_TRUE(claims->IsClaimingPlacementRewards());
    EXPECT_FALSE(claims->ClaimPlacementRewardsAsync(PlacementReward{Rewards(2)}).Result());
    ASSERT_EQ(system->pending.size(), 2u);
    system->pending[0]->SetException(std::make_exception_ptr(Runtime::InvalidOperationException("handout")));
    system->pending[1]->SetException(std::make_exception_ptr(Runtime::InvalidOperationException("handout")));
    EXPECT_ANY_THROW(milestone.Wait());
    EXPECT_ANY_THROW(placement.Wait());
    EXPECT_FALSE(persistent->HasClaimedMilestone(0));
    EXPECT_FALSE(persistent->HasClaimedPlacementRewards());
    // The in-progress mark must be gone after a fault too, or the retry below would be refused.
    EXPECT_FALSE(claims->IsClaimingPlacementRewards());

    Runtime::Task<bool> again = claims->ClaimPlacementRewardsAsync(PlacementReward{Rewards(2)});
    ASSERT_EQ(system->pending.size(), 3u);
    system->pending[2]->SetResult();
    EXPECT_TRUE(again.Result());
    EXPECT_TRUE(persistent->HasClaimedPlacementRewards());
    // This refusal comes from the record, not from a claim in progress, and the count staying at 3
    // shows that no hand-out was started.
    EXPECT_FALSE(claims->ClaimPlacementRewardsAsync(PlacementReward{Rewards(2)}).Result());
    EXPECT_EQ(system->pending.size(), 3u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::ClanClimb::Testing
