/*
 * Sends season-pass calls on to the game server's client and decides what happens before the send
 * and what becomes of a failure. Claims and quest increments go through CheckConnectionAsync first
 * and ask GetClient for the client after that wait; the premium purchase goes straight to the
 * client. Reads skip the connection check and ask the offline mode instead. They meet in
 * TryGetAsync, which turns a failure into none, and GetAsync and TryReadServerAsync differ in how
 * they present none and the offline case.
 */
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"

#include <exception>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::SeasonPass::ApiGateway {

namespace {

// A free coroutine that takes the checker by value: its frame shares ownership, so the checker
// stays alive through the wait without relying on the proxy. An exception of the check still
// passes to the awaiting call, which then sends nothing.
Runtime::Task<void> WaitForConnection(std::shared_ptr<Online::IConnectionChecker> checker) {
    // The answer is not used: the call is sent whatever it is, and its own error tells the rest.
    (void)co_await checker->CheckConnectionAsync(false, true, false);
}

}  // namespace

PlayerSeasonPassClientProxy::PlayerSeasonPassClientProxy(
    std::shared_ptr<ClientProvider> clientProvider, std::shared_ptr<Online::IConnectionChecker> connectionChecker,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_clientProvider(std::move(clientProvider)),
      m_connectionChecker(std::move(connectionChecker)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_configurationProvider(std::move(configurationProvider)),
      m_logger(std::move(logger)) {
    // Four collaborators are required because the methods use them unchecked. The logger may be
    // null; TryGetAsync tests it before use.
    if (!m_clientProvider) throw Runtime::ArgumentNullException("clientProvider");
    if (!m_connectionChecker) throw Runtime::ArgumentNullException("connectionChecker");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

// Sets the season id and leaves the rest at its defaults, so the caller can still match the answer
// to the season it asked for.
Players::PlayerSeasonPassResponse PlayerSeasonPassClientProxy::EmptyResponse(Runtime::Guid seasonId) {
    Players::PlayerSeasonPassResponse response;
    response.SeasonPass.SeasonId = seasonId;
    return response;
}

// The client is not kept between calls, so a provider that has none now makes this call fail but
// not a later one.
std::shared_ptr<IPlayerSeasonPassClient> PlayerSeasonPassClientProxy::GetClient() {
    auto client = m_clientProvider->GetClient();
    if (!client) throw Runtime::InvalidOperationException("The game server's season pass client is not available");
    return client;
}

Runtime::Task<void> PlayerSeasonPassClientProxy::CheckConnectionAsync(bool canDeactivateFromConfiguration) {
    // The configuration is read only when the caller allows the skip. With true and
    // ShouldShowConnectionPopup off, the returned task is already complete; with false, the check
    // runs whatever the configuration says.
    if (canDeactivateFromConfiguration && !m_configurationProvider->GetConfiguration().ShouldShowConnectionPopup)
        return Runtime::CompletedTask();
    return WaitForConnection(m_connectionChecker);
}

Runtime::Task<Quests::ClaimQuestResponse> PlayerSeasonPassClientProxy::ClaimQuestsAsync(
    std::optional<std::vector<Runtime::Guid>> questIds, Runtime::CancellationToken cancellationToken) {
    co_await CheckConnectionAsync(false);
    // Asked for after the wait, so the call uses the client that is current once the check has
    // ended. The temporary pointer lives to the end of the full expression, which keeps the client
    // alive while its answer is awaited.
    co_return co_await GetClient()->ClaimQuestsAsync(std::move(questIds), std::move(cancellationToken));
}

Runtime::Task<std::vector<Runtime::Guid>> PlayerSeasonPassClientProxy::ClaimTierResourcesAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    co_await CheckConnectionAsync(false);
    co_return co_await GetClient()->ClaimTierResourcesAsync(seasonId, std::move(cancellationToken));
}

Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> PlayerSeasonPassClientProxy::IncrementQuestAsync(
    Runtime::Guid questId, int32_t count, Runtime::CancellationToken cancellationToken) {
    co_await CheckConnectionAsync(false);
    co_return co_await GetClient()->IncrementQuestAsync(questId, count, std::move(cancellationToken));
}

Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> PlayerSeasonPassClientProxy::IncrementQuestRangeAsync(
    Quests::IncrementQuestRangeRequest request, Runtime::CancellationToken cancellationToken) {
    // The one caller that passes true: with the popup configured off, the range is sent without a
    // check.
    co_await CheckConnectionAsync(true);
    co_return co_await GetClient()->IncrementQuestRangeAsync(std::move(request), std::move(cancellationToken));
}

Runtime::Task<void> PlayerSeasonPassClientProxy::ClaimSeasonEndChestsAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    co_await CheckConnectionAsync(false);
    co_await GetClient()->ClaimSeasonEndChestsAsync(seasonId, std::move(cancellationToken));
}

Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> PlayerSeasonPassClientProxy::TryGetAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return EmptyResponse(seasonId);
    // Copied before the await, so that the code after it works on locals and parameters and does
    // not touch the proxy.
    auto logger = m_logger;
    std::exception_ptr failure;
    try {
        // GetClient stands inside the try, so a missing client is logged and answered with none
        // like a failed request. The token is copied, not moved, because the handler below still
        // reads it.
        co_return co_await GetClient()->GetAsync(seasonId, cancellationToken);
    } catch (const Runtime::OperationCanceledException&) {
        // A read its caller gave up on (the screen that asked for it went) is no failure to report.
        if (cancellationToken.IsCancellationRequested()) co_return std::nullopt;
        // A cancellation the caller did not ask for, such as one raised within the client, counts
        // as a failure and is logged.
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (logger) logger->LogException(failure);
    co_return std::nullopt;
}

Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> IPlayerSeasonPassReader::TryReadServerAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    return TryGetAsync(seasonId, std::move(cancellationToken));
}

Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> PlayerSeasonPassClientProxy::TryReadServerAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    // Tested before TryGetAsync, whose offline answer is an empty pass that the caller could not
    // tell from the server's.
    if (m_offlineModeChecker->IsOfflineMode())
        return Runtime::FromResult<std::optional<Players::PlayerSeasonPassResponse>>(std::nullopt);
    return TryGetAsync(seasonId, std::move(cancellationToken));
}

Runtime::Task<Players::PlayerSeasonPassResponse> PlayerSeasonPassClientProxy::GetAsync(
    Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) {
    // None covers a failure and a cancelled read alike, so a caller that cancels gets the empty
    // pass here and no cancellation exception.
    std::optional<Players::PlayerSeasonPassResponse> answer =
        co_await TryGetAsync(seasonId, std::move(cancellationToken));
    if (answer) co_return std::move(*answer);
    co_return EmptyResponse(seasonId);
}

Runtime::Task<Purchases::PurchaseConsumptionResponse>
PlayerSeasonPassClientProxy::ConsumePremiumSeasonPassPurchaseAsync(Purchases::PurchaseConsumptionRequest request) {
    // Not a coroutine: when no client is available, GetClient's exception leaves this call
    // directly instead of faulting a returned task.
    return GetClient()->ConsumePremiumSeasonPassPurchaseAsync(std::move(request));
}

}  // namespace Brask::Tezra::SeasonPass::ApiGateway
