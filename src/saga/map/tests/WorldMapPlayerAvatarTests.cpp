// The avatar on a built map: where it starts, the entry action's hop after a completed level, a
// move asked for during a hop, the daily limit that keeps it in place (its pickup still collected,
// the advisor and the back button), taps on a level behind a pickup, and the fallback bird.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapGiveStarsAnimator.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/tests/MapTestSupport.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/saga/SagaMapEvents.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {
namespace {

using GameStates::ChapterScreenEntryAction;

// With the fixture's six chapters this gives total levels 1 to 18, so level 10, the highest one a
// test expects, is the first of chapter 4, and levels 1 to 3 all lie in chapter 1.
constexpr int32_t kLevelsPerChapter = 3;
constexpr float kHopSeconds = 0.5f;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The constructor wires map, point loader, avatar and avatar controller together but leaves the
// map empty. A test first sets the progress, the daily limit, the advisor or the stars, then calls
// Build, then starts PerformEntryAction on the controller and steps frames. Build does not start
// the entry action itself, so a test that leaves it out sees the avatar resting on its start
// point.
class WorldMapPlayerAvatarTest : public EngineTests::EngineTest {
protected:
    WorldMapPlayerAvatarTest() {
        // Done here and again in the destructor, so that shared map state neither comes in from an
        // earlier test nor goes on to a later one.
        ResetSagaMapSharedState();
        // Far above the 18 levels on the map, so the last playable level holds the avatar back
        // only in the test that lowers this number.
        progress->TotalLevelCountDuringLastSession = 100;
        tweak->OnlyLoadPlayableChapters = true;
        tweak->NumberOfExtraChaptersToLoad = 1;
        for (int32_t i = 0; i < 6; ++i) {
            auto definition = std::make_shared<ChapterDefinition>();
            definition->ChapterNumber = i + 1;
            definition->LevelFileNames = std::vector<std::string>(kLevelsPerChapter, "level");
            chapters.push_back(definition);
        }
        map = MakeWith<WorldMap>("WorldMap");
        map->SetStartPoint(MakeWith<ChapterScreenLevelPoint>("LevelZero"));
        map->SetCameraController(camera);
        // One scenery template for each of the six chapter definitions pushed above; the two
        // counts have to stay equal.
        for (int32_t i = 0; i < 6; ++i) map->m_chapterTemplates.push_back({ChapterTemplate(), {}});
        loader = map->GameObject()->AddComponent<ChapterPointLoader>();
        loader->m_chapterScreenPickupPointTemplate = MapTests::MakePickupPointTemplate();
        map->SetChapterPointLoader(loader);

        Engine::GameObject* figure = Make("Avatar");
        // The object stays inactive until the tween, the fallback identifier and the services are
        // in place, so the avatar finds them all when it becomes active.
        figure->SetActive(false);
        auto* tween = figure->AddComponent<Engine::PositionTween>();
        tween->SetDuration(kHopSeconds);
        // The tween starts switched off, so nothing moves before a hop. Its 0.5 s are 25 frames of
        // 0.02 s, which is why a test that steps 30 frames sees the hop end.
        tween->SetEnabled(false);
        avatar = figure->AddComponent<WorldMapPlayerAvatar>();
        avatar->m_fallBackAvatarIdentifier = "FallbackBird";
        // Records the identifier asked for and returns no object. The hops are still played on the
        // avatar's own object, so the tests need no bird model.
        avatar->SetServices({events, progress, nullptr, [this](const std::string& birdId, float, Engine::Transform*) {
                                 figures.push_back(birdId);
                                 return static_cast<Engine::GameObject*>(nullptr);
                             }});
        figure->SetActive(true);
        controller = MakeWith<WorldMapPlayerAvatarController>("Avatars");
        controller->m_player = avatar;
        // Text lookup hands back the key itself, which lets a test compare the advisor's text with
        // a key instead of a translation.
        controller->SetServices({nullptr, [](const std::string& key) { return key; }, nullptr, [](bool) {}});
        // The star count is read through the captured fixture when the animator asks for it, so a
        // test may set starsGained after this constructor has run.
        controller->StarAnimator()->SetServices(
            {[] { return nullptr; }, [this] { return starsGained; }, nullptr, [] {}});
        map->SetPlayerAvatarController(controller);
    }
    ~WorldMapPlayerAvatarTest() override { ResetSagaMapSharedState(); }

