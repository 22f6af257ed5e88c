/*
 * Builds the world map from the chapter definitions and answers lookups on it. SetServices comes
 * first: it fills the missing services and registers the event handlers. Initialize then settles
 * the daily limit, picks the camera, lays the chapters out from left to right and gathers their
 * points into flat lists. The boss, the avatars, the cameras and the key navigation find points
 * through those lists, so they have to be started after the lists are filled. Event handlers drive
 * what follows the build, namely the end-of-world message and the gamepad hints.
 */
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
#include "bootstrap/commons/time/IServerTime.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/SplashSequence.h"
#include "saga/chapters/ChapterNameOverrides.h"
#include "saga/chapters/ChapterUnlockedPopup.h"
#include "engine/content/Templates.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/LevelUnlockCheat.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/rendering/VisibilityCulling.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/TutorialScreen.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "game/run/setup/EnergyRules.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/StaticSagaMapCameraController.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapChapter.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapLogTag = "[WorldMap] ";
// Where the end-of-world message stands past the fifth chapter's last point, and past a hider.
constexpr Engine::Vector3 kEndOfWorldAfterFifthChapter{20.0f, 2.0f, 0.0f};
constexpr Engine::Vector3 kEndOfWorldAfterHider{50.0f, 0.0f, 0.0f};
constexpr int32_t kEndOfWorldChapterIndex = 4;
// The object of the main menu's info button, where the gamepad hints point.
constexpr const char* kGamepadHintAnchorName = "ButtonInfoTopLeft";

// One flag for the whole process: after the first chapter without scenery has been logged, later
// ones stay silent, on another map too, until ResetSharedState clears it.
bool s_hasReported = false;

}  // namespace

// A null catalogue yields no chapters and no LevelsOf, which Resolved takes as a sign that no
// levels were given.
WorldMapLevels WorldMapLevels::FromCatalogue(const std::shared_ptr<LevelCatalogue>& catalogue) {
    WorldMapLevels levels;
    if (!catalogue) return levels;
    for (const auto& chapter : catalogue->GetChapters()) levels.Chapters.push_back(chapter);
    // The function holds the catalogue weakly, so a stored copy does not keep it alive; once the
    // catalogue is gone the function answers with an empty list.
    std::weak_ptr<LevelCatalogue> weak = catalogue;
    levels.LevelsOf = [weak](const ChapterDefinition& chapter) {
        std::vector<std::shared_ptr<Level::LevelProxy>> proxies;
        auto owner = weak.lock();
        const Level::LevelProxyCollection* collection = owner ? owner->GetLevels(chapter) : nullptr;
        if (collection != nullptr) proxies = collection->Levels;
        return proxies;
    };
    levels.LevelZero = catalogue->GetLevelZero();
    return levels;
}

// Works on a copy and fills empty fields alone, so a service handed in by the caller wins over the
// service locator's. A field stays null when the locator has nothing for it, which is why the
// map's methods check services before use.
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
    // The popup's factory is made here, over the service locator's services.
    if (!s.ChapterUnlockedPopups) s.ChapterUnlockedPopups = std::make_shared<ChapterUnlockedPopupFactory>();
    if (!s.ChapterNameOverrides) s.ChapterNameOverrides = ::ServiceLocator<IChapterNameOverridesProvider>::Service();
    // The two fields share one lookup, and each is tested again inside so that a value the caller
    // gave is not overwritten by the lookup made for the other.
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
        // The lookup sits inside the function and runs at each call, so a UI core registered after
        // SetServices is still found.
        s.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!s.UnlockLevelsCheat) s.UnlockLevelsCheat = &LevelUnlockCheat::IsOn;
    // Levels are replaced as a whole or not at all. A caller that sets LevelsOf but no chapters
    // keeps its empty map instead of getting the catalogue's.
    if (s.Levels.Chapters.empty() && !s.Levels.LevelsOf) {
        s.Levels = WorldMapLevels::FromCatalogue(::ServiceLocator<LevelCatalogue>::Service());
    }
    if (!s.Pickups) s.Pickups = ::ServiceLocator<SagaPickupProvider>::Service();
    if (!s.TweakData || !s.SagaMap) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            if (!s.TweakData) s.TweakData = gameData->TweakData();
            auto master = gameData->GameMasterData();
            if (!s.SagaMap && master) s.SagaMap = master->SagaMapConfiguration;
        }
    }
    if (!s.Assets) s.Assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!s.TutorialScreens) s.TutorialScreens = ::ServiceLocator<StartScreen::ITutorialScreenProvider>::Service();
    if (!s.IsEnglish) {
        s.IsEnglish = [] {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization && localization->Language() == "English";
        };
    }
    if (!s.SavePreferences) s.SavePreferences = [] { Engine::PlayerPrefs::Save(); };
    if (!s.MakeDailyLevelLimit) {
        s.MakeDailyLevelLimit = []() -> std::shared_ptr<DailySagaLevelLimitController> {
            auto master = ::ServiceLocator<Player::IGameMasterDataProvider>::Service();
            // Without master data the factory returns null, and Initialize then goes on without a
            // daily limit and uses the normal map camera.
            if (!master) return nullptr;
            return std::make_shared<DailySagaLevelLimitController>(
                std::make_shared<Player::ConfigurationDataProvider<SagaMapConfiguration>>(master),
                std::make_shared<Player::ConfigurationDataProvider<Events::DailyChallengeConfiguration>>(master),
                ::ServiceLocator<Commons::ServerTime::IServerTime>::Service());
        };
    }
    return s;
}

