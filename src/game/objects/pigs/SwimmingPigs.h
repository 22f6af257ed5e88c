#pragma once
// The pigs that swim in a room's water. A scuba pig takes a free scuba destination of its room as
// home (else its spawn point) and, under water, kicks at intervals towards a random point near home,
// upwards only, turning left and right in turn, with bubbles around it and at the surface. A swimmer
// pig kicks up-left and up-right in turn at intervals under water. Both make the pig's balancer hold
// it upright under water and restore it when the pig leaves the water; the kick timer runs only
// under water.
//
// Main thread only.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/FunctionalPig.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class IPigBalancer;
class IRoom;
class ScubaPigDestination;

struct ScubaPigWaterEventArgs {
    Engine::GameObject* SceneObject = nullptr;
    bool Enter = false;
};

class ScubaPig : public FunctionalPig, public Engine::ICollisionHandler2D {
public:
    static constexpr float kMaxKick = 10.0f;
    static constexpr float kUnderwaterMaxOffset = 180.0f;
    static constexpr float kUnderwaterBalanceForce = 50.0f;

    // Never disabled by rolling over.
    void HandleDisableOnRoll() override {}
    // Takes the first free destination of the shuffled list as home; none free: stays.
    void TeleportToVacantScubaPigDestination();
    void Kick();

    bool IsUnderwater() const noexcept { return m_isUnderwater; }
    Engine::Vector2 OriginalPosition() const noexcept { return m_originalPosition; }
    Engine::Vector2 TargetPosition() const noexcept { return m_targetPosition; }
    float KickTorque() const noexcept { return m_kickTorque; }

    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

    float m_kickPower_P = 1.0f;
    Engine::Ref<Engine::ParticleSystem> m_bubbles;
    Engine::Ref<Engine::ParticleSystem> m_surfaceBubbles;
    float m_kickInterval = 1.0f;
    float m_kickTorque = 50.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_kickPower_P", s.m_kickPower_P);
        v("m_bubbles", s.m_bubbles);
        v("m_surfaceBubbles", s.m_surfaceBubbles);
        v("m_kickInterval", s.m_kickInterval);
        v("m_kickTorque", s.m_kickTorque);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IPigBalancer* m_autoBalancer = nullptr;
    bool m_isUnderwater = false;
    Engine::Vector2 m_originalPosition;
    Engine::Vector2 m_targetPosition;
    float m_kickTimer = 0.0f;
    std::vector<Engine::Ref<ScubaPigDestination>> m_teleportDestinations;
    IRoom* m_room = nullptr;
    Engine::Ref<Engine::Transform> m_surfaceTransform;
};

class SwimmerPig : public FunctionalPig, public Engine::ICollisionHandler2D {
public:
    static constexpr float kUnderwaterMaxOffset = 180.0f;
    static constexpr float kUnderwaterBalanceForce = 10.0f;

    // A push of m_kickPower up and to the side, alternating left and right, left first.
    void Kick();

    bool IsUnderwater() const noexcept { return m_isUnderwater; }
    int32_t KickDirection() const noexcept { return m_kickDirection; }

    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

    float m_kickPower = 0.0f;
    float m_kickInterval = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_kickPower", s.m_kickPower);
        v("m_kickInterval", s.m_kickInterval);
    }

protected:
    void Start() override;
    void Update() override;

private:
    IPigBalancer* m_autoBalancer = nullptr;
    bool m_isUnderwater = false;
    float m_kickTimer = 0.0f;
    int32_t m_kickDirection = 1;
};

}  // namespace Brask::Tezra::Run
