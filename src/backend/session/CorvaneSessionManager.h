#pragma once
// The login session with the backend-services platform, over the hub's SDK
// session: it logs the player in (restore, register, network login, adding
// a network), answers who the player is, hands out the access token, decides
// offline mode, and keeps the player's identity in the device's preferences
// (keys "Session...") so that it survives restarts and is there before any
// login.
//
// After a login the access token is "BC" followed by the GUID made of the
// MD5 digest of the player id. That is the local binding's placeholder: it
// proves nothing about who the player is, and nothing may trust it as such.
//
// Logs: the session state goes to the application logger in its hiding form
// (network providers, no ids, no tokens). RequestKey is a secret and never
// logged.
//
// Threads: main thread, except GetAccessTokenAsync (and the identity reads),
// which blocking gateway calls reach from pool threads: the token update in
// flight is shared under a lock, and waiting for it needs no particular
// thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "runtime/tasks/Task.h"

class IObjectStore;

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Bootstrap::Environments {
class IEnvironmentDataStorage;
}
namespace Brask::Tezra::Online {
class IInternetReachabilityProvider;
class INetworkConnectivityMonitor;
class IHttpTimeoutHandler;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeConfigurationProvider;
}
namespace Vantor {
class ISession;
class IPlayer;
}  // namespace Vantor

namespace Brask::Tezra::Backend::Vantor {

class CorvaneSessionManager final : public ISessionManager {
public:
    static constexpr const char* PlayerIdKey = "SessionPlayerId";
    static constexpr const char* CustomerIdKey = "SessionCustomerId";
    static constexpr const char* BirthdayKey = "SessionBirthday";
    static constexpr const char* AgeKey = "SessionAge";
    static constexpr const char* NameKey = "SessionName";
    static constexpr const char* AvatarIdKey = "SessionAvatarId";
    static constexpr const char* AvatarFrameIdKey = "SessionAvatarFrameId";
    static constexpr const char* FrameXpKey = "SessionFrameXp";
    static constexpr const char* FacebookIdKey = "SessionFacebookId";
    static constexpr const char* GameCenterIdKey = "SessionGameCenterId";
    static constexpr const char* GooglePlayIdKey = "SessionGooglePlayId";
    static constexpr const char* RegionIdKey = "SessionRegionId";
    static constexpr const char* LastSeasonKey = "SessionLastSeason";
    static constexpr const char* AppleIdKey = "SessionAppleId";
    static constexpr const char* Unknown = "unknown";

    using Interfaces = std::tuple<ISessionManager, IVantorSession, IOfflineModeChecker>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Vantor::TEZRACloud>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<Online::IInternetReachabilityProvider>, std::shared_ptr<Online::IHttpTimeoutHandler>,
                   std::shared_ptr<IOfflineModeConfigurationProvider>, std::shared_ptr<IObjectStore>,
                   std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage>,
                   std::shared_ptr<Online::INetworkConnectivityMonitor>>;

    CorvaneSessionManager(std::shared_ptr<Commons::Vantor::TEZRACloud> cloudService,
                          std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                          std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                          std::shared_ptr<Online::IInternetReachabilityProvider> internetReachabilityProvider,
                          std::shared_ptr<Online::IHttpTimeoutHandler> httpTimeoutHandler,
                          std::shared_ptr<IOfflineModeConfigurationProvider> offlineModeFlagProvider,
                          std::shared_ptr<IObjectStore> preferences,
                          std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment,
                          std::shared_ptr<Online::INetworkConnectivityMonitor> networkConnectivityMonitor);

    // ISessionManager
    bool IsLoggedInToVantor() override { return m_isLoggedInToVantor.load(); }
    std::string RequestKey() override;
    bool HasRestorableSession() override;
    std::vector<::Vantor::NetworkProvider> AttachedNetworks() override;
    bool CheckNetworkConnectivity() override;
    Runtime::Task<bool> CheckNetworkConnectivityAsync() override;
    void Login(LoginSuccessDelegate onSuccess, LoginErrorDelegate onError,
               std::optional<::Vantor::NetworkCredentials> credentials, bool forceNetworkLogin) override;
    void LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials> credentials,
                                     LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) override;
    void FindPlayers(std::vector<std::string> playerIds, FindPlayersSuccessDelegate onSuccess,
                     FindPlayersErrorDelegate onError) override;
    std::string GetSessionState() override { return GetSessionState(std::string(), true); }
    std::optional<::Vantor::FailureDetails> GetSessionFailureDetails() override;

