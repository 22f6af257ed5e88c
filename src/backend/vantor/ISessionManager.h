#pragma once
// The system's login session with the backend-services platform, reached
// through three interfaces: who the player is and its access token
// (IVantorSession), whether the game runs offline (IOfflineModeChecker), and
// the logins and the rest (ISessionManager).
//
// Login operations report through exactly one of their delegates; failures
// carry a SessionErrorCode and whether a restorable session exists.
//
// Threads: main thread, except GetAccessTokenAsync and the identity reads,
// which the blocking gateway calls reach from pool threads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Backend::Vantor {

enum class SessionErrorCode : int32_t {
    ErrorInvalidParameters = 0,
    ErrorPlayerNotFound = 1,
    ErrorPlayerDeleted = 2,
    ErrorNotAvailable = 3,
    ErrorNetworkFailure = 4,
    ErrorSessionAlreadyInitialized = 5,
    ErrorBanned = 6,
    ErrorConflict = 7,
    ErrorDuplicateNetwork = 8,
    ErrorInvalidAccessToken = 9,
    ErrorOtherReason = 10,
    ErrorFacebookSDK = 11,
    ErrorSignInWithApple = 12,
};
TEZRA_ENUM(SessionErrorCode, ErrorInvalidParameters, ErrorPlayerNotFound, ErrorPlayerDeleted, ErrorNotAvailable,
           ErrorNetworkFailure, ErrorSessionAlreadyInitialized, ErrorBanned, ErrorConflict, ErrorDuplicateNetwork,
           ErrorInvalidAccessToken, ErrorOtherReason, ErrorFacebookSDK, ErrorSignInWithApple)

struct LoginErrorContext {
    bool HasRestorableSession = false;
    LoginErrorContext() = default;
    explicit LoginErrorContext(bool hasRestorableSession) : HasRestorableSession(hasRestorableSession) {}
};

using LoginSuccessDelegate = std::function<void()>;
using LoginErrorDelegate = std::function<void(SessionErrorCode errorCode, LoginErrorContext context)>;
using FindPlayersSuccessDelegate = std::function<void(const std::unordered_map<std::string, ::Vantor::OtherPlayer>&)>;
using FindPlayersErrorDelegate = std::function<void(SessionErrorCode errorCode)>;

class IVantorSession {
public:
    virtual ~IVantorSession() = default;
    virtual Online::Model::ProfileData ProfileData() = 0;
    // "unknown" before any login was cached.
    virtual std::string PlayerId() = 0;
    virtual std::string CustomerId() = 0;
    virtual std::optional<std::string> FacebookId() = 0;
    virtual std::optional<std::string> GameCenterId() = 0;
    virtual std::optional<std::string> GooglePlayId() = 0;
    virtual std::optional<std::string> AppleId() = 0;
    // The session's encoded application environment.
    virtual std::optional<std::string> AppEnv() = 0;
    virtual void SetAppEnv(const std::string& appEnv) = 0;
    virtual std::optional<std::string> RegionId() = 0;
    virtual int32_t Age() = 0;
    virtual std::optional<std::string> Name() = 0;
    virtual int32_t AvatarId() = 0;
    virtual int32_t AvatarFrameId() = 0;
    virtual int32_t FrameXp() = 0;
    virtual int32_t LastSeason() = 0;
    // ArgumentNullException for no profile.
    virtual void UpdateProfile(const Online::Model::ProfileData* profileData) = 0;
    // The current token text, renewed first when it has expired. A secret: never logged.
    virtual Runtime::Task<std::string> GetAccessTokenAsync() = 0;
};

class IOfflineModeChecker {
public:
    virtual ~IOfflineModeChecker() = default;
    // No failed last request.
    virtual bool IsSessionConnected() = 0;
    // Offline mode is enabled and no login succeeded in this run, or the device reports no internet.
    virtual bool IsOfflineMode() = 0;
    virtual bool IsOfflineModeOrSessionNotConnected() = 0;
    // Blocks for the connectivity check when it must run.
    virtual bool IsOfflineModeOrInternetNotReachable() = 0;
    virtual Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() = 0;
};

class ISessionManager : public IVantorSession, public IOfflineModeChecker {
public:
    enum class LoginMethod : int32_t {
        Unknown = 0,
        SessionRestored = 1,
        IdentityMigrated = 2,
        PlayerRegistered = 3,
        NetworkFacebook = 4,
        NetworkGameCenter = 5,
        NetworkOther = 6,
    };

    virtual bool IsLoggedInToVantor() = 0;
    // A signing key of other parts: a secret, never logged.
    virtual std::string RequestKey() = 0;
    virtual bool HasRestorableSession() = 0;
    virtual std::vector<::Vantor::NetworkProvider> AttachedNetworks() = 0;
    // Blocks until the check has ended.
    virtual bool CheckNetworkConnectivity() = 0;
    virtual Runtime::Task<bool> CheckNetworkConnectivityAsync() = 0;
    virtual void Login(LoginSuccessDelegate onSuccess, LoginErrorDelegate onError,
                       std::optional<::Vantor::NetworkCredentials> credentials, bool forceNetworkLogin) = 0;
    // ArgumentNullException for no credentials.
    virtual void LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials> credentials,
                                             LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) = 0;
    virtual void FindPlayers(std::vector<std::string> playerIds, FindPlayersSuccessDelegate onSuccess,
                             FindPlayersErrorDelegate onError) = 0;
    // The session state with its sensitive values hidden.
    virtual std::string GetSessionState() = 0;
    virtual std::optional<::Vantor::FailureDetails> GetSessionFailureDetails() = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
