#pragma once
// Sent on the global event bus when a card's level changed. Owned by the
// flock subsystem, which sends it and takes the declaration over.

#include <memory>

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

struct CardLevelChangedEventArgs {
    std::shared_ptr<const Cards::Card> Card;
};

}  // namespace Brask::Tezra::Flock
