#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/Consent.h"
#include "analytics/consent/PersonalisedAdsPopupLauncherFactory.h"
#include "backend/compliance/PersonalisedAds.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "costumes/CostumeController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/popups/CompliancePopups.h"
#include "ui/core/Button.h"
#include "backend/session/TEZRACloud.h"
#include "backend/session/VantorServiceFactory.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/GameLifetimeScope.h"
#include "client/SceneComponents.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "analytics/ports/StartingCurrencyReport.h"
#include "analytics_hub/hub/Analytics.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/StartScreenLanding.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "client/tests/RootScopeServices.h"
#include "runtime/di/LifetimeScope.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "runtime/di/ContainerBuilder.h"

namespace Brask::Tezra {
namespace {

using Sent = ::Vantor::EventParameters;

class AnalyticsBootTestsRecordingAnalytics final : public ::Vantor::IAnalytics {
public:
    void Log(const std::string& eventName, const Sent& parameters) override {
        events.emplace_back(eventName, parameters);
    }
    void LogPostInstallEvent(const std::string&) override {}
    std::vector<std::pair<std::string, Sent>> events;
};

// The local binding, with the analytics service of the test.
class RecordingFactory final : public Commons::Vantor::IVantorServiceFactory {
public:
    explicit RecordingFactory(std::shared_ptr<AnalyticsBootTestsRecordingAnalytics> analytics)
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
    std::shared_ptr<AnalyticsBootTestsRecordingAnalytics> m_analytics;
    Commons::Vantor::LocalVantorServiceFactory m_local;
};

class RecordingScope final : public Bootstrap::GameLifetimeScope {
public:
    static inline std::shared_ptr<AnalyticsBootTestsRecordingAnalytics> analytics;

    // The scope's own registrations, then the backend hub over the recording analytics service.
    static void ConfigureRecording(Runtime::DI::IContainerBuilder& builder,
                                   const std::function<void(Runtime::DI::IContainerBuilder&)>& configure) {
        configure(builder);
        auto recording = analytics;
        builder
            .Register<Commons::Vantor::TEZRACloud>(
                [recording](Runtime::DI::IObjectResolver& resolver) {
                    return std::make_shared<Commons::Vantor::TEZRACloud>(
                        resolver.Resolve<Commons::Logging::Vantor::VantorLoggerEnabler>(),
                        resolver.Resolve<Commons::Vantor::IConsentsAdapter>(),
                        std::make_shared<RecordingFactory>(recording),
                        Commons::Vantor::TEZRACloud::ReadClientSecretSetting(),
                        std::make_shared<Commons::Vantor::NoPushRegistration>());
                },
                Runtime::DI::Lifetime::Singleton)
            .AsSelf()
            .AsImplementedInterfaces();
    }

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        ConfigureRecording(builder, [this](Runtime::DI::IContainerBuilder& b) { GameLifetimeScope::Configure(b); });
    }
};

// The same, landing on the start screen as a player who has finished level zero.
class StartScreenRecordingScope final : public Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        RecordingScope::ConfigureRecording(
            builder, [this](Runtime::DI::IContainerBuilder& b) { GameLifetimeScope::Configure(b); });
        ClientTests::LandOnStartScreen(builder);
    }
};

class AnalyticsBootTests : public ClientTests::ClientBootTest {
protected:
    AnalyticsBootTests() : ClientBootTest("tezra-analytics-boot") {
        RecordingScope::analytics = std::make_shared<AnalyticsBootTestsRecordingAnalytics>();
    }
    ~AnalyticsBootTests() override { RecordingScope::analytics.reset(); }
};

std::string ValueOf(const Sent& parameters, const std::string& key) {
    for (const auto& [k, value] : parameters) {
        if (k == key) return value;
    }
    return "<absent>";
}

