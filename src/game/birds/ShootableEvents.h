#pragma once
// What a launched bird announces on the event bus over its life: attached, detached, a pull
// aborted, fired, each impact, falling into the abyss, death, and an accepted ability activation.
// They derive from the plain ShootableEventArgs (not from GameBaseEventArgs) and are sent by their
// exact type.

#include <string>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Shootable;
class ShootableSpell;

struct ShootableEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
};

struct ShootableAttachedEventArgs : ShootableEventArgs {};
struct ShootableDetachedEventArgs : ShootableEventArgs {};
struct ShootableAbortedFireAttemptEventArgs : ShootableEventArgs {};
struct ShootableFiredEventArgs : ShootableEventArgs {};
struct ShootableFallingIntoAbyssEventArgs : ShootableEventArgs {};
// Sent for the bird whose ability accepted an activation, before the ability acts.
struct ShootableAbilityTriggeredEventArgs : ShootableEventArgs {};

// A spell triggered (Shootable: the spell's shootable).
struct SpellTriggeredEventArgs : ShootableEventArgs {
    std::string SoundEventPath;
    Tezra::Run::ShootableSpell* ShootableSpell = nullptr;
};

// A polymorph blast replaced a bird (the scene object: the replacement; Shootable: the bird).
struct PolymorphCompletedEventArgs : GameStates::GameBaseEventArgs {
    PolymorphCompletedEventArgs(Engine::GameObject* replacement, Tezra::Run::Shootable* shootable)
        : GameStates::GameBaseEventArgs(replacement), Shootable(shootable) {}
    Tezra::Run::Shootable* Shootable = nullptr;
};

struct ShootableImpactEventArgs : ShootableEventArgs {
    // The bird's speed in the last frame before the contact.
    float ImpactVelocity = 0.0f;
    bool IsFirstImpactWithDamageCollider = false;
    bool IsHeadshot = false;
    bool WithNoDamageCollider = false;
    Engine::Ref<Engine::Collider2D> Collider;
};

struct ShootableDiedEventArgs : ShootableEventArgs {
    bool SilentDeath = false;
};

// The flying bird touched a collider that deals damage.
struct CollidedWithDamageColliderEventArgs {};

// The orange bird's inflated body burst.
struct ShootableAbilityEnded {
    Tezra::Run::Shootable* Shootable = nullptr;
};

// The cluster bomb split its bird into two replicas (the scene object: the bird that split;
// the replicas: the scene objects of the two copies, whatever their template carries).
struct ClusterBombEnabledEventArgs : GameStates::GameBaseEventArgs {
    ClusterBombEnabledEventArgs(Engine::GameObject* splittingBird, Engine::GameObject* replicaOne,
                                Engine::GameObject* replicaTwo)
        : GameStates::GameBaseEventArgs(splittingBird), ReplicaOne(replicaOne), ReplicaTwo(replicaTwo) {}
    Engine::GameObject* ReplicaOne = nullptr;
    Engine::GameObject* ReplicaTwo = nullptr;
};

// A bird let out its battle cry (the scene object: the bird).
struct BattlecryEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameStates {

// A spell started (the run state reads the identifier of the shootable's card).
struct SpellStartedEventArgs {
    std::string CardTemplateIdentifier;
    Tezra::Run::ShootableSpell* ShootableSpell = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
};

}  // namespace Brask::Tezra::GameStates
