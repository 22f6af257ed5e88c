/*
 * Steers live particles by copying them from the particle system into a member buffer, changing
 * them there and writing the same number back. Awake or Configure must size that buffer first: the
 * per-frame code clamps its count to the buffer size, so an empty buffer moves nothing. While the
 * time scale is 0, the system is stepped with unscaled time before its particles are read. The
 * score effect activates its object and hands a callback to the curve-driven mover, which runs it
 * once the system is no longer alive.
 */
#include "ui/widgets/ParticleHelpers.h"

#include <algorithm>
#include <span>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::UI {

namespace {

bool Paused() { return Engine::Time::TimeScale() == 0.0f; }

void StepUnscaled(Engine::ParticleSystem& system) { system.Simulate(Engine::Time::UnscaledDeltaTime(), true, false); }

int32_t SizeOf(const std::vector<Engine::Particle>& buffer) { return static_cast<int32_t>(buffer.size()); }

}  // namespace

// ---- ParticleSystemLerper

void ParticleSystemLerper::Configure(Settings settings) {
    m_particleSystem = settings.particleSystem;
    m_affectAfterPercentage = settings.affectAfterPercentage;
    m_moveSpeed = settings.moveSpeed;
    // A negative maximum becomes 0 here, because the cast to size_t below would turn it into a
    // huge buffer size.
    m_maxEmitAmount = std::max(0, settings.maxEmitAmount);
    m_maxPerFrame = settings.maxPerFrame;
    m_target = settings.target;
    m_particles.assign(static_cast<size_t>(m_maxEmitAmount), Engine::Particle{});
}

// Sizes the buffer from the scene-loaded maximum, for a component that Configure was never called
// on.
void ParticleSystemLerper::Awake() { m_particles.assign(static_cast<size_t>(std::max(0, m_maxEmitAmount)), {}); }

void ParticleSystemLerper::Emit(Engine::Vector3 emitPosition, int32_t amount) {
    Transform()->SetPosition(emitPosition);
    const int32_t alive = m_particleSystem != nullptr ? m_particleSystem->ParticleCount() : 0;
    // Queued particles count against the maximum as well as live ones, so repeated calls cannot
    // overbook it. With a maximum of 30, 12 alive and 10 queued, a request for 20 is cut to 8.
    const int32_t room = std::max(0, m_maxEmitAmount - alive - m_amountToEmitOverTime);
    amount = std::min(amount, room);
    if (amount < 1) return;
    m_amountToEmitOverTime += amount;
    // One routine drains the shared counter; a call made while it runs only raises the counter, so
    // the rate per frame stays the same.
    if (!m_isCurrentlyEmitting) {
        m_isCurrentlyEmitting = true;
        StartCoroutine(EmitOverTime());
    }
}

// Spreads the queue over frames: 5 queued at 2 per frame go out as 2, 2 and 1. Clearing the flag
// at the end lets the next Emit start a new routine.
Engine::Routine ParticleSystemLerper::EmitOverTime() {
    while (m_amountToEmitOverTime > 0) {
        const int32_t batch = std::min(m_amountToEmitOverTime, m_maxPerFrame);
        if (m_particleSystem != nullptr) m_particleSystem->Emit(batch);
        m_amountToEmitOverTime -= batch;
        co_yield nullptr;
    }
    m_isCurrentlyEmitting = false;
}

