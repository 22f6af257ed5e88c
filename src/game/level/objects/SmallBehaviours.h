#pragma once
// Small scene components that level and pig templates combine: timers and altitude limits that
// kill a destructible, a light health model for props, a scripted fall, a hinge-joint breaker, a
// layer switcher, markers, the fireball and snowball that pigs throw, the collision relay of an
// inflated bird's soft-body parts, a room lock, the scuba pig's destinations and a lens-flare
// occlusion tester.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Destructible;
class GUIBossHealthBar;
class ISoftBodyCollisionAudio;
class ISoftBodyPhysicsHandler;
class Throwable;

// Kills its destructible (with score) once, the first frame more than m_dieAfterSeconds have
// passed since it was created.
class DieAfterTime : public KXBehaviour {
public:
    float m_dieAfterSeconds = 30.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_dieAfterSeconds", s.m_dieAfterSeconds);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Destructible> m_destructible;
    float m_timer = 0.0f;
    bool m_hasTriggered = false;
};

// Deals 1000 damage to its destructible every frame its object is above m_deathAltitude.
class DieAtAltitude : public KXBehaviour {
public:
    static constexpr float kDamage = 1000.0f;
    float m_deathAltitude = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_deathAltitude", s.m_deathAltitude);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Destructible> m_destructible;
};

// A scripted fall without physics: a random start velocity and spin, the configured gravity,
// and the object destroyed after destroyTime seconds (never when it is 0 or less).
class FallDownAndDestroy : public KXBehaviour {
public:
    struct Config {
        Engine::Vector2 gravity{0.0f, -23.0f};
        Engine::Vector2 minStartLinearVelocity{-5.0f, 4.0f};
        Engine::Vector2 maxStartLinearVelocity{-2.0f, 8.0f};
        float minStartAngularVelocity = 2.0f;
        float maxStartAngularVelocity = 6.0f;
        float destroyTime = 7.0f;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("gravity", s.gravity);
            v("minStartLinearVelocity", s.minStartLinearVelocity);
            v("maxStartLinearVelocity", s.maxStartLinearVelocity);
            v("minStartAngularVelocity", s.minStartAngularVelocity);
            v("maxStartAngularVelocity", s.maxStartAngularVelocity);
            v("destroyTime", s.destroyTime);
        }
    };

    Config m_config;
    Engine::Vector2 LinearVelocity() const noexcept { return m_linearVelocity; }
    float AngularVelocity() const noexcept { return m_angularVelocity; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_config", s.m_config);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector2 m_linearVelocity;
    float m_angularVelocity = 0.0f;
};

// A prop's own light health model: impacts and damage less armour; at health 0 or less (or on
// any collision with m_dieOnCollision) it is marked, and destroyed the next frame.
class DestructibleProp : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kImpactScale = 0.1f;

    // The impact of a hit by a body of `otherMass` moving at `otherVelocity` on a prop whose
    // parent body moves at `parentVelocity`; 0 when both are at rest.
    static float Impact(Engine::Vector2 parentVelocity, Engine::Vector2 otherVelocity, float otherMass);

    void DealDamage(float damage);
    void Die() noexcept { m_isAboutToDie = true; }
    float Health() const noexcept { return m_health; }
    bool IsAboutToDie() const noexcept { return m_isAboutToDie; }

    bool m_dieOnCollision = false;
    float m_maxHealth = 0.0f;
    float m_armor = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_dieOnCollision", s.m_dieOnCollision);
        v("m_maxHealth", s.m_maxHealth);
        v("m_armor", s.m_armor);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    float m_health = 0.0f;
    bool m_isAboutToDie = false;
    Engine::Ref<Engine::Rigidbody2D> m_parentRigidbody2D;
};

// Breaks the hinge joints of its object that stay stretched beyond m_breakDistance for longer
// than m_breakDelay (checked every fifth frame), and, with m_limitReactionForce, those whose
// reaction force over a step exceeds the limit (in squared force units).
class HingeJointBreaker : public KXBehaviour {
public:
    float m_breakDistance = 0.8f;
    float m_breakDelay = 0.3f;
    bool m_limitReactionForce = false;
    float m_reactionForceLimit = 0.0f;

