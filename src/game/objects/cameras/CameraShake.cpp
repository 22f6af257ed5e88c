/*
 * Plays one decaying shake at a time and feeds it from game events. The starters check the
 * permission flag and the running amplitude, then overwrite the shared shake fields through Set;
 * Update waits out the delay, swings the look-at target and lowers amplitude and frequency until
 * the shake ends. The listener behaviour reduces bus events to a named type and a delay, except
 * the earthquake, which has its own starter.
 */
#include "game/objects/cameras/CameraShake.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/objects/LevelObjectMarkers.h"

namespace Brask::Tezra::Run {

namespace {

using Gameplay::VFX::CameraShakeType;

struct ShakeValues {
    float frequency, amplitude, duration, frequencyDecay, amplitudeDecay, minAmplitude, rotationSpeed;
};

// The named shakes; false for None and unknown types.
bool ValuesOf(CameraShakeType type, ShakeValues& values) {
    // The values follow the field order of ShakeValues. The amplitude floor often ends a shake
    // before its duration: ShortLight falls from 1.0 by 3.0 a second and passes 0.05 after about
    // 0.32 s of its 2 s, while LongMedium is still near 0.6 when its 4 s are over.
    switch (type) {
        case CameraShakeType::ShortLight:
            values = {20.0f, 1.0f, 2.0f, 4.0f, 3.0f, 0.05f, 200.0f};
            return true;
        case CameraShakeType::ShortMedium:
            values = {25.0f, 2.0f, 2.0f, 4.0f, 3.0f, 0.05f, 200.0f};
            return true;
        case CameraShakeType::ShortHeavy:
            values = {25.0f, 3.0f, 2.0f, 4.0f, 3.0f, 0.05f, 300.0f};
            return true;
        case CameraShakeType::LongLight:
            values = {30.0f, 0.2f, 4.0f, 0.5f, 0.05f, 0.05f, 200.0f};
            return true;
        case CameraShakeType::LongMedium:
            values = {30.0f, 1.0f, 4.0f, 1.0f, 0.1f, 0.05f, 200.0f};
            return true;
        case CameraShakeType::LongHeavy:
            values = {30.0f, 2.0f, 4.0f, 1.0f, 0.1f, 0.05f, 300.0f};
            return true;
        default:
            return false;
    }
}

}  // namespace

// --- CameraShake ---

void CameraShake::Awake() {
    // The flag is tested when a shake is requested, not in Update, so a shake already running
    // plays on when aiming begins.
    m_subscriptions.Add<ActivateSlingshotEventArgs>(
        [this](const ActivateSlingshotEventArgs&) { m_isCameraShakeAllowed = false; });
    m_subscriptions.Add<DeactivateSlingshotEventArgs>(
        [this](const DeactivateSlingshotEventArgs&) { m_isCameraShakeAllowed = true; });
    m_subscriptions.Add<FireSlingshotEventArgs>(
        [this](const FireSlingshotEventArgs&) { m_isCameraShakeAllowed = true; });
}

// The handlers capture this, so they have to be gone before the object is.
void CameraShake::OnDestroy() { m_subscriptions.Clear(); }

void CameraShake::Start() {
    if (!m_isActiveFromStart) m_timer = 0.0f;
}

void CameraShake::Set(float frequency, float amplitude, float duration, float frequencyDecay, float amplitudeDecay,
                      float minAmplitudeBeforeStop, float rotationSpeed, float delay) {
    m_frequency = frequency;
    m_amplitude = amplitude;
    m_duration = duration;
    m_frequencyDecay = frequencyDecay;
    m_amplitudeDecay = amplitudeDecay;
    m_minAmplitudeBeforeStop = minAmplitudeBeforeStop;
    m_rotationSpeed = rotationSpeed;
    m_delay = delay;
    // Restarting the timer begins the new shake at sine phase zero and with its full duration;
    // m_currentRotation is kept, so the direction carries on from the old shake.
    m_timer = 0.0f;
}

void CameraShake::StartCameraShake(float frequency, float amplitude, float duration, float frequencyDecay,
                                   float amplitudeDecay, float minAmplitudeBeforeStop, float rotationSpeed,
                                   float delay) {
    // The comparison uses the decayed amplitude: a shake begun at 3.0 with decay 3.0 stands at 1.5
    // after half a second and then yields to a request of 2.0. While a delay runs nothing decays,
    // so a waiting shake holds off weaker ones at full strength.
    if (!m_isCameraShakeAllowed || !(amplitude > m_amplitude)) return;
    Set(frequency, amplitude, duration, frequencyDecay, amplitudeDecay, minAmplitudeBeforeStop, rotationSpeed, delay);
}

void CameraShake::StartCameraShake(CameraShakeType type, float delay) {
    ShakeValues values{};
    // ValuesOf has to run before the amplitude test, which reads what it filled in.
    if (!m_isCameraShakeAllowed || !ValuesOf(type, values) || !(m_amplitude < values.amplitude)) return;
    Set(values.frequency, values.amplitude, values.duration, values.frequencyDecay, values.amplitudeDecay,
        values.minAmplitude, values.rotationSpeed, delay);
}

void CameraShake::StartSlingshotCameraShake(float delay, float amplitude) {
    if (!m_isCameraShakeAllowed || !(amplitude > m_amplitude)) return;
    // A rotation speed of 0 keeps the swing on one straight line instead of letting it turn.
    Set(25.0f, amplitude, 1.0f, 4.0f, 3.0f, 0.05f, 0.0f, delay);
}

void CameraShake::StartEarthquakeShake() {
    if (!m_isCameraShakeAllowed || !(m_amplitude < 1.0f)) return;
    Set(20.0f, 1.0f, 2.0f, 4.0f, 3.0f, 0.05f, 200.0f, 0.0f);
}

void CameraShake::StopCameraShake() {
    // Amplitude 0 lets the next positive request through, and duration 0 sends Update to its stop
    // branch while idle unless the shake loops.
    Set(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    m_currentRotation = Engine::Random::Range(0.0f, 360.0f);
    Transform()->SetLocalPosition(Engine::Vector3());
}

void CameraShake::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (m_delay > 0.0f) m_delay -= dt;
    if (m_delay <= 0.0f) {
        m_timer += dt;
        if (m_timer < m_duration || m_isLooping) {
            const float s = std::sin(m_timer * m_frequency);
            // Taken before the decay and before a possible stop, so this frame's offset still uses
            // the strength it began with.
            const float amplitude = m_amplitude;
            if (m_amplitude > 0.0f) m_amplitude -= m_amplitudeDecay * dt;
            if (m_frequency > 0.0f) m_frequency -= m_frequencyDecay * dt;
            if (m_amplitude < m_minAmplitudeBeforeStop) StopCameraShake();
            m_currentRotation += m_rotationSpeed * dt;
            if (Engine::Transform* target = m_lookAtTarget.Get()) {
                target->SetLocalPosition(Engine::Quaternion::AngleAxis(m_currentRotation, Engine::Vector3::Forward()) *
                                         Engine::Vector3(amplitude * s, 0.0f, 0.0f));
            }
        } else {
            StopCameraShake();
        }
    }
    // Runs outside the delay and timer tests, so the camera keeps facing the target between shakes
    // too.
    if (Engine::Transform* target = m_lookAtTarget.Get()) Transform()->LookAt(target->Position());
}

// --- CameraShakeEventListener ---

void CameraShakeEventListener::Awake() {
    m_cameraShake = GetComponent<CameraShake>();
    m_subscriptions.Add<VisualEffectPlayEventArgs>([this](const VisualEffectPlayEventArgs& e) {
        if (e.VisualEffect != nullptr) Request(e.VisualEffect->m_cameraShake, e.VisualEffect->m_cameraShakeDelay);
    });
    m_subscriptions.Add<SpellTriggeredEventArgs>([this](const SpellTriggeredEventArgs& e) {
        auto* spell = e.Shootable != nullptr ? e.Shootable->GetComponent<ShootableSpell>() : nullptr;
        if (spell != nullptr) Request(spell->m_cameraShake, spell->m_cameraShakeDelay);
    });
    m_subscriptions.Add<ExplosionEventArgs>([this](const ExplosionEventArgs& e) {
        if (e.Explosion != nullptr) Request(e.Explosion->m_cameraShake, e.Explosion->m_cameraShakeDelay);
    });
    // The dive bird's earthquake (its dive states send it with the bird's object).
    using Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs;
    m_subscriptions.Add<EarthQuakeForceEventArgs>([this](const EarthQuakeForceEventArgs&) {
        // Bypasses Request because this event carries no named type or delay.
        if (CameraShake* shake = m_cameraShake.Get()) shake->StartEarthquakeShake();
    });
}

void CameraShakeEventListener::OnDestroy() { m_subscriptions.Clear(); }

void CameraShakeEventListener::Request(CameraShakeType type, float delay) {
    CameraShake* shake = m_cameraShake.Get();
    if (shake == nullptr || type == CameraShakeType::None) return;
    shake->StartCameraShake(type, delay);
}

}  // namespace Brask::Tezra::Run
