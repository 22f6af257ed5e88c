/*
 * Wires a bundle chooser out of services that the factory holds for its whole life. Create works
 * inside out: the purchased-product provider goes into the handler factory, and the handlers made
 * there go into the ProductProvider that the caller gets.
 */
#include "store/shop/BundleProviderFactory.h"

#include <utility>

#include "runtime/Exception.h"
#include "store/shop/ProductFilterHandlers.h"
#include "store/shop/PurchasedProductProvider.h"

namespace Brask::Tezra::Shops::Gems::Products {

BundleProviderFactory::BundleProviderFactory(std::shared_ptr<IBundleAmountProvider> bundleAmountProvider,
                                             std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
                                             std::shared_ptr<Payment::IPaymentService> paymentService,
                                             std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
                                             std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                             std::shared_ptr<Player::IPrivateProfileProvider> privateProfileProvider)
    : m_bundleAmountProvider(std::move(bundleAmountProvider)),
      m_configuration(std::move(gemShopConfigurationProvider)),
      m_paymentService(std::move(paymentService)),
      m_history(std::move(purchaseHistoryService)),
      m_serverTime(std::move(serverTime)),
      m_privateProfile(std::move(privateProfileProvider)) {
    // The checks read the members, not the parameters, because the initialiser list has already
    // moved the parameters away and left them null.
    if (!m_bundleAmountProvider) throw Runtime::ArgumentNullException("bundleAmountProvider");
    if (!m_configuration) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
    if (!m_paymentService) throw Runtime::ArgumentNullException("paymentService");
    if (!m_history) throw Runtime::ArgumentNullException("purchaseHistoryService");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

std::shared_ptr<IProductProvider> BundleProviderFactory::Create() {
    auto purchased =
        std::make_shared<Shop::PurchasedProductProvider>(m_paymentService, m_configuration, m_serverTime, m_history);
    // The members are passed as copies so that Create can run again, while the purchased-product
    // provider is moved because nothing else here needs it. The payment service, configuration and
    // history are the same objects throughout, so the filters and the purchased-product provider
    // consult the same sources.
    BundleFilterHandlerFactory handlers(m_configuration, std::move(purchased), m_history, m_paymentService,
                                        m_bundleAmountProvider, m_privateProfile);
    return std::make_shared<ProductProvider>(m_paymentService, handlers.CreateHandlers(), m_configuration);
}

}  // namespace Brask::Tezra::Shops::Gems::Products
