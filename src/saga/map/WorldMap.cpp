#include "saga/map/WorldMap.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/saga/config/ChapterUnlockedPopupConfiguration.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/LevelUnlockCheat.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Saga {

WorldMapServices WorldMapServices::Resolved() const {
    WorldMapServices s = *this;
    if (!s.Progress) {
        if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) s.Progress = player->GetProgress();
    }
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.FeaturePods) s.FeaturePods = ::ServiceLocator<FeaturePodLaunchService>::Service();
    if (!s.SagaMapEvents) s.SagaMapEvents = ::ServiceLocator<ISagaMapEventController>::Service();
    if (!s.TreasureTrove) s.TreasureTrove = ::ServiceLocator<IPigsTreasureTroveController>::Service();
    if (!s.PigFight) s.PigFight = ::ServiceLocator<IPigFightController>::Service();
    if (!s.ChapterUnlockedPopups) s.ChapterUnlockedPopups = ::ServiceLocator<IChapterUnlockedPopupFactory>::Service();
    if (!s.ChapterPopups || !s.Costumes) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            if (!s.Costumes) s.Costumes = gameData->CostumeConfiguration();
            auto master = gameData->GameMasterData();
            if (!s.ChapterPopups && master) {
                s.ChapterPopups = master->ChapterUnlockedPopupConfiguration;
            }
        }
    }
    if (!s.Advisor) {
        s.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!s.UnlockLevelsCheat) s.UnlockLevelsCheat = &LevelUnlockCheat::IsOn;
    return s;
}

void WorldMap::Awake() {
    if (!m_chapterPointLoader) m_chapterPointLoader = GetComponent<ChapterPointLoader>();
}

void WorldMap::SetServices(WorldMapServices services) { m_services = services.Resolved(); }

void WorldMap::SetDailyLevelLimitController(std::shared_ptr<DailySagaLevelLimitController> controller) {
    m_dailyLevelLimitController = std::move(controller);
}

ChapterPointLoader* WorldMap::GetChapterPointLoader() const { return m_chapterPointLoader.Get(); }

void WorldMap::SetChapterPointLoader(ChapterPointLoader* loader) { m_chapterPointLoader = loader; }

void WorldMap::SetPlayerAvatarController(WorldMapPlayerAvatarController* controller) {
    m_playerAvatarController = controller;
}

void WorldMap::SetCameraController(std::shared_ptr<ISagaMapCameraController> controller) {
    m_cameraController = std::move(controller);
}

void WorldMap::SetStartPoint(ChapterScreenLevelPoint* startPoint) { m_startPoint = startPoint; }

void WorldMap::SetActivePodMarker(Engine::GameObject* marker) { m_activePodParticleSystem = marker; }

void WorldMap::SetLevelPoints(std::vector<Engine::Ref<ChapterScreenLevelPoint>> points) {
    m_levelPoints = std::move(points);
}

ChapterScreenLevelPoint* WorldMap::GetLevelPoint(int32_t totalLevelNumber) const {
    for (const auto& point : m_levelPoints) {
        if (point && point->TotalLevelNumber() == totalLevelNumber) return point.Get();
    }
    return nullptr;
}

ChapterScreenLevelPoint* WorldMap::GetCurrentLevelPoint() const {
    for (const auto& point : m_levelPoints) {
        if (point && point->PlayerIsOnPoint()) return point.Get();
    }
    return nullptr;
}

ChapterScreenLevelPoint* WorldMap::GetLastUnlockedLevelPoint() const {
    for (auto it = m_levelPoints.rbegin(); it != m_levelPoints.rend(); ++it) {
        if (*it && (*it)->Unlocked()) return it->Get();
    }
    return nullptr;
}

Engine::Transform* WorldMap::MapTransform() const { return Transform(); }

void WorldMap::SetActivePod(Engine::Vector3 worldPosition) {
    Engine::GameObject* marker = m_activePodParticleSystem.Get();
    if (marker == nullptr) return;
    marker->SetActive(true);
    marker->Transform()->SetPosition(worldPosition);
}

IMapLevelPoint* WorldMap::StartPoint() const { return m_startPoint.Get(); }

std::vector<IMapLevelPoint*> WorldMap::LevelPoints() const {
    std::vector<IMapLevelPoint*> points;
    points.reserve(m_levelPoints.size());
    for (const auto& point : m_levelPoints) {
        if (point) points.push_back(point.Get());
    }
    return points;
}

IMapLevelPoint* WorldMap::CurrentLevelPoint() const { return GetCurrentLevelPoint(); }

}  // namespace Brask::Tezra::Saga
