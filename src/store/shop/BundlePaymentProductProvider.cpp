/*
 * Intersects two lists on each call: the ids a new bundle chooser offers and the payment
 * controller's Shop products. Nothing is kept between calls, so each answer reflects what both
 * sources hold at that moment.
 */
#include "store/shop/BundlePaymentProductProvider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/Exception.h"
#include "store/billing/PaymentController.h"
#include "store/shop/BundleProviderFactory.h"

namespace Brask::Tezra::ShopBundles {

BundlePaymentProductProvider::BundlePaymentProductProvider(
    std::shared_ptr<Shops::Gems::Products::BundleProviderFactory> bundleProviderFactory,
    std::shared_ptr<Payment::PaymentController> paymentController)
    : m_bundleProviderFactory(std::move(bundleProviderFactory)), m_paymentController(std::move(paymentController)) {
    if (!m_bundleProviderFactory) throw Runtime::ArgumentNullException("bundleProviderFactory");
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
}

std::vector<std::shared_ptr<Store::PaymentProduct>> BundlePaymentProductProvider::Get() {
    // The chooser's records point into the store's catalogue: read their ids at once.
    std::vector<std::string> offered;
    // The chooser has no owner here beyond this expression, so the loop relies on the records
    // living outside it.
    for (const Shops::Gems::Products::StoreProduct* bundle : m_bundleProviderFactory->Create()->Get(nullptr))
        offered.push_back(bundle->ProductId);
    std::vector<std::shared_ptr<Store::PaymentProduct>> bundles;
    for (const auto& product : m_paymentController->GetProducts(Configuration::ProductDisplayGroup::Shop)) {
        // The Shop list drives the loop, so an offered id without a Shop product drops out:
        // offered {x, b} against products a, b, c gives {b}.
        if (std::find(offered.begin(), offered.end(), product->Id()) != offered.end()) bundles.push_back(product);
    }
    return bundles;
}

}  // namespace Brask::Tezra::ShopBundles
