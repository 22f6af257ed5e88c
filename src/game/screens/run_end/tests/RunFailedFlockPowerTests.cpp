// The flock-power run-failed screen: the presenter's layout, flock power, energy bar and closing
// over a fake view; the level-up button's way out and the view's destruction; the content's
// buttons, back key and audio on a fake popup side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/saga/LevelUpButtonAnalytics.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/run/RunSceneComponents.h"
#include "game/screens/run_end/RunFailedFlockPower.h"
#include "testing/ExpectLoggedErrors.h"
#include "flock/power/FlockPowerInfo.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/OperationFrames.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Keeps the owners that hold the energy bar as a plain list, so tests can read from owners whether
// the bar is held or released. An owner added twice is stored twice, but std::erase drops every
// equal entry, so one removal releases it fully.
struct RunFailedFlockPowerTestsFakeSaga final : Saga::IRunEndSagaParts {
    bool IsSagaEnergyEnabled() override { return enabled; }
    void ResetWaitOnFail(Engine::GameObject*, int32_t) override {}
    void SetEnergyBadgeLevel(Engine::GameObject*, int32_t level) override { badgeLevel = level; }
    std::unique_ptr<Saga::IEnergyButtonDisabler> CreateEnergyButtonDisabler(Engine::GameObject*,
                                                                            UI::GUI::Button*) override {
        // Code that asks for a disabler gets null here, so the energy side never changes a
        // button's state in these tests.
        return nullptr;
    }
    void AddSagaEnergyBarDependency(UI::DependencyOwner owner, std::shared_ptr<UI::UIInteractionLayer>) override {
        owners.push_back(owner);
    }
    void RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) override { std::erase(owners, owner); }
    bool enabled = false;
    // Starts at -1 so that a badge that was never set can't pass for the level 42 that the fixture
    // supplies.
    int32_t badgeLevel = -1;
    std::vector<UI::DependencyOwner> owners;
};

// Both totals return the same field at call time, whatever birds are passed. A test can therefore
// change power after the screen is shown and see whether the presenter kept an old value.
struct FakeCalculator final : Flock::ITotalFlockPowerCalculator {
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return power; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    int32_t power = 0;
};

struct RunFailedFlockPowerTestsFakeAnalytics final : Saga::ILevelUpButtonAnalytics {
    void LogEvent(const std::string& popup, int32_t level, int32_t power, int32_t recommended) override {
        // Joins all four arguments into one string, so a single comparison checks their values and
        // their order: level 42, power 30 and recommendation 50 under the popup Saga_Loss give
        // "Saga_Loss:42:30:50".
        events.push_back(popup + ":" + std::to_string(level) + ":" + std::to_string(power) + ":" +
                         std::to_string(recommended));
    }
    std::vector<std::string> events;
};

struct RunFailedFlockPowerTestsFakePresets final : Audio::IMixerPresets {
    void AddPreset(const std::string& name, int32_t) override { active.push_back(name); }
    // Removes every entry of that name, so a preset added twice is gone after one removal. Has
    // therefore answers on or off and says nothing about balanced adds.
    void RemovePreset(const std::string& name) override { std::erase(active, name); }
    bool Has(const std::string& name) const { return std::find(active.begin(), active.end(), name) != active.end(); }
    std::vector<std::string> active;
};

// Records what the presenter sets and lets the test drive the rest: it clicks by calling the
// stored delegates, ends the closing tween by completing closing, and plays the view's destruction
// by calling destroyed.
struct FakeView final : IRunFailedScreenView {
    void SetLayout(const std::string& name) override { layout = name; }
    void SetFlockPower(int32_t value, bool low) override {
        power = value;
        lowPower = low;
    }
    void SetLevelUpButtonCallback(UI::ClickAsyncDelegate onClick) override { levelUp = std::move(onClick); }
    void SetFlockPowerInfoCallback(UI::ClickAsyncDelegate onClick) override { info = std::move(onClick); }
    Runtime::Task<void> ShowAsync(bool, bool) override {
        // Counts the call and hands back a finished task, so a show over this view needs no engine
        // frames.
        ++shows;
        return Runtime::CompletedTask();
    }
    // Stays pending until closing gets its result, which lets a test look at the state between the
    // start of a close and the end of its tween.
    Runtime::Task<void> BackAfterTweenAsync() override { return closing.Task(); }
    void SetFTUEState(bool) override {}
    void BindActions(Run::ScreenAction* close, Run::ScreenAction*) override { onClose = close; }
    // Only stores the listener. Nothing in the fake calls it, so a test that wants the view
    // destroyed has to invoke it.
    void SetDestroyedListener(std::function<void()> listener) override { destroyed = std::move(listener); }
    void Close() override { ++closes; }
    std::shared_ptr<UI::UIInteractionLayer> Layer() override { return nullptr; }
    Engine::GameObject* ScreenObject() override { return nullptr; }
    // Null unless a test sets a box, so the other tests also show that the presenter gets along
    // without one.
    UI::GUIGiftBox* GiftsLost() override { return giftBox; }