bool WorldMap::HasReportedMissingScenery() { return s_hasReported; }

void WorldMap::ResetSharedState() { s_hasReported = false; }

WorldMap::~WorldMap() = default;

void WorldMap::SetBossController(std::shared_ptr<WorldMapBossController> controller) {
    m_bossController = std::move(controller);
}

// The steps depend on one another: the limit decides the kind of camera, building the chapters
// sets a bound on that camera, and the point lists come from the built chapters.
void WorldMap::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer,
                          const GameStates::MenuStateInfo* menuStateInfo) {
    // While this is false, OnCharacterMovingToPoint still passes the moving flag to the camera but
    // shows no gamepad hint, so avatar moves made during the build cannot open one.
    m_inited = false;
    // Counts the levels of all defined chapters, including those that BuildChapters leaves out of
    // the map.
    const int32_t maxLevel = [this] {
        int32_t total = 0;
        for (const auto& chapter : m_services.Levels.Chapters) {
            if (chapter) total += ChapterDefinitionExtensions::GetNumberOfLevels(*chapter);
        }
        return total;
    }();
    // A controller set beforehand, or kept from an earlier Initialize, is used again; with
    // progress at hand it is initialized anew on each run.
    if (!m_dailyLevelLimitController && m_services.MakeDailyLevelLimit) {
        m_dailyLevelLimitController = m_services.MakeDailyLevelLimit();
    }
    if (m_dailyLevelLimitController && m_services.Progress) {
        m_dailyLevelLimitController->Initialize(m_services.Progress, maxLevel);
    }
    ChapterCameraController* chapterCamera = m_chapterCameraController.Get();
    // A camera controller that is already set stays. The limit's state therefore matters just when
    // the controller is first made, and a limit that turns active later does not swap the camera.
    if (chapterCamera != nullptr && !m_cameraController) {
        if (m_dailyLevelLimitController && m_dailyLevelLimitController->LimitActive()) {
            m_cameraController = std::make_shared<StaticSagaMapCameraController>(chapterCamera, this);
        } else {
            m_cameraController = std::make_shared<ChapterCameraControllerHandle>(chapterCamera);
        }
    }

    BuildOverrideMap();
    BuildChapters(layer);

    // The lists follow chapter order, which GetLastUnlockedLevelPoint relies on when it searches
    // from the back. Until they are filled, lookups such as GetLevelPoint find nothing for the new
    // chapters.
    m_levelPoints.clear();
    m_chapterPickupPoints.clear();
    for (const auto& chapter : m_chapters) {
        if (!chapter) continue;
        for (const auto& point : chapter->LevelPoints()) {
            if (point) m_levelPoints.push_back(point);
        }
    }
    for (const auto& chapter : m_chapters) {
        if (!chapter) continue;
        for (const auto& point : chapter->AllPoints()) {
            // AllPoints mixes kinds of points, so the cast picks out the pickups; an empty entry
            // casts to null and is passed over.
            if (auto* pickup = dynamic_cast<ChapterScreenPickupPoint*>(point.Get()))
                m_chapterPickupPoints.emplace_back(pickup);
        }
    }
    if (WorldMapOnScreenManager* onScreen = m_onScreenManager.Get())
        onScreen->Initialize(m_chapters, m_services.Events);
    if (m_bossController) m_bossController->InitBoss(this, menuStateInfo != nullptr && menuStateInfo->CompletedLevel);
    // This undoes a marker that was switched on while the chapters were being built; a later
    // SetActivePod, for instance during the avatars' Init, shows it again.
    if (Engine::GameObject* marker = m_activePodParticleSystem.Get()) marker->SetActive(false);
    if (WorldMapPlayerAvatarController* avatars = m_playerAvatarController.Get()) {
        avatars->Init(layer, this, menuStateInfo);
    }
    m_inited = true;
}

