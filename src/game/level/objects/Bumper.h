#pragma once
// Pinball pieces of a room. A Bumper redirects birds that fly into its trigger (only colliders on
// the layer "Shootables") at a fixed speed, with a direction function chosen by the trigger's
// shape (circle, box, or straight along its up direction for any other shape), and bounces bodies
// off its solid collider after the physics has resolved the contact: along their own direction at
// `Multiplier` (half that, silently, for a thrown object; straight up for a boss when asked). Each
// hit flashes the bumper; the forecast redirects its aim body with the same direction function.
// A FlipperBumper kicks every body in its trigger towards an aim point with a force over the next
// physics step and swings its paddle out and back.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/ZoneContracts.h"
#include "runtime/Enum.h"

namespace Engine {
class Animator;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

enum class BumperType : int32_t { Box = 0, Circle = 1 };
TEZRA_ENUM(BumperType, Box, Circle)

// A bumper was hit (heard by the audio).
struct BumperHitCollisionEventArgs {
    Engine::GameObject* GO = nullptr;
};

class Bumper : public KXBehaviour, public IPredictable, public Engine::ICollisionHandler2D {
public:
    // (position, velocity) -> the new velocity.
    using CalculateBirdDirectionDelegate = std::function<Engine::Vector2(Engine::Vector2, Engine::Vector2)>;

    // The index of the layer named "Shootables".
    static int32_t ShootableLayerMask();
    // vector - 2 (vector . normal) normal.
    static Engine::Vector2 Reflect(Engine::Vector2 vector, Engine::Vector2 normal);

    Engine::Collider2D* PredictableCollider() const override { return m_triggerCollider.Get(); }
    Engine::Transform* PredictableTransform() const override { return Transform(); }

    BumperType Type() const noexcept { return m_type; }
    const CalculateBirdDirectionDelegate& CalculateBirdDirection() const noexcept { return m_calculateBirdDirection; }
    void SetCalculateBirdDirection(CalculateBirdDirectionDelegate function) {
        m_calculateBirdDirection = std::move(function);
    }
    // The bounce of a body on the solid collider.
    Engine::Vector2 CalculateNewDirection(Engine::GameObject& other, const Engine::Rigidbody2D& body);

    float Multiplier = 0.0f;
    bool StraightBossBump = false;
    float m_birdAngleModifier = 20.0f;
    Engine::Ref<Engine::Collider2D> m_triggerCollider;
    Engine::Ref<Engine::Animator> m_animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Multiplier", s.Multiplier);
        v("StraightBossBump", s.StraightBossBump);
        v("m_birdAngleModifier", s.m_birdAngleModifier);
        v("m_triggerCollider", s.m_triggerCollider);
        v("m_animator", s.m_animator);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    Engine::Vector2 CircleDirection(Engine::Vector2 position, Engine::Vector2 velocity) const;
    Engine::Vector2 BoxDirection(Engine::Vector2 position, Engine::Vector2 velocity) const;
    Engine::Vector2 StraightDirection(Engine::Vector2 position, Engine::Vector2 velocity) const;
    Engine::Vector2 Up() const;
    void Highlight();

    BumperType m_type = BumperType::Box;
    CalculateBirdDirectionDelegate m_calculateBirdDirection;
    RoomEventFollower m_roomEvents;
};

class FlipperBumper : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    bool IsBusy() const noexcept { return m_isBusy; }
    float CurrentZAngle() const noexcept { return m_currentZAngle; }
    const std::vector<Engine::Ref<Engine::GameObject>>& ObjectsInTriggerZone() const noexcept {
        return objectsInTriggerZone;
    }

    // The kick and the swing out and back.
    Engine::Routine Flip();

    float m_idleZAngle = 0.0f;
    float m_maxZAngle = 0.0f;
    float m_attackMultiplier = 0.0f;
    float m_decayMultiplier = 0.0f;
    Engine::Ref<Engine::GameObject> bumperPivot;
    Engine::Ref<Engine::GameObject> aimDirectionPosition;
    float applyForce = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_idleZAngle", s.m_idleZAngle);
        v("m_maxZAngle", s.m_maxZAngle);
        v("m_attackMultiplier", s.m_attackMultiplier);
        v("m_decayMultiplier", s.m_decayMultiplier);
        v("bumperPivot", s.bumperPivot);
        v("aimDirectionPosition", s.aimDirectionPosition);
        v("applyForce", s.applyForce);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void SetPivotAngle(float angle);

    float m_currentZAngle = 0.0f;
    bool m_isBusy = false;
    std::vector<Engine::Ref<Engine::GameObject>> objectsInTriggerZone;
};

}  // namespace Brask::Tezra::Run
