#pragma once
// The client's copy of the player's store purchase history (see IPurchaseHistoryService), over
// the game server's billing client. It is also the late start-up step's purchase history: the
// step starts it with the backend session's current player.
//
// Ownership: one instance for the application, kept by the container; it outlives its tasks.
// Threads: main thread.

#include <memory>
#include <string>
#include <tuple>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "server/ports/store/PurchaseHistoryStart.h"

namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
}
namespace Brask::Tezra::Gateway::Clients {
class IBillingClient;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Commons::Vantor {
class ISessionProvider;
}

namespace Brask::Tezra::Shop {

class PurchaseHistoryService final : public IPurchaseHistoryService, public IPurchaseHistoryStart {
public:
    using BillingClientProvider = Online::IApiGatewayClientProvider<Gateway::Clients::IBillingClient>;
    using Interfaces = std::tuple<IPurchaseHistoryService, IPurchaseHistoryStart>;
    using Dependencies =
        std::tuple<std::shared_ptr<BillingClientProvider>, std::shared_ptr<Backend::Vantor::IOfflineModeChecker>,
                   std::shared_ptr<Commons::Vantor::ISessionProvider>>;

    // ArgumentNullException for a null provider or offline checker; the session provider is
    // needed only by InitWithSessionPlayer.
    PurchaseHistoryService(std::shared_ptr<BillingClientProvider> billingClient,
                           std::shared_ptr<Backend::Vantor::IOfflineModeChecker> sessionManager,
                           std::shared_ptr<Commons::Vantor::ISessionProvider> sessionProvider);

    void Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter> playerAdapter) override;
    // POST "game/2/billing/insertbilling" with the player's id, then a fetch.
    Runtime::Task<void> InsertBillingPurchase(std::string billingId, std::string productId) override;
    PurchaseHistory GetAllBillingPurchases() const override { return m_billingPurchasesDictionary; }
    // GET "game/2/billing/getbillings/<player id>". Before Init the request fails (no player),
    // which empties the copy and faults the task.
    Runtime::Task<PurchaseHistory> FetchBillingPurchasesAsync() override;

    // Init with the current player of the backend session. InvalidOperationException without a
    // session provider.
    void InitWithSessionPlayer() override;

private:
    std::string PlayerId() const;

    std::shared_ptr<BillingClientProvider> m_billingClient;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_sessionManager;
    std::shared_ptr<Commons::Vantor::ISessionProvider> m_sessionProvider;
    std::shared_ptr<Commons::Vantor::IPlayerAdapter> m_playerAdapter;
    PurchaseHistory m_billingPurchasesDictionary;
};

}  // namespace Brask::Tezra::Shop
