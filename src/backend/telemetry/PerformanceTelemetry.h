#pragma once
// The frame of performance telemetry: a manager over an exchangeable
// measuring driver, made ready at start-up. The only driver measures nothing.
//
// Threads: main thread only.

#include <memory>
#include <stack>

#include "runtime/tasks/Fwd.h"

namespace Brask::Performance::Telemetry {

class IPerformanceTelemetryContext {
public:
    virtual ~IPerformanceTelemetryContext() = default;
};

class IPerformanceTelemetryDriver {
public:
    virtual ~IPerformanceTelemetryDriver() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

class IGamePerformanceManager {
public:
    virtual ~IGamePerformanceManager() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

class GamePerformanceManager final : public IGamePerformanceManager {
public:
    explicit GamePerformanceManager(std::shared_ptr<IPerformanceTelemetryDriver> driver);

    // The driver's start.
    Runtime::Task<void> InitializeAsync() override;

private:
    // Open event measurements and open groups of them.
    std::stack<std::shared_ptr<IPerformanceTelemetryContext>> m_eventHandles;
    std::stack<std::shared_ptr<IPerformanceTelemetryContext>> m_groupHandles;
    std::shared_ptr<IPerformanceTelemetryDriver> m_driver;
};

class NullPerformanceTelemetryDriver final : public IPerformanceTelemetryDriver {
public:
    Runtime::Task<void> InitializeAsync() override;
};

class PerformanceTelemetryDriverFactory {
public:
    std::shared_ptr<IPerformanceTelemetryDriver> Create() const;
};

}  // namespace Brask::Performance::Telemetry
