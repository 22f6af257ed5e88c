// The world map's build: how many chapters, where the level hider and the end-of-world message go,
// which chapters get a sign, scenery overrides, a missing scenery, the camera centring, the
// scenery blend and the gamepad hints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/WorldAnchor.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/ports/shell/TutorialScreen.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/tests/MapTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

// The ground mesh in ChapterTemplate gets this as its size along x, and the map spaces chapters by
// it, so chapter 3 is expected at x = 200. The level points at 10, 40 and 70 must stay below it,
// or a chapter's last point would lie beyond the next chapter's first.
constexpr float kChapterWidth = 100.0f;
// Used for the definitions, the level proxies and the scenery's level points alike, so the three
// counts agree. Total level numbers follow from it: chapter 1 holds levels 1 to 3, chapter 2 holds
// 4 to 6 and chapter 3 holds 7 to 9.
constexpr int32_t kWorldMapTestsLevelsPerChapter = 3;

// Stands in for the tutorial UI and keeps what the map passes to it. Setters that no test looks at
// are left empty, and nothing here closes by itself: a test plays the player's part by calling the
// stored close callback.
class RecordingTutorialScreen final : public StartScreen::GUITutorialScreen {
public:
    void Init(bool, bool, float, bool) override { calls.push_back("Init"); }
    void SetCloseInputType(StartScreen::OutInputType type) override { closeInput = type; }
    void SetExtraAreaState(bool) override {}
    void PlaceZivAtTransformState(Engine::Transform* target, float, StartScreen::PointerAnimationState,
                                  const std::string& key, Engine::Vector3 sprites, int32_t mask) override {
        // The text key goes into the same list as "Init", so one comparison checks both that the
        // hint was placed with the right text and that Init came first.
        calls.push_back(key);
        zivTarget = target;
        spritePositions = sprites;
        animationMask = mask;
    }
    void SetWidgetAnchor(float, float) override {}
    void SetTopLabelState(bool, const std::string& key) override { topLabel = key; }
    void SetLabelState(bool shown) override { labelShown = shown; }
    void SetClose(std::function<void()> onClose) override { close = std::move(onClose); }
    void SetPause(std::function<void()> onPause) override { pause = std::move(onPause); }
    void CloseButton_Click() override {}
    void HighlightElement(StartScreen::TutorialHighlightType, Engine::GameObject*, float,
                          Engine::GameObject*) override {}
    void AllowCloseTutorialAfterUserTap(bool) override {}
    void SetExited(std::function<void()>) override {}
    void CloseAfterTween() override {}
    void Destroy() override {}
    bool IsDestroyed() const override { return false; }
    void SetSpellSelect(bool) override {}
    void PlacePointerAt(Engine::Transform*, float, StartScreen::PointerAnimationState, float) override {}

    std::vector<std::string> calls;
    StartScreen::OutInputType closeInput = StartScreen::OutInputType::None;
    std::function<void()> close;
    // Starts as a callable that does nothing rather than empty. That lets a test tell a map that
    // clears the pause action (empty afterwards) from one that never touches it (still callable).
    std::function<void()> pause = [] {};
    Engine::Transform* zivTarget = nullptr;
    Engine::Vector3 spritePositions;
    int32_t animationMask = 0;
    std::string topLabel;
    bool labelShown = false;
};

// Finds no screen in the scene, so the map has to create one, and the created counter then equals
// the number of hints opened.
class TutorialScreens final : public StartScreen::ITutorialScreenProvider {
public:
    std::shared_ptr<StartScreen::GUITutorialScreen> FindInScene() override { return nullptr; }
    std::shared_ptr<StartScreen::GUITutorialScreen> CreateUnderUIRoot() override {
        ++created;
        return screen;
    }
    // CreateUnderUIRoot hands out this same object until a test replaces it. Swap in a new one
    // between hint steps, otherwise the recorded calls of the first step are still in the list
    // when the second is compared.
    std::shared_ptr<RecordingTutorialScreen> screen = std::make_shared<RecordingTutorialScreen>();
    int created = 0;
};