    std::string layout;
    // -1 marks a power that was never set, since 0 is a value the calculator can return.
    int32_t power = -1;
    bool lowPower = false;
    int shows = 0;
    int closes = 0;
    UI::ClickAsyncDelegate levelUp;
    UI::ClickAsyncDelegate info;
    Run::ScreenAction* onClose = nullptr;
    std::function<void()> destroyed;
    Runtime::TaskCompletionSource<void> closing;
    UI::GUIGiftBox* giftBox = nullptr;
};

class RunFailedFlockPowerTests : public ::testing::Test {
protected:
    // The member initialisers have run by now, so the shared fakes exist and can be handed out.
    // The lambdas capture this and read runType and gifts when called, so a test may change those
    // fields at any time before it shows a screen.
    RunFailedFlockPowerTests() {
        services.Screen.Events = events;
        services.Screen.TotalLevelNumber = [] { return 42; };
        services.Screen.Saga = saga;
        services.Screen.Presets = presets;
        services.CurrentRunType = [this] { return runType; };
        services.FlockPowerCalculator = calculator;
        services.LevelUpButtonAnalytics = analytics;
        // Logs the request at once but returns a task that stays pending until the test completes
        // loading. That separates what happens before the loading screen is up from what happens
        // after.
        services.ShowLoadingScreenAsync = [this] {
            log.push_back("loading");
            return loading.Task();
        };
        services.GoToHatShop = [this] { log.push_back("hat shop"); };
        services.Screen.GiftsPickedUp = [this] { return gifts; };
    }
    // The closes and level-ups a test leaves waiting end, so that nothing stays suspended.
    ~RunFailedFlockPowerTests() override {
        // The Try form is needed because some tests have already completed closing or loading with
        // SetResult before the fixture goes.
        view->closing.TrySetResult();
        loading.TrySetResult();
    }

    // Puts a new presenter over the one shared view, so the view's fields hold what the latest
    // call set. The caller has to keep the returned pointer: letting go of a presenter that was
    // not closed closes the view.
    std::shared_ptr<RunFailedScreenPresenter> Show(int32_t recommended) {
        auto presenter = std::make_shared<RunFailedScreenPresenter>(view, services);
        presenter->OnClose.Add([this] { log.push_back("close"); });
        auto shown = presenter->ShowAsync(false, recommended, true);
        // The fake view finishes its show at once, so a pending task here would mean that the
        // presenter waits for something else.
        EXPECT_TRUE(shown.IsCompleted());
        return presenter;
    }

    // Declared first and so destroyed last, after the fakes, the view and the services that the
    // tests use while it exists.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RunFailedFlockPowerTestsFakeSaga> saga = std::make_shared<RunFailedFlockPowerTestsFakeSaga>();
    std::shared_ptr<RunFailedFlockPowerTestsFakePresets> presets =
        std::make_shared<RunFailedFlockPowerTestsFakePresets>();
    std::shared_ptr<FakeCalculator> calculator = std::make_shared<FakeCalculator>();
    std::shared_ptr<RunFailedFlockPowerTestsFakeAnalytics> analytics =
        std::make_shared<RunFailedFlockPowerTestsFakeAnalytics>();
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    Runtime::TaskCompletionSource<void> loading;
    RunFailedPresenterServices services;
    Run::RunType runType = Run::RunType::Normal;
    std::vector<std::string> gifts;
    std::vector<std::string> log;
};

