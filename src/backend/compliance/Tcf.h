#pragma once
// The TCF consent dialog of the platform's consent package: whether it is used, and the
// consent object of one flow (made for the current session, initialised with retries, its
// dialog shown when required). TcfOptionButtonBehavior backs the options screen's TCF button.
//
// A failure the package reports with a code goes to the engine log, the retry popup is shown
// and the step repeats after the player's retry. A failure without a code (what a consent
// object answers in offline mode) ends the step: the consent counts as not initialised, so no
// dialog is required and none is shown.
//
// Threads: main thread.

#include <memory>
#include <optional>
#include <string>

#include "backend/vantor/SessionAdapters.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
class ISessionManager;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::StartScreen {
class IRetryPopupFactory;
}

namespace Brask::Tezra::Backend::Compliance {

class AppTrackingTransparencyStatusProvider;
struct ConsentConfiguration;

struct ResultAdapter {
    bool IsSuccess = false;
    Commons::Vantor::TcfErrorCode ErrorCode = Commons::Vantor::TcfErrorCode::None;
    std::optional<std::string> ErrorMessage;
};

// One TCF consent object; without one (this client's package makes none) it answers as offline.
class ConsentAdapter {
public:
    ConsentAdapter(std::shared_ptr<Commons::Vantor::IConsent> consent,
                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
        : m_consent(std::move(consent)), m_offlineModeChecker(std::move(offlineModeChecker)) {}
    virtual ~ConsentAdapter() = default;

    // The default result (a failure without a code) in offline mode.
    virtual Runtime::Task<ResultAdapter> InitializeAsync();
    virtual Runtime::Task<ResultAdapter> ShowDialogAsync(bool isOptionsDialog);
    virtual bool IsDialogRequired();
    virtual bool IsOptionsDialogRequired();

private:
    std::shared_ptr<Commons::Vantor::IConsent> m_consent;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class ConsentFactoryAdapter {
public:
    explicit ConsentFactoryAdapter(std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
        : m_offlineModeChecker(std::move(offlineModeChecker)) {}
    virtual ~ConsentFactoryAdapter() = default;
    virtual std::shared_ptr<ConsentAdapter> Create(std::shared_ptr<::Vantor::ISession> session);

private:
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class TcfAvailabilityProvider {
public:
    virtual ~TcfAvailabilityProvider() = default;
    virtual bool IsTcfAvailable();
};

class ITcfService {
public:
    virtual ~ITcfService() = default;
    virtual bool UseTcfConsent(bool ignoreAtt = false) = 0;
    virtual Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt = false) = 0;
    virtual std::shared_ptr<ConsentAdapter> CreateConsent() = 0;
    virtual Runtime::Task<bool> IsOptionsDialogRequiredAsync(std::shared_ptr<ConsentAdapter> consent) = 0;
    virtual Runtime::Task<void> ShowDialogAsync(std::shared_ptr<ConsentAdapter> consent,
                                                bool isOptionDialog = false) = 0;
    virtual Runtime::Task<void> TryObtainTcfConsentAsync() = 0;
};

class TcfService : public ITcfService {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<ConsentConfiguration>;

    TcfService(std::shared_ptr<ConsentFactoryAdapter> consentFactory,
               std::shared_ptr<Commons::Vantor::ISessionAdapter> sessionAdapter,
               std::shared_ptr<TcfAvailabilityProvider> tcfAvailabilityProvider,
               std::shared_ptr<ConfigurationProvider> consentConfiguration,
               std::shared_ptr<StartScreen::IRetryPopupFactory> retryPopupFactory,
               std::shared_ptr<Online::IConnectionChecker> connectionChecker,
               std::shared_ptr<AppTrackingTransparencyStatusProvider> attStatusProvider,
               std::shared_ptr<Backend::Vantor::ISessionManager> offlineModeChecker);

    // UseTcf, app tracking accepted or not required (unless ignored), and the package applies.
    bool UseTcfConsent(bool ignoreAtt = false) override;
    // Asked again after every retry until a connection is found.
    Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt = false) override;
    std::shared_ptr<ConsentAdapter> CreateConsent() override;
    // False when the consent could not be initialised.
    Runtime::Task<bool> IsOptionsDialogRequiredAsync(std::shared_ptr<ConsentAdapter> consent) override;
    Runtime::Task<void> ShowDialogAsync(std::shared_ptr<ConsentAdapter> consent, bool isOptionDialog = false) override;
    // Nothing in offline mode; otherwise a new consent, whose dialog shows when required.
    Runtime::Task<void> TryObtainTcfConsentAsync() override;
    virtual Runtime::Task<bool> IsDialogRequiredAsync(std::shared_ptr<ConsentAdapter> consent);

private:
    // True once initialised; false when the package failed without a code.
    Runtime::Task<bool> InitializeAsync(std::shared_ptr<ConsentAdapter> consent);
    // True when the failure had a code: it was logged and the player pressed retry.
    Runtime::Task<bool> HandleInitializationErrorAsync(ResultAdapter result);
    bool AttAcceptedOrNotRequired();

    std::shared_ptr<ConsentFactoryAdapter> m_consentFactory;
    std::shared_ptr<Commons::Vantor::ISessionAdapter> m_sessionAdapter;
    std::shared_ptr<TcfAvailabilityProvider> m_tcfAvailabilityProvider;
    std::shared_ptr<ConfigurationProvider> m_consentConfiguration;
    std::shared_ptr<StartScreen::IRetryPopupFactory> m_retryPopupFactory;
    std::shared_ptr<Online::IConnectionChecker> m_connectionChecker;
    std::shared_ptr<AppTrackingTransparencyStatusProvider> m_attStatusProvider;
    std::shared_ptr<Backend::Vantor::ISessionManager> m_offlineModeChecker;
};

class TcfOptionButtonBehavior {
public:
    explicit TcfOptionButtonBehavior(std::shared_ptr<ITcfService> tcfService) : m_tcfService(std::move(tcfService)) {}
    Runtime::Task<void> InitializeAsync();
    bool IsEnabled() const noexcept { return m_isOptionDialogRequired; }
    Runtime::Task<void> ShowDialogAsync();

private:
    std::shared_ptr<ITcfService> m_tcfService;
    std::shared_ptr<ConsentAdapter> m_consent;
    bool m_isOptionDialogRequired = false;
};

}  // namespace Brask::Tezra::Backend::Compliance
