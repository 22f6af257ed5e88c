// The map's tutorial hand: when it shows (avatar on the newest unlocked level, early enough), the
// one-second grace for a touch, and the view disposed on every path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScriptedInput.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/map/tests/MapTestSupport.h"
#include "saga/quests/TutorialHand.h"

namespace Brask::Tezra::Saga::Tutorial {
namespace {

using MapTests::FakeWorldMap;
using MapTests::LevelTraits;

// Checks when the tutorial hand applies and how its flow runs against simulated time. The
// condition compares the avatar's level with the last unlocked one and with a limit. When it
// holds, ShowHand returns a presenter that hides the pointer, waits a second for a touch, shows
// the pointer if none came, and disposes the view after the touch. Most flow tests use this
// recording view, whose call list makes the order checkable; the last one uses the real view on a
// toolkit in the scene.
class RecordingView final : public View::ITutorialHandView {
public:
    void ShowPointer(Engine::Transform* target, float pointerRotation) override {
        calls.push_back("ShowPointer");
        shownAt = target;
        rotation = pointerRotation;
    }
    void HidePointer() override { calls.push_back("HidePointer"); }
    // Every wait gets the task of the same source, so one Touch ends whichever waits are pending,
    // and a wait begun afterwards finds it already complete.
    Runtime::Task<> WaitForInputAsync() override { return input.Task(); }
    void Dispose() override { calls.push_back("Dispose"); }

    void Touch() { input.SetResult(); }

    std::vector<std::string> calls;
    Engine::Transform* shownAt = nullptr;
    float rotation = 0.0f;
    Runtime::TaskCompletionSource<> input;
};

class TutorialHandTest : public ::testing::Test {
protected:
    TutorialHandTest() {
        map = Engine::GameObject::Create("Map")->AddComponent<FakeWorldMap>();
        // Levels 1 to 17 sit at indexes 0 to 16, so level 16 is points.at(15). Level 17 is there
        // to go one past the default limit.
        for (int32_t n = 1; n <= 17; ++n) map->AddPoint(n, LevelTraits{"Level" + std::to_string(n), {}, {}, {}});
        button = Engine::GameObject::Create("StartLevelButton")->Transform();
    }

    // Expects avatarOn from 1 to 17, as the index is one less. Both the map and the progress are
    // overwritten, so calls do not depend on each other.
    bool ShouldShow(int32_t avatarOn, int32_t lastUnlocked) {
        map->current = map->points.at(static_cast<size_t>(avatarOn - 1));
        progress->SetLastLevelUnlocked(lastUnlocked);
        TutorialHandCondition condition(std::make_shared<SagaMapConfiguration>(), progress,
                                        std::make_shared<WorldMapBirdPosition>(map));
        return condition.ShouldShowHand();
    }

    std::shared_ptr<TutorialHandPresenter> Start(std::shared_ptr<View::ITutorialHandView> view) {
        map->current = map->points.at(15);
        progress->SetLastLevelUnlocked(16);
        // A null configuration falls back to the same limit of 16, so avatar and progress at level
        // 16 just pass and a presenter is returned.
        TutorialHandCondition condition(nullptr, progress, std::make_shared<WorldMapBirdPosition>(map));
        return TutorialHand::ShowHand(condition, std::move(view), button,
                                      std::make_shared<Commons::Tick::TaskTimeWaiter>());
    }

    Engine::EngineLoop loop;
    FakeWorldMap* map = nullptr;
    Engine::Transform* button = nullptr;
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

TEST_F(TutorialHandTest, TheHandIsForTheNewestUnlockedLevelUpToTheConfiguredOne) {
    EXPECT_TRUE(ShouldShow(16, 16));   // the default limit is 16
    EXPECT_FALSE(ShouldShow(17, 17));  // past it
    EXPECT_FALSE(ShouldShow(5, 9));    // an earlier, completed level
    EXPECT_TRUE(ShouldShow(1, 1));

    map->current = nullptr;  // no current point counts as level 0
    progress->SetLastLevelUnlocked(0);
    EXPECT_TRUE(TutorialHandCondition(nullptr, progress, std::make_shared<WorldMapBirdPosition>(map)).ShouldShowHand());
    // Without progress the hand is refused, although the avatar's position is the one that passed
    // on the line above.
    EXPECT_FALSE(TutorialHandCondition(nullptr, nullptr, std::make_shared<WorldMapBirdPosition>(map)).ShouldShowHand());

    auto configuration = std::make_shared<SagaMapConfiguration>();
    // Level 17 was refused under the default limit; raising the limit to 20 lets the same position
    // through.
    configuration->TutorialHandMaxLevelNumber = 20;
    map->current = map->points.at(16);
    progress->SetLastLevelUnlocked(17);
    EXPECT_TRUE(
        TutorialHandCondition(configuration, progress, std::make_shared<WorldMapBirdPosition>(map)).ShouldShowHand());
}

TEST_F(TutorialHandTest, AfterASecondTheHandTapsTheStartButtonUntilTheNextTouch) {
    auto view = std::make_shared<RecordingView>();
    auto presenter = Start(view);
    ASSERT_NE(presenter, nullptr);
    // No frame has run yet, so the pointer is hidden during the ShowHand call itself.
    EXPECT_EQ(view->calls, std::vector<std::string>{"HidePointer"});
    // Nine frames of 0.1 make 0.9 seconds, still inside the grace. Three more reach 1.2, past the
    // second with room for rounding and for the flow to resume.
    loop.RunFrames(9, 0.1);
    EXPECT_EQ(view->calls.size(), 1u);
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"HidePointer", "ShowPointer"}));
    EXPECT_EQ(view->shownAt, button);
    EXPECT_EQ(view->rotation, 120.0f);

