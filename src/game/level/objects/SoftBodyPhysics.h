#pragma once
// What the inflated orange bird offers to level objects that touch the parts of its soft body.
// Each part carries a SoftBodyPart relay that knows the handler; the orange bird's ability
// implements it.

#include "engine/math/Vector.h"

namespace Engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Launchable;
class Shootable;

class ISoftBodyPhysicsHandler {
public:
    virtual ~ISoftBodyPhysicsHandler() = default;
    // Every part's velocity becomes `velocity` (a bumper's bounce).
    virtual void OnHitBumperWithVelocity(Engine::Vector2 velocity) = 0;
    // Ends the inflated form and gives the bird's launchable.
    virtual Launchable* KillSoftBodyAndReturnLaunchable() = 0;
    // Gives the bird back its own body of before the inflation.
    virtual Engine::Rigidbody2D* ReturnOriginalRigidbody() = 0;
    virtual bool CanBeTeleported() = 0;
    // The bird, while the ability is used up and its container is active; otherwise null.
    virtual Shootable* GetBaseShootable() = 0;
    // A part's contact counts as the bird's own.
    virtual void SetShootableHasCollided(const Engine::Collision2D& collision) = 0;
};

// The orange bird's collision audio, a component on its ability object (the audio module gives
// it): the ability tells it when the bird inflates, and the inflated body's parts hand it each of
// their contacts.
class ISoftBodyCollisionAudio {
public:
    virtual ~ISoftBodyCollisionAudio() = default;
    virtual void OnInflate() = 0;
    virtual void OnInflatedCollision(const Engine::Collision2D& collision) = 0;
};

}  // namespace Brask::Tezra::Run