void ParticleSystemLerper::Update() {
    if (m_particleSystem == nullptr || !m_particleSystem->IsAlive()) return;
    if (Paused()) StepUnscaled(*m_particleSystem);
    // Age tops out at 1 and must exceed the threshold, so a threshold of 1 would steer nothing.
    if (m_target == nullptr || m_affectAfterPercentage >= 1.0f) return;
    const int32_t n = std::min(m_particleSystem->GetParticles(std::span(m_particles)), SizeOf(m_particles));
    if (n < 1) return;
    // InverseTransformPoint divides by the object's scale and multiplying by the lossy scale
    // undoes that, leaving an offset along the object's axes in unscaled units. At scale 2, a
    // target 6 units away comes back as 3 and ends up as 6 again.
    const Engine::Vector3 target =
        Engine::Vector3::Scale(Transform()->InverseTransformPoint(m_target->Position()), Transform()->LossyScale());
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (int32_t i = 0; i < n; ++i) {
        Engine::Particle& particle = m_particles[static_cast<size_t>(i)];
        // Age is the share of life used up: 1 s left of 4 s gives 0.75. A start lifetime of 0
        // counts as fully aged, which also avoids the division.
        const float age =
            particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
        if (age <= m_affectAfterPercentage) continue;
        const float f = std::clamp(age * dt * m_moveSpeed, 0.0f, 1.0f);
        particle.position = particle.position + (target - particle.position) * f;
        // The damping compounds, as the reduced velocity is written back and read again next
        // frame. At age 0.75 one pass keeps 0.0625 of the velocity, so the pull takes over from
        // the particle's own motion.
        particle.velocity = particle.velocity * ((1.0f - age) * (1.0f - age));
    }
    m_particleSystem->SetParticles(std::span<const Engine::Particle>(m_particles), n);
}

// ---- ParticleSystemLerperCurve

void ParticleSystemLerperCurve::Configure(Engine::ParticleSystem* particleSystem, Engine::AnimationCurve animCurve,
                                          float moveSpeed) {
    m_particleSystem = particleSystem;
    m_animCurve = std::move(animCurve);
    m_moveSpeed = moveSpeed;
    SizeBuffer();
}

void ParticleSystemLerperCurve::Awake() { SizeBuffer(); }

// Reads m_particleSystem, so Configure has to store the pointer before calling this.
void ParticleSystemLerperCurve::SizeBuffer() {
    m_maxEmitAmount = m_particleSystem != nullptr ? std::max(0, m_particleSystem->MaxParticles()) : 0;
    m_particles.assign(static_cast<size_t>(m_maxEmitAmount), Engine::Particle{});
}

void ParticleSystemLerperCurve::StartEmitting(Engine::Transform* target,
                                              std::function<void()> allParticlesReachedTargetCallback) {
    if (m_particleSystem != nullptr) {
        m_moveToTargetTimer = m_particleSystem->Duration();
        m_particleSystem->Stop();
        m_particleSystem->Play();
    }
    GameObject()->SetActive(true);
    m_target = target;
    m_allParticlesReachedTarget = std::move(allParticlesReachedTargetCallback);
}

void ParticleSystemLerperCurve::Update() {
    if (m_particleSystem == nullptr) return;
    if (!m_particleSystem->IsAlive(false)) {
        GameObject()->SetActive(false);
        // Calls a copy, so a callback that calls StartEmitting and replaces the member does not
        // destroy the function being run. The local position is reset afterwards, undoing the jump
        // to the target made when the timer ran out.
        if (auto callback = m_allParticlesReachedTarget) {
            callback();
            Transform()->SetLocalPosition(Engine::Vector3());
        }
        return;
    }
    if (Paused()) {
        StepUnscaled(*m_particleSystem);
    } else if (m_particleSystem->IsPaused()) {
        // Resumes a system still marked as paused once game time runs again.
        m_particleSystem->Play();
    }
    if (m_target == nullptr) return;
    const Engine::Vector3 targetPosition = m_target->Position();
    const int32_t alive = std::min(m_particleSystem->GetParticles(std::span(m_particles)), SizeOf(m_particles));
    // Sends one event for a frame in which the count fell, however many died: 7 down to 4 sends
    // one, not three.
    if (alive < m_particleCount) {
        static const ScoreParticleDieEventArgs shared{};
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(shared);
    }
    m_particleCount = alive;
    for (int32_t i = 0; i < alive; ++i) {
        Engine::Particle& particle = m_particles[static_cast<size_t>(i)];
        const float offset = Engine::Random::Range(-0.2f, 0.2f);
        // The curve is sampled at 1 minus the remaining seconds, not at a share of the lifetime:
        // 0.25 s left samples it at 0.75. The clamp keeps the blend below between its two end
        // points.
        const float c = std::clamp(m_animCurve.Evaluate(1.0f - particle.remainingLifetime), 0.0f, 1.0f);
        const Engine::Vector3 p = particle.position;
        const Engine::Vector3 drift = p + particle.velocity * m_moveSpeed;
        const Engine::Vector3 aim(targetPosition.x, targetPosition.y + offset, targetPosition.z);
        const Engine::Vector3 pull = p + (aim - p) * 0.25f;
        // Blends from free drift (c = 0) to a quarter step towards the target (c = 1). On one axis
        // with p = 0, drift 0.1, aim 8 and c = 0.5, pull is 2 and the result 1.05.
        particle.position = drift + (pull - drift) * c;
    }
    m_particleSystem->SetParticles(std::span<const Engine::Particle>(m_particles), alive);
    // The guard makes the jump to the target happen once per StartEmitting. The countdown uses
    // scaled time, so it stands still during a pause.
    if (m_moveToTargetTimer > 0.0f) {
        m_moveToTargetTimer -= Engine::Time::DeltaTime();
        if (m_moveToTargetTimer <= 0.0f) Transform()->SetPosition(targetPosition);
    }
}

