/*
 * Turns callback-style identity calls into tasks, provides an identity that answers false or no
 * credentials, and adds a further network to the current player. The base class's async methods
 * start the callback form and return a task that its callback completes. MigrateAsync checks the
 * player and its networks first, then awaits the credentials, and finally awaits the outcome of
 * AddNetwork.
 */
#include "shell/app/NetworkIdentity.h"

#include <utility>

#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"

namespace NetworkIdentity {

// --- NetworkIdentityBase ---

Runtime::Task<bool> NetworkIdentityBase::InitializeAsync() {
    Runtime::TaskCompletionSource<bool> source;
    // The callback owns a copy of the source, so it can complete the task even after this method
    // has returned.
    Initialize([source](bool result) mutable { source.TrySetResult(result); });
    return source.Task();
}

Runtime::Task<bool> NetworkIdentityBase::AuthenticateAsync() {
    Runtime::TaskCompletionSource<bool> source;
    Authenticate([source](bool result) mutable { source.TrySetResult(result); });
    return source.Task();
}

Runtime::Task<OptionalCredentials> NetworkIdentityBase::GetNetworkCredentialsAsync() {
    Runtime::TaskCompletionSource<OptionalCredentials> source;
    // Missing credentials arrive as an empty optional, which is a normal result of the task and
    // not an error.
    GetNetworkCredentials([source](OptionalCredentials credentials) mutable { source.TrySetResult(credentials); });
    return source.Task();
}

// Compares with the state of the previous call, so it notices only what differs between two calls:
// a logout followed by a login of the same user in between raises nothing.
void NetworkIdentityBase::CheckUserChanged() {
    const bool authenticated = IsAuthenticated();
    std::string userId = UserId();
    if (authenticated == m_currentUserIsAuthenticated && userId == m_currentUserId) return;
    // The new state is stored before the event is raised, so a handler that calls this method
    // again finds no difference and does not raise it endlessly.
    m_currentUserIsAuthenticated = authenticated;
    m_currentUserId = std::move(userId);
    m_userChanged.Raise(*this);
}

// --- NullNetworkIdentity ---

void NullNetworkIdentity::Initialize(std::function<void(bool)> onDone) {
    // The answer comes before the method returns. An empty callback is skipped, as calling an
    // empty std::function throws.
    if (onDone) onDone(false);
}

Runtime::Task<bool> NullNetworkIdentity::InitializeAsync() { return Runtime::FromResult(false); }

void NullNetworkIdentity::Authenticate(std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

Runtime::Task<bool> NullNetworkIdentity::AuthenticateAsync() { return Runtime::FromResult(false); }

void NullNetworkIdentity::Logout(std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

void NullNetworkIdentity::GetNetworkCredentials(std::function<void(OptionalCredentials)> onGetCredentials) {
    if (onGetCredentials) onGetCredentials(std::nullopt);
}

Runtime::Task<OptionalCredentials> NullNetworkIdentity::GetNetworkCredentialsAsync() {
    return Runtime::FromResult(OptionalCredentials());
}

// --- NetworkProviderMigrator ---

NetworkProviderMigrator::NetworkProviderMigrator(
    std::shared_ptr<INetworkCredentialsProvider> credentialsProvider,
    std::shared_ptr<::Brask::Tezra::Commons::Vantor::ISessionAdapter> sessionAdapter,
    std::shared_ptr<::Brask::Tezra::Commons::Logging::IDebugLogger> logger)
    : m_credentialsProvider(std::move(credentialsProvider)),
      m_sessionAdapter(std::move(sessionAdapter)),
      m_logger(std::move(logger)) {
    // Checks the members, since the parameters have already been moved from.
    if (!m_credentialsProvider) throw Runtime::ArgumentNullException("credentialsProvider");
    if (!m_sessionAdapter) throw Runtime::ArgumentNullException("sessionAdapter");
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

Runtime::Task<void> NetworkProviderMigrator::MigrateAsync(::Vantor::NetworkProvider fromNetwork,
                                                          ::Vantor::NetworkProvider toNetwork) {
    // Held by the frame: the migrator may go while the credentials or the add are awaited.
    auto credentialsProvider = m_credentialsProvider;
    auto logger = m_logger;
    const std::string target = Runtime::EnumToString(toNetwork);
    // The session adapter is used only here, before the first await, so it needs no copy in the
    // frame.
    std::shared_ptr<::Brask::Tezra::Commons::Vantor::IPlayerAdapter> player = m_sessionAdapter->GetCurrentPlayer();
    if (!player) {
        logger->LogWarning(
            Runtime::Format("Unable to migrate player to {0} network, as no player is logged in.", target), {});
        co_return;
    }
    if (!player->IsPlayerValid()) {
        logger->LogWarning(
            Runtime::Format("Unable to migrate player to {0} network, as session isn't initialized.", target), {});
        co_return;
    }
    const auto networks = player->GetNetworks();
    // Continues only for a player that has the source network and lacks the target; otherwise it
    // ends without a log entry, so repeating a finished migration changes nothing.
    if (!networks.contains(fromNetwork) || networks.contains(toNetwork)) co_return;

    ::Vantor::NetworkCredentials credentials = co_await credentialsProvider->GetCredentialsAsync();
    // Credentials for another network are refused before the player is touched.
    if (credentials.GetNetworkProvider() != toNetwork) {
        logger->LogError(Runtime::Format("Credentials provider returned credentials for {0}, but expected {1}.",
                                         Runtime::EnumToString(credentials.GetNetworkProvider()), target));
        co_return;
    }

    // Joins the two callbacks of AddNetwork into one task: success completes it, an error code
    // becomes its exception. The callbacks copy the source and the name, so they do not depend on
    // this frame.
    Runtime::TaskCompletionSource<void> added;
    player->AddNetwork(
        credentials, true, [added]() mutable { added.TrySetResult(); },
        [added, target](::Vantor::PlayerErrorCode error) mutable {
            added.TrySetException(std::make_exception_ptr(Runtime::InvalidOperationException(Runtime::Format(
                "Failed to add {0} network to player, with error code {1}.", target, Runtime::EnumToString(error)))));
        });
    Runtime::Task<void> outcome = added.Task();
    // A failed add is thrown from here to whoever awaits the migration, and the success entry is
    // skipped; the refusals above end normally instead.
    co_await outcome;
    logger->Log(Runtime::Format("Successfully added {0} network to player.", target));
}

}  // namespace NetworkIdentity
