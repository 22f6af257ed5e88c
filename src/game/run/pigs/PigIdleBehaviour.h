#pragma once
// Makes an idle pig's own point of interest pulse along a looping curve, so that idle pigs glance
// at each other.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class AIPointOfInterest;

class PigIdleBehaviour : public KXBehaviour {
public:
    void Awake() override;
    void Update() override;

    float CurrentTime() const noexcept { return m_currentTime; }

    Engine::AnimationCurve m_POIPowerCurve;
    float m_outsidePOIRadiusWhenIdle = 20.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_POIPowerCurve", s.m_POIPowerCurve);
        v("m_outsidePOIRadiusWhenIdle", s.m_outsidePOIRadiusWhenIdle);
    }

private:
    Engine::Ref<AIPointOfInterest> m_outsidePOI;
    float m_currentTime = 0.0f;
    std::vector<Engine::Keyframe> m_keys;
};

}  // namespace Brask::Tezra::Run
