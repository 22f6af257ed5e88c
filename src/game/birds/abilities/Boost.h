#pragma once
// The speed-burst power: a mid-air activation sets the bird's speed to a fixed value along its
// flight and spawns a burst; from then on the ability's trail shows while the bird is fast, and
// stays hidden for its lifetime after a teleport. Main thread only.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"

namespace Engine {
class GameObject;
class TrailRenderer;
}  // namespace Engine

namespace Brask::Tezra::Run {

// The scene object: the boosted bird.
struct BoostTriggeredEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

class Boost : public ShootableAbility {
public:
    bool ClickedInMidAir() override;
    void AboutToGetTeleported() override;

    bool HasBoosted() const noexcept { return m_hasBoosted; }

    // Template settings.
    float m_boostSpeed = 0.0f;
    float m_minSpeedForTrailEffect = 0.0f;
    Engine::Ref<Engine::GameObject> m_boostParticles;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_boostSpeed", s.m_boostSpeed);
        v("m_minSpeedForTrailEffect", s.m_minSpeedForTrailEffect);
        v("m_boostParticles", s.m_boostParticles);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void DoBoost(float speed);
    void UpdateTrail();

    bool m_hasBoosted = false;
    float m_trailRendererPauseTime = 0.0f;
    Engine::Ref<Engine::TrailRenderer> m_trailRenderer;
};

}  // namespace Brask::Tezra::Run
