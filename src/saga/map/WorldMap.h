#pragma once
// The scene component at the root of the saga map: it holds the chain of level points, the map's
// camera controller, avatar controller and daily level limit, the table of pod templates, and the
// services its points reach (read from the service locator where the owner left them empty). The
// lookups answer none when nothing matches.
//
// Main thread only. The map outlives its points and pods.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "saga/map/MapPointViews.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
}

namespace Brask::Tezra::Saga {

class ChapterPointLoader;
class ChapterScreenLevelPoint;
class ChapterScreenPickupPoint;
class DailySagaLevelLimitController;
class FeaturePodLaunchService;
class IChapterUnlockedPopupFactory;
class IPigFightController;
class IPigsTreasureTroveController;
class ISagaMapEventController;
class WorldMapPlayerAvatarController;
struct ChapterUnlockedPopupConfiguration;

// What the map and its points use of the rest of the game. Members left empty are taken from the
// service locator when the map is given them; a service that is still missing makes the step that
// needs it do nothing (the popup, the saga-map event step, the advisor's message).
struct WorldMapServices {
    std::shared_ptr<Player::PlayerProgress> Progress;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<FeaturePodLaunchService> FeaturePods;
    std::shared_ptr<ISagaMapEventController> SagaMapEvents;
    std::shared_ptr<IPigsTreasureTroveController> TreasureTrove;
    std::shared_ptr<IPigFightController> PigFight;
    std::shared_ptr<IChapterUnlockedPopupFactory> ChapterUnlockedPopups;
    std::shared_ptr<const ChapterUnlockedPopupConfiguration> ChapterPopups;
    std::shared_ptr<const Flock::CostumeConfiguration> Costumes;
    // The advisor of the UI core, read at each use.
    std::function<UI::GUIAdvisorCharacter*()> Advisor;
    // The developer switch that opens every level; off in a shipped build.
    std::function<bool()> UnlockLevelsCheat;

    WorldMapServices Resolved() const;
};

class WorldMap : public KXBehaviour, public IWorldMapPoints {
public:
    void SetServices(WorldMapServices services);
    const WorldMapServices& Services() const noexcept { return m_services; }

    DailySagaLevelLimitController* DailyLevelLimitController() const { return m_dailyLevelLimitController.get(); }
    void SetDailyLevelLimitController(std::shared_ptr<DailySagaLevelLimitController> controller);
    ChapterPointLoader* GetChapterPointLoader() const;
    void SetChapterPointLoader(ChapterPointLoader* loader);
    WorldMapPlayerAvatarController* PlayerAvatarController() const { return m_playerAvatarController.Get(); }
    void SetPlayerAvatarController(WorldMapPlayerAvatarController* controller);
    void SetCameraController(std::shared_ptr<ISagaMapCameraController> controller);
    void SetStartPoint(ChapterScreenLevelPoint* startPoint);
    void SetActivePodMarker(Engine::GameObject* marker);

    // The level points in map order, and the pickup points among them.
    const std::vector<Engine::Ref<ChapterScreenLevelPoint>>& GetLevelPoints() const noexcept { return m_levelPoints; }
    void SetLevelPoints(std::vector<Engine::Ref<ChapterScreenLevelPoint>> points);
    ChapterScreenLevelPoint* GetLevelPoint(int32_t totalLevelNumber) const;
    ChapterScreenLevelPoint* GetCurrentLevelPoint() const;
    ChapterScreenLevelPoint* GetLastUnlockedLevelPoint() const;
    ChapterScreenLevelPoint* GetPlayerAvatarStartPoint() const { return m_startPoint.Get(); }

    // IWorldMapPoints
    Engine::Transform* MapTransform() const override;
    std::shared_ptr<ISagaMapCameraController> CameraController() const override { return m_cameraController; }
    // Activates the latest-pod marker and moves it there.
    void SetActivePod(Engine::Vector3 worldPosition) override;
    IMapLevelPoint* StartPoint() const override;
    std::vector<IMapLevelPoint*> LevelPoints() const override;
    IMapLevelPoint* CurrentLevelPoint() const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerAvatarController", s.m_playerAvatarController);
        v("m_startPoint", s.m_startPoint);
        v("m_activePodParticleSystem", s.m_activePodParticleSystem);
    }

protected:
    void Awake() override;

private:
    WorldMapServices m_services;
    std::shared_ptr<DailySagaLevelLimitController> m_dailyLevelLimitController;
    std::shared_ptr<ISagaMapCameraController> m_cameraController;
    Engine::Ref<ChapterPointLoader> m_chapterPointLoader;
    Engine::Ref<WorldMapPlayerAvatarController> m_playerAvatarController;
    Engine::Ref<ChapterScreenLevelPoint> m_startPoint;
    Engine::Ref<Engine::GameObject> m_activePodParticleSystem;
    std::vector<Engine::Ref<ChapterScreenLevelPoint>> m_levelPoints;
};

}  // namespace Brask::Tezra::Saga