// A camera over a transform whose moves ease (recorded), so a jump shows on its own.
class EasingCamera final : public ISagaMapCameraController {
public:
    explicit EasingCamera(Engine::Transform* transform) : m_transform(transform) {}
    Engine::Vector3 CameraPosition() const override { return m_transform->Position(); }
    Engine::Transform* CameraTransform() const override { return m_transform; }
    std::vector<Engine::Camera*> GetCameras() const override { return {}; }
    void StartBossMove() override {}
    void EndBossMove() override {}
    bool HasMovedSinceLastPanStart() const override { return false; }
    bool IsCharacterMovingToPoint() const override { return false; }
    void SetIsCharacterMovingToPoint(bool) override {}
    bool IsInteractionEnabled() const override { return true; }
    void SetIsInteractionEnabled(bool) override {}
    bool IsVisibleInXAxis(Engine::Vector3, Engine::Bounds) const override { return true; }
    // Records the request and leaves the transform where it is. Any change of the camera's
    // position in a test therefore comes from the map writing to the transform directly, and
    // distances keep being measured from the old position.
    void MoveToPoint(Engine::Vector3 point, float duration) override { moves.emplace_back(point, duration); }
    void SetXPosOnLowerRightBounds(float) override {}
    std::vector<std::pair<Engine::Vector3, float>> moves;

private:
    Engine::Transform* m_transform;
};

// Builds a map of six chapters with three levels each, wired to real event, progress and
// configuration objects and to fake screens. Tests adjust progress, tweak, sagaMap or the map's
// own fields first and then call Build, because the chapters are laid out during that call.
class WorldMapTest : public EngineTests::EngineTest {
protected:
    WorldMapTest() {
        // Some map state is static and outlives a test, the culling switch among it. Resetting it
        // here and again in the destructor keeps the tests independent of their order.
        ResetSagaMapSharedState();
        // Well above the 18 levels that six chapters of three provide, so the end of the playable
        // levels falls outside the map. Tests about the hider lower it to 4.
        progress->TotalLevelCountDuringLastSession = 100;
        tweak->OnlyLoadPlayableChapters = true;
        // With this at 1, a player on level 5 (chapter 2) gets chapters 1 to 3.
        tweak->NumberOfExtraChaptersToLoad = 1;
        for (int32_t i = 0; i < 6; ++i) {
            auto definition = std::make_shared<ChapterDefinition>();
            definition->ChapterNumber = i + 1;
            definition->ChapterName = "Chapter" + std::to_string(i + 1);
            // Only the number of entries matters here; the level proxies themselves come from
            // LevelsOf in Build.
            definition->LevelFileNames = std::vector<std::string>(kWorldMapTestsLevelsPerChapter, "level");
            chapters.push_back(definition);
        }
        map = MakeWith<WorldMap>("WorldMap");
        startPoint = MakeWith<ChapterScreenLevelPoint>("StartPoint");
        map->SetStartPoint(startPoint);
        message = MakeWith<EndOfWorldMapMessage>("EndOfWorld");
        map->m_endOfWorldMapMessage = message;
        camera = MakeWith<ChapterCameraController>("MapCamera");
        camera->m_mainCamera = camera->GameObject()->AddComponent<Engine::Camera>();
        camera->m_lowerRightBounds = Make("LowerRightBounds")->Transform();
        map->m_chapterCameraController = camera;
        // Templates are matched to chapters by index, one for each of the six definitions.
        // Shortening this list is how a test leaves a later chapter without scenery.
        for (int32_t i = 0; i < 6; ++i) map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    }
    ~WorldMapTest() override {
        // The hint counter is a stored preference, so without this a later test could start with
        // hints already counted as seen.
        Engine::PlayerPrefs::DeleteKey(WorldMap::GamepadHintPreferenceKey);
        ResetSagaMapSharedState();
    }

