// The saga controller's map start-up as it reaches the free gacha a rewarded video earned.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/root/Game.h"
#include "player/sections/saga/config/SagaMapAdRewardsConfiguration.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"
#include "shell/LaunchStandIns.h"

namespace Brask::Tezra::StartScreen {
namespace {

class SagaControllerStartUpTest : public ClientCommonsTests::FrameTest {
protected:
    // No configuration provider and no reward system: the handout itself fails (logged), which is
    // what shows that the start-up reached it.
    std::shared_ptr<Saga::SagaMapGachaRewardedAdService> service =
        std::make_shared<Saga::SagaMapGachaRewardedAdService>(nullptr, nullptr);

    SagaControllerStartUpTest() {
        Saga::SagaMapGachaRewardedAdService::ResetSharedState();
        ::ServiceLocator<Saga::SagaMapGachaRewardedAdService>::SetService(service);
    }
    ~SagaControllerStartUpTest() override {
        ::ServiceLocator<Saga::SagaMapGachaRewardedAdService>::SetService(nullptr);
        Saga::SagaMapGachaRewardedAdService::ResetSharedState();
    }
};

TEST_F(SagaControllerStartUpTest, TheMapStartUpWaitsForTheAdvertisementThenHandsOutThePendingGacha) {
    // A pending gacha as a rewarded video with the feature on leaves it (the flag is process-wide).
    struct On final : Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapAdRewardsConfiguration> {
        Saga::SagaMapAdRewardsConfiguration GetConfiguration() override { return {true}; }
    };
    Saga::SagaMapGachaRewardedAdService(std::make_shared<On>(), nullptr).SetGachaRewardInstantiation();
    ASSERT_TRUE(Saga::SagaMapGachaRewardedAdService::ShouldInstantiateReward());
    service->SetAdBeingShown(true);

    StandInSagaController controller;
    RoutineHelper::RunRoutine(controller.Initialize(std::make_shared<GameStates::MenuStateInfo>(
        GameStates::ChapterScreenEntryAction::None, false, 0, false, false)));
    Frames(20);
    EXPECT_TRUE(Saga::SagaMapGachaRewardedAdService::ShouldInstantiateReward())
        << "nothing opens while the advertisement is on screen";

    service->SetAdBeingShown(false);
    Frames(4);
    EXPECT_TRUE(Saga::SagaMapGachaRewardedAdService::ShouldInstantiateReward()) << "0.4 s after the advertisement";
    Frames(3);
    EXPECT_FALSE(Saga::SagaMapGachaRewardedAdService::ShouldInstantiateReward());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "free gacha"));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
