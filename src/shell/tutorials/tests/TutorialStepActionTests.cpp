// The tutorial steps that open overlays, highlight, pause on a bird's ability, show the advisor and
// wait on the fast-forward button, run from plans over code-built overlays, birds and a room.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Widget.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/objects/ForceZones.h"
#include "game/objects/triggers/Triggers.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/run/hud/RunStateTutorialPresenter.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "player/controller/IGameDataProvider.h"
#include "shell/tutorials/AdvisorAction.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/AutomationService.h"
#include "shell/tutorials/TutorialScreen.h"
#include "shell/tutorials/TutorialScreenAction.h"
#include "shell/tutorials/TutorialStepActions.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Engine::Widgets::Localization;

// Hands the run's presenter overlays from the fixture.
class TutorialStepActionTestsScreens final : public ITutorialScreenProvider {
public:
    // Null here leaves CreateUnderUIRoot as the provider's way to hand out an overlay, so
    // `created` can stand for the overlays a presenter asked for.
    std::shared_ptr<GUITutorialScreen> FindInScene() override { return nullptr; }
    std::shared_ptr<GUITutorialScreen> CreateUnderUIRoot() override {
        // Counted before `make` runs, so it tallies requests rather than overlays: with
        // screensPossible off, the count still rises and the handle wraps null. `make` must be set
        // first, since calling an empty std::function throws.
        ++created;
        return std::make_shared<Tutorials::TutorialScreenHandle>(make());
    }
    std::function<Tutorials::GUITutorialScreen*()> make;
    int created = 0;
};

// Reads what the pointer step kept.
class PeekPointerAction final : public TutorialPointerAction {
public:
    Engine::Transform* Target() const { return m_transform.Get(); }
    PointerAnimationState State() const { return m_animationState; }
};

