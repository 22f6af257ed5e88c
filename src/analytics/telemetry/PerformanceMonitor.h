#pragma once
// The performance monitor times the transitions between the big places of the game. A caller
// starts a named measure where a transition begins and ends it with a second name where it is
// complete; each end sends one PerformanceMonitorEvent with the measure's name, duration,
// frame-time statistics at its start and at its end, memory figures, the device model and the
// session count. Disable, once called, is final for the application's life.
//
// The monitor is one scene component for the whole application, reached through static
// operations that do nothing while no monitor exists. It also runs the storage diagnostics walk
// at start-up when the configuration asks for it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Analytics {

// Exponentially smoothed frame times, one statistic per smoothing constant.
class TimeStepMonitor {
public:
    struct Value {
        float smoothingConstant = 0.0f;
        float average = 1.0f / 60.0f;
        float variance = 0.0f;
        // The smoothed share of frames more than 70 % away from the average.
        float spike = 0.0f;
        Value Clone() const { return *this; }
    };

    explicit TimeStepMonitor(std::vector<float> smoothingConstants);
    void LogTimeStep(float timeStep);
    const std::vector<Value>& Values() const { return m_values; }

private:
    std::vector<Value> m_values;
};

class IPerformanceMonitorImpl {
public:
    virtual ~IPerformanceMonitorImpl() = default;
    virtual void StartMeasure(const std::string& from) = 0;
    virtual void AddIdToCurrentMeasure(const std::string& id) = 0;
    virtual void AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data) = 0;
    virtual void EndMeasure(const std::string& to) = 0;
    virtual void GetCommonInfo(AnalyticsFields& map) = 0;
    virtual void Update(float timeStep) = 0;
    virtual const TimeStepMonitor& GetTimeStepMonitor() const = 0;
};

class PerformanceMonitorImpl final : public IPerformanceMonitorImpl {
public:
    // The measures are sent on `eventManager` (none: nothing is sent).
    explicit PerformanceMonitorImpl(std::shared_ptr<GameStates::IEventManager> eventManager);
    void StartMeasure(const std::string& from) override;
    void AddIdToCurrentMeasure(const std::string& id) override;
    void AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data) override;
    void EndMeasure(const std::string& to) override;
    void GetCommonInfo(AnalyticsFields& map) override;
    void Update(float timeStep) override;
    const TimeStepMonitor& GetTimeStepMonitor() const override { return m_timeStepMonitor; }

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    TimeStepMonitor m_timeStepMonitor{{0.05f, 0.001f}};
    std::vector<std::string> m_timeStepMonitorNames{"near", "far"};
    std::vector<TimeStepMonitor::Value> m_timeStepsAtStart;
    std::vector<std::string> m_currentIds;
    std::vector<std::pair<std::string, std::string>> m_arbitraryData;
    float m_currentMeasureTimestamp = 0.0f;
};

class PerformanceMonitorNullImpl final : public IPerformanceMonitorImpl {
public:
    void StartMeasure(const std::string&) override {}
    void AddIdToCurrentMeasure(const std::string&) override {}
    void AddArbitraryDataToCurrentMeasure(const std::string&, const std::string&) override {}
    void EndMeasure(const std::string&) override {}
    void GetCommonInfo(AnalyticsFields&) override {}
    void Update(float) override {}
    const TimeStepMonitor& GetTimeStepMonitor() const override { return m_timeStepMonitor; }

private:
    TimeStepMonitor m_timeStepMonitor{{0.2f}};
};

class PerformanceMonitor final : public Engine::Behaviour {
public:
    PerformanceMonitor();
    // The first monitor becomes the instance; a later one removes its own object.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Sends the measures and the diagnostics on `eventManager`; without one, the service
    // locator's at the first measure.
    void Init(std::shared_ptr<GameStates::IEventManager> eventManager);

    static PerformanceMonitor* Instance();
    static void StartMeasure(const std::string& id);
    static void AddIdToCurrentMeasure(const std::string& id);
    static void AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data);
    static void EndMeasure(const std::string& id);
    static void AddCommonPerfInfo(AnalyticsFields& map);
    // Measures nothing more for the rest of the application's life.
    static void Disable();

    // Walks the application's data, persistent-data, streaming-assets and temporary-cache folders
    // over frames and sends one DiagnosticReportEventArgs at the end.
    void StartIODiagnostics();
    // The same over the given roots, in order.
    void StartIODiagnostics(std::vector<std::string> roots);
    const IPerformanceMonitorImpl& Implementation() const { return *m_perfMon; }

    // True when the directory exists; any error while checking counts as false. A symbolic link
    // is not followed, so a link to a directory counts as no directory.
    static bool SafeToAccessDirectory(const std::string& path);
    // The directory, then each accessible subdirectory, depth first in listing order; a failed
    // listing ends that branch.
    static void FindDirectories(const std::string& path, std::vector<std::string>& found);

private:
    Engine::Routine RunIODiagnostics(std::vector<std::string> roots);
    std::shared_ptr<GameStates::IEventManager> Events();

    std::unique_ptr<IPerformanceMonitorImpl> m_perfMon;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

// The monitor as the callers that look it up see it: the static operations, and the
// diagnostics of the live monitor.
class PerformanceMonitorMeasures final : public IPerformanceMonitor {
public:
    using Interfaces = std::tuple<IPerformanceMonitor>;
    using Dependencies = std::tuple<>;

    void StartMeasure(const std::string& name) override { PerformanceMonitor::StartMeasure(name); }
    void EndMeasure(const std::string& name) override { PerformanceMonitor::EndMeasure(name); }
    void AddIdToCurrentMeasure(const std::string& id) override { PerformanceMonitor::AddIdToCurrentMeasure(id); }
    void AddArbitraryDataToCurrentMeasure(const std::string& key, const std::string& data) override {
        PerformanceMonitor::AddArbitraryDataToCurrentMeasure(key, data);
    }
    void StartIODiagnostics() override {
        if (auto* monitor = PerformanceMonitor::Instance()) monitor->StartIODiagnostics();
    }
};

}  // namespace Brask::Tezra::Analytics