// A fresh data folder: start-up sends the device report, then the first session starts as session 0.
TEST_F(AnalyticsBootTests, AFreshInstallReportsTheDeviceThenStartsSessionZero) {
    auto analytics = RecordingScope::analytics;
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<RecordingScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    auto started = [&] {
        for (const auto& [name, parameters] : analytics->events) {
            if (name == "session_started") return true;
        }
        return false;
    };
    // A new player's start-up waits the splash time twice (the early tutorial check, then the launch).
    for (int frame = 0; frame < 1200 && !started(); ++frame) {
        if (auto events = ServiceLocator<GameStates::IEventManager>::Service())
            events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        Frame(1.0 / 60.0);
    }
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.front().first, "player_device_status");
    ASSERT_TRUE(started());
    size_t deviceAt = 0, sessionAt = 0;
    for (size_t i = 0; i < analytics->events.size(); ++i) {
        if (analytics->events[i].first == "session_started") sessionAt = i;
        if (analytics->events[i].first == "player_device_status") deviceAt = i;
    }
    EXPECT_LT(deviceAt, sessionAt);
    EXPECT_EQ(ValueOf(analytics->events[sessionAt].second, "session_id"), "0");
    EXPECT_EQ(ValueOf(analytics->events[sessionAt].second, "class"), "unknown");
    // The player-state snapshot, read from the bound services of a new player, whose first-time
    // tutorial run was requested before all systems were ready.
    EXPECT_EQ(ValueOf(analytics->events[sessionAt].second, "level_type"), "Tutorial");
    EXPECT_EQ(ValueOf(analytics->events[sessionAt].second, "energy_left"), "5");
    EXPECT_EQ(ValueOf(analytics->events[sessionAt].second, "active_modifiers"), "");
    // The start-up's starting-currency sender reports through the hub.
    auto report = ServiceLocator<Analytics::IStartingCurrencyReport>::Service();
    auto lifecycle = ServiceLocator<Analytics::IApplicationLifecycleAnalytics>::Service();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(dynamic_cast<Analytics::Hub::Analytics*>(report.get()),
              dynamic_cast<Analytics::Hub::Analytics*>(lifecycle.get()));
    // The hub keeps the application's one last shop entry point.
    auto hub = scope->Container()->Resolve<Analytics::Hub::Analytics>();
    EXPECT_EQ(&hub->LastIAPEntryPoint(), scope->Container()->Resolve<Shop::IAPLastEntryPointController>().get());
}

// A fresh data folder starts the tutorial level: the first-time funnel logs its start once.
TEST_F(AnalyticsBootTests, AFreshInstallLogsTheTutorialLevelsStartInTheFunnelOnce) {
    auto analytics = RecordingScope::analytics;
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<RecordingScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    auto steps = [&](const std::string& step) {
        size_t count = 0;
        for (const auto& [name, parameters] : analytics->events)
            count += name == "tutorial_step" && ValueOf(parameters, "details") == step;
        return count;
    };
    for (int frame = 0; frame < 2400 && steps("Level0Started") == 0; ++frame) {
        if (auto events = ServiceLocator<GameStates::IEventManager>::Service())
            events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        Frame(1.0 / 60.0);
    }
    // A few more frames: the tutorial run's own start does not log the step again.
    for (int frame = 0; frame < 120; ++frame) Frame(1.0 / 60.0);
    EXPECT_EQ(steps("FunnelInitialized"), 1u);
    EXPECT_EQ(steps("Level0Started"), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FtueFunnelLastSeenStep"), 3);
}

// Landing on the start screen ends the launch's measure, and the crash metadata follows the state.
TEST_F(AnalyticsBootTests, TheStartScreenEndsTheLaunchMeasureAndTheCrashMetadataFollowsIt) {
    auto analytics = RecordingScope::analytics;
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<StartScreenRecordingScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    auto measured = [&] {
        size_t count = 0;
        for (const auto& [name, parameters] : analytics->events)
            count += name == "performance_event" && ValueOf(parameters, "perf_name") == "Launch-Start";
        return count;
    };
    for (int frame = 0; frame < 2400 && measured() == 0; ++frame) Frame(1.0 / 60.0);
    EXPECT_EQ(measured(), 1u);
    for (const auto& [name, parameters] : analytics->events) {
        if (name != "performance_event") continue;
        EXPECT_NE(ValueOf(parameters, "perf_total_time"), "<absent>");
        EXPECT_EQ(ValueOf(parameters, "perf_sessions"), "1");
        EXPECT_NE(ValueOf(parameters, "session_id"), "<absent>");
    }
    auto collector = scope->Container()->Resolve<Analytics::IGameStateMetadataCollector>();
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->CurrentGameState(), ::Code::System::GameState::StartScreen);
    EXPECT_NE(collector->ToString().find("\"game_state\": \"StartScreen\""), std::string::npos);
}

