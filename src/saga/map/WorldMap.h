#pragma once
// The scene component at the root of the saga map: it holds the chain of level points, the map's
// camera controller, avatar controller and daily level limit, the table of pod templates, and the
// services its points reach (read from the service locator where the owner left them empty). The
// lookups answer none when nothing matches.
//
// Main thread only. The map outlives its points and pods.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "runtime/Event.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/MapPointViews.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/ports/shell/MapMenuNavigation.h"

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
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Level {
class LevelProxy;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::GameStates {
class MenuStateInfo;
}
namespace Brask::Tezra::StartScreen {
class GUITutorialScreen;
class ITutorialScreenProvider;
}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::Saga {

class IChapterNameOverridesProvider;
class ChapterPointLoader;
class SplashSequence;
class ChapterScreenLevelPoint;
class ChapterScreenPickupPoint;
class DailySagaLevelLimitController;
class FeaturePodLaunchService;
class IChapterUnlockedPopupFactory;
class IPigFightController;
class IPigsTreasureTroveController;
class ISagaMapEventController;
class WorldMapPlayerAvatarController;
class WorldMapBossController;
class WorldMapChapter;
class WorldMapOnScreenManager;
class EndOfWorldMapMessage;
class SagaPickupProvider;
class LevelCatalogue;
struct ChapterUnlockedPopupConfiguration;
struct SagaMapConfiguration;
struct WorldMapChapterScenery;
struct WorldMapChapterOverride;

// The chapters the map is built from, in catalogue order, with their levels.
struct WorldMapLevels {
    std::vector<std::shared_ptr<const ChapterDefinition>> Chapters;
    std::function<std::vector<std::shared_ptr<Level::LevelProxy>>(const ChapterDefinition&)> LevelsOf;
    std::shared_ptr<Level::LevelProxy> LevelZero;

    static WorldMapLevels FromCatalogue(const std::shared_ptr<LevelCatalogue>& catalogue);
};

// The avatar started or stopped walking towards the point of that object name.
struct CharacterMovingToPointEvent {
    bool IsMoving = false;
    std::string sPoint;
};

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
    std::shared_ptr<const IChapterNameOverridesProvider> ChapterNameOverrides;
    std::shared_ptr<const Flock::CostumeConfiguration> Costumes;
    // The advisor of the UI core, read at each use.
    std::function<UI::GUIAdvisorCharacter*()> Advisor;
    // The developer switch that opens every level; off in a shipped build.
    std::function<bool()> UnlockLevelsCheat;
    WorldMapLevels Levels;
    std::shared_ptr<SagaPickupProvider> Pickups;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    std::shared_ptr<const SagaMapConfiguration> SagaMap;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> Assets;
    std::shared_ptr<StartScreen::ITutorialScreenProvider> TutorialScreens;
    // True while the game's language is English (the gamepad hints place their sprites by it).
    std::function<bool()> IsEnglish;
    // The UI root, under which the end-of-world message gets its widget; null while there is none.
    std::function<Engine::Transform*()> UIRoot;
    // Writes the device preferences to storage (the hints' steps are saved as they are seen).
    std::function<void()> SavePreferences;
    // Makes the map's daily level limit when the map is built (none: no limit).
    std::function<std::shared_ptr<DailySagaLevelLimitController>()> MakeDailyLevelLimit;

    WorldMapServices Resolved() const;
};

class WorldMap : public KXBehaviour, public IWorldMapPoints {
public:
    // The camera jumps over a point this far away (world units, along x) before it eases there.
    static constexpr float CameraJumpDistance = 1800.0f;
    static constexpr const char* GamepadHintPreferenceKey = "ZIV_WorldMap";
    static constexpr const char* SplashSequencePath = "ChapterScreen/World/SplashSequence";

    ~WorldMap() override;

    // Builds the map: the daily limit, the camera, the chapters and their chain of points, the boss
    // and the avatar. Called once, by the map controller, after the services are set.
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, const GameStates::MenuStateInfo* menuStateInfo);
    void CenterCameraOnPoint(Engine::Transform* point, float duration);
    // The map's splash sequence, made under the map camera on the first request (null when its
    // template cannot be loaded); again once the last one has removed itself.
    SplashSequence* GetSplashSequence();

    // One slot per chapter built, in chapter order; a slot stays empty for a chapter index that has
    // no scenery.
    const std::vector<Engine::Ref<WorldMapChapter>>& Chapters() const noexcept { return m_chapters; }
    int32_t VisuallyUnlockedChapters() const noexcept { return m_visuallyUnlockedChapters; }
    const std::vector<Engine::Ref<ChapterScreenPickupPoint>>& ChapterPickupPoints() const noexcept {
        return m_chapterPickupPoints;
    }
    ChapterScreenPickupPoint* GetCurrentPickupPoint() const;
    std::string GetCurrentLevelID() const;
    EndOfWorldMapMessage* EndOfWorldMessage() const { return m_endOfWorldMapMessage.Get(); }
    bool IsInitialized() const noexcept { return m_inited; }
    const std::shared_ptr<StartScreen::GUITutorialScreen>& GUITutorialScreen() const noexcept {
        return m_tutorialScreen;
    }
    void SetBossController(std::shared_ptr<WorldMapBossController> controller);
    const std::shared_ptr<WorldMapBossController>& BossController() const noexcept { return m_bossController; }

    // Raised when the map is destroyed, after it has let go of its handlers.
    Runtime::EventSource<>& OnDispose() { return m_onDispose; }

    // A chapter index had no scenery template (process-wide, reset with the map's shared state).
    static bool HasReportedMissingScenery();
    static void ResetSharedState();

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
        v("m_chapterTemplates", s.m_chapterTemplates);
        v("m_chapterOverrides", s.m_chapterOverrides);
        v("m_playerAvatarController", s.m_playerAvatarController);
        v("m_endOfWorldMapMessage", s.m_endOfWorldMapMessage);
        v("m_onScreenManager", s.m_onScreenManager);
        v("m_startPoint", s.m_startPoint);
        v("m_activePodParticleSystem", s.m_activePodParticleSystem);
        v("m_cameraController", s.m_chapterCameraController);
    }

    std::vector<WorldMapChapterScenery> m_chapterTemplates;
    std::vector<WorldMapChapterOverride> m_chapterOverrides;
    Engine::Ref<EndOfWorldMapMessage> m_endOfWorldMapMessage;
    Engine::Ref<WorldMapOnScreenManager> m_onScreenManager;
    // The map's own camera. Initialize puts it in use, or the daily-limit camera over it while the
    // limit is active; a controller given by SetCameraController is used as it is instead.
    Engine::Ref<ChapterCameraController> m_chapterCameraController;

    // The splash gave way to the map (completed or skipped): the end-of-world message gets its
    // widget under `uiRoot`.
    void OnSplashToWorldMapFinished(Engine::Transform* uiRoot);
    void OnCharacterMovingToPoint(const CharacterMovingToPointEvent& event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveHandlers();
    void BuildOverrideMap();
    const WorldMapChapterScenery* SceneryFor(int32_t chapterIndex) const;
    void BuildChapters(const std::shared_ptr<UI::UIInteractionLayer>& layer);
    void ShowGamepadHint();

    std::map<int32_t, size_t> m_chapterOverrideIndexMap;
    std::vector<Engine::Ref<WorldMapChapter>> m_chapters;
    std::vector<Engine::Ref<ChapterScreenPickupPoint>> m_chapterPickupPoints;
    int32_t m_visuallyUnlockedChapters = 0;
    bool m_inited = false;
    int32_t m_currentHintStep = 0;
    std::shared_ptr<StartScreen::GUITutorialScreen> m_tutorialScreen;
    std::shared_ptr<WorldMapBossController> m_bossController;
    std::optional<uint64_t> m_movingKey;
    std::optional<uint64_t> m_splashKey;
    WorldMapServices m_services;
    std::shared_ptr<DailySagaLevelLimitController> m_dailyLevelLimitController;
    std::shared_ptr<ISagaMapCameraController> m_cameraController;
    Engine::Ref<ChapterPointLoader> m_chapterPointLoader;
    Engine::Ref<WorldMapPlayerAvatarController> m_playerAvatarController;
    Engine::Ref<ChapterScreenLevelPoint> m_startPoint;
    Engine::Ref<SplashSequence> m_splashSequence;
    Engine::Ref<Engine::GameObject> m_activePodParticleSystem;
    std::vector<Engine::Ref<ChapterScreenLevelPoint>> m_levelPoints;
    Runtime::Event<> m_onDispose;
};

// What the main menu's gamepad keys reach of the map: the WorldMap on the same object, its level
// points, their pods and its tutorial screen. The map controller adds it beside the map it builds.
class WorldMapKeyNavigation final : public WorldMapNavigation {
public:
    std::optional<int32_t> CurrentLevelNumber() override;
    int32_t LevelPointCount() override;
    bool IsLevelPointUnlocked(int32_t index) override;
    void ClickLevelPod(int32_t index) override;
    std::optional<Engine::Vector3> LevelPointPosition(int32_t levelNumber) override;
    void ToggleTutorialScreenElements(bool hide) override;

private:
    WorldMap* Map();
    ChapterScreenLevelPoint* PointAt(int32_t index);
};

}  // namespace Brask::Tezra::Saga