// Joins the configured overrides with the map's own override sceneries by key. An entry for
// chapter 3 whose key matches m_chapterOverrides[1] is stored as 2 -> 1, with both numbers counted
// from zero. An entry without a matching scenery is dropped silently. The stored values are
// positions in m_chapterOverrides, so that list must keep its order while the index map is in use.
void WorldMap::BuildOverrideMap() {
    m_chapterOverrideIndexMap.clear();
    if (!m_services.SagaMap) return;
    for (const ChapterOverrideData& entry : m_services.SagaMap->AlternativeChapters) {
        for (size_t i = 0; i < m_chapterOverrides.size(); ++i) {
            if (m_chapterOverrides[i].ConfigKey != entry.ChapterKey) continue;
            const int32_t index = entry.ChapterNumber - 1;
            // The first override of a chapter wins, so the order of the configured entries decides
            // between duplicates.
            if (m_chapterOverrideIndexMap.count(index) != 0) {
                Engine::Debug::LogWarning(std::string(kWorldMapLogTag) + "A second scenery override for chapter " +
                                          std::to_string(entry.ChapterNumber) + " (\"" + entry.ChapterKey +
                                          "\") is ignored.");
                continue;
            }
            m_chapterOverrideIndexMap[index] = i;
        }
    }
}

// An override comes before the default template. The pointer leads into one of the map's own lists
// and holds as long as that list is not changed; an index outside the templates gives null.
const WorldMapChapterScenery* WorldMap::SceneryFor(int32_t chapterIndex) const {
    if (auto found = m_chapterOverrideIndexMap.find(chapterIndex); found != m_chapterOverrideIndexMap.end()) {
        return &m_chapterOverrides[found->second].ChapterScenery;
    }
    if (chapterIndex < 0 || chapterIndex >= static_cast<int32_t>(m_chapterTemplates.size())) return nullptr;
    return &m_chapterTemplates[static_cast<size_t>(chapterIndex)];
}

