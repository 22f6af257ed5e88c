/*
 * Tracks and changes the state of an account erasure through asynchronous calls to the eraser, and
 * opens the privacy page. EraserService keeps the last state in m_erasureState, and each answer
 * updates it before the caller's callback runs. EraserController adds a status that says whether
 * that state came from a successful refresh, and answers its questions from the two together. A
 * Refresh therefore has to succeed before the controller reports an erasure as scheduled or lets a
 * cancel through.
 */
#include "backend/compliance/Eraser.h"

#include <ctime>

#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocale.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

// Calling an empty std::function throws std::bad_function_call, so an absent callback is skipped
// here.
void EraserCall(const Callback& callback) {
    if (callback) callback();
}

// The prefix brings its own separator: "Failed: ", 7 and "timeout" give "Failed: 7 - timeout".
std::string Failure(const char* what, int32_t code, const std::string& message) {
    return std::string(what) + std::to_string(code) + " - " + message;
}

}  // namespace

std::string EraserExtensions::TimeToString(int64_t unixSeconds) {
    // Zero means no time is known; without this check it would print as a moment around the start
    // of 1970.
    if (unixSeconds == 0) return "n/a";
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Fills the caller's own struct instead of a shared static one, and returns null when the time
    // cannot be represented.
    if (!localtime_r(&moment, &local)) return "n/a";
    char text[32];
    // The pattern yields 17 characters, such as "05/03/24 14:07:09", so it fits the 32-byte buffer
    // along with its terminator.
    const size_t length = std::strftime(text, sizeof text, "%d/%m/%y %H:%M:%S", &local);
    return std::string(text, length);
}

std::string EraserExtensions::ToDebugString(const ::Vantor::Erasure& erasure) {
    return "State: " + Runtime::EnumToString(erasure.State) + ", LastModified: " + TimeToString(erasure.LastModified);
}

