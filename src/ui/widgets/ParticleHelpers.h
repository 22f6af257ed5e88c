/*
 * Declares components that share one pattern: a particle system is supplied through scene fields,
 * Configure or a lookup in Awake, and Update then works on it each frame. Systems and targets are
 * raw pointers that these classes never delete, so their owners must keep them alive or replace
 * them. A null system makes Update return early, and a null target turns off steering.
 */
#pragma once
// Components that steer the particles of reward and score effects by hand:
// pulls towards a target, batched emission, following a target, and stepping
// the simulation with unscaled time while the game is paused (time scale 0).
// Particle buffers are read and written within their size.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::UI {

// Sent when particles of a score stream die (the audio layer chimes).
struct ScoreParticleDieEventArgs {};

// Pulls ageing particles towards a target and rations emission; Emit fills a queue that a routine
// empties over later frames.
class ParticleSystemLerper : public KXBehaviour {
public:
    struct Settings {
        Engine::ParticleSystem* particleSystem = nullptr;
        // A fraction from 0 to 1 despite the name: 0.5 leaves particles alone for the first half
        // of their life.
        float affectAfterPercentage = 0.0f;
        float moveSpeed = 0.01f;
        // Also the buffer length, so it caps how many particles can be steered.
        int32_t maxEmitAmount = 30;
        int32_t maxPerFrame = 2;
        Engine::Transform* target = nullptr;
    };
    void Configure(Settings settings);

    Engine::Transform* Target() const noexcept { return m_target; }
    void SetTarget(Engine::Transform* target) noexcept { m_target = target; }
    // Emits up to the room left under the maximum, a few particles a frame.
    void Emit(Engine::Vector3 emitPosition, int32_t amount);
    // Particles queued by Emit but not yet handed to the system.
    int32_t PendingAmount() const noexcept { return m_amountToEmitOverTime; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
        v("m_affectAfterPercentage", s.m_affectAfterPercentage);
        v("m_moveSpeed", s.m_moveSpeed);
        v("m_maxEmitAmount", s.m_maxEmitAmount);
        v("m_maxPerFrame", s.m_maxPerFrame);
        v("m_target", s.m_target);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Routine EmitOverTime();

    Engine::ParticleSystem* m_particleSystem = nullptr;
    float m_affectAfterPercentage = 0.0f;
    float m_moveSpeed = 0.01f;
    int32_t m_maxEmitAmount = 30;
    int32_t m_maxPerFrame = 2;
    Engine::Transform* m_target = nullptr;
    std::vector<Engine::Particle> m_particles;
    int32_t m_amountToEmitOverTime = 0;
    // True while EmitOverTime is running; keeps Emit from starting a second one.
    bool m_isCurrentlyEmitting = false;
};

// Moves a burst to a target along a curve, then deactivates its own object and runs the stored
// callback.
class ParticleSystemLerperCurve : public KXBehaviour {
public:
    void Configure(Engine::ParticleSystem* particleSystem, Engine::AnimationCurve animCurve, float moveSpeed = 0.01f);
    // Restarts the system, activates the object and replaces the previous target and callback.
    void StartEmitting(Engine::Transform* target, std::function<void()> allParticlesReachedTargetCallback);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
        v("m_animCurve", s.m_animCurve);
        v("m_moveSpeed", s.m_moveSpeed);
        v("m_target", s.m_target);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void SizeBuffer();

    Engine::ParticleSystem* m_particleSystem = nullptr;
    Engine::AnimationCurve m_animCurve;
    float m_moveSpeed = 0.01f;
    Engine::Transform* m_target = nullptr;
    std::vector<Engine::Particle> m_particles;
    std::function<void()> m_allParticlesReachedTarget;
    int32_t m_maxEmitAmount = 0;
    // Seconds until the object itself jumps to the target; set from the system's duration, idle at
    // 0 or below.
    float m_moveToTargetTimer = 0.0f;
    // Live count of the previous steered frame, compared with the current one to notice deaths.
    int32_t m_particleCount = 0;
};

// Stays inactive between bursts: Emmit switches the object on, and ShutDown, passed on as the
// callback, switches it off.
class DestructionMeterScoreParticle : public KXBehaviour {
public:
    void Emmit(Engine::Vector3 position, Engine::Transform* target);
    void ShutDown();

protected:
    void Awake() override;

private:
    // Looked up in Awake; when null, Emmit starts no particles.
    ParticleSystemLerperCurve* m_lerperCurve = nullptr;
};

// Holds live particles at the target's position by rewriting them each frame.
class ParticleFollow : public KXBehaviour {
public:
    void Configure(Engine::ParticleSystem* particleSystem);
    void SetTraget(Engine::Transform* target) noexcept { m_target = target; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
        v("m_target", s.m_target);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::ParticleSystem* m_particleSystem = nullptr;
    Engine::Transform* m_target = nullptr;
    std::vector<Engine::Particle> m_particles;
};

// Keeps the system on its own object running during a pause and stops it after one full cycle.
class UpdateParticlesDuringPause : public KXBehaviour {
public:
    void Stop();
    float LifeTime() const noexcept { return m_lifeTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::ParticleSystem* m_particleSystem = nullptr;
    // Unscaled seconds stepped while paused, added up across pauses; normal play does not count.
    float m_lifeTime = 0.0f;
};

}  // namespace Brask::Tezra::UI
