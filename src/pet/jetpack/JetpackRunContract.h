#pragma once
// What the pieces of a jetpack run (player, camera, input, course, theme) read of the run that
// drives them: its state of play, how far the course has scrolled, the player's state, the pause
// flag and the input, and a handler for changes of the state of play.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "runtime/Event.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunInput;
class JetpackRunPlayerState;

// The run's state of play (not the application's game state).
enum class JetpackRunGameState : int32_t {
    Initialize = 0,
    Aim = 1,
    Release = 2,
    Respawn = 3,
    Run = 4,
    Dead = 5,
    End = 6,
    Abort = 7,
    EditorPause = 8,
};

// How far the course has scrolled. Distance starts at the configuration's StartOffset.
struct RunState {
    float Speed = 0.0f;
    float Distance = 0.0f;
    // Scrolled in the current frame.
    float DeltaDistance = 0.0f;

    static RunState Reset(float startOffset) { return RunState{0.0f, startOffset, 0.0f}; }
    RunState SetDistance(float distance) const { return RunState{Speed, distance, distance - Distance}; }
    RunState Offset(float deltaDistance) const { return RunState{Speed, Distance + deltaDistance, deltaDistance}; }
};

class IJetpackRun {
public:
    virtual ~IJetpackRun() = default;
    virtual JetpackRunGameState GameState() const = 0;
    virtual const Jetpack::RunState& RunState() const = 0;
    virtual JetpackRunPlayerState& PlayerState() const = 0;
    virtual bool IsPaused() const = 0;
    virtual JetpackRunInput& Input() const = 0;
    virtual Runtime::EventSource<JetpackRunGameState>& GameStateChanged() = 0;
};

}  // namespace Brask::Tezra::Pet::Jetpack