// Works in two stages: first it settles how many chapters to build and how many levels they hold,
// then it creates them in order while keeping a running x position, a running level count and the
// last point for linking.
void WorldMap::BuildChapters(const std::shared_ptr<UI::UIInteractionLayer>& layer) {
    m_chapters.clear();
    m_visuallyUnlockedChapters = 0;
    const auto& definitions = m_services.Levels.Chapters;
    if (m_services.Pickups) m_services.Pickups->SetupCoreBirdLevelPickupService();
    if (definitions.empty()) return;
    const bool cheat = m_services.UnlockLevelsCheat && m_services.UnlockLevelsCheat();
    // Without progress, level 1 counts as unlocked and no level as playable. Unless the cheat is
    // on, the built chapters are then marked hidden, and no hider is placed because the hide level
    // is 0.
    const int32_t lastLevelUnlocked = m_services.Progress ? m_services.Progress->LastLevelUnlocked() : 1;
    const int32_t lastPlayableLevel = m_services.Progress ? m_services.Progress->TotalLevelCountDuringLastSession : 0;
    const bool onlyPlayable = m_services.TweakData ? m_services.TweakData->OnlyLoadPlayableChapters : true;
    const int32_t extraChapters = m_services.TweakData ? m_services.TweakData->NumberOfExtraChaptersToLoad : 1;
    const int32_t chapterTotal = static_cast<int32_t>(definitions.size());
    auto levelsIn = [&](int32_t index) {
        // A null definition counts as a chapter with no levels, so it keeps its index without
        // shifting the sums.
        const auto& definition = definitions[static_cast<size_t>(index)];
        return definition ? ChapterDefinitionExtensions::GetNumberOfLevels(*definition) : 0;
    };

    int32_t count = chapterTotal;
    int32_t sum = 0;
    // Finds the chapter holding the last unlocked level and adds the extra ones. With four
    // chapters of 20 levels, level 25 unlocked and one extra chapter, the sums run 20, 40; reached
    // is 1, count is 3 and sum ends at 60. If the unlocked level lies past all chapters, reached
    // keeps its start value, the last chapter.
    if (!cheat && onlyPlayable) {
        int32_t reached = chapterTotal - 1;
        for (int32_t i = 0; i < chapterTotal; ++i) {
            sum += levelsIn(i);
            if (sum >= lastLevelUnlocked) {
                reached = i;
                break;
            }
        }
        // The clamp keeps at least one chapter even with a negative extra count, and no more
        // chapters than are defined.
        count = std::clamp(reached + 1 + extraChapters, 1, chapterTotal);
        for (int32_t i = reached + 1; i < count; ++i) sum += levelsIn(i);
    } else {
        // With all chapters loaded, sum takes the playable count itself, so the hide level below
        // becomes the last playable level and the end-of-world message passes its visibility test.
        sum = lastPlayableLevel;
    }
    m_visuallyUnlockedChapters = count;
    // Slots are made up front so that a chapter's position in the list matches its index; a
    // chapter left out keeps an empty Ref, which readers have to skip.
    m_chapters.assign(static_cast<size_t>(count), Engine::Ref<WorldMapChapter>());
    // The hider goes to the last playable level or to the last loaded one, whichever comes first:
    // 45 playable of 60 loaded gives 45, while 100 playable of 60 loaded gives 60.
    const int32_t hideLevel = std::min(lastPlayableLevel, sum);

    int32_t levelsBefore = 0;
    float x = 0.0f;
    ChapterScreenLevelPoint* previousPoint = nullptr;
    for (int32_t n = 0; n < count; ++n) {
        // A chapter index past the default sceneries is left out, overridden or not.
        const bool hasTemplate = n < static_cast<int32_t>(m_chapterTemplates.size());
        const WorldMapChapterScenery* scenery = hasTemplate ? SceneryFor(n) : nullptr;
        if (scenery == nullptr || !scenery->Chapter) {
            if (!s_hasReported) {
                Engine::Debug::LogError(std::string(kWorldMapLogTag) + "Chapter " + std::to_string(n + 1) +
                                        " has no scenery template; it is left out of the map.");
            }
            s_hasReported = true;
            // Skipping adds neither width nor levels, so the next chapter that can be built takes
            // this one's place without a gap.
            continue;
        }
        Run::ThemeMaterialSettings* theme = nullptr;
        if (scenery->ThemeMaterialSettings) {
            theme = Engine::Object::Instantiate(scenery->ThemeMaterialSettings.Get(), Transform(), false);
        }
        WorldMapChapter* chapter = Engine::Object::Instantiate(scenery->Chapter.Get(), Transform(), false);
        chapter->Transform()->SetLocalPosition({x, 0.0f, 0.0f});
        chapter->Transform()->SetLocalScale(Engine::Vector3::One());
        m_chapters[static_cast<size_t>(n)] = chapter;

        // A chapter is hidden as a whole if it starts at or past the last playable level. With 45
        // playable levels and chapters of 20, those starting after 0, 20 and 40 levels are shown
        // and the one after 60 is hidden.
        const bool hidden = !cheat && levelsBefore >= lastPlayableLevel;
        // The point that Init returns goes into the next chapter's Init, which lets the chain of
        // points run across chapter borders; a skipped chapter leaves it unchanged.
        previousPoint = chapter->Init(this, previousPoint, definitions[static_cast<size_t>(n)], layer, theme, hidden,
                                      m_services.ChapterNameOverrides);
        const auto& points = chapter->LevelPoints();
        const int32_t pointCount = static_cast<int32_t>(points.size());
        EndOfWorldMapMessage* message = m_endOfWorldMapMessage.Get();

        // This is the message's default place. If a hider is placed in this chapter or a later
        // one, the code below moves the message behind it.
        if (n == kEndOfWorldChapterIndex && message != nullptr && !points.empty() && points.back()) {
            message->Transform()->SetPosition(points.back()->Transform()->Position() + kEndOfWorldAfterFifthChapter);
            // The message shows if the loaded chapters reach the last playable level: 60 loaded
            // against 45 playable shows it, 60 against 100 keeps it hidden because more of the map
            // is still to come.
            message->SetVisible(sum >= lastPlayableLevel);
        }
        // The lower border is excluded and the upper one included, so a hide level on a chapter's
        // last point belongs to that chapter: with chapters of 20, level 40 falls in the second
        // and not in the third.
        if (!cheat && levelsBefore < hideLevel && hideLevel <= levelsBefore + pointCount) {
            const int32_t lastTotal = previousPoint != nullptr ? previousPoint->TotalLevelNumber() : levelsBefore;
            // Counts back from the number of the chapter's last point. For hide level 45 in a
            // chapter of 20 points that ends at 60, the index is 45 - 60 - 1 + 20 = 4, the fifth
            // point, which is level 45.
            const int32_t index = hideLevel - lastTotal - 1 + pointCount;
            if (index >= 0 && index < pointCount && points[static_cast<size_t>(index)]) {
                const Engine::Vector3 at = points[static_cast<size_t>(index)]->Transform()->Position();
                chapter->SpawnAndBatchLevelHider(at.x, m_services.Assets.get());
                // The camera's right bound moves to the hider. This needs the camera controller to
                // exist already, which is why Initialize makes it before the chapters.
                if (m_cameraController) m_cameraController->SetXPosOnLowerRightBounds(at.x);
                if (message != nullptr) {
                    message->Transform()->SetPosition(at + kEndOfWorldAfterHider);
                    message->SetVisible(sum >= lastPlayableLevel);
                }
            } else {
                Engine::Debug::LogError(std::string(kWorldMapLogTag) + "The hide level " + std::to_string(hideLevel) +
                                        " lies past the points of chapter " + std::to_string(n + 1) +
                                        "; no level hider is placed.");
            }
        }
        // The start point lies outside the chapters and links to the first chapter's first point,
        // so it can be set up no earlier than this.
        if (n == 0) {
            if (ChapterScreenLevelPoint* start = m_startPoint.Get()) {
                start->SetNextPoint(chapter->GetFirstPoint());
                start->InitializeLevelZero(this, m_services.Levels.LevelZero);
            }
        }
        // Both totals advance by what was really built, the number of points and the chapter's
        // width, so the next chapter joins this one's right edge.
        levelsBefore += pointCount;
        x += chapter->Width();
    }
}

