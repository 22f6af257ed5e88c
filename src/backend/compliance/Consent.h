#pragma once
// The player's consent documents of the backend platform.
//
// ConsentService keeps the last fetched consents by id over the platform's consents service;
// ConsentController holds a status and decides when the platform is asked and when an answer
// may be written (every other feature talks to the controller only);
// AppTrackingTransparencyStatusProvider combines the device's app-tracking authorisation with
// the personalised-ads consent.
//
// Threads: main thread; the platform's callbacks are expected there too. Fetches other than
// Initialize are not guarded against each other: the last to complete leaves its list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Vantor {
class IConsentsServiceProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Backend::Vantor {
class ISessionManager;
}

namespace Brask::Tezra::Analytics {

// The device's app-tracking authorisation (the analytics subsystem implements it).
class ITrackingAuthorizationAdapter {
public:
    virtual ~ITrackingAuthorizationAdapter() = default;
    virtual ::Vantor::TrackingAuthorizationStatus GetStatus() = 0;
    virtual bool IsAvailable() = 0;
};

}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Backend::Compliance {

struct ConsentConfiguration;

// Sent on the event bus once the player's acceptance of the terms of service was written.
struct OnPlayerConsentEventArgs {};

class IConsentService {
public:
    using Success = std::function<void()>;
    using Error = std::function<void(::Vantor::ConsentsErrorCode)>;

    virtual ~IConsentService() = default;
    // Fetches and caches the consents; either callback may be empty.
    virtual void Initialize(Success onSuccess, Error onError) = 0;
    virtual std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) = 0;
    virtual void UpdateAnswer(const std::string& consentId, ::Vantor::ConsentsAnswer answer,
                              std::function<void()> onSuccess, std::function<void()> onError) = 0;
};

class ConsentService final : public IConsentService {
public:
    using Interfaces = std::tuple<IConsentService>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Vantor::IConsentsServiceProvider>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>, std::shared_ptr<Frameworks::Localization::ILocale>>;

    ConsentService(std::shared_ptr<Commons::Vantor::IConsentsServiceProvider> consentsServiceProvider,
                   std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                   std::shared_ptr<Frameworks::Localization::ILocale> locale);

    // A successful fetch replaces the cache whole; of consents that repeat an id the last one
    // stays. A failed fetch keeps the cache.
    void Initialize(Success onSuccess, Error onError) override;
    std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) override;
    // An id not cached fails without asking the platform. After a written answer a new fetch
    // starts; until it completes the cache holds the old answer.
    void UpdateAnswer(const std::string& consentId, ::Vantor::ConsentsAnswer answer, std::function<void()> onSuccess,
                      std::function<void()> onError) override;

private:
    std::shared_ptr<Commons::Vantor::IConsentsServiceProvider> m_consentsServiceProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    // Shared with the callbacks, so an answer arriving after the service is gone changes nothing.
    std::shared_ptr<std::unordered_map<std::string, ::Vantor::Consent>> m_consents;
};

// The null twin: knows no consent, fetches succeed, answers fail.
class FakeConsentService final : public IConsentService {
public:
    void Initialize(Success onSuccess, Error) override {
        if (onSuccess) onSuccess();
    }
    std::optional<::Vantor::Consent> TryGetConsent(const std::string&) override { return std::nullopt; }
    void UpdateAnswer(const std::string&, ::Vantor::ConsentsAnswer, std::function<void()>,
                      std::function<void()> onError) override {
        if (onError) onError();
    }
    void UpdateCache(const std::vector<::Vantor::Consent>&) {}
};

class IConsentController {
public:
    virtual ~IConsentController() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(bool isExistingUser, bool isLoggedIn, std::function<void()> onSuccess,
                            std::function<void()> onError) = 0;
    virtual void AcceptConsent(const std::string& consentId, std::function<void()> onSuccess,
                               std::function<void()> onError) = 0;
    virtual std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) = 0;
    virtual bool IsUserConsentRequired(const std::string& consentId) = 0;
    virtual Runtime::Task<bool> UpdateAnswerAsync(std::string consentId, ::Vantor::ConsentsAnswer answer) = 0;
    virtual Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string consentId) = 0;
    virtual Runtime::Task<bool> RefreshConsentsAsync() = 0;
    virtual Runtime::Task<bool> InitializeAsync(bool isExistingUser, bool isLoggedIn) = 0;
};

