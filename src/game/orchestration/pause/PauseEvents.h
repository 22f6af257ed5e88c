#pragma once
// The toggles of the in-run panels and popups that stop the level while they are open; the
// pause controller hears them. The in-run screens send them.

#include "game/deck/hand/HandEvents.h"

namespace Brask::Tezra::GameStates {

// The out-of-birds offer or its confirmation popup opened (true) or closed.
struct OutOfBirdsScreenActiveEventArgs {
    bool Enabled = false;
};

// The replace-card-with-spell panel opened or closed.
struct ReplaceWithSpellToggledEventArgs {
    bool Enabled = false;
};

// The shuffle-deck panel opened or closed: the hand's message, so the pause
// controller, the hand and the card panel hear the same one.
using ShuffleDeckToggledEventArgs = Run::ShuffleDeckToggledEventArgs;

// The reload-room popup opened or closed.
struct ReloadRoomToggledEventArgs {
    bool Enabled = false;
};

}  // namespace Brask::Tezra::GameStates
