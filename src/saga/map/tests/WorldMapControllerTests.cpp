// The world map controller's map lifetime and rebuilds: a level change, requests during a rebuild,
// requests after the map has gone, a template that fails to load, and the level point queries.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/document/PlayerProgress.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMapController.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using WorldMapControllerTestsAsset = ::Brask::Frameworks::Assets::Asset;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;

// The smallest template that gives a usable map: a root with the WorldMap component. It has no
// level points, so level queries find nothing.
constexpr const char* kTemplate = R"({"name": "World", "components": [{"type": "WorldMap"}]})";

std::shared_ptr<TextAsset> Template() {
    // Copies the characters without the terminating zero, which would otherwise become part of the
    // JSON text.
    return TextAsset::Create("World", std::vector<uint8_t>(kTemplate, kTemplate + std::string(kTemplate).size()));
}

// Serves the world map template; each load waits until the test answers it.
class PendingTemplates final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<WorldMapControllerTestsAsset> LoadAsset(const std::string&, AssetType) override { return nullptr; }
    Runtime::Task<std::shared_ptr<WorldMapControllerTestsAsset>> LoadAssetAsync(std::string key, AssetType) override {
        keys.push_back(key);
        // One source per load, in request order. The returned task stays open until Answer
        // completes its source, which lets a test act in the middle of a rebuild.
        pending.emplace_back();
        return pending.back().Task();
    }
    void ReleaseAsset(const std::shared_ptr<WorldMapControllerTestsAsset>&) override {}
    std::vector<std::shared_ptr<WorldMapControllerTestsAsset>> LoadAllAssets(const std::string&, AssetType) override {
        return {};
    }

    // Answers the oldest load still waiting; null answers that the template is missing.
    void Answer(std::shared_ptr<WorldMapControllerTestsAsset> asset) {
        // The source is taken out of the list before it is completed. SetResult may run the
        // waiting code at once, and a new load made there would append to this same vector. At
        // least one load must be waiting, as front() on an empty vector is undefined.
        Runtime::TaskCompletionSource<std::shared_ptr<WorldMapControllerTestsAsset>> source = pending.front();
        pending.erase(pending.begin());
        source.SetResult(std::move(asset));
    }

    std::vector<std::string> keys;
    std::vector<Runtime::TaskCompletionSource<std::shared_ptr<WorldMapControllerTestsAsset>>> pending;
};

class WorldMapControllerTest : public EngineTests::EngineTest {
protected:
    WorldMapControllerTest() {
        // The shared state outlives a single controller, so it is reset before the test and again
        // after it; otherwise one test's map state would reach the next.
        ResetSagaMapSharedState();
        RegisterSagaSceneComponents();
        WorldMapController::Services services;
        services.Events = events;
        services.Assets = assets;
        // Counts the unload requests in place of doing the work, which lets a test tie one to the
        // disposal of an old map.
        services.UnloadUnusedAssets = [this] { ++unloads; };
        services.Map.Progress = progress;
        services.Map.Advisor = [] { return nullptr; };
        services.Map.UnlockLevelsCheat = [] { return false; };
        services.Map.SavePreferences = [] {};
        services.Map.IsEnglish = [] { return true; };
        services.Map.UIRoot = [] { return nullptr; };
        services.Map.MakeDailyLevelLimit = [] { return nullptr; };
        // Built in place once the services are complete. The optional lets the destructor end the
        // controller at a chosen moment.
        controller.emplace(std::move(services));
        events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
            std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
                [this](const GameStates::SplashToWorlMapAnimationEvent& e) {
                    if (e.Type == GameStates::SplashToWorlMapAnimationEventType::Skipped) ++skipped;
                }));
        // The first map is made from a template passed in directly, so no load is recorded for it.
        // The loads counted in the tests therefore all come from later rebuilds.
        controller->CreateWorldMap(nullptr, MenuState(GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint, 0),
                                   nullptr, nullptr, *Template());
    }
    ~WorldMapControllerTest() override {
        // The controller goes first, while the shared state and the services it uses are still
        // there.
        controller.reset();
        ResetSagaMapSharedState();
    }

    static std::shared_ptr<const GameStates::MenuStateInfo> MenuState(GameStates::ChapterScreenEntryAction action,
                                                                      int32_t level) {
        return std::make_shared<GameStates::MenuStateInfo>(action, false, level, false, false);
    }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }
    void RequestLevel(int32_t level, int* done) {
        // The callback keeps the bare pointer, so the counter must outlive any frame in which the
        // request could still finish.
        events->Send(GameStates::MoveToLevelRequestEventArgs{level, [done] { ++*done; }});
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<PendingTemplates> assets = std::make_shared<PendingTemplates>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::optional<WorldMapController> controller;
    int skipped = 0;
    int unloads = 0;
};

