#pragma once
// The template form of the looping dive: a mid-air activation flies a vertical loop on a scripted
// path (the loop places the bird's transform each physics step; its body keeps its own velocity),
// then dives straight down; a damaging contact in the dive sends an earthquake that lifts the
// bodies in m_earthquakeShape's area around the bird and pushes them away sideways. Pressed under
// a ceiling, the bird drops 3 units and dives at once.
//
// The bird forwards its contacts to the ability object, which keeps the last one for 0.25 s.
// The mass factor of the loop stays for the rest of the flight. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"

namespace Brask::Tezra::Run {

class Dive : public ShootableAbility, public Engine::ICollisionHandler2D {
public:
    enum class State : int32_t { Flight = 0, LowerLoop = 1, UpperLoop = 2, Dive = 3, Crashed = 4 };

    bool ClickedInMidAir() override;
    void CollidedWithNoDamageCollider() override;
    void EnteredBumperTrigger() override;
    void AboutToGetTeleported() override;
    void JustGotTeleported(Engine::Vector3 directionOfReceivingPortal) override;

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { RecordContact(collision); }
    void OnCollisionStay2D(const Engine::Collision2D& collision) override { RecordContact(collision); }

    State CurrentState() const noexcept { return m_state; }
    bool HasContactWithCollider() const noexcept { return m_hasContactWithCollider; }
    float XPosAtLowerLoopStart() const noexcept { return m_xPosAtLowerLoopStart; }
    float DirectionSign() const noexcept { return m_directionSign; }

    float m_loopSpeed = 0.0f;
    float m_rotationSpeed = 0.0f;
    float m_exitLoopSpeed = 0.0f;
    float m_diveSpeed = 0.0f;
    float m_earthquakeForce = 0.0f;
    float m_diveMassFactor = 0.0f;
    Engine::Ref<Engine::GameObject> m_boostParticles;
    Engine::Ref<Engine::TrailRenderer> m_trailRenderer;
    Engine::Ref<Engine::BoxCollider2D> m_earthquakeShape;
    float m_lateralForceMultiplier = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_loopSpeed", s.m_loopSpeed);
        v("m_rotationSpeed", s.m_rotationSpeed);
        v("m_exitLoopSpeed", s.m_exitLoopSpeed);
        v("m_diveSpeed", s.m_diveSpeed);
        v("m_earthquakeForce", s.m_earthquakeForce);
        v("m_diveMassFactor", s.m_diveMassFactor);
        v("m_boostParticles", s.m_boostParticles);
        v("m_trailRenderer", s.m_trailRenderer);
        v("m_earthquakeShape", s.m_earthquakeShape);
        v("m_lateralForceMultiplier", s.m_lateralForceMultiplier);
    }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void RecordContact(const Engine::Collision2D& collision);
    void StartLoop();
    void StartDive();
    void UpdateLoop(bool upper);
    void Earthquake();
    void UpdateTrail();
    bool InLoopOrDive() const noexcept {
        return m_state == State::LowerLoop || m_state == State::UpperLoop || m_state == State::Dive;
    }

    float m_xPosAtLowerLoopStart = 0.0f;
    float m_upperLoopLength = 0.0f;
    float m_directionSign = 1.0f;
    Engine::Vector3 m_direction;
    Engine::Vector3 m_position;
    float m_trailRendererPauseTime = 0.0f;
    bool m_hasContactWithCollider = false;
    float m_contactWithColliderTimer = 0.0f;
    Engine::Vector2 m_lastColliderContactPoint;
    State m_state = State::Flight;
    std::function<void()> m_removeLauncherHandler;
};

}  // namespace Brask::Tezra::Run