TEST_F(RunFailedFlockPowerTests, AScoreLevelRunUsesTheScoreLayoutAndEveryOtherRunTheNormalOne) {
    const std::vector<std::pair<Run::RunType, std::string>> cases = {
        {Run::RunType::ScoreLevel, "Score"},
        {Run::RunType::Normal, "Normal"},
        {Run::RunType::Boss, "Normal"},
        {Run::RunType::Tutorial, "Normal"},
    };
    for (const auto& [type, layout] : cases) {
        runType = type;
        // Three cases in a row expect "Normal". Without the reset, a presenter that set no layout
        // would pass on the value left by the case before.
        view->layout.clear();
        auto presenter = Show(0);
        EXPECT_EQ(view->layout, layout) << static_cast<int>(type);
    }
}

// Pins the boundary of the warning: 100 against 100 is not low, 100 against 101 is. The comparison
// has to stay strictly less-than.
TEST_F(RunFailedFlockPowerTests, FlockPowerBelowTheRecommendationIsWarnedAndEqualIsNot) {
    calculator->power = 100;
    auto equal = Show(100);
    EXPECT_EQ(view->power, 100);
    EXPECT_FALSE(view->lowPower);
    auto above = Show(101);
    EXPECT_TRUE(view->lowPower);
    EXPECT_EQ(above->RecommendedFlockPower(), 101);
    // Read anew on every access.
    calculator->power = 7;
    EXPECT_EQ(above->FlockPower(), 7);
}

TEST_F(RunFailedFlockPowerTests, TheLostGiftBoxShowsTheFirstPackAndHidesForAnUnknownOne) {
    ::TestSupport::ExpectLoggedErrors expected("lost gift");
    view->giftBox = Engine::GameObject::Create("GiftBox")->AddComponent<UI::GUIGiftBox>();
    // Only the first pack counts. No pack hides the box, FoodPack in front shows it although an
    // unknown pack follows, and MysteryPack in front hides it although a known pack follows.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{}, false}, {{"FoodPack", "MysteryPack"}, true}, {{"MysteryPack", "FoodPack"}, false}};
    for (const auto& [picked, shown] : cases) {
        gifts = picked;
        // Switched on before each case, so that a hidden box is the result of this show and not
        // left over from the case before.
        view->giftBox->GameObject()->SetActive(true);
        auto presenter = Show(0);
        EXPECT_EQ(view->giftBox->GameObject()->ActiveSelf(), shown) << picked.size();
    }
    // One error for three cases: it belongs to the list led by MysteryPack. Having lost no gift is
    // a normal state and logs nothing, and an unknown pack in second place isn't reported either.
    EXPECT_EQ(expected.Count(), 1u);
}

TEST_F(RunFailedFlockPowerTests, SagaEnergyOnHoldsTheBarUntilTheCloseWhichEndsWithTheTween) {
    saga->enabled = true;
    auto presenter = Show(0);
    EXPECT_EQ(saga->badgeLevel, 42);
    ASSERT_EQ(saga->owners.size(), 1u);

    // The bar is released when the close starts, while the operation still waits for the view's
    // tween. Moving the release behind the tween would leave an owner in the list at the next
    // check.
    auto closed = presenter->BackAfterTweenOperation();
    EXPECT_TRUE(saga->owners.empty());
    EXPECT_FALSE(closed->HasFinished());
    view->closing.SetResult();
    // No frame runs in between, so the operation has to finish within the call that completes the
    // tween.
    EXPECT_TRUE(closed->HasFinished());
}

TEST_F(RunFailedFlockPowerTests, TheLevelUpButtonAwaitsTheLoadingScreenLogsAndLeavesWithoutOnClose) {
    calculator->power = 30;
    auto presenter = Show(50);
    ASSERT_TRUE(view->levelUp);
    auto click = view->levelUp();
    // With the loading task still pending, neither the analytics event nor the move to the hat
    // shop may have happened.
    EXPECT_EQ(log, std::vector<std::string>{"loading"});
    EXPECT_TRUE(analytics->events.empty());
    loading.SetResult();
    EXPECT_TRUE(click.IsCompleted());
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Saga_Loss:42:30:50"});
    // Comparing the whole log also proves that OnClose was not raised, as the fixture would have
    // added "close" to it.
    EXPECT_EQ(log, (std::vector<std::string>{"loading", "hat shop"}));
    // The view is still open while the presenter is held. Leaving for the hat shop doesn't close
    // it, only the release of the presenter below does.
    EXPECT_EQ(view->closes, 0);
    // The run state lets the screen go on its way out: the screen goes with it.
    presenter.reset();
    EXPECT_EQ(view->closes, 1);
}

