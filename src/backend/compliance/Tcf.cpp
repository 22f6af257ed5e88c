/*
 * Runs the TCF consent dialog: it tests whether TCF applies, initialises a session's consent
 * object, shows the dialog when that object requires it, and opens a retry popup after a reported
 * error. ConsentAdapter turns SDK results into ResultAdapter, and TcfService loops on those until
 * success or a failure without an error code. One consent object has to go through the whole
 * sequence, since its dialog queries are read only after its initialisation succeeded. The start
 * flow creates that object per attempt, while the options button keeps its own between
 * initialising and showing.
 */
#include "backend/compliance/Tcf.h"

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/ports/ShellPorts.h"
#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Backend::Compliance {

using Commons::Vantor::TcfErrorCode;

namespace {
ResultAdapter Copied(const Commons::Vantor::TcfResult& result) {
    return ResultAdapter{result.IsSuccess, result.ErrorCode, result.ErrorMessage};
}
}  // namespace

Runtime::Task<ResultAdapter> ConsentAdapter::InitializeAsync() {
    // Offline mode is tested first, so the SDK's consent is not initialised while offline.
    if (m_offlineModeChecker->IsOfflineMode() || !m_consent) co_return ResultAdapter{};
    auto initializing = m_consent->InitializeAsync();
    Commons::Vantor::TcfResult result = co_await initializing;
    co_return Copied(result);
}

Runtime::Task<ResultAdapter> ConsentAdapter::ShowDialogAsync(bool isOptionsDialog) {
    if (!m_consent) co_return ResultAdapter{};
    auto showing = m_consent->ShowDialogAsync(isOptionsDialog);
    Commons::Vantor::TcfResult result = co_await showing;
    co_return Copied(result);
}

// Without a consent object no dialog is required, so callers need no null test of their own.
bool ConsentAdapter::IsDialogRequired() { return m_consent && m_consent->IsDialogRequired(); }

bool ConsentAdapter::IsOptionsDialogRequired() { return m_consent && m_consent->IsOptionsDialogRequired(); }

std::shared_ptr<ConsentAdapter> ConsentFactoryAdapter::Create(std::shared_ptr<::Vantor::ISession> session) {
    // The adapter is made whatever the factory returns; its methods test the wrapped consent for
    // null.
    return std::make_shared<ConsentAdapter>(Commons::Vantor::ConsentFactory::Create(session), m_offlineModeChecker);
}

bool TcfAvailabilityProvider::IsTcfAvailable() { return ::Vantor::Consents::TcfConsentApplies(); }

TcfService::TcfService(std::shared_ptr<ConsentFactoryAdapter> consentFactory,
                       std::shared_ptr<Commons::Vantor::ISessionAdapter> sessionAdapter,
                       std::shared_ptr<TcfAvailabilityProvider> tcfAvailabilityProvider,
                       std::shared_ptr<ConfigurationProvider> consentConfiguration,
                       std::shared_ptr<StartScreen::IRetryPopupFactory> retryPopupFactory,
                       std::shared_ptr<Online::IConnectionChecker> connectionChecker,
                       std::shared_ptr<AppTrackingTransparencyStatusProvider> attStatusProvider,
                       std::shared_ptr<Backend::Vantor::ISessionManager> offlineModeChecker)
    : m_consentFactory(std::move(consentFactory)),
      m_sessionAdapter(std::move(sessionAdapter)),
      m_tcfAvailabilityProvider(std::move(tcfAvailabilityProvider)),
      m_consentConfiguration(std::move(consentConfiguration)),
      m_retryPopupFactory(std::move(retryPopupFactory)),
      m_connectionChecker(std::move(connectionChecker)),
      m_attStatusProvider(std::move(attStatusProvider)),
      m_offlineModeChecker(std::move(offlineModeChecker)) {}

bool TcfService::AttAcceptedOrNotRequired() {
    return !m_attStatusProvider->ConsentRequired() || m_attStatusProvider->IsAccepted();
}

// Cheap refusals come first: the platform is asked only once the configuration and tracking status
// allow it. ignoreAtt skips the tracking test alone; with UseTcf off the answer is false either
// way.
bool TcfService::UseTcfConsent(bool ignoreAtt) {
    if (!m_consentConfiguration->GetConfiguration().UseTcf) return false;
    if (!ignoreAtt && !AttAcceptedOrNotRequired()) return false;
    return m_tcfAvailabilityProvider->IsTcfAvailable();
}

