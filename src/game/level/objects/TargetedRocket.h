#pragma once
// A rocket of a rocket box: it flies a scripted, swirling path from where it starts to its target,
// bent towards the main camera's position of its start, and explodes on arrival (on the first
// physics step at or past its travel time). Its target marker shrinks away over the last 0.4 s;
// its smoke trail lingers 2.5 s after it is gone.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class TargetedRocket : public KXBehaviour {
public:
    struct Settings {
        float spinOffset = 0.0f;
        float spinAmplX = 5.0f;
        float spinAmplY = 5.0f;
        float spinFreqX = 20.0f;
        float spinFreqY = 20.0f;
        float overshootFactor = 0.0f;
        float distanceFactor = 0.0f;
        float directionLookAhead = 0.02f;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("spinOffset", s.spinOffset);
            v("spinAmplX", s.spinAmplX);
            v("spinAmplY", s.spinAmplY);
            v("spinFreqX", s.spinFreqX);
            v("spinFreqY", s.spinFreqY);
            v("overshootFactor", s.overshootFactor);
            v("distanceFactor", s.distanceFactor);
            v("directionLookAhead", s.directionLookAhead);
        }
    };

    // Starts the flight from here to `target`, taking `travelTime` seconds.
    void Init(Engine::Vector3 target, float travelTime);
    void RandomizeCurrentValues() { m_currentValues = GetCurrentValues(m_minValues, m_maxValues); }
    void SetMinCurrentValues() { m_currentValues = m_minValues; }
    void SetMaxCurrentValues() { m_currentValues = m_maxValues; }
    // Each field uniform between the two records' fields.
    static Settings GetCurrentValues(const Settings& min, const Settings& max);

    Engine::Vector3 GetFlightPosition(float t) const;
    void GetFlightTransform(float t, Engine::Vector3& position, Engine::Quaternion& rotation) const;

    float TravelTime() const noexcept { return m_travelTime; }
    Engine::Vector3 TargetPosition() const noexcept { return m_targetPos; }
    const Settings& CurrentValues() const noexcept { return m_currentValues; }

    Engine::AnimationCurve m_depthCurve;
    float m_depthAmount = 0.0f;
    float m_damageRadius = 0.5f;
    float m_damage = 15.0f;
    Engine::Ref<Engine::Transform> m_targetVisualizer;
    Settings m_minValues;
    Settings m_maxValues;
    Engine::Ref<Engine::GameObject> m_trail;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_depthCurve", s.m_depthCurve);
        v("m_depthAmount", s.m_depthAmount);
        v("m_damageRadius", s.m_damageRadius);
        v("m_damage", s.m_damage);
        v("m_targetVisualizer", s.m_targetVisualizer);
        v("m_minValues", s.m_minValues);
        v("m_maxValues", s.m_maxValues);
        v("m_trail", s.m_trail);
    }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Vector3 m_startPos;
    Engine::Vector3 m_targetPos;
    Engine::Vector3 m_cameraPos;
    float m_travelTime = 0.0f;
    float m_timer = 0.0f;
    bool m_initialized = false;
    Settings m_currentValues;
};

}  // namespace Brask::Tezra::Run
