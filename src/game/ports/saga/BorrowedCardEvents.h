#pragma once
// Sent by the saga map when the player borrows a card for the run. Declared here for the saga
// subsystem, which sends it and takes the declaration over.

#include <memory>

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Saga {

struct BorrowedCardEventArgs {
    std::shared_ptr<Cards::Card> Card;
};

}  // namespace Brask::Tezra::Saga
