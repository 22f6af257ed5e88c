/*
 * Puts an interface in front of the binding's session, player and privacy page, with a forwarding
 * class for each. A feature gets an ISessionAdapter from ISessionProvider::Get, calls the session
 * through it, and reaches the player through GetCurrentPlayer, testing IsPlayerValid before it
 * uses the result. Adapters made over one session share that session, so a login, a token refresh
 * or a Dispose made through one of them is seen through the others. The one-shot callback
 * operations also have task forms, declared on IAsyncSessionAdapter for adapter holders and as
 * statics of SessionExtensions for code that holds the raw session. The consent types at the end
 * stand apart and report outcomes by value instead of by exception.
 */
#pragma once
// What features hold in place of the binding's session and player: small
// interfaces that forward to them, so that every feature can be given a
// fake. The adapters keep nothing but the object they wrap; every rule of
// login, restore and token refresh lies in the binding and the session
// manager.
//
// The task forms end with the binding's answer (true for the operations that
// carry no value) or fail with VantorException<SessionErrorCode> carrying the
// code the binding reported; they finish whenever the binding calls back, on
// that thread, and add no time-out.
//
// Threads: main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdk/VantorSession.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {

class IPlayerAdapter : public Runtime::IDisposable {
public:
    // Both overloads are pure virtual, so a fake has to supply both; a derived class that declares
    // just one of them hides the other name from callers using the derived type.
    virtual void AddNetwork(::Vantor::NetworkCredentials credentials, bool acquireIfUsed,
                            ::Vantor::IPlayer::SuccessCallback onSuccess,
                            ::Vantor::IPlayer::FailureCallback onFailure) = 0;
    virtual void AddNetwork(::Vantor::NetworkCredentials credentials, ::Vantor::IPlayer::SuccessCallback onSuccess,
                            ::Vantor::IPlayer::FailureCallback onFailure) = 0;
    virtual void RemoveNetwork(::Vantor::NetworkProvider provider, ::Vantor::IPlayer::SuccessCallback onSuccess,
                               ::Vantor::IPlayer::FailureCallback onFailure) = 0;
    virtual std::string GetPlayerId() const = 0;
    virtual std::string GetCustomerId() const = 0;
    // Holds at most one id for each provider. The map is the caller's own copy, so changing it
    // does not change the player, and its iteration order is unspecified: sort it before showing
    // or comparing it as a list.
    virtual std::unordered_map<::Vantor::NetworkProvider, std::string> GetNetworks() const = 0;
    virtual ::Vantor::PlayerData GetData() const = 0;
    // GetData returns by value, so an edit is a read, a change to the copy and then a call here;
    // without this call the edit stays in the copy.
    virtual void SetData(::Vantor::PlayerData data, ::Vantor::IPlayer::SuccessCallback onSuccess,
                         ::Vantor::IPlayer::FailureCallback onFailure) = 0;
    virtual bool IsMigrated() const = 0;
    // True when a player is wrapped; every other operation needs one.
    virtual bool IsPlayerValid() const = 0;
};

class PlayerAdapter final : public IPlayerAdapter {
public:
    // Null is accepted and kept: it stands for "no player" and is what IsPlayerValid reports.
    explicit PlayerAdapter(std::shared_ptr<::Vantor::IPlayer> player) : m_player(std::move(player)) {}

    void AddNetwork(::Vantor::NetworkCredentials credentials, bool acquireIfUsed,
                    ::Vantor::IPlayer::SuccessCallback onSuccess,
                    ::Vantor::IPlayer::FailureCallback onFailure) override;
    void AddNetwork(::Vantor::NetworkCredentials credentials, ::Vantor::IPlayer::SuccessCallback onSuccess,
                    ::Vantor::IPlayer::FailureCallback onFailure) override;
    void RemoveNetwork(::Vantor::NetworkProvider provider, ::Vantor::IPlayer::SuccessCallback onSuccess,
                       ::Vantor::IPlayer::FailureCallback onFailure) override;
    std::string GetPlayerId() const override;
    std::string GetCustomerId() const override;
    std::unordered_map<::Vantor::NetworkProvider, std::string> GetNetworks() const override;
    ::Vantor::PlayerData GetData() const override;
    void SetData(::Vantor::PlayerData data, ::Vantor::IPlayer::SuccessCallback onSuccess,
                 ::Vantor::IPlayer::FailureCallback onFailure) override;
    bool IsMigrated() const override;
    bool IsPlayerValid() const override { return m_player != nullptr; }
    void Dispose() override;

private:
    ::Vantor::IPlayer& Checked() const;

