// The free gacha a rewarded video earns: when it becomes pending and when the map's start-up hands
// it out.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "player/sections/saga/config/SagaMapAdRewardsConfiguration.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/Task.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"

namespace Brask::Tezra::Saga {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Reports rewarded videos and interstitials through GameRunState's static functions, then runs the
// map's start-up routine and counts the gachas handed out. The pending gacha is shared state: a
// successful video sets it, the start-up routine uses it up, and the fixture resets it around each
// test. The service has to be in the service locator while a test runs. The recording reward
// system keeps a handout open until handoutDone is set, which lets a test see whether the start-up
// waits for it.
Engine::Routine SagaMapGachaRewardedAdTestsNothing() { co_return; }

// Counts free-gacha handouts; each lasts until the test lets it end.
class SagaMapGachaRewardedAdTestsRecordingRewardSystem final : public Tezra::Rewards::IRewardSystem {
public:
    using Source = Tezra::Rewards::RewardModels::RewardSource;
    int32_t freeGachas = 0;
    bool handoutDone = false;

    // The count goes up when the handout begins, not when it ends. The routine then yields frame
    // by frame until the test sets handoutDone; if that is already set, it ends without waiting.
    Engine::Routine CreateFreeGatchaReward() override {
        ++freeGachas;
        while (!handoutDone) co_yield nullptr;
    }
    void RegisterReward(Tezra::Rewards::RewardPtr, Tezra::Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Tezra::Rewards::RewardList&, Tezra::Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return SagaMapGachaRewardedAdTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Tezra::Rewards::RewardCallbackData) override {
        return SagaMapGachaRewardedAdTestsNothing();
    }
    Engine::Routine GiveRewards(Tezra::Rewards::RewardList, Source, Tezra::Rewards::RewardCallbackData, int32_t,
                                Tezra::Rewards::RewardSourceInfoPtr, bool) override {
        return SagaMapGachaRewardedAdTestsNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Tezra::Rewards::RewardList, Source, Tezra::Rewards::RewardCallbackData,
                                         int32_t, Tezra::Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Tezra::Rewards::RewardsWithSources, Tezra::Rewards::RewardCallbackData,
                                         int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return SagaMapGachaRewardedAdTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Tezra::Rewards::RewardCallbackData) override {
        return SagaMapGachaRewardedAdTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return SagaMapGachaRewardedAdTestsNothing(); }
    Tezra::Rewards::RewardList GetQueuedRewards(Tezra::Rewards::RewardModels::RewardType) override { return {}; }
};

class FreeGachaTest : public ClientCommonsTests::FrameTest {
protected:
    std::shared_ptr<FakeConfigurationDataProvider<SagaMapAdRewardsConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SagaMapAdRewardsConfiguration>>();
    std::shared_ptr<SagaMapGachaRewardedAdTestsRecordingRewardSystem> rewards =
        std::make_shared<SagaMapGachaRewardedAdTestsRecordingRewardSystem>();
    // Must stay below configuration and rewards, which its initializer uses; members are
    // initialized in the order they are declared.
    std::shared_ptr<SagaMapGachaRewardedAdService> service =
        std::make_shared<SagaMapGachaRewardedAdService>(configuration, rewards);

    // The pending gacha is static and outlasts any one service, so it is reset before the new
    // service is registered.
    FreeGachaTest() {
        SagaMapGachaRewardedAdService::ResetSharedState();
        ::ServiceLocator<IRewardedAdGacha>::SetService(service);
    }
    ~FreeGachaTest() override {
        ::ServiceLocator<IRewardedAdGacha>::SetService(nullptr);
        // Reset again after the service has been unregistered, so that nothing pending reaches the
        // next test.
        SagaMapGachaRewardedAdService::ResetSharedState();
    }

    // The run state's reports.
    static void AdWatched(bool success) { GameStates::GameRunState::GiveRewardOnAdWatched(success); }
    static void Interstitial(bool shown) { GameStates::GameRunState::SetInterstitialAdToBeingShown(shown); }
};

// The order of the steps matters: the two reports that must have no effect come before the
// successful one, since a gacha already pending would hide a wrong change.
TEST_F(FreeGachaTest, OnlyASuccessfulVideoWithTheFeatureOnMakesAGachaPending) {
    AdWatched(true);
    EXPECT_FALSE(SagaMapGachaRewardedAdService::ShouldInstantiateReward()) << "feature off";
    configuration->value.Enabled = true;
    // The feature is on by now, so the failed video is the only reason why nothing becomes
    // pending.
    AdWatched(false);
    EXPECT_FALSE(SagaMapGachaRewardedAdService::ShouldInstantiateReward()) << "a failed video changes nothing";
    AdWatched(true);
    EXPECT_TRUE(SagaMapGachaRewardedAdService::ShouldInstantiateReward());
}

// Pending is a yes or no, not a count: two successful videos before the map opens still give one
// gacha.
TEST_F(FreeGachaTest, TwoVideosHandOutOneGachaAtTheNextMapEntry) {
    configuration->value.Enabled = true;
    AdWatched(true);
    AdWatched(true);
    auto* host = MakeHost();
    host->StartCoroutine(OpenPendingFreeGachaAtMapStartUp(service));
    // Set before the frames run, so the handout ends as soon as it opens and the 10 frames are
    // enough for the whole routine.
    rewards->handoutDone = true;
    Frames(10);
    EXPECT_EQ(rewards->freeGachas, 1);
    EXPECT_FALSE(SagaMapGachaRewardedAdService::ShouldInstantiateReward());

    // The same service is used for a second entry. The count stays at 1 because the first entry
    // used up the pending gacha.
    host->StartCoroutine(OpenPendingFreeGachaAtMapStartUp(service));
    Frames(10);
    EXPECT_EQ(rewards->freeGachas, 1) << "the next entry has nothing pending";
}

TEST_F(FreeGachaTest, TheStartUpWaitsForTheAdvertisementThenHalfASecondThenTheHandout) {
    configuration->value.Enabled = true;
    AdWatched(true);
    // The advertisement is marked as on screen before the start-up begins, so the routine has
    // something to wait for from its first frame.
    Interstitial(true);
    auto* host = MakeHost();
    bool finished = false;
    // The lambda has no captures; its inputs are parameters and so live in the coroutine frame.
    // The flag belongs to the test, which runs the routine to its end before returning.
    auto startUp = [](std::shared_ptr<SagaMapGachaRewardedAdService> service, bool* finished) -> Engine::Routine {
        // Yielding the inner routine suspends this one until the inner one has ended, so finished
        // becomes true only after the entire start-up, handout included.
        co_yield std::make_shared<Engine::Routine>(OpenPendingFreeGachaAtMapStartUp(std::move(service)));
        *finished = true;
    };
    host->StartCoroutine(startUp(service, &finished));
    // Thirty frames last far longer than the half-second pause, so a count of 0 shows that the
    // pause has not started while the advertisement is up.
    Frames(30);
    EXPECT_EQ(rewards->freeGachas, 0) << "nothing opens while the advertisement is on screen";

    Interstitial(false);
    // A frame here is 0.1 s. Four frames make 0.4 s, still short of the pause; the three after
    // that make 0.7 s, by which time the handout has begun.
    Frames(4);
    EXPECT_EQ(rewards->freeGachas, 0) << "0.4 s after the advertisement";
    Frames(3);
    EXPECT_EQ(rewards->freeGachas, 1);
    // The gacha is open but handoutDone is still false, so more frames must not finish the
    // start-up.
    Frames(5);
    EXPECT_FALSE(finished) << "the start-up waits for the handout";
    rewards->handoutDone = true;
    Frames(2);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