// Runs steps the way the shell does: Execute loads a plan into the service, Frame advances the
// engine and the plan together, and OpenScreens shows which overlays are left. The bus, the loop,
// the room and the run come from the base fixture. Overlays asked for through the step's creator
// or the presenter's provider both come from MakeScreen, so one flag can make both fail.
class TutorialStepTest : public Run::Testing::BirdTest {
protected:
    TutorialStepTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(core->coordinator);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        // The advisor belongs to the fake core, so the tests read its text and visibility from
        // there.
        core->advisor = Engine::Ref<UI::GUIAdvisorCharacter>(Make("Advisor")->AddComponent<UI::GUIAdvisorCharacter>());
        AutomationAction::Init();
        AutomationAction::AddTypeMapping<TutorialPauseAction>("TutorialPause");
        AutomationAction::AddTypeMapping<TutorialHighlightAction>("TutorialHighlight");
        AutomationAction::AddTypeMapping<TutorialFastForwardAction>("TutorialFastForward");
        // Both lambdas capture the fixture. The creator is set through a static call and would
        // outlive the fixture, which is why the destructor sets it back to null.
        TutorialScreenAction::SetScreenCreator([this] { return MakeScreen(); });
        provider->make = [this] { return MakeScreen(); };
        // The first row names the key column and the language, and SetLanguage below must match
        // that name. The pause tip takes the bird's name as {0}: with the card key "RedBirdName"
        // giving "Red", the advisor says "Tap to use Red!".
        EXPECT_TRUE(
            Localization::LoadCsv(std::string("KEY,English\n"
                                              "Tip-Abilities-Tutorial,Tap to use {0}!\n"
                                              "RedBirdName,Red\n"
                                              "Custom,{0} and {1}\n"
                                              "Hello,Hello there\n")));
        Localization::SetLanguage("English");
    }
    ~TutorialStepTest() override {
        // Runs first, while the creator, the overlays, the advisor and the services are all still
        // in place for the steps being disposed.
        service.CleanupActions();
        TutorialScreenAction::SetScreenCreator(nullptr);
        // The engine's world outlives the fixture: standing overlays drop callbacks into it.
        for (auto& screen : screens) {
            // An overlay that is already gone gives null here and needs nothing. The others lose
            // both callbacks, because a later close would otherwise call into steps or a presenter
            // that no longer exist.
            if (Tutorials::GUITutorialScreen* alive = screen.Get()) {
                alive->Close = nullptr;
                alive->Exited = nullptr;
            }
        }
        AutomationAction::Init();
        Localization::SetDictionary({});
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    static Engine::GameObject* Make(const std::string& name) { return Engine::GameObject::Create(name); }
    static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform());
        return child;
    }

    // An overlay with a close button (hidden), a message, a pointer, key tips and a bottom-centre
    // marker.
    Tutorials::GUITutorialScreen* MakeScreen() {
        // This null reaches whichever route asked for the overlay; the tests for a missing screen
        // switch the flag off just before the step needs one.
        if (!screensPossible) return nullptr;
        Engine::GameObject* root = Make("GUITutorialScreen");
        auto* screen = root->AddComponent<Tutorials::GUITutorialScreen>();
        Tutorials::GUITutorialScreen::Parts parts;
        Engine::GameObject* close = Child("CloseButton", root);
        close->AddComponent<Engine::Widgets::Widget>();
        parts.closeButton = close->AddComponent<UI::GUI::Button>();
        // Starts hidden, so a test that finds the button active knows that the step or its message
        // turned it on.
        close->SetActive(false);
        Engine::GameObject* pointer = Child("Pointer", root);
        pointer->AddComponent<Engine::Widgets::Widget>();
        parts.pointer = pointer->AddComponent<TutorialPointer>();
        Engine::GameObject* message = Child("Message", root);
        parts.screenMessage = message->AddComponent<Tutorials::GUITutorialScreenMessage>();
        parts.screenMessage->SetParts(Child("Text", message)->AddComponent<Engine::Widgets::Label>(), nullptr);
        parts.bottomCenterMarker = Child("Marker", root);
        Engine::GameObject* tips = Child("ZivTips", root);
        tips->AddComponent<Engine::Widgets::Widget>();
        parts.zivTips = tips->AddComponent<TutorialZIV>();
        screen->SetParts(parts);
        // Remembered through an engine reference instead of an owning pointer, so the list can be
        // asked later whether the overlay still exists.
        screens.emplace_back(screen);
        return screen;
    }
    // Overlays still standing (not asked to go).
    std::vector<Tutorials::GUITutorialScreen*> OpenScreens() const {
        std::vector<Tutorials::GUITutorialScreen*> open;
        for (const auto& screen : screens) {
            // Two checks are needed: an overlay may already be destroyed, giving null, or may have
            // been asked to go while its object can still be read. Both count as closed.
            if (Tutorials::GUITutorialScreen* alive = screen.Get(); alive != nullptr && !alive->DestroyRequested())
                open.push_back(alive);
        }
        return open;
    }

    // `actions` is pasted between the brackets of a JSON array, so several steps are passed as
    // objects separated by commas. The first step is then available as the context's
    // CurrentAction, and objects can be put into the context before the next Frame.
    void Execute(const std::string& actions) {
        auto plan = AutomationPlan::Load(R"({"Actions": [)" + actions + "]}");
        ASSERT_NE(plan, nullptr);
        service.Execute(plan);
    }
    // One frame of `seconds` of the engine and the plan.
    void Frame(double seconds) {
        loop.Step(seconds);
        service.Update(static_cast<float>(seconds));
    }
    bool PlanRunning() const { return service.CurrentContext() != nullptr; }

    // A bird of that card whose ability can be used once, with a unit circle collider.
    Run::Shootable* Bird(const std::string& cardId) {
        // The ability object serves only as a prefab and is kept inactive. One allowed mid-air
        // click is what lets the ability fire once.
        Engine::GameObject* ability = Make("Ability");
        ability->SetActive(false);
        ability->AddComponent<Run::ShootableAbility>()->m_numberOfMidAirClicksAllowed = 1;
        Run::Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [ability](Run::Shootable& s) {
            s.m_abilityId = "Bomb";
            s.m_shootableAbilityPrefab = Engine::Ref<Engine::GameObject>(ability);
        });
        auto cardTemplate = Cardgame::Testing::MakeTemplate(cardId, Cardgame::Testing::Kind::Bird);
        // The name key is built from the card id: "RedBird" gives "RedBirdName", which the
        // fixture's table translates to "Red". "BlueBird" has no entry there, so a test that shows
        // its name would need one.
        cardTemplate->NameKey = cardId + "Name";
        bird->Card = std::make_shared<Cards::Card>(cardTemplate, 1, 0, &Cardgame::Testing::Configuration());
        return bird;
    }

    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<TutorialStepActionTestsScreens> provider = std::make_shared<TutorialStepActionTestsScreens>();
    std::vector<Engine::Ref<Tutorials::GUITutorialScreen>> screens;
    bool screensPossible = true;
    // As the last member, the service is destroyed first, before the overlay list, the provider
    // and the fake core.
    AutomationService service;
};

// ---- screen and pointer steps ----

