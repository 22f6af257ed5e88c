/*
 * Advances a list of particles by time steps and keeps the playback state that decides whether new
 * ones appear. LateUpdate feeds frame time into Step, and Simulate feeds it a chosen span; Step
 * ages, moves and removes particles, emits new ones through EmitOne and then handles the end of
 * the cycle. Play, Stop and Pause only change state and counters, which the next Step acts on.
 * Calls with children go through Systems, which lists the systems to touch.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// The engine's gravity, in units per second squared.
constexpr float kGravity = -9.81f;

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetDuration(float seconds) {
    // Written as a negated comparison so that NaN is refused too. Step divides playback into
    // cycles with fmod by this value, which gives NaN for 0.
    if (!(seconds > 0.0f)) throw Runtime::ArgumentOutOfRangeException("The duration must be above 0.", "seconds");
    m_duration = seconds;
}

void ParticleSystem::SetMaxParticles(int32_t count) {
    m_maxParticles = std::max(count, 0);
    // The cut is made at the end of the list, where EmitOne appends.
    if (m_particles.size() > static_cast<size_t>(m_maxParticles))
        m_particles.resize(static_cast<size_t>(m_maxParticles));
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> systems = GetComponentsInChildren<ParticleSystem>(true);
    // This one first even when its object holds several systems.
    std::erase(systems, this);
    systems.insert(systems.begin(), this);
    return systems;
}

std::vector<const ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
    std::vector<const ParticleSystem*> result;
    for (ParticleSystem* system : const_cast<ParticleSystem*>(this)->Systems(withChildren)) result.push_back(system);
    return result;
}

void ParticleSystem::Awake() {
    // Children are left out because each system decides by its own play-on-awake setting.
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        // Only a stopped system starts over; a paused one keeps its time, carried fraction and
        // emission state and goes on from there.
        if (system->m_state == State::Stopped) {
            system->m_time = 0.0;
            system->m_emitCarry = 0.0;
            system->m_emissionDone = false;
        }
        system->m_state = State::Playing;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system : Systems(withChildren)) {
        // Marks emission as over, while particles left in the list keep LateUpdate stepping until
        // the last one dies.
        system->m_emissionDone = true;
        system->m_state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->m_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) system->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) system->m_particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* system : Systems(withChildren)) {
        // A stopped system is reset even without restart, because Stop has marked its emission as
        // done and nothing would be emitted otherwise.
        if (restart || system->m_state == State::Stopped) {
            system->m_particles.clear();
            system->m_time = 0.0;
            system->m_emitCarry = 0.0;
            system->m_emissionDone = false;
        }
        // Set before Step, which emits while paused but not while stopped. It also keeps
        // LateUpdate from moving the system on afterwards.
        system->m_state = State::Paused;
        system->Step(std::max(seconds, 0.0f) * static_cast<double>(system->m_simulationSpeed));
    }
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (m_particles.size() >= static_cast<size_t>(m_maxParticles)) return;
    Particle particle;
    // Position and direction are read once at birth, so moving the object later does not drag
    // along particles already emitted.
    particle.position = Transform()->Position();
    particle.velocity = Transform()->Up() * m_startSpeed;
    particle.remainingLifetime = m_startLifetime;
    particle.startLifetime = m_startLifetime;
    particle.startSize = m_startSize;
    particle.startColor = m_startColor;
    // With a start lifetime of 0 or less nothing is added, so the list does not gain a particle
    // that is already dead.
    if (particle.remainingLifetime > 0.0f) m_particles.push_back(particle);
}

bool ParticleSystem::IsEmitting() const noexcept { return m_state == State::Playing && !m_emissionDone; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* system : Systems(withChildren)) {
        if (!system->m_particles.empty()) return true;
        if (system->m_state == State::Playing || (system->m_state == State::Paused && !system->m_emissionDone)) {
            return true;
        }
    }
    return false;
}

int32_t ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const size_t count = std::min(buffer.size(), m_particles.size());
    std::copy_n(m_particles.begin(), count, buffer.begin());
    return static_cast<int32_t>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> buffer, int32_t size) {
    size_t count = std::min(buffer.size(), static_cast<size_t>(std::max(size, 0)));
    // The cut comes before dead entries are skipped, so they use up places: with a limit of 3 and
    // a dead first entry, a buffer of 5 leaves at most 2 particles.
    count = std::min(count, static_cast<size_t>(m_maxParticles));
    m_particles.clear();
    for (size_t i = 0; i < count; ++i) {
        if (buffer[i].remainingLifetime > 0.0f) m_particles.push_back(buffer[i]);
    }
}

void ParticleSystem::LateUpdate() {
    if (m_state == State::Paused || (m_state == State::Stopped && m_particles.empty())) return;
    const double delta = m_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Step(delta * m_simulationSpeed);
}

void ParticleSystem::SetCollisionPlane(int32_t index, Engine::Transform* plane) {
    if (index < 0) throw Runtime::ArgumentOutOfRangeException("A collision plane index is 0 or more.", "index");
    // Setting index 2 on an empty list makes three slots, with 0 and 1 empty; the crossing test
    // skips those.
    if (static_cast<size_t>(index) >= m_collisionPlanes.size())
        m_collisionPlanes.resize(static_cast<size_t>(index) + 1);
    m_collisionPlanes[static_cast<size_t>(index)] = plane;
}

Engine::Component* ParticleSystem::TriggerCollider(int32_t index) const {
    if (index < 0 || index >= TriggerColliderCount()) return nullptr;
    return m_triggerColliders[static_cast<size_t>(index)].Get();
}

Engine::Transform* ParticleSystem::CollisionPlane(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_collisionPlanes.size()) return nullptr;
    return m_collisionPlanes[static_cast<size_t>(index)].Get();
}

bool ParticleSystem::CrossesCollisionPlane(Vector3 from, Vector3 to) const {
    for (const Ref<Engine::Transform>& plane : m_collisionPlanes) {
        const Engine::Transform* transform = plane.Get();
        if (transform == nullptr) continue;
        const Vector3 normal = transform->Up();
        const Vector3 origin = transform->Position();
        const float before = Vector3::Dot(from - origin, normal);
        const float after = Vector3::Dot(to - origin, normal);
        // Compares the signed distances before and after the move, so a crossing counts from
        // either side: 0.3 to -0.1 hits, and so does ending exactly at 0. A particle that starts
        // exactly on the plane is not hit, so it can leave.
        if ((before < 0.0f && after >= 0.0f) || (before > 0.0f && after <= 0.0f)) return true;
    }
    return false;
}

void ParticleSystem::Step(double seconds) {
    if (seconds <= 0.0) return;
    const double before = m_time;
    m_time += seconds;
    if (m_time <= m_startDelay) return;
    // Only the part of the step past the start delay counts.
    const double active = std::min(seconds, m_time - std::max<double>(before, m_startDelay));

    const auto dt = static_cast<float>(active);
    const Vector3 fall(0.0f, kGravity * m_gravityModifier * dt, 0.0f);
    for (Particle& particle : m_particles) {
        const Vector3 from = particle.position;
        particle.remainingLifetime -= dt;
        particle.velocity += fall;
        // Uses the velocity already changed by gravity in this step. The speed modifier scales the
        // distance only, so changing it later does not alter the stored velocity.
        particle.position += particle.velocity * (m_speedModifier * dt);
        // Marked as dead instead of erased, since erasing would upset the loop; the pass below
        // removes it along with the expired ones.
        if (CrossesCollisionPlane(from, particle.position)) particle.remainingLifetime = 0.0f;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });

    // Runs after the removal, so places freed in this step can be refilled, and new particles
    // first move in the next step.
    if (!m_emissionDone && m_emissionEnabled && m_state != State::Stopped) {
        m_emitCarry += m_rateOverTime * active;
        const auto whole = static_cast<int64_t>(std::floor(m_emitCarry));
        // At 10 a second and 0.25 active seconds the carry is 2.5: two are emitted and 0.5 stays,
        // so the next such step reaches 3. Whole particles that find no room are dropped, not
        // saved for later.
        m_emitCarry -= static_cast<double>(whole);
        const int64_t room = static_cast<int64_t>(m_maxParticles) - static_cast<int64_t>(m_particles.size());
        for (int64_t i = 0; i < std::min(whole, room); ++i) EmitOne();
    }

    const double cycleEnd = static_cast<double>(m_startDelay) + m_duration;
    if (m_time >= cycleEnd) {
        if (m_loop) {
            // Wraps to the start delay, not to 0, so the delay is waited out only once and the
            // overshoot is kept: delay 1, duration 5 and time 6.25 give 1.25.
            m_time = m_startDelay + std::fmod(m_time - m_startDelay, static_cast<double>(m_duration));
        } else {
            m_emissionDone = true;
        }
    }
    // Only a playing system stops by itself; one paused by Simulate stays paused. Once stopped,
    // the next Play begins at time 0.
    if (m_emissionDone && m_particles.empty() && m_state == State::Playing) m_state = State::Stopped;
}

}  // namespace Engine