    WorldMapChapter* ChapterTemplate() {
        Engine::GameObject* object = Make("Scenery");
        auto* chapter = object->AddComponent<WorldMapChapter>();
        auto* ground = object->AddComponent<Engine::MeshRenderer>();
        ground->SetLocalBounds(Engine::Bounds({0.0f, 0.0f, 0.0f}, {100.0f, 10.0f, 1.0f}));
        chapter->m_groundMeshRenderer = ground;
        for (int32_t i = 0; i < kLevelsPerChapter; ++i) {
            // Points are named from 1 and stand at x = 10, 40 and 70 inside their chapter.
            // Positions within a chapter differ, so CameraMovedTo can tell one level from its
            // neighbour.
            auto* point = MakeWith<ChapterScreenLevelPoint>("Point_" + std::to_string(i + 1));
            point->Transform()->SetParent(object->Transform(), false);
            point->Transform()->SetLocalPosition({10.0f + 30.0f * static_cast<float>(i), 0.0f, 0.0f});
            chapter->m_chapterLevelPoints.emplace_back(point);
        }
        chapter->m_levelHiderTemplate = Make("Hider");
        return chapter;
    }

    // Hands the map its services and initialises it from a menu state made of the three arguments.
    // The services that capture the fixture read its members when called, so dailyLimit and
    // advisor should be set before this runs. It may be called more than once in a test, each time
    // with the progress as it then stands.
    void Build(ChapterScreenEntryAction action, bool completed, int32_t level) {
        WorldMapServices services;
        services.Progress = progress;
        services.Events = events;
        services.TweakData = tweak;
        services.SagaMap = std::make_shared<SagaMapConfiguration>();
        services.IsEnglish = [] { return true; };
        services.SavePreferences = [] {};
        services.UIRoot = [] { return nullptr; };
        services.Advisor = [this] { return advisor; };
        services.UnlockLevelsCheat = [] { return false; };
        services.Levels.Chapters.assign(chapters.begin(), chapters.end());
        services.Levels.LevelsOf = [](const ChapterDefinition& chapter) {
            std::vector<std::shared_ptr<Level::LevelProxy>> levels;
            for (int32_t i = 0; i < kLevelsPerChapter; ++i) {
                MapTests::LevelTraits traits;
                // Identifiers look like "C1L2". CompletedUpTo writes its scores under the same
                // form, and a score counts for a level only if the two match.
                traits.id = "C" + std::to_string(chapter.ChapterNumber) + "L" + std::to_string(i + 1);
                levels.push_back(MapTests::MakeProxy(traits));
            }
            return levels;
        };
        services.MakeDailyLevelLimit = [this]() -> std::shared_ptr<DailySagaLevelLimitController> {
            // Without a limit configuration the map gets no limit controller at all, which is the
            // normal case for these tests.
            if (!dailyLimit) return nullptr;
            return std::make_shared<DailySagaLevelLimitController>(dailyLimit, nullptr, nullptr);
        };
        map->SetServices(services);
        // Kept in a member because the map receives only a raw pointer to it, and because the
        // tests pass the same state on to PerformEntryAction.
        menuState = std::make_shared<GameStates::MenuStateInfo>(action, completed, level, false, false);
        map->Initialize(nullptr, menuState.get());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kFrame);
    }
    // Gives -1 when the avatar stands on no point or on one that is not a level point. The current
    // point changes when a hop begins, not when it lands, so this already names the target while
    // IsMoving is true.
    int32_t AvatarLevel() const {
        auto* point = dynamic_cast<ChapterScreenLevelPoint*>(avatar->CurrentPoint());
        return point != nullptr ? point->TotalLevelNumber() : -1;
    }
    // Looks through all the recorded camera moves, not just the last one. Both position and
    // duration must match exactly; the duration of 1 s is what tells the entry pan from a move
    // that merely centres the camera.
    bool CameraMovedTo(int32_t level, float duration) const {
        const Engine::Vector3 at = map->GetLevelPoint(level)->Transform()->Position();
        for (const auto& [point, seconds] : camera->moves) {
            if (point == at && seconds == duration) return true;
        }
        return false;
    }
    // Levels 1 to `completed` beaten once each, the next one unlocked.
    void CompletedUpTo(int32_t completed) {
        // With 2 completed, level 3 is the last unlocked and the avatar is saved at level 2.
        progress->SetLastLevelUnlocked(completed + 1);
        progress->SetLevelPlayerIsAt(completed);
        for (int32_t level = 1; level <= completed; ++level) {
            auto score = std::make_shared<Player::LevelScore>();
            // The chapter part is fixed, so this helper suits 1 to 3 completed levels. Total level
            // 4 is "C2L1" on the built map, not "C1L4".
            score->LevelID = "C1L" + std::to_string(level);
            score->TimesCompleted = 1;
            score->Stars = 3;
            progress->NewLevelScores.Add(score);
        }
    }

    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    MapTests::LocatedLevelPickups levelPickups;
    std::shared_ptr<MapTests::RecordingCamera> camera = std::make_shared<MapTests::RecordingCamera>();
    std::shared_ptr<FakeConfigurationDataProvider<SagaMapConfiguration>> dailyLimit;
    std::vector<std::shared_ptr<ChapterDefinition>> chapters;
    std::shared_ptr<GameStates::MenuStateInfo> menuState;
    WorldMap* map = nullptr;
    ChapterPointLoader* loader = nullptr;
    WorldMapPlayerAvatar* avatar = nullptr;
    WorldMapPlayerAvatarController* controller = nullptr;
    UI::GUIAdvisorCharacter* advisor = nullptr;
    std::vector<std::string> figures;
    int32_t starsGained = 0;
};

