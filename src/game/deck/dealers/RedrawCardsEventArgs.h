#pragma once
// Cards went back into the draw pile through a redraw, a custom draw or an extra card.

#include <cstdint>
#include <memory>
#include <vector>

#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cardgame {

struct RedrawCardsEventArgs {
    // Cards asked for (for a custom draw, the cards moved).
    int32_t NumberOfCards = 0;
    bool FromAd = false;
    // Taken from the top of the discard pile.
    bool DrawFromTop = false;
    bool PushCameraBackToSlingshot = false;
    // The draw pile's size after the move.
    int32_t NumberOfCardsInDrawPile = 0;
    // The redraw comes from the get-bird-back meter.
    bool FromDestructometer = false;
    // In the order they were taken.
    std::vector<std::shared_ptr<Cards::Card>> RedrawnCards;
};

}  // namespace Brask::Tezra::Cardgame
