#pragma once
// What the game cameras and the cutscenes announce on the event bus, and what they hear of the
// tutorial (the camera lock).

#include <cstdint>
#include <string>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

class CameraRoomTransition;

// A cutscene started (SceneObject: the cutscene's object).
struct CutsceneStartedEventArgs : GameStates::GameBaseEventArgs {
    CutsceneStartedEventArgs(Engine::GameObject* sceneObject, std::string soundEventName)
        : GameStates::GameBaseEventArgs(sceneObject), SoundEventName(std::move(soundEventName)) {}
    std::string SoundEventName;
};

// A cutscene ended: skipped by the player (its object then goes) or played to its end.
struct CutsceneStoppedEventArgs : GameStates::GameBaseEventArgs {
    explicit CutsceneStoppedEventArgs(Engine::GameObject* sceneObject, bool skipped = false)
        : GameStates::GameBaseEventArgs(sceneObject), Skipped(skipped) {}
    bool Skipped = false;
};

enum class CameraRoomTransitionEventType : int32_t { Started = 0, Completed = 1 };
TEZRA_ENUM(CameraRoomTransitionEventType, Started, Completed)

struct CameraRoomTransitionEventArgs {
    Tezra::Run::CameraRoomTransition* CameraRoomTransition = nullptr;
    CameraRoomTransitionEventType Type = CameraRoomTransitionEventType::Started;
};

// The tutorial locks the game camera while it waits for the player.
struct LockCameraEventArgs {
    bool IsLocked = false;
};

enum class ClassicCameraState : int32_t {
    Locked = 0,
    PlayerControl = 1,
    DriftingTowardsAnchor = 2,
    RoomTransition = 3,
    RoomIntro = 4,
    RunOutro = 5,
    CastlePresentation = 6,
    ToShootPosition = 7,
};
TEZRA_ENUM(ClassicCameraState, Locked, PlayerControl, DriftingTowardsAnchor, RoomTransition, RoomIntro, RunOutro,
           CastlePresentation, ToShootPosition)

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Cameras {

// Sent on every zoom change of a game camera (and of the saga map's camera).
struct ZoomLevelChangedEventArgs {
    float ZoomLevel = 0.0f;
    Tezra::Run::ClassicCameraState CameraState = Tezra::Run::ClassicCameraState::Locked;
};

}  // namespace Brask::Tezra::Cameras