class ConsentController final : public IConsentController {
public:
    static constexpr const char* CONSENT_TOS_ID = "tos";
    static constexpr const char* SELL_PERSONAL_INFO_ID = "sell-personal-info";
    static constexpr const char* AGE_CHECK = "agecheck";
    static constexpr const char* CONSENT_SECTION_TOS_TITLE = "title";
    static constexpr const char* CONSENT_SECTION_TOS_BODY_NEW_PLAYER = "body-new-player";
    static constexpr const char* CONSENT_SECTION_TOS_BODY_EXISTING_PLAYER = "body-existing-player";
    static constexpr const char* CONSENT_SECTION_TOS_BUTTON_LINK = "button-link";

    enum class ControllerStatus : int32_t { NotInitialized = 0, Initialized = 1, Error = 2 };
    TEZRA_NESTED_ENUM(ControllerStatus, NotInitialized, Initialized, Error)

    using Interfaces = std::tuple<IConsentController>;
    using Dependencies =
        std::tuple<std::shared_ptr<IConsentService>, std::shared_ptr<Backend::Vantor::ISessionManager>>;

    ConsentController(std::shared_ptr<IConsentService> consentService,
                      std::shared_ptr<Backend::Vantor::ISessionManager> offlineModeChecker);

    bool IsInitialized() const override { return m_status == ControllerStatus::Initialized; }
    // Offline, or while an initialisation runs: onError at once, nothing changes. A failed
    // fetch leaves Error, but an existing player goes on (onSuccess) after a network error, or
    // after another error while not logged in.
    void Initialize(bool isExistingUser, bool isLoggedIn, std::function<void()> onSuccess,
                    std::function<void()> onError) override;
    void AcceptConsent(const std::string& consentId, std::function<void()> onSuccess,
                       std::function<void()> onError) override;
    // Nothing unless initialised.
    std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) override;
    // Only a consent answered NotAnswered is required.
    bool IsUserConsentRequired(const std::string& consentId) override;
    Runtime::Task<bool> UpdateAnswerAsync(std::string consentId, ::Vantor::ConsentsAnswer answer) override;
    // Refreshes (whatever the outcome), then the cached answer, NotAnswered when none is cached.
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string consentId) override;
    // Refetches in any state; the state does not move.
    Runtime::Task<bool> RefreshConsentsAsync() override;
    Runtime::Task<bool> InitializeAsync(bool isExistingUser, bool isLoggedIn) override;

    void Reset() { m_status = ControllerStatus::NotInitialized; }
    bool IsInitializing() const noexcept { return m_isInitializing; }
    ControllerStatus Status() const noexcept { return m_status; }

private:
    std::shared_ptr<IConsentService> m_consentService;
    std::shared_ptr<Backend::Vantor::ISessionManager> m_offlineModeChecker;
    bool m_isInitializing = false;
    ControllerStatus m_status = ControllerStatus::NotInitialized;
};

// Readers of a consent's sections, and a text dump for diagnostics.
struct ConsentExtensions {
    // Of the first section whose id equals `sectionId` exactly; empty when none does.
    static std::string GetSectionText(const ::Vantor::Consent& consent, const std::string& sectionId);
    static std::string GetSectionUrl(const ::Vantor::Consent& consent, const std::string& sectionId);
    static std::string GetSectionLocale(const ::Vantor::Consent& consent, const std::string& sectionId);
    static std::string ToDebugString(const std::vector<::Vantor::Consent>& consents);
    static std::string ToDebugString(const ::Vantor::Consent& consent, int32_t indentChars);
    // "n/a" for 0; otherwise the seconds since 1970 UTC in local time, "dd/MM/yy HH:mm:ss".
    static std::string TimeToString(int64_t seconds);
};

class AppTrackingTransparencyStatusProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<ConsentConfiguration>;

    AppTrackingTransparencyStatusProvider(std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> trackingAdapter,
                                          std::shared_ptr<ConfigurationProvider> configurationProvider,
                                          std::shared_ptr<IConsentController> consentController);
    virtual ~AppTrackingTransparencyStatusProvider() = default;

    // Tracking accepted, or not available on the device.
    virtual bool IsAccepted();
    // The personalised-ads consent waits for an answer (false unless UseAtt).
    virtual bool ConsentRequired();
    bool AttAvailable();
    bool AttAccepted();

private:
    std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> m_trackingAuthorizationAdapter;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<IConsentController> m_consentController;
};

}  // namespace Brask::Tezra::Backend::Compliance
