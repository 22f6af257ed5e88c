#pragma once
// ShootableSpell: the base of every spell launched from the slingshot. It marks the shootable on
// its object as a spell, keeps a falling spell aloft once fired, announces the start and the
// trigger of the spell on the event bus, counts each trigger as a "UseSpell" quest action (not
// awaited; a failure of that report is logged) and offers the helpers its spells share. The
// concrete spells count down m_triggerAfterSeconds themselves and guard their states so that each
// triggers once.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Brask::Tezra::Run {

class IRoom;
class Shootable;

class ShootableSpell : public KXBehaviour {
public:
    static constexpr const char* kUseSpellQuestAction = "UseSpell";
    static constexpr const char* kMakePigsSayUhoh = "MakePigsSayUhoh";
    static constexpr float kDefaultPushUpFallingSpellForce = 50.0f;

    ShootableSpell();

    virtual Engine::Vector3 GetPositionedWorldEffectPosition();
    // Sends SpellStartedEventArgs.
    virtual void StartSpell();
    // Sends SpellTriggeredEventArgs and reports the quest action; overrides call it first.
    virtual void TriggerSpell();
    // Disables every renderer under the spell.
    void BecomeInvisible();
    // Every pig AI controller under the current room's object plays its uh-oh reaction; callable
    // by name (kMakePigsSayUhoh).
    void MakePigsSayUhoh();
    // The run's current room, or null.
    IRoom* CurrentRoom() const;

    Gameplay::VFX::VisualEffect* WorldEffect() const { return m_worldEffect.Get(); }
    Gameplay::VFX::VisualEffect* PositionedWorldEffect() const { return m_positionedWorldEffect.Get(); }
    Gameplay::VFX::VisualEffect* PullingSlingshotHudEffect() const { return m_pullingSlingshotHudEffect.Get(); }
    Gameplay::VFX::VisualEffect* TriggerSpellHudEffect() const { return m_triggerSpellHudEffect.Get(); }
    Gameplay::VFX::CameraShakeType CameraShake() const noexcept { return m_cameraShake; }
    float CameraShakeDelay() const noexcept { return m_cameraShakeDelay; }

    float m_triggerAfterSeconds = 0.0f;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_worldEffect;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_positionedWorldEffect;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_pullingSlingshotHudEffect;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_triggerSpellHudEffect;
    // The camera shake its trigger asks for, after m_cameraShakeDelay seconds.
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;
    float m_pushUpFallingSpellForce = kDefaultPushUpFallingSpellForce;

    // The base's template settings; each spell's SceneFields starts with these.
    template <class V, class Self>
    static void SpellFields(V& v, Self& s) {
        v("m_triggerAfterSeconds", s.m_triggerAfterSeconds);
        v("m_worldEffect", s.m_worldEffect);
        v("m_positionedWorldEffect", s.m_positionedWorldEffect);
        v("m_pullingSlingshotHudEffect", s.m_pullingSlingshotHudEffect);
        v("m_triggerSpellHudEffect", s.m_triggerSpellHudEffect);
        v("m_cameraShake", s.m_cameraShake);
        v("m_cameraShakeDelay", s.m_cameraShakeDelay);
        v("m_pushUpFallingSpellForce", s.m_pushUpFallingSpellForce);
    }
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
    }

protected:
    // The creation step: takes the shootable and marks it as a spell. Overrides call it first.
    void Awake() override;
    void FixedUpdate() override;

    // True once the spell's shootable has been fired.
    bool IsShootableFired() const;
    // Makes the spell's rigid body kinematic and still, when it has one.
    void StopBody();
    // Instantiates the effect's (inactive) template at `position`, unrotated, and activates the copy;
    // nothing without one.
    static void SpawnEffect(const Gameplay::VFX::VisualEffect* effect, Engine::Vector3 position);

    Engine::Ref<Tezra::Run::Shootable> m_shootable;
};

}  // namespace Brask::Tezra::Run
