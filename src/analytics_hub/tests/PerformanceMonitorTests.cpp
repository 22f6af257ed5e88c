// The performance monitor: its frame statistics, its measures and the storage diagnostics walk.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/telemetry/PerformanceMonitor.h"
#include "analytics/telemetry/TelemetryEvents.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::Analytics {
namespace {

namespace fs = std::filesystem;

// A missing key and a key with a null value both read as "<absent>", so an expectation on a real
// value fails readably in either case without dereferencing anything.
std::string Field(const AnalyticsFields& fields, const std::string& key) {
    const auto* value = fields.Find(key);
    return value && *value ? **value : "<absent>";
}

TEST(TimeStepMonitorTests, StatisticsStartAtASixtiethAndAFrameOfThatLengthChangesNothing) {
    TimeStepMonitor monitor({0.05f, 0.001f});
    ASSERT_EQ(monitor.Values().size(), 2u);
    EXPECT_EQ(monitor.Values()[0].smoothingConstant, 0.05f);
    EXPECT_EQ(monitor.Values()[1].smoothingConstant, 0.001f);
    // This literal is 1/60 as a float. The comparison is exact, so the starting average must be
    // stored as a float and not rounded on the way.
    EXPECT_EQ(monitor.Values()[0].average, 0.016666668f);
    monitor.LogTimeStep(0.016666668f);
    for (const auto& value : monitor.Values()) {
        EXPECT_EQ(value.average, 0.016666668f);
        EXPECT_EQ(value.variance, 0.0f);
        EXPECT_EQ(value.spike, 0.0f);
    }
}

TEST(TimeStepMonitorTests, OnlyAFrameFartherThanSeventyPercentFromTheNewAverageIsASpike) {
    // With a constant of 0.5 the deviation from the new average is (t - a) / (t + a) of it.
    const float a = 1.0f / 60.0f;
    // The frame length is solved from the wanted ratio. For 0.71, t = a * 1.71 / 0.29, about
    // 5.90a; the new average is then (a + 5.90a) / 2 = 3.45a, and the deviation 2.45a is 0.71 of
    // it. The expected 0.5 is what one spike counted as 1 gives when blended into 0 with the
    // constant 0.5.
    struct Case {
        float ratio;
        float spike;
    };
    for (const Case& c : {Case{0.69f, 0.0f}, Case{0.71f, 0.5f}}) {
        TimeStepMonitor monitor({0.5f});
        monitor.LogTimeStep(a * (1 + c.ratio) / (1 - c.ratio));
        EXPECT_EQ(monitor.Values()[0].spike, c.spike) << c.ratio;
        EXPECT_GT(monitor.Values()[0].variance, 0.0f);
    }
    // A constant outside 0 to 1 is clamped: 3 acts as 1, the average follows the frame at once.
    TimeStepMonitor clamped({3.0f});
    clamped.LogTimeStep(0.5f);
    EXPECT_EQ(clamped.Values()[0].average, 0.5f);
}

class PerformanceMonitorTests : public ::testing::Test {
protected:
    // Both handlers are in place before any monitor exists, so no event is missed. Measures pile
    // up in the order they were sent, while a new diagnostic report replaces the one before.
    void SetUp() override {
        events->RegisterHandler<PerformanceMonitorEvent>(std::function<void(const PerformanceMonitorEvent&)>(
            [this](const PerformanceMonitorEvent& e) { measures.push_back(e.Info); }));
        events->RegisterHandler<DiagnosticReportEventArgs>(std::function<void(const DiagnosticReportEventArgs&)>(
            [this](const DiagnosticReportEventArgs& e) { reports = e; }));
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // folder's real name can be read from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "tezra-perf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // The loop is shut down before the folder under it is deleted. One test expects to start
        // with no monitor, so none may live on from the test before it.
        loop.Quit();
        fs::remove_all(folder);
    }
    // Creates the monitor and wires it to the fixture's event manager, without which the handlers
    // would receive nothing. Call it once per test, because a second monitor removes itself and
    // the returned reference would not be to the active one.
    PerformanceMonitor& Monitor() {
        auto* monitor = Engine::GameObject::Create("PerformanceMonitor")->AddComponent<PerformanceMonitor>();
        monitor->Init(events);
        return *monitor;
    }

