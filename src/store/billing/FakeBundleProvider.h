#pragma once
// A fixed bundle chooser: one 5.99 bundle, whatever the metadata. For trying screens without a
// store; nothing registers it.

#include "store/shop/ProductChoice.h"

namespace Code::System::Payment {

class FakeBundleProvider final : public Brask::Tezra::Shops::Gems::Products::IProductProvider {
public:
    // The record lives as long as this provider.
    Brask::Tezra::Shops::Gems::Products::ProductList Get(
        const Brask::Tezra::Shops::Gems::Products::ProductMetadata*) override {
        return {&m_bundle};
    }

private:
    Brask::Tezra::Shops::Gems::Products::StoreProduct m_bundle{"com.brask.quon.shoppack.599", 5.99f, "$5.99", "USD"};
};

}  // namespace Code::System::Payment
