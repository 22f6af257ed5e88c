#pragma once
// The events of a room's construction, sent on the event bus in this order per room:
// BlockConstructionStartedEventArgs (the run state), a TowerConstructionEvent per block,
// PigConstructionStartedEventArgs, a PigSpawnedEventArgs per pig, ConstructionCompletedEventArgs;
// a TowerPropConstructionEvent goes with every prop placed.

#include <cstdint>
#include <string>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {
class Pig;
}

namespace Brask::Tezra::Level {

// A block was placed; the sender is the block's object.
struct TowerConstructionEvent : GameStates::GameBaseEventArgs {
    explicit TowerConstructionEvent(Engine::GameObject* block) : GameStates::GameBaseEventArgs(block) {}
};

// A prop was placed; the name of its asset picks its sound.
struct TowerPropConstructionEvent {
    std::string PrefabName;
};

// The room's towers stand and its pigs are about to be placed.
struct PigConstructionStartedEventArgs {
    // The slot pigs about to be placed.
    int32_t PigCount = 0;
};

// One pig was placed: the pig, its number in the room (golden pigs included) and the number of
// pigs placed that are not golden.
struct PigSpawnedEventArgs {
    Run::Pig* Pig = nullptr;
    int32_t Count = 0;
    int32_t RealPigCount = 0;
};

// Everything of the room has been placed.
struct ConstructionCompletedEventArgs {
    int32_t TotalPigs = 0;
    // Of them, not golden.
    int32_t RealPigs = 0;
};

}  // namespace Brask::Tezra::Level