    // IVantorSession
    Online::Model::ProfileData ProfileData() override;
    std::string PlayerId() override;
    std::string CustomerId() override;
    std::optional<std::string> FacebookId() override;
    std::optional<std::string> GameCenterId() override;
    std::optional<std::string> GooglePlayId() override;
    std::optional<std::string> AppleId() override;
    std::optional<std::string> AppEnv() override;
    void SetAppEnv(const std::string& appEnv) override;
    std::optional<std::string> RegionId() override;
    int32_t Age() override;
    std::optional<std::string> Name() override;
    int32_t AvatarId() override;
    int32_t AvatarFrameId() override;
    int32_t FrameXp() override;
    int32_t LastSeason() override;
    void UpdateProfile(const Online::Model::ProfileData* profileData) override;
    Runtime::Task<std::string> GetAccessTokenAsync() override;

    // IOfflineModeChecker
    bool IsSessionConnected() override;
    bool IsOfflineMode() override;
    bool IsOfflineModeOrSessionNotConnected() override;
    bool IsOfflineModeOrInternetNotReachable() override;
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override;

    LoginMethod CurrentLoginMethod() const { return m_loginMethod.load(); }
    bool UpdatingAccessToken();
    std::optional<std::string> Birthday();
    // The live player's public data (empty without a live player or data) / one value of it.
    ::Vantor::StringMap GetPublicData();
    std::optional<std::string> GetPublicData(const std::string& key);
    std::string GetSessionState(const std::string& context, bool hideSensitiveData);

    static SessionErrorCode Map(::Vantor::SessionErrorCode code);
    static SessionErrorCode Map(::Vantor::PlayerErrorCode code);
    // "BC" + the GUID of MD5(UTF-8 bytes of the player id), hyphenated lower case.
    static std::string PlaceholderAccessToken(const std::string& playerId);
    // Whole years from a "yyyy-MM-dd" birthday to `now`; 0 when absent or malformed.
    static int32_t AgeFromBirthday(const std::optional<std::string>& birthday, Runtime::DateTime now);

private:
    std::shared_ptr<::Vantor::ISession> Session();
    std::shared_ptr<::Vantor::IPlayer> LivePlayer();
    std::optional<std::string> LiveNetworkId(::Vantor::NetworkProvider provider);
    std::optional<std::string> StoredOrLive(const char* key, ::Vantor::NetworkProvider provider);
    std::optional<std::string> Stored(const char* key);
    int32_t StoredNumber(const char* key, int32_t fallback);
    void ReportError(const LoginErrorDelegate& onError, SessionErrorCode code);
    void Restore(std::optional<::Vantor::NetworkCredentials> credentials, LoginSuccessDelegate onSuccess,
                 LoginErrorDelegate onError);
    void LoginNetwork(std::optional<::Vantor::NetworkCredentials> credentials, LoginSuccessDelegate onSuccess,
                      LoginErrorDelegate onError);
    void Register(LoginSuccessDelegate onSuccess, LoginErrorDelegate onError);
    void AddNetwork(std::optional<::Vantor::NetworkCredentials> credentials, LoginSuccessDelegate onSuccess,
                    LoginErrorDelegate onError);
    void UpdateSessionCache();
    void LogSessionState(const std::string& context);
    void Info(const std::string& line);
    void Warn(const std::string& line);

    std::shared_ptr<Commons::Vantor::TEZRACloud> m_cloudService;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::atomic<LoginMethod> m_loginMethod{LoginMethod::Unknown};
    std::mutex m_tokenMutex;
    std::optional<Runtime::Task<bool>> m_pendingAccessTokenUpdateTask;
    std::shared_ptr<Online::IInternetReachabilityProvider> m_internetReachabilityProvider;
    std::shared_ptr<Online::IHttpTimeoutHandler> m_httpTimeoutHandler;
    std::shared_ptr<IOfflineModeConfigurationProvider> m_offlineModeFlagProvider;
    std::atomic<bool> m_isLoggedInToVantor{false};
    std::shared_ptr<Online::INetworkConnectivityMonitor> m_networkConnectivityMonitor;
    std::shared_ptr<IObjectStore> m_preferences;
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> m_environment;
};

}  // namespace Brask::Tezra::Backend::Vantor