    // Shared with whoever else holds the player, so the player can outlive this wrapper. It may be
    // null, and Checked returns a reference, so a missing player cannot be told from its return
    // value; ask IsPlayerValid first.
    std::shared_ptr<::Vantor::IPlayer> m_player;
};

// Kept apart from the callback interface so that a feature needing nothing but tasks can depend
// on, and fake, these few methods. Each of them has a callback counterpart in ISessionAdapter; an
// operation added to one side needs its twin on the other to keep the pair complete.
class IAsyncSessionAdapter {
public:
    virtual ~IAsyncSessionAdapter() = default;
    // Arguments come by value because a task can outlive the statement that started it: a
    // coroutine body then owns its copy, where a reference parameter could dangle after the first
    // suspension.
    virtual Runtime::Task<std::string> FindPlayerAsync(::Vantor::NetworkCredentials credentials) = 0;
    // One call covers ids of a single idType, so a mixed list takes one call for each type. The
    // result has one entry per key, so its size need not equal ids.size(), for instance when an id
    // is given twice; look entries up by key, not by position.
    virtual Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> FindPlayersAsync(
        ::Vantor::SessionIdType idType, std::vector<std::string> ids) = 0;
    // Failure arrives as an exception from the await, so testing the bool for false does not
    // detect it; the caller needs a catch.
    virtual Runtime::Task<bool> LoginAsync(::Vantor::NetworkCredentials credentials) = 0;
    virtual Runtime::Task<bool> RegisterPlayerAsync() = 0;
    virtual Runtime::Task<bool> RestoreAsync() = 0;
    // The overload is picked by the presence of the argument, not its content: passing an empty
    // string still calls this one and does not fall back to the form without a token.
    virtual Runtime::Task<bool> RestoreAsync(std::string refreshToken) = 0;
    virtual Runtime::Task<::Vantor::AccessToken> UpdateAccessTokenAsync() = 0;
};

class ISessionAdapter : public IAsyncSessionAdapter, public Runtime::IDisposable {
public:
    using Session = ::Vantor::ISession;

    virtual bool IsAlive() const = 0;
    virtual std::shared_ptr<::Vantor::RemoteConfiguration> RemoteConfig() const = 0;
    virtual void RegisterPlayer(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) = 0;
    virtual void Login(::Vantor::NetworkCredentials credentials, Session::NewSessionSuccessCallback onSuccess,
                       Session::FailureCallback onError) = 0;
    virtual void Restore(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) = 0;
    virtual void Restore(std::string refreshToken, Session::NewSessionSuccessCallback onSuccess,
                         Session::FailureCallback onError) = 0;
    // The captures of the callback must stay valid for as long as the session can call it. That
    // can be longer than this adapter lives, because the session is shared and survives the
    // adapter while anyone else holds it.
    virtual void SetAttachRequestedCallback(Session::AttachRequestedCallback callback) = 0;
    virtual void Attach(std::string payload) = 0;
    // An absent value is distinct from an empty string, so test has_value() and not the text.
    virtual std::optional<std::string> GetEncodedAppEnv() const = 0;
    virtual uint64_t GetSessionId() const = 0;
    virtual ::Vantor::AccessToken GetAccessToken() const = 0;
    virtual std::string GetRefreshToken() const = 0;
    // A new adapter at every call.
    virtual std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const = 0;
    virtual void FindPlayers(::Vantor::SessionIdType idType, std::vector<std::string> ids,
                             Session::FindPlayersSuccessCallback onSuccess, Session::FailureCallback onError) = 0;
    virtual void FindPlayer(::Vantor::NetworkCredentials credentials, Session::FindPlayerSuccessCallback onSuccess,
                            Session::FailureCallback onError) = 0;
    virtual void UpdateAccessToken(Session::UpdateAccessTokenCallback onSuccess, Session::FailureCallback onError) = 0;
    virtual std::vector<std::string> GetRequestHeaders() const = 0;
    // The text as it was at the call. A string held across UpdateAccessToken keeps the old
    // content, so read it again for each use instead of caching it.
    virtual std::string GetAccessTokenString() const = 0;
    virtual ::Vantor::IdentitySessionParameters GetParams() const = 0;
    virtual std::string GetAccountId() const = 0;
    virtual void SetProfileField(const std::string& field, const Runtime::Json::JsonValue& value) = 0;
    // The map carries one value for each field name and has no order, so callers cannot rely on
    // fields being applied in the order they were inserted.
    virtual void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>& fields) = 0;
    virtual void ClearProfileFields() = 0;
    // The binding's clock and environment, not tied to this session.
    virtual int64_t GetTime() const = 0;
    // Judges the parameters it is given, not those of the wrapped session; pass GetParams() to ask
    // about the current session.
    virtual std::string GetEnvironment(const ::Vantor::IdentitySessionParameters& parameters) const = 0;
    // For calls that take the binding's own type, such as IPrivacyWebAdapter::Open and the
    // SessionExtensions functions. The returned pointer shares ownership, so keeping it keeps the
    // session alive after the adapter is gone.
    virtual std::shared_ptr<::Vantor::ISession> GetAdaptee() const = 0;
};