// The rows cover three ways to a start. With 11 levels unlocked and the saved position at 1 or 0,
// the avatar starts at 10, just before the last unlocked level, but with 10 unlocked it stays at
// the saved 1. After a completed level the menu's level wins, so 4 is taken over the saved 2. A
// saved 0 with 5 unlocked gives the point numbered 0.
TEST_F(WorldMapPlayerAvatarTest, TheStartPointFollowsTheProgressAndTheEntryAction) {
    struct Case {
        ChapterScreenEntryAction action;
        bool completed;
        int32_t menuLevel;
        int32_t lastUnlocked;
        int32_t playerIsAt;
        int32_t expected;
    };
    const Case cases[] = {
        {ChapterScreenEntryAction::None, false, 0, 11, 1, 10},
        {ChapterScreenEntryAction::None, false, 0, 11, 0, 10},
        {ChapterScreenEntryAction::None, false, 0, 10, 1, 1},
        {ChapterScreenEntryAction::None, false, 0, 5, 3, 3},
        {ChapterScreenEntryAction::MovePlayerToNextPoint, true, 4, 5, 2, 4},
        {ChapterScreenEntryAction::MovePlayerToNextPoint, false, 0, 5, 0, 0},
    };
    // Every row initialises the same map again, so the start has to be worked out anew and not
    // kept from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastUnlocked) + " / " + std::to_string(c.playerIsAt));
        progress->SetLastLevelUnlocked(c.lastUnlocked);
        progress->SetLevelPlayerIsAt(c.playerIsAt);
        Build(c.action, c.completed, c.menuLevel);
        ASSERT_NE(controller->PlayerStartPoint(), nullptr);
        EXPECT_EQ(controller->PlayerStartPoint()->TotalLevelNumber(), c.expected);
        EXPECT_EQ(avatar->CurrentPoint(), controller->PlayerStartPoint());
        EXPECT_FALSE(avatar->IsMoving());
    }
}

// No Build here: wiring and activating the avatar in the constructor is enough to request exactly
// one figure and to store the identifier.
TEST_F(WorldMapPlayerAvatarTest, APlayerWithoutAnAvatarBirdGetsTheFallbackWrittenIntoTheProgress) {
    EXPECT_EQ(figures, std::vector<std::string>{"FallbackBird"});
    EXPECT_EQ(progress->AvatarIdentifier, "FallbackBird");
}

TEST_F(WorldMapPlayerAvatarTest, AfterACompletedLevelTheStarsComeFirstThenThePanThenTheHop) {
    CompletedUpTo(2);
    starsGained = 2;
    Build(ChapterScreenEntryAction::MovePlayerToNextPoint, true, 2);
    ASSERT_EQ(AvatarLevel(), 2);
    EXPECT_TRUE(map->GetLevelPoint(3)->IsLatestUnlocked());
    controller->StartCoroutine(controller->PerformEntryAction(menuState));
    Frames(20);
    EXPECT_FALSE(CameraMovedTo(3, 1.0f)) << "the stars' 0.5 s come first";
    Frames(6);
    EXPECT_TRUE(CameraMovedTo(3, 1.0f));
    Frames(45);
    EXPECT_FALSE(avatar->IsMoving()) << "the pan lasts 1 s";
    EXPECT_EQ(AvatarLevel(), 2);
    Frames(7);
    ASSERT_TRUE(avatar->IsMoving());
    // The avatar already counts as being on level 3 though the hop has only just begun.
    EXPECT_EQ(AvatarLevel(), 3);
    // A move asked for during the hop is dropped.
    std::shared_ptr<UI::UIOperation> refused =
        controller->MovePlayerToNewPoint({Engine::Ref<ChapterScreenPoint>(map->GetLevelPoint(1)), true, false});
    // The dropped request still returns a finished operation, so a caller that waits on it goes on
    // at once.
    EXPECT_TRUE(refused->HasFinished());
    // 30 frames are 0.6 s, enough for the 0.5 s hop to land. The refused target, level 1, must
    // leave no trace in the avatar's point or in the saved position.
    Frames(30);
    EXPECT_FALSE(avatar->IsMoving());
    EXPECT_EQ(AvatarLevel(), 3);
    EXPECT_EQ(progress->LevelPlayerIsAt(), 3);
    EXPECT_EQ(avatar->Transform()->Position(), map->GetLevelPoint(3)->Transform()->Position());
    EXPECT_TRUE(controller->EntryMovementDone());
}

