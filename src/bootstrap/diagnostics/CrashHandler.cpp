/*
 * Two callbacks on the log listener feed one path: OnLog and OnUnhandledException each wrap what
 * they get and start HandleExceptionAsync without awaiting it. That coroutine checks the
 * configuration, the editor rule, the one-report flag and the filter, then gathers metadata,
 * sanitizes everything and awaits the trackers in list order. InitializeConfig opens the path. An
 * error that arrives earlier is dropped, not queued, and does not use up the single report.
 */
#include "bootstrap/diagnostics/CrashHandler.h"

#include <typeinfo>

#include "bootstrap/diagnostics/CrashFilter.h"
#include "bootstrap/diagnostics/CrashModels.h"
#include "bootstrap/diagnostics/CrashReportSanitizer.h"
#include "bootstrap/diagnostics/CrashReportingMetadataProvider.h"
#include "bootstrap/diagnostics/ExceptionTrackers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

namespace {
// Awaits one tracker and drops its error, so that a failing tracker never stops the next.
Runtime::Task<void> TrackSafelyAsync(std::shared_ptr<IExceptionTracker> tracker,
                                     std::shared_ptr<const Models::WrappedException> e,
                                     std::shared_ptr<const Models::ExceptionMetadata> metadata) {
    try {
        co_await tracker->TrackExceptionAsync(std::move(e), std::move(metadata));
    } catch (...) {
        // A warning: the handler ignores warnings, so this cannot feed it again.
        Engine::Debug::LogWarning("[CrashHandler] An exception tracker failed: " +
                                  Runtime::MessageOf(std::current_exception()));
    }
}
}  // namespace

// A default-built filter fills m_crashFilter so that the pointer is set before InitializeConfig
// replaces it.
CrashHandler::CrashHandler(std::shared_ptr<ICrashReportingMetadataProvider> metadataProvider,
                           std::shared_ptr<ILogListener> logListener,
                           std::vector<std::shared_ptr<IExceptionTracker>> exceptionTrackers, bool isEditor)
    : m_metadataProvider(std::move(metadataProvider)),
      m_logListener(std::move(logListener)),
      m_exceptionTrackers(std::move(exceptionTrackers)),
      m_crashFilter(std::make_shared<CrashFilter>()),
      m_isEditor(isEditor) {
    // Both callbacks capture the raw this pointer, so their ids are kept for Dispose to remove
    // them before the handler goes away.
    m_logSubscription = m_logListener->AddLogCallback(
        [this](std::string_view text, std::string_view trace, Engine::LogType type) { OnLog(text, trace, type); });
    m_exceptionSubscription =
        m_logListener->AddUnhandledExceptionCallback([this](const std::exception_ptr& e) { OnUnhandledException(e); });
}

CrashHandler::~CrashHandler() { Dispose(); }

// Clearing the ids makes a second call harmless: an explicit Dispose followed by the destructor
// removes each callback once.
void CrashHandler::Dispose() {
    if (m_logSubscription) m_logListener->RemoveLogCallback(*m_logSubscription);
    if (m_exceptionSubscription) m_logListener->RemoveUnhandledExceptionCallback(*m_exceptionSubscription);
    m_logSubscription.reset();
    m_exceptionSubscription.reset();
}

// The filter must not be null, since HandleExceptionAsync calls it unchecked. The metadata
// provider gets the configuration before any tracker is initialized. A second call initializes the
// trackers again but does not reset m_hasReceivedException.
void CrashHandler::InitializeConfig(std::shared_ptr<ICrashFilter> filter, const Config::CrashReportingConfig& config) {
    m_crashFilter = std::move(filter);
    m_config = config;
    m_metadataProvider->SetConfig(config);
    for (const auto& tracker : m_exceptionTrackers) tracker->Initialize();
}

// Without a configuration this is true even outside the editor. With one, it is true only when
// m_isEditor is set and ShouldCaptureInEditor is false.
bool CrashHandler::ShouldSkipCaptureInEditor() const {
    return !m_config || (m_isEditor && !m_config->ShouldCaptureInEditor);
}

void CrashHandler::OnLog(std::string_view logText, std::string_view stackTrace, Engine::LogType type) {
    if (type != Engine::LogType::Error && type != Engine::LogType::Assert && type != Engine::LogType::Exception) return;
    // The views are copied into owned strings because the report may still be running after this
    // callback returns.
    auto task =
        HandleExceptionAsync(std::make_shared<Models::WrappedException>(std::string(logText), std::string(stackTrace)));
    (void)task;
}

void CrashHandler::OnUnhandledException(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so it is stopped here.
    if (!error) return;
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the catch clauses sort
        // it by type.
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        // Only the base kind itself: derived kinds are reported through the log instead.
        if (typeid(e) != typeid(Runtime::Exception)) return;
        auto task = HandleExceptionAsync(std::make_shared<Models::WrappedException>(e.Message(), e.StackTrace()));
        (void)task;
    } catch (...) {
        // Not a Runtime kind: reported through the log, not here.
    }
}

Runtime::Task<void> CrashHandler::HandleExceptionAsync(std::shared_ptr<const Models::WrappedException> e) {
    if (ShouldSkipCaptureInEditor() || m_hasReceivedException) co_return;
    // The filter sees the raw message, and runs before the flag is set, so a filtered error leaves
    // the single report free for a later one.
    if (m_crashFilter->MatchesAnyFilter(e->Message())) co_return;
    // Set before the first co_await: an error that arrives while metadata or a tracker is pending
    // finds the flag set and returns at the top.
    m_hasReceivedException = true;

    std::shared_ptr<Models::ExceptionMetadata> metadata;
    try {
        metadata = co_await m_metadataProvider->GetExceptionMetadata();
    } catch (...) {
        Engine::Debug::LogWarning("[CrashHandler] Collecting crash metadata failed, the error is not reported: " +
                                  Runtime::MessageOf(std::current_exception()));
        // The flag stays set on this path, so later errors are not reported either.
        co_return;
    }
    metadata->GameStateData = CrashReportSanitizer::Sanitize(metadata->GameStateData);
    if (metadata->AnalyticsData) metadata->AnalyticsData = CrashReportSanitizer::Sanitize(*metadata->AnalyticsData);
    // The incoming error is const and shared, so a sanitized copy is built, and the trackers
    // receive only that copy.
    auto report = std::make_shared<const Models::WrappedException>(CrashReportSanitizer::Sanitize(e->Message()),
                                                                   CrashReportSanitizer::Sanitize(e->StackTrace()));
    std::shared_ptr<const Models::ExceptionMetadata> shared = metadata;
    for (const auto& tracker : m_exceptionTrackers) co_await TrackSafelyAsync(tracker, report, shared);
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