Runtime::Task<bool> TcfService::UseTcfConsentAsync(bool ignoreAtt) {
    // A loop rather than the recursion: each round waits for the player's retry.
    for (bool first = true;; first = false) {
        auto check = m_connectionChecker->CheckConnectionAsync(false, false, false);
        const bool connected = co_await check;
        // ignoreAtt counts in the first round only. With ignoreAtt true and a connection at once,
        // the tracking status is skipped; if the first check fails and the second connects, a
        // required but unaccepted tracking consent gives false.
        if (connected) co_return UseTcfConsent(first ? ignoreAtt : false);
        auto retry = m_retryPopupFactory->Create();
        co_await retry;
    }
}

std::shared_ptr<ConsentAdapter> TcfService::CreateConsent() {
    return m_consentFactory->Create(m_sessionAdapter->GetAdaptee());
}

// Returns true when the caller should try again, after the retry popup has completed; false when
// the result carries no error code, which ends the caller's loop.
Runtime::Task<bool> TcfService::HandleInitializationErrorAsync(ResultAdapter result) {
    if (result.ErrorCode == TcfErrorCode::None) co_return false;
    Engine::Debug::LogWarning(result.ErrorMessage.value_or(""));
    auto retry = m_retryPopupFactory->Create();
    co_await retry;
    co_return true;
}

// Rounds are unlimited and reuse the same consent. The by-value pointer keeps it alive across the
// waits, but nothing here does so for the service, which must outlive the task.
Runtime::Task<bool> TcfService::InitializeAsync(std::shared_ptr<ConsentAdapter> consent) {
    for (;;) {
        auto initializing = consent->InitializeAsync();
        ResultAdapter result = co_await initializing;
        if (result.IsSuccess) co_return true;
        auto handling = HandleInitializationErrorAsync(result);
        const bool retried = co_await handling;
        if (!retried) co_return false;
    }
}

Runtime::Task<bool> TcfService::IsDialogRequiredAsync(std::shared_ptr<ConsentAdapter> consent) {
    auto initializing = InitializeAsync(consent);
    const bool initialized = co_await initializing;
    // The short circuit matters: the consent is queried only after a successful initialisation.
    co_return initialized && consent->IsDialogRequired();
}

Runtime::Task<bool> TcfService::IsOptionsDialogRequiredAsync(std::shared_ptr<ConsentAdapter> consent) {
    auto initializing = InitializeAsync(consent);
    const bool initialized = co_await initializing;
    co_return initialized && consent->IsOptionsDialogRequired();
}

// A retry shows the dialog again without initialising again. The task also completes on a failure
// without an error code, so completion does not prove that the player answered.
Runtime::Task<void> TcfService::ShowDialogAsync(std::shared_ptr<ConsentAdapter> consent, bool isOptionDialog) {
    for (;;) {
        auto showing = consent->ShowDialogAsync(isOptionDialog);
        ResultAdapter result = co_await showing;
        if (result.IsSuccess) co_return;
        auto handling = HandleInitializationErrorAsync(result);
        const bool retried = co_await handling;
        if (!retried) co_return;
    }
}

// Does not consult UseTcfConsent; whether TCF applies is for the caller to settle beforehand.
Runtime::Task<void> TcfService::TryObtainTcfConsentAsync() {
    if (m_offlineModeChecker->IsOfflineMode()) co_return;
    auto consent = CreateConsent();
    auto required = IsDialogRequiredAsync(consent);
    const bool isRequired = co_await required;
    if (!isRequired) co_return;
    auto showing = ShowDialogAsync(consent, false);
    co_await showing;
}

Runtime::Task<void> TcfOptionButtonBehavior::InitializeAsync() {
    // Stored before the wait, because ShowDialogAsync later needs this same initialised object.
    m_consent = m_tcfService->CreateConsent();
    auto required = m_tcfService->IsOptionsDialogRequiredAsync(m_consent);
    m_isOptionDialogRequired = co_await required;
}

Runtime::Task<void> TcfOptionButtonBehavior::ShowDialogAsync() {
    // InitializeAsync must have run first: the service dereferences the consent without a null
    // test.
    return m_tcfService->ShowDialogAsync(m_consent, true);
}

}  // namespace Brask::Tezra::Backend::Compliance
