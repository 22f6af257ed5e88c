#pragma once
// Throwable: what a pig throws at the birds (a snowball, a rock, a polymorph blast, a fireball).
// It becomes a child of the current room when created, so it goes with the room. Throw launches it
// and announces the throw; a contact is announced at once and, unless the other collider deals no
// damage, the throwable's collider is switched off on its next frame. It dies when its lifetime
// (if above 0) runs out or when a projectile ends it; a moving throwable announces its end.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/birds/BirdEffectContracts.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

class IRoom;
class Shootable;
class Throwable;

enum class ThrowableType : int32_t { Default = 0, Snowball = 1, Rock = 2, PolymorphBlast = 3, Fire = 4 };
TEZRA_ENUM(ThrowableType, Default, Snowball, Rock, PolymorphBlast, Fire)

struct ThrowableThrownEventArgs {
    Tezra::Run::Throwable* Throwable = nullptr;
    // The unit direction of the throw (z 0); zero for a throw without direction.
    Engine::Vector3 Forward;
};

struct ThrowableDestroyedEventArgs {
    Tezra::Run::Throwable* Throwable = nullptr;
    // The unit direction of its velocity when it died (z 0).
    Engine::Vector3 Forward;
};

struct ThrowableCollidesEventArgs {
    Tezra::Run::Throwable* Throwable = nullptr;
    // The shootable on the collider hit, or null.
    Tezra::Run::Shootable* Shootable = nullptr;
    Engine::Collision2D Collision;
    bool IsDestroyed = false;
};

class Throwable : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kMinimumThrow = 1e-5f;

    // Remembers the thrower, announces the throw and pushes the body once by v × its mass.
    void Throw(Engine::Vector2 v, Engine::GameObject* thrower);
    // Announces the end when moving, then destroys the throwable's object; once.
    void Die();
    // Switches its 2D collider off, when it has one.
    void DisableCollision();

    Engine::GameObject* SourceThrower() const noexcept { return m_sourceThrower.Get(); }
    ThrowableType Type() const noexcept { return m_throwableType; }
    VisualEffect* ThrowEffect() const noexcept { return m_throwEffect.Get(); }
    VisualEffect* DestroyedEffect() const noexcept { return m_destroyEffect.Get(); }
    IRoom* Room() const noexcept { return m_room; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    ThrowableType m_throwableType = ThrowableType::Default;
    Engine::Ref<VisualEffect> m_throwEffect;
    Engine::Ref<VisualEffect> m_destroyEffect;
    // Seconds; 0 or less: no limit.
    float m_lifeTime = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_throwableType", s.m_throwableType);
        v("m_throwEffect", s.m_throwEffect);
        v("m_destroyEffect", s.m_destroyEffect);
        v("m_lifeTime", s.m_lifeTime);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_sourceThrower;
    IRoom* m_room = nullptr;
    bool m_shouldDisableCollision = false;
    bool m_isDead = false;
};

// A place the teleporter pig may go to; one marked AlwaysTeleportHere is its forced destination.
class TeleportDestination : public KXBehaviour {
public:
    bool AlwaysTeleportHere() const noexcept { return m_alwaysTeleportHere; }

    bool m_alwaysTeleportHere = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_alwaysTeleportHere", s.m_alwaysTeleportHere);
    }
};

// The umbrella prop of an umbrella pig: at start it removes itself when a solid collider overlaps
// the circle of radius r around its check point (pos, in its own right and up directions).
class Umbrella : public KXBehaviour {
public:
    Engine::Vector2 pos = Engine::Vector2(0.0f, 6.7f);
    float r = 2.3f;
    // The check point in the world, computed at start.
    Engine::Vector2 a;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("pos", s.pos);
        v("r", s.r);
    }

protected:
    void Start() override;
};

// Birds lying inside this trigger zone expire m_deathSpeedupMultiplier times faster.
class SpeedUpDeathZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    float m_deathSpeedupMultiplier = 10.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_deathSpeedupMultiplier", s.m_deathSpeedupMultiplier);
    }

    void OnTriggerStay2D(Engine::Collider2D& other) override;
};

// Shows or hides a group of objects; it starts counting them as shown, whatever their state.
class VisualToggle : public KXBehaviour {
public:
    // Does nothing when `active` is the state already.
    void Toggle(bool active);
    void DebugToggle() { Toggle(!m_state); }
    bool State() const noexcept { return m_state; }

    std::vector<Engine::Ref<Engine::GameObject>> m_sceneObjectsToToggle;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sceneObjectsToToggle", s.m_sceneObjectsToToggle);
    }

private:
    bool m_state = true;
};

}  // namespace Brask::Tezra::Run
