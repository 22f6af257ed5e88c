#pragma once
// What the saga map's entry popups and the start-up actions use of the offers: the offer service
// and the handler that shows an offer's screen (the offers themselves are the player's, in
// player/sections/store/offers/ActiveOffers.h). Implemented by the store's offers; until a
// handler is bound no offer screen opens from here.
//
// Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "player/sections/store/offers/ActiveOffers.h"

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
    // The offer selection popup over several offers; ends when it has closed. Faults with an
    // InvalidOperationException where the handler has none.
    virtual Runtime::Task<void> ShowOfferPopupSelectionAsync(std::vector<std::shared_ptr<OfferBase>> offers,
                                                             int32_t selectedOfferIndex,
                                                             Shop::IAPScreenEntryPointType entryPoint) {
        (void)offers;
        (void)selectedOfferIndex;
        (void)entryPoint;
        return Runtime::FromException<void>(std::make_exception_ptr(
            Runtime::InvalidOperationException("This offer popup handler has no offer selection")));
    }
};

}  // namespace Brask::Tezra::Offers
