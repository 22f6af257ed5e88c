/*
 * Times short-lived effect objects and destroys them when they are done, keeps particles moving
 * while the game stands still, and shows the active boss. The components do not call each other;
 * the rest of the game reaches them through the event bus, as with the spell projectile and the
 * slingshot effect, or through the boss-state service.
 */
#include "game/orchestration/effects/SmallEffectComponents.h"

#include <cmath>
#include <exception>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"

namespace Brask::Tezra::Run {

void AutoDestroy::LateUpdate() {
    m_timer -= Engine::Time::DeltaTime();
    if (m_timer <= 0.0f) Engine::Object::Destroy(GameObject());
}

void AutoDestroySoundEffect::Awake() { m_audioSource = GetComponent<Engine::AudioSource>(); }

// The lifetime runs down first, and only then does the end of the sound count: with a lifetime of
// 1 s and a 3 s sound the object goes after about 3 s, with a lifetime of 5 s after about 5 s.
void AutoDestroySoundEffect::Update() {
    Engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr) return;
    if (!source->IsPlaying() && m_lifeTime <= 0.0f) {
        Engine::Object::Destroy(GameObject());
    } else if (m_lifeTime > 0.0f) {
        m_lifeTime -= Engine::Time::DeltaTime();
    }
}

void UnscaledTimeParticleSystemUpdate::Start() { m_cachedParticleSystem = GetComponent<Engine::ParticleSystem>(); }

void UnscaledTimeParticleSystemUpdate::Update() {
    Engine::ParticleSystem* system = m_cachedParticleSystem.Get();
    // At normal speed the engine advances the particles itself, so stepping them here too would
    // run them twice.
    if (system == nullptr || Engine::Time::TimeScale() >= 0.01f) return;
    // A simulated step leaves the system paused; one that was playing keeps playing.
    const bool wasPlaying = system->IsPlaying();
    system->Simulate(Engine::Time::UnscaledDeltaTime(), true, false);
    if (wasPlaying) system->Play(true);
}

void CopyField(std::vector<BossSwitcherEntry>& destination, const std::vector<BossSwitcherEntry>& source,
               const Engine::Detail::CloneMap& map) {
    // Copies the types and, for the moment, the source's references; the loop then maps each
    // reference to its clone.
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) {
        Engine::Detail::CopyField(destination[i].BossObject, source[i].BossObject, map);
    }
}

BossSwitcher* BossSwitcher::ShowActiveBossBelow(Engine::GameObject* animation) {
    BossSwitcher* switcher = animation != nullptr ? animation->GetComponentInChildren<BossSwitcher>(true) : nullptr;
    if (switcher == nullptr) {
        Engine::Debug::LogError("The boss animation \"" + (animation != nullptr ? animation->Name() : std::string()) +
                                "\" has no boss switcher; no boss is shown.");
        return nullptr;
    }
    switcher->ShowActiveBoss();
    return switcher;
}

// Hiding all bosses first lets this run again, from ShowActiveBossBelow and later from Start, with
// at most one boss showing at the end. Without a controller service all of them stay hidden.
void BossSwitcher::ShowActiveBoss() {
    std::vector<BossGameObjectPair> pairs;
    for (const BossSwitcherEntry& entry : m_bossList) {
        if (entry.BossObject) entry.BossObject->SetActive(false);
        pairs.push_back({entry.Type, entry.BossObject.Get()});
    }
    auto controller = ::ServiceLocator<IBossStateController>::Service();
    if (!controller) return;
    Engine::GameObject* boss = controller->GetActiveBossGameObject(pairs);
    if (boss == nullptr) return;
    boss->SetActive(true);
    m_bossAnimator = boss->GetComponentInChildren<Engine::Animator>(true);
}

void SpellProjectile::Awake() {
    BusSubscriptions::Send(SpellProjectileEventArgs(this, SpellProjectileEventType::Spawned, GameObject()));
}

void SpellProjectile::LateUpdate() {
    m_lifeTime -= Engine::Time::DeltaTime();
    if (m_lifeTime <= 0.0f) Die();
}

