#pragma once
// The toggles of the in-run panels and popups that stop the level while they are open; the
// pause controller hears them. The in-run screens send them. The shuffle-deck popup's toggle is
// the hand's event (Run::ShuffleDeckToggledEventArgs), which the hand and the card views hear too.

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

// The reload-room popup opened or closed.
struct ReloadRoomToggledEventArgs {
    bool Enabled = false;
};

}  // namespace Brask::Tezra::GameStates
