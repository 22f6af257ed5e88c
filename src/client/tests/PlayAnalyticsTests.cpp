// The whole client with a recording analytics service: a level won from the map is reported by the
// hub from its start to its end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/session/TEZRACloud.h"
#include "backend/session/VantorServiceFactory.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/GameLifetimeScope.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "client/SceneComponents.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "analytics_hub/hub/Analytics.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/ports/analytics_hub/RunStateChangeAnalytics.h"
#include "platform/input/GameInputBehaviour.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra {
namespace {

using PlayAnalyticsSent = ::Vantor::EventParameters;

// Boots the client with an analytics service that keeps the logged events in memory, plays a level
// through scripted input and checks what was reported. PlayAnalyticsScope registers a TEZRACloud
// built on PlayAnalyticsFactory, which hands out the recording for analytics and passes the other
// requests to the local factory. The recording reaches the scope through a static field, so the
// fixture has to fill it before StartUp builds the container. The tests then read it by event
// name; events stay in the order of logging, so the front of a result is the earliest and the back
// the latest.
class PlayAnalyticsRecording final : public ::Vantor::IAnalytics {
public:
    void Log(const std::string& eventName, const PlayAnalyticsSent& parameters) override {
        events.emplace_back(eventName, parameters);
    }
    // Post-install events are dropped, so they cannot turn up in the counts the tests make.
    void LogPostInstallEvent(const std::string&) override {}
    // A list of pairs and not a map, because one event name can be logged several times and the
    // tests depend on the order.
    std::vector<std::pair<std::string, PlayAnalyticsSent>> events;
};

// The local binding, with the analytics service of the test.
class PlayAnalyticsFactory final : public Commons::Vantor::IVantorServiceFactory {
public:
    explicit PlayAnalyticsFactory(std::shared_ptr<PlayAnalyticsRecording> analytics)
        : m_analytics(std::move(analytics)) {}

    std::shared_ptr<::Vantor::ISession> CreateSession(::Vantor::IdentitySessionParameters p) override {
        return m_local.CreateSession(std::move(p));
    }
    std::shared_ptr<::Vantor::Ads> CreateAds(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateAds(std::move(s));
    }
    std::shared_ptr<::Vantor::IBilling> CreateBilling(std::shared_ptr<::Vantor::ISession> s,
                                                      std::shared_ptr<::Vantor::BillingProvider> p) override {
        return m_local.CreateBilling(std::move(s), std::move(p));
    }
    std::shared_ptr<::Vantor::INetworkTime> CreateTime(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateTime(std::move(s));
    }
    std::shared_ptr<::Vantor::IStorage> CreateStorage(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateStorage(std::move(s));
    }
    std::shared_ptr<::Vantor::IAssets> CreateAssets(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateAssets(std::move(s));
    }
    // The session is ignored: each call returns the same recording, so the client writes to the
    // very object the test reads.
    std::shared_ptr<::Vantor::IAnalytics> CreateAnalytics(std::shared_ptr<::Vantor::ISession>) override {
        return m_analytics;
    }
    std::shared_ptr<::Vantor::IAppConfiguration> CreateAppConfiguration(
        std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateAppConfiguration(std::move(s));
    }
    std::shared_ptr<::Vantor::OfflineMatchmaker> CreateOfflineMatchmaker(
        std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateOfflineMatchmaker(std::move(s));
    }
    std::shared_ptr<::Vantor::IPushNotifications> CreatePushNotifications(std::shared_ptr<::Vantor::ISession> s,
                                                                          std::string token) override {
        return m_local.CreatePushNotifications(std::move(s), std::move(token));
    }
    std::shared_ptr<::Vantor::IConsents> CreateConsents(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateConsents(std::move(s));
    }
    std::shared_ptr<::Vantor::IEraser> CreateEraser(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateEraser(std::move(s));
    }
    std::shared_ptr<::Vantor::GameLogs> CreateGameLogs(std::shared_ptr<::Vantor::ISession> s) override {
        return m_local.CreateGameLogs(std::move(s));
    }

private:
    std::shared_ptr<PlayAnalyticsRecording> m_analytics;
    Commons::Vantor::LocalVantorServiceFactory m_local;
};

// The application as shipped, landing on the start screen, with the recording service.
class PlayAnalyticsScope final : public Bootstrap::GameLifetimeScope {
public:
    // Static because StartUpToStartScreen is given the scope only as a type, which leaves the
    // fixture no instance to hand the recording to.
    static inline std::shared_ptr<PlayAnalyticsRecording> analytics;

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        // The shipped registrations go in first and the test's own follow. The tests see events
        // only if the TEZRACloud registered below is the one that gets resolved.
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
        // The lambda captures this copy and not the static field, so it still holds the recording
        // however late the singleton is made, even after the fixture has reset the field.
        auto recording = analytics;
        builder
            .Register<Commons::Vantor::TEZRACloud>(
                [recording](Runtime::DI::IObjectResolver& resolver) {
                    return std::make_shared<Commons::Vantor::TEZRACloud>(
                        resolver.Resolve<Commons::Logging::Vantor::VantorLoggerEnabler>(),
                        resolver.Resolve<Commons::Vantor::IConsentsAdapter>(),
                        std::make_shared<PlayAnalyticsFactory>(recording),
                        Commons::Vantor::TEZRACloud::ReadClientSecretSetting(),
                        std::make_shared<Commons::Vantor::NoPushRegistration>());
                },
                Runtime::DI::Lifetime::Singleton)
            .AsSelf()
            .AsImplementedInterfaces();
    }
};