    // Makes a scenery object complete enough to be laid out: a ground mesh that gives the width,
    // three level points, a sign and a hider. The sign and the hider are templates, so a built
    // chapter's own sign or hider may still be null, which the tests check.
    WorldMapChapter* ChapterTemplate(const std::string& name) {
        Engine::GameObject* object = Make(name);
        auto* chapter = object->AddComponent<WorldMapChapter>();
        auto* ground = object->AddComponent<Engine::MeshRenderer>();
        ground->SetLocalBounds(Engine::Bounds({0.0f, 0.0f, 0.0f}, {kChapterWidth, 10.0f, 1.0f}));
        chapter->m_groundMeshRenderer = ground;
        for (int32_t i = 0; i < kWorldMapTestsLevelsPerChapter; ++i) {
            // Numbering restarts in each template, so the names are unique within a chapter but
            // not across the map. The hint tests send these names in CharacterMovingToPointEvent,
            // so renaming the points breaks them.
            auto* point = MakeWith<ChapterScreenLevelPoint>("ChapterRun_" + std::to_string(i + 1));
            point->Transform()->SetParent(object->Transform(), false);
            // Gives local x of 10, 40 and 70. With chapter 2 starting at 100, its first point
            // (level 4) lies at 110.
            point->Transform()->SetLocalPosition({10.0f + 30.0f * static_cast<float>(i), 0.0f, 0.0f});
            chapter->m_chapterLevelPoints.emplace_back(point);
        }
        chapter->m_chapterSignTemplate = Make("Sign");
        chapter->m_levelHiderTemplate = Make("Hider");
        return chapter;
    }

    // Wires the services and initializes whatever map currently points to, so a test can assign a
    // new WorldMap and call this again. The configuration objects are passed as shared pointers,
    // and cheat drives the developer switch that unlocks all levels.
    void Build(bool cheat = false) {
        WorldMapServices services;
        services.Progress = progress;
        services.Events = events;
        services.TweakData = tweak;
        services.SagaMap = sagaMap;
        services.TutorialScreens = tutorials;
        services.IsEnglish = [] { return true; };
        services.SavePreferences = [this] { ++saves; };
        // Reads the member when the map asks for it, so uiRoot can be set by the test at any time
        // before it is needed. It stays null in tests that don't need a UI parent.
        services.UIRoot = [this] { return uiRoot; };
        services.Advisor = [] { return nullptr; };
        services.UnlockLevelsCheat = [cheat] { return cheat; };
        services.Levels.Chapters.assign(chapters.begin(), chapters.end());
        // Ids combine the chapter and the place within it, for example C2L1 for total level 4, so
        // they stay unique across the map.
        services.Levels.LevelsOf = [](const ChapterDefinition& chapter) {
            std::vector<std::shared_ptr<Level::LevelProxy>> levels;
            for (int32_t i = 0; i < kWorldMapTestsLevelsPerChapter; ++i) {
                MapTests::LevelTraits traits;
                traits.id = "C" + std::to_string(chapter.ChapterNumber) + "L" + std::to_string(i + 1);
                levels.push_back(MapTests::MakeProxy(traits));
            }
            return levels;
        };
        // Services go in first, since Initialize builds the chapters from them.
        map->SetServices(services);
        map->Initialize(nullptr, nullptr);
    }

    int32_t BuiltChapters() const {
        int32_t built = 0;
        // A slot stays in the list with an empty entry when its chapter has no scenery, so the
        // list's size alone would overstate what was built.
        for (const auto& chapter : map->Chapters()) built += chapter ? 1 : 0;
        return built;
    }
    bool AnyHider() const {
        for (const auto& chapter : map->Chapters()) {
            if (chapter && chapter->LevelHider() != nullptr) return true;
        }
        return false;
    }

    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<SagaMapConfiguration> sagaMap = std::make_shared<SagaMapConfiguration>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<TutorialScreens> tutorials = std::make_shared<TutorialScreens>();
    std::vector<std::shared_ptr<ChapterDefinition>> chapters;
    ChapterCameraController* camera = nullptr;
    WorldMap* map = nullptr;
    ChapterScreenLevelPoint* startPoint = nullptr;
    EndOfWorldMapMessage* message = nullptr;
    int saves = 0;
    Engine::Transform* uiRoot = nullptr;
};

