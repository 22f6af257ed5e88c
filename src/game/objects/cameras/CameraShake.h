#pragma once
// The camera shake makes the main camera tremble: it moves a look-at target in a small offset
// whose direction turns, and turns the camera towards it every frame, so the view wobbles while
// the rig keeps its position and zoom. Shakes are allowed from the first slingshot release or shot
// and forbidden while the player aims; a new shake replaces the running one only if it is
// stronger (a named type only while the running amplitude is strictly below the type's; the
// explicit and slingshot forms only with a strictly greater amplitude). Every stop draws a new
// offset direction from the engine's random source.
//
// CameraShakeEventListener, beside it, turns the effects', spells' and explosions' events and the
// earthquake into shakes.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/cameras/CameraShakeType.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Brask::Tezra::Run {

class CameraShake : public KXBehaviour {
public:
    void StartCameraShake(float frequency, float amplitude, float duration, float frequencyDecay, float amplitudeDecay,
                          float minAmplitudeBeforeStop, float rotationSpeed, float delay);
    // None and unknown types start nothing.
    void StartCameraShake(Gameplay::VFX::CameraShakeType type, float delay);
    void StartSlingshotCameraShake(float delay, float amplitude);
    // The earthquake's shake: only while the running amplitude is below 1.
    void StartEarthquakeShake();
    void StopCameraShake();

    bool IsCameraShakeAllowed() const noexcept { return m_isCameraShakeAllowed; }
    float Amplitude() const noexcept { return m_amplitude; }
    float Frequency() const noexcept { return m_frequency; }
    float RotationSpeed() const noexcept { return m_rotationSpeed; }
    float Delay() const noexcept { return m_delay; }
    float CurrentRotation() const noexcept { return m_currentRotation; }

    float m_frequency = 0.0f;
    float m_amplitude = 0.0f;
    float m_duration = 0.0f;
    float m_frequencyDecay = 0.0f;
    float m_amplitudeDecay = 0.0f;
    float m_minAmplitudeBeforeStop = 0.0f;
    float m_rotationSpeed = 0.0f;
    float m_delay = 0.0f;
    float m_timer = 0.0f;
    float m_currentRotation = 0.0f;
    bool m_isActiveFromStart = false;
    bool m_isLooping = false;
    Engine::Ref<Engine::Transform> m_lookAtTarget;
    Engine::Ref<Engine::Transform> m_lookAtTargetHolder;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_frequency", s.m_frequency);
        v("m_amplitude", s.m_amplitude);
        v("m_duration", s.m_duration);
        v("m_frequencyDecay", s.m_frequencyDecay);
        v("m_amplitudeDecay", s.m_amplitudeDecay);
        v("m_minAmplitudeBeforeStop", s.m_minAmplitudeBeforeStop);
        v("m_rotationSpeed", s.m_rotationSpeed);
        v("m_delay", s.m_delay);
        v("m_isActiveFromStart", s.m_isActiveFromStart);
        v("m_isLooping", s.m_isLooping);
        v("m_lookAtTarget", s.m_lookAtTarget);
        v("m_lookAtTargetHolder", s.m_lookAtTargetHolder);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Set(float frequency, float amplitude, float duration, float frequencyDecay, float amplitudeDecay,
             float minAmplitudeBeforeStop, float rotationSpeed, float delay);

    bool m_isCameraShakeAllowed = false;
    BusSubscriptions m_subscriptions;
};

class CameraShakeEventListener : public KXBehaviour {
public:
    // A type other than None starts that shake.
    void Request(Gameplay::VFX::CameraShakeType type, float delay);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<CameraShake> m_cameraShake;
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