TEST_F(WorldMapControllerTest, ALevelChangeRebuildsForTheLevelSendsOneSkippedAndCallsOnDoneTwoRealSecondsLater) {
    WorldMap* first = controller->GetWorldMap();
    ASSERT_NE(first, nullptr);
    // A new map may take the old one's address: tell them apart by their instance ids.
    const int32_t firstId = first->GetInstanceID();
    int done = 0;
    RequestLevel(7, &done);
    ASSERT_EQ(assets->keys, (std::vector<std::string>{"ChapterScreen/World/World"}));
    EXPECT_EQ(controller->GetWorldMap(), first) << "the old map stays until the template is in";
    // The rebuild runs within this call: the new map is there on the next line without a frame in
    // between.
    assets->Answer(Template());
    WorldMap* rebuilt = controller->GetWorldMap();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->GetInstanceID(), firstId);
    EXPECT_EQ(controller->MenuState()->EntryAction, GameStates::ChapterScreenEntryAction::None);
    EXPECT_EQ(controller->MenuState()->LevelNumber, 7);
    EXPECT_FALSE(controller->MenuState()->CompletedLevel);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(unloads, 1) << "the old map's disposal unloads unused assets";

    Engine::Time::SetTimeScale(0.0f);  // real time, not game time
    // 95 frames of 0.02 s are 1.9 s and the 10 that follow make 2.1 s, so the callback must fall
    // between the two checks. With the game clock stopped, a wait in game time would never end.
    Frames(95);
    EXPECT_EQ(done, 0) << "1.9 s";
    Frames(10);
    EXPECT_EQ(done, 1);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(skipped, 1);
}

TEST_F(WorldMapControllerTest, RequestsDuringARebuildWaitForItAndOnlyTheNewestWaitingOneRuns) {
    int first = 0, second = 0, third = 0;
    RequestLevel(3, &first);
    RequestLevel(4, &second);
    // Level 3 is already loading, so level 4 waits and level 6 then takes its place. Level 4's
    // callback is dropped along with it.
    RequestLevel(6, &third);
    EXPECT_EQ(assets->keys.size(), 1u) << "one rebuild at a time";
    assets->Answer(Template());
    EXPECT_EQ(controller->MenuState()->LevelNumber, 3);
    EXPECT_EQ(assets->keys.size(), 1u) << "the next waits for the first one's end, after its settling time";
    // 2.2 s, past the two-second settling time. The first callback fires in this span, and the
    // load for level 6 starts after it.
    Frames(110);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(assets->keys.size(), 2u);
    assets->Answer(Template());
    EXPECT_EQ(controller->MenuState()->LevelNumber, 6);
    Frames(110);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(second, 0) << "superseded while waiting";
    EXPECT_EQ(assets->keys.size(), 2u);
    // One Skipped event for each rebuild that ran, levels 3 and 6; the replaced request sends
    // none.
    EXPECT_EQ(skipped, 2);
}

TEST_F(WorldMapControllerTest, AfterTheMapIsDisposedARequestDoesNothing) {
    // Destroys the map from outside, without telling the controller, and takes effect at once. The
    // controller has to notice by itself and give up its menu state too.
    Engine::Object::DestroyImmediate(controller->GetWorldMap()->GameObject());
    EXPECT_EQ(controller->GetWorldMap(), nullptr);
    EXPECT_EQ(controller->MenuState(), nullptr);
    int done = 0;
    RequestLevel(2, &done);
    events->Send(GameStates::ChangeChapterDebugRequestEventArgs(1));
    // 2.4 s, longer than the settling time, so a callback that was merely delayed would show up
    // here.
    Frames(120);
    EXPECT_TRUE(assets->keys.empty());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(skipped, 0);
}

TEST_F(WorldMapControllerTest, AFailedTemplateLoadKeepsTheOldMapAndItsHandlers) {
    ::TestSupport::ExpectLoggedErrors expected;
    WorldMap* first = controller->GetWorldMap();
    // The built map is named World by its template, so this name tells the old map from a later
    // one even if both share an address.
    first->GameObject()->SetName("FirstMap");
    int done = 0;
    RequestLevel(5, &done);
    // Null stands for a missing template. The failure is logged, and the menu state must still be
    // the first map's, so the requested level can't have been stored before the load succeeded.
    assets->Answer(nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "could not be loaded"));
    EXPECT_EQ(controller->GetWorldMap(), first);
    EXPECT_EQ(controller->MenuState()->EntryAction, GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint);
    Frames(120);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(skipped, 0);
    // The map still hears requests: the next one rebuilds.
    RequestLevel(5, &done);
    ASSERT_EQ(assets->keys.size(), 2u);
    assets->Answer(Template());
    ASSERT_NE(controller->GetWorldMap(), nullptr);
    EXPECT_EQ(controller->GetWorldMap()->GameObject()->Name(), "World");
    EXPECT_EQ(controller->MenuState()->LevelNumber, 5);
}

