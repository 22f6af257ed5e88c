/*
 * Works as a small state machine with at most one running initializer, marked by a non-null
 * m_currentType. A start call stores the clock reading and the type, and the matching completion
 * turns them into a duration for the type and its group. The final call adds the total and passes
 * the report on, which also reorders the maps seen through Report().
 */
#include "bootstrap/reporting/InitializationReporter.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "runtime/text/Format.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Bootstrap {

InitializationReporter::InitializationReporter(std::shared_ptr<InitializationReportLogger> reportLogger,
                                               std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                               std::shared_ptr<Commons::LocalTime::ILocalTime> localTime)
    : m_reportLogger(std::move(reportLogger)), m_logger(std::move(logger)), m_localTime(std::move(localTime)) {}

InitializationReporter::~InitializationReporter() = default;

void InitializationReporter::InitializationStarted() { m_initializationStart = m_localTime->Now(); }

// A start while another initializer is open only warns. The new one takes over, and the earlier
// one gets no time recorded.
void InitializationReporter::InitializableStarted(const InitializableMetadata& metadata) {
    if (m_currentType != nullptr) {
        Warn("Starting " + metadata.TypeName + " before " + m_currentTypeName + " is complete.");
    }
    m_currentStart = m_localTime->Now();
    m_currentType = metadata.Type;
    m_currentTypeName = metadata.TypeName;
}

void InitializationReporter::InitializableCompleted(const InitializableMetadata& metadata) {
    // Matched by type, not by name. The early return keeps the open initializer and its start
    // time, so its own completion can still be recorded.
    if (m_currentType == nullptr || metadata.Type != m_currentType) {
        Warn(metadata.TypeName + " was completed, but the reporter was waiting for " +
             (m_currentType != nullptr ? m_currentTypeName : std::string("null")) + " to complete.");
        return;
    }
    float duration = MillisecondsSince(m_currentStart);
    // try_emplace keeps the first time stored under a type name and reports a repeat through
    // `second`.
    if (!m_report.TypeInitializationTime.try_emplace(metadata.TypeName, duration).second) {
        Warn("Initialization Report already contains a value for the initializable " + metadata.TypeName);
    }
    // Initializers of one group add up: 12 ms and then 30 ms make 42 ms.
    m_report.GroupInitializationTime[ToString(metadata.Group)] += duration;
    m_currentType = nullptr;
    m_currentTypeName.clear();
}

void InitializationReporter::InitializationComplete() {
    if (!m_initializationStart) {
        Warn("Trying to complete initialization without starting it first.");
        return;
    }
    if (m_reported) {
        Warn("Cannot report log more than once.");
        return;
    }
    // Measured from InitializationStarted, so the total also covers time spent between
    // initializers and can exceed the sum of the groups.
    m_report.TotalInitializationTime = MillisecondsSince(*m_initializationStart);
    m_reportLogger->LogInitializationReport(m_report);
    m_reported = true;
}

float InitializationReporter::MillisecondsSince(Runtime::DateTime start) const {
    return static_cast<float>((m_localTime->Now() - start).TotalMilliseconds());
}

void InitializationReporter::Warn(const std::string& text) {
    m_logger->LogWarning("InitializationReporter: " + text, {});
}

}  // namespace Brask::Tezra::Bootstrap