EraserService::EraserService(EraserSource eraser, std::shared_ptr<ISessionProvider> sessionProvider,
                             std::shared_ptr<Frameworks::Localization::ILocale> locale,
                             std::shared_ptr<IPrivacyWebAdapter> privacyWeb,
                             std::shared_ptr<Logging::IDebugLogger> logger,
                             std::shared_ptr<::Brask::Tezra::Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_eraser(std::move(eraser)),
      m_sessionProvider(std::move(sessionProvider)),
      m_locale(std::move(locale)),
      m_privacyWeb(std::move(privacyWeb)),
      m_debugLogger(std::move(logger)),
      m_offlineModeChecker(std::move(offlineModeChecker)) {
    // Checks only that there is a function to ask; the eraser itself is fetched at each operation.
    if (!m_eraser) throw Runtime::ArgumentNullException("eraser");
    if (!m_sessionProvider) throw Runtime::ArgumentNullException("sessionProvider");
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
    if (!m_privacyWeb) throw Runtime::ArgumentNullException("privacyWeb");
    if (!m_debugLogger) throw Runtime::ArgumentNullException("logger");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

void EraserService::RefreshErasureState(Callback onSuccess, Callback onError) {
    // Cleared before anything can fail, so an offline or failed refresh leaves "not scheduled" and
    // not an outdated answer. That value alone does not tell "none scheduled" from "no answer";
    // the callback that runs does.
    m_erasureState = ::Vantor::ErasureState::StateNotScheduled;
    m_debugLogger->Log("[EraserService] refreshing erasure state");
    if (m_offlineModeChecker->IsOfflineMode()) {
        m_debugLogger->Log("[EraserService] refresh aborted due to offline mode");
        EraserCall(onError);
        return;
    }
    // The eraser is fetched anew for each request, so a replaced one is picked up. The callbacks
    // hold a plain this pointer, so the service must outlive the pending request.
    m_eraser()->GetErasureState(
        [this, onSuccess](const ::Vantor::Erasure& erasure) {
            m_debugLogger->Log("[EraserService] erasure state received:\r\n" +
                               EraserExtensions::ToDebugString(erasure));
            // Stored before the callback, because CancelErasure's continuation reads
            // m_erasureState as soon as it is called.
            m_erasureState = erasure.State;
            EraserCall(onSuccess);
        },
        [this, onError](int32_t code, const std::string& message) {
            m_debugLogger->LogWarning(Failure("[EraserService] Failed to refresh erasure state: ", code, message), {});
            EraserCall(onError);
        });
}

void EraserService::RequestErasure(Callback onSuccess, Callback onError) {
    // Unlike a refresh, this neither checks offline mode nor clears the state first; after a
    // failure the previous state stands.
    m_eraser()->RequestErasure(
        [this, onSuccess](const ::Vantor::Erasure& erasure) {
            m_debugLogger->Log("[EraserService] erasure requested:\r\n" + EraserExtensions::ToDebugString(erasure));
            m_erasureState = erasure.State;
            EraserCall(onSuccess);
        },
        [this, onError](int32_t code, const std::string& message) {
            m_debugLogger->LogWarning(Failure("[EraserService] Failed to request erasure: ", code, message), {});
            EraserCall(onError);
        });
}

void EraserService::CancelErasure(Callback onSuccess, Callback onError) {
    m_debugLogger->Log("[EraserService] canceling erasure");
    // The stored state may be out of date, so it is fetched again before deciding. This also
    // brings in the offline check: when offline, the cancel ends in onError.
    RefreshErasureState(
        [this, onSuccess, onError] {
            // Nothing to cancel counts as success. Any other state, even one in progress, goes on
            // to the eraser, whose answer decides.
            if (m_erasureState == ::Vantor::ErasureState::StateNotScheduled) {
                m_debugLogger->Log("[EraserService] erasure not scheduled");
                EraserCall(onSuccess);
                return;
            }
            m_eraser()->CancelErasure(
                [this, onSuccess] {
                    m_debugLogger->Log("[EraserService] erasure cancelled");
                    // The cancel answer carries no erasure, so the new state is set by hand.
                    m_erasureState = ::Vantor::ErasureState::StateNotScheduled;
                    EraserCall(onSuccess);
                },
                [this, onError](int32_t code, const std::string& message) {
                    m_debugLogger->LogWarning(Failure("[EraserService] Failed to cancel erasure: ", code, message), {});
                    EraserCall(onError);
                });
        },
        [this, onError] {
            m_debugLogger->LogWarning("[EraserService] Cant cancel erasure without first refreshing erasure state", {});
            EraserCall(onError);
        });
}

void EraserService::OpenPrivacyWeb() {
    auto session = m_sessionProvider->Get();
    const std::string locale = m_locale->CurrentLocale();
    m_debugLogger->Log("[EraserService] opening privacy web with locale: " + locale);
    // Without a session the page is opened with a null session and no extra arguments.
    m_privacyWeb->Open(session ? session->GetAdaptee() : nullptr, locale, {});
}

EraserController::EraserController(std::shared_ptr<IEraserService> eraserService,
                                   std::shared_ptr<Logging::IDebugLogger> logger)
    : m_eraserService(std::move(eraserService)), m_debugLogger(std::move(logger)) {
    if (!m_eraserService) throw Runtime::ArgumentNullException("eraserService");
    if (!m_debugLogger) throw Runtime::ArgumentNullException("logger");
}

void EraserController::Refresh(Callback onSuccess, Callback onError) {
    // Reset before the call, since a service such as FakeEraserService answers inside it;
    // resetting afterwards would wipe out the result. Until the answer arrives, both questions
    // below return false.
    m_status = ControllerStatus::NotInitialized;
    m_eraserService->RefreshErasureState(
        [this, onSuccess] {
            m_status = ControllerStatus::Initialized;
            EraserCall(onSuccess);
        },
        [this, onError] {
            m_status = ControllerStatus::Error;
            EraserCall(onError);
        });
}

bool EraserController::IsErasureScheduled() const {
    // False here can also mean "not known yet" or "the refresh failed"; Status tells these apart.
    if (m_status != ControllerStatus::Initialized) return false;
    const auto state = m_eraserService->ErasureState();
    // An erasure under way or already finished still counts as scheduled, though only
    // StateScheduled can be cancelled.
    return state == ::Vantor::ErasureState::StateScheduled || state == ::Vantor::ErasureState::StateInProgress ||
           state == ::Vantor::ErasureState::StateSucceeded;
}

bool EraserController::IsErasureCancelable() const {
    return m_status == ControllerStatus::Initialized &&
           m_eraserService->ErasureState() == ::Vantor::ErasureState::StateScheduled;
}

// Leaves m_status alone: if no refresh has succeeded, IsErasureScheduled stays false even after a
// successful request.
void EraserController::RequestErasure(Callback onSuccess, Callback onError) {
    m_eraserService->RequestErasure(std::move(onSuccess), std::move(onError));
}

void EraserController::CancelErasure(Callback onSuccess, Callback onError) {
    // Also stops a cancel made before a successful Refresh, as the state is not yet trusted.
    if (!IsErasureScheduled()) {
        m_debugLogger->LogWarning("[EraserController] Failed to cancel erasure: Erasure is not scheduled.", {});
        EraserCall(onError);
        return;
    }
    // Reached with StateInProgress or StateSucceeded, which pass the first check but are too late
    // to cancel.
    if (!IsErasureCancelable()) {
        m_debugLogger->LogWarning("[EraserController] Failed to cancel erasure: Erasure is not cancelable.", {});
        EraserCall(onError);
        return;
    }
    // The service refreshes again by itself without touching m_status. If that refresh fails, the
    // status stays Initialized while the state reads as not scheduled.
    m_eraserService->CancelErasure(std::move(onSuccess), std::move(onError));
}

void EraserController::OpenPrivacyWeb() { m_eraserService->OpenPrivacyWeb(); }

DataEraserWebViewProvider::DataEraserWebViewProvider(std::shared_ptr<ISessionProvider> sessionService,
                                                     std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                                     std::shared_ptr<IPrivacyWebAdapter> privacyWebAdapter)
    : m_sessionService(std::move(sessionService)),
      m_locale(std::move(locale)),
      m_privacyWebAdapter(std::move(privacyWebAdapter)) {
    if (!m_sessionService) throw Runtime::ArgumentNullException("sessionService");
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
    if (!m_privacyWebAdapter) throw Runtime::ArgumentNullException("privacyWebAdapter");
}

void DataEraserWebViewProvider::Open() {
    auto session = m_sessionService->Get();
    const std::string locale = m_locale->CurrentLocale();
    // This argument is what sets the call apart from EraserService::OpenPrivacyWeb, which passes
    // none.
    const ::Vantor::StringMap arguments{{"scrollToErasure", "true"}};
    m_privacyWebAdapter->Open(session ? session->GetAdaptee() : nullptr, locale, arguments);
}

}  // namespace Brask::Tezra::Commons::Vantor
