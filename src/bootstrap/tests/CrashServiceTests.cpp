/*
 * Exercises the crash reporting code at two levels: single classes called directly, and the
 * installers' wiring inside a real container. The direct tests read back what the in-memory
 * adapters stored, so they need no network or service. The wiring tests go through a fixture whose
 * Start builds the container and runs the start-up units; errors logged afterwards travel to the
 * reporting client and the event bus, where fakes and handlers collect them. The log sink is
 * process-wide state, so the fixture swaps it before a test and restores it after the container is
 * gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/diagnostics/AnonymisedPlayerIdProvider.h"
#include "bootstrap/diagnostics/CrashFilterLoader.h"
#include "bootstrap/diagnostics/CrashModels.h"
#include "bootstrap/diagnostics/CrashReportMessageProvider.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/diagnostics/CrashService.h"
#include "bootstrap/diagnostics/DiagnosticsInstallers.h"
#include "bootstrap/tests/StandInGameStateMetadataCollector.h"
#include "bootstrap/diagnostics/ExceptionTrackers.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "bootstrap/diagnostics/IRunActionRecorderSettings.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunActionRecorder.h"
#include "game/tests/FakeRoom.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/server/ReportingClient.h"
#include "engine/Debug.h"
#include "runtime/File.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace {

namespace CrashServiceTestsCrashes = Brask::Tezra::Frameworks::Diagnostics::Crashes;
namespace CrashService = CrashServiceTestsCrashes::Trackers::CrashService;
namespace Breadcrumbs = CrashServiceTestsCrashes::Breadcrumbs;
using Code::System::GameState;

// Answers with one fixed name, so a test can look for exactly that string among the custom keys.
class FixedEnvironment final : public Brask::Tezra::Online::IServerEnvironmentProvider {
public:
    explicit FixedEnvironment(std::string name) : m_name(std::move(name)) {}
    std::string Get() override { return m_name; }

private:
    std::string m_name;
};

// Holds an optional ID so that tests can tell a session without a player (nullopt) from one whose
// ID is an empty string.
class FixedSession final : public Brask::Tezra::Backend::IVantorSession {
public:
    explicit FixedSession(std::optional<std::string> id) : m_id(std::move(id)) {}
    std::optional<std::string> PlayerId() const override { return m_id; }

private:
    std::optional<std::string> m_id;
};

// An ID that already is a GUID is normalised, not hashed: the braces go and the letters become
// lower case, while the digits and their order stay recognisable.
TEST(CrashServiceTracker, GivesTheServiceTheEnvironmentAndTheAnonymisedPlayerId) {
    auto service = std::make_shared<CrashService::CrashServiceAdapter>();
    CrashService::CrashServiceExceptionTracker tracker(
        service, std::make_shared<FixedEnvironment>("qa"),
        std::make_shared<CrashServiceTestsCrashes::AnonymisedPlayerIdProvider>(
            std::make_shared<FixedSession>("{0F8FAD5B-D9CB-469F-A165-70867728950E}")));
    // Initialize is what hands the environment and the user ID to the service, so both
    // expectations below depend on this call.
    tracker.Initialize();
    const std::vector<std::pair<std::string, std::string>> keys{{"ServerEnvironment", "qa"}};
    EXPECT_EQ(service->CustomKeys(), keys);
    EXPECT_EQ(service->UserId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // The task is inspected without waiting, so tracking has to finish inside the call. The null
    // second argument must be accepted as well.
    auto done = tracker.TrackExceptionAsync(
        std::make_shared<CrashServiceTestsCrashes::Models::WrappedException>("boom", ""), nullptr);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

// Covers the two other kinds of player ID. Text that is no GUID becomes a 36-character value, the
// length of a GUID written with its hyphens; a missing ID leaves the user ID empty.
TEST(CrashServiceTracker, PlayerIdsThatAreNoGuidAreHashedAndMissingOnesAreNotSet) {
    const CrashServiceTestsCrashes::AnonymisedPlayerIdProvider hashed(std::make_shared<FixedSession>("player-42"));
    const std::string id = hashed.Get();
    ASSERT_EQ(id.size(), 36u);
    // A fresh provider must give the same result for the same input, so the hash may not depend on
    // per-instance or random state. Otherwise one player would show up under several IDs.
    EXPECT_EQ(id,
              CrashServiceTestsCrashes::AnonymisedPlayerIdProvider(std::make_shared<FixedSession>("player-42")).Get());
    EXPECT_NE(id,
              CrashServiceTestsCrashes::AnonymisedPlayerIdProvider(std::make_shared<FixedSession>("player-43")).Get());
    EXPECT_EQ(id.find("42"), std::string::npos);

    // Three forms of "no player": a session without an ID, a session with an empty one, and no
    // session at all. The environment provider is null too, which is why no custom key is expected
    // either.
    for (auto session : {std::make_shared<FixedSession>(std::nullopt), std::make_shared<FixedSession>(""),
                         std::shared_ptr<FixedSession>()}) {
        auto service = std::make_shared<CrashService::CrashServiceAdapter>();
        // The tracker is a temporary that is gone at the end of this statement. The values are
        // read from the service, which the test still shares.
        CrashService::CrashServiceExceptionTracker(
            service, nullptr, std::make_shared<CrashServiceTestsCrashes::AnonymisedPlayerIdProvider>(session))
            .Initialize();
        EXPECT_EQ(service->UserId(), "");
        EXPECT_TRUE(service->CustomKeys().empty());
    }
}

// Custom keys behave like a map that remembers insertion order, and secrets are masked in key
// values as well as in the user ID.
TEST(CrashServiceAdapter, KeepsKeysInFirstSetOrderWithoutCredentials) {
    CrashService::CrashServiceAdapter service;
    service.SetCustomKey("ServerEnvironment", "qa");
    service.SetCustomKey("Login", "access_token=abc.def");
    // Setting a key again replaces its value in place: the list stays at two entries, with "prod"
    // at index 0 and Login still at index 1.
    service.SetCustomKey("ServerEnvironment", "prod");
    service.SetUserId("password: hunter2");
    ASSERT_EQ(service.CustomKeys().size(), 2u);
    EXPECT_EQ(service.CustomKeys()[0], std::make_pair(std::string("ServerEnvironment"), std::string("prod")));
    EXPECT_EQ(service.CustomKeys()[1].second.find("abc.def"), std::string::npos);
    EXPECT_EQ(service.UserId().find("hunter2"), std::string::npos);
}

// All three loggers share one adapter, so their breadcrumbs land in a single list in call order,
// and the expected table can be compared index by index.
TEST(CrashReporterBreadcrumbs, LoggersWriteTheirTextsAndCategories) {
    auto sdk = std::make_shared<Breadcrumbs::CrashReporter::CrashReporterSdkAdapter>();
    Breadcrumbs::CrashReporter::GameStateBreadcrumbLogger states(sdk);
    Breadcrumbs::CrashReporter::CrashReporterInteractionLayerBreadcrumbLogger layers(sdk);
    Breadcrumbs::CrashReporter::CrashReporterPopupLifecycleBreadcrumbLogger popups(sdk);
    // The second argument is the neighbouring state: the one before when a state begins, the one
    // after when it ends. Hence "after StartScreen" here and "before GameRunState" on the next
    // call.
    states.OnGameStateBegin("Menu", "StartScreen");
    states.OnGameStateEnd("Menu", "GameRunState");
    layers.TrackInteractionLayerPushed("Popup");
    layers.TrackInteractionLayerPopped("Popup");
    popups.TrackPopupShown("ShopPopup");
    popups.TrackPopupHidden("ShopPopup");

    using Category = Breadcrumbs::CrashReporterBreadcrumbsCategory;
    const std::vector<std::pair<std::string, Category>> expected{
        {"Game state began: Menu (after StartScreen)", Category::GameState},
        {"Game state ended: Menu (before GameRunState)", Category::GameState},
        {"Interaction layer pushed: Popup", Category::UI},
        {"Interaction layer popped: Popup", Category::UI},
        {"Popup show requested: ShopPopup", Category::UI},
        {"Popup hide requested: ShopPopup", Category::UI},
    };
    // Asserted rather than expected, because the loop indexes the stored list by the expected size
    // and would run past the end of a shorter one.
    ASSERT_EQ(sdk->Breadcrumbs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sdk->Breadcrumbs()[i].Message, expected[i].first);
        EXPECT_EQ(sdk->Breadcrumbs()[i].Category, expected[i].second);
    }
}

// Both lists are bounded and drop their oldest entries first, so a long session keeps the events
// closest to the crash.
TEST(CrashReporterBreadcrumbs, TheLocalReporterKeepsOnlyTheNewestAndNoCredentials) {
    using Adapter = Breadcrumbs::CrashReporter::CrashReporterSdkAdapter;
    Adapter sdk;
    // Five more than the limit are added, numbered from 0, so crumbs 0 to 4 fall out and "crumb 5"
    // becomes the front. The last number added is MaxBreadcrumbs + 4.
    for (size_t i = 0; i < Adapter::MaxBreadcrumbs + 5; ++i)
        sdk.AddBreadcrumb("crumb " + std::to_string(i), Breadcrumbs::CrashReporterBreadcrumbsCategory::Ads);
    // This loop goes one over the limit and the purchase message below makes it two, so messages 0
    // and 1 are dropped and "message 2" is the oldest left.
    for (size_t i = 0; i < Adapter::MaxCapturedMessages + 1; ++i) sdk.CaptureMessage("message " + std::to_string(i));
    sdk.CaptureMessage("purchase failed, purchaseToken=tok-991");
    ASSERT_EQ(sdk.Breadcrumbs().size(), Adapter::MaxBreadcrumbs);
    EXPECT_EQ(sdk.Breadcrumbs().front().Message, "crumb 5");
    EXPECT_EQ(sdk.Breadcrumbs().back().Message, "crumb " + std::to_string(Adapter::MaxBreadcrumbs + 4));
    ASSERT_EQ(sdk.CapturedMessages().size(), Adapter::MaxCapturedMessages);
    EXPECT_EQ(sdk.CapturedMessages().front(), "message 2");
    EXPECT_EQ(sdk.CapturedMessages().back().find("tok-991"), std::string::npos);
}

TEST(CrashReportMessageProvider, TrimsTheWrapperNameAndPatchesNullReferences) {
    using Provider = CrashServiceTestsCrashes::Trackers::CrashReportMessageProvider;
    const std::string wrapped = std::string(Provider::WrappedExceptionTypeName) + ": ";
    // Every occurrence of the name followed by a colon and a space is removed, not just the
    // leading one. The next check shows that the name without the colon is left alone.
    EXPECT_EQ(Provider::TrimWrappedException(wrapped + "boom and " + wrapped + "again"), "boom and again");
    EXPECT_EQ(Provider::TrimWrappedException(std::string(Provider::WrappedExceptionTypeName) + " boom"),
              std::string(Provider::WrappedExceptionTypeName) + " boom");

    // The second line has no parenthesised argument list and ends in CRLF; it must be skipped
    // without disturbing the call sites around it.
    const std::string trace =
        "Shop.Buy (System.Int32 id) [0x0001]\nno call site here\r\nShop.Open () [0x0]\nMap.Start (x) [0x2]\n";
    struct Case {
        std::string message;
        int32_t lines;
        std::string expected;
    };
    // The limit counts call sites found, not raw trace lines: with 2, the result holds Shop.Buy
    // and Shop.Open although Shop.Open is on the third line. A limit above the number of call
    // sites takes all of them, and 0 leaves just the prefix. Text after the exception name is
    // replaced, and other messages pass through unchanged.
    const std::vector<Case> cases{
        {"Timeout", 5, "Timeout"},
        {"NullReferenceException: Object reference not set", 2, "NullReferenceException: Shop.Buy < Shop.Open < "},
        {"NullReferenceException", 10, "NullReferenceException: Shop.Buy < Shop.Open < Map.Start < "},
        {"NullReferenceException", 0, "NullReferenceException: "},
    };
    for (const auto& c : cases) EXPECT_EQ(Provider::TryPatchNullReference(c.message, trace, c.lines), c.expected);
}

// The installers' wiring, built into a container as the composition root builds it, with the
// services of other subsystems present or not.
class CrashServiceTestsFakeReporting final : public Brask::Tezra::Server::Client::IReportingClient,
                                             public Brask::Tezra::Server::Client::IReportingClientProvider,
                                             public std::enable_shared_from_this<CrashServiceTestsFakeReporting> {
public:
    // Filled together with data, so the same index in both vectors belongs to one report.
    std::vector<std::string> messages;
    std::vector<std::map<std::string, std::string>> data;
    Runtime::Task<void> ReportErrorAsync(std::string message, std::string,
                                         std::map<std::string, std::string> values) override {
        messages.push_back(std::move(message));
        data.push_back(std::move(values));
        // Completes at once, which lets a test count the reports directly after logging an error.
        return Runtime::CompletedTask();
    }
    // The fake is provider and client in one. shared_from_this needs an owning shared_ptr, so
    // create it with make_shared and not on the stack.
    std::shared_ptr<IReportingClient> GetReportingClient() override { return shared_from_this(); }
};

class CrashServiceTestsFakeCloudLoader final : public Brask::Tezra::Platform::ICloudAssetLoader {
public:
    std::string path;
    // Only the crash filter file counts as cached; other names get nullopt.
    std::optional<std::string> GetCachedAssetPath(const std::string& name) override {
        if (name == CrashServiceTestsCrashes::CrashFilterLoader::FileName) return path;
        return std::nullopt;
    }
    // This and DownloadAssets invoke none of their callbacks, so the filters can reach the code
    // under test only through the cached path.
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                      std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                        std::function<void(float)>) override {}
};

class FixedTweakData final : public CrashServiceTestsCrashes::IRunActionRecorderSettings {
public:
    bool useRunActionRecorder = true;
    bool UseRunActionRecorder() override { return useRunActionRecorder; }
};

struct CrashServiceWiringFixture : ::testing::Test {
    Engine::Debug::Sink previousSink;
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;
    // One file per process: test programs of other checkouts may run at the same time.
    std::string file = ::testing::TempDir() + "CrashFilters-wiring-" + std::to_string(::getpid()) + ".txt";

    // Silences the log, since the tests log errors on purpose, and keeps the earlier sink for
    // TearDown.
    void SetUp() override {
        previousSink = Engine::Debug::SetSink([](Engine::LogType, std::string_view, std::string_view) {});
    }
    void TearDown() override {
        // The scope must go first. In the reverse order, the listener would hand back the silent
        // sink after the original had been restored, and later tests would lose their log output.
        scope.reset();  // the log listener gives the sink back
        Engine::Debug::SetSink(previousSink);
        // The result is ignored because a test that writes no filter file has nothing to delete.
        std::remove(file.c_str());
    }

    // Builds the container and runs every start-up unit it holds.
    void Start(const std::function<void(Runtime::DI::IContainerBuilder&)>& neighbours) {
        // Neighbours register before the two installers, and everything has to be registered
        // before Build. Handlers can be attached only after Start, because Bus resolves from the
        // finished scope.
        Runtime::DI::ContainerBuilder builder;
        builder.Register<Brask::Tezra::GameStates::EventManager>(Runtime::DI::Lifetime::Singleton)
            .AsImplementedInterfaces();
        builder.Register<Brask::Tezra::CrashUtil::RunActionRecorder>(Runtime::DI::Lifetime::Singleton)
            .AsSelf()
            .AsImplementedInterfaces();
        // The client binds the analytics hub's collector; these containers are built without the hub.
        builder.Register<Brask::Tezra::Analytics::StandInGameStateMetadataCollector>(Runtime::DI::Lifetime::Singleton)
            .As<Brask::Tezra::Analytics::IGameStateMetadataCollector>();
        neighbours(builder);
        CrashServiceTestsCrashes::Wirework::CrashesInstaller().Install(builder);
        CrashServiceTestsCrashes::Wirework::CrashUtilInstaller().Install(builder);
        scope = builder.Build();
        // A unit that is still pending when InitializeAsync returns counts as a failure. EXPECT
        // lets the remaining units start even if one fails.
        for (const auto& unit : scope->ResolveAll<Brask::Tezra::Bootstrap::IAsyncInitializable>())
            EXPECT_TRUE(unit->InitializeAsync().IsCompletedSuccessfully());
    }
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> Bus() {
        return scope->Resolve<Brask::Tezra::GameStates::IEventManager>();
    }
    void ActivateRoom(int32_t index) {
        // The room lives on the stack and the event carries its address, so a handler may use the
        // pointer during Send but must not keep it.
        Brask::Tezra::Run::Testing::FakeRoom room(index);
        Bus()->Send(Brask::Tezra::GameStates::GameRoomEventArgs{
            Brask::Tezra::GameStates::GameRoomEventType::RoomActivated, &room, nullptr});
    }
};

TEST_F(CrashServiceWiringFixture, WithoutTheOtherSubsystemsStartUpCompletesAndNothingIsReported) {
    Start([](Runtime::DI::IContainerBuilder&) {});
    std::vector<CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs> events;
    Bus()->RegisterHandler<CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs>(
        [&](const CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs& e) { events.push_back(e); });
    // With no reporting client registered, a logged error must not raise the reported event, so
    // the event stands for a report that had somewhere to go.
    Engine::Debug::LogError("boom");
    EXPECT_TRUE(events.empty());
    // The recorder runs by the tuning's default.
    ActivateRoom(2);
    EXPECT_EQ(scope->Resolve<Brask::Tezra::CrashUtil::RunActionRecorder>()->GetRecordingData(), "BC");
}

TEST_F(CrashServiceWiringFixture, ConfiguredReportsReachEveryTrackerOnceAndTheTuningCanTurnTheRecorderOff) {
    auto reporting = std::make_shared<CrashServiceTestsFakeReporting>();
    auto cloud = std::make_shared<CrashServiceTestsFakeCloudLoader>();
    auto tweakData = std::make_shared<FixedTweakData>();
    tweakData->useRunActionRecorder = false;
    // The filter file is written and its path set before Start, so both are in place when the
    // start-up units run.
    Runtime::File::WriteAllText(file, R"({"RegexPatterns": ["^Ignored"]})");
    cloud->path = file;
    Start([&](Runtime::DI::IContainerBuilder& builder) {
        builder.RegisterInstance(reporting).As<Brask::Tezra::Server::Client::IReportingClientProvider>();
        builder.RegisterInstance(cloud).As<Brask::Tezra::Platform::ICloudAssetLoader>();
        builder.RegisterInstance(tweakData).As<CrashServiceTestsCrashes::IRunActionRecorderSettings>();
        builder.RegisterInstance(std::make_shared<FixedEnvironment>("stage"))
            .As<Brask::Tezra::Online::IServerEnvironmentProvider>();
        builder.RegisterInstance(std::make_shared<FixedSession>("player-42"))
            .As<Brask::Tezra::Backend::IVantorSession>();
    });
    std::vector<CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs> events;
    Bus()->RegisterHandler<CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs>(
        [&](const CrashServiceTestsCrashes::Analytics::CrashReportedEventArgs& e) { events.push_back(e); });

    // The first error matches ^Ignored and is dropped without using up the single report. The
    // second is sent, and the third is held back because one has already gone out.
    Engine::Debug::LogError("Ignored on purpose");
    Engine::Debug::LogError("Checkout failed: client_secret=s3cr3t");
    Engine::Debug::LogError("A second error");

    ASSERT_EQ(reporting->messages.size(), 1u);
    // rfind with position 0 tests for a prefix: the text up to the equals sign survives and just
    // the secret value is masked.
    EXPECT_EQ(reporting->messages[0].rfind("Checkout failed: client_secret=", 0), 0u);
    EXPECT_EQ(reporting->messages[0].find("s3cr3t"), std::string::npos);
    // The RunRecording entry is part of the game state data even though the recorder is turned off
    // here.
    EXPECT_NE(reporting->data[0].at("GameStateData").find("\"RunRecording\""), std::string::npos);
    ASSERT_EQ(events.size(), 1u);
    // The event carries the same masked text as the report, so its handlers do not see the secret
    // either.
    EXPECT_EQ(events[0].Message, reporting->messages[0]);

    // The cast reaches the adapter's getters, which the test needs to read back the stored values.
    // It yields null for another implementation, so the check below is an assertion.
    auto service =
        std::dynamic_pointer_cast<CrashService::CrashServiceAdapter>(scope->Resolve<CrashService::ICrashService>());
    ASSERT_NE(service, nullptr);
    const std::vector<std::pair<std::string, std::string>> keys{{"ServerEnvironment", "stage"}};
    EXPECT_EQ(service->CustomKeys(), keys);
    EXPECT_EQ(service->UserId(),
              CrashServiceTestsCrashes::AnonymisedPlayerIdProvider(std::make_shared<FixedSession>("player-42")).Get());

    // The same room activation gives "BC" in the test above; with the setting off the recording
    // stays empty.
    ActivateRoom(2);
    EXPECT_EQ(scope->Resolve<Brask::Tezra::CrashUtil::RunActionRecorder>()->GetRecordingData(), "");
}

}  // namespace
