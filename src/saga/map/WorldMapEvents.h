#pragma once
// Messages of the map's pods, boss and avatar on the event bus; the interface and vehicle audio
// hear most of them.

#include <cstdint>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "rewards/ports/saga/MainMenuEvents.h"

namespace Brask::Tezra::Saga {

class WorldMapBossVehicle;

// A pod played its unlock animation; carries the pod's scene object.
class WorldMapPodUnlockedEventArgs final : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

// A star was added to a pod during its star animation; 0 marks the start of the animation.
struct WorldMapPodStarEventArgs {
    int32_t StarCount = 0;
};

// The avatar of the map was made; carries its scene object.
class ChapterScreenPlayerCreatedEvent final : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

// An animated flight of the boss vehicle starts; it lasts TimeUntilFinished seconds.
struct BossVehicleMovingEventArgs {
    WorldMapBossVehicle* BossVehicle = nullptr;
    float TimeUntilFinished = 0.0f;
};

// A caged bird or jumping pickup was tapped; carries its scene object.
class JumpEventArgs final : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

// A chest on the map was tapped; carries its scene object.
class ChestJumpEventArgs final : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

// A pickup jumps into its reward popup; the interface audio plays the jump.
struct ChestJumpIntoPopUpEventArgs {};

}  // namespace Brask::Tezra::Saga