// A target at least CameraJumpDistance away in x is first jumped to, with the camera's depth kept,
// so that the move does not sweep over a long stretch of map. The move still runs afterwards and
// lets the controller settle its own final position.
void WorldMap::CenterCameraOnPoint(Engine::Transform* point, float duration) {
    if (point == nullptr || !m_cameraController) return;
    const Engine::Vector3 target = point->Position();
    const Engine::Vector3 camera = m_cameraController->CameraPosition();
    if (std::abs(target.x - camera.x) >= CameraJumpDistance) {
        if (Engine::Transform* cameraTransform = m_cameraController->CameraTransform()) {
            cameraTransform->SetPosition({target.x, target.y, camera.z});
        }
    }
    m_cameraController->MoveToPoint(target, duration);
}

// Created on first use and kept. A failed attempt is logged and stores nothing, so the next call
// tries again; callers have to expect null.
SplashSequence* WorldMap::GetSplashSequence() {
    if (SplashSequence* existing = m_splashSequence.Get()) return existing;
    auto asset =
        m_services.Assets ? m_services.Assets->Load<Brask::Frameworks::Assets::TextAsset>(SplashSequencePath) : nullptr;
    if (!asset) {
        Engine::Debug::LogError(std::string(kWorldMapLogTag) + "No \"" + SplashSequencePath +
                                "\": the map has no splash.");
        return nullptr;
    }
    Engine::GameObject* created = Engine::Templates::InstantiateText(asset->Text(), SplashSequencePath);
    SplashSequence* sequence = created != nullptr ? created->GetComponent<SplashSequence>() : nullptr;
    if (sequence == nullptr) {
        Engine::Debug::LogError(std::string(kWorldMapLogTag) + "\"" + SplashSequencePath +
                                "\" holds no splash sequence.");
        // The template did create an object, just without the needed component; it is destroyed so
        // it does not stay behind in the scene.
        if (created != nullptr) Engine::Object::Destroy(created);
        return nullptr;
    }
    Engine::Transform* parent = m_cameraController ? m_cameraController->CameraTransform() : nullptr;
    created->Transform()->SetParent(parent, false);
    created->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    // The sequence has to send on the same bus the map listens to, or OnSplashToWorldMapFinished
    // would miss its Completed event.
    if (m_services.Events) sequence->SetEvents(m_services.Events);
    if (m_cameraController) {
        for (Engine::Camera* camera : m_cameraController->GetCameras()) {
            sequence->AddCameraToDisableDuringSplashSequence(camera);
        }
    }
    m_splashSequence = sequence;
    return sequence;
}

