#pragma once
// Sent on the event bus when the start screen's flock has changed the selected deck; the flock
// power change handler listens for it.
//
// Main thread only.

namespace Brask::Tezra::BuildYourDeck {

struct DeckChangedEventArgs {};

}  // namespace Brask::Tezra::BuildYourDeck