// Level 5 lies in chapter 2 and one extra chapter is loaded, which makes three chapters and 3 x 3
// = 9 level points. GetLevelPoint takes the total level number starting at 1, not an index.
TEST_F(WorldMapTest, OnlyTheChaptersUpToTheLastUnlockedLevelAndOneMoreAreBuilt) {
    progress->SetLastLevelUnlocked(5);
    Build();
    EXPECT_EQ(map->VisuallyUnlockedChapters(), 3);
    EXPECT_EQ(BuiltChapters(), 3);
    ASSERT_EQ(map->GetLevelPoints().size(), 9u);
    EXPECT_EQ(map->GetLevelPoint(9)->TotalLevelNumber(), 9);
    EXPECT_FLOAT_EQ(map->Chapters()[2]->Transform()->Position().x, 2 * kChapterWidth);
    EXPECT_EQ(startPoint->NextPoint(), map->GetLevelPoint(1)) << "the chain begins at the start point";
    EXPECT_EQ(map->GetLevelPoint(3)->NextPoint(), map->GetLevelPoint(4)) << "chapters link on";
    EXPECT_EQ(map->GetLevelPoint(9)->NextPoint(), map->GetLevelPoint(9)) << "the last point ends the chain";
    EXPECT_EQ(map->GetLastUnlockedLevelPoint(), map->GetLevelPoint(5));
    EXPECT_TRUE(map->IsInitialized());
}

TEST_F(WorldMapTest, TheDeveloperSwitchBuildsEveryChapterWithoutHider) {
    progress->SetLastLevelUnlocked(1);
    // The same limit of 4 produces a hider in the test below, so its absence here shows that the
    // switch overrides the limit.
    progress->TotalLevelCountDuringLastSession = 4;
    Build(true);
    EXPECT_EQ(BuiltChapters(), 6);
    EXPECT_FALSE(AnyHider());
    // Index 4 is the fifth of the six built chapters, so the message is placed from the last level
    // point of the chapter before the final one, shifted by 20 in x and 2 in y.
    const Engine::Vector3 fifthChapterEnd = map->Chapters()[4]->LevelPoints().back()->Transform()->Position();
    EXPECT_FLOAT_EQ(message->Transform()->Position().x, fifthChapterEnd.x + 20.0f);
    EXPECT_FLOAT_EQ(message->Transform()->Position().y, fifthChapterEnd.y + 2.0f);
    for (const auto& chapter : map->Chapters()) EXPECT_NE(chapter->ChapterSign(), nullptr);
}

// With a limit of 4, the hide level is the first level of chapter 2 (levels 4 to 6). The hider and
// the camera's right-hand bound share that point's x, and the message sits 50 units further right.
// Chapter 3 starts at level 7, beyond the limit, so it is built but gets no sign.
TEST_F(WorldMapTest, AHideLevelOnAChapterFirstLevelPutsHiderAndCameraBoundThere) {
    progress->SetLastLevelUnlocked(4);
    progress->TotalLevelCountDuringLastSession = 4;
    Build();
    ASSERT_EQ(BuiltChapters(), 3);
    const float firstOfChapter2 = map->GetLevelPoint(4)->Transform()->Position().x;
    ASSERT_NE(map->Chapters()[1]->LevelHider(), nullptr);
    EXPECT_FLOAT_EQ(map->Chapters()[1]->LevelHider()->Transform()->Position().x, firstOfChapter2);
    EXPECT_FLOAT_EQ(camera->m_lowerRightBounds->Position().x, firstOfChapter2);
    EXPECT_FLOAT_EQ(message->Transform()->Position().x, firstOfChapter2 + 50.0f);
    EXPECT_TRUE(message->ShouldBeVisible());
    EXPECT_NE(map->Chapters()[1]->ChapterSign(), nullptr);
    EXPECT_EQ(map->Chapters()[2]->ChapterSign(), nullptr) << "chapter 3 begins past the last playable level";
    EXPECT_FALSE(map->GetLevelPoint(5)->Unlocked());
}

