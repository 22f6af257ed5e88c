#pragma once
// Builds the gem shop's bundle chooser: a ProductProvider over the bundle chain, with a
// purchased-product provider over the payment service, the gem shop configuration, the server
// clock and the purchase history, and the player's bundle price prediction. Each Create builds a
// fresh chooser; choosers keep no state of their own.
//
// Main thread only.

#include <memory>

#include "store/shop/ProductChoice.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class IPrivateProfileProvider;
}

namespace Brask::Tezra::Shops::Gems::Products {

class BundleProviderFactory {
public:
    // ArgumentNullException for a null argument but the private profile (none: no prediction).
    BundleProviderFactory(std::shared_ptr<IBundleAmountProvider> bundleAmountProvider,
                          std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
                          std::shared_ptr<Payment::IPaymentService> paymentService,
                          std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
                          std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                          std::shared_ptr<Player::IPrivateProfileProvider> privateProfileProvider);

    std::shared_ptr<IProductProvider> Create();

private:
    std::shared_ptr<IBundleAmountProvider> m_bundleAmountProvider;
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<Payment::IPaymentService> m_paymentService;
    std::shared_ptr<Shop::IPurchaseHistoryService> m_history;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::IPrivateProfileProvider> m_privateProfile;
};

}  // namespace Brask::Tezra::Shops::Gems::Products