TEST_F(WorldMapControllerTest, ALevelPointQueryPastTheMapAnswersFalseWithTheZeroVector) {
    // Starts with non-zero values, so the check proves that the query writes the zero vector and
    // doesn't merely leave the argument alone.
    Engine::Vector3 position{1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(controller->TryGetLevelPointPosition(40, position));
    EXPECT_EQ(position, Engine::Vector3::Zero());
    // A real object for the same reason: a failed query must overwrite it with null.
    Engine::GameObject* object = Make("Something");
    EXPECT_FALSE(controller->TryGetLevelPointObject(40, object));
    EXPECT_EQ(object, nullptr);
    const LevelPointInfo info = controller->GetCurrentLevelPointInfo();
    EXPECT_EQ(info.TotalLevelNumber, 0);
}

TEST_F(WorldMapControllerTest, EndingTheSagaMapDropsAWaitingRebuildAndBuildsNothingLater) {
    int done = 0;
    RequestLevel(3, &done);
    controller->End();
    EXPECT_EQ(controller->GetWorldMap(), nullptr);
    // The load was still open when the map ended, and its answer arrives afterwards. The search
    // for a WorldMap at the end also catches one that was built but not kept by the controller.
    assets->Answer(Template());
    Frames(120);
    EXPECT_EQ(controller->GetWorldMap(), nullptr);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Engine::Object::FindObjectOfType<WorldMap>(), nullptr);
}

TEST_F(WorldMapControllerTest, ADebugChapterChangeRebuildsAndAnnouncesTheSkippedSplashAtOnce) {
    events->Send(GameStates::ChangeChapterDebugRequestEventArgs(2));
    ASSERT_EQ(assets->keys.size(), 1u);
    assets->Answer(Template());
    EXPECT_EQ(skipped, 1);
    // IsRebuilding is already false without a frame having run. A level change, by contrast, holds
    // back further requests for its settling time.
    EXPECT_FALSE(controller->IsRebuilding()) << "no settling time after a chapter change";
    EXPECT_EQ(controller->MenuState()->EntryAction, GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint)
        << "the map is built for the menu state it had";
}

// Records the saga map events' part in the map's set-up and entry.
class RecordingEntrySteps final : public ISagaMapEventEntrySteps {
public:
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* provider,
                                  ISagaMapActionsHandler*) override {
        // Each map set-up adds an entry, so a repeated initialisation would show as a second root.
        roots.push_back(mapRoot);
        points = provider;
    }
    Runtime::Task<void> EnterSagaMapAsync(int32_t levelPlayerIsAt, int32_t lastLevelUnlocked) override {
        entries.emplace_back(levelPlayerIsAt, lastLevelUnlocked);
        // The returned task stays open until the test completes the source, so the test decides
        // how long the entry lasts.
        return entered.Task();
    }
    std::vector<Engine::Transform*> roots;
    ISagaMapPointProvider* points = nullptr;
    std::vector<std::pair<int32_t, int32_t>> entries;
    Runtime::TaskCompletionSource<void> entered;
};

// Sets the flag once the inner routine has ended, because a caller can't see that from outside.
// The routine is taken by value and moved on, so it lives as long as the wait; the flag is a bare
// pointer and must outlive the coroutine.
Engine::Routine RunThenMark(Engine::Routine routine, bool* ended) {
    co_yield std::make_shared<Engine::Routine>(std::move(routine));
    *ended = true;
}

TEST_F(WorldMapControllerTest, TheEntryActionEndsWithTheSagaMapEventsEntryForTheProgress) {
    auto steps = std::make_shared<RecordingEntrySteps>();
    progress->SetLevelPlayerIsAt(4);
    progress->SetLastLevelUnlocked(6);
    // The fixture's map was built without entry steps, so it is ended and a new one is created
    // with them. The progress values are set first, as the entry reads them later.
    controller->End();
    controller->CreateWorldMap(nullptr, MenuState(GameStates::ChapterScreenEntryAction::None, 0), steps, nullptr,
                               *Template());
    ASSERT_EQ(steps->roots.size(), 1u);
    EXPECT_EQ(steps->roots[0], controller->GetWorldMap()->Transform());
    // The controller is itself the point provider passed to the steps, so its address inside the
    // optional is compared.
    EXPECT_EQ(steps->points, &*controller);
    bool ended = false;
    // The map runs the coroutine, so the wait ends with the map if that is destroyed.
    controller->GetWorldMap()->StartCoroutine(
        RunThenMark(controller->PerformEntryAction(MenuState(GameStates::ChapterScreenEntryAction::None, 0)), &ended));
    // Frames are needed for the routine to reach the entry step. Its arguments are then the
    // progress values in order: level 4 for the player, level 6 for the last unlocked.
    Frames(2);
    EXPECT_EQ(steps->entries, (std::vector<std::pair<int32_t, int32_t>>{{4, 6}}));
    EXPECT_FALSE(ended) << "waits for the events' entry";
    // Completing the task doesn't by itself move the waiting routine to its end; the following
    // frames let it and the wrapper finish.
    steps->entered.SetResult();
    Frames(2);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