TEST_F(WorldMapTest, SceneryOverridesApplyOnlyToAMatchingKey) {
    progress->SetLastLevelUnlocked(1);
    map->m_chapterOverrides.push_back({"Winter", {ChapterTemplate("WinterScenery"), {}}});
    sagaMap->AlternativeChapters = {ChapterOverrideData{"Summer", 2, "Other"}};
    Build();
    // This check alone can't tell the two apart, because "WinterScenery" also contains "Scenery".
    // The next line is what proves that the default was used.
    EXPECT_NE(map->Chapters()[1]->GameObject()->Name().find("Scenery"), std::string::npos);
    EXPECT_EQ(map->Chapters()[1]->GameObject()->Name().find("Winter"), std::string::npos);

    sagaMap->AlternativeChapters = {ChapterOverrideData{"Winter", 2, "Other"}};
    // This map gets no start point, end message or camera controller, so Build also has to work
    // without them. Two templates are enough: level 1 is in chapter 1, and one extra chapter
    // follows.
    map = MakeWith<WorldMap>("WorldMap2");
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    map->m_chapterOverrides.push_back({"Winter", {ChapterTemplate("WinterScenery"), {}}});
    Build();
    EXPECT_NE(map->Chapters()[1]->GameObject()->Name().find("Winter"), std::string::npos);
}

TEST_F(WorldMapTest, AChapterWithoutSceneryIsSkippedAndReportedOnce) {
    progress->SetLastLevelUnlocked(5);
    // Leaves scenery for chapters 1 and 2 only, while progress at level 5 still asks for three
    // chapters.
    map->m_chapterTemplates.resize(2);
    map->m_chapterOverrides.push_back({"Winter", {ChapterTemplate("WinterScenery"), {}}});
    sagaMap->AlternativeChapters = {ChapterOverrideData{"Winter", 3, "Other"}};
    auto* onScreen = MakeWith<WorldMapOnScreenManager>("OnScreen");
    onScreen->m_chapterBlendDistance = 20.0f;
    map->m_onScreenManager = onScreen;
    // Has to exist before Build, since the error is logged during the build.
    TestSupport::ExpectLoggedErrors expected("no scenery template");
    Build();
    EXPECT_TRUE(WorldMap::HasReportedMissingScenery());
    // The third slot is kept but empty, so indexes still match chapter numbers, while only the 2 x
    // 3 = 6 points of the real chapters are counted.
    ASSERT_EQ(map->Chapters().size(), 3u);
    EXPECT_FALSE(map->Chapters()[2]) << "an override does not stand in for a missing default scenery";
    EXPECT_EQ(map->GetLevelPoints().size(), 6u);
    int blends = 0;
    events->RegisterHandler<ChapterSceneryBlendEventArgs>(std::function<void(const ChapterSceneryBlendEventArgs&)>(
        [&](const ChapterSceneryBlendEventArgs&) { ++blends; }));
    for (int i = 0; i < 6; ++i) loop.Step(kFrame);
    EXPECT_EQ(blends, 4) << "two of every three frames, past the empty slot";
}

