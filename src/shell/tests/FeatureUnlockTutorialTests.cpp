/*
 * Runs the feature unlock tutorials, and the start-up actions that launch them, on a start screen
 * built by hand in a stepped engine loop. The fixture wires a clans button to its view and
 * supplies a factory that builds an overlay when a tutorial asks for one. Some tests call the
 * handler directly and watch its task; others queue features or return from the bird tutorial and
 * run an action's routine on a host object. A running tutorial holds the coordinator's interaction
 * lock, so the tests step time, press buttons, and check that the lock and the overlay are given
 * back on success and on failure alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "backend/ports/social/FtueFunnel.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ports/shell/StateServices.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "shell/startup/TutorialStartupActions.h"
#include "shell/tests/ShellFakes.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Feature = FeatureUnlock::FeatureUnlock;
using FeatureUnlocked::FTUE::FeatureUnlockedFtueStep;
using FeatureUnlocked::FTUE::FeatureUnlockedFtueView;
using FeatureUnlocked::FTUE::FeatureUnlockedFtueViewProvider;
using FeatureUnlocked::FTUE::FeatureUnlockFtueHandler;
using UI::Tutorial::TutorialToolkit;

Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    auto* child = Engine::GameObject::Create(name);
    child->Transform()->SetParent(parent->Transform(), false);
    return child;
}

// The button objects are public pointers that start out null, so a screen without a given button
// is simply one whose field was left alone. The clans and arena flags stay true, which leaves the
// presence of the object as the thing that varies.
class FeatureUnlockTutorialTestsButtons final : public IStartScreenButtonProvider {
public:
    bool HasAnyEventButtons() override { return false; }
    Engine::GameObject* DailyChallengeEventButton() override { return dailyChallenge; }
    Engine::GameObject* DailyScoreEventButton() override { return dailyScore; }
    Engine::GameObject* ClansButton() override { return clans; }
    UI::ITutorialButton* GachasButton() override { return nullptr; }
    UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return worldMap; }
    bool IsClanButtonEnabled() override { return true; }
    bool IsArenaButtonEnabled() override { return true; }

    Engine::GameObject* dailyChallenge = nullptr;
    Engine::GameObject* dailyScore = nullptr;
    Engine::GameObject* clans = nullptr;
    Engine::GameObject* worldMap = nullptr;
};

// Has no behaviour of its own; coroutines are started on a component, and this one gives them an
// owner in the scene.
class FeatureUnlockTutorialTestsHost final : public Engine::Behaviour {};

// Runs `inner` to its end and then sets the flag, since the line after the yield is reached once
// the nested routine is done. Both arguments are taken by value so that the coroutine's frame owns
// them: it goes on running after the caller has returned, when a reference would dangle.
Engine::Routine Tracked(Engine::Routine inner, std::shared_ptr<bool> done) {
    co_yield std::move(inner);
    *done = true;
}

class Funnel final : public Social::IFtueFunnelManager {
public:
    // Steps are stored as plain integers in the order they arrive, so a test can compare the whole
    // history with a literal list, including an empty one.
    void TrackFunnelStepIfValid(Social::FtueFunnelStep step) override { steps.push_back(static_cast<int>(step)); }
    std::vector<int> steps;
};

using FeatureUnlockTutorialTestsTutorials = ShellTests::QueuedTutorials;

// A start screen with a clans button carrying the tutorial's view, and tutorial overlays made over
// the fixture's coordinator and advisor.
class FeatureTutorialTest : public ::testing::Test {
protected:
    // The member initialisers have already created the coordinator and the button objects when
    // this body runs. The view is wired last because Wire takes pointers to the button, the lock
    // and the render queue component, which must exist by then.
    FeatureTutorialTest() {
        clansButton = buttonObject->AddComponent<UI::GUI::Button>();
        // The press is counted and answered with a finished operation, so no screen is left to
        // wait for once the button has been pressed.
        clansButton->SetClickDelegate(
            coordinator->GlobalLayer,
            [this] {
                ++clansPresses;
                return std::make_shared<UI::FinishedOperation>();
            },
            coordinator);
        // The second button sits on the same layer and coordinator as the clans button, so when
        // its press is refused the tutorial's lock is the reason, not a different wiring.
        otherButton->SetClickDelegate(
            coordinator->GlobalLayer, [] { return std::make_shared<UI::FinishedOperation>(); }, coordinator);
        lock = buttonObject->AddComponent<GUIButtonLock>();
        renderQueue = buttonObject->AddComponent<UI::SetRenderQueue>();
        view = buttonObject->AddComponent<FeatureUnlockedFtueView>();
        view->Wire({15.0f, {1, 1, 1}, buttonObject->Transform(), clansButton, lock, renderQueue});
        // Until this assignment the provider reports no clans button.
        buttons->clans = buttonObject;
    }
    ~FeatureTutorialTest() override {
        // The engine's world outlives the fixture: nothing may call back into it afterwards.
        clansButton->ClearClickDelegates();
    }

    // Puts together the object tree a toolkit works on: a highlight group with its window and
    // tween, a darkening panel with its sprite, and the pointer, all under one root. `withAdvisor`
    // is read here, when the tutorial asks for its overlay, so a test has to clear it before the
    // tutorial starts.
    TutorialToolkit* MakeToolkit() {
        auto* object = Engine::GameObject::Create("TutorialToolkit");
        auto* toolkit = object->AddComponent<TutorialToolkit>();
        Engine::GameObject* group = Child("HighlightGroup", object);
        auto* window = Child("Window", group)->AddComponent<Engine::Widgets::Sprite>();
        auto* tween = group->AddComponent<Engine::AlphaTween>();
        Engine::GameObject* darkenatorObject = Child("Darkenator", object);
        auto* darkenator = darkenatorObject->AddComponent<Engine::Widgets::Panel>();
        auto* darkness = Child("Darkness", darkenatorObject)->AddComponent<Engine::Widgets::Sprite>();
        auto* pointer = Child("Pointer", object)->AddComponent<TutorialPointer>();
        toolkit->SetCoordinator(coordinator);
        if (withAdvisor) toolkit->SetAdvisor(advisor);
        toolkit->Wire({window, pointer, group, tween, nullptr, darkenator, darkness});
        // The overlay starts fully transparent, so any darkening seen later comes from the
        // tutorial itself.
        darkness->SetAlpha(0.0f);
        // Counted so that a test can tell "no overlay was made" from "an overlay was made and
        // removed again".
        ++toolkitsMade;
        return toolkit;
    }
    // The view provider reads the shared `buttons` object, so changes a test makes to it also
    // reach handlers made earlier. With `forced` set, the tutorial goes on to show the advisor's
    // message and waits for the feature's button; without it, it ends after the button animation.
    std::shared_ptr<FeatureUnlockFtueHandler> Handler(bool forced) {
        return std::make_shared<FeatureUnlockFtueHandler>(std::make_shared<FeatureUnlockedFtueViewProvider>(buttons),
                                                          nullptr, forced, [this] { return MakeToolkit(); });
    }
    // Seconds of 0.1 s frames.
    void Run(double seconds) {
        // The small margin absorbs rounding, as 0.1 has no exact binary value. Ten additions of
        // 0.1 give 0.9999999999999999, so without the margin Run(1.0) would step an eleventh
        // frame.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
    }
    bool Locked() const { return coordinator->IsInteractionLocked(); }
    // Starts the routine on a host; `done` reads true once it has ended.
    std::shared_ptr<bool> Start(Engine::Routine routine) {
        // The flag is shared between the caller and the coroutine, so it stays valid whichever of
        // the two goes first.
        auto done = std::make_shared<bool>(false);
        host->StartCoroutine(Tracked(std::move(routine), done));
        return done;
    }
    // Frames of 0.1 s until the routine has ended, at most `maxFrames`.
    int FramesUntil(const std::shared_ptr<bool>& done, int maxFrames) {
        // A routine that has already ended costs no frame and gives 0. The result equals
        // `maxFrames` on a timeout, but also when the routine ends on the very last frame, so
        // tests ask for strictly fewer frames to prove that it ended.
        int frames = 0;
        while (!*done && frames < maxFrames) {
            loop.Step(0.1);
            ++frames;
        }
        return frames;
    }

    // Declared ahead of the objects below because members are initialised in this order and their
    // initialisers already create things in the engine's world.
    Engine::EngineLoop loop;
    FeatureUnlockTutorialTestsHost* host =
        Engine::GameObject::Create("Host")->AddComponent<FeatureUnlockTutorialTestsHost>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    UI::GUIAdvisorCharacter* advisor = Engine::GameObject::Create("Advisor")->AddComponent<UI::GUIAdvisorCharacter>();
    bool withAdvisor = true;
    int toolkitsMade = 0;
    int clansPresses = 0;
    std::shared_ptr<FeatureUnlockTutorialTestsButtons> buttons = std::make_shared<FeatureUnlockTutorialTestsButtons>();
    Engine::GameObject* buttonObject = Engine::GameObject::Create("ClansButton");
    UI::GUI::Button* clansButton = nullptr;
    UI::GUI::Button* otherButton = Engine::GameObject::Create("Other")->AddComponent<UI::GUI::Button>();
    GUIButtonLock* lock = nullptr;
    UI::SetRenderQueue* renderQueue = nullptr;
    FeatureUnlockedFtueView* view = nullptr;
};

TEST_F(FeatureTutorialTest, NothingToShowCompletesAtOnceWithoutLockingOrAnOverlay) {
    // An inactive button counts as nothing to show: the task is complete on return, before a
    // single frame has been stepped.
    buttonObject->SetActive(false);
    Runtime::Task<void> hidden = Handler(false)->ShowFtue(Feature::Clans);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());

    buttonObject->SetActive(true);
    {
        // The expectation is confined to this block, so it covers the Arena call and not the cases
        // around it.
        TestSupport::ExpectLoggedErrors unsupported("This feature unlock type is not supported Arena");
        EXPECT_TRUE(Handler(false)->ShowFtue(Feature::Arena).IsCompletedSuccessfully());
        EXPECT_EQ(unsupported.Count(), 1u);
    }
    // Forced, and with no button provider at all: even then there is nothing to wait for, and the
    // task completes at once.
    auto noProvider = std::make_shared<FeatureUnlockFtueHandler>(
        std::make_shared<FeatureUnlockedFtueViewProvider>(nullptr), nullptr, true, [this] { return MakeToolkit(); });
    EXPECT_TRUE(noProvider->ShowFtue(Feature::Clans).IsCompletedSuccessfully());
    EXPECT_FALSE(Locked());
    // Holds for the three cases together: the overlay factory was not called for the hidden
    // button, the unsupported feature or the missing provider.
    EXPECT_EQ(toolkitsMade, 0);
}

TEST_F(FeatureTutorialTest, UnforcedTheButtonAnimationHoldsTheLockFor4460MillisecondsAboveTheOverlay) {
    // The tutorial runs up to its first wait inside this call, so the lock, the render queue and
    // the closed padlock can be checked before any frame is stepped.
    Runtime::Task<void> shown = Handler(false)->ShowFtue(Feature::Clans);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(renderQueue->renderQueue, FeatureUnlockedFtueStep::BUTTON_RENDER_QUEUE);
    EXPECT_FALSE(lock->isUnlocked());
    Run(0.5);
    EXPECT_TRUE(lock->isUnlocked()) << "unlocked after the 460 ms of the lock animation";
    // This brings the clock to 4.3 s, just short of the 4.46 s the lock is held; the 0.4 s that
    // follow take it to 4.7 s, past the end.
    Run(3.8);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(Locked());
    Run(0.4);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(renderQueue->renderQueue, 0);
    EXPECT_EQ(advisor->CurrentText(), "") << "no message without forced tutorials";
    // The overlay's removal is checked one frame after the task has completed, which gives it time
    // to take effect.
    Run(0.1);
    EXPECT_EQ(Engine::Object::FindObjectOfType<TutorialToolkit>(), nullptr) << "the overlay is gone";
}

TEST_F(FeatureTutorialTest, ForcedOnlyThePressOfTheFeaturesButtonEndsTheTutorial) {
    Runtime::Task<void> shown = Handler(true)->ShowFtue(Feature::Clans);
    // Five seconds go past the 4.46 s of the button animation, so the tutorial has reached its
    // message and is waiting for the press.
    Run(5.0);
    EXPECT_EQ(advisor->CurrentText(), "Start-Screen-Clans-Unlock-Tutorial-Bird");
    otherButton->PerformClick();
    Run(1.0);
    EXPECT_FALSE(shown.IsCompleted()) << "another button is locked out";

    clansButton->PerformClick();
    // The count is checked before the next frame: the click reaches the feature's own delegate
    // directly, so the tutorial lets the real press through instead of swallowing it. The frames
    // after it give the tutorial time to end.
    EXPECT_EQ(clansPresses, 1);
    Run(0.2);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(renderQueue->renderQueue, 0);
}

TEST_F(FeatureTutorialTest, AFailingStepStillGivesTheLockAndTheOverlayBack) {
    withAdvisor = false;  // the forced step's message then fails
    Runtime::Task<void> shown = Handler(true)->ShowFtue(Feature::Clans);
    Run(5.0);
    // The error is carried by the task and does not escape from the loop's steps, so the cleanup
    // can be checked in the ordinary way afterwards.
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_NE(shown.Exception(), nullptr);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(renderQueue->renderQueue, 0);
    Run(0.1);
    EXPECT_EQ(Engine::Object::FindObjectOfType<TutorialToolkit>(), nullptr);
}

TEST_F(FeatureTutorialTest, TheSpawnActionMarksEachTutorialSeenBeforeShowingAndSkipsUnsupportedOnes) {
    auto tutorials = std::make_shared<FeatureUnlockTutorialTestsTutorials>();
    ActionSpawnTutorial::Services services;
    services.Tutorials = tutorials;
    int handlers = 0;
    // Counts the handlers made and checks that the action passes on the very provider from its
    // start-up parameters. The handler is unforced, so its tutorial ends on its own after the
    // animation.
    services.CreateFtueHandler = [&](std::shared_ptr<IStartScreenButtonProvider> provider) {
        ++handlers;
        EXPECT_EQ(provider, buttons);
        return Handler(false);
    };
    ActionSpawnTutorial action(services);
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    action.StartupParams->StartScreenButtonProvider = buttons;
    EXPECT_FALSE(action.ConditionPassed()) << "nothing queued";

    // Clans is queued twice around a feature the action does not support, which covers the removal
    // of duplicates and the skipping of an entry in one run.
    tutorials->queue = {Feature::Clans, Feature::GuestBirds, Feature::Clans};
    ASSERT_TRUE(action.ConditionPassed());
    TestSupport::ExpectLoggedErrors unsupported("Feature unlock type not supported: GuestBirds");
    std::shared_ptr<bool> done = Start(action.Execute(std::make_shared<StartupActionContext>()));
    // No frame has been stepped yet: starting the routine already runs it as far as the first
    // tutorial's wait. Marking Clans as seen took both of its entries out of the queue, which
    // leaves GuestBirds.
    EXPECT_EQ(tutorials->seen, std::vector<Feature>{Feature::Clans}) << "seen before it shows";
    EXPECT_TRUE(tutorials->queue == std::vector<Feature>{Feature::GuestBirds}) << "both clans entries went";
    EXPECT_TRUE(Locked()) << "the clans tutorial runs";
    // A hundred frames are 10 s, ample for a single tutorial of 4.46 s.
    EXPECT_LT(FramesUntil(done, 100), 100);
    EXPECT_EQ(handlers, 1) << "clans ran once";
    EXPECT_EQ(unsupported.Count(), 1u);
    // The unsupported entry has left the queue as well, so it will not come up again on a later
    // run.
    EXPECT_TRUE(tutorials->queue.empty());
    EXPECT_FALSE(Locked());
}

TEST_F(FeatureTutorialTest, AFailedTutorialEndsItsStepAndTheQueueGoesOn) {
    withAdvisor = false;
    auto tutorials = std::make_shared<FeatureUnlockTutorialTestsTutorials>();
    // The first entry fails at its message because the advisor is missing; the second can be
    // reached only if that failure stays inside its own step.
    tutorials->queue = {Feature::Clans, Feature::RezidEdUrereru};
    ActionSpawnTutorial::Services services;
    services.Tutorials = tutorials;
    services.CreateFtueHandler = [&](std::shared_ptr<IStartScreenButtonProvider>) { return Handler(true); };
    services.IsTowerFeatureAvailable = [] { return false; };
    ActionSpawnTutorial action(services);
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    action.StartupParams->StartScreenButtonProvider = buttons;

    TestSupport::ExpectLoggedErrors failed("The feature tutorial failed");
    std::shared_ptr<bool> done = Start(action.Execute(std::make_shared<StartupActionContext>()));
    EXPECT_LT(FramesUntil(done, 100), 100);
    // One error for two entries: the unavailable tower is passed over without reporting a failure.
    EXPECT_EQ(failed.Count(), 1u);
    EXPECT_EQ(tutorials->seen, (std::vector<Feature>{Feature::Clans, Feature::RezidEdUrereru}))
        << "the unavailable tower is marked seen and shows nothing";
    EXPECT_FALSE(Locked());
}

TEST_F(FeatureTutorialTest, ThePlayableTowersOwnOverlayWithoutAPopupStackIsLoggedAndTheStepEnds) {
    withAdvisor = false;
    auto tutorials = std::make_shared<FeatureUnlockTutorialTestsTutorials>();
    tutorials->queue = {Feature::RezidEdUrereru};
    ActionSpawnTutorial::Services services;
    services.Tutorials = tutorials;
    services.IsTowerFeatureAvailable = [] { return true; };
    ActionSpawnTutorial action(services);  // the default overlay, over no UI core
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    action.StartupParams->StartScreenButtonProvider = buttons;

    TestSupport::ExpectLoggedErrors noStack("The tower tutorial has no full-screen popup stack");
    std::shared_ptr<bool> done = Start(action.Execute(std::make_shared<StartupActionContext>()));
    EXPECT_LT(FramesUntil(done, 100), 100);
    // The missing popup stack is reported once and the routine ends, so the start-up is not held
    // up by an overlay that cannot open.
    EXPECT_EQ(noStack.Count(), 1u);
    EXPECT_EQ(tutorials->seen, std::vector<Feature>{Feature::RezidEdUrereru});
    EXPECT_FALSE(Locked());
}

TEST_F(FeatureTutorialTest, ReturningFromTheBirdTutorialPointsAtTheWorldMapByOwnedCards) {
    auto* worldMapObject = Engine::GameObject::Create("WorldMap");
    auto* worldMap = worldMapObject->AddComponent<UI::GUI::Button>();
    worldMap->SetClickDelegate(
        coordinator->GlobalLayer, [] { return std::make_shared<UI::FinishedOperation>(); }, coordinator);
    buttons->worldMap = worldMapObject;

    // The first two fields are the input, the last two the expected outcome: whether an overlay
    // appears and whether a funnel step is tracked.
    struct Case {
        int cards;
        bool playFromStartScreen;
        bool tutorial;
        bool funnel;
    };
    // The two outcomes are independent. The funnel step follows the count of two cards, whether or
    // not a tutorial shows: {2, true} tracks it without an overlay. With two or three cards the
    // overlay depends on levels not being played from the start screen, and with four there is
    // none.
    const Case cases[] = {{1, false, true, false}, {2, true, false, true},
                          {2, false, true, true},  {3, true, false, false},
                          {3, false, true, false}, {4, false, false, false}};  // every tutorial here blocks
    for (const Case& c : cases) {
        // Packs the case into one number for failure messages: two cards with play from the start
        // screen gives 21, three cards without it gives 30.
        SCOPED_TRACE(c.cards * 10 + (c.playFromStartScreen ? 1 : 0));
        auto funnel = std::make_shared<Funnel>();
        ActionReturnedFromBirdTutorial::Services services;
        services.OwnedCardCount = [&] { return c.cards; };
        services.ShouldPlaySagaLevelsFromStartScreen = [&] { return c.playFromStartScreen; };
        services.Funnel = funnel;
        // The counter keeps growing over the cases, so the overlays of this case are the
        // difference from its value here.
        const int before = toolkitsMade;
        services.CreateToolkit = [this] { return MakeToolkit(); };
        ActionReturnedFromBirdTutorial action(services);
        EXPECT_FALSE(action.ConditionPassed()) << "no start-screen parameters";
        action.StartupParams = std::make_shared<StartScreen::StartupParams>();
        action.StartupParams->StartScreenButtonProvider = buttons;
        action.StartupParams->StartScreenStateInfo = std::make_shared<StartScreenStateInfo>(
            StartScreenEntryAction::ReturnFromBirdTutorial, false, 0, false, Runtime::Guid(), false);
        action.StartupParams->StartupOperation = std::make_shared<UI::AsyncOperation>();
        ASSERT_TRUE(action.ConditionPassed());

        std::shared_ptr<bool> done = Start(action.Execute(std::make_shared<StartupActionContext>()));
        // Ten frames are enough for the cases without a tutorial to end, while a tutorial is still
        // waiting for input after them.
        FramesUntil(done, 10);
        EXPECT_EQ(*done, !c.tutorial);
        EXPECT_EQ(toolkitsMade - before, c.tutorial ? 1 : 0);
        EXPECT_EQ(funnel->steps, c.funnel ? std::vector<int>{22} : std::vector<int>{});
        // With a tutorial the start-up operation is finished while the routine is still running,
        // so whoever waits for that operation is released before the player has pressed anything.
        EXPECT_EQ(action.StartupParams->StartupOperation->HasFinished(), c.tutorial);
        if (!c.tutorial) continue;
        if (c.cards == 3) {
            // Not blocking: any input ends it.
            Engine::ScriptedInput input;
            // Press and release are given consecutive frame numbers, beginning with the next
            // frame, so the loop sees them as one tap spread over two frames.
            const int32_t down = Engine::ScriptedInput::NextFrame();
            input.PointerDown(down, {5, 5});
            input.PointerUp(down + 1, {5, 5});
            EXPECT_LT(FramesUntil(done, 20), 20);
        } else {
            otherButton->PerformClick();
            FramesUntil(done, 5);
            EXPECT_FALSE(*done) << "only the world map button ends the blocking tutorial";
            worldMap->PerformClick();
            EXPECT_LT(FramesUntil(done, 20), 20);
        }
        // The coordinator is shared by the cases, so a lock left behind here would carry over into
        // the next one.
        EXPECT_FALSE(Locked());
    }
    // The fixture's destructor clears the clans button alone; this button is local to the test, so
    // its delegate is cleared here.
    worldMap->ClearClickDelegates();
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
