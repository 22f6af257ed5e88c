#pragma once
// The big bird's passive power: no mid-air activation. While the tuning switch UseNewBrumble is on
// it sets the bird's extra overkill factor, and at the first damaging impact it ploughs on: for
// m_duration seconds the body's velocity is pulled back towards the velocity of the last physics
// step before the impact, fully at the first step and fading to nothing. Touching something without
// a dynamic or kinematic body (static ground) or a boss pig ends the ploughing, also before it began.
//
// It sits on the bird's object or below it (the ability template); the bird forwards its contacts
// to the components of its ability object. Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Run {

class Shootable;

class BrumbleAbility : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    float m_duration = 0.15f;
    float m_extraDmgMultiplier = 1.5f;

    bool HasUsedAbility() const noexcept { return m_hasUsedAbility; }
    bool InAbilitySequence() const noexcept { return m_inAbilitySequence; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_duration", s.m_duration);
        v("m_extraDmgMultiplier", s.m_extraDmgMultiplier);
    }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void FindBird();
    void OnFirstImpact();

    Engine::Ref<Shootable> m_shootable;
    Engine::Vector2 m_cachedVelocity;
    Engine::Ref<Engine::Rigidbody2D> m_body;
    bool m_hasUsedAbility = false;
    bool m_inAbilitySequence = false;
    float m_timer = 0.0f;
    Runtime::Connection m_firstImpact;
};

}  // namespace Brask::Tezra::Run
