#pragma once
// The gem shop's promoted bundles as payment products: the products of the Shop display group
// whose ids a freshly built bundle chooser offers (the chooser is asked without metadata), in the
// Shop list's order. The bundle strip shows them and the gem shop screen leaves them out of its
// grid.
//
// Main thread only.

#include <memory>
#include <vector>

namespace Brask::Tezra::Store {
class PaymentProduct;
}
namespace Brask::Tezra::Payment {
class PaymentController;
}
namespace Brask::Tezra::Shops::Gems::Products {
class BundleProviderFactory;
}

namespace Brask::Tezra::ShopBundles {

class BundlePaymentProductProvider {
public:
    // ArgumentNullException for a null argument.
    BundlePaymentProductProvider(std::shared_ptr<Shops::Gems::Products::BundleProviderFactory> bundleProviderFactory,
                                 std::shared_ptr<Payment::PaymentController> paymentController);
    virtual ~BundlePaymentProductProvider() = default;

    virtual std::vector<std::shared_ptr<Store::PaymentProduct>> Get();

protected:
    // For providers that choose the bundles otherwise.
    BundlePaymentProductProvider() = default;

private:
    std::shared_ptr<Shops::Gems::Products::BundleProviderFactory> m_bundleProviderFactory;
    std::shared_ptr<Payment::PaymentController> m_paymentController;
};

}  // namespace Brask::Tezra::ShopBundles
