/*
 * Follows start-up timing from the reporter's started and completed calls down to the analytics
 * event made from them. The fixture joins a reporter to a report logger whose three analytics
 * ports are one recording object, and time moves only when a test advances the manual clock. The
 * normal order is InitializationStarted, then each initializer started and completed in turn, then
 * InitializationComplete; the misuse test breaks that order on purpose. Results are read from the
 * recorded event, the logged warnings or the reporter's report.
 */
#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/reporting/InitializationReport.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "bootstrap/tests/StartupTestSupport.h"
#include "runtime/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using StartupTests::ManualLocalTime;

// One object plays all three ports, so the fixed session and level values turn up in the recorded
// event only if the report logger asked for both.
class RecordingAnalytics final : public Analytics::IAnalyticsLogger,
                                 public Analytics::ISessionAnalytics,
                                 public Analytics::IPlayerStateAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        // Stores a copy of the fields, so a test can read them after the logger's own object is
        // gone.
        events.emplace_back(eventName, fields);
    }
    int SessionCount() const override { return 0; }
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session", "7"); }
    void SetPlayerState(Analytics::AnalyticsFields& fields) override { fields.Add("level", "12"); }

    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

// Three classes standing for initializers; the reporter only reads their
// metadata.
struct Localization {};
struct Login {};
struct GameData {};

// T only supplies a distinct runtime type. The name is passed separately, and it is this name that
// the reports and warnings show.
template <class T>
InitializableMetadata Metadata(std::string name, InitializationGroup group) {
    InitializableMetadata metadata;
    metadata.Type = &Runtime::TypeOf<T>();
    metadata.TypeName = std::move(name);
    metadata.Group = group;
    return metadata;
}

class StartupReportTests : public ::testing::Test {
protected:
    // The body runs after the default member initializers, so the fakes already exist when the
    // logger and reporter are built from them. Tests change the configuration after this point and
    // still see the effect.
    StartupReportTests() {
        configuration->value.SendInitializationReport = true;
        reportLogger =
            std::make_shared<InitializationReportLogger>(analytics, analytics, analytics, logger, configuration);
        reporter = std::make_unique<InitializationReporter>(reportLogger, logger, clock);
    }

    // Times one initializer on the reporter.
    void Run(const InitializableMetadata& metadata, double milliseconds) {
        // The clock moves between the two calls, so the given time is the whole measured duration.
        reporter->InitializableStarted(metadata);
        clock->AdvanceMilliseconds(milliseconds);
        reporter->InitializableCompleted(metadata);
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ManualLocalTime> clock = std::make_shared<ManualLocalTime>();
    std::shared_ptr<FakeConfigurationDataProvider<InitializationConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<InitializationConfiguration>>();
    std::shared_ptr<InitializationReportLogger> reportLogger;
    std::unique_ptr<InitializationReporter> reporter;

    InitializableMetadata localization =
        Metadata<Localization>("LocalizationInitializer", InitializationGroup::EarlyInitialization);
    InitializableMetadata login = Metadata<Login>("VantorLoginInitializer", InitializationGroup::PlayerAuthentication);
    InitializableMetadata gameData =
        Metadata<GameData>("GameDataInitializer", InitializationGroup::PlayerAuthentication);
};

TEST_F(StartupReportTests, ReportSendsGroupAndSlowestInitializerTimesInWholeMillisecondsLongestFirst) {
    reporter->InitializationStarted();
    Run(localization, 410.0);
    Run(login, 1187.1);
    Run(gameData, 1112.9);
    // This time falls outside the initializers: it counts in the total but in no group and no
    // detail.
    clock->AdvanceMilliseconds(3.95);
    reporter->InitializationComplete();

    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& [name, fields] = analytics->events[0];
    EXPECT_EQ(name, "initialization_completed");
    // The group sums the exact times before the fraction is dropped: 1187.1 + 1112.9 = 2300.
    // Adding the whole milliseconds would give 2299.
    EXPECT_EQ(fields.at("description"), "PlayerAuthentication:2300;EarlyInitialization:410");
    // Fractions are dropped, never rounded up.
    EXPECT_EQ(fields.at("details"), "VantorLoginInitializer:1187;GameDataInitializer:1112;LocalizationInitializer:410");
    // The total is 410 + 1187.1 + 1112.9 + 3.95 = 2713.95, cut to 2713.
    EXPECT_EQ(fields.at("context"), "2713");
    EXPECT_EQ(fields.at("session"), "7");
    EXPECT_EQ(fields.at("level"), "12");
    EXPECT_TRUE(logger->Warnings().empty());
}

TEST_F(StartupReportTests, DetailsListAtMostTheConfiguredNumberAndEqualTimesEndInReverseOrder) {
    configuration->value.SendTopXInitializers = 2;
    reporter->InitializationStarted();
    // The first two runs tie at 12.9, so the later one, login, is listed first. The third, at 1.0,
    // falls outside the limit of two.
    Run(localization, 12.9);
    Run(login, 12.9);
    Run(gameData, 1.0);
    reporter->InitializationComplete();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second.at("details"), "VantorLoginInitializer:12;LocalizationInitializer:12");
}

TEST_F(StartupReportTests, WithoutTheConfigurationFlagNothingIsSentButTheTimesAreStillOrdered) {
    configuration->value.SendInitializationReport = false;
    reporter->InitializationStarted();
    Run(localization, 5.0);
    Run(login, 50.0);
    reporter->InitializationComplete();
    EXPECT_TRUE(analytics->events.empty());
    // The container itself is ordered longest first, so begin() is the 50 ms login although it ran
    // second.
    const auto& times = reporter->Report().TypeInitializationTime;
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times.begin()->first, "VantorLoginInitializer");
}

// Each wrong call adds one warning, in the order listed below, and the reporter carries on working
// after it.
TEST_F(StartupReportTests, MisuseLogsAWarningAndLeavesTheReportAsItWas) {
    reporter->InitializationComplete();
    reporter->InitializationStarted();
    // Nothing has been started yet, which is why the warning names null as the awaited
    // initializer.
    reporter->InitializableCompleted(login);
    reporter->InitializableStarted(localization);
    // Localization is still open here. Login takes its place as the awaited initializer, so its
    // completion 20 ms later is accepted without a warning.
    reporter->InitializableStarted(login);
    clock->AdvanceMilliseconds(20.0);
    reporter->InitializableCompleted(login);
    // A second run of the same initializer draws the duplicate warning when it completes.
    Run(login, 99.0);
    reporter->InitializationComplete();
    reporter->InitializationComplete();

    EXPECT_EQ(logger->Warnings(),
              (std::vector<std::string>{
                  "InitializationReporter: Trying to complete initialization without starting it first.",
                  "InitializationReporter: VantorLoginInitializer was completed, but the reporter was waiting for "
                  "null to complete.",
                  "InitializationReporter: Starting VantorLoginInitializer before LocalizationInitializer is complete.",
                  "InitializationReporter: Initialization Report already contains a value for the initializable "
                  "VantorLoginInitializer",
                  "InitializationReporter: Cannot report log more than once.",
              }));
    // InitializationComplete was called three times, but just the one call that followed a start,
    // and was not a repeat, sent an event.
    ASSERT_EQ(analytics->events.size(), 1u);
    const InitializationReport& report = reporter->Report();
    // The first time stays for the type, while the repeated run still counts for the group: 20 +
    // 99 = 119.
    EXPECT_FLOAT_EQ(report.TypeInitializationTime.at("VantorLoginInitializer"), 20.0f);
    EXPECT_FLOAT_EQ(report.GroupInitializationTime.at("PlayerAuthentication"), 119.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