ChapterScreenPickupPoint* WorldMap::GetCurrentPickupPoint() const {
    for (const auto& point : m_chapterPickupPoints) {
        if (point && point->PlayerIsOnPoint()) return point.Get();
    }
    return nullptr;
}

// Throws when the avatar is on no level point or the point has no level, so a caller that cannot
// rule this out should ask GetCurrentLevelPoint first.
std::string WorldMap::GetCurrentLevelID() const {
    ChapterScreenLevelPoint* point = GetCurrentLevelPoint();
    if (point == nullptr || !point->LevelProxy()) {
        throw Runtime::InvalidOperationException("The avatar stands on no level point.");
    }
    return point->LevelProxy()->LevelIdentifier();
}

void WorldMap::OnSplashToWorldMapFinished(Engine::Transform* uiRoot) {
    EndOfWorldMapMessage* message = m_endOfWorldMapMessage.Get();
    if (message == nullptr) return;
    if (m_cameraController) {
        // The message gets its camera before Init. The front entry is the main camera by the order
        // GetCameras keeps.
        std::vector<Engine::Camera*> cameras = m_cameraController->GetCameras();
        if (!cameras.empty()) message->SetWorldCamera(cameras.front());
    }
    message->Init(uiRoot);
}

void WorldMap::OnCharacterMovingToPoint(const CharacterMovingToPointEvent& event) {
    if (m_cameraController) m_cameraController->SetIsCharacterMovingToPoint(event.IsMoving);
    // A hint is considered when a move ends on a finished map with no tutorial screen open. The
    // name test below then asks that the avatar has arrived at the last unlocked point and that
    // this is one of the first two named there.
    if (!m_inited || event.IsMoving || m_tutorialScreen || m_currentHintStep > 2) return;
    ChapterScreenLevelPoint* last = GetLastUnlockedLevelPoint();
    if (last == nullptr) return;
    const std::string& name = last->GameObject()->Name();
    if ((name == "ChapterRun_1" || name == "ChapterRun_2") && event.sPoint == name) ShowGamepadHint();
}

