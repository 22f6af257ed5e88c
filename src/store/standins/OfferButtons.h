#pragma once
// The start screen's promoted and multi-offer buttons until their screens come: there is no offer to show,
// so Init hides each. OnButtonShown and OnButtonClosed are raised when a button appears or goes
// (the start screen lays its lower-left rows out again on both). Main thread only.

#include <memory>

#include "engine/scene/GameObject.h"
#include "runtime/Event.h"
#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::Offers {

class OfferPopupHandler;

class StandInOfferButton : public Tezra::UI::StandInFeatureButton {
public:
    void Init(std::shared_ptr<OfferPopupHandler>, std::shared_ptr<Tezra::UI::UIInteractionLayer> layer) {
        StandInFeatureButton::Init(std::move(layer));
        GameObject()->SetActive(false);
    }

    Runtime::Event<> OnButtonShown;
    Runtime::Event<> OnButtonClosed;
};

class PromotedOfferButton final : public StandInOfferButton {};

class MultiOfferButton final : public StandInOfferButton {};

}  // namespace Brask::Tezra::Offers
