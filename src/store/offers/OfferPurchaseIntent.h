#pragma once
// The purchase intent: which offer, which of its products and which store product the player is
// buying, kept in the device preferences from before the store purchase until its claim.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Offers {

class OfferPurchaseIntent {
public:
    static constexpr const char* OfferIdKey = "OfferIntent_OfferId";
    static constexpr const char* OfferProductIdKey = "OfferIntent_OfferProductId";
    static constexpr const char* PaymentProductIdKey = "OfferIntent_PaymentProductId";

    // Writes the three values and saves the preferences.
    static void StoreIntent(const std::string& offerId, const std::string& offerProductId,
                            const std::string& paymentProductId);
    // Deletes the three values and saves the preferences.
    static void ClearIntent();
    // Empty when absent.
    static std::string GetOfferId();
    static std::string GetOfferProductId();
    static std::string GetPaymentProductId();
};

}  // namespace Brask::Tezra::Offers
