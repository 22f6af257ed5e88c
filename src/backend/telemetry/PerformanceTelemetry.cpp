/*
 * Forwards the manager's start-up to the driver it was given; the factory supplies a driver whose
 * start is already complete.
 */
#include "backend/telemetry/PerformanceTelemetry.h"

#include <utility>

#include "runtime/tasks/Task.h"

namespace Brask::Performance::Telemetry {

GamePerformanceManager::GamePerformanceManager(std::shared_ptr<IPerformanceTelemetryDriver> driver)
    : m_driver(std::move(driver)) {}

// The driver must not be null, since it is used unchecked; its task is returned as it is.
Runtime::Task<void> GamePerformanceManager::InitializeAsync() { return m_driver->InitializeAsync(); }

Runtime::Task<void> NullPerformanceTelemetryDriver::InitializeAsync() { return Runtime::CompletedTask(); }

std::shared_ptr<IPerformanceTelemetryDriver> PerformanceTelemetryDriverFactory::Create() const {
    return std::make_shared<NullPerformanceTelemetryDriver>();
}

}  // namespace Brask::Performance::Telemetry