TEST_F(TutorialStepTest, AScreenStepShowsItsMessageThenSetsTheCloseButtonFromDisableGameUI) {
    // The button follows the setting directly: DisableGameUI false leaves it hidden, true leaves
    // it shown.
    for (bool disableGameUI : {false, true}) {
        auto step = std::make_shared<TutorialScreenAction>();
        step->Load(AutomationJson::parse(R"({"MessageId": "Hello", "MessageDisplayTime": 2.5, "DisableGameUI": )" +
                                         std::string(disableGameUI ? "true" : "false") + "}"));
        AutomationPlan plan;
        AutomationContext context(plan);
        step->Enter(context);
        Tutorials::GUITutorialScreen* screen = step->Screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Message()->Text()->Text(), "Hello there");
        // Showing the message shows the button; the setting has the last word.
        EXPECT_EQ(screen->CloseButton()->GameObject()->ActiveSelf(), disableGameUI);
        // The step is finished after 0.02 s although MessageDisplayTime is 2.5, so the display
        // time does not hold up the plan.
        EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
        // Disposing drops the step's own reference at once but only requests the overlay's
        // destruction, so the saved pointer can still be read below.
        static_cast<AutomationAction&>(*step).Dispose();
        EXPECT_EQ(step->Screen(), nullptr);
        EXPECT_TRUE(screen->DestroyRequested());
    }
    // With no overlay to be had, entering the step throws instead of carrying on without one.
    screensPossible = false;
    auto orphan = std::make_shared<TutorialScreenAction>();
    AutomationPlan plan;
    AutomationContext context(plan);
    EXPECT_THROW(orphan->Enter(context), Runtime::InvalidOperationException);
}

// The state name counts only when the target is found. An empty name with a target gives Swipe,
// "ZIV_A" with a target gives ZIV_A, and "ZIV_A" with the unknown key "missing" gives Tap and a
// null target.
TEST_F(TutorialStepTest, APointerStepKeepsItsTargetAndTheNamedAnimationState) {
    Engine::GameObject* target = Make("Target");
    struct Case {
        const char* key;
        const char* state;
        bool hasTarget;
        PointerAnimationState expected;
    };
    for (const Case& c : {Case{"target", "", true, PointerAnimationState::Swipe},
                          Case{"target", "ZIV_A", true, PointerAnimationState::ZIV_A},
                          Case{"missing", "ZIV_A", false, PointerAnimationState::Tap}}) {
        auto step = std::make_shared<PeekPointerAction>();
        step->PointerTransform = c.key;
        step->AnimationState = c.state;
        AutomationPlan plan;
        AutomationContext context(plan);
        context.Set("target", Engine::Ref<Engine::GameObject>(target));
        step->Enter(context);
        EXPECT_EQ(step->Target(), c.hasTarget ? target->Transform() : nullptr) << c.key << " " << c.state;
        EXPECT_EQ(step->State(), c.expected) << c.key << " " << c.state;
        static_cast<AutomationAction&>(*step).Dispose();
    }
    // Names must match exactly: a lower-case spelling, a number and an unknown word each raise an
    // ArgumentException. The target is present in these cases, because without it the name would
    // have no effect.
    for (const char* wrong : {"tap", "1", "Hold"}) {
        auto step = std::make_shared<PeekPointerAction>();
        step->PointerTransform = "target";
        step->AnimationState = wrong;
        AutomationPlan plan;
        AutomationContext context(plan);
        context.Set("target", Engine::Ref<Engine::GameObject>(target));
        EXPECT_THROW(step->Enter(context), Runtime::ArgumentException) << wrong;
        static_cast<AutomationAction&>(*step).Dispose();
    }
}

// ---- highlight ----

