/*
 * Start-up steps that sign the player in and then set the game clock. The tracker step takes the
 * player id and networks from the session manager before the login step runs the platform
 * identity's start-up, and the last step asks the server clock to sync. That order comes from the
 * InitializeAfter annotations in the DescribeType methods, so a step that relies on another must
 * name it there. The constructors reject null services, which lets the InitializeAsync methods use
 * them unchecked.
 */
#include "backend/session/LoginChain.h"

#include "backend/BackendInitializers.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::Backend::Vantor {

void InitialPlayerIdTracker::Init(std::string playerId, std::vector<::Vantor::NetworkProvider> attachedNetworks) {
    if (m_isInitialised) throw Runtime::InvalidOperationException(AlreadyInitialisedMessage);
    m_playerId = std::move(playerId);
    m_attachedNetworks = std::move(attachedNetworks);
    m_isInitialised = true;
}

// Turns a read before Init into an exception, so a caller cannot mistake the still empty id or
// list for real launch values.
void InitialPlayerIdTracker::EnsureInitialised() const {
    if (!m_isInitialised) throw Runtime::InvalidOperationException(NotInitialisedMessage);
}

const std::string& InitialPlayerIdTracker::PlayerId() const {
    EnsureInitialised();
    return m_playerId;
}

const std::vector<::Vantor::NetworkProvider>& InitialPlayerIdTracker::AttachedNetworks() const {
    EnsureInitialised();
    return m_attachedNetworks;
}

Runtime::Task<std::string> ServerAuthCodeProvider::Get() { return Runtime::FromResult(std::string()); }

}  // namespace Brask::Tezra::Backend::Vantor

namespace Brask::Tezra::Backend::Initializers {

InitialPlayerIdTrackerInitializer::InitialPlayerIdTrackerInitializer(
    std::shared_ptr<Vantor::InitialPlayerIdTracker> tracker, std::shared_ptr<Vantor::ISessionManager> sessionManager)
    : m_tracker(std::move(tracker)), m_sessionManager(std::move(sessionManager)) {
    if (!m_tracker) throw Runtime::ArgumentNullException("tracker");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
}

void InitialPlayerIdTrackerInitializer::DescribeType(
    Runtime::TypeDescription<InitialPlayerIdTrackerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

// Init takes its arguments by value, so the tracker owns its copies and a later change of player
// in the session manager does not reach them. Running this step twice with the same tracker throws
// out of Init.
Runtime::Task<void> InitialPlayerIdTrackerInitializer::InitializeAsync() {
    m_tracker->Init(m_sessionManager->PlayerId(), m_sessionManager->AttachedNetworks());
    return Runtime::CompletedTask();
}

VantorLoginInitializer::VantorLoginInitializer(
    std::shared_ptr<StartScreen::INetworkIdentityStartup> networkIdentity,
    std::shared_ptr<Vantor::ISessionManager> sessionManager,
    std::shared_ptr<Vantor::IOfflineModeConfigurationProvider> offlineModeConfigurationProvider)
    : m_networkIdentity(std::move(networkIdentity)),
      m_sessionManager(std::move(sessionManager)),
      m_offlineModeConfigurationProvider(std::move(offlineModeConfigurationProvider)) {
    if (!m_networkIdentity) throw Runtime::ArgumentNullException("networkIdentity");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_offlineModeConfigurationProvider) throw Runtime::ArgumentNullException("offlineModeConfigurationProvider");
}

void VantorLoginInitializer::DescribeType(Runtime::TypeDescription<VantorLoginInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
    type.Annotate(Bootstrap::InitializeAfter<InitialPlayerIdTrackerInitializer>());
}

Runtime::Task<void> VantorLoginInitializer::InitializeAsync() {
    // The method is a coroutine: these copies live in its frame and keep both services alive
    // across the co_awaits, even if the initializer itself is gone by then.
    auto sessionManager = m_sessionManager;
    auto networkIdentity = m_networkIdentity;
    // Login is skipped in one case: offline mode enabled, no connection, and a session that can be
    // restored. Without a restorable session the identity start-up runs even with no connection,
    // and with offline mode disabled the connectivity is not checked here.
    if (m_offlineModeConfigurationProvider->IsOfflineModeEnabled()) {
        const bool connected = co_await sessionManager->CheckNetworkConnectivityAsync();
        if (!connected && sessionManager->HasRestorableSession()) co_return;
    }
    co_await networkIdentity->InitializeAsync();
}

ServerTimeSyncInitializer::ServerTimeSyncInitializer(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_serverTime(std::move(serverTime)) {
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

void ServerTimeSyncInitializer::DescribeType(Runtime::TypeDescription<ServerTimeSyncInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> ServerTimeSyncInitializer::InitializeAsync() {
    Runtime::TaskCompletionSource<void> done;
    // The result is ignored, so a failed sync ends this step just as a good one does. The callback
    // may run inside this call, as it does when the clock finds the network unreachable; the
    // returned task is then already complete.
    m_serverTime->SyncWithServer([done](bool) mutable { done.TrySetResult(); });
    return done.Task();
}

}  // namespace Brask::Tezra::Backend::Initializers
