#pragma once
// The one owner of the backend-services binding's objects. It bootstraps the
// binding once at early start-up, builds the identity-session parameters,
// makes each service the first time somebody asks for it (over the current
// session) and keeps it, and replaces the session together with every
// service on it when a network login produces a new session.
//
// The identity client secret is a deployment setting (TEZRA_IDENTITY_CLIENT_SECRET,
// 32 ASCII letters) read at run time; it is never written to a log.
//
// Threads: main thread; subscribing to SessionReset is safe from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/sdk/VantorServices.h"
#include "backend/vantor/SessionAdapters.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"
#include "runtime/json/JsonValue.h"
#include "server/client/http/IAccessTokenSource.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::Logging::Vantor {
class VantorLoggerEnabler;
}

namespace Brask::Tezra::Commons::Vantor {

class IConsentsAdapter;
class IVantorServiceFactory;

// The billing adapter the hub keeps: the binding's billing service.
using IVantorBilling = ::Vantor::IBilling;

enum class PaymentMode : int32_t { Real = 0, Simulator = 1, Hardcoded = 2 };
TEZRA_ENUM(PaymentMode, Real, Simulator, Hardcoded)

// Told when the push-permission prompt opens and closes.
class IPushInitializedListener {
public:
    virtual ~IPushInitializedListener() = default;
    virtual void TrackPushPopupShown() = 0;
    virtual void TrackPushPopupClosed(bool isEnabled) = 0;
};

class IPushNotificationService {
public:
    virtual ~IPushNotificationService() = default;
    virtual void Initialize(int32_t sessionCount,
                            const ::Brask::Tezra::Configuration::TweakDataConfiguration& tweakData,
                            std::shared_ptr<IPushInitializedListener> listener) = 0;
};

class IVantorProfile {
public:
    virtual ~IVantorProfile() = default;
    virtual void SetProfileField(const std::string& criteriaName, const Runtime::Json::JsonValue& criteriaValue) = 0;
};

class IConsentsServiceProvider {
public:
    virtual ~IConsentsServiceProvider() = default;
    virtual std::shared_ptr<::Vantor::IConsents> GetConsentsService() = 0;
};

// The device's push registration: token (and whether notifications are on),
// notification payloads, registration errors. This client's registers
// nothing and never calls back.
class IPushRegistration {
public:
    using TokenReceived = std::function<void(const std::string& token, bool isEnabled)>;
    using NotificationReceived = std::function<void(const std::string& payload)>;
    using RegistrationError = std::function<void(const std::string& errorType, const std::string& errorMessage)>;
    virtual ~IPushRegistration() = default;
    virtual void Register(TokenReceived onToken, NotificationReceived onNotification, RegistrationError onError) = 0;
};

class NoPushRegistration final : public IPushRegistration {
public:
    void Register(TokenReceived, NotificationReceived, RegistrationError) override {}
};

class TEZRACloud final : public IPushNotificationService,
                         public IVantorProfile,
                         public ISessionProvider,
                         public IConsentsServiceProvider,
                         public Online::IAccessTokenSource {
public:
    static constexpr const char* CloudId = "Ehczn Wxobyx";
    static constexpr const char* GameId = "TEZRA";
    static constexpr const char* ClientId = "Tezra";
    static constexpr const char* DistributionChannel = "GooglePlay";
    static constexpr int64_t RequestTimeoutMilliseconds = 20000;
    static constexpr const char* ClientSecretSetting = "TEZRA_IDENTITY_CLIENT_SECRET";

    struct SessionResetEventArgs {
        std::shared_ptr<::Vantor::ISession> NewSession;
    };

    using Interfaces = std::tuple<IConsentsServiceProvider, IPushNotificationService, ISessionProvider, IVantorProfile,
                                  Online::IAccessTokenSource>;
    using Dependencies =
        std::tuple<std::shared_ptr<Logging::Vantor::VantorLoggerEnabler>, std::shared_ptr<IConsentsAdapter>>;

    // Over the local binding, with the client secret of the deployment setting.
    TEZRACloud(std::shared_ptr<Logging::Vantor::VantorLoggerEnabler> loggerEnabler,
               std::shared_ptr<IConsentsAdapter> consentsAdapter);
    TEZRACloud(std::shared_ptr<Logging::Vantor::VantorLoggerEnabler> loggerEnabler,
               std::shared_ptr<IConsentsAdapter> consentsAdapter, std::shared_ptr<IVantorServiceFactory> factory,
               std::string clientSecret, std::shared_ptr<IPushRegistration> pushRegistration);
    ~TEZRACloud() override;

    // The deployment setting, or the empty text (with an error line) when it is missing or not 32 letters.
    static std::string ReadClientSecretSetting();

    void Init(std::string appVersion);
    bool IsInitialized() const noexcept { return m_initialized; }

    std::shared_ptr<::Vantor::ISession> GetSessionService() override;
    std::shared_ptr<::Vantor::ISession> GetNewSessionService();
    std::shared_ptr<ISessionAdapter> Get() override;
    void SetProfileField(const std::string& criteriaName, const Runtime::Json::JsonValue& criteriaValue) override;
    void ResetSessionService(std::shared_ptr<::Vantor::ISession> newServiceSession);

    std::shared_ptr<::Vantor::Ads> GetAdsService();
    std::shared_ptr<::Vantor::INetworkTime> GetTimeService();
    std::shared_ptr<::Vantor::IStorage> GetStorageService();
    std::shared_ptr<::Vantor::IAssets> GetAssetService();
    std::shared_ptr<::Vantor::IAppConfiguration> GetAppConfigurationService();
    std::shared_ptr<::Vantor::OfflineMatchmaker> GetOfflineMatchmakingService();
    std::shared_ptr<::Vantor::IConsents> GetConsentsService() override;
    std::shared_ptr<::Vantor::IEraser> GetEraserService();
    std::shared_ptr<::Vantor::GameLogs> GetOrCreateGameLogsService();
    std::shared_ptr<::Vantor::IAnalytics> GetAnalyticsService();
    void InitializeAnalyticsService();
    // InvalidOperationException "Unhandled payment mode: ..." for a mode other than Real or Simulator.
    std::shared_ptr<IVantorBilling> GetOrCreateBillingService();
    void SetPaymentMode(PaymentMode paymentMode) noexcept { m_paymentMode = paymentMode; }
    PaymentMode GetPaymentMode() const noexcept { return m_paymentMode; }
    std::shared_ptr<::Vantor::BillingProvider> GetBillingProviderForRealPaymentMode();

    // Push registration; InvalidOperationException "TEZRACloud is not initialized." before Init.
    void Initialize(int32_t sessionCount, const ::Brask::Tezra::Configuration::TweakDataConfiguration& tweakData,
                    std::shared_ptr<IPushInitializedListener> listener) override;

    Runtime::EventSource<const SessionResetEventArgs&>& SessionReset() noexcept { return m_sessionReset; }

    Online::AccessTokenState GetAccessToken() override;

    // The campaign a push payload names: its member "campaignId" when the
    // payload is a JSON object and that member a text; else nothing.
    static std::optional<std::string> PushCampaignId(const std::string& payload);

private:
    ::Vantor::IdentitySessionParameters CreateParameters() const;
    void CreateBillingService();
    void ResetConsentsAdapter();
    void OnSessionReset(const SessionResetEventArgs& e);
    void OnPushToken(const std::string& token, bool isEnabled);
    void OnPushNotification(const std::string& payload);

    bool m_initialized = false;
    std::shared_ptr<::Vantor::ISession> m_serviceSession;
    std::shared_ptr<::Vantor::Ads> m_serviceAds;
    std::shared_ptr<IVantorBilling> m_serviceBilling;
    std::shared_ptr<::Vantor::INetworkTime> m_serviceTime;
    std::shared_ptr<::Vantor::IStorage> m_serviceStorage;
    std::shared_ptr<::Vantor::IAssets> m_serviceAsset;
    std::shared_ptr<::Vantor::IAnalytics> m_serviceAnalytics;
    std::shared_ptr<::Vantor::IAppConfiguration> m_serviceAppConfiguration;
    std::shared_ptr<::Vantor::OfflineMatchmaker> m_serviceOfflineMatchmaker;
    std::shared_ptr<::Vantor::IPushNotifications> m_servicePushNotification;
    std::shared_ptr<::Vantor::IConsents> m_serviceConsents;
    std::shared_ptr<::Vantor::IEraser> m_serviceEraser;
    std::shared_ptr<::Vantor::GameLogs> m_serviceGameLogs;
    std::shared_ptr<Logging::Vantor::VantorLoggerEnabler> m_vantorLoggerEnabler;
    std::shared_ptr<IConsentsAdapter> m_consentsAdapter;
    std::string m_appVersion;
    PaymentMode m_paymentMode = PaymentMode::Real;
    std::shared_ptr<IPushInitializedListener> m_pushInitializedListener;
    Runtime::Event<const SessionResetEventArgs&> m_sessionReset;

    std::shared_ptr<IVantorServiceFactory> m_factory;
    std::string m_clientSecret;
    std::shared_ptr<IPushRegistration> m_pushRegistration;
};

}  // namespace Brask::Tezra::Commons::Vantor