TEST_F(TutorialStepTest, AHighlightRunsUntilItsScreenClosesOrFiveSecondsHavePassed) {
    // The presenter listens on the same bus as the highlight step and opens its overlays through
    // the provider. The step itself only sends requests, which Record collects for the checks
    // below.
    Code::State::Tutorial::RunStateTutorialPresenter presenter(bus, provider);
    presenter.InitInGameTutorialHighlight();
    auto requests = Record<TutorialScreenHighlightEventArgs>();
    // `screens` is how many overlays the presenter asks for, and `hideRequests` how many requests
    // have ShowTutorialScreen off. BirdPower opens no overlay yet still lasts its 5 s and sends a
    // hide. A highlight whose overlay is closed by hand at 2 s sends none, since nothing is left
    // to hide.
    struct Case {
        const char* type;
        double closeAt;  // < 0: nobody closes the screen
        int screens;
        double endsAt;
        int hideRequests;
    };
    for (const Case& c : {Case{"BirdPower", -1.0, 0, 5.0, 1}, Case{"FastForwardButton", 2.0, 1, 2.0, 0},
                          Case{"ScoreLevelMeter", -1.0, 1, 5.0, 1}}) {
        requests->clear();
        provider->created = 0;
        Execute(R"({"Type": "TutorialHighlight", "HighlightType": ")" + std::string(c.type) + R"("})");
        double now = 0.0;
        double endedAt = -1.0;
        // Runs 24 frames of 0.25 s, one second past the longest expected end, so a step that ends
        // late is still seen. If it never ends, endedAt stays -1 and the lower bound below fails.
        while (now < 6.0 - 1e-9) {
            Frame(0.25);
            now += 0.25;
            if (c.closeAt >= 0.0 && std::fabs(now - c.closeAt) < 1e-9) {
                ASSERT_EQ(OpenScreens().size(), 1u) << c.type;
                OpenScreens().front()->CloseButton_Click();
                // A zero-length update lets the plan notice the click at the same `now`, so a
                // close at 2.0 is recorded as an end at 2.0 and not one frame later.
                service.Update(0.0f);
            }
            if (endedAt < 0.0 && !PlanRunning()) endedAt = now;
        }
        // Requested in the first frame: the timer runs out 5 s of real time later.
        EXPECT_GE(endedAt, c.endsAt) << c.type;
        // The slack is two frames. A request sent in the frame that ends at 0.25 runs out at about
        // 5.25, which lies between 5.0 and 5.5.
        EXPECT_LE(endedAt, c.endsAt + 0.5) << c.type;
        EXPECT_EQ(provider->created, c.screens) << c.type;
        ASSERT_FALSE(requests->empty()) << c.type;
        // The first request must be the one that shows the highlight; a hide may only follow it.
        EXPECT_TRUE(requests->front().ShowTutorialScreen);
        EXPECT_TRUE(requests->front().BlockInteraction);
        EXPECT_TRUE(requests->front().DisableGameUI);
        int hides = 0;
        for (const auto& request : *requests) hides += request.ShowTutorialScreen ? 0 : 1;
        EXPECT_EQ(hides, c.hideRequests) << c.type;
        EXPECT_TRUE(OpenScreens().empty()) << c.type;
        // Clears the service between cases, so the next case's plan starts with nothing left over.
        service.CleanupActions();
    }
}

TEST_F(TutorialStepTest, AHighlightOfNoKnownTypeIsLoggedAndEndsAndAMissingTargetIsSentWithoutOne) {
    auto requests = Record<TutorialScreenHighlightEventArgs>();
    {
        // The expectation lives in its own block, so it is over before the next one begins. A
        // single frame is enough for the unknown highlight to end and the Log step after it to
        // run, and no request reaches the bus.
        TestSupport::ExpectLoggedErrors unknown("no highlight type named \"Sparkles\"");
        Execute(R"({"Type": "TutorialHighlight", "HighlightType": "Sparkles"}, {"Type": "Log", "Message": "next"})");
        Frame(0.02);
        EXPECT_EQ(unknown.Count(), 1u);
    }
    EXPECT_FALSE(PlanRunning());
    EXPECT_TRUE(requests->empty());
    {
        // A number is refused like any unknown word, so a plan must spell out the highlight's
        // name.
        TestSupport::ExpectLoggedErrors numbered("no highlight type named \"8\"");
        Execute(R"({"Type": "TutorialHighlight", "HighlightType": "8"})");
        Frame(0.02);
        EXPECT_EQ(numbered.Count(), 1u);
    }
    EXPECT_TRUE(requests->empty());

    // Here the type is valid and only the object is missing. The error is logged, but the request
    // still goes out with a null TargetObject, so receivers must cope with null. The plan then
    // keeps waiting for a close or the timeout.
    TestSupport::ExpectLoggedErrors missing("TargetObject not found: box");
    Execute(R"({"Type": "TutorialHighlight", "HighlightType": "ColliderBox", "TargetObject": "box"})");
    Frame(0.02);
    EXPECT_EQ(missing.Count(), 1u);
    ASSERT_EQ(requests->size(), 1u);
    EXPECT_EQ(requests->front().HighlightType, TutorialHighlightType::ColliderBox);
    EXPECT_EQ(requests->front().TargetObject, nullptr);
    EXPECT_TRUE(PlanRunning());
}

// ---- pause ----

