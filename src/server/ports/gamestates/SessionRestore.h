#pragma once
// What the silent connection check asks of the game's session handling: a session restore (it
// logs in again only when a restorable session exists and nobody is logged in), as a frame routine
// that ends when the restore has ended. The game root implements it. Main thread only.

#include "engine/routines/Routine.h"

namespace Brask::Tezra::GameStates {

class ISessionRestore {
public:
    virtual ~ISessionRestore() = default;
    virtual Engine::Routine TrySessionRestore() = 0;
};

}  // namespace Brask::Tezra::GameStates