// Runs the start-up of the start-screen scope until the launch has been measured there.
void RunToTheStartScreen(const std::shared_ptr<AnalyticsBootTestsRecordingAnalytics>& analytics,
                         const std::function<void(double)>& frame) {
    auto measured = [&] {
        for (const auto& [name, parameters] : analytics->events)
            if (name == "performance_event" && ValueOf(parameters, "perf_name") == "Launch-Start") return true;
        return false;
    };
    for (int i = 0; i < 2400 && !measured(); ++i) frame(1.0 / 60.0);
    ASSERT_TRUE(measured());
}

std::string FieldOf(const Analytics::AnalyticsFields& fields, const std::string& key) {
    const auto* value = fields.Find(key);
    return value && *value ? **value : "<absent>";
}

// The player-state snapshot that every feature stamps on its events reads the hats of the costume
// controller (over the bird id repository), the frame level and leaderboard places of the score
// tournament, the arena coins of the player resources and the picked flock, each as the composition
// root binds it.
TEST_F(AnalyticsBootTests, TheSnapshotReadsTheHatsTheTournamentStandingTheArenaCoinsAndThePickedFlockOfTheirOwners) {
    auto analytics = RecordingScope::analytics;
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<StartScreenRecordingScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    RunToTheStartScreen(analytics, [this](double dt) { Frame(dt); });
    if (HasFatalFailure()) return;
    auto container = scope->Container();
    auto hub = container->Resolve<Analytics::IPlayerStateAnalytics>();
    auto costumes = container->Resolve<Costumes::CostumeController>();
    auto tournament = std::dynamic_pointer_cast<ScoreTournament::ScoreTournamentController>(
        container->Resolve<ScoreTournament::IScoreTournamentController>());
    ASSERT_TRUE(hub && costumes && tournament);
    const std::vector<std::string> sets = costumes->GetCostumeIds();
    ASSERT_FALSE(sets.empty());

    // The player owns and wears the first set's hat on the red bird; the tournament has answered.
    costumes->AddCostumeToOwnedPartsList(Costumes::CostumePartId(sets.front(), "DarEzid"), 1);
    costumes->Equip(Costumes::CostumePartId(sets.front(), "DarEzid"));
    namespace Models = GameServer::Common::Models::Tournaments;
    GameServer::Common::Http::Tournaments::ScoreTournamentResponse response;
    Models::ScoreTournamentLeaderboard board;
    board.PlayerEntryInLocalLeaderboard.emplace();
    board.PlayerEntryInLocalLeaderboard->Attempt.emplace();
    board.PlayerEntryInLocalLeaderboard->Attempt->PlayerPosition = 2;
    board.PlayerEntry.emplace();
    board.PlayerEntry->Attempt.emplace();
    board.PlayerEntry->Attempt->PlayerPosition = 40;
    response.CurrentLeaderboard = board;
    response.CurrentLocalSeasonTournamentLeaderboard.emplace();
    response.CurrentLocalSeasonTournamentLeaderboard->PlayerLocalSeasonPosition = 5;
    tournament->SetScoreTournamentResponse(response);

    Analytics::AnalyticsFields fields;
    hub->SetPlayerState(fields);
    // One digit per set of the controller, the first set's hat counted.
    const std::string inventory = FieldOf(fields, "hat_inventory");
    ASSERT_EQ(inventory.size(), sets.size());
    EXPECT_EQ(inventory.front(), '1');
    EXPECT_EQ(FieldOf(fields, "hat_inventory_map2").rfind(sets.front() + ",1,", 0), 0u);
    // Every bird of the repository, the red bird in the set it wears.
    const std::string worn = FieldOf(fields, "current_hatset");
    EXPECT_NE(worn.find(sets.front() + "_DarEzid"), std::string::npos) << worn;
    EXPECT_NE(worn.find("none_LyssaBird"), std::string::npos) << worn;
    EXPECT_NE(FieldOf(fields, "applied_hat_multiplier").find("_LyssaBird"), std::string::npos);
    // The shipped frames give a new player's no XP the first level; the places are one-based.
    EXPECT_EQ(FieldOf(fields, "current_aqb_frame"), "1");
    EXPECT_EQ(FieldOf(fields, "aqb_lb_pos"), "3_6_41");
    // The offline player resources hold no arena coins.
    EXPECT_EQ(FieldOf(fields, "current_ac"), "0");
    EXPECT_EQ(FieldOf(fields, "gamecenter_login"), "false");

    // Once the player has picked a flock, the snapshot adds the flock's powers and the birds the
    // player has not unlocked yet.
    EXPECT_FALSE(fields.Contains("pick_your_flock_context"));
    auto events = container->Resolve<GameStates::IEventManager>();
    events->Send(Competitive::FlockPickedEventArgs{{"DarEzid"}, {"DarEzid", "LyssaBird"}, "PickYourFlock"});
    Analytics::AnalyticsFields picked;
    hub->SetPlayerState(picked);
    EXPECT_EQ(FieldOf(picked, "pick_your_flock_context"), "PYF");
    const std::string flock = FieldOf(picked, "flock_picked");
    EXPECT_EQ(flock.rfind("{\"DarEzid\":", 0), 0u) << flock;
    EXPECT_NE(flock, "{\"DarEzid\":0}") << "the red bird's card has a flock power";
    const std::string locked = FieldOf(picked, "flock_locked");
    EXPECT_NE(locked.find("\"LyssaBird\":0"), std::string::npos) << locked;
    EXPECT_EQ(locked.find("DarEzid"), std::string::npos) << locked;
}

