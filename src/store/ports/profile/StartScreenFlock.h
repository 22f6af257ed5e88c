#pragma once
// What an offer screen asks of the start screen's flock of cards. The flock puts itself in the
// service locator while it is in the scene; with none there, nothing is asked.
//
// Main thread only.

namespace Brask::Tezra::Offers {

class IStartScreenFlock {
public:
    virtual ~IStartScreenFlock() = default;
    // Opens the deck popup, where newly granted birds can be put into the deck.
    virtual void ShowDeckPopup() = 0;
    // Builds the flock's cards again from the player's birds.
    virtual void RecreateCards() = 0;
};

}  // namespace Brask::Tezra::Offers
