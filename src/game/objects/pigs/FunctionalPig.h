#pragma once
// FunctionalPig: the frame of every pig power, a component beside the Pig. It keeps the pig's body
// and destructible, switches the power off for good when the pig dies or rolls over by more than 90
// degrees from its up direction, and knocks the pig's character props off with it. The small kinds
// whose power is one reaction live here too: the gravity pig (leaves a zone of changed gravity when
// it dies), the slime pig (leaves a slime bomb), the shuffle pig (turns the room's blocks into one
// random material) and the boss (hidden until the room shows it).
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/GravityZoneOrientable.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/RoomEvents.h"

namespace Engine {
class Collider2D;
class GameObject;
class Material;
class PhysicsMaterial2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::VFX {
class VisualEffect;
}

namespace Brask::Tezra::Run {

class Destructible;
class GravityPigZone;
class MaterialSwitcher;
using Gameplay::VFX::VisualEffect;
class Boss;

// What a gravity pig zone asks of the gravity-scale zone on its object: let a body go (its normal
// gravity comes back when no other zone holds it). The level's gravity-scale zone implements it.
class IGravityScaleBodyRelease {
public:
    virtual ~IGravityScaleBodyRelease() = default;
    virtual void RemoveFromZone(Engine::Rigidbody2D* body) = 0;
};

class FunctionalPig : public KXBehaviour, public IGravityZoneOrientable {
public:
    static constexpr float kMaxRollDegrees = 90.0f;

    // Called by the powers once per frame: a dynamic pig turned more than 90 degrees away from
    // m_up is disabled.
    virtual void HandleDisableOnRoll();
    // Switches the power off for good and knocks off every character prop of the pig.
    virtual void Disable();
    virtual void OnDie(bool silently);
    void SetVectorUpDirection(Engine::Vector2 up) noexcept { m_up = up; }
    // A gravity zone's up becomes the pig's up (and stays when the pig leaves it), so a pig lying
    // head down in reversed gravity has not rolled over.
    void EnterGravityZone(float, Engine::Vector2 zoneUp) override { SetVectorUpDirection(zoneUp); }
    void LeaveGravityZones() override {}

    bool IsDisabled() const noexcept { return m_isDisabled; }
    Engine::Vector2 Up() const noexcept { return m_up; }

protected:
    // The creation handler: every override runs it first.
    void Awake() override;
    void OnDestroy() override;

    bool m_isDisabled = false;
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    Engine::Vector2 m_up{0.0f, 1.0f};
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;

private:
    int32_t m_diedToken = 0;
};

class GravityPig : public FunctionalPig {
public:
    void OnDie(bool silently) override;
    // A zone from the template at the pig's position, unrotated.
    void SpawnGravityPigZone();

    Engine::Ref<Engine::GameObject> m_gravityPigZoneTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gravityPigZoneTemplate", s.m_gravityPigZoneTemplate);
    }
};

struct GravityPigZoneEventArgs {
    Tezra::Run::GravityPigZone* GravityPigZone = nullptr;
    bool IsStarting = false;
};

struct GravityPigZoneBodyEnteredEventArgs {
    Engine::Rigidbody2D* Body = nullptr;
};

// The zone a gravity pig leaves: bodies entering its trigger get an upward push and the zone's
// gravity; after m_lifeTime it stops catching bodies and hides, after m_gravityTime it lets its
// bodies go and removes itself.
class GravityPigZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kDefaultUpForce = 10000.0f;
    static constexpr float kSideForce = 1000.0f;

    float m_lifeTime = 0.0f;
    float m_gravityTime = 0.0f;
    float m_upForce = kDefaultUpForce;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lifeTime", s.m_lifeTime);
        v("m_gravityTime", s.m_gravityTime);
        v("m_upForce", s.m_upForce);
    }

    const std::vector<Engine::Ref<Engine::Rigidbody2D>>& Bodies() const noexcept { return m_bodies; }
    bool HasAnythingEntered() const noexcept { return m_hasAnythingEntered; }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodies;
    bool m_hasAnythingEntered = false;
};

class SlimePig : public FunctionalPig {
public:
    void OnDie(bool silently) override;
    // A slime bomb from the template at the pig's position, unrotated.
    void SpawnSlimeBomb();

    Engine::Ref<Engine::GameObject> m_slimeBombTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slimeBombTemplate", s.m_slimeBombTemplate);
    }
};

// Slimes every body within 12 of it when it wakes, then removes itself after m_lifeTime; the slime
// stays on the blocks.
class SlimeBomb : public KXBehaviour {
public:
    static constexpr float kRadius = 12.0f;

    void CoverNearbyBlocksWithSlime();
    // The slimy physics material; a Wood, Rock or Ice block also takes its slime look.
    void CoverBodyWithSlime(Engine::Collider2D* collider);

    float m_lifeTime = 0.0f;
    std::shared_ptr<Engine::PhysicsMaterial2D> m_slimyPhysicsMaterial;
    std::shared_ptr<Engine::Material> m_iceSlimeMaterial;
    std::shared_ptr<Engine::Material> m_rockSlimeMaterial;
    std::shared_ptr<Engine::Material> m_woodSlimeMaterial;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lifeTime", s.m_lifeTime);
        v("m_slimyPhysicsMaterial", s.m_slimyPhysicsMaterial);
        v("m_iceSlimeMaterial", s.m_iceSlimeMaterial);
        v("m_rockSlimeMaterial", s.m_rockSlimeMaterial);
        v("m_woodSlimeMaterial", s.m_woodSlimeMaterial);
    }

protected:
    void Awake() override;
    void Update() override;
};

class ShufflePotionBreakEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

class ShufflePig : public FunctionalPig {
public:
    // Its props stay on: the base Disable is not called.
    void OnDie(bool silently) override;
    void TurnBlocksIntoRandomMaterial();

    Engine::Ref<Tezra::Run::MaterialSwitcher> m_materialSwitcher;

protected:
    void Awake() override;
};

struct BossWasShownEventArgs {
    Tezra::Run::Boss* Boss = nullptr;
};

// A boss stays hidden from its start until the room shows it; each showing announces it again.
// Rolling never disables it.
class Boss : public FunctionalPig {
public:
    void HandleDisableOnRoll() override {}
    void ToggleVisibility(bool enabled);
    void OnShowBossEvent(const ShowBossIfThereIsAnyEventArgs& event);

    VisualEffect* AppearEffect() const noexcept { return m_appearEffect.Get(); }
    // The boss's world position in the current room's local space (the world position without a
    // room).
    Engine::Vector3 BossPosition() const;

    Engine::Ref<VisualEffect> m_appearEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_appearEffect", s.m_appearEffect);
    }

protected:
    void Start() override;
    void Update() override { HandleDisableOnRoll(); }
    void OnDestroy() override;

private:
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