TEST_F(TutorialStepTest, PauseSecondsParseInvariantlyAndFallBackToTheirDefaults) {
    struct Case {
        const char* text;
        bool parses;
        float seconds;
    };
    // Surrounding spaces, a plus sign, an exponent and negative values are accepted, so " +5e-1 "
    // reads as 0.5. A decimal comma, an empty text and a word are refused; the test looks at
    // `seconds` only when parsing succeeds.
    for (const Case& c : {Case{" +5e-1 ", true, 0.5f}, Case{"0", true, 0.0f}, Case{"-2.25", true, -2.25f},
                          Case{"1,5", false, 0.0f}, Case{"", false, 0.0f}, Case{"soon", false, 0.0f}}) {
        float seconds = 0.0f;
        EXPECT_EQ(TutorialPauseAction::TryParseSeconds(c.text, seconds), c.parses) << c.text;
        if (c.parses) {
            EXPECT_FLOAT_EQ(seconds, c.seconds) << c.text;
        }
    }
    // One readable and one unreadable setting in the same step show that each falls back on its
    // own: PauseDelay becomes 0.5 while "later" leaves MinimumTimeShown at 1.0. The second step
    // has no settings at all, and both finish in one frame.
    Execute(R"({"Type": "TutorialPause", "PauseDelay": " +5e-1 ", "MinimumTimeShown": "later"},)"
            R"({"Type": "TutorialPause"})");
    auto* first = dynamic_cast<TutorialPauseAction*>(service.CurrentContext()->CurrentAction().get());
    ASSERT_NE(first, nullptr);
    Frame(0.02);
    EXPECT_FLOAT_EQ(first->PauseDelaySeconds(), 0.5f);
    EXPECT_FLOAT_EQ(first->MinimumTimeShownSeconds(), 1.0f);
    EXPECT_FALSE(PlanRunning());
}

// Adds what a pause needs: a room with a slow-motion object, a trigger, a place to point at and a
// pause controller on the shared bus. Start puts the step to work, Launch announces a fired bird,
// and Pass brings a bird to the trigger without running physics.
class TutorialPauseTest : public TutorialStepTest {
protected:
    TutorialPauseTest() {
        room.sceneObject = Make("RoomScene");
        slowmotion = Child("Slowmotion", room.sceneObject);
        slowmotion->AddComponent<Run::SlowmotionTrigger>();
        // Starts inactive, so finding it active later proves that the step switched it on.
        slowmotion->SetActive(false);
        Engine::GameObject* trigger = Make("Trigger");
        notifier = trigger->AddComponent<Run::TutorialTriggerNotifier>();
        triggerObject = Engine::Ref<Engine::GameObject>(trigger);
        pointerTarget = Make("PointAt");
    }
    // This body runs before the base destructor, so the controller has stopped listening by the
    // time the base cleans up the remaining steps.
    ~TutorialPauseTest() override { pause.RemoveHandlers(); }

    // `settings` is pasted straight after the quoted MinimumTimeShown, so it must be empty or
    // begin with a comma. The default of "0" replaces the step's own 1 s minimum, so tests that
    // don't care about it need not wait.
    void Start(const std::string& settings, const std::string& minimumTimeShown = "0") {
        auto plan = AutomationPlan::Load(R"({"Actions": [{"Type": "TutorialPause", "TriggerObject": "trigger",)"
                                         R"( "ShootableName": "RedBird", "PointerTransform": "pointAt",)"
                                         R"( "MinimumTimeShown": ")" +
                                         minimumTimeShown + "\"" + settings + "}]}");
        ASSERT_NE(plan, nullptr);
        service.Execute(plan);
        // The context exists only once the plan is executing, and the step must find both objects
        // by its first update, so they are set between Execute and Frame.
        service.CurrentContext()->Set("trigger", triggerObject);
        service.CurrentContext()->Set("pointAt", Engine::Ref<Engine::GameObject>(pointerTarget));
        // Holding the step here keeps it alive after its plan has finished; the disposal test lets
        // go of it on purpose.
        step = std::dynamic_pointer_cast<TutorialPauseAction>(service.CurrentContext()->CurrentAction());
        Frame(0.02);
    }
    void Pass(Run::Shootable* bird) {
        // Calls the notifier's handler directly with the bird's own collider. The collider is
        // dereferenced unchecked, so the bird must have one, as those from Bird do.
        notifier->OnTriggerEnter2D(*bird->GameObject()->GetComponent<Engine::Collider2D>());
    }
    static void Launch(Run::Shootable* bird) {
        Run::ShootableFiredEventArgs fired;
        fired.Shootable = bird;
        Run::BusSubscriptions::Send(fired);
    }

    GameStates::PauseController pause{bus};
    Engine::GameObject* slowmotion = nullptr;
    Run::TutorialTriggerNotifier* notifier = nullptr;
    Engine::Ref<Engine::GameObject> triggerObject;
    Engine::GameObject* pointerTarget = nullptr;
    std::shared_ptr<TutorialPauseAction> step;
};

