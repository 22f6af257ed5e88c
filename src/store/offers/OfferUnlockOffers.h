#pragma once
// The bird unlock's offers over the offer controller: the offer of the first template whose
// conditions the unlock asks for (the active one, or a fresh one the controller adds), answered by
// its template id. The offers' installer puts it into the service locator.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "flock/ports/store/UnlockOffers.h"

namespace Brask::Tezra::Offers {

class OfferController;

class OfferControllerUnlockOffers final : public Flock::IUnlockOfferController {
public:
    explicit OfferControllerUnlockOffers(std::shared_ptr<OfferController> controller);
    std::optional<std::string> GetOffer(std::function<bool(const Flock::OfferConditions&)> predicate) override;

private:
    std::shared_ptr<OfferController> m_controller;
};

}  // namespace Brask::Tezra::Offers
