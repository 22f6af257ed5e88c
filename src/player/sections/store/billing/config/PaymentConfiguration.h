#pragma once
// The payment section of the master configuration (key "PaymentConfiguration").

namespace Brask::Tezra::Payment {

struct PaymentConfiguration {
    // Blocks every in-app purchase (the shops refuse to open or to buy).
    bool DisableAllInAppPurchases = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DisableAllInAppPurchases", s.DisableAllInAppPurchases);
    }
};

}  // namespace Brask::Tezra::Payment
