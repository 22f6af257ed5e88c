#pragma once
// A hover balloon lifts a body (one jointed to it in the level, or one attached at run time) and
// patrols sideways between the slingshot and the towers, popping when it drifts out of the play
// area. Its lift is a proportional-derivative pull towards a gently waving hover altitude (200
// when it carries nothing, so an empty balloon flies away), scaled by the carried mass. In a room
// without towers there is no play area: the balloon neither turns nor pops, and says so once.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/ThrowingPigs.h"
#include "runtime/Event.h"

namespace Engine {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class HoverBalloon : public KXBehaviour, public IPigHoverBalloon {
public:
    static constexpr float kEmptyTargetAltitude = 200.0f;
    static constexpr const char* kNoTowerWarning =
        "HoverBalloon: Couldn't find leftmost tower when setting up no fly zone. Skipping...";

    // Carries `body` (letting go of any other first).
    void Attach(Engine::Rigidbody2D* body);
    void Detach();
    // The body's mass plus the masses down its chain of first joints; a chain that comes back
    // ends there.
    static float CalculateCarriedMass(Engine::Rigidbody2D* body);
    Runtime::EventSource<>& Detached() { return m_detached; }

    void AttachToBody(Engine::Rigidbody2D* body) override { Attach(body); }
    // Replaces the earlier one.
    void SetOnDetached(std::function<void()> onDetached) override {
        m_onDetached = onDetached ? m_detached.Subscribe(std::move(onDetached)) : Runtime::Connection{};
    }

    float CarriedWeightMultiplier() const noexcept { return m_carriedWeightMultiplier; }
    Engine::Rigidbody2D* AttachedRigidbody() const noexcept { return m_attachedRigidbody.Get(); }
    float CurrentTargetAltitude() const noexcept { return m_currentTargetAltitude; }

    float m_hoverAltitudeCastleCameraOffset = 0.0f;
    float m_hoverAltitudeSpan = 0.0f;
    float m_hoverAltitudeFrequency = 1.0f;
    float m_force_P = 0.0f;
    float m_force_D = 0.0f;
    float m_maxLiftForce = 0.0f;
    float m_sideForce = 0.0f;
    float m_maxSideForce = 0.0f;
    float m_jointMaxAngle = 0.0f;
    float m_maxYOffsetBeforePop = 0.0f;
    float m_turnAroundExtraForce = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hoverAltitudeCastleCameraOffset", s.m_hoverAltitudeCastleCameraOffset);
        v("m_hoverAltitudeSpan", s.m_hoverAltitudeSpan);
        v("m_hoverAltitudeFrequency", s.m_hoverAltitudeFrequency);
        v("m_force_P", s.m_force_P);
        v("m_force_D", s.m_force_D);
        v("m_maxLiftForce", s.m_maxLiftForce);
        v("m_sideForce", s.m_sideForce);
        v("m_maxSideForce", s.m_maxSideForce);
        v("m_jointMaxAngle", s.m_jointMaxAngle);
        v("m_maxYOffsetBeforePop", s.m_maxYOffsetBeforePop);
        v("m_turnAroundExtraForce", s.m_turnAroundExtraForce);
    }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::HingeJoint2D> m_joint;
    Engine::Ref<Engine::Rigidbody2D> m_attachedRigidbody;
    float m_previousAltitudeDiff = 0.0f;
    float m_currentTargetAltitude = 0.0f;
    float m_carriedWeightMultiplier = 1.0f;
    float m_leftTurnAroundPoint = 0.0f;
    float m_rightTurnAroundPoint = 0.0f;
    float m_currentSideForce = 0.0f;
    float m_hoverAltitude = 0.0f;
    float m_maxYBeforePop = 0.0f;
    float m_minXBeforePop = 0.0f;
    float m_maxXBeforePop = 0.0f;
    bool m_hasPlayArea = false;
    Runtime::Event<> m_detached;
    Runtime::Connection m_onDetached;
};

}  // namespace Brask::Tezra::Run
