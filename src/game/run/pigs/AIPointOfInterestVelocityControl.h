#pragma once
// The point of interest of a launched body: its radius and power follow the body's speed; once the
// body rests for a second it turns funny (no pig killed meanwhile) or angering, and a second later
// boring.
//
// Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class AIPointOfInterest;
struct DestructibleDiedEventArgs;

class AIPointOfInterestVelocityControl : public KXBehaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool m_useVelocityRadiusCurve = true;
    Engine::AnimationCurve m_velocityRadiusCurve;
    bool m_useVelocityPowerCurve = false;
    Engine::AnimationCurve m_velocityPowerCurve;
    float m_becomeFunnyLimit = 2.0f;
    float m_becomeFunnyTimer = 0.0f;
    int32_t m_pigsKilled = 0;
    bool m_active = false;
    bool m_gottenInteresting = false;
    Engine::Ref<AIPointOfInterest> m_aiPointOfInterest;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_useVelocityRadiusCurve", s.m_useVelocityRadiusCurve);
        v("m_velocityRadiusCurve", s.m_velocityRadiusCurve);
        v("m_useVelocityPowerCurve", s.m_useVelocityPowerCurve);
        v("m_velocityPowerCurve", s.m_velocityPowerCurve);
        v("m_becomeFunnyLimit", s.m_becomeFunnyLimit);
    }

private:
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);
    void BecomeInteresting(bool angering);

    float m_boringTimer = -1.0f;
    bool m_listening = false;
};

}  // namespace Brask::Tezra::Run
