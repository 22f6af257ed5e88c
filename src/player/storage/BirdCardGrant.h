#pragma once
// Gives the player of the device store bird cards the way the game stores them: reads the player
// document from the store, adds a level-1 card of each named bird the player does not own yet (a
// guest bird to the guest collection, any other bird to the card collection) and writes the
// document back through its own writer; or makes owned birds the player's selected deck. For tools
// and rigs that prepare a player's data folder.
//
// Main thread only.

#include <string>
#include <vector>

namespace Brask::Tezra::Player::Storage {

class LocalClientStorageProvider;

struct BirdCardGrant {
    // The birds added, in the order asked; a bird already owned is not added again.
    std::vector<std::string> Given;
};

// Throws Runtime::ArgumentException for a name that is no bird card of the card configuration
// (before anything is written), and InvalidOperationException when the store holds no player
// document or the document cannot be written.
BirdCardGrant GiveBirdCards(LocalClientStorageProvider& store, const std::vector<std::string>& birds);

// Makes the named birds the player's selected deck, as deck building stores it (the run deck reads
// and completes it). ArgumentException for a name that is no bird card or a bird the player does
// not own (before anything is written); InvalidOperationException as above.
void SelectDeck(LocalClientStorageProvider& store, const std::vector<std::string>& birds);

}  // namespace Brask::Tezra::Player::Storage
