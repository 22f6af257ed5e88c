#pragma once
// What the slingshot announces on the event bus. ActivateSlingshotEventArgs derives from
// GameBaseEventArgs; the others derive from the plain event base and carry their own sender.

#include <cstdint>
#include <string>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;

struct CardTemplate {
    std::string Identifier;
};

// The player grabbed the attached shootable.
struct ActivateSlingshotEventArgs : GameStates::GameBaseEventArgs {
    ActivateSlingshotEventArgs() : GameStates::GameBaseEventArgs(nullptr) {}
    ActivateSlingshotEventArgs(Engine::GameObject* sender, Tezra::Run::Shootable* shootable)
        : GameStates::GameBaseEventArgs(sender), Shootable(shootable) {}
    Tezra::Run::Shootable* Shootable = nullptr;
};

struct DeactivateSlingshotEventArgs {
    Engine::GameObject* Sender = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
    bool PlayerManuallyDeactivated = false;
};

struct PullingSlingshotEventArgs {
    Engine::GameObject* Sender = nullptr;
    float PreviousPullFactor = 0.0f;
    float PullFactor = 0.0f;
    Tezra::Run::Shootable* Shootable = nullptr;
};

struct SlingshotOnScreenEventArgs {
    bool IsOnScreen = false;
};

struct FireSlingshotEventArgs {
    // The card of the fired shootable.
    CardTemplate Card;
    // World units per second at release (the shootable's velocity after the launch).
    Engine::Vector2 LaunchVelocity;
    // 0 (no pull) to 1 (full pull).
    float PullFactor = 0.0f;
    // The shot does not count among the run's shots.
    bool ExemptFromShootablesFiredCount = false;
    // The run's counters when the slingshot fired, before this shot is counted.
    int32_t NumberOfBirdsUsed = 0;
    int32_t NumberOfSpellsUsed = 0;
    Engine::GameObject* Sender = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
    // LaunchVelocity with z = 0.
    Engine::Vector3 Velocity() const { return Engine::Vector3(LaunchVelocity.x, LaunchVelocity.y, 0.0f); }

    // Not exempt, and fired before any bird or spell was used.
    bool IsFirstShot() const {
        return !ExemptFromShootablesFiredCount && NumberOfBirdsUsed == 0 && NumberOfSpellsUsed == 0;
    }
};

}  // namespace Brask::Tezra::Run
