#pragma once
// Visual components of levels: the pig statue's visual (it absorbs a glowing projectile from its
// crystal, fires, and sends it back), the Santa pig spawner of seasonal scenes (Santas fly across
// the scene at intervals, a fixed step per frame whatever the frame rate) and the procedural snot
// that a snot bomb puts on blocks (a slippery physics material and a dripping texture).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class Collider2D;
class Material;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TrailRenderer;
class PhysicsMaterial2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class PigStatue;

class PigStatueVisual : public KXBehaviour {
public:
    void Init(const PigStatue& statue);
    // Activation for `activationTime`, the fire sequence, the cooldown, each after the previous.
    void StartSequence(float activationTime, float waitBeforeFire, float fireTime, float waitAfterFire,
                       float cooldownTime);
    void TriggerFireAnimation();
    void EnableProjectile();
    void DisableProjectile();
    // Group A shown and group B hidden for true; the other way round for false.
    void ToggleGroup(bool status);
    bool WasInitialized() const noexcept { return m_wasInitialized; }
    bool IsRunningSequence() const noexcept { return m_isRunningSequence; }

    Engine::Ref<Engine::GameObject> m_head;
    Engine::Ref<Engine::GameObject> m_crystal;
    Engine::Ref<Engine::GameObject> m_projectile;
    Engine::Ref<Engine::GameObject> m_body;
    Engine::Ref<Engine::GameObject> m_headRoot;
    Engine::Ref<Engine::ParticleSystem> m_crystalTriggerParticles;
    Engine::Ref<Engine::ParticleSystem> m_headTriggerParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_glowParticles;
    Engine::AnimationCurve m_projectileDepthCurve;
    Engine::AnimationCurve m_projectileXCurve;
    Engine::AnimationCurve m_projectileYCurve;
    float m_projectileOffsetX = 0.0f;
    float m_projectileOffsetY = 0.0f;
    float m_projectileDepth = 0.0f;
    Engine::Ref<Engine::SpriteRenderer> m_crystalSprite;
    Engine::Ref<Engine::SpriteRenderer> m_pigSprite;
    Engine::Ref<Engine::SpriteRenderer> m_pigSpriteShine;
    Engine::Ref<Engine::SpriteRenderer> m_pigSpriteShine2;
    std::vector<Engine::Color> m_colors;
    std::vector<Engine::Ref<Engine::GameObject>> m_toggleGroupA;
    std::vector<Engine::Ref<Engine::GameObject>> m_toggleGroupB;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_head", s.m_head);
        v("m_crystal", s.m_crystal);
        v("m_projectile", s.m_projectile);
        v("m_body", s.m_body);
        v("m_headRoot", s.m_headRoot);
        v("m_crystalTriggerParticles", s.m_crystalTriggerParticles);
        v("m_headTriggerParticles", s.m_headTriggerParticles);
        v("m_glowParticles", s.m_glowParticles);
        v("m_projectileDepthCurve", s.m_projectileDepthCurve);
        v("m_projectileXCurve", s.m_projectileXCurve);
        v("m_projectileYCurve", s.m_projectileYCurve);
        v("m_projectileOffsetX", s.m_projectileOffsetX);
        v("m_projectileOffsetY", s.m_projectileOffsetY);
        v("m_projectileDepth", s.m_projectileDepth);
        v("m_crystalSprite", s.m_crystalSprite);
        v("m_pigSprite", s.m_pigSprite);
        v("m_pigSpriteShine", s.m_pigSpriteShine);
        v("m_pigSpriteShine2", s.m_pigSpriteShine2);
        v("m_colors", s.m_colors);
        v("m_toggleGroupA", s.m_toggleGroupA);
        v("m_toggleGroupB", s.m_toggleGroupB);
    }

protected:
    void Start() override;

private:
    Engine::Routine Sequence(float activationTime, float waitBeforeFire, float fireTime, float waitAfterFire,
                             float cooldownTime);
    Engine::Routine ActivationSequence(float duration);
    Engine::Routine FireSequence(float fireTime, float waitBeforeFire, float waitAfterFire);
    Engine::Routine CooldownSequence(float duration);
    void SetProjectilePosition(Engine::Vector3 position);
    Engine::Vector3 TargetPosition() const;
    Engine::Vector3 HeadPosition() const;
    void Announce(bool enter) const;

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_projectileParticles;
    std::vector<Engine::Ref<Engine::TrailRenderer>> m_projectileTrails;
    Engine::Ref<Engine::Transform> m_projectileTarget;
    bool m_wasInitialized = false;
    bool m_isRunningSequence = false;
    Engine::Ref<Engine::Animator> m_animator;
};

// The Santa's audio object plays (IsPlaying) or stops the Santa sound.
struct SantaPigAudioEventArgs {
    Engine::GameObject* GO = nullptr;
    bool IsPlaying = false;
};

class Santapig : public KXBehaviour {
public:
    struct SantaSpawn {
        Engine::Ref<Engine::Transform> spawnTransform;
        bool mirrorImage = false;
    };

    // A Santa at a random spawn; with the audio notice unless made by the keyboard.
    Engine::GameObject* NewSanta(bool announceAudio = true);
    int32_t SantaCount() const noexcept { return m_santaCount; }

    Engine::Ref<Engine::GameObject> m_spawnObject;
    float m_duration = 2.0f;
    // World units per frame.
    float m_speed = 2.0f;
    float m_spawnInterval = 2.0f;
    std::vector<SantaSpawn> m_santaSpawns;
    Engine::Ref<Engine::GameObject> santaAudio;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spawnObject", s.m_spawnObject);
        v("m_duration", s.m_duration);
        v("m_speed", s.m_speed);
        v("m_spawnInterval", s.m_spawnInterval);
        v("santaAudio", s.santaAudio);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine SpawnWithInterval();
    Engine::Routine MoveSanta(Engine::Ref<Engine::GameObject> santa, Engine::Ref<Engine::GameObject> audio,
                              float duration);

    int32_t m_santaCount = 0;
};

class ProceduralSnot : public KXBehaviour {
public:
    static constexpr const char* SNOT_SHADER_VARIANT = "SNOT_VARIANT";
    static constexpr const char* NOISE_TEXTURE_UNIFORM = "_NoiseTex";

    void Initialize(std::shared_ptr<Engine::PhysicsMaterial2D> slimyMaterial,
                    std::shared_ptr<Engine::Material> snotMaterial, float textureScale);
    Engine::Renderer* SnotRenderer() const { return m_renderer.Get(); }

    float m_dripSpeed = 0.02f;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool IsOnBlock() const;

    std::shared_ptr<Engine::PhysicsMaterial2D> m_defaultPhysicsMaterial;
    Engine::Ref<Engine::Renderer> m_renderer;
    Engine::Ref<Engine::Collider2D> m_collider;
    bool m_initialized = false;
};

}  // namespace Brask::Tezra::Run