// The personalised-ads consent popup's launcher, built from the services the client binds, opens
// its popup on the UI core's full-screen stack and reports the showing. Offline the consent service
// has not started, so an answer cannot be written: the popup stays open for another answer and no
// closing is reported.
TEST_F(AnalyticsBootTests, ThePersonalisedAdsLauncherOpensItsPopupOnTheUIStackAndKeepsItOpenOffline) {
    auto analytics = RecordingScope::analytics;
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<StartScreenRecordingScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    RunToTheStartScreen(analytics, [this](double dt) { Frame(dt); });
    if (HasFatalFailure()) return;
    // Built as the start-up action builds its own.
    auto launcher = Analytics::PersonalisedAdsPopupLauncherFactory().Create();
    auto stack = ServiceLocator<UI::IFullScreenPopupStack>::Service();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(stack);
    auto core = std::dynamic_pointer_cast<UI::UICore>(scope->Container()->Resolve<UI::IUICore>());
    ASSERT_TRUE(core);
    EXPECT_EQ(stack.get(), core->PopupStack().get());
    auto consents = scope->Container()->Resolve<Backend::Compliance::IConsentController>();
    ASSERT_TRUE(consents);
    ASSERT_FALSE(consents->IsInitialized());

    auto shown = launcher->LaunchPopup(false);
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60.0);
    auto* popup = stack->Find<UI::PersonalisedAdsPopup>();
    ASSERT_NE(popup, nullptr);
    auto count = [&](const std::string& event) {
        return std::count_if(analytics->events.begin(), analytics->events.end(),
                             [&](const auto& logged) { return logged.first == event; });
    };
    EXPECT_EQ(count("gdpr_consent_shown"), 1);
    popup->Widget<UI::GUI::Button>("Accept", "button").PerformClick();
    for (int i = 0; i < 120; ++i) Frame(1.0 / 60.0);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(stack->Find<UI::PersonalisedAdsPopup>(), popup);
    EXPECT_EQ(count("gdpr_consent_closed"), 0);
}

}  // namespace
}  // namespace Brask::Tezra
