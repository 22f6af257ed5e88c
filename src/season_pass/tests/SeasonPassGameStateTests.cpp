/*
 * Drives the season pass game state, the handler that keeps the ticket expiry date and the
 * initializer that starts the custom criteria, with recording fakes around them. Entering the
 * state requests a scene, and the presenter is created once that load completes, so the tests
 * complete loads by hand between _Begin and _End. The expiry test uses the real cache and
 * availability classes and calls the cache's Refreshed callback itself instead of fetching. The
 * state rig puts its fakes in the global ServiceLocator and empties the slots afterwards, so two
 * such rigs must not be alive together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "backend/compliance/CustomCriteria.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/AsyncOperation.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "season_pass/SeasonPassInitializers.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;

class SeasonPassGameStateTestsPresenter final : public Screens::IMainScreenPresenter {
public:
    bool fails = false;
    int initialized = 0;
    Runtime::Task<void> InitializeAsync() override {
        // Counted before the throw, so a failed attempt shows up too. The exception leaves the
        // call itself and is not stored in a returned task, so the caller has to guard the call as
        // well as the task.
        ++initialized;
        if (fails) throw std::runtime_error("no main screen view");
        return Runtime::CompletedTask();
    }
};

class PresenterFactory final : public Screens::IMainScreenPresenterFactory {
public:
    std::vector<bool> created;
    std::shared_ptr<SeasonPassGameStateTestsPresenter> presenter =
        std::make_shared<SeasonPassGameStateTestsPresenter>();
    // Hands out the same presenter on all visits, so its counter adds up across them, while
    // created keeps the flag of each visit in order.
    std::shared_ptr<Screens::IMainScreenPresenter> Create(bool forcedQuestTabLaunch) override {
        created.push_back(forcedQuestTabLaunch);
        return presenter;
    }
};

class FakeStateScreens final : public ::Brask::Tezra::GameStates::IStateScreens {
public:
    int playerInfoDestroyed = 0;
    // The callbacks of the loading screen methods are dropped, not invoked, so code that waits for
    // one would not go on under this fake.
    void ShowLoadingScreen(std::function<void()>) override {}
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, bool, std::function<void()>) override {}
    void HideLoadingScreen(std::function<void()>) override {}
    bool IsLoadingScreenShowing() const override { return false; }
    void DestroyPlayerInfo() override { ++playerInfoDestroyed; }
    void DestroyPreLevelPopup() override {}
    void PopLayer(const UI::UIInteractionLayer*) override {}
    void GarbageCollectLowEndDevice() override {}
};

class SeasonPassGameStateTestsTracking final : public Analytics::IFeatureAccessTrackingService {
public:
    std::vector<std::string> accessed;
    void SubFeatureAccessed(const Analytics::FeatureType&) override {}
    void FeatureAccessed(const Analytics::FeatureType& feature) override { accessed.push_back(feature.ToString()); }
    void FeatureExited() override {}
};

// A state info of a foreign type, for checking that the state does not take it for its own.
class OtherStateInfo final : public ::StateInfo {};

struct SeasonPassGameStateTestsStateRig {
    std::shared_ptr<PresenterFactory> factory = std::make_shared<PresenterFactory>();
    std::vector<std::string> loadedScenes;
    std::vector<std::shared_ptr<Engine::AsyncOperation>> loads;
    // The loader returns an operation that is not complete and keeps a shared reference in loads,
    // so the test decides when the scene is ready. The lambda captures this, which is one reason
    // the rig must not be copied.
    std::shared_ptr<PassState::SeasonPassLauncher> launcher =
        std::make_shared<PassState::SeasonPassLauncher>(factory, [this](const std::string& scene) {
            loadedScenes.push_back(scene);
            loads.push_back(std::make_shared<Engine::AsyncOperation>());
            return loads.back();
        });
    PassState::SeasonPassGameState state{std::make_shared<::Brask::Tezra::GameStates::EventManager>(), launcher};
    std::shared_ptr<FakeStateScreens> screens = std::make_shared<FakeStateScreens>();
    std::shared_ptr<SeasonPassGameStateTestsTracking> tracking = std::make_shared<SeasonPassGameStateTestsTracking>();

    SeasonPassGameStateTestsStateRig() {
        ::ServiceLocator<::Brask::Tezra::GameStates::IStateScreens>::SetService(screens);
        ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(tracking);
    }
    // Null releases the locator's references to the fakes, so the next test does not inherit their
    // counts.
    ~SeasonPassGameStateTestsStateRig() {
        ::ServiceLocator<::Brask::Tezra::GameStates::IStateScreens>::SetService(nullptr);
        ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(nullptr);
    }
    SeasonPassGameStateTestsStateRig(const SeasonPassGameStateTestsStateRig&) = delete;
    SeasonPassGameStateTestsStateRig& operator=(const SeasonPassGameStateTestsStateRig&) = delete;

    // One complete visit: enter, finish the scene load, leave. It relies on _Begin having
    // requested a load, since back() on an empty vector is undefined. The event is a local passed
    // by pointer and stays alive until _End has returned.
    void Visit(std::shared_ptr<const ::StateInfo> info) {
        ::GameStateChangeEventArgs event(::Code::System::GameState::SeasonPass, std::move(info));
        state._Begin(&event, ::Code::System::GameState::StartScreen);
        loads.back()->Complete();
        state._End(nullptr);
    }
};

TEST(SeasonPassGameStateTest, AForcedQuestTabOpensTheQuestTabOnceAndOtherVisitsOpenNormally) {
    SeasonPassGameStateTestsStateRig rig;
    ::GameStateChangeEventArgs event(::Code::System::GameState::SeasonPass,
                                     std::make_shared<SeasonPassStateInfo>(true));
    rig.state._Begin(&event, ::Code::System::GameState::StartScreen);
    // The presenter waits for the scene.
    EXPECT_EQ(rig.loadedScenes, std::vector<std::string>{"SeasonPass"});
    EXPECT_TRUE(rig.factory->created.empty());
    EXPECT_EQ(rig.tracking->accessed, std::vector<std::string>{"SeasonPass"});
    // No loop is stepped in this test, so completing the operation must run the launcher's
    // continuation directly for the presenter to exist below.
    rig.loads.back()->Complete();
    rig.state._End(nullptr);
    EXPECT_EQ(rig.factory->created, std::vector<bool>{true});
    EXPECT_EQ(rig.factory->presenter->initialized, 1);
    EXPECT_EQ(rig.screens->playerInfoDestroyed, 1);

    // No info, a foreign info and the season pass's own info with the flag off must all give
    // false. They follow a forced visit, so a flag that stuck from it would show up as another
    // true.
    rig.Visit(nullptr);
    rig.Visit(std::make_shared<OtherStateInfo>());
    rig.Visit(std::make_shared<SeasonPassStateInfo>(false));
    EXPECT_EQ(rig.factory->created, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(rig.screens->playerInfoDestroyed, 4);
}

TEST(SeasonPassGameStateTest, AFailingPresenterGoesToTheUnhandledTaskLogNotToTheState) {
    SeasonPassGameStateTestsStateRig rig;
    std::vector<std::exception_ptr> logged;
    // The logger is global and the lambda refers to the local vector, so it has to be removed
    // before the test ends.
    Runtime::SetUnhandledTaskLogger([&](std::exception_ptr error) { logged.push_back(error); });
    rig.factory->presenter->fails = true;
    // The presenter throws while the scene load is being completed. The check covers entering,
    // completing and leaving, so the error may not escape from any of the three.
    EXPECT_NO_THROW(rig.Visit(nullptr));
    Runtime::SetUnhandledTaskLogger(nullptr);
    EXPECT_EQ(rig.factory->presenter->initialized, 1);
    EXPECT_EQ(logged.size(), 1u);
}

// The member order matters: the cache and the handler are built from the sections, resources and
// configuration declared above them.
struct CriteriaRig {
    AnalyticsRig base;
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            std::make_shared<NoServer>(), std::make_shared<NoServer>(), base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons, data),
            std::make_shared<FakeDebugLogger>());
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(20), At(22));
    int factoryCalls = 0;
    std::shared_ptr<PassState::CriteriaPurchasePersistentHandler> handler =
        std::make_shared<PassState::CriteriaPurchasePersistentHandler>(data, base.seasons, cache, [this] {
            ++factoryCalls;
            return std::make_shared<Purchases::SeasonPassPurchaseAvailabilityProvider>(configuration, base.seasons,
                                                                                       resources);
        });

    // Owning the pass takes an enabled feature, a current season with a pack id and a premium
    // amount above 0. The first two are settled here, so Own and the clock decide the rest.
    CriteriaRig() {
        configuration->value.IsEnabled = true;
        season->SparkleId = "VudariZizu";
        base.seasons->SetBlueprints({season});
    }
    // The resource id is derived from the season's id. Passing 0 stores a held amount of 0 and
    // does not remove the entry.
    void Own(int64_t amount) {
        resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(season->Id())] = amount;
    }
};

TEST(CriteriaPurchasePersistentHandlerTest, EveryRefreshSetsTheSeasonsEndWhileThePassIsOwnedElseClearsIt) {
    CriteriaRig rig;
    int earlierListener = 0;
    // Set before Initialize, so the handler must chain to this listener and not overwrite it.
    // Assigning it afterwards would throw away the handler's own hook.
    rig.cache->Refreshed = [&] { ++earlierListener; };
    rig.handler->Initialize();
    EXPECT_EQ(rig.factoryCalls, 1);

    rig.Own(1);
    rig.cache->Refreshed();
    // The date is the season's end, At(20), and not the end of the grace period, At(22).
    EXPECT_EQ(rig.data->value->TicketPurchaseExpirationDate, std::optional<Runtime::DateTime>(At(20)));

    rig.Own(0);
    rig.cache->Refreshed();
    EXPECT_FALSE(rig.data->value->TicketPurchaseExpirationDate.has_value());

    // Owned, but the season is over: no current season, no date.
    rig.Own(1);
    rig.base.clock->now = At(25);
    // The previous step left the date empty, so one is put back by hand. Without it the check
    // below would pass even if the handler did nothing.
    rig.data->value->TicketPurchaseExpirationDate = At(20);
    rig.cache->Refreshed();
    EXPECT_FALSE(rig.data->value->TicketPurchaseExpirationDate.has_value());
    EXPECT_EQ(earlierListener, 3);

    // Disposed: the earlier listener alone hears the refresh.
    rig.base.clock->now = At(10);
    // The clock is back inside the season and the pass is still owned, so a handler that was still
    // attached would set the date to At(20). The empty date therefore proves that it let go.
    rig.handler->Dispose();
    rig.cache->Refreshed();
    EXPECT_FALSE(rig.data->value->TicketPurchaseExpirationDate.has_value());
    EXPECT_EQ(earlierListener, 4);
}

class CriteriaService final : public Commons::Vantor::ICustomCriteriaService {
public:
    int updatedAll = 0;
    void UpdateAll() override { ++updatedAll; }
    void UpdateCriteria(Commons::Vantor::CriteriaType) override {}
};

class Handler final : public PassState::ICriteriaPurchasePersistentHandler {
public:
    // Keeps a reference to the caller's list, which must outlive the handler. Sharing one list
    // with the adapter's factory is what makes their order visible.
    explicit Handler(std::vector<std::string>& calls) : m_calls(calls) {}
    void Initialize() override { m_calls.push_back("handler"); }

private:
    std::vector<std::string>& m_calls;
};

TEST(CustomCriteriaInitializerTest, InitializesTheHandlerThenTheAdapterAndLeavesAnotherServiceAlone) {
    std::vector<std::string> calls;
    auto service = std::make_shared<CriteriaService>();
    // The adapter gets its service from this factory, so the "adapter" entry marks the moment the
    // adapter is initialised and not when it is constructed.
    auto adapter = std::make_shared<Commons::Vantor::CustomCriteriaServiceAdapter>(
        [&](std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Commons::Vantor::IVantorProfile>) {
            calls.push_back("adapter");
            return service;
        });
    // Null is passed for the last two arguments; the factory above ignores what it is given.
    Initializers::CustomCriteriaInitializer initializer(std::make_shared<Handler>(calls), adapter, nullptr, nullptr);
    Runtime::Task<void> task = initializer.InitializeAsync();
    // The work is finished when the call returns, so the checks can follow directly.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"handler", "adapter"}));
    EXPECT_TRUE(adapter->IsInitialized());
    // Initialising the adapter also brings one UpdateAll on the service it built.
    EXPECT_EQ(service->updatedAll, 1);

    calls.clear();
    auto other = std::make_shared<CriteriaService>();
    // This service implements the same interface but is not the adapter. The handler still runs,
    // while the service receives no UpdateAll.
    Initializers::CustomCriteriaInitializer another(std::make_shared<Handler>(calls), other, nullptr, nullptr);
    another.InitializeAsync();
    EXPECT_EQ(calls, std::vector<std::string>{"handler"});
    EXPECT_EQ(other->updatedAll, 0);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