TEST_F(TutorialPauseTest, TheNamedBirdPausesTheGameUntilTheScreenClosesAndThenItsAbilityFires) {
    auto abilities = Record<Run::ShootableAbilityTriggeredEventArgs>();
    // With a delay of zero the resume happens inside the click itself, which is why no Frame is
    // needed between the click and the checks after it.
    Start(R"(, "PauseDelay": "0")");
    EXPECT_FALSE(PlanRunning());  // the step finished in its first frame
    EXPECT_TRUE(slowmotion->ActiveSelf());

    Run::Shootable* blue = Bird("BlueBird");
    Run::Shootable* red = Bird("RedBird");
    Launch(red);
    red->ForceAbilityToActivate();  // the player's tap: blocked from the launch on
    EXPECT_TRUE(abilities->empty());

    // The step has finished, yet its trigger stays armed. A bird whose card is not the
    // ShootableName passes without effect and does not use up the one pause.
    Pass(blue);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_TRUE(OpenScreens().empty());

    Pass(red);
    EXPECT_TRUE(pause.IsPaused());
    ASSERT_EQ(OpenScreens().size(), 1u);
    Tutorials::GUITutorialScreen* screen = OpenScreens().front();
    EXPECT_TRUE(screen->CloseButton()->GameObject()->ActiveSelf());
    UI::GUIAdvisorCharacter* advisor = core->advisor.Get();
    EXPECT_EQ(advisor->CurrentText(), "Tap to use Red!");
    EXPECT_TRUE(advisor->IsOnScreenOrEntering());
    Pass(red);  // the first matching bird only
    EXPECT_EQ(OpenScreens().size(), 1u);

    screen->CloseButton_Click();
    EXPECT_FALSE(pause.IsPaused());
    ASSERT_EQ(abilities->size(), 1u);
    EXPECT_EQ(abilities->front().Shootable, red);
    EXPECT_FALSE(advisor->IsOnScreenOrEntering());
    red->ForceAbilityToActivate();  // still the tutorial's
    EXPECT_EQ(abilities->size(), 1u);
}

TEST_F(TutorialPauseTest, ThePauseScreenShowsTheAKeyAtItsTargetAndACloseButtonUnlessATapAreaIsAsked) {
    for (bool tapArea : {false, true}) {
        // A minimum of 0.5 s gives the key tips a moment to be absent: after 0.25 s they are still
        // hidden, after 0.75 s in total they are visible.
        Start(tapArea ? R"(, "EnableTapArea": true)" : "", "0.5");
        Pass(Bird("RedBird"));
        ASSERT_EQ(OpenScreens().size(), 1u) << tapArea;
        Tutorials::GUITutorialScreen* screen = OpenScreens().front();
        EXPECT_EQ(screen->CloseButton()->GameObject()->ActiveSelf(), !tapArea);
        // The argument includes inactive objects, since the tips are not yet shown when they are
        // looked up.
        TutorialZIV* tips = screen->GameObject()->GetComponentInChildren<TutorialZIV>(true);
        ASSERT_NE(tips, nullptr);
        Frame(0.25);
        EXPECT_FALSE(tips->Visible()) << "shown before MinimumTimeShown";
        Frame(0.5);
        EXPECT_TRUE(tips->Visible()) << tapArea;
        EXPECT_EQ(tips->CurrentState(), PointerAnimationState::ZIV_A);
        auto* anchored = tips->GameObject()->GetComponent<Engine::Widgets::Widget>();
        EXPECT_EQ(anchored->LeftAnchor().target.Get(), pointerTarget->Transform());
        service.CleanupActions();
        EXPECT_FALSE(pause.IsPaused());
    }
}

TEST_F(TutorialPauseTest, TheDefaultDelayResumesOnRealTimeWhileTheGameIsPaused) {
    Start("");
    Run::Shootable* red = Bird("RedBird");
    Pass(red);
    ASSERT_EQ(OpenScreens().size(), 1u);
    OpenScreens().front()->CloseButton_Click();
    int frames = 0;
    // The cap of 100 frames turns a resume that never comes into a failed check instead of an
    // endless loop. After two frames only 0.5 s have passed, so the game must still be paused
    // then.
    while (pause.IsPaused() && frames < 100) {
        Frame(0.25);
        ++frames;
    }
    // 0.6 s of real time: after the third frame of 0.25 s, at the latest in the fourth.
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 4);
}