class PlayAnalyticsTests : public ClientTests::ClientBootTest {
protected:
    PlayAnalyticsTests() : ClientBootTest("tezra-play-analytics") {
        // A new recording for each test, made before any scope exists, since Configure copies the
        // pointer while the container is being built.
        PlayAnalyticsScope::analytics = std::make_shared<PlayAnalyticsRecording>();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    }
    ~PlayAnalyticsTests() override {
        Engine::Resources::SetRoot("");
        // Drops the static field's share only; a scope that is still alive keeps the recording
        // through the pointer its lambda captured.
        PlayAnalyticsScope::analytics.reset();
    }

    // Start-up up to the start screen, going back from the error popup of each unit that fails
    // here (the tests have no localisation table), until the start screen takes clicks.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() { return StartUpToStartScreen<PlayAnalyticsScope>(); }

    // Returns copies in logging order. The result is a snapshot that later events do not change,
    // which lets the restart test compare the starts before and after the replay.
    static std::vector<PlayAnalyticsSent> Logged(const std::string& name) {
        std::vector<PlayAnalyticsSent> found;
        for (const auto& [event, parameters] : PlayAnalyticsScope::analytics->events) {
            if (event == name) found.push_back(parameters);
        }
        return found;
    }
    // A missing key gives "<absent>", which differs from a key logged with an empty value: the
    // level_booster check below expects an empty value and fails if the key is not there. If a key
    // occurs twice, the first one wins.
    static std::string ValueIn(const PlayAnalyticsSent& parameters, const std::string& key) {
        for (const auto& [k, value] : parameters) {
            if (k == key) return value;
        }
        return "<absent>";
    }
};

