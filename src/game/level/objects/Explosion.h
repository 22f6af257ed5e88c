#pragma once
// The one blast model of a level. An object that must blow up carries an Explosion and calls
// Explode (or arms its countdown, or sets automatic mode): the blast announces itself on the bus,
// plays a haptic pulse, then pushes, damages, unjoints and fires the pig-statue triggers of every
// collider in range, in the order the physics query returns them. Its own colliders (its object
// and active children) are left out; every radius comparison is strict. It never destroys its
// object.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Brask::Tezra::Run {

class Explosion : public KXBehaviour {
public:
    // Performs the blast once; later calls do nothing until HasExploded is cleared.
    virtual void Explode();

    float ExplosionCountdown() const noexcept { return m_explosionCountdown; }
    void SetExplosionCountdown(float seconds) noexcept { m_explosionCountdown = seconds; }
    float PushForce() const noexcept { return m_pushForce; }
    void SetPushForce(float force) noexcept { m_pushForce = force; }
    bool HasExploded() const noexcept { return m_hasExploded; }
    void SetHasExploded(bool exploded) noexcept { m_hasExploded = exploded; }
    Gameplay::VFX::CameraShakeType CameraShake() const noexcept { return m_cameraShake; }
    float CameraShakeDelay() const noexcept { return m_cameraShakeDelay; }
    bool SpawnDefaultEffect() const noexcept { return m_spawnDefaultEffect; }
    bool UseSmallEffect() const noexcept { return m_useSmallEffect; }

    float m_explosionCountdown = 0.0f;
    float m_pushRadius = 0.0f;
    float m_damageRadius = 0.0f;
    float m_jointDestructionRadius = 0.0f;
    float m_pushForce = 0.0f;
    float m_damage = 0.0f;
    float m_bossPushForce = 0.0f;
    float m_bossDamage = 0.0f;
    bool m_autoExplode = false;
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;
    bool m_spawnDefaultEffect = true;
    bool m_useSmallEffect = false;
    // A haptics pattern (None 0, Light 1, Medium 2, Heavy 3), kept as its number so that this
    // header stays clear of the haptics framework's names.
    int32_t m_hapticsPattern = 2;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ExplosionCountdown", s.m_explosionCountdown);
        v("m_pushRadius", s.m_pushRadius);
        v("m_damageRadius", s.m_damageRadius);
        v("m_jointDestructionRadius", s.m_jointDestructionRadius);
        v("m_pushForce", s.m_pushForce);
        v("m_damage", s.m_damage);
        v("m_bossPushForce", s.m_bossPushForce);
        v("m_bossDamage", s.m_bossDamage);
        v("m_autoExplode", s.m_autoExplode);
        v("m_cameraShake", s.m_cameraShake);
        v("m_cameraShakeDelay", s.m_cameraShakeDelay);
        v("m_spawnDefaultEffect", s.m_spawnDefaultEffect);
        v("m_useSmallEffect", s.m_useSmallEffect);
        v("m_hapticsPattern", s.m_hapticsPattern);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Push(Engine::Rigidbody2D& body, Engine::Vector3 objectPosition, float distance, bool boss) const;

    bool m_hasExploded = false;
    // The haptics player and its configuration provider, looked up at start.
    struct Haptics;
    std::shared_ptr<Haptics> m_haptics;
};

// An explosion went off (SceneObject: the explosion's own object).
struct ExplosionEventArgs : GameStates::GameBaseEventArgs {
    explicit ExplosionEventArgs(Tezra::Run::Explosion* explosion);
    Tezra::Run::Explosion* Explosion = nullptr;
};

}  // namespace Brask::Tezra::Run
