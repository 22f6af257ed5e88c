#pragma once
// Physical components that rooms use to change how bodies move or die inside an area: a constant
// thruster, drag areas, fans and geysers on wind tunnels, a gravity changer, kill zones,
// material-damage zones and a slow-motion trigger. The room ends on a completed or reloaded room
// event; a component that follows room events stops following them when destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/run/DestructibleEvents.h"
#include "runtime/Event.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class Destructible;
class WindTunnel;

// Follows the room events on the service locator's bus while it exists; calls `onEvent` for each.
class RoomEventFollower {
public:
    RoomEventFollower() = default;
    RoomEventFollower(const RoomEventFollower&) = delete;
    RoomEventFollower& operator=(const RoomEventFollower&) = delete;
    ~RoomEventFollower() { Stop(); }

    void Follow(std::function<void(const GameStates::GameRoomEventArgs&)> onEvent);
    void Stop();
    // A completed or reloaded room.
    static bool IsRoomEnd(const GameStates::GameRoomEventArgs& e);

private:
    std::shared_ptr<GameStates::IEventManager> m_bus;
    GameStates::EventHandlerKey m_key = 0;
};

// Pushes its body every physics step along m_direction with m_power (times the mass when asked).
class ConstantPushForce : public KXBehaviour {
public:
    Engine::Vector2 m_direction;
    float m_power = 0.0f;
    bool m_multiplyWithMass = false;

    void SetDirection(Engine::Vector2 direction) noexcept { m_direction = direction; }
    void ResetDirection() noexcept { m_direction = m_originalDirection; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_direction", s.m_direction);
        v("m_power", s.m_power);
        v("m_multiplyWithMass", s.m_multiplyWithMass);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
    Engine::Vector2 m_originalDirection;
};

// Gives bodies that enter without drag the drag of their material plus a random part in [0, 1],
// and takes it away when they leave.
class DragZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    // The drag a destructible of that material gets before the random part.
    static float MaterialDrag(DestructibleMaterial material);
    static constexpr float kDragWithoutDestructible = 5.0f;

    bool m_affectShootables = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_affectShootables", s.m_affectShootables);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodies;
};

// Marks a fan; empty.
class IFan {
public:
    virtual ~IFan() = default;
};

struct StartFanEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
struct StopFanEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
struct GeyserEruptionEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
struct GeyserLoopingEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
// A fan's wind tunnel started to push this body.
struct FanPushEventArgs {
    Engine::Rigidbody2D* Rigidbody2D = nullptr;
};

// Announces its wind tunnel's starts, stops and pushes.
class Fan : public KXBehaviour, public IFan {
public:
    Engine::Ref<WindTunnel> m_windTunnelLogic;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_windTunnelLogic", s.m_windTunnelLogic);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Runtime::Connection m_pushes;
};

// A wind tunnel that starts when its plug breaks (or from the start with m_alwaysActivated).
class Geyser : public KXBehaviour {
public:
    Engine::Ref<Engine::GameObject> m_plugPrefab;
    Engine::Ref<Engine::Transform> m_spawnPoint;
    Engine::Ref<Engine::GameObject> m_windTunnelWrapper;
    Engine::Ref<WindTunnel> m_windTunnelLogic;
    bool m_alwaysActivated = false;

    bool WasGeyserActivated() const noexcept { return m_wasGeyserActivated; }
    Destructible* Plug() const noexcept { return m_plug.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_plugPrefab", s.m_plugPrefab);
        v("m_spawnPoint", s.m_spawnPoint);
        v("m_windTunnelWrapper", s.m_windTunnelWrapper);
        v("m_windTunnelLogic", s.m_windTunnelLogic);
        v("m_alwaysActivated", s.m_alwaysActivated);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Activate();
    void SetTunnelRunning(bool running);

    Engine::Ref<Destructible> m_plug;
    bool m_wasGeyserActivated = false;
    int32_t m_diedToken = -1;
    int32_t m_deactivatedToken = -1;
    RoomEventFollower m_roomEvents;
};

// Steers the global 2D gravity towards m_gravity while its room runs and gives back the gravity
// it found when it goes.
class GravityChanger : public KXBehaviour {
public:
    Engine::Vector2 m_gravity;
    float m_lerpSpeed = 0.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gravity", s.m_gravity);
        v("m_lerpSpeed", s.m_lerpSpeed);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Vector2 m_previousGravityValue;
    bool m_roomLoaded = false;
    RoomEventFollower m_roomEvents;
};

// Kills what enters by kind: pigs (by default), birds, blocks and props; gone with its room.
class KillerZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    bool m_killPigs = true;
    bool m_killShootables = false;
    bool m_killBlocks = false;
    bool m_killProps = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_killPigs", s.m_killPigs);
        v("m_killShootables", s.m_killShootables);
        v("m_killBlocks", s.m_killBlocks);
        v("m_killProps", s.m_killProps);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    RoomEventFollower m_roomEvents;
};

// Damages the destructibles inside of the listed materials by m_damagePerSecond, armour ignored.
class DestructibleMaterialDamageZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    std::vector<DestructibleMaterial> m_materials;
    float m_damagePerSecond = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_materials", s.m_materials);
        v("m_damagePerSecond", s.m_damagePerSecond);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Destructible>> m_destructibles;
    RoomEventFollower m_roomEvents;
};

// The first bird to enter starts the run's slow motion.
class SlowmotionTrigger : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    float m_slowmotionDuration = 0.0f;
    float m_slowmotionTimescale = 0.0f;
    float m_slowmotionDelay = 0.0f;

    bool HasTriggered() const noexcept { return m_hasTriggered; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slowmotionDuration", s.m_slowmotionDuration);
        v("m_slowmotionTimescale", s.m_slowmotionTimescale);
        v("m_slowmotionDelay", s.m_slowmotionDelay);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    bool m_hasTriggered = false;
};

}  // namespace Brask::Tezra::Run
