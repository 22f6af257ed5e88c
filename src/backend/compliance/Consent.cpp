/*
 * Consents travel from the platform through the service's cache to the controller, and answers
 * travel back the same way. A fetch fills a map keyed by consent id; the controller lets callers
 * read it only while its status is Initialized, so its Initialize has to succeed before consents
 * can be read or answered. Callbacks carry each result, and the task-returning methods wrap those
 * callbacks into a bool. A written answer triggers a refetch inside the service, which leaves the
 * controller's status alone. The tracking provider sits on top and asks the controller whether the
 * ads consent is still open.
 */
#include "backend/compliance/Consent.h"

#include "backend/compliance/ConsentConfiguration.h"
#include "backend/sdk/VantorServices.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocale.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Backend::Compliance {

using ::Vantor::ConsentsAnswer;
using ::Vantor::ConsentsErrorCode;

// The map is created here and its pointer is never reseated, so a look-up before the first fetch
// simply finds nothing.
ConsentService::ConsentService(std::shared_ptr<Commons::Vantor::IConsentsServiceProvider> consentsServiceProvider,
                               std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                               std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_consentsServiceProvider(std::move(consentsServiceProvider)),
      m_debugLogger(std::move(debugLogger)),
      m_locale(std::move(locale)),
      m_consents(std::make_shared<std::unordered_map<std::string, ::Vantor::Consent>>()) {}

void ConsentService::Initialize(Success onSuccess, Error onError) {
    auto consents = m_consentsServiceProvider->GetConsentsService();
    // Read at each call, so a refetch after a language change asks for the texts in the new
    // locale.
    const std::string locale = m_locale->CurrentLocale();
    // The callbacks capture these shared pointers rather than the service, which may be gone by
    // the time the platform answers.
    auto cache = m_consents;
    auto logger = m_debugLogger;
    consents->GetConsents(
        locale,
        [cache, onSuccess](const std::vector<::Vantor::Consent>& list) {
            // Built apart and moved over in one step, so ids the platform no longer sends
            // disappear. Consents without an id share the empty key, and only the last of them is
            // kept.
            std::unordered_map<std::string, ::Vantor::Consent> fetched;
            for (const ::Vantor::Consent& consent : list) fetched[consent.Id.value_or("")] = consent;
            *cache = std::move(fetched);
            // Called after the cache is replaced, so the callback already reads the new consents.
            if (onSuccess) onSuccess();
        },
        [logger, onError](ConsentsErrorCode code, const std::string& message) {
            logger->LogWarning(
                "[ConsentService] Failed to get consentsAdapter: " + Runtime::EnumToString(code) + " - " + message, {});
            if (onError) onError(code);
        });
}

// Returns a copy, which stays valid when a later fetch replaces the map.
std::optional<::Vantor::Consent> ConsentService::TryGetConsent(const std::string& consentId) {
    auto found = m_consents->find(consentId);
    if (found == m_consents->end()) return std::nullopt;
    return found->second;
}

void ConsentService::UpdateAnswer(const std::string& consentId, ConsentsAnswer answer, std::function<void()> onSuccess,
                                  std::function<void()> onError) {
    auto found = m_consents->find(consentId);
    if (found == m_consents->end()) {
        m_debugLogger->LogWarning("[ConsentService] consent with id: {0} does not exist", {consentId});
        if (onError) onError();
        return;
    }
    // The platform is told which version was answered: the one cached at this moment. It is copied
    // out because a later fetch replaces the map and invalidates the iterator.
    const std::string version = found->second.Version.value_or("");
    // The refetch runs through this service's own state, which the callbacks keep alive.
    ConsentService refetcher = *this;
    auto logger = m_debugLogger;
    m_consentsServiceProvider->GetConsentsService()->UpdateAnswer(
        consentId, version, answer,
        [refetcher, logger, consentId, answer, onSuccess]() mutable {
            logger->Log("[ConsentService] answer for consent " + consentId + " updated to " +
                        Runtime::EnumToString(answer));
            // Runs before the refetch starts, so the callback still reads the old answer. With
            // NotAnswered cached and Yes just written, TryGetConsent here still gives NotAnswered.
            if (onSuccess) onSuccess();
            // No callbacks are passed: a failed refetch is only logged, and the written answer
            // still counts as a success for the caller.
            refetcher.Initialize(nullptr, nullptr);
        },
        [logger, onError](ConsentsErrorCode code, const std::string& message) {
            logger->LogWarning(
                "[ConsentService] failed to update consent answer: " + Runtime::EnumToString(code) + " : " + message,
                {});
            if (onError) onError();
        });
}

ConsentController::ConsentController(std::shared_ptr<IConsentService> consentService,
                                     std::shared_ptr<Backend::Vantor::ISessionManager> offlineModeChecker)
    : m_consentService(std::move(consentService)), m_offlineModeChecker(std::move(offlineModeChecker)) {}

void ConsentController::Initialize(bool isExistingUser, bool isLoggedIn, std::function<void()> onSuccess,
                                   std::function<void()> onError) {
    // A second call during a running fetch is refused, not queued; its onError says nothing about
    // how the first one ends.
    if (m_offlineModeChecker->IsOfflineMode() || m_isInitializing) {
        if (onError) onError();
        return;
    }
    // Hides the cached consents from readers until the new fetch succeeds.
    m_status = ControllerStatus::NotInitialized;
    // Set before the service is called, since a service may call back inside Initialize, as
    // FakeConsentService does. Set afterwards, the flag would stay true and block every later
    // call.
    m_isInitializing = true;
    m_consentService->Initialize(
        [this, onSuccess] {
            // Status and flag change before the caller's callback, so that callback can read
            // consents or start another Initialize.
            m_status = ControllerStatus::Initialized;
            m_isInitializing = false;
            if (onSuccess) onSuccess();
        },
        [this, isExistingUser, isLoggedIn, onSuccess, onError](ConsentsErrorCode code) {
            m_status = ControllerStatus::Error;
            m_isInitializing = false;
            // For an existing player NetworkError goes on whether logged in or not, while
            // OtherError goes on only when not logged in. A new player gets onError for every
            // code.
            const bool goOn = isExistingUser && (code == ConsentsErrorCode::NetworkError ||
                                                 (code == ConsentsErrorCode::OtherError && !isLoggedIn));
            if (goOn) {
                // The status stays Error here, so onSuccess means only that the player may
                // continue: look-ups still give nothing and AcceptConsent still fails.
                if (onSuccess) onSuccess();
            } else if (onError) {
                onError();
            }
        });
}

void ConsentController::AcceptConsent(const std::string& consentId, std::function<void()> onSuccess,
                                      std::function<void()> onError) {
    if (!IsInitialized()) {
        if (onError) onError();
        return;
    }
    m_consentService->UpdateAnswer(consentId, ConsentsAnswer::Yes, std::move(onSuccess), std::move(onError));
}

std::optional<::Vantor::Consent> ConsentController::TryGetConsent(const std::string& consentId) {
    if (!IsInitialized()) return std::nullopt;
    return m_consentService->TryGetConsent(consentId);
}

// An unknown consent, or a controller that is not initialised, gives false, so no prompt is asked
// for on missing data.
bool ConsentController::IsUserConsentRequired(const std::string& consentId) {
    auto consent = TryGetConsent(consentId);
    return consent.has_value() && consent->Answer == ConsentsAnswer::NotAnswered;
}

namespace {
// A task that one of two callbacks completes; a second call is ignored.
struct BoolCompletion {
    // Each callback holds its own copy of the source, and all copies complete the one task, so the
    // callbacks may outlive this struct.
    Runtime::TaskCompletionSource<bool> source;
    std::function<void()> Yes() const {
        return [source = source]() mutable { source.TrySetResult(true); };
    }
    std::function<void()> No() const {
        return [source = source]() mutable { source.TrySetResult(false); };
    }
};
}  // namespace

// True means the platform took the answer, not that the cache shows it yet; GetConsentAnswerAsync
// refetches before reading.
Runtime::Task<bool> ConsentController::UpdateAnswerAsync(std::string consentId, ConsentsAnswer answer) {
    if (!IsInitialized()) return Runtime::FromResult(false);
    BoolCompletion completion;
    m_consentService->UpdateAnswer(consentId, answer, completion.Yes(), completion.No());
    return completion.source.Task();
}

Runtime::Task<ConsentsAnswer> ConsentController::GetConsentAnswerAsync(std::string consentId) {
    auto refresh = RefreshConsentsAsync();
    // The result is dropped on purpose: after a failed refresh the previously cached answer is
    // still used.
    co_await refresh;
    auto consent = TryGetConsent(consentId);
    // NotAnswered can therefore also mean an unknown id or a controller that is not initialised,
    // even when the refresh succeeded.
    co_return consent.has_value() ? consent->Answer : ConsentsAnswer::NotAnswered;
}

// Goes straight to the service, past the offline check and the m_isInitializing guard of
// Initialize, so it can overlap a running initialisation.
Runtime::Task<bool> ConsentController::RefreshConsentsAsync() {
    BoolCompletion completion;
    auto no = completion.No();
    m_consentService->Initialize(completion.Yes(), [no](ConsentsErrorCode) { no(); });
    return completion.source.Task();
}

// True can come with status Error, when an existing player is let through after a failed fetch;
// check IsInitialized before relying on consents.
Runtime::Task<bool> ConsentController::InitializeAsync(bool isExistingUser, bool isLoggedIn) {
    BoolCompletion completion;
    Initialize(isExistingUser, isLoggedIn, completion.Yes(), completion.No());
    return completion.source.Task();
}

namespace {
// The member pointer picks which optional text of the section is returned.
template <class Member>
std::string SectionPart(const ::Vantor::Consent& consent, const std::string& sectionId, Member member) {
    for (const ::Vantor::ConsentSection& section : consent.Sections) {
        // The has_value test keeps a section without an id from matching an empty sectionId. The
        // first match ends the search even when its text is absent, which gives an empty string.
        if (section.Id.value_or("") == sectionId && section.Id.has_value()) return (section.*member).value_or("");
    }
    return {};
}
}  // namespace

std::string ConsentExtensions::GetSectionText(const ::Vantor::Consent& consent, const std::string& sectionId) {
    return SectionPart(consent, sectionId, &::Vantor::ConsentSection::Text);
}

std::string ConsentExtensions::GetSectionUrl(const ::Vantor::Consent& consent, const std::string& sectionId) {
    return SectionPart(consent, sectionId, &::Vantor::ConsentSection::Url);
}

std::string ConsentExtensions::GetSectionLocale(const ::Vantor::Consent& consent, const std::string& sectionId) {
    return SectionPart(consent, sectionId, &::Vantor::ConsentSection::Locale);
}

std::string ConsentExtensions::ToDebugString(const std::vector<::Vantor::Consent>& consents) {
    std::string text = Runtime::Format("Consents ({0}):\r\n", static_cast<int32_t>(consents.size()));
    for (const ::Vantor::Consent& consent : consents) text += ToDebugString(consent, 2);
    return text;
}

std::string ConsentExtensions::ToDebugString(const ::Vantor::Consent& consent, int32_t indentChars) {
    // A negative indent is raised to 0 first; converted directly to size_t, -1 would ask for an
    // enormous string.
    const std::string indent(static_cast<size_t>(std::max(indentChars, 0)), ' ');
    std::string text = Runtime::Format("{0}Consent: id={1}, version={2}, answer={3}, modified={4}\r\n", indent,
                                       consent.Id.value_or(""), consent.Version.value_or(""),
                                       Runtime::EnumToString(consent.Answer), TimeToString(consent.Modified));
    text += Runtime::Format("{0}  Sestions ({1}):\r\n", indent, static_cast<int32_t>(consent.Sections.size()));
    for (const ::Vantor::ConsentSection& section : consent.Sections) {
        text += Runtime::Format("{0}    Section: id={1}, text={2}, locale={3}, url={4}\r\n", indent,
                                section.Id.value_or(""), section.Text.value_or(""), section.Locale.value_or(""),
                                section.Url.value_or(""));
    }
    text += Runtime::Format("{0}  Properties ({1}):\r\n", indent, static_cast<int32_t>(consent.Properties.size()));
    for (const auto& property : consent.Properties) {
        text += Runtime::Format("{0}    Property: {1} = {2}\r\n", indent, property.first, property.second);
    }
    text += Runtime::Format("{0}  Grants ({1}):\r\n", indent, static_cast<int32_t>(consent.Grants.size()));
    for (const std::string& grant : consent.Grants) text += Runtime::Format("{0}    Grant: {1}\r\n", indent, grant);
    return text;
}

std::string ConsentExtensions::TimeToString(int64_t seconds) {
    // Zero stands for no time set. With UTC as the local zone, 86400 gives "02/01/70 00:00:00".
    if (seconds == 0) return "n/a";
    return Runtime::DateTime::UnixEpoch()
        .AddSeconds(static_cast<double>(seconds))
        .ToLocalTime()
        .ToString("dd/MM/yy HH:mm:ss");
}

AppTrackingTransparencyStatusProvider::AppTrackingTransparencyStatusProvider(
    std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> trackingAdapter,
    std::shared_ptr<ConfigurationProvider> configurationProvider, std::shared_ptr<IConsentController> consentController)
    : m_trackingAuthorizationAdapter(std::move(trackingAdapter)),
      m_configurationProvider(std::move(configurationProvider)),
      m_consentController(std::move(consentController)) {}

bool AppTrackingTransparencyStatusProvider::AttAvailable() { return m_trackingAuthorizationAdapter->IsAvailable(); }

bool AppTrackingTransparencyStatusProvider::AttAccepted() {
    // Every status other than Authorized counts as not accepted.
    return m_trackingAuthorizationAdapter->GetStatus() == ::Vantor::TrackingAuthorizationStatus::Authorized;
}

// The status is queried only where tracking authorisation is available; elsewhere there is nothing
// to refuse.
bool AppTrackingTransparencyStatusProvider::IsAccepted() { return AttAvailable() ? AttAccepted() : true; }

bool AppTrackingTransparencyStatusProvider::ConsentRequired() {
    // Fetched at each call, so the result follows the configuration the provider currently
    // returns.
    const ConsentConfiguration configuration = m_configurationProvider->GetConfiguration();
    if (!configuration.UseAtt) return false;
    // With UseAtt on, NotAnswered gives true and Yes gives false; before the controller is
    // initialised the result is false as well.
    return m_consentController->IsUserConsentRequired(configuration.PersonalisedAdsId);
}

}  // namespace Brask::Tezra::Backend::Compliance