    // Declared first and therefore destroyed last, after the event manager and the vectors that
    // the handlers write to.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<AnalyticsFields> measures;
    // Stays empty until a report event arrives, which tells "no report yet" apart from a report
    // that lists no folders.
    std::optional<DiagnosticReportEventArgs> reports;
    fs::path folder;
};

TEST_F(PerformanceMonitorTests, AMeasureIsNamedByItsIdsAndStaysOpenAfterItsEnd) {
    PerformanceMonitor::EndMeasure("Start");
    EXPECT_TRUE(measures.empty());  // no monitor yet
    Monitor();
    // The name is built from the start id, a dash and the end id.
    PerformanceMonitor::StartMeasure("Launch");
    PerformanceMonitor::EndMeasure("Start");
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(Field(measures[0], "perf_name"), "Launch-Start");
    std::vector<std::string> keys;
    for (const auto& [key, value] : measures[0]) keys.push_back(key);
    // Guards the fixed indexes below, since keys[14] would read past the end of a shorter list.
    // The positions are part of the check: the start statistics begin at 2, the end statistics at
    // 8, and the time since the start follows at 14.
    ASSERT_GE(keys.size(), 21u);
    EXPECT_EQ(
        std::vector<std::string>(keys.begin(), keys.begin() + 4),
        (std::vector<std::string>{"perf_name", "perf_total_time", "perf_start_ft_near_avg", "perf_start_ft_near_var"}));
    EXPECT_EQ(keys[8], "perf_end_ft_near_avg");
    EXPECT_EQ(keys[14], "perf_time_since_start");
    EXPECT_EQ(keys.back(), "perf_sessions");

    // Starting again drops the measure left open by the first EndMeasure, so the next name begins
    // with "WorldMap" and not with "Launch".
    PerformanceMonitor::StartMeasure("WorldMap");
    PerformanceMonitor::AddArbitraryDataToCurrentMeasure("lvl", "3");
    // The same key again replaces its value, hence "4" and a single perf_lvl field, with the perf_
    // prefix added to the key.
    PerformanceMonitor::AddArbitraryDataToCurrentMeasure("lvl", "4");
    PerformanceMonitor::EndMeasure("Run");
    // The measure is still open after its first end, so this sends a third event whose name has
    // one more "-Run" appended.
    PerformanceMonitor::EndMeasure("Run");
    ASSERT_EQ(measures.size(), 3u);
    EXPECT_EQ(Field(measures[1], "perf_name"), "WorldMap-Run");
    EXPECT_EQ(Field(measures[2], "perf_name"), "WorldMap-Run-Run");
    EXPECT_EQ(Field(measures[2], "perf_lvl"), "4");
    // The start statistics are taken once, at StartMeasure, and repeated unchanged by each end.
    EXPECT_EQ(Field(measures[1], "perf_start_ft_far_avg"), Field(measures[2], "perf_start_ft_far_avg"));
}

TEST_F(PerformanceMonitorTests, AfterDisableNothingIsMeasuredAndASecondMonitorRemovesItself) {
    auto& monitor = Monitor();
    auto* second = Engine::GameObject::Create("Second")->AddComponent<PerformanceMonitor>();
    (void)second;
    EXPECT_EQ(PerformanceMonitor::Instance(), &monitor);
    PerformanceMonitorMeasures port;
    // The measure is opened through the port before Disable and ended after it, so an already open
    // measure must be dropped too.
    port.StartMeasure("Launch");
    PerformanceMonitor::Disable();
    port.EndMeasure("Start");
    PerformanceMonitor::StartMeasure("Launch");
    PerformanceMonitor::EndMeasure("Start");
    EXPECT_TRUE(measures.empty());
    // A half-second frame would pull the average well away from 1/60. Finding it unchanged shows
    // that the frame was not logged.
    loop.Step(0.5);
    EXPECT_EQ(monitor.Implementation().GetTimeStepMonitor().Values().size(), 1u);
    EXPECT_EQ(monitor.Implementation().GetTimeStepMonitor().Values()[0].average, 0.016666668f);
}

TEST_F(PerformanceMonitorTests, AMissingRootIsSkippedWithoutAFrameAndAnEmptyFolderReportsZero) {
    auto& monitor = Monitor();
    // With no existing root there is nothing to walk, so the report is sent inside this call and
    // no frame is run before the check.
    monitor.StartIODiagnostics({(folder / "missing").string()});
    ASSERT_TRUE(reports.has_value());
    EXPECT_TRUE(reports->Reports.empty());

    reports.reset();
    fs::create_directories(folder / "data" / "empty");
    std::ofstream(folder / "data" / "five.bin") << "12345";
    monitor.StartIODiagnostics({(folder / "missing").string(), (folder / "data").string()});
    // As soon as one root exists the walk is spread over frames, and nothing may be reported
    // before the loop runs.
    EXPECT_FALSE(reports.has_value());
    loop.RunFrames(3, 1.0 / 60.0);
    ASSERT_TRUE(reports.has_value());
    ASSERT_EQ(reports->Reports.size(), 2u);
    // A folder is named by its parent's name and its own, so the root carries the temporary
    // folder's name and the child is "data/empty".
    EXPECT_EQ(reports->Reports[0].Name, folder.filename().string() + "/data");
    EXPECT_EQ(reports->Reports[0].SizeInBytes, 5);
    EXPECT_EQ(reports->Reports[1].Name, "data/empty");
    EXPECT_EQ(reports->Reports[1].SizeInBytes, 0);
}

TEST_F(PerformanceMonitorTests, ALinkCycleIsNotFollowedAndTheWalkEnds) {
    fs::create_directories(folder / "a" / "b");
    // Both links point back to "a", one from inside "b" and one directly below "a". Following
    // either would find the same folders again without end.
    fs::create_directory_symlink(folder / "a", folder / "a" / "b" / "loop");
    fs::create_directory_symlink(folder / "a", folder / "a" / "again");
    std::vector<std::string> found;
    PerformanceMonitor::FindDirectories((folder / "a").string(), found);
    // The root itself is in the list, ahead of its children, and neither link is.
    EXPECT_EQ(found, (std::vector<std::string>{(folder / "a").string(), (folder / "a" / "b").string()}));
    EXPECT_FALSE(PerformanceMonitor::SafeToAccessDirectory((folder / "a" / "again").string()));

    Monitor().StartIODiagnostics({(folder / "a").string()});
    loop.RunFrames(4, 1.0 / 60.0);
    ASSERT_TRUE(reports.has_value());
    EXPECT_EQ(reports->Reports.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