// The stored preference counts the hints already closed. At 0 the short-press hint is shown and
// closing it stores 1; at 1 the hold hint is shown and closing it stores 2; from 2 on nothing is
// shown. The value is written on closing, so a hint that was not closed comes up again.
void WorldMap::ShowGamepadHint() {
    m_currentHintStep = Engine::PlayerPrefs::GetInt(GamepadHintPreferenceKey, 0);
    if (m_currentHintStep > 1) return;
    if (!m_tutorialScreen && m_services.TutorialScreens) {
        m_tutorialScreen = m_services.TutorialScreens->CreateUnderUIRoot();
        if (m_tutorialScreen) m_tutorialScreen->Init(false, true, 0.0f, false);
    }
    if (!m_tutorialScreen) return;
    const bool english = m_services.IsEnglish && m_services.IsEnglish();
    const bool first = m_currentHintStep == 0;
    if (first) {
        m_tutorialScreen->SetCloseInputType(StartScreen::OutInputType::InputShortPressA);
        m_tutorialScreen->SetPause(nullptr);
    } else {
        m_tutorialScreen->SetCloseInputType(StartScreen::OutInputType::InputHoldPressY);
    }
    const Engine::Vector3 sprites =
        first ? (english ? Engine::Vector3{210.0f, 0.0f, 0.0f} : Engine::Vector3{175.0f, 0.0f, 0.0f})
              : (english ? Engine::Vector3{330.0f, 450.0f, 590.0f} : Engine::Vector3{220.0f, 350.0f, 480.0f});
    Engine::GameObject* anchor = Engine::GameObject::Find(kGamepadHintAnchorName);
    // A missing anchor is logged but does not stop the hint, which is then placed with a null
    // transform.
    if (anchor == nullptr) {
        Engine::Debug::LogError(std::string(kWorldMapLogTag) + "No \"" + kGamepadHintAnchorName +
                                "\" for the gamepad hint; it points from the tutorial screen itself.");
    }
    m_tutorialScreen->PlaceZivAtTransformState(
        anchor != nullptr ? anchor->Transform() : nullptr, 0.0f, StartScreen::PointerAnimationState::ZIV_A,
        first ? "Tutorial-ZIV-WM2" : "Tutorial-ZIV-WM1", sprites, first ? 1 : 200);
    m_tutorialScreen->SetWidgetAnchor(430.0f, 230.0f);
    m_tutorialScreen->SetTopLabelState(true, first ? "Tutorial-ZIV-S7" : "Tutorial-ZIV-S6");
    m_tutorialScreen->SetLabelState(!first);
    const int32_t nextStep = first ? 1 : 2;
    // The callback captures copies of the step and the save function and not the map, so it still
    // works if the screen closes after the map is gone.
    m_tutorialScreen->SetClose([nextStep, save = m_services.SavePreferences] {
        Engine::PlayerPrefs::SetInt(GamepadHintPreferenceKey, nextStep);
        if (save) save();
    });
}

void WorldMap::Awake() {
    if (!m_chapterPointLoader) m_chapterPointLoader = GetComponent<ChapterPointLoader>();
    // The chapter cullers hear their meshes' visibility from this pass while the map exists.
    if (GetComponent<Engine::VisibilityCulling>() == nullptr) GameObject()->AddComponent<Engine::VisibilityCulling>();
}

// The keys belong to the bus in m_services, so this must run before the services are replaced.
// Clearing the keys makes a second call do nothing.
void WorldMap::RemoveHandlers() {
    if (m_services.Events && m_movingKey) m_services.Events->RemoveHandler<CharacterMovingToPointEvent>(*m_movingKey);
    if (m_services.Events && m_splashKey) {
        m_services.Events->RemoveHandler<GameStates::SplashToWorlMapAnimationEvent>(*m_splashKey);
    }
    m_movingKey.reset();
    m_splashKey.reset();
}

// The handlers capture this map, so they have to leave the bus before the map goes. The boss
// controller is shared and can live longer, so it is told to forget the map.
void WorldMap::OnDestroy() {
    RemoveHandlers();
    if (m_bossController) m_bossController->ForgetMap();
    m_onDispose.Raise();
}

// Handlers leave the old bus, then the services change, then handlers join the new bus. Without a
// bus the map hears neither avatar moves nor the end of the splash.
void WorldMap::SetServices(WorldMapServices services) {
    RemoveHandlers();
    m_services = services.Resolved();
    if (!m_services.Events) return;
    m_movingKey = m_services.Events->RegisterHandler<CharacterMovingToPointEvent>(
        std::function<void(const CharacterMovingToPointEvent&)>(
            [this](const CharacterMovingToPointEvent& e) { OnCharacterMovingToPoint(e); }));
    m_splashKey = m_services.Events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
        std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
            [this](const GameStates::SplashToWorlMapAnimationEvent& e) {
                // A skipped splash counts as a finished one, so the end-of-world message is set up
                // either way. The UI root is asked for at that moment; Resolved supplies no
                // default for it, so it can be null.
                if (e.Type == GameStates::SplashToWorlMapAnimationEventType::Completed ||
                    e.Type == GameStates::SplashToWorlMapAnimationEventType::Skipped) {
                    OnSplashToWorldMapFinished(m_services.UIRoot ? m_services.UIRoot() : nullptr);
                }
            }));
}

// Belongs before Initialize, which otherwise makes a controller of its own and initializes that
// one.
void WorldMap::SetDailyLevelLimitController(std::shared_ptr<DailySagaLevelLimitController> controller) {
    m_dailyLevelLimitController = std::move(controller);
}

