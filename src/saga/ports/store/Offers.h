#pragma once
// The offers as the saga map's entry popups see them: an offer's kind and the store products it
// sells, and the handler that shows an offer's screen. Owned by the offers subsystem, which takes
// these declarations over; until it is built no offer is activated and no handler is bound.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "flock/ports/store/UnlockOffers.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Shop {
enum class IAPScreenEntryPointType : int32_t;
}

namespace Brask::Tezra::Offers {

enum class OfferType : int32_t { NormalOffer = 0, SetOffer = 1 };

class OfferBase {
public:
    virtual ~OfferBase() = default;
    virtual Offers::OfferType OfferType() const = 0;

    std::string Id;
    // Kept with the offer data once the player has seen the offer's screen.
    bool HasOfferBeenSeen = false;
    // The conditions the offer's template lists.
    Flock::OfferConditions TemplateConditions;
};

// A single offer: one product.
class Offer : public OfferBase {
public:
    Offers::OfferType OfferType() const override { return Offers::OfferType::NormalOffer; }
    std::string ProductId;
};

// An offer's product: its own id and the store product it sells (also what an offer's claim
// reports).
struct OfferProduct {
    std::string Id;
    std::string ProductId;
};

// A set offer: several products sold together.
class OfferSet : public OfferBase {
public:
    Offers::OfferType OfferType() const override { return Offers::OfferType::SetOffer; }
    std::vector<OfferProduct> Products;
};

// The offer service as the start-up actions read it.
class IOfferController {
public:
    virtual ~IOfferController() = default;
    // The claimable offers, in the controller's order.
    virtual std::vector<std::shared_ptr<OfferBase>> ActiveOffers() = 0;
};

class OfferPopupHandler {
public:
    virtual ~OfferPopupHandler() = default;
    // Shows the offer's screen and ends when it is closed.
    virtual Engine::Routine ShowOfferScreen(bool isInternetCheckSilent, std::shared_ptr<OfferBase> offer,
                                            Shop::IAPScreenEntryPointType entryPoint,
                                            std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Transform* parent,
                                            bool isMultiPopupMode, std::function<void()> onOfferScreenCreated) = 0;
};

}  // namespace Brask::Tezra::Offers
