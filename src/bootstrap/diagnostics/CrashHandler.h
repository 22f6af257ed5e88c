#pragma once
// Reports the first error of an application run: listens to the engine log (errors, asserts,
// exceptions) and to unhandled errors; once configured, drops messages that a crash filter
// matches, collects metadata and hands the error to each exception tracker in turn. Credentials
// and purchase data are removed from the message, stack trace and metadata before any tracker
// sees them.
//
// Main thread only. The handler must outlive the reports it starts (it is an application-long
// singleton).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bootstrap/diagnostics/CrashReportingConfig.h"
#include "bootstrap/diagnostics/LogListener.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class ICrashFilter;
class ICrashReportingMetadataProvider;
class IExceptionTracker;
namespace Models {
class WrappedException;
}

class CrashHandler {
public:
    // `isEditor`: running inside the engine's editor, where reports need ShouldCaptureInEditor.
    CrashHandler(std::shared_ptr<ICrashReportingMetadataProvider> metadataProvider,
                 std::shared_ptr<ILogListener> logListener,
                 std::vector<std::shared_ptr<IExceptionTracker>> exceptionTrackers, bool isEditor = false);
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    void InitializeConfig(std::shared_ptr<ICrashFilter> filter, const Config::CrashReportingConfig& config);
    bool ShouldSkipCaptureInEditor() const;
    void Dispose();

    // Completes when every tracker has had the error (or at once when it is not reported).
    Runtime::Task<void> HandleExceptionAsync(std::shared_ptr<const Models::WrappedException> e);

private:
    void OnLog(std::string_view logText, std::string_view stackTrace, Engine::LogType type);
    void OnUnhandledException(const std::exception_ptr& error);

    std::shared_ptr<ICrashReportingMetadataProvider> m_metadataProvider;
    std::shared_ptr<ILogListener> m_logListener;
    std::vector<std::shared_ptr<IExceptionTracker>> m_exceptionTrackers;
    bool m_hasReceivedException = false;
    std::optional<Config::CrashReportingConfig> m_config;
    std::shared_ptr<ICrashFilter> m_crashFilter;
    bool m_isEditor;
    std::optional<CallbackId> m_logSubscription;
    std::optional<CallbackId> m_exceptionSubscription;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