    // The world distance between a joint's two anchors; 0 without a connected body.
    static float AnchorDistance(const Engine::HingeJoint2D& joint);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_breakDistance", s.m_breakDistance);
        v("m_breakDelay", s.m_breakDelay);
        v("m_limitReactionForce", s.m_limitReactionForce);
        v("m_reactionForceLimit", s.m_reactionForceLimit);
    }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void DropDestroyedJoints();

    float m_breakTimer = 0.0f;
    std::vector<Engine::Ref<Engine::HingeJoint2D>> m_joints;
    int32_t m_framesUntilUpdate = 0;
};

// Puts its object (not its children) on m_startLayerName when created and on m_nextLayerName
// once m_switchTimer seconds have run out; an unknown layer name changes nothing.
class LayerSwitcher : public KXBehaviour {
public:
    std::string m_startLayerName;
    std::string m_nextLayerName;
    float m_switchTimer = 5.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_startLayerName", s.m_startLayerName);
        v("m_nextLayerName", s.m_nextLayerName);
        v("m_switchTimer", s.m_switchTimer);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void MoveTo(const std::string& layerName);
};

// A bird that touches an object with this marker takes no damage contact.
class NoDamageCollider : public KXBehaviour {};

// A collider part of an inflated orange bird: its contacts count as the bird's, and each plays
// the bird's inflated-collision sound.
class SoftBodyPart : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    float ConstantDamage = 0.0f;

    void Init(ISoftBodyPhysicsHandler* physicsHandler, ISoftBodyCollisionAudio* collisionAudio) noexcept {
        m_physicsHandler = physicsHandler;
        m_collisionAudio = collisionAudio;
    }
    ISoftBodyPhysicsHandler* PhysicsHandler() const noexcept { return m_physicsHandler; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ConstantDamage", s.ConstantDamage);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void OnDestroy() override { m_physicsHandler = nullptr; }

private:
    ISoftBodyPhysicsHandler* m_physicsHandler = nullptr;
    ISoftBodyCollisionAudio* m_collisionAudio = nullptr;
};

// A pig's fireball: on any hit its throwable dies, and a bird it hit dies.
class Fireball : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Throwable> m_throwable;
};

// A pig's snowball: a hit (except on a no-damage collider) stops a bird it hit, its throwable
// dies and the snowball's object is destroyed.
class Snowball : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Throwable> m_throwable;
};

// While it exists the current room cannot complete: it renews the run's lock every frame.
class LockRoomRunning : public KXBehaviour {
protected:
    void Update() override;
};

// A boss's health bar: at start it makes the HUD's bar from its UI template under the UI root,
// initialises it with the pig type when it sits on a pig and announces it
// (BossHealthBarCreatedEventArgs); every frame while the boss's maximum health is above 0 the bar
// shows health over maximum health. The bar goes with the component. Without a UI root or a
// template the failure is logged and the boss goes on without a bar.
class HealthBar : public KXBehaviour {
public:
    GUIBossHealthBar* Bar() const { return m_guiBossHealthBar.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Destructible> m_destructible;
    Engine::Ref<GUIBossHealthBar> m_guiBossHealthBar;
};

// A place the scuba pig can move to.
class ScubaPigDestination : public KXBehaviour {
public:
    bool IsOccupied() const noexcept { return m_isOccupied; }
    void SetIsOccupied(bool occupied) noexcept { m_isOccupied = occupied; }
    // Moves the pig's object here and marks the destination occupied.
    void TeleportHere(Engine::GameObject& scubaPig);

private:
    bool m_isOccupied = false;
};

// Hides a lens flare behind objects: its own body (moved by position, dynamic with gravity scale
// 0 so that it meets terrain) sits where the line from the flare to the main camera crosses the
// depth plane, and its trigger collider marks the line of sight. Blocked for more than 3 frames,
// the occluder shows; clear for more than 3, it hides.
class LensFlareVisibilityController : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr int32_t kFramesToSwitch = 3;
    static constexpr float kOccluderOffset = 10.0f;

    Engine::Ref<Engine::GameObject> m_lensFlare;
    Engine::Ref<Engine::GameObject> m_occluder;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lensFlare", s.m_lensFlare);
        v("m_occluder", s.m_occluder);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Collider2D>> m_collisions;
    int32_t m_numFramesOccluded = 0;
    int32_t m_numFramesNonOccluded = 0;
    Engine::Ref<Engine::Transform> m_mainCameraTransform;
};

}  // namespace Brask::Tezra::Run
