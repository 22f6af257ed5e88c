#pragma once
// The billing section of the master configuration (key "BillingConfiguration").

#include <cstdint>

namespace Brask::Tezra::Payment {

struct BillingConfiguration {
    // The delayed-purchase start-up installs the real delayed-purchase cache when set, the null one
    // otherwise.
    bool EnableDelayedPurchaseFlow = true;
    // The billing adapter factory wraps the adapter in the portrait decorator when set (on every
    // platform).
    bool EnablePortraitLayoutOnAndroid = false;
    // Cached pending purchases older than this are dropped.
    int32_t PendingPurchaseExpireTimeInHours = 24;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EnableDelayedPurchaseFlow", s.EnableDelayedPurchaseFlow);
        v("EnablePortraitLayoutOnAndroid", s.EnablePortraitLayoutOnAndroid);
        v("PendingPurchaseExpireTimeInHours", s.PendingPurchaseExpireTimeInHours);
    }
};

}  // namespace Brask::Tezra::Payment
