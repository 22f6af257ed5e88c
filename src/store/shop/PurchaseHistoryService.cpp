/*
 * Keeps an in-memory copy of the player's billing purchases and refreshes it through the billing
 * client. Init or InitWithSessionPlayer has to set the player first, because both the fetch and
 * the insert send that player's id. An insert never edits the copy itself: it sends the purchase
 * and then runs the ordinary fetch, so the copy follows what the server returns.
 */
#include "store/shop/PurchaseHistoryService.h"

#include <exception>
#include <utility>

#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/ShopClients.h"

namespace Brask::Tezra::Shop {

PurchaseHistoryService::PurchaseHistoryService(std::shared_ptr<BillingClientProvider> billingClient,
                                               std::shared_ptr<Backend::Vantor::IOfflineModeChecker> sessionManager,
                                               std::shared_ptr<Commons::Vantor::ISessionProvider> sessionProvider)
    : m_billingClient(std::move(billingClient)),
      m_sessionManager(std::move(sessionManager)),
      m_sessionProvider(std::move(sessionProvider)) {
    // The members are tested, not the parameters, which the initialiser list has already moved
    // from.
    if (!m_billingClient) throw Runtime::ArgumentNullException("billingClient");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
}

void PurchaseHistoryService::Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter> playerAdapter) {
    // Replaces the adapter only; the stored purchases stay as they are until the next fetch.
    m_playerAdapter = std::move(playerAdapter);
}

void PurchaseHistoryService::InitWithSessionPlayer() {
    if (!m_sessionProvider) {
        throw Runtime::InvalidOperationException("[PurchaseHistoryService] There is no backend session to start with.");
    }
    // Takes the player who is current at this moment. A later change of the session's player is
    // not picked up without another call.
    Init(m_sessionProvider->Get()->GetCurrentPlayer());
}

std::string PurchaseHistoryService::PlayerId() const {
    if (!m_playerAdapter) {
        throw Runtime::InvalidOperationException("[PurchaseHistoryService] The purchase history has no player yet.");
    }
    return m_playerAdapter->GetPlayerId();
}

Runtime::Task<PurchaseHistory> PurchaseHistoryService::FetchBillingPurchasesAsync() {
    Runtime::Task<bool> offlineCheck = m_sessionManager->IsOfflineModeOrInternetNotReachableAsync();
    // Offline, the last copy is returned as it stands and no request is made, so being offline
    // does not empty the history. This check is outside the try block, so an error from it leaves
    // the copy untouched too.
    if (co_await offlineCheck) co_return m_billingPurchasesDictionary;

    std::exception_ptr failure;
    try {
        std::shared_ptr<Gateway::Clients::IBillingClient> client = m_billingClient->GetClient();
        // Thrown inside the try block on purpose of the common path: a missing client or player
        // empties the copy just as a failed request does.
        if (!client) throw Runtime::InvalidOperationException("[PurchaseHistoryService] There is no billing client.");
        auto request = client->GetPlayerBillingAsync(PlayerId());
        GameServer::Common::Http::Products::GetBillingPurchasesResponseV2 response = co_await request;
        // Cleared only once the response is here, so GetAllBillingPurchases still serves the old
        // copy while the request runs. Products absent from the response drop out.
        m_billingPurchasesDictionary.clear();
        for (auto& [productId, dates] : response.Products) {
            m_billingPurchasesDictionary.emplace(productId, std::move(dates));
        }
        co_return m_billingPurchasesDictionary;
    } catch (...) {
        failure = std::current_exception();
    }
    // Until the next successful fetch the player has no purchases; the caller learns why.
    m_billingPurchasesDictionary = PurchaseHistory();
    std::rethrow_exception(failure);
}

Runtime::Task<void> PurchaseHistoryService::InsertBillingPurchase(std::string billingId, std::string productId) {
    std::shared_ptr<Gateway::Clients::IBillingClient> client = m_billingClient->GetClient();
    if (!client) throw Runtime::InvalidOperationException("[PurchaseHistoryService] There is no billing client.");
    GameServer::Common::Http::Products::InsertBillingPurchasesRequest request;
    // Without a player this throws before anything is sent, and the copy keeps its content.
    request.PlayerId = PlayerId();
    request.BillingId = std::move(billingId);
    request.ProductId = std::move(productId);
    auto inserting = client->InsertBillingPurchaseAsync(std::move(request));
    // The insert has to complete before the fetch starts, or the response could lack the new
    // purchase. If the insert fails, no fetch follows and the copy is unchanged.
    co_await inserting;
    auto fetching = FetchBillingPurchasesAsync();
    // An error here also faults the task, although the insert has already succeeded, so a faulted
    // task does not prove that the purchase was not recorded. Offline, this step returns the old
    // copy without the new purchase.
    co_await fetching;
}

}  // namespace Brask::Tezra::Shop