TEST_F(RunFailedFlockPowerTests, APresenterLetGoAfterItsCloseLeavesTheViewToItsTween) {
    auto presenter = Show(0);
    // Starts the close and leaves closing pending, so the presenter is released in mid-tween.
    // Closing the view at that point would cut the tween short, hence the expected count of 0.
    presenter->BackAfterTweenOperation();
    presenter.reset();
    EXPECT_EQ(view->closes, 0);
}

TEST_F(RunFailedFlockPowerTests, DestroyingTheViewFinishesThePendingCloseAndDropsTheBar) {
    saga->enabled = true;
    auto presenter = Show(0);
    auto closed = presenter->BackAfterTweenOperation();
    // Held again as a screen left by the level-up button would hold it.
    saga->owners.push_back(presenter.get());
    ASSERT_TRUE(view->destroyed);
    // closing is never completed in this test body, so the pending close can only finish through
    // the destruction. Without that path, whoever waits for the close would wait for good.
    view->destroyed();
    EXPECT_TRUE(closed->HasFinished());
    EXPECT_FALSE(presenter->IsViewAlive());
    // A close after the view went finishes at once.
    EXPECT_TRUE(presenter->BackAfterTweenOperation()->HasFinished());
}

// The screen is destroyed without any close, so the owner is still registered and only the link
// from the view's destruction to the presenter can release it.
TEST_F(RunFailedFlockPowerTests, LeftByTheLevelUpButtonTheDestroyedViewReleasesTheBar) {
    // The real view: its destruction reaches the presenter.
    saga->enabled = true;
    Engine::GameObject* object = Engine::GameObject::Create("RunFailedScreenView");
    auto* realView = object->AddComponent<RunFailedScreenView>();
    auto presenter = RunFailedScreenFactory::CreateOver(realView, services);
    auto shown = presenter->ShowAsync(false, 10, true);
    // The view has no widgets set, and its show still completes without a single engine frame.
    EXPECT_TRUE(shown.IsCompleted());
    ASSERT_EQ(saga->owners.size(), 1u);
    // Takes effect at once, so the expectations below need no frame. The presenter outlives its
    // view here and has to answer without touching it.
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(saga->owners.empty());
    EXPECT_FALSE(presenter->IsViewAlive());
    EXPECT_TRUE(presenter->BackAfterTweenOperation()->HasFinished());
}

class FakePopupView final : public UI::IPopupView {
public:
    // The members are declared below but are initialised before this body runs, so both
    // coordinator and layer exist when the layer is pushed.
    FakePopupView() { coordinator->PushLayer(layer); }
    Runtime::Task<bool> ShowAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("RunFailed");
};

class RunFailedContentTests : public RunFailedFlockPowerTests {
protected:
    UI::GUI::Button* Child(Engine::GameObject* parent, const char* name) {
        auto* button = Engine::GameObject::Create(name)->AddComponent<UI::GUI::Button>();
        button->Transform()->SetParent(parent->Transform(), false);
        return button;
    }
    // Wires the content by hand and shows it. The displayed event and the audio preset have
    // happened by the time this returns, so handlers for that event must be registered before the
    // call. The null widgets mean that the content has to work without them.
    RunFailedGenericContent* Build(bool showReplay) {
        object = Engine::GameObject::Create("Content");
        auto* content = object->AddComponent<RunFailedGenericContent>();
        back = Child(object, "Back");
        replay = Child(object, "Replay");
        content->SetWidgets(back, nullptr, replay, nullptr, nullptr);
        content->SetServices(services.Screen);
        // Bound by address: handlers may be added to the two actions after Build, and both fields
        // have to outlive the content.
        content->BindActions(&onClose, &replayLevel);
        content->Show(popup, false, showReplay);
        return content;
    }
    FakePopupView popup;
    Run::ScreenAction onClose;
    Run::ScreenAction replayLevel;
    Engine::GameObject* object = nullptr;
    UI::GUI::Button* back = nullptr;
    UI::GUI::Button* replay = nullptr;
};

