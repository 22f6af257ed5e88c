#pragma once
// The card borrower of the flock's card widgets, which build on the game
// module: a scene component that lifts a card view out of its panel into a
// popup along an animation and later carries it back to its place and draw
// order. The replace-card-with-spell popup borrows the hand's selected card
// with it. Declared here in the flock's namespace until the flock builds it.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Brask::Tezra::Flock {

class BorrowCardFromOtherPanel : public KXBehaviour {
public:
    // Takes the view out of its panel and plays `animation` to the borrower's end place.
    virtual void BorrowCard(Deck::ICardVisualView* cardVisual, const std::string& animation) = 0;
    // Plays `animation` back; at its end the view is home again.
    virtual void ReturnCard(const std::string& animation) = 0;
};

}  // namespace Brask::Tezra::Flock
