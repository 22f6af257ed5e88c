#pragma once
// What the run deck's unlock rules and bird helpers use of the saga map's guest birds, which
// builds on the game module: the guest collection's unlocks and the guest bird tutorial. Declared
// here in the owner's namespace; the saga map implements them.
//
// Main thread only.

#include <string>

#include "player/ports/game/PlayerGameEvents.h"
#include "runtime/tasks/Fwd.h"

namespace Code::System {
enum class GameState : int32_t;
}

namespace Brask::Tezra::Saga {

class IGuestBirdCollection {
public:
    using BirdUnlockSource = Player::Ports::Game::BirdUnlockSource;
    virtual ~IGuestBirdCollection() = default;
    // False for an id that is no guest bird and while the guest feature is switched off.
    virtual bool IsUnlocked(const std::string& birdId) = 0;
    // Nothing when the collection holds the bird already; sends GuestBirdUnlockedEventArgs.
    virtual void AddGuestBirdToCollection(const std::string& birdId, BirdUnlockSource source) = 0;
    // The same, spending one guest key before the event is sent.
    virtual void AddGuestBirdToCollectionAndConsumeKey(const std::string& birdId, BirdUnlockSource source) = 0;
};

class IGuestBirdController {
public:
    virtual ~IGuestBirdController() = default;
    virtual void SetSelectedGuestBird(const std::string& birdId) = 0;
    // Starts the guest bird's tutorial level; `after` is the game state to enter when it ends.
    virtual void StartGuestBirdTutorial(const std::string& birdId, ::Code::System::GameState after) = 0;
};

}  // namespace Brask::Tezra::Saga