void SpellProjectile::Die() {
    if (m_dead) return;
    // Set before the event goes out, so a handler that calls Die again returns at once.
    m_dead = true;
    // Sent before Destroy so listeners can still read the object's place and its destroy effect.
    BusSubscriptions::Send(SpellProjectileEventArgs(this, SpellProjectileEventType::Destroyed, GameObject()));
    Engine::Object::Destroy(GameObject());
}

void PullingSlingshotSpellGUIEffect::Awake() {
    m_subscriptions.Add<SpellTriggeredEventArgs>([this](const SpellTriggeredEventArgs&) { m_isSpellTriggered = true; });
    m_subscriptions.Add<ShootableAbortedFireAttemptEventArgs>([this](const ShootableAbortedFireAttemptEventArgs& e) {
        // The null test matters: before Init the owner is null too, and two nulls would match.
        if (e.Shootable != nullptr && e.Shootable == m_owningShootable.Get()) Engine::Object::Destroy(GameObject());
    });
}

void PullingSlingshotSpellGUIEffect::Update() {
    if (!m_isSpellTriggered) return;
    m_killTimerAfterTrigger -= Engine::Time::DeltaTime();
    if (m_killTimerAfterTrigger < 0.0f) Engine::Object::Destroy(GameObject());
}

void PullingSlingshotSpellGUIEffect::OnDestroy() { m_subscriptions.Clear(); }

void FlyTowardsCamera::Start() {
    try {
        Engine::Camera* camera = Engine::Camera::Main();
        m_cameraTransform = camera != nullptr ? camera->Transform() : nullptr;
        m_initialPosition = Transform()->Position();
        if (m_zCurve.Length() == 0) throw std::runtime_error("FlyTowardsCamera has an empty z curve");
        m_lifeTime = m_zCurve[m_zCurve.Length() - 1].time;
        m_animator = GetComponentInChildren<Engine::Animator>(true);
        if (m_animator) m_animator->SetTrigger(kAnimatorTrigger);
        if (m_randomizeCorner && m_xCurve.Length() > 0 && Engine::Random::Value() < 0.5f) {
            Engine::Keyframe last = m_xCurve[m_xCurve.Length() - 1];
            // Mirrors the end point for about half of the objects: a last x value of 3 becomes -3.
            last.value = -last.value;
            m_xCurve.MoveKey(m_xCurve.Length() - 1, last);
        }
        if (m_endUpright && m_rotationCurve.Length() > 0) {
            float angle = std::fmod(Transform()->EulerAngles().z, 360.0f);
            if (angle < 0.0f) angle += 360.0f;
            Engine::Keyframe last = m_rotationCurve[m_rotationCurve.Length() - 1];
            // Takes the start angle out of the last key, in turns: at 90 degrees a last value of 1
            // becomes 0.75, which Update plays as 270 degrees, and the two add up to a full turn.
            last.value -= angle / 360.0f;
            m_rotationCurve.MoveKey(m_rotationCurve.Length() - 1, last);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(e.what());
        Engine::Object::Destroy(GameObject());
    }
}

void FlyTowardsCamera::Update() {
    const float dt = Engine::Time::DeltaTime();
    m_timer += dt;
    Engine::Transform* camera = m_cameraTransform.Get();
    if (camera != nullptr) m_timer += dt;
    const float t = m_timer;
    const float z = Engine::Mathf::Clamp(m_zCurve.Evaluate(t), 0.0f, 1.0f);
    if (m_rotator) m_rotator->SetLocalEulerAngles({0.0f, 0.0f, m_rotationCurve.Evaluate(t) * 360.0f});
    // Read anew each frame, so the flight follows a moving camera; z blends from the start (0) to
    // this target (1). With a start x of 0, a target x of 10, z at 0.5 and an x curve value of 1,
    // the object stands at x 6.
    const Engine::Vector3 target = camera != nullptr ? camera->Position() + m_targetCameraOffset : m_initialPosition;
    Transform()->SetPosition(m_initialPosition + (target - m_initialPosition) * z +
                             Engine::Vector3{m_xCurve.Evaluate(t), m_yCurve.Evaluate(t), 0.0f});
    if (m_timer > m_lifeTime) Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run
