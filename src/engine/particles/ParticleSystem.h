#pragma once
// ParticleSystem: emits and moves particles as state the game reads and
// writes; nothing is drawn. A system is simulated once a frame, in its
// LateUpdate, while it plays (or, stopped, still has live particles to play
// out) and is not paused, by the frame time (scaled,
// or unscaled when UseUnscaledTime()) times SimulationSpeed(). A step of dt:
// 1. the playback time advances; while it is within the start delay nothing
//    else happens;
// 2. every particle ages by dt (its remaining lifetime drops; at 0 or below
//    it dies), falls by gravity x GravityModifier() and moves by its velocity
//    times VelocityOverLifetimeSpeedModifier() (-1 moves it backwards);
// 3. while emitting, RateOverTime() particles a second are emitted (the
//    fractions carried over from step to step), never more than
//    MaxParticles() alive;
// 4. at the end of Duration() a looping system starts its next cycle; any
//    other stops emitting, and once its last particle has died it stops.
// New particles appear at the system's world position, moving along its
// up direction at StartSpeed(), with the start lifetime, size and colour.
//
// Children: operations taking `withChildren` also apply to the particle
// systems below this one's object (inactive ones included).
//
// Threads: main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    // Seconds left; the particle dies at 0.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
};

enum class ParticleSystemStopBehavior : int32_t {
    StopEmittingAndClear = 0,
    StopEmitting = 1,
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings.
    float Duration() const noexcept { return m_duration; }
    // Above 0 (else ArgumentOutOfRangeException).
    void SetDuration(float seconds);
    bool Loop() const noexcept { return m_loop; }
    void SetLoop(bool loop) noexcept { m_loop = loop; }
    float StartDelay() const noexcept { return m_startDelay; }
    void SetStartDelay(float seconds) noexcept { m_startDelay = seconds < 0.0f ? 0.0f : seconds; }
    float StartLifetime() const noexcept { return m_startLifetime; }
    void SetStartLifetime(float seconds) noexcept { m_startLifetime = seconds; }
    float StartSpeed() const noexcept { return m_startSpeed; }
    void SetStartSpeed(float speed) noexcept { m_startSpeed = speed; }
    float StartSize() const noexcept { return m_startSize; }
    void SetStartSize(float size) noexcept { m_startSize = size; }
    Color StartColor() const noexcept { return m_startColor; }
    void SetStartColor(Color color) noexcept { m_startColor = color; }
    int32_t MaxParticles() const noexcept { return m_maxParticles; }
    // 0 or more; live particles beyond a lowered limit go at once.
    void SetMaxParticles(int32_t count);
    float GravityModifier() const noexcept { return m_gravityModifier; }
    void SetGravityModifier(float modifier) noexcept { m_gravityModifier = modifier; }
    float SimulationSpeed() const noexcept { return m_simulationSpeed; }
    void SetSimulationSpeed(float speed) noexcept { m_simulationSpeed = speed; }
    bool UseUnscaledTime() const noexcept { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) noexcept { m_useUnscaledTime = unscaled; }
    // Whether the system starts playing when it is awoken.
    bool PlayOnAwake() const noexcept { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { m_playOnAwake = play; }

    // Velocity-over-lifetime settings: scales how far the particles move per
    // step (1 by default); their velocity itself is kept.
    float VelocityOverLifetimeSpeedModifier() const noexcept { return m_speedModifier; }
    void SetVelocityOverLifetimeSpeedModifier(float modifier) noexcept { m_speedModifier = modifier; }

    // Emission settings.
    bool EmissionEnabled() const noexcept { return m_emissionEnabled; }
    void SetEmissionEnabled(bool enabled) noexcept { m_emissionEnabled = enabled; }
    // Particles a second.
    float RateOverTime() const noexcept { return m_rateOverTime; }
    void SetRateOverTime(float rate) noexcept { m_rateOverTime = rate < 0.0f ? 0.0f : rate; }

    // Collision planes: each through its transform's position, facing the
    // transform's up. A particle that crosses a plane during a step dies
    // there. Setting an index beyond the list grows it with empty slots; a
    // destroyed transform no longer counts.
    void SetCollisionPlane(int32_t index, Engine::Transform* plane);
    Engine::Transform* CollisionPlane(int32_t index) const;
    int32_t CollisionPlaneCount() const noexcept { return static_cast<int32_t>(m_collisionPlanes.size()); }
    // Trigger colliders (the bounds a list's particles are kept to): recorded for the renderer,
    // not used by the simulation.
    void AddTriggerCollider(Engine::Component* collider) { m_triggerColliders.emplace_back(collider); }
    Engine::Component* TriggerCollider(int32_t index) const;
    int32_t TriggerColliderCount() const noexcept { return static_cast<int32_t>(m_triggerColliders.size()); }

    // Playback. Play starts (or resumes a paused system); a stopped system
    // starts at time 0. Stop ends emission at once; the live particles play
    // out (or go, with StopEmittingAndClear).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Kills every particle.
    void Clear(bool withChildren = true);
    // Steps by `seconds` at once (from time 0 and no particles when
    // `restart`), then leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emits `count` particles now (up to MaxParticles()), playing or not.
    void Emit(int32_t count);

    bool IsPlaying() const noexcept { return m_state == State::Playing; }
    bool IsPaused() const noexcept { return m_state == State::Paused; }
    bool IsStopped() const noexcept { return m_state == State::Stopped; }
    // Playing and within its emission time.
    bool IsEmitting() const noexcept;
    // Playing, paused before the end of its emission, or with live particles.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle (start delay included).
    float PlaybackTime() const noexcept { return static_cast<float>(m_time); }
    int32_t ParticleCount() const noexcept { return static_cast<int32_t>(m_particles.size()); }

    // Copies the live particles into the buffer, as many as fit; answers how
    // many were copied.
    int32_t GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles by the first `size` of the buffer (cut to
    // MaxParticles()); particles whose remaining lifetime is 0 or less die.
    void SetParticles(std::span<const Particle> buffer, int32_t size);
    void SetParticles(std::span<const Particle> buffer) { SetParticles(buffer, static_cast<int32_t>(buffer.size())); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("duration", s.m_duration);
        v("loop", s.m_loop);
        v("startDelay", s.m_startDelay);
        v("startLifetime", s.m_startLifetime);
        v("startSpeed", s.m_startSpeed);
        v("startSize", s.m_startSize);
        v("startColor", s.m_startColor);
        v("maxParticles", s.m_maxParticles);
        v("gravityModifier", s.m_gravityModifier);
        v("simulationSpeed", s.m_simulationSpeed);
        v("useUnscaledTime", s.m_useUnscaledTime);
        v("playOnAwake", s.m_playOnAwake);
        v("emissionEnabled", s.m_emissionEnabled);
        v("rateOverTime", s.m_rateOverTime);
        v("velocityOverLifetime.speedModifier", s.m_speedModifier);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Systems(bool withChildren);
    std::vector<const ParticleSystem*> Systems(bool withChildren) const;
    void Step(double seconds);
    void EmitOne();
    bool CrossesCollisionPlane(Vector3 from, Vector3 to) const;

    float m_duration = 5.0f;
    bool m_loop = true;
    float m_startDelay = 0.0f;
    float m_startLifetime = 5.0f;
    float m_startSpeed = 5.0f;
    float m_startSize = 1.0f;
    Color m_startColor = Color::White();
    int32_t m_maxParticles = 1000;
    float m_gravityModifier = 0.0f;
    float m_simulationSpeed = 1.0f;
    bool m_useUnscaledTime = false;
    bool m_playOnAwake = true;
    bool m_emissionEnabled = true;
    float m_rateOverTime = 10.0f;
    float m_speedModifier = 1.0f;

    State m_state = State::Stopped;
    // Emission has ended for a system that does not loop.
    bool m_emissionDone = false;
    double m_time = 0.0;
    double m_emitCarry = 0.0;
    std::vector<Particle> m_particles;
    std::vector<Ref<Engine::Transform>> m_collisionPlanes;
    std::vector<Ref<Engine::Component>> m_triggerColliders;
};

}  // namespace Engine