TEST_F(PlayAnalyticsTests, ALevelWonFromTheMapIsReportedFromTheMapToTheRunsEnd) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto events = container->Resolve<GameStates::IEventManager>();
    // The run end is reported after the frame in which it was sent: while the first is sent, none is.
    size_t finishedAtEnd = 99;
    events->RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>([&](const GameStates::RunFinishedEventArgs&) {
            // 99 marks that no run has ended yet; zero could not, being the expected count. Only
            // the first run end stores a value, so the end of the tutorial run does not overwrite
            // it. A hub that had logged before this handler ran would give 1.
            if (finishedAtEnd == 99) finishedAtEnd = Logged("level_finished").size();
        }));
    Engine::ScriptedInput input;
    // The bird reads the remote's buttons.
    Platform::Input::GameInputBehaviour::Bootstrap();
    Play::LevelPlayer player(events, input, 1, Play::ParseShotPlan(Play::DefaultShotPlan()), [](const std::string&) {});
    // 40000 frames of 1/60 second are about 667 seconds of play. The bound turns a level that gets
    // stuck into a failure that names what the player was waiting for.
    for (int frame = 0; frame < 40000 && !player.Finished(); ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
    }
    ASSERT_TRUE(player.Finished()) << "waiting for " << player.Waiting();
    ASSERT_TRUE(player.Result());
    ASSERT_TRUE(player.Result()->Completed);
    // The last run's end is logged only after the frame that sent it, so without this extra frame
    // the second level_finished could be missing.
    Frame(1.0 / 60.0);

    bool menu = false;
    // One matching screen anywhere in the log is enough; the flag stays true whatever is entered
    // later.
    for (const auto& screen : Logged("screen_entered")) menu = menu || ValueIn(screen, "screen_entered_name") == "menu";
    EXPECT_TRUE(menu);
    const auto started = Logged("level_started");
    ASSERT_FALSE(started.empty());
    // The level's run comes first; the bird its key frees on the map then has a tutorial run of its
    // own, reported after it.
    const std::string levelId = ValueIn(started.front(), "level_guid");
    // Rules out the missing-key marker as well as an empty id. Otherwise two events that both
    // lacked level_guid would compare as equal further down.
    EXPECT_NE(levelId, "<absent>");
    EXPECT_NE(levelId, "");
    EXPECT_EQ(ValueIn(started.front(), "level_retry"), "False");
    EXPECT_EQ(finishedAtEnd, 0u) << "nothing logged while the run end is being sent";
    const auto finished = Logged("level_finished");
    EXPECT_EQ(started.size(), 2u);
    // Fatal, unlike the check on the starts, because the next lines index into this vector.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(ValueIn(finished[0], "level_outcome"), "victory");
    EXPECT_EQ(ValueIn(finished[0], "level_guid"), levelId);
    EXPECT_EQ(ValueIn(finished[0], "level_booster"), "");
}

// A restart reuses the run state: the run entry point tells those who would have heard the state
// change, the hub last, which logs the new start as a retry.
TEST_F(PlayAnalyticsTests, ARestartThroughTheRunEntryPointIsLoggedAsARetriedLevelStart) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    // The restart port the run entry point tells is the hub itself.
    auto port = container->Resolve<GameStates::IRunStateChangeAnalytics>();
    auto hub = container->Resolve<Analytics::Hub::Analytics>();
    // The cast gives the address of the hub's port base, so equality proves one shared object and
    // not merely two of the same type.
    EXPECT_EQ(port.get(), static_cast<GameStates::IRunStateChangeAnalytics*>(hub.get()));
    auto events = container->Resolve<GameStates::IEventManager>();
    Engine::ScriptedInput input;
    Platform::Input::GameInputBehaviour::Bootstrap();
    Play::LevelPlayer player(events, input, 1, Play::ParseShotPlan(Play::DefaultShotPlan()), [](const std::string&) {});
    auto runInfo = container->Resolve<Run::RunInfo>();
    Run::IRun* run = nullptr;
    // Stops in the first frame in which the run is Running. CurrentRun can be null before that, so
    // it is tested ahead of RunState. 3000 frames are 50 seconds of play.
    for (int frame = 0; frame < 3000 && !run; ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
        if (auto* current = runInfo->CurrentRun(); current && current->RunState() == Run::RunState::Running)
            run = current;
    }
    ASSERT_NE(run, nullptr) << "waiting for " << player.Waiting();
    const auto before = Logged("level_started");
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(ValueIn(before.back(), "level_retry"), "False");

    // As the run state's retry does: the replay is announced, then the level is played again in
    // the same run state.
    auto replay = run->StartRunInfo()->CreateCloneWithNewSeed(run->StartRunInfo()->RandomizationSeeds);
    // The clone is given the original's own seeds, so the replay has the same randomization but is
    // a separate start info.
    events->Send(GameStates::ReplayLevelEventArgs{replay});
    container->Resolve<GameStates::RunEntryPoint>()->PlaySagaRun(replay, true);
    // No frame runs between the replay and this read, so the second start has to be logged within
    // the calls themselves.
    const auto after = Logged("level_started");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(ValueIn(after.back(), "level_retry"), "True");
    EXPECT_EQ(ValueIn(after.back(), "level_guid"), ValueIn(before.back(), "level_guid"));
    // The play cut short by the restart must not be reported as a finished level.
    EXPECT_EQ(Logged("level_finished").size(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra
