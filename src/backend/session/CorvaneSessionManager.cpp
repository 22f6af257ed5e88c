/*
 * Logs the player in through the Vantor SDK session and answers questions about identity, access
 * token and connectivity from the live session and a cache in the preferences. A login restores a
 * session, signs in with a network or registers a player, and its success path calls
 * UpdateSessionCache, which copies the player's ids into the cache. The identity getters can then
 * answer from the cache when there is no live player. SDK error codes pass through Map before they
 * reach the caller's delegates. Token refreshes share one pending task guarded by a mutex.
 */
#include "backend/session/CorvaneSessionManager.h"

#include "backend/sdk/VantorSession.h"
#include "backend/session/TEZRACloud.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/crypto/Hash.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Base64.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::Backend::Vantor {

namespace {

using ::Vantor::NetworkProvider;

struct CachedNetwork {
    NetworkProvider Provider;
    const char* Key;
};

// Pairs each cached network with its preference key. UpdateSessionCache writes or deletes by this
// table and GetSessionState prints from it, so a new row affects both. ProviderGoogle has no row:
// GooglePlayId reaches that id only through the live player.
constexpr CachedNetwork CachedNetworks[] = {
    {NetworkProvider::ProviderFacebook, CorvaneSessionManager::FacebookIdKey},
    {NetworkProvider::ProviderGameCenter, CorvaneSessionManager::GameCenterIdKey},
    {NetworkProvider::ProviderGooglePlayGames, CorvaneSessionManager::GooglePlayIdKey},
    {NetworkProvider::ProviderSignInWithApple, CorvaneSessionManager::AppleIdKey},
};

// A missing value and an empty one count alike here, whereas Stored keeps them apart.
bool NotEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// Lets callers pass an empty delegate: the call is then skipped, where invoking an empty
// std::function would throw.
template <class Callback, class... Args>
void CorvaneSessionManagerCall(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

CorvaneSessionManager::CorvaneSessionManager(
    std::shared_ptr<Commons::Vantor::TEZRACloud> cloudService,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
    std::shared_ptr<Online::IInternetReachabilityProvider> internetReachabilityProvider,
    std::shared_ptr<Online::IHttpTimeoutHandler> httpTimeoutHandler,
    std::shared_ptr<IOfflineModeConfigurationProvider> offlineModeFlagProvider,
    std::shared_ptr<IObjectStore> preferences,
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment,
    std::shared_ptr<Online::INetworkConnectivityMonitor> networkConnectivityMonitor)
    : m_cloudService(std::move(cloudService)),
      m_serverTime(std::move(serverTime)),
      m_debugLogger(std::move(debugLogger)),
      m_internetReachabilityProvider(std::move(internetReachabilityProvider)),
      m_httpTimeoutHandler(std::move(httpTimeoutHandler)),
      m_offlineModeFlagProvider(std::move(offlineModeFlagProvider)),
      m_networkConnectivityMonitor(std::move(networkConnectivityMonitor)),
      m_preferences(std::move(preferences)),
      m_environment(std::move(environment)) {
    if (!m_cloudService) throw Runtime::ArgumentNullException("cloudService");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_debugLogger) throw Runtime::ArgumentNullException("debugLogger");
    if (!m_internetReachabilityProvider) throw Runtime::ArgumentNullException("internetReachabilityProvider");
    if (!m_httpTimeoutHandler) throw Runtime::ArgumentNullException("httpTimeoutHandler");
    if (!m_offlineModeFlagProvider) throw Runtime::ArgumentNullException("offlineModeFlagProvider");
    if (!m_preferences) throw Runtime::ArgumentNullException("preferences");
    if (!m_environment) throw Runtime::ArgumentNullException("environment");
    // The connectivity monitor is the one optional dependency. A null one is replaced with a
    // default monitor, so later code can use it unchecked.
    if (!m_networkConnectivityMonitor)
        m_networkConnectivityMonitor = std::make_shared<Online::NetworkConnectivityMonitor>();
}

// ---- the session and its player ----

std::shared_ptr<::Vantor::ISession> CorvaneSessionManager::Session() { return m_cloudService->GetSessionService(); }

// Gives null both when there is no session service and when the session has no player yet, so
// callers need a single check.
std::shared_ptr<::Vantor::IPlayer> CorvaneSessionManager::LivePlayer() {
    auto session = Session();
    return session ? session->GetCurrentPlayer() : nullptr;
}

std::optional<std::string> CorvaneSessionManager::LiveNetworkId(NetworkProvider provider) {
    auto player = LivePlayer();
    if (!player) return std::nullopt;
    const auto networks = player->GetNetworks();
    const auto found = networks.find(provider);
    if (found == networks.end()) return std::nullopt;
    return found->second;
}

// An absent key gives no value, while a key stored with an empty string gives an empty value.
// StoredOrLive relies on this difference.
std::optional<std::string> CorvaneSessionManager::Stored(const char* key) {
    if (!m_preferences->HasKey(key)) return std::nullopt;
    return m_preferences->GetString(key);
}

// The cache wins over the live player, and a stored empty string also counts as found, so the live
// id is not consulted then. That is why UpdateSessionCache has to delete the keys of networks the
// player no longer has.
std::optional<std::string> CorvaneSessionManager::StoredOrLive(const char* key, NetworkProvider provider) {
    if (auto stored = Stored(key)) return stored;
    return LiveNetworkId(provider);
}

// Reads a number that was stored as text. A stored "12" gives 12; a missing key or text such as
// "abc" gives the fallback.
int32_t CorvaneSessionManager::StoredNumber(const char* key, int32_t fallback) {
    int32_t value = 0;
    const auto stored = Stored(key);
    if (!stored || !Runtime::TryParseInt32(*stored, value)) return fallback;
    return value;
}

// ---- identity ----

std::string CorvaneSessionManager::PlayerId() {
    // Here the live player wins over the cache, the reverse of the network ids. The cached id
    // serves before a session has a player, and Unknown is returned when neither exists.
    if (auto player = LivePlayer(); player && !player->GetPlayerId().empty()) return player->GetPlayerId();
    return Stored(PlayerIdKey).value_or(Unknown);
}

std::string CorvaneSessionManager::CustomerId() {
    if (auto player = LivePlayer(); player && !player->GetCustomerId().empty()) return player->GetCustomerId();
    return Stored(CustomerIdKey).value_or(Unknown);
}

std::optional<std::string> CorvaneSessionManager::FacebookId() {
    return StoredOrLive(FacebookIdKey, NetworkProvider::ProviderFacebook);
}

std::optional<std::string> CorvaneSessionManager::GameCenterId() {
    return StoredOrLive(GameCenterIdKey, NetworkProvider::ProviderGameCenter);
}

std::optional<std::string> CorvaneSessionManager::GooglePlayId() {
    // Tries the cached id, then the live Play Games id, then the live Google id. An empty Play
    // Games id is passed over as if it were absent.
    if (auto stored = Stored(GooglePlayIdKey)) return stored;
    auto games = LiveNetworkId(NetworkProvider::ProviderGooglePlayGames);
    if (NotEmpty(games)) return games;
    return LiveNetworkId(NetworkProvider::ProviderGoogle);
}

std::optional<std::string> CorvaneSessionManager::AppleId() {
    return StoredOrLive(AppleIdKey, NetworkProvider::ProviderSignInWithApple);
}

std::optional<std::string> CorvaneSessionManager::AppEnv() { return Session()->GetEncodedAppEnv(); }

void CorvaneSessionManager::SetAppEnv(const std::string& appEnv) { Session()->SetEncodedAppEnv(appEnv); }

std::optional<std::string> CorvaneSessionManager::RegionId() { return Stored(RegionIdKey); }

std::optional<std::string> CorvaneSessionManager::Name() { return Stored(NameKey); }

int32_t CorvaneSessionManager::Age() {
    // An age stored by UpdateProfile takes precedence over one worked out from the birthday and
    // the server time.
    if (m_preferences->HasKey(AgeKey)) return m_preferences->GetInt(AgeKey, 0);
    return AgeFromBirthday(Birthday(), m_serverTime->Now());
}

int32_t CorvaneSessionManager::AvatarId() {
    const auto stored = Stored(AvatarIdKey);
    // With no stored avatar, a player with a Facebook id gets 0 and any other player gets -1. A
    // stored value that is not a number also gives -1, even with a Facebook id, because this test
    // only looks for missing or empty text.
    if ((!stored || stored->empty()) && NotEmpty(FacebookId())) return 0;
    return StoredNumber(AvatarIdKey, -1);
}

int32_t CorvaneSessionManager::AvatarFrameId() { return StoredNumber(AvatarFrameIdKey, 0); }

int32_t CorvaneSessionManager::FrameXp() { return StoredNumber(FrameXpKey, 0); }

int32_t CorvaneSessionManager::LastSeason() { return m_preferences->GetInt(LastSeasonKey, 0); }

std::optional<std::string> CorvaneSessionManager::Birthday() {
    if (auto stored = Stored(BirthdayKey)) return stored;
    // The binding's player always carries its data record.
    if (LivePlayer()) return std::string();
    return std::nullopt;
}

int32_t CorvaneSessionManager::AgeFromBirthday(const std::optional<std::string>& birthday, Runtime::DateTime now) {
    Runtime::DateTime date;
    // A missing birthday or one not in the yyyy-MM-dd form yields 0, so callers cannot tell an
    // unknown age from a child under one.
    if (!birthday || !Runtime::DateTime::TryParseExact(*birthday, "yyyy-MM-dd", date)) return 0;
    int32_t age = now.Year() - date.Year();
    // Takes one year off while this year's birthday is still ahead. For 2010-06-15, the date
    // 2024-06-14 gives 2024 - 2010 = 14, less one = 13; a day later the result is 14.
    if (now.Month() < date.Month() || (now.Month() == date.Month() && now.Day() < date.Day())) --age;
    return age;
}

Online::Model::ProfileData CorvaneSessionManager::ProfileData() {
    Online::Model::ProfileData profile;
    profile.PlayerId = PlayerId();
    profile.Name = Name();
    profile.Age = Age();
    profile.AvatarId = AvatarId();
    profile.AvatarFrameId = AvatarFrameId();
    profile.FrameXp = FrameXp();
    profile.FacebookId = FacebookId();
    profile.RegionId = RegionId();
    profile.LastSeason = LastSeason();
    return profile;
}

// Built from the id getters, so a network known only from the cache is listed too. Login depends
// on this when it looks for Facebook before the session has a player.
std::vector<NetworkProvider> CorvaneSessionManager::AttachedNetworks() {
    std::vector<NetworkProvider> networks;
    if (NotEmpty(FacebookId())) networks.push_back(NetworkProvider::ProviderFacebook);
    if (NotEmpty(GameCenterId())) networks.push_back(NetworkProvider::ProviderGameCenter);
    // GooglePlayId may come from either Google provider, so the live player decides which one is
    // reported. At most one of the two enters the list.
    if (NotEmpty(GooglePlayId()))
        networks.push_back(NotEmpty(LiveNetworkId(NetworkProvider::ProviderGooglePlayGames))
                               ? NetworkProvider::ProviderGooglePlayGames
                               : NetworkProvider::ProviderGoogle);
    if (NotEmpty(AppleId())) networks.push_back(NetworkProvider::ProviderSignInWithApple);
    return networks;
}

std::string CorvaneSessionManager::RequestKey() { return Session()->GetParams().ClientSecret.value_or(std::string()); }

bool CorvaneSessionManager::HasRestorableSession() { return ::Vantor::Session::HasRestorableSession(); }

std::optional<::Vantor::FailureDetails> CorvaneSessionManager::GetSessionFailureDetails() {
    return Session()->GetFailureDetails();
}

::Vantor::StringMap CorvaneSessionManager::GetPublicData() {
    auto player = LivePlayer();
    if (!player) return {};
    return player->GetData().GetPublic().value_or(::Vantor::StringMap());
}

std::optional<std::string> CorvaneSessionManager::GetPublicData(const std::string& key) {
    // The map is a copy taken by value, so the found text is copied out before it goes away.
    const auto data = GetPublicData();
    const auto found = data.find(key);
    if (found == data.end()) return std::nullopt;
    return found->second;
}

void CorvaneSessionManager::UpdateProfile(const Online::Model::ProfileData* profileData) {
    if (!profileData) throw Runtime::ArgumentNullException("profileData");
    // Guards the cache against a profile that belongs to another player, for example one that
    // arrives after the session has changed. Nothing is written in that case, and the caller gets
    // a warning in the log but no error.
    if (profileData->PlayerId != PlayerId()) {
        Warn("Logged in Vantor session does not match player profile. Profile cache will not be updated.");
        return;
    }
    Info("Updating Cached Profile State");
    // Age and name are only ever overwritten: a profile without them leaves the cached values in
    // place. The fields below are deleted when the profile lacks them.
    if (profileData->Age) m_preferences->SetInt(AgeKey, *profileData->Age);
    if (NotEmpty(profileData->Name)) m_preferences->SetString(NameKey, *profileData->Name);
    // Stores the number as text because StoredNumber reads these keys back with GetString. Age and
    // LastSeason go through SetInt and GetInt instead, so each key must keep the same kind on both
    // sides.
    const auto storeNumber = [this](const char* key, const std::optional<int32_t>& value) {
        if (value) m_preferences->SetString(key, std::to_string(*value));
        else m_preferences->DeleteKey(key);
    };
    storeNumber(AvatarIdKey, profileData->AvatarId);
    storeNumber(AvatarFrameIdKey, profileData->AvatarFrameId);
    storeNumber(FrameXpKey, profileData->FrameXp);
    if (profileData->RegionId) m_preferences->SetString(RegionIdKey, *profileData->RegionId);
    else m_preferences->DeleteKey(RegionIdKey);
    if (profileData->LastSeason) m_preferences->SetInt(LastSeasonKey, *profileData->LastSeason);
    else m_preferences->DeleteKey(LastSeasonKey);
    // One Persist after all the changes, so the new profile is written out as a whole and not
    // field by field.
    m_preferences->Persist();
}

// ---- access token ----

bool CorvaneSessionManager::UpdatingAccessToken() {
    // The pending task is read and replaced under this mutex, here and in GetAccessTokenAsync.
    std::lock_guard lock(m_tokenMutex);
    return m_pendingAccessTokenUpdateTask && !m_pendingAccessTokenUpdateTask->IsCompleted();
}

// Returns the session's token, first waiting for a refresh if it has expired. Callers that arrive
// while a refresh runs wait for that same one, so the SDK is asked once. For example, of three
// calls with an expired token, the first starts the update and the other two await its task.
Runtime::Task<std::string> CorvaneSessionManager::GetAccessTokenAsync() {
    auto session = Session();
    std::optional<Runtime::TaskCompletionSource<bool>> started;
    std::optional<Runtime::Task<bool>> inFlight;
    {
        std::lock_guard lock(m_tokenMutex);
        const bool updating = m_pendingAccessTokenUpdateTask && !m_pendingAccessTokenUpdateTask->IsCompleted();
        // The test and the publishing of the new task happen under one lock. Split apart, two
        // callers could both see an expired token and both start an update.
        if (session->GetAccessToken().IsExpired() && !updating) {
            started.emplace();
            m_pendingAccessTokenUpdateTask = started->Task();
        }
        // Covers the caller that has just started the update as well as those that found one
        // running. With a valid token and no running update it stays empty and nothing is awaited.
        if (m_pendingAccessTokenUpdateTask && !m_pendingAccessTokenUpdateTask->IsCompleted())
            inFlight = m_pendingAccessTokenUpdateTask;
    }
    // The binding may answer inline, so it is asked outside the lock.
    if (started) {
        // The callbacks take copies of the completion source, which share its task, so they can
        // complete it after this block has ended.
        auto source = *started;
        if (m_internetReachabilityProvider->Get() != Engine::NetworkReachability::NotReachable) {
            session->UpdateAccessToken([source](const ::Vantor::AccessToken&) mutable { source.TrySetResult(true); },
                                       [source](::Vantor::SessionErrorCode) mutable { source.TrySetResult(false); });
        } else {
            // With no network the update is not attempted, but the task must still be completed,
            // or each waiting caller would hang.
            source.TrySetResult(false);
        }
    }
    // The boolean result is dropped. After a failed refresh the caller still receives whatever
    // token the session holds, and no error is raised.
    if (inFlight) co_await *inFlight;
    co_return session->GetAccessToken().GetToken();
}

std::string CorvaneSessionManager::PlaceholderAccessToken(const std::string& playerId) {
    // The same player id gives the same text each time: the prefix followed by the MD5 digest of
    // the id, printed as a GUID.
    return "BC" + Runtime::Guid(Runtime::Crypto::Md5(std::string_view(playerId))).ToString();
}

// ---- connectivity and offline mode ----

Runtime::Task<bool> CorvaneSessionManager::CheckNetworkConnectivityAsync() {
    const bool connected = co_await m_networkConnectivityMonitor->TryConnectToInternetAsync({}, true);
    // The outcome goes to the timeout handler, whose last-request state feeds IsSessionConnected
    // and IsOfflineModeOrSessionNotConnected. A probe therefore changes their answers too.
    if (connected) m_httpTimeoutHandler->ReportLastRequestSucceeded();
    else m_httpTimeoutHandler->ReportLastRequestFailed();
    co_return connected;
}

bool CorvaneSessionManager::CheckNetworkConnectivity() {
    // Blocks the calling thread until the probe has finished. Code that can await should use the
    // asynchronous form.
    return Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
        [this] { return CheckNetworkConnectivityAsync(); });
}

bool CorvaneSessionManager::IsSessionConnected() { return !m_httpTimeoutHandler->LastRequestFailed(); }

bool CorvaneSessionManager::IsOfflineMode() {
    // With the flag off the answer is false whatever the network does. With it on, either being
    // logged out or having no network is enough.
    return m_offlineModeFlagProvider->IsOfflineModeEnabled() &&
           (!IsLoggedInToVantor() ||
            m_internetReachabilityProvider->Get() == Engine::NetworkReachability::NotReachable);
}

bool CorvaneSessionManager::IsOfflineModeOrSessionNotConnected() {
    // Adds a failed last request to the offline test, so a player who is logged in on a working
    // network can still count as offline. It reads known state and sends nothing.
    return m_offlineModeFlagProvider->IsOfflineModeEnabled() &&
           (IsOfflineMode() || m_httpTimeoutHandler->LastRequestFailed());
}

bool CorvaneSessionManager::IsOfflineModeOrInternetNotReachable() {
    if (!m_offlineModeFlagProvider->IsOfflineModeEnabled()) return false;
    // The probe comes last because it blocks. It is skipped when the flag is off or offline mode
    // is already certain.
    return IsOfflineMode() || !CheckNetworkConnectivity();
}

Runtime::Task<bool> CorvaneSessionManager::IsOfflineModeOrInternetNotReachableAsync() {
    if (!m_offlineModeFlagProvider->IsOfflineModeEnabled()) co_return false;
    if (IsOfflineMode()) co_return true;
    const bool connected = co_await CheckNetworkConnectivityAsync();
    co_return !connected;
}

// ---- logins ----

SessionErrorCode CorvaneSessionManager::Map(::Vantor::SessionErrorCode code) {
    using Sdk = ::Vantor::SessionErrorCode;
    // Translates SDK codes by name, so the two enums need not share numeric values. A code without
    // a case becomes ErrorOtherReason.
    switch (code) {
        case Sdk::ErrorBanned:
            return SessionErrorCode::ErrorBanned;
        case Sdk::ErrorInvalidParameters:
            return SessionErrorCode::ErrorInvalidParameters;
        case Sdk::ErrorNetworkFailure:
            return SessionErrorCode::ErrorNetworkFailure;
        case Sdk::ErrorNotAvailable:
            return SessionErrorCode::ErrorNotAvailable;
        case Sdk::ErrorOtherReason:
            return SessionErrorCode::ErrorOtherReason;
        case Sdk::ErrorPlayerDeleted:
            return SessionErrorCode::ErrorPlayerDeleted;
        case Sdk::ErrorPlayerNotFound:
            return SessionErrorCode::ErrorPlayerNotFound;
        case Sdk::ErrorSessionAlreadyInitialized:
            return SessionErrorCode::ErrorSessionAlreadyInitialized;
        default:
            return SessionErrorCode::ErrorOtherReason;
    }
}

SessionErrorCode CorvaneSessionManager::Map(::Vantor::PlayerErrorCode code) {
    using Sdk = ::Vantor::PlayerErrorCode;
    // Player errors map into the same enum as session errors, so one error delegate serves both
    // adding a network and logging in.
    switch (code) {
        case Sdk::ErrorConflict:
            return SessionErrorCode::ErrorConflict;
        case Sdk::ErrorDuplicateNetwork:
            return SessionErrorCode::ErrorDuplicateNetwork;
        case Sdk::ErrorInvalidAccessToken:
            return SessionErrorCode::ErrorInvalidAccessToken;
        case Sdk::ErrorInvalidParameters:
            return SessionErrorCode::ErrorInvalidParameters;
        case Sdk::ErrorNetworkFailure:
            return SessionErrorCode::ErrorNetworkFailure;
        default:
            return SessionErrorCode::ErrorOtherReason;
    }
}

void CorvaneSessionManager::ReportError(const LoginErrorDelegate& onError, SessionErrorCode code) {
    // Tells the caller with each error whether a stored session could still be restored at that
    // moment.
    CorvaneSessionManagerCall(onError, code, LoginErrorContext(HasRestorableSession()));
}

// Picks one of three routes: restore, network login or registration. Exactly one is started, and
// it ends in one of the two wrappers below. These hold a plain pointer to this object, so the
// manager has to outlive a running login.
void CorvaneSessionManager::Login(LoginSuccessDelegate onSuccess, LoginErrorDelegate onError,
                                  std::optional<::Vantor::NetworkCredentials> credentials, bool forceNetworkLogin) {
    // The login timeout holds only while the login runs. Both wrappers switch to the assets
    // timeout first, before the caller's delegate can send requests of its own.
    m_httpTimeoutHandler->SetVantorTimeoutToLoginTimeout();
    LoginSuccessDelegate succeeded = [this, onSuccess] {
        m_httpTimeoutHandler->SetVantorTimeoutToAssetsTimeout();
        UpdateSessionCache();
        LogSessionState("Login Success");
        CorvaneSessionManagerCall(onSuccess);
    };
    LoginErrorDelegate failed = [this, onError](SessionErrorCode code, LoginErrorContext context) {
        m_httpTimeoutHandler->SetVantorTimeoutToAssetsTimeout();
        LogSessionState(Runtime::Format("Login Error : {0}", ToString(code)));
        CorvaneSessionManagerCall(onError, code, context);
    };
    LogSessionState("Before Login");
    // Cleared before each attempt. Restore and Register set it on success; a plain network login
    // leaves it Unknown.
    m_loginMethod = LoginMethod::Unknown;

    // The force flag skips just this shortcut. The Facebook check below can still lead to a
    // restore.
    if (!forceNetworkLogin && HasRestorableSession()) {
        Restore(std::move(credentials), std::move(succeeded), std::move(failed));
        return;
    }
    // A player with a known Facebook id is restored even when a network login is forced or no
    // restorable session was found.
    const auto networks = AttachedNetworks();
    if (std::find(networks.begin(), networks.end(), NetworkProvider::ProviderFacebook) != networks.end()) {
        Restore(std::move(credentials), std::move(succeeded), std::move(failed));
        return;
    }
    // With nothing to restore and no credentials, the player is registered as a new one.
    if (!credentials) {
        Register(std::move(succeeded), std::move(failed));
        return;
    }
    // Takes its own copies of both wrappers, which matters because succeeded is moved into
    // LoginNetwork below.
    LoginErrorDelegate networkFailed = [this, succeeded, failed](SessionErrorCode code, LoginErrorContext context) {
        if (code != SessionErrorCode::ErrorPlayerNotFound) {
            failed(code, context);
            return;
        }
        // The network account has no player yet, so one is registered. The session that just
        // failed to log in is replaced with a new one first, since Register works on the current
        // session. Other errors go straight to the caller.
        m_cloudService->ResetSessionService(m_cloudService->GetNewSessionService());
        Register(succeeded, failed);
    };
    LoginNetwork(std::move(credentials), std::move(succeeded), std::move(networkFailed));
}

void CorvaneSessionManager::Restore(std::optional<::Vantor::NetworkCredentials> credentials,
                                    LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) {
    Session()->Restore(
        [this, credentials, onSuccess] {
            Info("Vantor.Session.Restore Success");
            m_loginMethod = LoginMethod::SessionRestored;
            // Without credentials the restore is the whole login. With them, the network is
            // attached to the restored player before success is reported.
            if (!credentials) {
                CorvaneSessionManagerCall(onSuccess);
                return;
            }
            // A network that cannot be added does not undo the restore.
            AddNetwork(credentials, onSuccess,
                       [onSuccess](SessionErrorCode, LoginErrorContext) { CorvaneSessionManagerCall(onSuccess); });
        },
        [this, onError](::Vantor::SessionErrorCode code) {
            Warn(Runtime::Format("Vantor.Session.Restore Error : {0}", ToString(code)));
            ReportError(onError, Map(code));
        });
}

void CorvaneSessionManager::LoginNetwork(std::optional<::Vantor::NetworkCredentials> credentials,
                                         LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) {
    if (!credentials) {
        Warn("getCredentials Error : failed to get network credentials");
        ReportError(onError, SessionErrorCode::ErrorOtherReason);
        return;
    }
    std::shared_ptr<::Vantor::ISession> session = Session();
    bool madeNew = false;
    // While a player is logged in, the attempt runs on a separate session, so the current one
    // stays usable until the outcome is known.
    if (IsLoggedInToVantor()) {
        Warn("Generating new session service");
        session = m_cloudService->GetNewSessionService();
        madeNew = true;
    }
    session->Login(
        *credentials,
        [this, session, madeNew, onSuccess] {
            Warn("Vantor.Session.LoginNetwork Success");
            // The new session takes over only now that it has succeeded. After a failure the old
            // session and its player remain in place, which LoginWithNetworkCredentials relies on.
            // The swap comes before onSuccess because UpdateSessionCache reads the current
            // session.
            if (madeNew) {
                Warn("Vantor.Session.LoginNetwork Resetting Services");
                m_cloudService->ResetSessionService(session);
            }
            CorvaneSessionManagerCall(onSuccess);
        },
        [this, onError](::Vantor::SessionErrorCode code) {
            Warn("Vantor.Session.LoginNetwork withError : " + ToString(code));
            ReportError(onError, Map(code));
        });
}

void CorvaneSessionManager::Register(LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) {
    Session()->RegisterPlayer(
        [this, onSuccess] {
            Info("Vantor.Session.RegisterPlayer Success");
            // Set before the delegate runs, so the caller can already read it there.
            m_loginMethod = LoginMethod::PlayerRegistered;
            CorvaneSessionManagerCall(onSuccess);
        },
        [this, onError](::Vantor::SessionErrorCode code) {
            Warn("Vantor.Session.RegisterPlayer Error : " + ToString(code));
            ReportError(onError, Map(code));
        });
}

void CorvaneSessionManager::AddNetwork(std::optional<::Vantor::NetworkCredentials> credentials,
                                       LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) {
    if (!credentials) {
        Warn("getCredentials Error : failed to get network credentials");
        ReportError(onError, SessionErrorCode::ErrorOtherReason);
        return;
    }
    Info("Vantor.Session.AddNetwork: " + credentials->GetNetworkName());
    auto player = LivePlayer();
    // A network can only be attached to an existing player, so this also fails when called before
    // a login.
    if (!player) {
        ReportError(onError, SessionErrorCode::ErrorOtherReason);
        return;
    }
    const auto networks = player->GetNetworks();
    // The match is by provider alone. A player who already has some Facebook id counts as attached
    // and gets success, even if the credentials are for another Facebook account.
    if (const auto attached = networks.find(credentials->GetNetworkProvider()); attached != networks.end()) {
        Info("Vantor.Session.AddNetwork AlreadyAttached: " + credentials->GetNetworkName() + " - " + attached->second);
        CorvaneSessionManagerCall(onSuccess);
        return;
    }
    player->AddNetwork(
        *credentials, true,
        [this, onSuccess] {
            Info("Vantor.Player.AddNetwork Success");
            CorvaneSessionManagerCall(onSuccess);
        },
        [this, onError](::Vantor::PlayerErrorCode code) {
            Warn("Vantor.Player.AddNetwork Error : " + ToString(code));
            ReportError(onError, Map(code));
        });
}

// Signs in to the player behind the credentials or, if there is none, attaches the network to the
// current player. Missing credentials throw here, while LoginNetwork and AddNetwork report them
// through the error delegate. Unlike Login, it leaves the Vantor timeout alone.
void CorvaneSessionManager::LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials> credentials,
                                                        LoginSuccessDelegate onSuccess, LoginErrorDelegate onError) {
    if (!credentials) throw Runtime::ArgumentNullException("credentials");
    LoginSuccessDelegate succeeded = [this, onSuccess] {
        UpdateSessionCache();
        LogSessionState("LoginWithNetworkCredentials Success");
        CorvaneSessionManagerCall(onSuccess);
    };
    LoginErrorDelegate failed = [this, onError](SessionErrorCode code, LoginErrorContext context) {
        LogSessionState("LoginWithNetworkCredentials Error : " + ToString(code));
        CorvaneSessionManagerCall(onError, code, context);
    };
    LogSessionState("Before LoginWithNetworkCredentials");
    // Keeps its own copy of the credentials, as it may run after this method has returned.
    LoginErrorDelegate networkFailed = [this, credentials, succeeded, failed](SessionErrorCode code,
                                                                              LoginErrorContext context) {
        if (code != SessionErrorCode::ErrorPlayerNotFound) {
            failed(code, context);
            return;
        }
        // No player exists for this network, so it is added to the one in the current session.
        // Both routes end in the same wrappers, so the cache is updated after either.
        AddNetwork(credentials, succeeded, failed);
    };
    LoginNetwork(credentials, std::move(succeeded), std::move(networkFailed));
}

