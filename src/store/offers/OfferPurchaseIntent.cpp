#include "store/offers/OfferPurchaseIntent.h"

#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Offers {

void OfferPurchaseIntent::StoreIntent(const std::string& offerId, const std::string& offerProductId,
                                      const std::string& paymentProductId) {
    Engine::PlayerPrefs::SetString(OfferIdKey, offerId);
    Engine::PlayerPrefs::SetString(OfferProductIdKey, offerProductId);
    Engine::PlayerPrefs::SetString(PaymentProductIdKey, paymentProductId);
    // On the disk before the purchase starts: a purchase charged and then cut short by a kill is
    // claimed at the next start only through this intent.
    Engine::PlayerPrefs::SaveNow();
}

void OfferPurchaseIntent::ClearIntent() {
    Engine::PlayerPrefs::DeleteKey(OfferIdKey);
    Engine::PlayerPrefs::DeleteKey(OfferProductIdKey);
    Engine::PlayerPrefs::DeleteKey(PaymentProductIdKey);
    Engine::PlayerPrefs::Save();
}

std::string OfferPurchaseIntent::GetOfferId() { return Engine::PlayerPrefs::GetString(OfferIdKey); }

std::string OfferPurchaseIntent::GetOfferProductId() { return Engine::PlayerPrefs::GetString(OfferProductIdKey); }

std::string OfferPurchaseIntent::GetPaymentProductId() { return Engine::PlayerPrefs::GetString(PaymentProductIdKey); }

}  // namespace Brask::Tezra::Offers