// Holds no state besides the session pointer, so values such as the access token are read from the
// session at each call and are not cached here.
class SessionAdapter final : public ISessionAdapter {
public:
    // The inline forwarders dereference the pointer without a test, so the session must be
    // non-null for the whole life of the adapter.
    explicit SessionAdapter(std::shared_ptr<::Vantor::ISession> session);

    bool IsAlive() const override { return m_session->IsAlive(); }
    std::shared_ptr<::Vantor::RemoteConfiguration> RemoteConfig() const override { return m_session->RemoteConfig(); }
    void RegisterPlayer(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) override;
    void Login(::Vantor::NetworkCredentials credentials, Session::NewSessionSuccessCallback onSuccess,
               Session::FailureCallback onError) override;
    void Restore(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) override;
    void Restore(std::string refreshToken, Session::NewSessionSuccessCallback onSuccess,
                 Session::FailureCallback onError) override;
    void SetAttachRequestedCallback(Session::AttachRequestedCallback callback) override;
    void Attach(std::string payload) override;
    std::optional<std::string> GetEncodedAppEnv() const override { return m_session->GetEncodedAppEnv(); }
    uint64_t GetSessionId() const override { return m_session->GetSessionId(); }
    ::Vantor::AccessToken GetAccessToken() const override { return m_session->GetAccessToken(); }
    std::string GetRefreshToken() const override { return m_session->GetRefreshToken(); }
    // Two results alive at the same time are different objects even when they wrap the same
    // player, so pointer comparison says nothing; compare GetPlayerId, after checking
    // IsPlayerValid on both.
    std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const override;
    void FindPlayers(::Vantor::SessionIdType idType, std::vector<std::string> ids,
                     Session::FindPlayersSuccessCallback onSuccess, Session::FailureCallback onError) override;
    void FindPlayer(::Vantor::NetworkCredentials credentials, Session::FindPlayerSuccessCallback onSuccess,
                    Session::FailureCallback onError) override;
    void UpdateAccessToken(Session::UpdateAccessTokenCallback onSuccess, Session::FailureCallback onError) override;
    std::vector<std::string> GetRequestHeaders() const override { return m_session->GetRequestHeaders(); }
    std::string GetAccessTokenString() const override { return m_session->GetAccessTokenString(); }
    ::Vantor::IdentitySessionParameters GetParams() const override { return m_session->GetParams(); }
    std::string GetAccountId() const override { return m_session->GetAccountId(); }
    void SetProfileField(const std::string& field, const Runtime::Json::JsonValue& value) override;
    void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>& fields) override;
    void ClearProfileFields() override { m_session->ClearProfileFields(); }
    int64_t GetTime() const override;
    std::string GetEnvironment(const ::Vantor::IdentitySessionParameters& parameters) const override;
    // Still returns the session after Dispose, since Dispose does not reset the pointer.
    std::shared_ptr<::Vantor::ISession> GetAdaptee() const override { return m_session; }
    // Disposes the shared session itself, not just this wrapper: other adapters over the same
    // session are affected at once. A feature that merely finished with its adapter should drop
    // the pointer and leave Dispose to the session's owner.
    void Dispose() override { m_session->Dispose(); }

    Runtime::Task<std::string> FindPlayerAsync(::Vantor::NetworkCredentials credentials) override;
    Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> FindPlayersAsync(
        ::Vantor::SessionIdType idType, std::vector<std::string> ids) override;
    Runtime::Task<bool> LoginAsync(::Vantor::NetworkCredentials credentials) override;
    Runtime::Task<bool> RegisterPlayerAsync() override;
    Runtime::Task<bool> RestoreAsync() override;
    Runtime::Task<bool> RestoreAsync(std::string refreshToken) override;
    Runtime::Task<::Vantor::AccessToken> UpdateAccessTokenAsync() override;

