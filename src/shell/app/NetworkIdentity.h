#pragma once
// The player's account on a platform sign-in network: what the backend login asks for the network
// credentials it logs in with, and what the game asks on resume whether the signed-in user
// changed. This system has no platform sign-in, so the identity it registers is the null one,
// which says that nobody is signed in; a concrete identity derives from NetworkIdentityBase.
//
// Threads: UserChanged may be subscribed to and left from any thread; everything else runs on the
// caller's thread (the main thread), and a concrete identity may call back later from the
// backend's binding.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/ports/shell/NetworkIdentity.h"
#include "backend/sdk/VantorTypes.h"
#include "game/ports/shell/RootServices.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Vantor {
class ISessionAdapter;
}

namespace NetworkIdentity {

using OptionalCredentials = std::optional<::Vantor::NetworkCredentials>;

// Serves both ports below: the login's start-up and the resume check.
class INetworkIdentity : public ::Brask::Tezra::StartScreen::INetworkIdentityStartup,
                         public ::Brask::Tezra::StartScreen::INetworkIdentity {
public:
    // Raised with the identity when the authentication or the user id changed.
    virtual Runtime::EventSource<const INetworkIdentity&>& UserChanged() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual bool AutomaticAuthenticationCancelled() const = 0;
    virtual std::string UserId() const = 0;
    virtual void Initialize(std::function<void(bool)> onDone) = 0;
    virtual void Authenticate(std::function<void(bool)> onDone) = 0;
    virtual Runtime::Task<bool> AuthenticateAsync() = 0;
    virtual void Logout(std::function<void(bool)> onDone) = 0;
    // None when nobody is signed in.
    virtual void GetNetworkCredentials(std::function<void(OptionalCredentials)> onGetCredentials) = 0;
    virtual Runtime::Task<OptionalCredentials> GetNetworkCredentialsAsync() = 0;
};

// User-change detection and the task forms of the callback operations. A task form completes when
// the concrete identity calls back, and only then.
class NetworkIdentityBase : public INetworkIdentity {
public:
    Runtime::EventSource<const INetworkIdentity&>& UserChanged() override { return m_userChanged; }
    Runtime::Task<bool> InitializeAsync() override;
    Runtime::Task<bool> AuthenticateAsync() override;
    Runtime::Task<OptionalCredentials> GetNetworkCredentialsAsync() override;
    // Raises UserChanged when the authentication or the user id (compared ordinally) differs from
    // the pair seen last, which starts as not authenticated and empty.
    void CheckUserChanged() override;

    virtual void SetAutomaticAuthenticationCancelled(bool cancelled) = 0;

private:
    bool m_currentUserIsAuthenticated = false;
    std::string m_currentUserId;
    Runtime::Event<const INetworkIdentity&> m_userChanged;
};

// Nobody is signed in: every answer says so at once, and UserChanged is never raised.
class NullNetworkIdentity final : public INetworkIdentity {
public:
    using Interfaces = std::tuple<INetworkIdentity, ::Brask::Tezra::StartScreen::INetworkIdentityStartup,
                                  ::Brask::Tezra::StartScreen::INetworkIdentity>;

    Runtime::EventSource<const INetworkIdentity&>& UserChanged() override { return m_userChanged; }
    bool IsInitialized() const override { return false; }
    bool IsAuthenticated() const override { return false; }
    bool AutomaticAuthenticationCancelled() const override { return false; }
    std::string UserId() const override { return std::string(); }
    void Initialize(std::function<void(bool)> onDone) override;
    Runtime::Task<bool> InitializeAsync() override;
    void Authenticate(std::function<void(bool)> onDone) override;
    Runtime::Task<bool> AuthenticateAsync() override;
    void Logout(std::function<void(bool)> onDone) override;
    void GetNetworkCredentials(std::function<void(OptionalCredentials)> onGetCredentials) override;
    Runtime::Task<OptionalCredentials> GetNetworkCredentialsAsync() override;
    void CheckUserChanged() override {}

private:
    Runtime::Event<const INetworkIdentity&> m_userChanged;
};

class INetworkCredentialsProvider {
public:
    virtual ~INetworkCredentialsProvider() = default;
    virtual Runtime::Task<::Vantor::NetworkCredentials> GetCredentialsAsync() = 0;
};

// Adds a second login network to the backend player that is logged in. Keeps nothing between
// calls.
class NetworkProviderMigrator {
public:
    // ArgumentNullException for a null argument.
    NetworkProviderMigrator(std::shared_ptr<INetworkCredentialsProvider> credentialsProvider,
                            std::shared_ptr<::Brask::Tezra::Commons::Vantor::ISessionAdapter> sessionAdapter,
                            std::shared_ptr<::Brask::Tezra::Commons::Logging::IDebugLogger> logger);

    // Goes on only when a valid player has `fromNetwork` and lacks `toNetwork`; ends with a
    // logged warning without a player or session, with a logged error when the credentials are
    // for another network. Faults with InvalidOperationException when the network cannot be
    // added, and with what the credentials provider or the session adapter threw.
    Runtime::Task<void> MigrateAsync(::Vantor::NetworkProvider fromNetwork, ::Vantor::NetworkProvider toNetwork);

private:
    std::shared_ptr<INetworkCredentialsProvider> m_credentialsProvider;
    std::shared_ptr<::Brask::Tezra::Commons::Vantor::ISessionAdapter> m_sessionAdapter;
    std::shared_ptr<::Brask::Tezra::Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace NetworkIdentity
