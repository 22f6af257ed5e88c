#pragma once
// The binding's identity session and its player, each behind an interface so
// that tests and the adapters can be given fakes. Session and Player are this
// client's local binding: every call answers at once, on the calling thread,
// without the network (logins and restores succeed, the player is the fixed
// placeholder "ziv", finding players fails with ErrorNetworkFailure).
//
// Every asynchronous operation calls exactly one of its callbacks, once,
// before it returns; an empty callback is skipped.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/IDisposable.h"
#include "runtime/json/JsonValue.h"

namespace Vantor {

class IPlayer : public Runtime::IDisposable {
public:
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(PlayerErrorCode)>;

    virtual void AddNetwork(NetworkCredentials credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                            FailureCallback onFailure) = 0;
    virtual void AddNetwork(NetworkCredentials credentials, SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual void RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual std::string GetPlayerId() const = 0;
    virtual std::string GetCustomerId() const = 0;
    virtual std::unordered_map<NetworkProvider, std::string> GetNetworks() const = 0;
    virtual PlayerData GetData() const = 0;
    virtual void SetData(PlayerData data, SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual bool IsMigrated() const = 0;
    void Dispose() override {}
};

class Player final : public IPlayer {
public:
    static constexpr const char* PlaceholderId = "ziv";

    void AddNetwork(NetworkCredentials credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                    FailureCallback onFailure) override;
    void AddNetwork(NetworkCredentials credentials, SuccessCallback onSuccess, FailureCallback onFailure) override;
    void RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure) override;
    std::string GetPlayerId() const override { return PlaceholderId; }
    std::string GetCustomerId() const override { return PlaceholderId; }
    std::unordered_map<NetworkProvider, std::string> GetNetworks() const override { return {}; }
    PlayerData GetData() const override { return {}; }
    void SetData(PlayerData data, SuccessCallback onSuccess, FailureCallback onFailure) override;
    bool IsMigrated() const override { return false; }
};

class ISession : public Runtime::IDisposable {
public:
    using NewSessionSuccessCallback = std::function<void()>;
    using AttachRequestedCallback = std::function<void()>;
    using FailureCallback = std::function<void(SessionErrorCode)>;
    using FindPlayersSuccessCallback = std::function<void(const std::unordered_map<std::string, OtherPlayer>&)>;
    using FindPlayerSuccessCallback = std::function<void(const std::string&)>;
    using UpdateAccessTokenCallback = std::function<void(const AccessToken&)>;

    virtual bool IsAlive() const = 0;
    virtual std::shared_ptr<RemoteConfiguration> RemoteConfig() const = 0;
    virtual void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onError) = 0;
    virtual void Login(NetworkCredentials credentials, NewSessionSuccessCallback onSuccess,
                       FailureCallback onError) = 0;
    virtual void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onError) = 0;
    virtual void Restore(std::string refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onError) = 0;
    virtual void SetAttachRequestedCallback(AttachRequestedCallback callback) = 0;
    virtual void Attach(std::string payload) = 0;
    virtual std::optional<std::string> GetEncodedAppEnv() const = 0;
    // Any non-empty text stores the Base64 of the session's own app-environment JSON; the empty text is ignored.
    virtual void SetEncodedAppEnv(const std::string& appEnv) = 0;
    virtual bool IsAppEnvSet() const = 0;
    virtual uint64_t GetSessionId() const = 0;
    virtual AccessToken GetAccessToken() const = 0;
    virtual std::string GetRefreshToken() const = 0;
    virtual std::shared_ptr<IPlayer> GetCurrentPlayer() const = 0;
    virtual void FindPlayers(SessionIdType idType, std::vector<std::string> ids, FindPlayersSuccessCallback onSuccess,
                             FailureCallback onError) = 0;
    virtual void FindPlayer(NetworkCredentials credentials, FindPlayerSuccessCallback onSuccess,
                            FailureCallback onError) = 0;
    virtual void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onError) = 0;
    virtual std::vector<std::string> GetRequestHeaders() const = 0;
    virtual std::string GetAccessTokenString() const = 0;
    virtual IdentitySessionParameters GetParams() const = 0;
    virtual std::string GetAccountId() const = 0;
    virtual FailureDetails GetFailureDetails() const = 0;
    virtual void SetProfileField(const std::string& field, const Runtime::Json::JsonValue& value) = 0;
    virtual void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>& fields) = 0;
    virtual void ClearProfileFields() = 0;
    void Dispose() override {}
};

class Session final : public ISession {
public:
    explicit Session(IdentitySessionParameters parameters);

    static bool HasRestorableSession() { return false; }
    static int64_t GetTime() { return 0; }
    static std::string GetEnvironment(const IdentitySessionParameters&) { return std::string(); }

    bool IsAlive() const override { return false; }
    std::shared_ptr<RemoteConfiguration> RemoteConfig() const override { return nullptr; }
    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onError) override;
    void Login(NetworkCredentials credentials, NewSessionSuccessCallback onSuccess, FailureCallback onError) override;
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onError) override;
    void Restore(std::string refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onError) override;
    void SetAttachRequestedCallback(AttachRequestedCallback) override {}
    void Attach(std::string) override {}
    std::optional<std::string> GetEncodedAppEnv() const override { return m_AppEnv; }
    void SetEncodedAppEnv(const std::string& appEnv) override;
    bool IsAppEnvSet() const override { return m_IsAppEnvSet; }
    uint64_t GetSessionId() const override { return 0; }
    AccessToken GetAccessToken() const override { return m_LocalAccessToken; }
    std::string GetRefreshToken() const override { return std::string(); }
    std::shared_ptr<IPlayer> GetCurrentPlayer() const override { return m_LocalPlayer; }
    void FindPlayers(SessionIdType idType, std::vector<std::string> ids, FindPlayersSuccessCallback onSuccess,
                     FailureCallback onError) override;
    void FindPlayer(NetworkCredentials credentials, FindPlayerSuccessCallback onSuccess,
                    FailureCallback onError) override;
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onError) override;
    std::vector<std::string> GetRequestHeaders() const override { return {}; }
    std::string GetAccessTokenString() const override { return std::string(); }
    IdentitySessionParameters GetParams() const override { return m_Parameters; }
    std::string GetAccountId() const override { return std::string(); }
    FailureDetails GetFailureDetails() const override { return {}; }
    void SetProfileField(const std::string&, const Runtime::Json::JsonValue&) override {}
    void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>&) override {}
    void ClearProfileFields() override {}

    const AppEnvironment& FakeAppEnvironment() const noexcept { return m_FakeAppEnvironment; }

private:
    IdentitySessionParameters m_Parameters;
    std::shared_ptr<Player> m_LocalPlayer;
    AccessToken m_LocalAccessToken;
    std::optional<std::string> m_AppEnv;
    bool m_IsAppEnvSet = false;
    AppEnvironment m_FakeAppEnvironment;
};

}  // namespace Vantor