// The view centre at x = 95 is 5 units short of chapter 2's start at 100. The other chapter's
// weight is (20 - 5) / 20 / 2 = 0.375 and the closest one keeps 1 - 0.375 = 0.625, so the two add
// up to 1. The halving means that both would weigh 0.5 right at the border.
TEST_F(WorldMapTest, TheBlendWeighsTheChapterNearestTheViewCentre) {
    progress->SetLastLevelUnlocked(5);
    auto* onScreen = MakeWith<WorldMapOnScreenManager>("OnScreen");
    onScreen->m_chapterBlendDistance = 20.0f;
    onScreen->Transform()->SetPosition({95.0f, 0.0f, 0.0f});
    map->m_onScreenManager = onScreen;
    Build();
    std::vector<ChapterSceneryBlendEventArgs> blends;
    events->RegisterHandler<ChapterSceneryBlendEventArgs>(std::function<void(const ChapterSceneryBlendEventArgs&)>(
        [&](const ChapterSceneryBlendEventArgs& e) { blends.push_back(e); }));
    // Blend events go out on two of every three frames, so three steps are sure to include one
    // wherever the cycle starts.
    loop.Step(kFrame);
    loop.Step(kFrame);
    loop.Step(kFrame);
    ASSERT_FALSE(blends.empty());
    const ChapterSceneryBlendEventArgs& blend = blends.back();
    EXPECT_EQ(blend.ClosestChapter, map->Chapters()[0].Get());
    EXPECT_EQ(blend.OtherChapter, map->Chapters()[1].Get());
    EXPECT_FLOAT_EQ(blend.OtherBlend, 0.375f) << "5 units from the edge of a 20-unit blend, halved";
    EXPECT_FLOAT_EQ(blend.ClosestBlend, 0.625f);
}

// The points at 1799 and 1800 bracket the distance from which the camera is moved at once instead
// of only eased. Both are measured from x = 0, because EasingCamera never carries out the first
// move; if it did, the second point would be one unit away and no jump would follow.
TEST_F(WorldMapTest, APointFarAwayMakesTheCameraJumpBeforeTheMove) {
    progress->SetLastLevelUnlocked(1);
    Engine::Transform* cameraTransform = Make("EasedCamera")->Transform();
    cameraTransform->SetPosition({0.0f, 0.0f, -10.0f});
    auto eased = std::make_shared<EasingCamera>(cameraTransform);
    map->SetCameraController(eased);
    Build();
    Engine::Transform* near = Make("Near")->Transform();
    near->SetPosition({1799.0f, 3.0f, 0.0f});
    map->CenterCameraOnPoint(near, 0.5f);
    EXPECT_FLOAT_EQ(cameraTransform->Position().x, 0.0f) << "1799 units away: no jump";
    // A count of exactly one also shows that Build itself asked for no camera move.
    ASSERT_EQ(eased->moves.size(), 1u);
    EXPECT_FLOAT_EQ(eased->moves[0].first.x, 1799.0f);
    EXPECT_FLOAT_EQ(eased->moves[0].second, 0.5f);

    Engine::Transform* far = Make("Far")->Transform();
    far->SetPosition({1800.0f, 4.0f, 0.0f});
    map->CenterCameraOnPoint(far, 0.5f);
    EXPECT_FLOAT_EQ(cameraTransform->Position().x, 1800.0f);
    EXPECT_FLOAT_EQ(cameraTransform->Position().y, 4.0f);
    EXPECT_FLOAT_EQ(cameraTransform->Position().z, -10.0f) << "the jump keeps the camera's depth";
    EXPECT_EQ(eased->moves.size(), 2u) << "and the move still follows";
}

