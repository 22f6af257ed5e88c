#pragma once
// Sent on the global event bus when a level pickup's chest opens, for the
// audio handlers. Owned by the saga map subsystem, which takes the declaration
// over.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Brask::Tezra::Saga {

struct OpenChestAnimEventArgs : GameStates::GameBaseEventArgs {
    explicit OpenChestAnimEventArgs(Engine::GameObject* chest = nullptr) : GameBaseEventArgs(chest), Chest(chest) {}
    // The chest popup's scene object.
    Engine::GameObject* Chest = nullptr;
};

}  // namespace Brask::Tezra::Saga