TEST_F(TutorialPauseTest, AFinishedRunOrAMissingScreenPausesNothing) {
    Start("");
    GameStates::RunFinishedEventArgs finished(GameStates::RunFinishedEventType{});
    // The end of the run reaches the waiting step over the bus, and the matching bird that follows
    // no longer triggers anything.
    bus->Send(finished);
    Pass(Bird("RedBird"));
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_TRUE(OpenScreens().empty());

    service.CleanupActions();
    Start("");
    // Switched off only after Start, because the overlay is requested when the bird passes and not
    // when the step begins. On failure the game must not stay paused, as there would be no button
    // to resume it, and the advisor stays away too.
    screensPossible = false;
    TestSupport::ExpectLoggedErrors noScreen("no tutorial screen could be created");
    Pass(Bird("RedBird"));
    EXPECT_EQ(noScreen.Count(), 1u);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering());
}

TEST_F(TutorialPauseTest, DisposingThePlanMidPauseResumesAndClosesTheScreen) {
    auto abilities = Record<Run::ShootableAbilityTriggeredEventArgs>();
    Start("");
    Pass(Bird("RedBird"));
    ASSERT_TRUE(pause.IsPaused());
    ASSERT_EQ(OpenScreens().size(), 1u);
    // Disposal undoes the pause but does not count as the player's close: even a second later the
    // ability has not fired.
    service.CleanupActions();
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_TRUE(OpenScreens().empty());
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering());
    Frame(1.0);
    EXPECT_TRUE(abilities->empty());

    // Disposed while the resume waits: the resume goes on with the step it holds.
    Start("");
    Run::Shootable* red = Bird("RedBird");
    Pass(red);
    OpenScreens().front()->CloseButton_Click();
    // The click has started the default 0.6 s wait, and cleanup lifts the pause before it is over.
    // Resetting `step` drops the fixture's hold, so the pending resume must keep the step alive
    // itself. After 1 s the ability has fired exactly once, the first half having added none.
    service.CleanupActions();
    step.reset();
    EXPECT_FALSE(pause.IsPaused());
    Frame(1.0);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(abilities->size(), 1u);
}

// ---- advisor ----

TEST_F(TutorialStepTest, TheAdvisorShowsItsTextAfterItsDelayEvenOnceThePlanIsGone) {
    UI::GUIAdvisorCharacter* advisor = core->advisor.Get();
    // Stored preferences can outlast a test, so the key is removed first; reading it with a
    // default of -1 then means "not set".
    Engine::PlayerPrefs::DeleteKey("ZIV_Tutorial_Step");
    Execute(R"({"Type": "Advisor", "Show": true, "Text": "Hello", "DelayToShow": 1.0, "Side": "Left"})");
    Frame(0.02);
    EXPECT_FALSE(PlanRunning());
    service.CleanupActions();
    // The delay runs on without its plan. About 0.52 s after the start the advisor is still
    // silent, and at about 1.12 s the 1 s delay is over and the translated text appears.
    Frame(0.5);
    EXPECT_EQ(advisor->CurrentText(), "");
    Frame(0.6);
    EXPECT_EQ(advisor->CurrentText(), "Hello there");
    EXPECT_EQ(advisor->CurrentSide(), UI::GUIAdvisorCharacter::Side::Left);
    EXPECT_TRUE(advisor->IsOnScreenOrEntering());
    Frame(100.0);  // a delay of 0 keeps it until hidden
    EXPECT_TRUE(advisor->IsOnScreenOrEntering());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ZIV_Tutorial_Step", -1), -1);

    // Shown with nothing to say: hidden.
    Execute(R"({"Type": "Advisor", "Show": true, "Text": ""})");
    Frame(0.02);
    EXPECT_FALSE(advisor->IsOnScreenOrEntering());
}

