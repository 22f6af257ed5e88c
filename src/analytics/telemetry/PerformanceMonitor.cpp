/*
 * Forwards the static operations to the implementation owned by the one live monitor, whose Update
 * feeds it every frame time. StartMeasure takes a snapshot of the smoothed statistics and
 * EndMeasure sends them beside the current ones, so a measure must be started before ids or data
 * are added to it. Separately, a coroutine lists the directories under some roots, sums the files
 * of each and sends a single report. Both outputs use the bus that Events finds.
 */
#include "analytics/telemetry/PerformanceMonitor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "analytics/telemetry/TelemetryEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Analytics {

namespace {

namespace fs = std::filesystem;

// Not owning: Awake sets it and OnDestroy clears it, so the static operations never reach a
// destroyed monitor.
PerformanceMonitor* g_instance = nullptr;

// Gives the shortest text that reads back as the same float, with a point as decimal separator
// whatever the locale.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The process's resident and virtual sizes, in bytes: what its allocators hold and reserve.
std::pair<int64_t, int64_t> ProcessMemory() {
    // The file counts in pages, total size first and resident second; 250 resident pages become
    // 1,024,000 bytes. Where it cannot be read, both figures are 0.
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return {0, 0};
    constexpr int64_t PageSize = 4096;
    return {resident * PageSize, pages * PageSize};
}

}  // namespace

TimeStepMonitor::TimeStepMonitor(std::vector<float> smoothingConstants) {
    for (float constant : smoothingConstants) {
        Value value;
        value.smoothingConstant = constant;
        m_values.push_back(value);
    }
}

// Each statistic moves towards the new frame by the share c. With c = 0.05 and an average of 1/60
// s, a frame of 0.1 s lifts the average to about 0.0208. The deviation, taken from this new
// average, is about 0.0792, above 70 % of it (0.0146), so the frame counts as a spike and spike
// goes from 0 to 0.05. The variance is a smoothed absolute deviation, not a squared one.
void TimeStepMonitor::LogTimeStep(float timeStep) {
    for (auto& value : m_values) {
        const float c = std::clamp(value.smoothingConstant, 0.0f, 1.0f);
        value.average = value.average + (timeStep - value.average) * c;
        const float d = std::fabs(value.average - timeStep);
        const float s = d > 0.7f * value.average ? 1.0f : 0.0f;
        value.variance = value.variance + (d - value.variance) * c;
        value.spike = value.spike + (s - value.spike) * c;
    }
}

PerformanceMonitorImpl::PerformanceMonitorImpl(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {}

// Drops the ids and data of the measure before, so anything added ahead of this call is lost.
// Measures do not nest.
void PerformanceMonitorImpl::StartMeasure(const std::string& from) {
    m_arbitraryData.clear();
    m_currentIds.clear();
    m_currentIds.push_back(from);
    m_currentMeasureTimestamp = Engine::Time::RealtimeSinceStartup();
    m_timeStepsAtStart.clear();
    // Copies are needed because the monitor goes on changing its values with each frame.
    for (const auto& value : m_timeStepMonitor.Values()) m_timeStepsAtStart.push_back(value.Clone());
}

void PerformanceMonitorImpl::AddIdToCurrentMeasure(const std::string& id) { m_currentIds.push_back(id); }

void PerformanceMonitorImpl::AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data) {
    // A repeated key replaces its value in place, so each key is sent once, in the order first
    // added.
    for (auto& [stored, value] : m_arbitraryData) {
        if (stored == key) {
            value = data;
            return;
        }
    }
    m_arbitraryData.emplace_back(key, data);
}