// The stored counter picks the step: 0 gives the short-press A hint, 1 gives the hold-Y hint and 2
// gives none. It goes up when the screen's close callback runs, not when the hint opens, and the
// preferences are saved at that moment.
TEST_F(WorldMapTest, TheGamepadHintShowsOnTheFirstLevelsUntilSeenTwice) {
    progress->SetLastLevelUnlocked(1);
    // The button is never handed to the map, which has to find it in the scene, so its name
    // matters here.
    Engine::GameObject* infoButton = Make("ButtonInfoTopLeft");
    Build();
    // Progress is at level 1, so the avatar heading for the chapter's second point must not open a
    // hint.
    events->Send(CharacterMovingToPointEvent{false, "ChapterRun_2"});
    EXPECT_EQ(tutorials->created, 0) << "not the last unlocked point";
    events->Send(CharacterMovingToPointEvent{false, "ChapterRun_1"});
    ASSERT_EQ(tutorials->created, 1);
    const RecordingTutorialScreen& screen = *tutorials->screen;
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"Init", "Tutorial-ZIV-WM2"}));
    EXPECT_EQ(screen.closeInput, StartScreen::OutInputType::InputShortPressA);
    EXPECT_FALSE(screen.pause) << "the first step clears the screen's pause action";
    EXPECT_EQ(screen.zivTarget, infoButton->Transform()) << "the hint points at the info button";
    EXPECT_EQ(screen.spritePositions, Engine::Vector3(210.0f, 0.0f, 0.0f));
    EXPECT_EQ(screen.animationMask, 1);
    EXPECT_EQ(screen.topLabel, "Tutorial-ZIV-S7");
    EXPECT_FALSE(screen.labelShown);
    // Calls the callback the map registered through SetClose, as the real screen would when the
    // player dismisses it.
    tutorials->screen->close();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(WorldMap::GamepadHintPreferenceKey, 0), 1);
    EXPECT_EQ(saves, 1);

    // The second step on a new map: the hold-Y hint, with the pause action left alone.
    tutorials->screen = std::make_shared<RecordingTutorialScreen>();
    // A new map is needed because the step is tested from a fresh build that knows about the first
    // hint only through the stored preference.
    map = MakeWith<WorldMap>("WorldMapStep2");
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    Build();
    events->Send(CharacterMovingToPointEvent{false, "ChapterRun_1"});
    ASSERT_EQ(tutorials->created, 2);
    EXPECT_EQ(tutorials->screen->calls, (std::vector<std::string>{"Init", "Tutorial-ZIV-WM1"}));
    EXPECT_EQ(tutorials->screen->closeInput, StartScreen::OutInputType::InputHoldPressY);
    EXPECT_TRUE(tutorials->screen->pause);
    EXPECT_EQ(tutorials->screen->zivTarget, infoButton->Transform());
    EXPECT_EQ(tutorials->screen->spritePositions, Engine::Vector3(330.0f, 450.0f, 590.0f));
    EXPECT_EQ(tutorials->screen->animationMask, 200);
    EXPECT_TRUE(tutorials->screen->labelShown);
    tutorials->screen->close();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(WorldMap::GamepadHintPreferenceKey, 0), 2);

    // Sets the counter outright, so this last part starts from two seen hints even if the close
    // callback above failed to count.
    Engine::PlayerPrefs::SetInt(WorldMap::GamepadHintPreferenceKey, 2);
    map = MakeWith<WorldMap>("WorldMap2");
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    map->m_chapterTemplates.push_back({ChapterTemplate("Scenery"), {}});
    Build();
    events->Send(CharacterMovingToPointEvent{false, "ChapterRun_1"});
    EXPECT_EQ(tutorials->created, 2) << "seen twice";
    EXPECT_EQ(map->GUITutorialScreen(), nullptr);
}

// Started must not create the widget, while Skipped does. The later Completed has to find the
// existing widget and leave it alone, since both events can mark the end of the splash.
TEST_F(WorldMapTest, TheEndOfWorldMessageGetsItsWidgetOnceTheSplashHasGivenWayToTheMap) {
    progress->SetLastLevelUnlocked(1);
    uiRoot = Make("UIRoot")->Transform();
    message->m_messageTemplate = Make("MessageTemplate");
    Build();
    events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Started));
    EXPECT_EQ(message->Widget(), nullptr);
    events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
    ASSERT_NE(message->Widget(), nullptr);
    EXPECT_EQ(message->Widget()->Transform()->Parent(), uiRoot);
    // The widget lives under the UI root rather than under the message, so this anchor is what
    // ties it to the message's place in the world.
    auto* anchor = message->Widget()->GetComponent<Engine::Widgets::WorldAnchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Target(), message->Transform());
    Engine::GameObject* widget = message->Widget();
    events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Completed));
    EXPECT_EQ(message->Widget(), widget) << "made once";
    message->SetVisible(false);
    // The widget is not a child of the message, so hiding the message has to switch the widget off
    // explicitly.
    EXPECT_FALSE(widget->ActiveSelf());
}