ChapterPointLoader* WorldMap::GetChapterPointLoader() const { return m_chapterPointLoader.Get(); }

void WorldMap::SetChapterPointLoader(ChapterPointLoader* loader) { m_chapterPointLoader = loader; }

void WorldMap::SetPlayerAvatarController(WorldMapPlayerAvatarController* controller) {
    m_playerAvatarController = controller;
}

// A controller set before Initialize keeps it from making one. One set afterwards does not receive
// the right bound that BuildChapters gave its predecessor.
void WorldMap::SetCameraController(std::shared_ptr<ISagaMapCameraController> controller) {
    m_cameraController = std::move(controller);
}

void WorldMap::SetStartPoint(ChapterScreenLevelPoint* startPoint) { m_startPoint = startPoint; }

void WorldMap::SetActivePodMarker(Engine::GameObject* marker) { m_activePodParticleSystem = marker; }

void WorldMap::SetLevelPoints(std::vector<Engine::Ref<ChapterScreenLevelPoint>> points) {
    m_levelPoints = std::move(points);
}

// Searches by number over the whole map, not by list position. A level in a chapter that was not
// built gives null even though the catalogue has it.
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

// Searches from the end of the map, so the furthest unlocked point wins even if a point before it
// is locked.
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

// --- WorldMapKeyNavigation ---

WorldMap* WorldMapKeyNavigation::Map() { return GetComponent<WorldMap>(); }

// Takes a position in the list, counted from zero, whereas LevelPointPosition takes a total level
// number. The result is null outside the list and for an empty entry.
ChapterScreenLevelPoint* WorldMapKeyNavigation::PointAt(int32_t index) {
    WorldMap* map = Map();
    if (map == nullptr || index < 0 || static_cast<size_t>(index) >= map->GetLevelPoints().size()) return nullptr;
    return map->GetLevelPoints()[static_cast<size_t>(index)].Get();
}

std::optional<int32_t> WorldMapKeyNavigation::CurrentLevelNumber() {
    WorldMap* map = Map();
    if (map == nullptr) return std::nullopt;
    // The level the avatar stands on: the map places it there at entry without an arrival.
    WorldMapPlayerAvatarController* avatars = map->PlayerAvatarController();
    WorldMapPlayerAvatar* avatar = avatars != nullptr ? avatars->Avatar() : nullptr;
    // The cast gives null when the avatar stands on a point that is not a level point, and the
    // search by PlayerIsOnPoint takes over. On the start point the answer is 0, which differs from
    // no answer at all.
    auto* point = avatar != nullptr ? dynamic_cast<ChapterScreenLevelPoint*>(avatar->CurrentPoint()) : nullptr;
    if (point == nullptr) point = map->GetCurrentLevelPoint();
    if (point == nullptr) return std::nullopt;
    return point->TotalLevelNumber();
}

int32_t WorldMapKeyNavigation::LevelPointCount() {
    WorldMap* map = Map();
    return map != nullptr ? static_cast<int32_t>(map->GetLevelPoints().size()) : 0;
}

bool WorldMapKeyNavigation::IsLevelPointUnlocked(int32_t index) {
    ChapterScreenLevelPoint* point = PointAt(index);
    return point != nullptr && point->Unlocked();
}

// Passes the click to the pod without testing whether the level is unlocked; IsLevelPointUnlocked
// answers that for the same index.
void WorldMapKeyNavigation::ClickLevelPod(int32_t index) {
    ChapterScreenLevelPoint* point = PointAt(index);
    if (WorldMapPod* pod = point != nullptr ? point->M_visualPoint() : nullptr) pod->Clicked();
}

std::optional<Engine::Vector3> WorldMapKeyNavigation::LevelPointPosition(int32_t levelNumber) {
    WorldMap* map = Map();
    ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(levelNumber) : nullptr;
    if (point == nullptr) return std::nullopt;
    return point->Transform()->Position();
}

void WorldMapKeyNavigation::ToggleTutorialScreenElements(bool hide) {
    WorldMap* map = Map();
    if (map != nullptr && map->GUITutorialScreen()) map->GUITutorialScreen()->ToggleActiveElements(hide);
}

}  // namespace Brask::Tezra::Saga