TEST_F(WorldMapPlayerAvatarTest, TheAvatarStaysWhenTheNextLevelLiesPastTheLastPlayableOne) {
    CompletedUpTo(2);
    // Level 3 is unlocked, but the last playable level is now 2, so the next point is out of
    // reach.
    progress->TotalLevelCountDuringLastSession = 2;
    Build(ChapterScreenEntryAction::MovePlayerToNextPoint, true, 2);
    controller->StartCoroutine(controller->PerformEntryAction(menuState));
    // 2.4 s is longer than stars, pan and hop together (0.5 + 1 + 0.5 s), so a move that was
    // merely late would show up as well.
    Frames(120);
    EXPECT_EQ(AvatarLevel(), 2);
    EXPECT_TRUE(camera->moves.size() <= 1u) << "only the centring on the start point";
    EXPECT_TRUE(controller->EntryMovementDone());
}

// With a start level of 1 and a limit of 2, levels 1 and 2 use up the day. Level 3 is unlocked but
// may not be entered, so its pickup is collected while the avatar stays on 2.
TEST_F(WorldMapPlayerAvatarTest, TheLastLevelOfTheDayCollectsThePickupInPlaceShowsTheAdvisorAndLaterTheBackButton) {
    CompletedUpTo(2);
    dailyLimit = std::make_shared<FakeConfigurationDataProvider<SagaMapConfiguration>>();
    dailyLimit->value.UseDailyLevelLimit = true;
    dailyLimit->value.DailyLevelLimit = 2;
    progress->DailySagaMapLimitActive = true;
    progress->DailySagaMapStartLevel = 1;
    advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
    advisor->ManualHide(true);
    // The handler is registered before Build, so a back button event sent too early would be
    // counted as well.
    int backButtons = 0;
    events->RegisterHandler<AnimateSagaBackButtonEventArgs>(std::function<void(const AnimateSagaBackButtonEventArgs&)>(
        [&](const AnimateSagaBackButtonEventArgs&) { ++backButtons; }));
    Build(ChapterScreenEntryAction::MovePlayerToNextPoint, true, 2);
    ChapterScreenLevelPoint* third = map->GetLevelPoint(3);
    // The pickup is added after the build and before the entry action starts, and the controller
    // must already find it through the level point.
    third->InitializePickup({Levels::LevelPickupType::Token, "", 1}, map);
    ASSERT_NE(third->Pickup(), nullptr);
    ASSERT_TRUE(controller->HasPickupPoint(third));

    controller->StartCoroutine(controller->PerformEntryAction(menuState));
    // One frame is enough because starsGained is 0 here, so there is no star animation to wait
    // for.
    Frames(1);
    EXPECT_TRUE(third->Pickup()->Collected());
    EXPECT_EQ(AvatarLevel(), 2);
    EXPECT_FALSE(CameraMovedTo(3, 1.0f));
    EXPECT_EQ(advisor->CurrentText(), "Block-Scrolling-On-Saga-Map");
    EXPECT_EQ(advisor->CurrentCharacter(), "DarEzid");
    // The two counts bracket the delay: no event by 2.9 s after the advisor appears, exactly one
    // by 3.1 s.
    Frames(145);
    EXPECT_EQ(backButtons, 0) << "2.9 s after the advisor";
    Frames(10);
    EXPECT_EQ(backButtons, 1);
    EXPECT_EQ(AvatarLevel(), 2);
}

// No frame is stepped after the tap. The pickup becomes the current point as soon as the move is
// accepted, so the check needs no finished hop.
TEST_F(WorldMapPlayerAvatarTest, ATapOnALevelBehindAnUncollectedPickupSendsTheAvatarToThePickupFirst) {
    CompletedUpTo(2);
    Build(ChapterScreenEntryAction::None, false, 0);
    ChapterScreenLevelPoint* third = map->GetLevelPoint(3);
    third->InitializePickup({Levels::LevelPickupType::Token, "", 1}, map);
    // The hook is a static member shared by the level points, not part of the tapped one. The
    // assertion ends the test here if nothing has been hooked up.
    ASSERT_TRUE(ChapterScreenLevelPoint::MovePlayerToMe);
    ChapterScreenLevelPoint::MovePlayerToMe({Engine::Ref<ChapterScreenPoint>(third), false, false});
    EXPECT_EQ(avatar->CurrentPoint(), third->Pickup());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
