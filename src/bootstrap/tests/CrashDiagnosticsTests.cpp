/*
 * Follows an error from the engine log to the places that report it. A log listener hands messages
 * to the crash handler, which filters them, adds game state and analytics data and passes the
 * result to its trackers. Configuration comes from a filter file that the loader finds through the
 * cloud cache, and until one is loaded the handler reports nothing. One fixture drives the chain
 * through the real log, another through a hand-operated listener. The log sink is process-wide, so
 * each test that replaces it relies on its being put back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "bootstrap/diagnostics/CrashFilter.h"
#include "bootstrap/diagnostics/CrashFilterLoader.h"
#include "bootstrap/diagnostics/CrashHandler.h"
#include "bootstrap/diagnostics/CrashModels.h"
#include "bootstrap/diagnostics/CrashReportSanitizer.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "bootstrap/diagnostics/CrashReportingMetadataProvider.h"
#include "bootstrap/diagnostics/ExceptionTrackers.h"
#include "bootstrap/diagnostics/LogListener.h"
#include "game/orchestration/events/EventManager.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "bootstrap/ports/server/ReportingClient.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"

namespace {

namespace Crashes = Brask::Tezra::Frameworks::Diagnostics::Crashes;
namespace CrashDiagnosticsTestsPlatform = Brask::Tezra::Platform;

class FakeCollector final : public Brask::Tezra::Analytics::IGameStateMetadataCollector {
public:
    // Public so that a test can swap in its own game state text before an error is raised; reports
    // are expected to carry it as GameStateData.
    std::string report = "{\"state\": \"Run\"}";
    void Init(Brask::Tezra::GameStates::IEventManager&) override {}
    std::string ToString() const override { return report; }
    bool IsInRun() const override { return true; }
    ::Code::System::GameState CurrentGameState() const override { return {}; }
    Brask::Tezra::Analytics::ApplicationStateData CurrentApplicationState() const override { return {}; }
    std::vector<std::string> PopupStack() const override { return {"ShopPopup"}; }
    std::vector<std::string> EventQueue() const override { return {}; }
    void AddBigDataBlob(const std::string&, const std::string&) override {}
};

struct Report {
    std::string message, stackTrace;
    std::map<std::string, std::string> data;
};

// Acts as both the provider and the client that it hands out. GetReportingClient uses
// shared_from_this, which throws unless a shared pointer already owns the object, so create it
// with make_shared.
class FakeReporting final : public Brask::Tezra::Server::Client::IReportingClient,
                            public Brask::Tezra::Server::Client::IReportingClientProvider,
                            public std::enable_shared_from_this<FakeReporting> {
public:
    std::vector<Report> reports;
    // Counted apart from the reports, so a test can show that offline no client is even asked for.
    int clientsHandedOut = 0;
    Runtime::Task<void> ReportErrorAsync(std::string message, std::string stackTrace,
                                         std::map<std::string, std::string> data) override {
        reports.push_back({std::move(message), std::move(stackTrace), std::move(data)});
        return Runtime::CompletedTask();
    }
    std::shared_ptr<IReportingClient> GetReportingClient() override {
        ++clientsHandedOut;
        return shared_from_this();
    }
};

class FixedOfflineMode final : public Brask::Tezra::Backend::IOfflineModeState {
public:
    explicit FixedOfflineMode(bool offline) : offline(offline) {}
    bool offline;
    bool IsOfflineMode() override { return offline; }
};

// Throws from the call itself, before any task exists, so the handler has to guard the call and
// not only the returned task.
class ThrowingTracker final : public Crashes::ExceptionTrackerBase {
public:
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Crashes::Models::WrappedException>,
                                            std::shared_ptr<const Crashes::Models::ExceptionMetadata>) override {
        throw Runtime::InvalidOperationException("tracker down");
    }
};

// Stands for the download cache as a map from asset name to file path. A name that is missing
// gives nullopt, which is how a test presents an absent filter file.
class FakeCloudLoader final : public CrashDiagnosticsTestsPlatform::ICloudAssetLoader {
public:
    std::unordered_map<std::string, std::string> cached;
    std::optional<std::string> GetCachedAssetPath(const std::string& name) override {
        const auto it = cached.find(name);
        return it == cached.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const CrashDiagnosticsTestsPlatform::CloudAssetError&)>,
                      std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const CrashDiagnosticsTestsPlatform::CloudAssetError&)>,
                        std::function<void(float)>) override {}
};

// The whole chain over the real engine log: listener, handler, metadata provider and the
// analytics and game-server trackers, with a throwing tracker first to show it stops nothing.
struct CrashDiagnosticsFixture : ::testing::Test {
    std::shared_ptr<Crashes::StagebindLogListener> listener;
    std::shared_ptr<Brask::Tezra::GameStates::EventManager> bus =
        std::make_shared<Brask::Tezra::GameStates::EventManager>();
    std::shared_ptr<FakeCollector> collector = std::make_shared<FakeCollector>();
    std::shared_ptr<FakeReporting> reporting = std::make_shared<FakeReporting>();
    std::shared_ptr<Crashes::Analytics::AnalyticsMetadataCollector> analytics =
        std::make_shared<Crashes::Analytics::AnalyticsMetadataCollector>();
    std::unique_ptr<Crashes::CrashHandler> handler;
    std::vector<Crashes::Analytics::CrashReportedEventArgs> events;
    FakeCloudLoader cloud;
    std::filesystem::path file;
    // Holds the sink that was installed before the test, not the silent one, and TearDown puts it
    // back.
    Engine::Debug::Sink quietSink;

    void SetUp() override {
        // The silent sink goes in before the listener is created, because the listener installs
        // its own sink over it and later restores what it replaced.
        quietSink = Engine::Debug::SetSink([](Engine::LogType, std::string_view, std::string_view) {});
        listener = std::make_shared<Crashes::StagebindLogListener>();
        // Events sent by the analytics tracker arrive through the bus and are collected here,
        // which is how a test sees that tracker's output.
        bus->RegisterHandler<Crashes::Analytics::CrashReportedEventArgs>(
            [this](const Crashes::Analytics::CrashReportedEventArgs& e) { events.push_back(e); });
        handler = std::make_unique<Crashes::CrashHandler>(
            std::make_shared<Crashes::CrashReportingMetadataProvider>(analytics, collector), listener,
            std::vector<std::shared_ptr<Crashes::IExceptionTracker>>{
                std::make_shared<ThrowingTracker>(),
                std::make_shared<Crashes::Analytics::TezraAnalyticsExceptionTracker>(bus, collector),
                std::make_shared<Crashes::Trackers::GameServer::GameServerExceptionTracker>(reporting)});
        // A unique name per test, since the file is written to the shared temporary directory. It
        // comes into being only when Configure is called.
        file = std::filesystem::temp_directory_path() /
               ("CrashFilters-" + Runtime::Guid::NewGuid().ToString("N") + ".txt");
    }
    void TearDown() override {
        // Taken down in reverse order. The handler goes before the listener it listens to, the
        // listener then restores the silent sink it had replaced, and only then does the original
        // sink return.
        handler.reset();
        listener.reset();
        Engine::Debug::SetSink(quietSink);
        // Tests that never called Configure have no file; removing a missing path returns false
        // and does not throw.
        std::filesystem::remove(file);
    }
    // Goes the same way as a downloaded file: the text is written to disk, its path entered in the
    // fake cache, and the loader reads it from there. Errors logged before this call are not
    // reported.
    void Configure(const std::string& json) {
        Runtime::File::WriteAllText(file.string(), json);
        cloud.cached[Crashes::CrashFilterLoader::FileName] = file.string();
        Crashes::CrashFilterLoader::Load(cloud, *handler);
    }
};

TEST_F(CrashDiagnosticsFixture, WithoutCrashFiltersFileNothingIsReported) {
    // The cache has no entry at this point. The second half repeats the check with a file that
    // exists but is empty, and that must not configure the handler either.
    Crashes::CrashFilterLoader::Load(cloud, *handler);
    Engine::Debug::LogError("NullReference somewhere");
    Configure("");
    Engine::Debug::LogError("NullReference again");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(reporting->reports.empty());
}

TEST_F(CrashDiagnosticsFixture, TheShippedFiltersConfigureTheHandler) {
    std::vector<std::string> errors;
    // Replaces the listener's sink, so errors logged while loading land in this list and do not
    // reach the handler.
    Engine::Debug::SetSink([&](Engine::LogType type, std::string_view message, std::string_view) {
        if (type != Engine::LogType::Log && type != Engine::LogType::Warning) errors.emplace_back(message);
    });
    cloud.cached[Crashes::CrashFilterLoader::FileName] =
        (std::filesystem::path(Engine::Resources::Root()) / Crashes::CrashFilterLoader::FileName).string();
    // The handler starts out skipping everything, and a successful load clears that flag. The pair
    // of checks shows that it was the load that did so.
    ASSERT_TRUE(handler->ShouldSkipCaptureInEditor());
    Crashes::CrashFilterLoader::Load(cloud, *handler);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(handler->ShouldSkipCaptureInEditor()) << "the handler reports errors once configured";
}

TEST_F(CrashDiagnosticsFixture, UnreadableConfigurationIsLoggedAndReportsNothing) {
    std::vector<std::string> errors;
    // Collects entries of every type, so the size check below also proves that the failure is
    // logged exactly once and nothing else is.
    Engine::Debug::SetSink([&](Engine::LogType, std::string_view m, std::string_view) { errors.emplace_back(m); });
    Configure("{not json");
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the text after the bracket is left open.
    EXPECT_EQ(errors.front().rfind("Failed to load crash filter! (", 0), 0u) << errors.front();
    // Passes an exception directly to the handler, without the log. After the failed load the call
    // still completes normally but sends nothing.
    auto handled = handler->HandleExceptionAsync(std::make_shared<Crashes::Models::WrappedException>("boom", ""));
    EXPECT_TRUE(handled.IsCompletedSuccessfully());
    EXPECT_TRUE(reporting->reports.empty());
}

TEST_F(CrashDiagnosticsFixture, OnlyTheFirstUnfilteredErrorOfARunIsReported) {
    // Of the three events only the last two are kept, so the report reads "shot\nlevel_end\n". The
    // second pattern does not compile, and the filtering must work in spite of it.
    Configure(R"({"CollectAnalytics": true, "NumAnalyticsEntries": 2, "RegexPatterns": ["^Timeout", "[unclosed"]})");
    analytics->LogEvent("level_start");
    analytics->LogEvent("shot");
    analytics->LogEvent("level_end");

    // A warning is not an error, and the next line matches ^Timeout. Neither is reported, nor does
    // either use up the single report, which goes to the error after them.
    Engine::Debug::LogWarning("warning text");
    Engine::Debug::LogError("Timeout while talking to the server");
    EXPECT_TRUE(reporting->reports.empty());

    Engine::Debug::LogError("Something else broke");
    Engine::Debug::LogError("A second error");

    // The second error passes the filter too, but it arrives after the first was reported and is
    // dropped by both trackers.
    ASSERT_EQ(reporting->reports.size(), 1u);
    EXPECT_EQ(reporting->reports[0].message, "Something else broke");
    EXPECT_EQ(reporting->reports[0].data.at("AnalyticsData"), "shot\nlevel_end\n");
    EXPECT_EQ(reporting->reports[0].data.at("GameStateData"), collector->report);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Message, "Something else broke");
    EXPECT_EQ(events[0].PopupStack, std::vector<std::string>{"ShopPopup"});
}

// A fake listener lets a test deliver a stack trace with a log message.
class ManualListener final : public Crashes::ILogListener {
public:
    // Public so that a test can call the handler's callbacks directly, as the engine would, with a
    // stack trace or exception of its choice.
    Crashes::LogCallback log;
    Crashes::UnhandledExceptionCallback unhandled;
    // There is one slot for each kind, and removal ignores the id. A new handler overwrites the
    // slot, and an old one destroyed afterwards would clear it again, so the old handler must go
    // first.
    Crashes::CallbackId AddLogCallback(Crashes::LogCallback c) override {
        log = std::move(c);
        return 1;
    }
    void RemoveLogCallback(Crashes::CallbackId) override { log = nullptr; }
    Crashes::CallbackId AddUnhandledExceptionCallback(Crashes::UnhandledExceptionCallback c) override {
        unhandled = std::move(c);
        return 2;
    }
    void RemoveUnhandledExceptionCallback(Crashes::CallbackId) override { unhandled = nullptr; }
};

struct CrashDiagnosticsManualFixture : CrashDiagnosticsFixture {
    std::shared_ptr<ManualListener> manual = std::make_shared<ManualListener>();
    void SetUp() override {
        CrashDiagnosticsFixture::SetUp();
        // The new handler is built before the assignment destroys the base fixture's one. That
        // order does no harm here, as the old handler was attached to the other listener. The
        // throwing tracker is left out this time.
        handler = std::make_unique<Crashes::CrashHandler>(
            std::make_shared<Crashes::CrashReportingMetadataProvider>(analytics, collector), manual,
            std::vector<std::shared_ptr<Crashes::IExceptionTracker>>{
                std::make_shared<Crashes::Analytics::TezraAnalyticsExceptionTracker>(bus, collector),
                std::make_shared<Crashes::Trackers::GameServer::GameServerExceptionTracker>(reporting)});
    }
};

TEST_F(CrashDiagnosticsManualFixture, AnalyticsStackTraceIsCutTo1024WhileTheServerGetsItWhole) {
    Configure("{}");
    const std::string trace(3000, 'x');
    // Of the 3000 characters the analytics event keeps the first 1024, while the server report
    // receives all of them.
    manual->log("boom", trace, Engine::LogType::Exception);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].StackTrace, trace.substr(0, 1024));
    ASSERT_EQ(reporting->reports.size(), 1u);
    EXPECT_EQ(reporting->reports[0].stackTrace, trace);
    // The configuration does not ask for analytics, yet the key is present with an empty value, so
    // at() does not throw.
    EXPECT_EQ(reporting->reports[0].data.at("AnalyticsData"), "");
}

TEST_F(CrashDiagnosticsManualFixture, UnhandledExceptionsOnlyOfTheBaseKindAreReported) {
    Configure("{}");
    // A null exception pointer is ignored. An exception derived from Runtime::Exception is not
    // reported either; only one whose own type is that base gets through.
    manual->unhandled(nullptr);
    manual->unhandled(std::make_exception_ptr(Runtime::InvalidOperationException("derived")));
    EXPECT_TRUE(reporting->reports.empty());
    manual->unhandled(std::make_exception_ptr(Runtime::Exception("base")));
    ASSERT_EQ(reporting->reports.size(), 1u);
    EXPECT_EQ(reporting->reports[0].message, "base");
}

TEST_F(CrashDiagnosticsManualFixture, ReportsCarryNoCredentialsOrPurchaseData) {
    Configure("{}");
    // Places marked values in the three texts that feed a report: the game state here, then the
    // message and the stack trace. They are joined below and searched in one pass, together with
    // the event's message.
    collector->report = R"({"client_secret": "s3cr3t", "purchaseToken": "tok-991", "Level": 4})";
    manual->log("Login failed for access_token=abc.def.ghi&user=7",
                "Authorization: Bearer eyJhbGciOi.payload\nat Shop.Buy(receipt=R-55)", Engine::LogType::Error);
    ASSERT_EQ(reporting->reports.size(), 1u);
    const auto& report = reporting->reports[0];
    const std::string all = report.message + report.stackTrace + report.data.at("GameStateData") + events[0].Message;
    for (const char* secret : {"abc.def.ghi", "s3cr3t", "tok-991", "eyJhbGciOi", "R-55"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in " << all;
    // The neighbouring text has to survive, or the report would lose its use: the user parameter
    // and the level stay readable.
    EXPECT_NE(report.message.find("user=7"), std::string::npos);
    EXPECT_NE(report.data.at("GameStateData").find("\"Level\": 4"), std::string::npos);
}

// A listener that outlives a sink installed after its own (a later test's log capture) leaves
// that sink in place; while its own is still installed, going puts back the one it replaced.
TEST(CrashDiagnosticsLogListener, GoingRestoresTheReplacedSinkOnlyWhileItsOwnIsInstalled) {
    // Runs once with the listener's own sink still installed and once with a later sink on top. A
    // single message logged after the listener has gone shows which sink is in place.
    for (const bool laterSink : {false, true}) {
        SCOPED_TRACE(laterSink);
        std::vector<std::string> replaced, later;
        const Engine::Debug::Sink before =
            Engine::Debug::SetSink([&replaced](Engine::LogType, std::string_view message, std::string_view) {
                replaced.emplace_back(message);
            });
        auto listener = std::make_unique<Crashes::StagebindLogListener>();
        if (laterSink)
            Engine::Debug::SetSink(
                [&later](Engine::LogType, std::string_view message, std::string_view) { later.emplace_back(message); });
        listener.reset();
        Engine::Debug::Log("after the listener");
        // Put back before the checks and before the loop body ends, because the sinks installed
        // above refer to vectors that die with it.
        Engine::Debug::SetSink(before);
        EXPECT_EQ(replaced, laterSink ? std::vector<std::string>{} : std::vector<std::string>{"after the listener"});
        EXPECT_EQ(later, laterSink ? std::vector<std::string>{"after the listener"} : std::vector<std::string>{});
    }
}

// Every secret form that reaches a report: the value goes whole, the text around it stays.
TEST(CrashDiagnosticsSanitizer, RemovesCredentialAndPurchaseValuesWhole) {
    struct Case {
        std::string input, expected;
    };
    // Where a value ends depends on its form. A query parameter stops at the ampersand, a quoted
    // value at its closing quote with spaces included, and escaped quotes count as quotes. An
    // Authorization header goes up to the end of the line, scheme and all, while a Bearer word
    // outside a header stays. An object is replaced together with everything nested in it.
    const std::vector<Case> cases = {
        {"access_token=abc.def&user=7", "access_token=[REDACTED]&user=7"},
        {R"({"password": "correct horse", "Level": 4})", R"({"password": "[REDACTED]", "Level": 4})"},
        {R"(body {\"client_secret\":\"s3 cr3t\",\"id\":1})", R"(body {\"client_secret\":\"[REDACTED]\",\"id\":1})"},
        {"Authorization: Basic dXNlcjpwYXNz\nnext", "Authorization: [REDACTED]\nnext"},
        {"header Bearer eyJhbGciOi.payload done", "header Bearer [REDACTED] done"},
        {R"({"purchaseData": {"orderId": "GPA.12", "items": [{"sku": "gems"}]}, "ok": true})",
         R"({"purchaseData": [REDACTED], "ok": true})"},
        {"no secrets here", "no secrets here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Crashes::CrashReportSanitizer::Sanitize(c.input), c.expected);
    }
}

// A pattern that fails (does not compile, or runs out of its match budget) ends the test with no
// match: the patterns after it are not tried. Failures are warnings, never errors.
TEST(CrashDiagnosticsFilter, AFailingPatternCountsAsNoMatchAndTheLaterOnesAreStillTried) {
    std::vector<std::pair<Engine::LogType, std::string>> logs;
    auto previous = Engine::Debug::SetSink(
        [&](Engine::LogType type, std::string_view m, std::string_view) { logs.emplace_back(type, std::string(m)); });
    // Forty letters and a closing "!" make (a+)+$ fail only after trying an exponential number of
    // ways to split the letters, so it exhausts the match budget. The simple a{3}! finds its match
    // near the end.
    const std::string runaway = std::string(40, 'a') + "!";
    struct Case {
        std::vector<std::string> patterns;
        std::string input;
        bool matches;
    };
    // Take "Something broke" against the first list: ^Timeout does not match, [unclosed does not
    // compile, and broke matches, so the answer is true. Without the third pattern it is false.
    // The runaway pattern behaves alike: alone it gives false, and with a{3}! before or after it
    // the answer is true. An empty list matches nothing.
    const std::vector<Case> cases = {
        {{"^Timeout", "[unclosed", "broke"}, "Timeout reached", true},
        {{"^Timeout", "[unclosed", "broke"}, "Something broke", true},
        {{"^Timeout", "[unclosed"}, "Something broke", false},
        {{"(a+)+$", "a{3}!"}, runaway, true},
        {{"(a+)+$"}, runaway, false},
        {{"a{3}!", "(a+)+$"}, runaway, true},
        {{"^x", "^Some"}, "Something broke", true},
        {{}, "anything", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input + " / " + (c.patterns.empty() ? "" : c.patterns.front()));
        // Built while the collecting sink is installed, so warnings about patterns that do not
        // compile are recorded as well as those from matching.
        Crashes::CrashFilter filter(c.patterns);
        EXPECT_EQ(filter.MatchesAnyFilter(c.input), c.matches);
    }
    // Restored before the assertion below, which can leave the function early; the sink refers to
    // `logs` and must not outlive it.
    Engine::Debug::SetSink(previous);
    ASSERT_FALSE(logs.empty());
    // The type matters because error entries are what the handler reports: a filter that logged
    // its own failure as an error would feed the handler from within.
    for (const auto& [type, message] : logs) EXPECT_EQ(type, Engine::LogType::Warning) << message;
}

TEST_F(CrashDiagnosticsManualFixture, ARunawayFilterDuringAReportDoesNotReportItsOwnWarning) {
    // The real log listener hears what the filter logs while the handler asks it.
    handler = std::make_unique<Crashes::CrashHandler>(
        std::make_shared<Crashes::CrashReportingMetadataProvider>(analytics, collector), listener,
        std::vector<std::shared_ptr<Crashes::IExceptionTracker>>{
            std::make_shared<Crashes::Trackers::GameServer::GameServerExceptionTracker>(reporting)});
    Configure(R"({"RegexPatterns": ["(a+)+$"]})");
    // The message exhausts the only pattern, so the filter logs a warning while the handler is
    // still deciding about this very error. The warning comes back through the same listener, and
    // exactly one report, with the original text, must result.
    Engine::Debug::LogError(std::string(40, 'a') + "!");
    ASSERT_EQ(reporting->reports.size(), 1u);
    EXPECT_EQ(reporting->reports[0].message, std::string(40, 'a') + "!");
}

// Offline, the game-server tracker asks for no reporting client and sends nothing (nor does it
// fail without a gateway); online, the report goes out as before. The analytics tracker reports
// either way.
TEST_F(CrashDiagnosticsManualFixture, TheGameServerIsToldOfAnErrorOnlyWhileTheClientIsOnline) {
    struct Case {
        bool offline;
        bool withGateway;
        size_t reports;
    };
    // The middle case passes a null provider. Offline this is harmless, because the tracker stops
    // before it would use the provider.
    for (const Case c : {Case{true, true, 0}, Case{true, false, 0}, Case{false, true, 1}}) {
        SCOPED_TRACE(std::string(c.offline ? "offline" : "online") + (c.withGateway ? ", gateway" : ", no gateway"));
        // A fresh recorder for each case, and `events` is cleared, so the counts below belong to
        // this case alone.
        auto serverReports = std::make_shared<FakeReporting>();
        events.clear();
        std::vector<std::pair<Engine::LogType, std::string>> logs;
        // Captures whatever the handling itself logs. The error under test does not go through
        // this sink, as it is delivered through the manual listener.
        Engine::Debug::SetSink([&](Engine::LogType type, std::string_view text, std::string_view) {
            logs.emplace_back(type, std::string(text));
        });
        handler.reset();  // its listener slot is the manual listener's only one
        handler = std::make_unique<Crashes::CrashHandler>(
            std::make_shared<Crashes::CrashReportingMetadataProvider>(analytics, collector), manual,
            std::vector<std::shared_ptr<Crashes::IExceptionTracker>>{
                std::make_shared<Crashes::Analytics::TezraAnalyticsExceptionTracker>(bus, collector),
                std::make_shared<Crashes::Trackers::GameServer::GameServerExceptionTracker>(
                    c.withGateway ? serverReports : nullptr, std::make_shared<FixedOfflineMode>(c.offline))});
        // The handler is new in each round and starts unconfigured, so the file has to be loaded
        // again before the error is delivered.
        Configure("{}");
        manual->log("boom", "trace", Engine::LogType::Error);
        // Swapped for a silent sink before `logs` goes out of scope at the end of the round.
        Engine::Debug::SetSink([](Engine::LogType, std::string_view, std::string_view) {});
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(serverReports->reports.size(), c.reports);
        // Checked besides the reports: offline the tracker must not even ask for a client, so the
        // count is 0 and not merely unused.
        EXPECT_EQ(serverReports->clientsHandedOut, static_cast<int>(c.reports));
        // An empty log shows that a missing provider was not turned into a failure message along
        // the way.
        EXPECT_TRUE(logs.empty()) << logs.front().second;
    }
}

TEST_F(CrashDiagnosticsFixture, AnErrorLoggedOnAnotherThreadIsHandledOnTheMainThread) {
    Configure("{}");
    std::thread worker([] { Engine::Debug::LogError("worker failed"); });
    // Joining first makes the order certain: the message has been logged, yet nothing is reported
    // until the main thread runs its pending work.
    worker.join();
    EXPECT_TRUE(reporting->reports.empty());
    // Here the queued message is handed to the handler, on the thread that calls this.
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_EQ(reporting->reports.size(), 1u);
    EXPECT_EQ(reporting->reports[0].message, "worker failed");
}

TEST_F(CrashDiagnosticsFixture, AMessageLoggedOnAnotherThreadAfterTheListenerWentIsDropped) {
    Configure("{}");
    // The message is queued while the listener still exists; handler and listener are then
    // destroyed before the queue runs. The pending entry must notice that its listener has gone
    // and do nothing.
    std::thread worker([] { Engine::Debug::LogError("late"); });
    worker.join();
    handler.reset();
    listener.reset();
    EXPECT_NO_FATAL_FAILURE(Runtime::MainThreadDispatcher::RunPending());
    EXPECT_TRUE(reporting->reports.empty());
}

TEST_F(CrashDiagnosticsManualFixture, AnalyticsStackTraceCutNeverSplitsACharacter) {
    Configure("{}");
    // 1023 single units, then a two-byte character (one unit) and a four-byte one (two units).
    const std::string trace = std::string(1023, 'x') + "\xC3\xA9" + "\xF0\x9F\x90\xA6" + "tail";
    // The 1023 letters and the two-byte character make 1024 units, so the cut falls right behind
    // it and the four-byte character is dropped whole. The kept text is 1025 bytes long; a cut at
    // 1024 bytes would have left half of the two-byte character.
    manual->log("boom", trace, Engine::LogType::Error);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].StackTrace, std::string(1023, 'x') + "\xC3\xA9");
    EXPECT_EQ(reporting->reports[0].stackTrace, trace);
}

}  // namespace
