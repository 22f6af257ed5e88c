/*
 * Builds dependency-injection containers with the game-states installer and checks what the run
 * states and their shared services record receive. Each test registers an event manager and any
 * optional services first, then runs the installer, builds the container and resolves from it.
 * Services that were registered must turn up in the record as the same objects, while the optional
 * ones left out must leave null pointers or empty hooks. The fakes here do little or nothing,
 * since mostly their identity is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/orchestration/GameOrchestrationInstallers.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "player/controller/GameDataProvider.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
namespace {

TEST(RunStateRegistrationTests, TheThreeRunStatesAreSingletonsUnderTheirKeysSharingOneServicesRecord) {
    Runtime::DI::ContainerBuilder builder;
    // Registered by hand in every container of these tests, before the installer runs.
    builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
    Wirework::GameStatesInstaller().Install(builder);
    auto container = builder.Build();

    // (The other states need services of other subsystems; these three are resolved alone.)
    EXPECT_EQ(container->Resolve<GameRunState>()->StateKey(), GameStateKey::Run);
    EXPECT_EQ(container->Resolve<EventRunState>()->StateKey(), GameStateKey::EventRun);
    EXPECT_EQ(container->Resolve<FtueRunState>()->StateKey(), GameStateKey::FirstTimeFTUE);
    // Two lookups are compared as pointers; a registration that built a new object for each
    // request would fail here.
    EXPECT_EQ(container->Resolve<EventRunState>(), container->Resolve<EventRunState>());
    EXPECT_EQ(container->Resolve<RunStateServices>(), container->Resolve<RunStateServices>());
    // The run's part of the record is filled.
    EXPECT_TRUE(container->Resolve<RunStateServices>()->TestRunScene);
    EXPECT_TRUE(container->Resolve<RunStateServices>()->BirdBackConfig);
    // No trigger is registered in this container, and the record must still resolve, with a null
    // pointer in this place.
    EXPECT_EQ(container->Resolve<RunStateServices>()->StaticBatching, nullptr);
}

// Has no behaviour because the test only compares pointers.
class NoBatching final : public Run::IStaticBatchingTrigger {
public:
    void LoadRunResources(int32_t) override {}
    std::vector<Engine::GameObject*> BatchPersistentMeshes() override { return {}; }
    void Release() override {}
};

TEST(RunStateRegistrationTests, TheServicesRecordTakesTheContainersStaticBatchingTrigger) {
    Runtime::DI::ContainerBuilder builder;
    builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
    auto trigger = std::make_shared<NoBatching>();
    // Registered under the interface, since the record asks for the interface and not for this
    // class.
    builder.RegisterInstance(trigger).As<Run::IStaticBatchingTrigger>();
    Wirework::GameStatesInstaller().Install(builder);
    auto container = builder.Build();
    EXPECT_EQ(container->Resolve<RunStateServices>()->StaticBatching, trigger);
}

// Records the two flags of each daily-food check and returns a finished task, so the caller has
// nothing to wait for. The claim methods drop their callbacks without calling them.
struct CountingPet final : Hatchling::IHatchlingAdapter {
    void ClaimFoodsAsync(std::vector<Runtime::Guid>, std::function<void(bool)>) override {}
    void ClaimFoodAsync(Runtime::Guid, std::function<void(bool)>) override {}
    Runtime::Task<void> CheckDailyFoodAsync(bool showConnectingPopup, bool overrideDateCheck) override {
        checks.emplace_back(showConnectingPopup, overrideDateCheck);
        return Runtime::CompletedTask();
    }
    std::vector<std::pair<bool, bool>> checks;
};

struct Receiver final : IRoomLoadedCallbackReceiver {
    void OnFirstRoomLoaded() override {}
};

TEST(RunStateRegistrationTests, TheServicesRecordTakesTheGameDataTheQuittingFlagAndTheHooksOfTheBuiltOwners) {
    Runtime::DI::ContainerBuilder builder;
    builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
    auto gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    builder.RegisterInstance(gameData).As<Player::IGameDataProvider>();
    auto pet = std::make_shared<CountingPet>();
    builder.RegisterInstance(pet).As<Hatchling::IHatchlingAdapter>();
    auto receiver = std::make_shared<Receiver>();
    builder.RegisterInstance(receiver).As<IRoomLoadedCallbackReceiver>();
    Wirework::GameStatesInstaller().Install(builder);
    // The container is a temporary in this statement, so the record and its hooks are used after
    // this handle to it is gone. The local pointers above keep the game data, the pet and the
    // receiver alive until the test ends.
    auto services = builder.Build()->Resolve<RunStateServices>();

    EXPECT_EQ(services->GameData, gameData);
    // An ASSERT and not an EXPECT, so the test stops before the next line would call an empty
    // hook.
    ASSERT_TRUE(services->IsQuitting);
    EXPECT_FALSE(services->IsQuitting());
    ASSERT_TRUE(services->CheckPetDailyFood);
    services->CheckPetDailyFood();
    // One call is expected, with the connecting popup shown (true) and the date check not
    // overridden (false).
    EXPECT_EQ(pet->checks, (std::vector<std::pair<bool, bool>>{{true, false}}));
    // The size is asserted first because indexing an empty vector is undefined.
    ASSERT_EQ(services->RoomLoadedCallbackReceivers.size(), 1u);
    EXPECT_EQ(services->RoomLoadedCallbackReceivers[0], receiver);
    EXPECT_TRUE(services->ApplyLowGravity);
    EXPECT_TRUE(services->StopCameraShake);
}

// Drops what it is sent; the test checks only that the event run holds this same object.
class RunStateRegistrationAnalytics final : public ILiveEventAnalytics {
public:
    void SendEvent(LiveEventAnalyticsAction, const std::string&, const std::string&,
                   std::optional<Runtime::DateTime>) override {}
    void TrySendEvents(LiveEventAnalyticsAction, const std::vector<GameServer::Common::Models::Events::EventType>&,
                       std::optional<Runtime::DateTime>) override {}
};

TEST(RunStateRegistrationTests, TheEventRunReportsThroughTheContainersLiveEventAnalyticsOnTheServersClock) {
    // Builds a new container on each call, so the two variants share no singletons and differ only
    // in the analytics and the clock.
    auto build = [](bool withServices) {
        Runtime::DI::ContainerBuilder builder;
        builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
        if (withServices) {
            builder.RegisterInstance(std::make_shared<RunStateRegistrationAnalytics>()).As<ILiveEventAnalytics>();
            // The clock is set to a fixed moment, so the time read through the services can be
            // compared exactly.
            builder
                .RegisterInstance(std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
                    Runtime::DateTime(2026, 5, 4, 3, 2, 1, Runtime::DateTimeKind::Utc)))
                .As<::Brask::Tezra::Commons::ServerTime::IServerTime>();
        }
        Wirework::GameStatesInstaller().Install(builder);
        return builder.Build();
    };

    auto container = build(true);
    // Bound by reference to what the singleton state hands out, so the container has to stay alive
    // while this name is in use.
    const std::shared_ptr<EventRunServices>& services = container->Resolve<EventRunState>()->EventServices();
    EXPECT_EQ(services->LiveEventAnalytics, container->Resolve<ILiveEventAnalytics>());
    ASSERT_TRUE(services->ServerNow);
    EXPECT_EQ(services->ServerNow(), Runtime::DateTime(2026, 5, 4, 3, 2, 1, Runtime::DateTimeKind::Utc));

    // Without them the runs report nothing and carry no start time.
    auto bare = build(false);
    EXPECT_EQ(bare->Resolve<EventRunState>()->EventServices()->LiveEventAnalytics, nullptr);
    EXPECT_FALSE(bare->Resolve<EventRunState>()->EventServices()->ServerNow);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