    // The flow resumes inside Touch: the hide and the dispose are recorded without another frame.
    view->Touch();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"HidePointer", "ShowPointer", "HidePointer", "Dispose"}));
    EXPECT_TRUE(presenter->InputHasHappened());
}

TEST_F(TutorialHandTest, ATouchWithinTheFirstSecondShowsNoHandAndDisposesTheView) {
    auto view = std::make_shared<RecordingView>();
    // The returned shared pointer is dropped at once, so only the running flows keep the presenter
    // alive, and its expiry shows that they have ended.
    std::weak_ptr<TutorialHandPresenter> presenter = Start(view);
    loop.RunFrames(5, 0.1);
    view->Touch();
    // Takes the total to 1.5 seconds, so the one-second wait also runs out. It must not show the
    // pointer on a view already disposed.
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"HidePointer", "Dispose"}));
    EXPECT_TRUE(presenter.expired());  // both flows have ended
}

TEST_F(TutorialHandTest, NoHandMeansNoFlow) {
    auto view = std::make_shared<RecordingView>();
    map->current = map->points.at(16);
    progress->SetLastLevelUnlocked(17);
    TutorialHandCondition condition(nullptr, progress, std::make_shared<WorldMapBirdPosition>(map));
    EXPECT_EQ(TutorialHand::ShowHand(condition, view, button, std::make_shared<Commons::Tick::TaskTimeWaiter>()),
              nullptr);
    loop.RunFrames(15, 0.1);
    // Neither HidePointer nor Dispose is called: when the condition refuses, the view is left
    // untouched.
    EXPECT_TRUE(view->calls.empty());
}

TEST_F(TutorialHandTest, TheToolkitViewEndsItsWaitsAtTheTouchAndWhenDisposed) {
    Engine::ScriptedInput input;
    auto* toolkit = Engine::GameObject::Create("Toolkit")->AddComponent<UI::Tutorial::TutorialToolkit>();
    auto view = std::make_shared<View::TutorialHandView>(toolkit);
    std::weak_ptr<TutorialHandPresenter> presenter = Start(view);
    // Counting the next frame as 0, the first run covers frames 0 to 12 and the second 13 to 15.
    // The touch at 14 therefore falls in the second run, with one frame left for the flow to end.
    input.PointerDown(Engine::ScriptedInput::NextFrame() + 14, Engine::Vector2(5.0f, 5.0f));  // after the hand shows
    loop.RunFrames(13, 0.1);
    ASSERT_FALSE(presenter.expired());
    EXPECT_NE(Engine::Object::FindObjectOfType<UI::Tutorial::TutorialToolkit>(), nullptr);
    loop.RunFrames(3, 0.1);
    EXPECT_TRUE(presenter.expired());
    // Disposing the view takes its toolkit out of the scene, so the second half of the test needs
    // a new one.
    EXPECT_EQ(Engine::Object::FindObjectOfType<UI::Tutorial::TutorialToolkit>(), nullptr);

    // A wait that the toolkit's end overtakes ends cancelled rather than hanging.
    auto* second = Engine::GameObject::Create("Toolkit")->AddComponent<UI::Tutorial::TutorialToolkit>();
    View::TutorialHandView another(second);
    // The wait is begun before Dispose so that it is pending when the toolkit goes away.
    Runtime::Task<> wait = another.WaitForInputAsync();
    another.Dispose();
    loop.RunFrames(2, 0.1);
    EXPECT_TRUE(wait.IsCanceled());
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Tutorial
