/*
 * Checks what device telemetry sends and how the performance start-up step is declared, without a
 * real analytics backend. The device tests put known values into the static Engine::SystemInfo and
 * Engine::Screen, let DeviceReporter report into a recording logger, and compare the event it
 * stored. That engine state is shared by the whole process, so the fixture restores it after each
 * test. The last two tests look at the real machine's facts and at the initializer's declaration
 * instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/BackendInitializers.h"
#include "backend/BackendInstallers.h"
#include "backend/telemetry/DeviceTelemetry.h"
#include "backend/telemetry/PerformanceTelemetry.h"
#include "bootstrap/InitializerMetadata.h"
#include "engine/SystemInfo.h"
#include "engine/ui/Screen.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra::Telemetry;

// Stands in for the analytics backend: Report hands it an event, and the test reads the copy back
// from events.
class TelemetryTestsRecordingLogger final : public Brask::Tezra::Analytics::IAnalyticsLogger {
public:
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        events.push_back({eventName, fields});
    }
    // Kept in call order, so index 0 is the first report and index 1 the second.
    std::vector<std::pair<std::string, Brask::Tezra::Analytics::AnalyticsFields>> events;
};

class TelemetryTests : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so one test's made-up facts or odd resolution can't leak
    // into the next, such as the machine test below, which expects no graphics device.
    void TearDown() override {
        Engine::SystemInfo::ResetForTests();
        Engine::Screen::SetResolution(1920, 1080);
    }
};

TEST_F(TelemetryTests, TheDeviceStatusCarriesTheFifteenFieldsWithIntegersAsDecimalText) {
    Engine::DeviceFacts facts;
    // graphicsDeviceType, graphicsMemorySize and the two graphics names stay at their defaults,
    // which the expected map shows as "Null", "0" and empty text.
    facts.deviceModel = "Bench";
    facts.deviceType = Engine::DeviceType::Handheld;
    facts.graphicsDeviceID = 0;
    facts.graphicsDeviceVendorID = 4318;
    facts.processorCount = 8;
    facts.processorFrequency = 2400;
    facts.processorType = "Cores";
    facts.systemMemorySize = -1;  // a device that reports nonsense still gets its decimal text
    Engine::SystemInfo::SetFactsForTests(facts);
    Engine::SystemInfo::SetRefreshRate(60);
    Engine::Screen::SetResolution(800, 600);

    TelemetryTestsRecordingLogger logger;
    DeviceReporter().Report(logger);
    // ASSERT rather than EXPECT: with no event recorded, events[0] below would read outside the
    // vector.
    ASSERT_EQ(logger.events.size(), 1u);
    EXPECT_EQ(logger.events[0].first, "player_device_status");
    const std::map<std::string, std::string> expected{{"device_model", "Bench"},
                                                      {"device_type", "Handheld"},
                                                      {"graphics_device_id", "0"},
                                                      {"graphics_device_name", ""},
                                                      {"graphics_device_type", "Null"},
                                                      {"graphics_device_vendor", ""},
                                                      {"graphics_device_vendor_id", "4318"},
                                                      {"graphics_memory_size", "0"},
                                                      {"processor_count", "8"},
                                                      {"processor_frequency", "2400"},
                                                      {"processor_type", "Cores"},
                                                      {"system_memory_size", "-1"},
                                                      {"resolution_height", "600"},
                                                      {"resolution_width", "800"},
                                                      {"resolution_refresh_rate", "60"}};
    const auto& fields = logger.events[0].second;
    std::map<std::string, std::string> sent;
    // Values are optional; the marker text turns a missing value into a visible mismatch, where an
    // empty string would pass for graphics_device_name.
    for (const auto& [key, value] : fields) sent.emplace(key, value.value_or("<null>"));
    EXPECT_EQ(sent, expected);

    std::vector<std::string> order;
    // A std::map sorts its keys, so the comparison above says nothing about sequence. This walks
    // the dictionary itself to pin the order of the keys.
    for (const auto& [key, value] : DeviceAttributesExtensions::ToDictionary(DeviceInfoProvider().Get())) {
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"device_model", "device_type", "graphics_device_id",
                                               "graphics_device_name", "graphics_device_type", "graphics_device_vendor",
                                               "graphics_device_vendor_id", "graphics_memory_size", "processor_count",
                                               "processor_frequency", "processor_type", "system_memory_size",
                                               "resolution_height", "resolution_width", "resolution_refresh_rate"}));
}

TEST_F(TelemetryTests, EveryReportReadsTheDeviceAgain) {
    TelemetryTestsRecordingLogger logger;
    // One reporter serves both reports, so a width remembered from the first call would show up as
    // "640" in the second event.
    DeviceReporter reporter;
    Engine::Screen::SetResolution(640, 480);
    reporter.Report(logger);
    Engine::Screen::SetResolution(1024, 768);
    reporter.Report(logger);
    ASSERT_EQ(logger.events.size(), 2u);
    EXPECT_EQ(logger.events[0].second.at("resolution_width"), "640");
    EXPECT_EQ(logger.events[1].second.at("resolution_width"), "1024");
}

TEST_F(TelemetryTests, ThisMachineGivesProcessorsAndMemoryButNoGraphicsDevice) {
    const Engine::DeviceFacts facts = Engine::SystemInfo::ReadSystemFacts();
    // Only lower bounds, because the exact counts belong to the machine that runs the test.
    EXPECT_GT(facts.processorCount, 0);
    EXPECT_GT(facts.systemMemorySize, 0);
    EXPECT_EQ(facts.graphicsMemorySize, 0);
    EXPECT_EQ(facts.graphicsDeviceID, 0);
    EXPECT_TRUE(facts.graphicsDeviceName.empty());
    EXPECT_EQ(DeviceInfoProvider().Get().GraphicsDeviceType, "Null");
}

TEST_F(TelemetryTests, ThePerformanceStepCompletesAtOnceInTheEarlyGroup) {
    using Brask::Tezra::Backend::Initializers::GamePerformanceInitializer;
    GamePerformanceInitializer initializer(
        Brask::Tezra::Backend::Wirework::GamePerformanceInstaller::CreateGamePerformanceManager());
    // Checked without waiting: the task must already be finished when InitializeAsync returns.
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    const auto declaration = Brask::Tezra::Bootstrap::DeclarationOf(Runtime::TypeOf<GamePerformanceInitializer>());
    EXPECT_EQ(declaration.Group, Brask::Tezra::Bootstrap::InitializationGroup::EarlyInitialization);
    EXPECT_TRUE(declaration.After.empty());
}

}  // namespace
