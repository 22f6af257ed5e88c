#pragma once
// Cards came back to the hand. Stand-in of the run deck subsystem (14): only what the run action
// recorder reads.

#include <vector>

#include "game/level/SlingshotEvents.h"

namespace Brask::Tezra::Run {

struct RedrawCardsEventArgs {
    std::vector<CardTemplate> Cards;
    // True: the cards came back from the destructometer; false: they were bought.
    bool FromDestructometer = false;
};

}  // namespace Brask::Tezra::Run