// ---- DestructionMeterScoreParticle

void DestructionMeterScoreParticle::Awake() {
    // The search comes before the object deactivates itself and passes true to include inactive
    // children.
    m_lerperCurve = GameObject()->GetComponentInChildren<ParticleSystemLerperCurve>(true);
    GameObject()->SetActive(false);
}

void DestructionMeterScoreParticle::Emmit(Engine::Vector3 position, Engine::Transform* target) {
    GameObject()->SetActive(true);
    Transform()->SetPosition(position);
    // The callback holds a raw this, so this component must still exist when the lerper runs it.
    if (m_lerperCurve != nullptr) m_lerperCurve->StartEmitting(target, [this] { ShutDown(); });
}

void DestructionMeterScoreParticle::ShutDown() { GameObject()->SetActive(false); }

// ---- ParticleFollow

void ParticleFollow::Configure(Engine::ParticleSystem* particleSystem) {
    m_particleSystem = particleSystem;
    m_particles.assign(static_cast<size_t>(m_particleSystem ? std::max(0, m_particleSystem->MaxParticles()) : 0), {});
}

void ParticleFollow::Awake() {
    if (m_particleSystem != nullptr) Configure(m_particleSystem);
}

void ParticleFollow::Update() {
    if (m_target == nullptr || m_particleSystem == nullptr || !m_particleSystem->IsAlive()) return;
    if (Paused()) StepUnscaled(*m_particleSystem);
    const int32_t alive = std::min(m_particleSystem->GetParticles(std::span(m_particles)), SizeOf(m_particles));
    const Engine::Vector3 position = m_target->Position();
    // Overwrites whatever movement the simulation gave the particles, gathering them at one point.
    for (int32_t i = 0; i < alive; ++i) m_particles[static_cast<size_t>(i)].position = position;
    m_particleSystem->SetParticles(std::span<const Engine::Particle>(m_particles), alive);
}

// ---- UpdateParticlesDuringPause

void UpdateParticlesDuringPause::Awake() { m_particleSystem = GameObject()->GetComponent<Engine::ParticleSystem>(); }

void UpdateParticlesDuringPause::Stop() {
    if (m_particleSystem != nullptr) m_particleSystem->Stop();
}

void UpdateParticlesDuringPause::Update() {
    if (m_particleSystem == nullptr || !m_particleSystem->IsAlive() || !Paused()) return;
    const float dt = Engine::Time::UnscaledDeltaTime();
    StepUnscaled(*m_particleSystem);
    m_lifeTime += dt;
    // The limit is when the last particle of one cycle would expire: delay 0.5, duration 2 and
    // lifetime 1 stop the system after more than 3.5 s of paused time.
    if (m_lifeTime > m_particleSystem->StartDelay() + m_particleSystem->Duration() + m_particleSystem->StartLifetime())
        m_particleSystem->Stop();
}

}  // namespace Brask::Tezra::UI
