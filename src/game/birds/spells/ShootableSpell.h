#pragma once
// Marks a shootable that carries a spell, with the least of the spell base its spells build on:
// the trigger they extend, hiding the spell's visuals, the world effect template and the current
// room. The spell base (its count-down, trigger signals and quest report) fills this class in with
// its own work; the slingshot only tests for it.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Brask::Tezra::Run {

class IRoom;

class ShootableSpell : public KXBehaviour {
public:
    // The base trigger; the spell base brings its signals.
    virtual void TriggerSpell() {}
    // Disables every renderer under the spell.
    void BecomeInvisible();
    // The run's current room, or null.
    IRoom* CurrentRoom() const;

    // Spawned where the spell triggers; may be empty.
    Engine::Ref<Engine::GameObject> m_worldEffect;
    float m_pushUpFallingSpellForce = 0.0f;
    // The camera shake its trigger asks for, after m_cameraShakeDelay seconds.
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;
};

}  // namespace Brask::Tezra::Run