void CorvaneSessionManager::FindPlayers(std::vector<std::string> playerIds, FindPlayersSuccessDelegate onSuccess,
                                        FindPlayersErrorDelegate onError) {
    // Only the error code is translated; the players found are handed on as the SDK delivered
    // them. The cache is not touched.
    Session()->FindPlayers(
        ::Vantor::SessionIdType::PlayerId, std::move(playerIds),
        [onSuccess](const std::unordered_map<std::string, ::Vantor::OtherPlayer>& players) {
            CorvaneSessionManagerCall(onSuccess, players);
        },
        [onError](::Vantor::SessionErrorCode code) { CorvaneSessionManagerCall(onError, Map(code)); });
}

void CorvaneSessionManager::UpdateSessionCache() {
    // Set ahead of the player check, so a login that yields no player still counts as logged in,
    // with the older cache kept.
    m_isLoggedInToVantor = true;
    Info("Updating Cached Player State");
    auto session = Session();
    auto player = session->GetCurrentPlayer();
    if (!player) {
        m_debugLogger->LogError("[CorvaneSessionManager] The session has no player after a login; the cache is kept.");
        return;
    }
    const std::string playerId = player->GetPlayerId();
    // Each successful login puts the placeholder derived from the player id into the session's
    // token.
    session->GetAccessToken().SetToken(PlaceholderAccessToken(playerId), 0);
    m_preferences->SetString(PlayerIdKey, playerId);
    // An environment that is already set, for instance through SetAppEnv, is kept. Otherwise the
    // configured one is passed on in Base64, the encoded form the setter takes.
    if (!session->IsAppEnvSet())
        session->SetEncodedAppEnv(Runtime::ToBase64(std::string_view(m_environment->GetEnvironment())));
    m_preferences->SetString(CustomerIdKey, player->GetCustomerId());
    const auto networks = player->GetNetworks();
    // Makes the cache mirror the live player. If the player has Facebook but no Apple id, the
    // Facebook key is written and an Apple key left from an earlier player is deleted; AppleId
    // would otherwise go on returning the old id.
    for (const auto& cached : CachedNetworks) {
        if (const auto found = networks.find(cached.Provider); found != networks.end())
            m_preferences->SetString(cached.Key, found->second);
        else m_preferences->DeleteKey(cached.Key);
    }
    m_preferences->SetString(BirthdayKey, std::string());
    m_preferences->Persist();
}

// ---- session state ----

std::string CorvaneSessionManager::GetSessionState(const std::string& context, bool hideSensitiveData) {
    // Formats one network per line. With hiding on, only the provider's name is printed, so the
    // log still shows which networks are attached without their ids.
    const auto line = [hideSensitiveData](NetworkProvider provider, const std::string& id) {
        std::string text = "\r\n     " + ToString(provider);
        if (!hideSensitiveData) text += ": " + id;
        return text;
    };
    std::string live;
    if (auto player = LivePlayer())
        for (const auto& [provider, id] : player->GetNetworks()) live += line(provider, id);
    std::string cached;
    // Cached and live networks are listed separately, which makes a difference between the two
    // visible in the log.
    for (const auto& network : CachedNetworks)
        if (auto stored = Stored(network.Key)) cached += line(network.Provider, *stored);
    std::string publicData;
    for (const auto& [key, value] : GetPublicData()) publicData += key + ": " + value + ", ";

    std::string text = Runtime::Format("Vantor session state {0}\n", context);
    text += std::string(47, '-') + "\n\n";
    // The hidden form leaves out the lines for player id, customer id and birthday altogether.
    if (hideSensitiveData) {
        text += Runtime::Format("Attached Networks: {0}\n", live);
        text += Runtime::Format("Attached Networks (cached): {0}\n", cached);
        text += Runtime::Format("Public Data: {0}\n", publicData);
    } else {
        text += Runtime::Format("PlayerId: {0}\n", PlayerId());
        text += Runtime::Format("CustomerId: {0}\n", CustomerId());
        text += Runtime::Format("Birthday: {0}\n", Birthday().value_or(std::string()));
        text += Runtime::Format("Attached Networks: {0}\n", live);
        text += Runtime::Format("Attached Networks (cached): {0}\n", cached);
        text += "Private Data: \n";
        text += Runtime::Format("Public Data: {0}\n", publicData);
    }
    return text;
}

// Log lines use the hidden form; a caller who needs the ids has to ask GetSessionState for them.
void CorvaneSessionManager::LogSessionState(const std::string& context) { Info(GetSessionState(context, true)); }

void CorvaneSessionManager::Info(const std::string& line) { m_debugLogger->Log(line); }

void CorvaneSessionManager::Warn(const std::string& line) { m_debugLogger->LogWarning(line, {}); }

}  // namespace Brask::Tezra::Backend::Vantor