// Sends the event that opens a hint on a live map at level 1 with nothing seen yet. A handler left
// registered would run on a destroyed object.
TEST_F(WorldMapTest, DestroyingTheMapLetsGoOfItsHandlersAndRaisesOnDispose) {
    progress->SetLastLevelUnlocked(1);
    Build();
    int disposed = 0;
    Runtime::Connection connection = map->OnDispose().Subscribe([&] { ++disposed; });
    Engine::Object::Destroy(map->GameObject());
    // The frame step lets the destruction finish before the dispose count is checked.
    loop.Step(kFrame);
    EXPECT_EQ(disposed, 1);
    events->Send(CharacterMovingToPointEvent{false, "ChapterRun_1"});
    EXPECT_EQ(tutorials->created, 0) << "the destroyed map no longer hears the avatar";
}

// The service locator holds the bus only while the component is added and is cleared before the
// event is sent. The culler can react only if it registered at the moment it was added, without a
// SetServices call.
TEST_F(WorldMapTest, ACullerCopiedIntoTheMapHearsTheGamesBus) {
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    Engine::GameObject* mesh = Make("ChapterMesh");
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->SetLocalBounds(Engine::Bounds({}, {10.0f, 4.0f, 2.0f}));
    mesh->AddComponent<WorldMapChapterCuller>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    events->Send(AllChaptersLoadedAndInitializedEvent{});
    // A size of 10 gives a half-width of 5, which the culler widens to 5.05 once the chapters are
    // loaded.
    EXPECT_FLOAT_EQ(renderer->LocalBounds().Extents().x, 5.05f);
}

TEST_F(WorldMapTest, ACullerSwitchesItsPartsWithItsMeshVisibilityWhileCullingIsAllowed) {
    Engine::GameObject* mesh = Make("ChapterMesh");
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->SetLocalBounds(Engine::Bounds({}, {10.0f, 4.0f, 2.0f}));
    auto* culler = mesh->AddComponent<WorldMapChapterCuller>();
    Engine::GameObject* part = Make("Trees");
    culler->m_sceneObjectsToCull.emplace_back(part);
    // Hands over the bus directly, the other way for a culler to get it besides the service
    // locator.
    culler->SetServices(events, nullptr);

    events->Send(AllChaptersLoadedAndInitializedEvent{});
    EXPECT_FLOAT_EQ(renderer->LocalBounds().Extents().x, 5.05f);
    // The height keeps its half-size of 2, so the bounds grow in x but not in y.
    EXPECT_FLOAT_EQ(renderer->LocalBounds().Extents().y, 2.0f);

    // Changing the renderer's visibility is what drives the culler; the test never calls the
    // culler to switch the part.
    renderer->SetVisible(false);
    EXPECT_FALSE(part->ActiveSelf());
    renderer->SetVisible(true);
    EXPECT_TRUE(part->ActiveSelf());
    EXPECT_TRUE(culler->HasBeenInsideFrustum());

    // This switch is static and applies to all cullers. The part was left active just above, so it
    // has to stay active when the mesh goes out of view.
    WorldMapChapterCuller::SetAllowCulling(false);
    renderer->SetVisible(false);
    EXPECT_TRUE(part->ActiveSelf()) << "culling switched off";
    ResetSagaMapSharedState();
    EXPECT_TRUE(WorldMapChapterCuller::AllowCulling());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
