#pragma once
// The shouting power: a mid-air activation pushes every body in a cone ahead of the flying bird,
// within a radius, along the flight with a strength that falls off with the distance. PlayPower
// adds one cry per room outside the activation rules; the bird re-arms it when a room becomes
// active. The bird's own flight is not changed. Main thread only.

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

// A battle cry pushed a body.
struct BodyWasPushedByBattlecryEventArgs {
    Engine::Rigidbody2D* Body = nullptr;
};

class Battlecry : public ShootableAbility {
public:
    bool ClickedInMidAir() override;
    // One cry per room while the bird moves; neither counted nor announced as an activation.
    void PlayPower();
    void ResetClickBattlecry() noexcept { isClickBattlecry = false; }

    // Template settings.
    float m_power = 0.0f;
    float m_maxDistance = 0.0f;
    Engine::Ref<Engine::GameObject> m_particlesPrefab;
    // Half-angle of the cone, degrees.
    float m_maximumAngleOffset = 0.0f;
    // Push factor by distance from the bird.
    Engine::AnimationCurve m_powerFalloffCurve;
    bool isClickBattlecry = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_power", s.m_power);
        v("m_maxDistance", s.m_maxDistance);
        v("m_particlesPrefab", s.m_particlesPrefab);
        v("m_maximumAngleOffset", s.m_maximumAngleOffset);
        v("m_powerFalloffCurve", s.m_powerFalloffCurve);
    }

private:
    void StartBattlecry();
    void PushBody(Engine::Rigidbody2D* body);
};

}  // namespace Brask::Tezra::Run
