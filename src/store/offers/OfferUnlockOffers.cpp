/*
 * Adapts the controller's template search to the bird unlock, which sees only a template's
 * conditions and gets back an id.
 */
#include "store/offers/OfferUnlockOffers.h"

#include <utility>

#include "runtime/Exception.h"
#include "store/offers/OfferController.h"

namespace Brask::Tezra::Offers {

OfferControllerUnlockOffers::OfferControllerUnlockOffers(std::shared_ptr<OfferController> controller)
    : m_controller(std::move(controller)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

std::optional<std::string> OfferControllerUnlockOffers::GetOffer(
    std::function<bool(const Flock::OfferConditions&)> predicate) {
    // The predicate is captured by reference, so this lambda is valid only until GetOffer returns.
    std::shared_ptr<OfferBase> offer = m_controller->GetOffer(
        [&predicate](const OfferTemplateBase& offerTemplate) { return predicate(offerTemplate.Conditions); });
    if (!offer) return std::nullopt;
    return offer->Id();
}

}  // namespace Brask::Tezra::Offers
