/*
 * Owns the one current backend session and the services built on it. Each getter creates its
 * service on first use through the factory, creating the session too if there is none, and then
 * hands out the kept instance. ResetSessionService swaps the session and drops the services, so
 * that the getters build new ones on the new session. Init must come first: it sets up the SDK and
 * the version that the session parameters carry, and Initialize, which registers for push
 * messages, refuses to run before it. Push tokens and payloads then arrive through callbacks.
 */
#include "backend/session/TEZRACloud.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/session/VantorServiceFactory.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

// An empty slot is fine. Resetting only releases this object's reference: a caller who still holds
// the service keeps an object that has been disposed, so services should be fetched again after a
// session reset.
template <class T>
void DisposeAndDrop(std::shared_ptr<T>& service) {
    if (service) service->Dispose();
    service.reset();
}

// make runs only while the slot is empty. If it throws, the slot stays empty and the next call
// tries again. The makers call GetSessionService, which fills a different slot, so the nesting
// does not clash.
template <class T, class Make>
std::shared_ptr<T>& GetOrMake(std::shared_ptr<T>& kept, Make make) {
    if (!kept) kept = make();
    return kept;
}

// Compares ASCII ranges, so the outcome does not depend on the locale. 31 letters fail on length,
// and 32 characters with one digit among them fail in the loop.
bool IsSecretShaped(const std::string& text) {
    if (text.size() != 32) return false;
    for (unsigned char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

}  // namespace

TEZRACloud::TEZRACloud(std::shared_ptr<Logging::Vantor::VantorLoggerEnabler> loggerEnabler,
                       std::shared_ptr<IConsentsAdapter> consentsAdapter)
    : TEZRACloud(std::move(loggerEnabler), std::move(consentsAdapter), std::make_shared<LocalVantorServiceFactory>(),
                 ReadClientSecretSetting(), std::make_shared<NoPushRegistration>()) {}

TEZRACloud::TEZRACloud(std::shared_ptr<Logging::Vantor::VantorLoggerEnabler> loggerEnabler,
                       std::shared_ptr<IConsentsAdapter> consentsAdapter,
                       std::shared_ptr<IVantorServiceFactory> factory, std::string clientSecret,
                       std::shared_ptr<IPushRegistration> pushRegistration)
    : m_vantorLoggerEnabler(std::move(loggerEnabler)),
      m_consentsAdapter(std::move(consentsAdapter)),
      m_factory(std::move(factory)),
      m_clientSecret(std::move(clientSecret)),
      m_pushRegistration(std::move(pushRegistration)) {
    if (!m_consentsAdapter) throw Runtime::ArgumentNullException("consentsAdapter");
    if (!m_factory) throw Runtime::ArgumentNullException("factory");
    // A null registration is replaced by one that does nothing, so Initialize can call Register
    // without a check. A null logger enabler is accepted too and tested in Init.
    if (!m_pushRegistration) m_pushRegistration = std::make_shared<NoPushRegistration>();
}

TEZRACloud::~TEZRACloud() = default;

// An unset or empty setting yields an empty secret silently. A malformed one yields the same but
// is logged, by the setting's name and without its value.
std::string TEZRACloud::ReadClientSecretSetting() {
    const char* setting = std::getenv(ClientSecretSetting);
    if (setting == nullptr || *setting == '\0') return std::string();
    std::string secret(setting);
    if (!IsSecretShaped(secret)) {
        Engine::Debug::LogError(std::string("[TEZRACloud] The setting ") + ClientSecretSetting +
                                " is not 32 letters; the identity session gets no client secret.");
        return std::string();
    }
    return secret;
}

// The order matters: ResetConsentsAdapter creates the consents service and with it the session,
// whose parameters include m_appVersion, so the version and the SDK set-up come before it. The
// flag is set last; if a step throws, Initialize keeps refusing.
void TEZRACloud::Init(std::string appVersion) {
    m_appVersion = std::move(appVersion);
    ::Vantor::BCSSDK::Initialize(CloudId, GameId);
    ::Vantor::VantorApplication::SetRequestTimeout(RequestTimeoutMilliseconds);
    if (m_vantorLoggerEnabler) m_vantorLoggerEnabler->Initialize();
    ResetConsentsAdapter();
    m_initialized = true;
}

::Vantor::IdentitySessionParameters TEZRACloud::CreateParameters() const {
    ::Vantor::IdentitySessionParameters parameters;
    parameters.ServerUrl = ::Vantor::VantorApplication::ServerProduction();
    parameters.ClientId = ClientId;
    parameters.ClientSecret = m_clientSecret;
    parameters.ClientVersion = m_appVersion;
    // ChromeOS is tested first and wins if both checks hold. On other platforms the build id is
    // empty.
    parameters.BuildId = Bootstrap::PlatformHelper::IsChromeOS()          ? "ChromeOS"
                         : Bootstrap::PlatformHelper::IsGooglePlayGames() ? "GooglePlayGamesPC"
                                                                          : "";
    parameters.DistributionChannel = DistributionChannel;
    return parameters;
}

std::shared_ptr<::Vantor::ISession> TEZRACloud::GetSessionService() {
    return GetOrMake(m_serviceSession, [this] { return m_factory->CreateSession(CreateParameters()); });
}

// The new session is not kept. The getters go on using the current one until a session is handed
// to ResetSessionService.
std::shared_ptr<::Vantor::ISession> TEZRACloud::GetNewSessionService() {
    return m_factory->CreateSession(CreateParameters());
}

// Each call makes a new adapter, but they all wrap the session that is current at that moment; an
// adapter obtained before a reset stays on the old session.
std::shared_ptr<ISessionAdapter> TEZRACloud::Get() { return std::make_shared<SessionAdapter>(GetSessionService()); }

void TEZRACloud::SetProfileField(const std::string& criteriaName, const Runtime::Json::JsonValue& criteriaValue) {
    GetSessionService()->SetProfileField(criteriaName, criteriaValue);
}

// The argument must not be the session already held, because that one is disposed before the
// argument is stored. Null is accepted: the event then carries null, and ResetConsentsAdapter at
// the end creates a fresh session through the getters.
void TEZRACloud::ResetSessionService(std::shared_ptr<::Vantor::ISession> newServiceSession) {
    if (m_serviceSession) m_serviceSession->Dispose();
    m_serviceSession = std::move(newServiceSession);

    // These services were built on the old session. A getter that keeps a further service needs
    // its slot dropped here as well, or it would go on returning one tied to the disposed session.
    DisposeAndDrop(m_serviceTime);
    DisposeAndDrop(m_serviceStorage);
    DisposeAndDrop(m_serviceAsset);
    DisposeAndDrop(m_serviceAnalytics);
    DisposeAndDrop(m_serviceAppConfiguration);
    DisposeAndDrop(m_serviceOfflineMatchmaker);
    DisposeAndDrop(m_servicePushNotification);
    DisposeAndDrop(m_serviceAds);
    DisposeAndDrop(m_serviceConsents);
    DisposeAndDrop(m_serviceEraser);
    DisposeAndDrop(m_serviceBilling);
    DisposeAndDrop(m_serviceGameLogs);

    // Raised once the slots are empty, so a subscriber that asks for a service gets one on the new
    // session and not a disposed one.
    OnSessionReset(SessionResetEventArgs{m_serviceSession});
    // The consents service last given to the adapter was disposed above, so the adapter needs a
    // new one.
    ResetConsentsAdapter();
}

void TEZRACloud::OnSessionReset(const SessionResetEventArgs& e) {
    if (m_sessionReset.HasSubscribers()) m_sessionReset.Raise(e);
}

void TEZRACloud::ResetConsentsAdapter() { m_consentsAdapter->ResetConsents(GetConsentsService()); }

std::shared_ptr<::Vantor::Ads> TEZRACloud::GetAdsService() {
    return GetOrMake(m_serviceAds, [this] { return m_factory->CreateAds(GetSessionService()); });
}

std::shared_ptr<::Vantor::INetworkTime> TEZRACloud::GetTimeService() {
    return GetOrMake(m_serviceTime, [this] { return m_factory->CreateTime(GetSessionService()); });
}

std::shared_ptr<::Vantor::IStorage> TEZRACloud::GetStorageService() {
    return GetOrMake(m_serviceStorage, [this] { return m_factory->CreateStorage(GetSessionService()); });
}

std::shared_ptr<::Vantor::IAssets> TEZRACloud::GetAssetService() {
    return GetOrMake(m_serviceAsset, [this] { return m_factory->CreateAssets(GetSessionService()); });
}

std::shared_ptr<::Vantor::IAppConfiguration> TEZRACloud::GetAppConfigurationService() {
    return GetOrMake(m_serviceAppConfiguration,
                     [this] { return m_factory->CreateAppConfiguration(GetSessionService()); });
}

std::shared_ptr<::Vantor::OfflineMatchmaker> TEZRACloud::GetOfflineMatchmakingService() {
    return GetOrMake(m_serviceOfflineMatchmaker,
                     [this] { return m_factory->CreateOfflineMatchmaker(GetSessionService()); });
}

std::shared_ptr<::Vantor::IConsents> TEZRACloud::GetConsentsService() {
    return GetOrMake(m_serviceConsents, [this] { return m_factory->CreateConsents(GetSessionService()); });
}

std::shared_ptr<::Vantor::IEraser> TEZRACloud::GetEraserService() {
    return GetOrMake(m_serviceEraser, [this] { return m_factory->CreateEraser(GetSessionService()); });
}

std::shared_ptr<::Vantor::GameLogs> TEZRACloud::GetOrCreateGameLogsService() {
    return GetOrMake(m_serviceGameLogs, [this] { return m_factory->CreateGameLogs(GetSessionService()); });
}

std::shared_ptr<::Vantor::IAnalytics> TEZRACloud::GetAnalyticsService() {
    InitializeAnalyticsService();
    return m_serviceAnalytics;
}

// Lets a caller create the analytics service, and the session if needed, without taking it.
// Repeated calls change nothing until a reset empties the slot.
void TEZRACloud::InitializeAnalyticsService() {
    GetOrMake(m_serviceAnalytics, [this] { return m_factory->CreateAnalytics(GetSessionService()); });
}

std::shared_ptr<IVantorBilling> TEZRACloud::GetOrCreateBillingService() {
    if (!m_serviceBilling) CreateBillingService();
    return m_serviceBilling;
}

std::shared_ptr<::Vantor::BillingProvider> TEZRACloud::GetBillingProviderForRealPaymentMode() {
    return ::Vantor::BillingProvider::Default();
}

// The payment mode is read only here, when the service is built: a billing service already kept
// stays with its provider even if the mode changes. An unhandled mode throws before the slot is
// assigned, so the slot stays empty.
void TEZRACloud::CreateBillingService() {
    std::shared_ptr<::Vantor::BillingProvider> provider;
    switch (m_paymentMode) {
        case PaymentMode::Simulator:
            provider = ::Vantor::BillingProvider::Simulator();
            break;
        case PaymentMode::Real:
            provider = GetBillingProviderForRealPaymentMode();
            break;
        default:
            throw Runtime::InvalidOperationException("Unhandled payment mode: " + ToString(m_paymentMode));
    }
    m_serviceBilling = m_factory->CreateBilling(GetSessionService(), std::move(provider));
}

void TEZRACloud::Initialize(int32_t, const ::Brask::Tezra::Configuration::TweakDataConfiguration&,
                            std::shared_ptr<IPushInitializedListener> listener) {
    if (!m_initialized) throw Runtime::InvalidOperationException("TEZRACloud is not initialized.");
    // Stored before Register, since the callbacks use the listener and might run inside that call.
    // They capture plain this, so they may run only while this object lives. A registration error
    // is reported to the listener as a pop-up closed without consent.
    m_pushInitializedListener = std::move(listener);
    if (m_pushInitializedListener) m_pushInitializedListener->TrackPushPopupShown();
    m_pushRegistration->Register([this](const std::string& token, bool isEnabled) { OnPushToken(token, isEnabled); },
                                 [this](const std::string& payload) { OnPushNotification(payload); },
                                 [this](const std::string&, const std::string&) {
                                     if (m_pushInitializedListener)
                                         m_pushInitializedListener->TrackPushPopupClosed(false);
                                 });
}

// The service is created on the first token after start or after a session reset. Registering the
// device is fire and forget: both callbacks are empty, and the listener hears isEnabled whatever
// the backend answers.
void TEZRACloud::OnPushToken(const std::string& token, bool isEnabled) {
    if (!m_servicePushNotification) {
        m_servicePushNotification = m_factory->CreatePushNotifications(GetSessionService(), token);
    }
    m_servicePushNotification->RegisterDevice([] {}, [](int32_t, const std::string&) {});
    if (m_pushInitializedListener) m_pushInitializedListener->TrackPushPopupClosed(isEnabled);
}

void TEZRACloud::OnPushNotification(const std::string& payload) {
    Engine::Debug::Log("Received push notification: " + payload);
    const std::optional<std::string> campaign = PushCampaignId(payload);
    // A click is reported only if the payload names a campaign and a token has created the push
    // service since the last session reset; otherwise it is dropped.
    if (!campaign || !m_servicePushNotification) return;
    m_servicePushNotification->NotificationClicked(
        *campaign, [] {}, [](int32_t, const std::string&) {});
}

std::optional<std::string> TEZRACloud::PushCampaignId(const std::string& payload) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    // {"campaignId":"c7"} yields "c7", while {"campaignId":7}, a top-level array and broken text
    // yield nullopt.
    const auto json = nlohmann::ordered_json::parse(payload, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto campaign = json.find("campaignId");
    if (campaign == json.end() || !campaign->is_string()) return std::nullopt;
    return campaign->get<std::string>();
}

// Creates the session if there is none yet. The result is a snapshot: its expiry flag was
// evaluated during this call and does not change as time passes, so ask again before each use.
Online::AccessTokenState TEZRACloud::GetAccessToken() {
    const ::Vantor::AccessToken token = GetSessionService()->GetAccessToken();
    return Online::AccessTokenState{token.GetToken(), token.ExpiredTime(), token.IsExpired()};
}

}  // namespace Brask::Tezra::Commons::Vantor
