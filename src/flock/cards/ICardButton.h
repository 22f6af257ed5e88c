#pragma once
// The flock screens' view of a card button (the bird unlock's recommendations use it).
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

class ICardButton {
public:
    virtual ~ICardButton() = default;
    virtual std::shared_ptr<Cards::Card> CardData() = 0;
    virtual void ShowRecommendationLabel() = 0;
};

}  // namespace Brask::Tezra::Flock
