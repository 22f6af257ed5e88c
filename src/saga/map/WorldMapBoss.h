#pragma once
// The map boss: a flying vehicle that hovers over the next boss level and shines a beam on it.
// The controller places it when the map is built and, right after a first win of a boss level,
// flies it on to the next boss level before the avatar hops on. After the last level of the map
// is beaten as a boss level, the chef pig waits at a fixed end point.
//
// Content is checked where it is read: a boss the vehicle carries no object for hides the vehicle
// (logged) instead of failing the map's build.
//
// Main thread only. The controller is held by the map (shared, so its flight routine can tell it is
// gone); the vehicle is a child of the map.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/level/LevelDefinitions.h"

namespace Engine {
class GameObject;
class PositionTween;
class ScaleTween;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Run {
class IBossStateController;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}

namespace Brask::Tezra::Saga {

class IMapLevelPoint;
class IWorldMapPoints;

class WorldMapBossVehicle : public ::KXBehaviour {
public:
    // The boss objects the vehicle carries, by boss type; set in the scene.
    std::vector<Run::BossSwitcherEntry> BossList;

    // Takes the tweens and hides the vehicle and its bosses, once: at creation, or at once for a
    // copy of a hidden template (whose creation would otherwise wait for its first showing).
    void EnsureCreated();

    // Flies (or, instantly, jumps) to the point's boss position, or the point itself without one,
    // and shines the beam on the point. Answers the flight's seconds (0 when instant).
    float MoveToNewPoint(IMapLevelPoint* nextPoint, bool instantMove);
    // Shows only `bossObject` and the vehicle; InvalidOperationException without one.
    void SetActiveBossSceneObject(Engine::GameObject* bossObject);
    // Hides every boss object and the vehicle.
    void HideVehicle();
    // Null: no beam.
    void SetLightPoint(IMapLevelPoint* point) noexcept { m_lightPoint = point; }
    void WarpToNewPosition(Engine::Vector3 position);
    // Answers the flight's seconds.
    float JumpToNewPosition(Engine::Vector3 localPosition);

    IMapLevelPoint* CurrentPoint() const noexcept { return m_currentPoint; }
    IMapLevelPoint* LightPoint() const noexcept { return m_lightPoint; }
    Engine::Transform* LightBeam() const { return m_lightBeam.Get(); }
    void SetLightBeam(Engine::Transform* beam) { m_lightBeam = beam; }
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BossList", s.BossList);
        v("m_lightBeam", s.m_lightBeam);
        v("m_lightBeamEffects", s.m_lightBeamEffects);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    float StartFlight(Engine::Vector3 localTarget);

    bool m_created = false;

    Engine::Ref<Engine::Transform> m_lightBeam;
    Engine::Ref<Engine::GameObject> m_lightBeamEffects;
    IMapLevelPoint* m_currentPoint = nullptr;
    IMapLevelPoint* m_lightPoint = nullptr;
    Engine::Ref<Engine::PositionTween> m_moveTween;
    Engine::Ref<Engine::ScaleTween> m_scaleTween;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class WorldMapBossController : public std::enable_shared_from_this<WorldMapBossController> {
public:
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    struct Services {
        std::shared_ptr<Run::IBossStateController> bossState;
        std::shared_ptr<ProgressProvider> progress;
        // A level has been played since the application started (the game's flag by default).
        std::function<bool()> hasPlayedALevelThisSession;
    };

    // `bossEndPoint`: where the chef pig waits once the whole map is beaten (may be null: it then
    // stays over the last level).
    WorldMapBossController(WorldMapBossVehicle* bossVehicleTemplate, IMapLevelPoint* bossEndPoint, Services services);

    // Called by the map's build once its level points are collected: copies the vehicle under the
    // map and places it.
    void InitBoss(IWorldMapPoints* worldmap, bool didWeCompleteALevel);
    // Flies the vehicle from the boss level just beaten to the next one while the camera follows;
    // run by the avatar's boss-then-move entry. Ends early when the controller is gone.
    static Engine::Routine MoveBossToNextPoint(std::weak_ptr<WorldMapBossController> controller);
    // Answers the flight's seconds (0 for an instant move); the camera follows an animated flight
    // to a point past the first of its chapter.
    float MoveBossToNewPoint(IMapLevelPoint* point, bool instantMove);
    void SetBossStateAndVehicleSceneObject(Level::BossType type);
    void ForgetMap() noexcept { m_worldmap = nullptr; }

    WorldMapBossVehicle* BossVehicle() const { return m_bossVehicle.Get(); }

private:
    std::vector<IMapLevelPoint*> PointsFromStart() const;
    bool IsLastLevelPoint(const IMapLevelPoint* point) const;
    std::optional<std::string> LastPlayedLevelId() const;

    Engine::Ref<WorldMapBossVehicle> m_bossVehicleTemplate;
    IMapLevelPoint* m_bossEndPoint;
    Services m_services;
    Engine::Ref<WorldMapBossVehicle> m_bossVehicle;
    IWorldMapPoints* m_worldmap = nullptr;
};

}  // namespace Brask::Tezra::Saga
