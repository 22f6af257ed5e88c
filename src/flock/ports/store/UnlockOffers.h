#pragma once
// What the bird unlock asks of the offers, which build on the flock: the offer whose template
// carries the condition that a bird was unlocked. Declared here; the offers implement it over their
// offer controller and put it into the service locator.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/store/offers/config/OfferDataConfiguration.h"

namespace Brask::Tezra::Flock {

// The conditions an offer template may list, as the offer configuration declares them.
using OfferCondition = Offers::OfferCondition;

// An offer template's conditions: none when the template lists none.
using OfferConditions = std::optional<std::vector<OfferCondition>>;

class IUnlockOfferController {
public:
    virtual ~IUnlockOfferController() = default;
    // The active offer of a template that matches, or a new one made from such a template and added;
    // the offer's template id, none when no template matches.
    virtual std::optional<std::string> GetOffer(std::function<bool(const OfferConditions&)> predicate) = 0;
};

}  // namespace Brask::Tezra::Flock