void PerformanceMonitorImpl::EndMeasure(const std::string& to) {
    m_currentIds.push_back(to);
    AnalyticsFields map;
    std::string name;
    // Starting with "a", adding "b" and ending with "c" names the measure "a-b-c". The ids stay in
    // the list until the next StartMeasure.
    for (size_t i = 0; i < m_currentIds.size(); ++i) name += (i == 0 ? "" : "-") + m_currentIds[i];
    map.Add("perf_name", name);
    map.Add("perf_total_time", FloatText(Engine::Time::RealtimeSinceStartup() - m_currentMeasureTimestamp));
    auto addStatistics = [&](const std::string& prefix, const std::vector<TimeStepMonitor::Value>& values) {
        // Names and values pair up by index, and the shorter list sets the end. An empty start
        // snapshot therefore adds no fields.
        for (size_t i = 0; i < m_timeStepMonitorNames.size() && i < values.size(); ++i) {
            const std::string key = prefix + m_timeStepMonitorNames[i];
            map.Add(key + "_avg", FloatText(values[i].average));
            map.Add(key + "_var", FloatText(values[i].variance));
            map.Add(key + "_spike", FloatText(values[i].spike));
        }
    };
    addStatistics("perf_start_ft_", m_timeStepsAtStart);
    addStatistics("perf_end_ft_", m_timeStepMonitor.Values());
    GetCommonInfo(map);
    map.Add("perf_sessions", std::to_string(Engine::PlayerPrefs::GetInt("CrashMetadataNumSessions", 0)));
    for (const auto& [key, value] : m_arbitraryData) map.Add("perf_" + key, value);
    if (m_eventManager) m_eventManager->Send(PerformanceMonitorEvent{std::move(map)});
}

void PerformanceMonitorImpl::GetCommonInfo(AnalyticsFields& map) {
    const auto [allocated, reserved] = ProcessMemory();
    map.Add("perf_time_since_start", FloatText(Engine::Time::RealtimeSinceStartup()));
    map.Add("perf_mem_tot_alloc", std::to_string(allocated));
    map.Add("perf_mem_tot_reserved", std::to_string(reserved));
    map.Add("perf_mem_graph_size", std::to_string(Engine::SystemInfo::GraphicsMemorySize()));
    map.Add("perf_mem_sys_size", std::to_string(Engine::SystemInfo::SystemMemorySize()));
    map.Add("perf_device", Engine::SystemInfo::DeviceModel());
}

void PerformanceMonitorImpl::Update(float timeStep) { m_timeStepMonitor.LogTimeStep(timeStep); }

PerformanceMonitor::PerformanceMonitor() = default;

void PerformanceMonitor::Awake() {
    if (g_instance && g_instance != this) {
        // A later monitor never gets an implementation, which is why Update checks for one.
        Engine::Object::Destroy(GameObject());
        return;
    }
    g_instance = this;
    m_perfMon = std::make_unique<PerformanceMonitorImpl>(Events());
}

void PerformanceMonitor::Init(std::shared_ptr<GameStates::IEventManager> eventManager) {
    m_eventManager = std::move(eventManager);
    // The implementation keeps the bus it was built with, so a new bus needs a new implementation;
    // this also discards a running measure and the smoothed statistics. The cast leaves the null
    // implementation in place, so Init does not undo Disable.
    if (g_instance == this && dynamic_cast<PerformanceMonitorImpl*>(m_perfMon.get()))
        m_perfMon = std::make_unique<PerformanceMonitorImpl>(m_eventManager);
}

void PerformanceMonitor::OnDestroy() {
    // A duplicate being destroyed must not clear the live instance.
    if (g_instance == this) g_instance = nullptr;
}

std::shared_ptr<GameStates::IEventManager> PerformanceMonitor::Events() {
    // The bus is kept once found; while there is none, each call looks again.
    if (!m_eventManager) m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    return m_eventManager;
}

void PerformanceMonitor::Update() {
    if (m_perfMon) m_perfMon->Update(Engine::Time::DeltaTime());
}

PerformanceMonitor* PerformanceMonitor::Instance() { return g_instance; }

void PerformanceMonitor::StartMeasure(const std::string& id) {
    if (g_instance && g_instance->m_perfMon) g_instance->m_perfMon->StartMeasure(id);
}

void PerformanceMonitor::AddIdToCurrentMeasure(const std::string& id) {
    if (g_instance && g_instance->m_perfMon) g_instance->m_perfMon->AddIdToCurrentMeasure(id);
}

