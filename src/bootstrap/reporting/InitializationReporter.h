#pragma once
// Times one scheduling run: each initializer and each initialization group,
// against the device's local clock. The scheduler calls InitializationStarted,
// then InitializableStarted and InitializableCompleted around every
// initializer, then InitializationComplete, which hands the report to the
// report logger once.
//
// The reporter never raises: a call out of that pattern logs a warning
// ("InitializationReporter: ...") and leaves the report as it was.
//
// One reporter per scheduling run. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/reporting/InitializationReport.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::LocalTime {
class ILocalTime;
}
namespace Runtime {
class TypeInfo;
}

namespace Brask::Tezra::Bootstrap {

struct InitializableMetadata;
class InitializationReportLogger;

class InitializationReporter {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<InitializationReportLogger>, std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<Commons::LocalTime::ILocalTime>>;

    InitializationReporter(std::shared_ptr<InitializationReportLogger> reportLogger,
                           std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                           std::shared_ptr<Commons::LocalTime::ILocalTime> localTime);
    ~InitializationReporter();

    void InitializationStarted();
    void InitializableStarted(const InitializableMetadata& metadata);
    void InitializableCompleted(const InitializableMetadata& metadata);
    void InitializationComplete();

    const InitializationReport& Report() const { return m_report; }

private:
    float MillisecondsSince(Runtime::DateTime start) const;
    void Warn(const std::string& text);

    std::shared_ptr<InitializationReportLogger> m_reportLogger;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<Commons::LocalTime::ILocalTime> m_localTime;

    InitializationReport m_report;
    std::optional<Runtime::DateTime> m_initializationStart;
    Runtime::DateTime m_currentStart;
    // Null between initializers.
    const Runtime::TypeInfo* m_currentType = nullptr;
    std::string m_currentTypeName;
    bool m_reported = false;
};

}  // namespace Brask::Tezra::Bootstrap
