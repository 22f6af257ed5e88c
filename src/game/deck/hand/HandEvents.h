#pragma once
// The events of the run hand: a card view became selected, a spell swap was confirmed, and the
// shuffle-deck popup opened or closed.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Run {

class Shootable;
class CardVisual;

// Sent by a card view when it changes from not selected to selected.
struct CardSelectedEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
    Tezra::Run::CardVisual* CardVisual = nullptr;
    bool WasClicked = false;
};

// Sent by the in-run shuffle-deck popup with Enabled true when it opens and false when it closes.
struct ShuffleDeckToggledEventArgs {
    bool Enabled = false;
};

struct SpellSwapEventArgs {
    std::string CardGivenIdentifier;
    std::string CardReplacedIdentifier;
    // Gems paid for this swap, re-swaps included.
    int32_t TotalGemsCost = 0;
};

}  // namespace Brask::Tezra::Run