TEST_F(TutorialStepTest, TheRoomIndicatorTextMovesTheKeyLessonsOnAndTheBirdPowerTextShowsNothing) {
    UI::GUIAdvisorCharacter* advisor = core->advisor.Get();
    Engine::PlayerPrefs::DeleteKey("ZIV_Tutorial_Step");
    Execute(R"({"Type": "Advisor", "Show": true, "Text": "Bird-Power-Tutorial"})");
    Frame(1.0);
    EXPECT_EQ(advisor->CurrentText(), "");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ZIV_Tutorial_Step", -1), -1);
    Execute(R"({"Type": "Advisor", "Show": true, "Text": "Tutorial-Highlight-Room-Indicator", "Delay": 3})");
    Frame(1.0);
    // The table has no entry for this text, so the advisor shows the key itself. This text also
    // stores 7 as the lesson step, which the ordinary "Hello" text does not.
    EXPECT_EQ(advisor->CurrentText(), "Tutorial-Highlight-Room-Indicator");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ZIV_Tutorial_Step", -1), 7);
    Engine::PlayerPrefs::DeleteKey("ZIV_Tutorial_Step");
}

// ---- label and flag ----

TEST_F(TutorialStepTest, TheLabelAndFlagStepsAnswerAtOnceAndAFlagWithoutADirectorIsLogged) {
    AutomationAction::AddTypeMapping<TutorialLabelAction>("TutorialLabel");
    AutomationAction::AddTypeMapping<TutorialSetBoolPropertyAction>("SetBool");
    auto labels = Record<GameStates::TutorialLabelChangeEventArgs>();
    auto director = std::make_shared<GameStates::Director>();
    ::ServiceLocator<GameStates::Director>::SetService(director);
    // All three steps are done within one frame. Settings left out read as false: DeactivateLoca
    // on the label event, and the value stored for "nestEnabled".
    Execute(R"({"Type": "TutorialLabel", "ShowLabel": true}, {"Type": "SetBool", "Key": "seenIt", "Value": true},)"
            R"({"Type": "SetBool", "Key": "nestEnabled"})");
    Frame(0.02);
    EXPECT_FALSE(PlanRunning());
    ASSERT_EQ(labels->size(), 1u);
    EXPECT_TRUE(labels->front().ShowLabel);
    EXPECT_FALSE(labels->front().DeactivateLoca);
    EXPECT_TRUE(director->GetValue("seenIt"));
    EXPECT_FALSE(director->GetValue("nestEnabled"));

    ::ServiceLocator<GameStates::Director>::SetService(nullptr);
    TestSupport::ExpectLoggedErrors failed;
    Execute(R"({"Type": "SetBool", "Key": "seenIt"}, {"Type": "TutorialLabel"})");
    Frame(0.02);
    EXPECT_GE(failed.Count(), 1u);
    // One label event came from the first plan and one from this one, so the failing flag step did
    // not stop the step after it.
    EXPECT_EQ(labels->size(), 2u);  // the plan goes on
}

// ---- fast forward ----

TEST_F(TutorialStepTest, TheFastForwardStepEndsOnlyWhenItsTutorialCannotRun) {
    auto gameData = std::make_shared<Run::Testing::FakeGameData>();
    ::ServiceLocator<::Brask::Tezra::Player::IGameDataProvider>::SetService(gameData);
    Engine::GameObject* button = Make("FastForward");
    button->AddComponent<Engine::Widgets::Widget>();
    button->AddComponent<UI::GUI::AnimatedButton>();
    struct Case {
        bool withButton;
        bool tutorialEnabled;
        bool withRoom;
        bool ends;
    };
    // The first case has everything the tutorial needs and keeps running. Each of the others takes
    // away one thing, the button, the tweak setting or the room, and must end the step.
    for (const Case& c : {Case{true, true, true, false}, Case{false, true, true, true}, Case{true, false, true, true},
                          Case{true, true, false, true}}) {
        gameData->tweak->FastForwardTutorialEnabled = c.tutorialEnabled;
        run.room = c.withRoom ? &room : nullptr;
        Execute(R"({"Type": "TutorialFastForward", "FastForwardButton": "button"})");
        if (c.withButton) service.CurrentContext()->Set("button", Engine::Ref<Engine::GameObject>(button));
        Frame(0.02);
        // A disabled button decides nothing: the step waits in all four cases, even those that
        // cannot run. Only the enabled event below makes it check its conditions.
        bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(false));
        Frame(0.02);
        EXPECT_TRUE(PlanRunning());
        bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(true));
        Frame(0.02);
        EXPECT_EQ(PlanRunning(), !c.ends) << c.withButton << c.tutorialEnabled << c.withRoom;
        service.CleanupActions();
    }
    // The last case leaves the run without a room, so the room is put back before the base fixture
    // is torn down.
    run.room = &room;
    ::ServiceLocator<::Brask::Tezra::Player::IGameDataProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