private:
    std::shared_ptr<::Vantor::ISession> m_session;
};

// The binding's privacy web page.
class IPrivacyWebAdapter {
public:
    virtual ~IPrivacyWebAdapter() = default;
    // The session is passed as a shared pointer and can be retained by an implementation; locale
    // and arguments are references, so work that continues after the return needs copies of them.
    virtual void Open(std::shared_ptr<::Vantor::ISession> session, const std::string& locale,
                      const ::Vantor::StringMap& arguments) = 0;
};

// Has no fields: the session comes with each call, so one instance can serve different sessions.
class PrivacyWebAdapter final : public IPrivacyWebAdapter {
public:
    void Open(std::shared_ptr<::Vantor::ISession> session, const std::string& locale,
              const ::Vantor::StringMap& arguments) override;
};

// Hands out the session (the backend-services hub).
class ISessionProvider {
public:
    virtual ~ISessionProvider() = default;
    // A new adapter over the one session at every call.
    virtual std::shared_ptr<ISessionAdapter> Get() = 0;
    // Gives the raw binding session, which bypasses the adapter, so code that uses it cannot be
    // handed a fake ISessionAdapter. Each use draws a compiler warning.
    [[deprecated("use Get()")]] virtual std::shared_ptr<::Vantor::ISession> GetSessionService() = 0;
};

// The task forms of the session's callback operations.
class SessionExtensions {
public:
    // Taking the session by value lets a coroutine body hold its own share while it waits for the
    // callback, even if the caller's adapter is released meanwhile.
    static Runtime::Task<std::string> FindPlayerAsync(std::shared_ptr<::Vantor::ISession> session,
                                                      ::Vantor::NetworkCredentials credentials);
    static Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> FindPlayersAsync(
        std::shared_ptr<::Vantor::ISession> session, ::Vantor::SessionIdType idType, std::vector<std::string> ids);
    static Runtime::Task<bool> LoginAsync(std::shared_ptr<::Vantor::ISession> session,
                                          ::Vantor::NetworkCredentials credentials);
    static Runtime::Task<bool> RegisterPlayerAsync(std::shared_ptr<::Vantor::ISession> session);
    static Runtime::Task<bool> RestoreAsync(std::shared_ptr<::Vantor::ISession> session);
    static Runtime::Task<bool> RestoreAsync(std::shared_ptr<::Vantor::ISession> session, std::string refreshToken);
    static Runtime::Task<::Vantor::AccessToken> UpdateAccessTokenAsync(std::shared_ptr<::Vantor::ISession> session);
};

// The TCF consent object of the binding's consent module. There is none in
// this client: Create gives nothing for any session.
enum class TcfErrorCode : int32_t {
    // Zero is the default of TcfResult::ErrorCode, so an untouched result carries this code.
    None = 0,
    Native = 1,
    AlreadyDisposed = 2,
    NotInitialized = 3,
    DialogNotAvailable = 4,
    DialogAlreadyShowing = 5,
    DialogNotRequired = 6,
};
// The macro sees just the names passed to it, so an enumerator added to the enum has to be added
// here by hand as well.
TEZRA_ENUM(TcfErrorCode, None, Native, AlreadyDisposed, NotInitialized, DialogNotAvailable, DialogAlreadyShowing,
           DialogNotRequired)

struct TcfResult {
    // Decide on this flag and not on ErrorCode: a default-built result is a failure whose code is
    // None, so "code is None" does not mean success.
    bool IsSuccess = false;
    TcfErrorCode ErrorCode = TcfErrorCode::None;
    // Optional even on failure, so check it before building a text from it.
    std::optional<std::string> ErrorMessage;
};

class IConsent {
public:
    virtual ~IConsent() = default;
    // An unsuccessful outcome comes back inside the TcfResult, so awaiting without reading
    // IsSuccess can let a failure pass unnoticed.
    virtual Runtime::Task<TcfResult> InitializeAsync() = 0;
    virtual Runtime::Task<TcfResult> ShowDialogAsync(bool isOptionsDialog) = 0;
    virtual bool IsDialogRequired() = 0;
    virtual bool IsOptionsDialogRequired() = 0;
};

class ConsentFactory {
public:
    // Callers must test the result for null before using it and treat null as "no consent dialog
    // here", not as an error.
    static std::shared_ptr<IConsent> Create(const std::shared_ptr<::Vantor::ISession>& session);
};

}  // namespace Brask::Tezra::Commons::Vantor