TEST_F(RunFailedContentTests, OneExitThroughBackOrTheBackKeyAndTheAudioGoesWithTheContent) {
    std::vector<Engine::GameObject*> displayed;
    events->RegisterHandler<Run::LoseScreenDisplayedEventArgs>(
        [&](const Run::LoseScreenDisplayedEventArgs& e) { displayed.push_back(e.Screen); });
    auto* content = Build(true);
    EXPECT_EQ(displayed, std::vector<Engine::GameObject*>{object});
    EXPECT_TRUE(presets->Has("LevelResult"));
    EXPECT_TRUE(content->IsAnimFinished());
    int closes = 0;
    int replays = 0;
    onClose.Add([&] { ++closes; });
    replayLevel.Add([&] { ++replays; });

    // The back key takes the content's single exit. From then on the back button is disabled, and
    // clicks on either button or another key press must leave the counts at one close and no
    // replay.
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(back->IsEnabled());
    back->PerformClick();
    replay->PerformClick();
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(replays, 0);

    // Destroying the object must remove both the preset and the back key handler. The event
    // manager lives on in the fixture, so a handler left behind would be called for a content that
    // is gone.
    Engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(presets->Has("LevelResult"));
    // The back key no longer reaches the content.
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(closes, 1);
}

TEST_F(RunFailedContentTests, UnboundActionsLeaveTheButtonsAndFtueHidesBackOnly) {
    auto* content = Build(false);
    EXPECT_FALSE(replay->GameObject()->ActiveSelf());
    // onClose has no handler here, so the click leads nowhere and must not use up the exit.
    // Disabling the button would leave the player stuck on the screen.
    back->PerformClick();
    EXPECT_TRUE(back->IsEnabled());
    content->SetFTUEState(false);
    EXPECT_FALSE(back->GameObject()->ActiveSelf());
    // Replay was hidden by showReplay being false, and neither FTUE state may bring it back.
    EXPECT_FALSE(replay->GameObject()->ActiveSelf());
    content->SetFTUEState(true);
    EXPECT_TRUE(back->GameObject()->ActiveSelf());
    // Removes the content while popup and the two actions it was given still exist, as these
    // fields are destroyed before the base fixture's loop and events.
    Engine::Object::DestroyImmediate(object);
}

TEST_F(RunFailedFlockPowerTests, TheShippedTemplateMakesAViewThatShowsAndClosesOnThePopupStack) {
    // The template names its components as text, so their types must be registered before the
    // factory builds the view from it.
    UI::RegisterUISceneComponents();
    BuildYourDeck::RegisterFlockPowerSceneComponents();
    Gameplay::RegisterRunSceneComponents();
    UI::UI::Initialize();
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    // The flock power widget binds its info button through the registered coordinator.
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    // A failed ASSERT returns from the test body early. The destructor clears the registered
    // coordinator on that path too, so it doesn't stay registered for later tests.
    struct Unregister {
        ~Unregister() { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }
    } unregister;
    runType = Run::RunType::ScoreLevel;
    calculator->power = 5;
    auto presenter = RunFailedScreenFactory::Create(std::make_shared<UI::PopupStackAdapter>(stack), services);
    ASSERT_NE(presenter, nullptr);
    // Hides the fixture's fake view of the same name: from here on, view is the real component
    // that the factory created.
    auto* view = Engine::Object::FindObjectOfType<RunFailedScreenView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Content(), nullptr);
    ASSERT_NE(view->FlockPowerInfo(), nullptr);
    auto shown = presenter->ShowAsync(false, 10, true);
    // Gives the real show at most 200 frames of 1/30 s, about 6.7 s of engine time, and stops as
    // soon as it is done. A show that never ends fails the next check instead of hanging the run.
    for (int frame = 0; frame < 200 && !shown.IsCompleted(); ++frame) loop.Step(1.0f / 30.0f);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(presets->Has("LevelResult"));
    auto closed = presenter->BackAfterTweenOperation();
    EXPECT_TRUE(UI::Testing::FramesUntilFinished(*closed, 200, loop, 1.0f / 30.0f));
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
