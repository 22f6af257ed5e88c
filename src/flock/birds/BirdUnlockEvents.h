#pragma once
// What the bird unlock sends on the event bus when a bird was unlocked; the flock power change
// handler listens for it.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Cards {

struct BirdUnlockedEventArgs {
    std::string BirdIdentifier;
};

}  // namespace Brask::Tezra::Cards