void PerformanceMonitor::AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data) {
    if (g_instance && g_instance->m_perfMon) g_instance->m_perfMon->AddArbitraryDataToCurrentMeasure(key, data);
}

void PerformanceMonitor::EndMeasure(const std::string& id) {
    if (g_instance && g_instance->m_perfMon) g_instance->m_perfMon->EndMeasure(id);
}

void PerformanceMonitor::AddCommonPerfInfo(AnalyticsFields& map) {
    if (g_instance && g_instance->m_perfMon) g_instance->m_perfMon->GetCommonInfo(map);
}

void PerformanceMonitor::Disable() {
    // The static operations go on forwarding, but to an implementation with empty methods, so
    // AddCommonPerfInfo then leaves the map as it was.
    if (g_instance) g_instance->m_perfMon = std::make_unique<PerformanceMonitorNullImpl>();
}

void PerformanceMonitor::StartIODiagnostics() {
    StartIODiagnostics({Engine::Application::DataPath(), Engine::Application::PersistentDataPath(),
                        Engine::Application::StreamingAssetsPath(), Engine::Application::TemporaryCachePath()});
}

void PerformanceMonitor::StartIODiagnostics(std::vector<std::string> roots) {
    StartCoroutine(RunIODiagnostics(std::move(roots)));
}

bool PerformanceMonitor::SafeToAccessDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    return !error && fs::is_directory(status);
}

void PerformanceMonitor::FindDirectories(const std::string& path, std::vector<std::string>& found) {
    // The directory is added before it is listed, so it stays in the result even if listing fails.
    // A root holding "a" (with "x" inside) and "b", listed in that order, gives root, a, x, b.
    found.push_back(path);
    std::vector<std::string> subdirectories;
    std::error_code error;
    fs::directory_iterator it(path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // A symbolic link is never followed: a link back up the tree would never end.
        std::error_code statusError;
        const auto status = it->symlink_status(statusError);
        if (!statusError && fs::is_directory(status)) subdirectories.push_back(it->path().string());
    }
    if (error) return;
    for (const auto& subdirectory : subdirectories) {
        // Checked again, since the directory may have gone since it was listed.
        if (SafeToAccessDirectory(subdirectory)) FindDirectories(subdirectory, found);
    }
}

// The roots are taken by value because the coroutine runs on after its caller returns. It pauses
// after listing each root's whole tree, then after each directory reported.
Engine::Routine PerformanceMonitor::RunIODiagnostics(std::vector<std::string> roots) {
    std::vector<std::string> directories;
    for (const auto& root : roots) {
        if (!SafeToAccessDirectory(root)) continue;
        FindDirectories(root, directories);
        co_yield nullptr;
    }
    DiagnosticReportEventArgs reports;
    for (const auto& directory : directories) {
        if (!SafeToAccessDirectory(directory)) continue;
        // Counts the directory's own files only; subdirectories have their own entries in the
        // list.
        int64_t size = 0;
        std::error_code error;
        fs::directory_iterator it(directory, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code statusError;
            const auto status = it->symlink_status(statusError);
            if (statusError || !fs::is_regular_file(status)) continue;
            const auto length = it->file_size(statusError);
            if (!statusError) size += static_cast<int64_t>(length);
        }
        // A directory whose listing breaks off is left out rather than reported with a partial
        // size.
        if (error) continue;
        fs::path path(directory);
        // A trailing separator leaves the file name empty: "/data/files/" is first cut to
        // "/data/files" and then reported as "data/files".
        if (path.filename().empty()) path = path.parent_path();
        const fs::path parent = path.parent_path();
        std::string parentName = parent.empty() || parent == path ? std::string() : parent.filename().string();
        reports.Reports.push_back({parentName + "/" + path.filename().string(), size});
        co_yield nullptr;
    }
    // Sent even when no directory could be read, with an empty list.
    if (auto events = Events()) events->Send(reports);
}

}  // namespace Brask::Tezra::Analytics
