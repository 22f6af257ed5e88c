// How the tower-climb screen is opened: the start-screen launcher and the event button over a real
// presenter (the screen test fakes), the screen factory's choices over a bare event view, and the
// deep-link launcher over a real event controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/PowerGrindEventEntry.h"
#include "events/tower_climb/PowerGrindPopupFactory.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/screen/tests/PowerGrindScreenTestSupport.h"
#include "engine/Resources.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "game/birds/BossStates.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "rewards/conversion/RewardConversion.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

namespace PowerGrindEntryTestsEntry = ::Brask::Tezra::Events::PowerGrind;

// ---- the start-screen launcher and the event button, over a real presenter

class PowerGrindEntryTest : public PowerGrindScreenTest {
protected:
    // A new presenter, initialised, over a climb of two birds on floor 2 of 5 (made first).
    std::shared_ptr<ScreenUI::PowerGrindEventPresenter> MakeScreen() {
        // An event that a test has set up beforehand is kept with its progress; new chapters are
        // made only when there is none.
        if (!event) {
            UseChapters({"red", "blue"}, 5);
            Progress("red").Level = 2;
        }
        Make();
        presenter->Initialize();
        return presenter;
    }
    // Frames enough for the show and the opening sequence.
    void Settle() {
        // Counts frames instead of waiting on a task, because the launch task stays open for as
        // long as the screen does.
        for (int i = 0; i < 600; ++i) Step();
    }
    // The returned function writes into the fixture, so it must not be called after the fixture is
    // gone.
    PowerGrindEntryTestsEntry::PowerGrindLeftoverClaim CountingClaim() {
        return [this]() -> Runtime::Task<void> {
            // Counted before the possible throw, so a failing claim counts as an attempt; the row
            // with the failing claim expects 1 for that reason.
            ++claims;
            if (failClaim) throw std::runtime_error("no claim today");
            co_return;
        };
    }

    int32_t claims = 0;
    bool failClaim = false;
};

// Leaving the screen claims the leftovers once (a failed claim is logged and ends the launch);
// starting a run from it claims nothing.
TEST_F(PowerGrindEntryTest, OnlyLeavingTheScreenClaimsTheLeftoversOnce) {
    // In each row, play chooses between starting a run and closing the view, failClaim makes the
    // claim throw, and the last number is how many claims must have been tried by the end.
    struct Case {
        const char* name;
        bool play;
        bool failClaim;
        int32_t claims;
    };
    for (const Case& c : {Case{"left", false, false, 1}, Case{"left, claim fails", false, true, 1},
                          Case{"run started", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        claims = 0;
        failClaim = c.failClaim;
        // The rows share one fixture. A new data object and an empty event make MakeScreen build
        // this row's climb from the beginning, so nothing of the row before carries over.
        data = std::make_shared<Events::PowerGrindEventData>();
        event.reset();
        PowerGrindEntryTestsEntry::PowerGrindEventStartScreenLauncher launcher(MakeScreen(), CountingClaim());
        Runtime::Task<void> launched = launcher.LaunchAsync();
        Settle();
        ASSERT_TRUE(view->Has("ShowAsync"));
        EXPECT_FALSE(launched.IsCompleted()) << "the launch waits until the screen has closed";
        // The claim must not run while the screen is still open; together with the check after
        // closing, this pins it to the leaving.
        EXPECT_EQ(claims, 0);

        // Optional, so that the expectation exists only in the failing row and starts only after
        // the screen has settled.
        std::optional<TestSupport::ExpectLoggedErrors> logged;
        if (c.failClaim) logged.emplace("leftover rewards were not claimed");
        // The two ways out of the screen: play goes through the presenter, leaving goes through
        // the view's close function.
        Runtime::Task<void> closing = c.play ? presenter->OnPlayClickedAsync() : view->close();
        ASSERT_TRUE(RunUntil(closing));
        ASSERT_TRUE(RunUntil(launched));
        // This holds for the failing claim as well: its exception ends up in the log and does not
        // fault the launch.
        EXPECT_TRUE(launched.IsCompletedSuccessfully());
        EXPECT_EQ(claims, c.claims);
        EXPECT_EQ(levelOpener->runs, c.play ? 1 : 0);
        presenter.reset();
    }
}

// Taps one and the same action twice, first with the offline block on and then with it off, so the
// difference in outcome comes from the block alone.
TEST_F(PowerGrindEntryTest, TheButtonOpensNothingWhileBlockedAndOtherwiseAnEmptyContextsScreenOnce) {
    int32_t made = 0;
    // The services below write into these locals by reference; they are declared before the action
    // and so outlive it.
    std::optional<PowerGrindViewContext> madeWith;
    std::shared_ptr<const PowerGrindEntryTestsEntry::PowerGrindEvent> madeFor;
    bool blocked = true;
    PowerGrindEntryTestsEntry::PowerGrindEventButtonAction::Services services;
    // Reads blocked at each tap, so changing the variable affects the next tap without a new
    // action.
    services.BlockOffline = [&blocked]() { return Runtime::FromResult(blocked); };
    services.CreateScreen = [&](PowerGrindViewContext context,
                                std::shared_ptr<const PowerGrindEntryTestsEntry::PowerGrindEvent> forEvent) {
        ++made;
        madeWith = context;
        madeFor = forEvent;
        return MakeScreen();
    };
    services.ClaimLeftovers = CountingClaim();
    // The climb has to exist before the action is built on its event. MakeScreen then finds it and
    // makes no other, which is why madeFor can be compared with event further down.
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 2;
    PowerGrindEntryTestsEntry::PowerGrindEventButtonAction action(event, services);

    Runtime::Task<void> tap = action.OnButtonClickedAsync();
    // The block answers with a finished task, so the refused tap is over without a single frame
    // step.
    EXPECT_TRUE(tap.IsCompletedSuccessfully());
    EXPECT_EQ(made, 0) << "the offline block opens nothing";

    blocked = false;
    // Checked between the two taps: a tap that opens nothing must leave the badge allowed.
    EXPECT_FALSE(badge->HasDismissedNotificationThisSession);
    // This task stays pending while the screen is open and is run to its end only after the view
    // has been closed.
    tap = action.OnButtonClickedAsync();
    Settle();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(madeFor, event);
    EXPECT_FALSE(madeWith->IsInRun);
    EXPECT_FALSE(madeWith->HasWonRun);
    EXPECT_TRUE(madeWith->RunPickupRewards.empty());
    EXPECT_TRUE(badge->HasDismissedNotificationThisSession) << "the can-play badge stays off for the session";
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    ASSERT_TRUE(RunUntil(tap));
    // The total over both taps, so the blocked one claimed nothing.
    EXPECT_EQ(claims, 1);
}

TEST_F(PowerGrindEntryTest, TheGoTosLauncherRefusesAScreenThatIsNotTheClimbs) {
    PowerGrindEntryTestsEntry::PowerGrindEventStartScreenLaunchers launchers(CountingClaim());
    // A plain popup presenter stands in for some other screen. The refusal arrives as a faulted
    // task and not as a throw from the call, so a caller learns of it only through the task.
    Runtime::Task<void> launched = launchers.LaunchAsync(std::make_shared<IPowerGrindPopupPresenter>());
    ASSERT_TRUE(launched.IsFaulted());
    EXPECT_NE(launched.Exception(), nullptr);

    // The same launchers object now gets a proper screen, which shows that a refusal does not
    // spoil it for later launches.
    launched = launchers.LaunchAsync(MakeScreen());
    Settle();
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    ASSERT_TRUE(RunUntil(launched));
    // Covers both launches: the refused one must not have claimed.
    EXPECT_EQ(claims, 1);
}

// ---- the screen factory's choices

class EntryTestFlockPowers final : public Flock::IFlockPowerCalculatorFactory {
public:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override { return total; }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    // One object handed out at each call, so openings made with this fake cannot be told apart by
    // their total calculator.
    std::shared_ptr<ScreenTestFlockPower> total = std::make_shared<ScreenTestFlockPower>();
};

// Keeps the card modifier of every launcher it makes, in the order of the calls, so a test can
// match a modifier to its opening.
class EntryTestDeckLaunchers final : public BuildYourDeck::IBuildYourDeckPopupLauncherFactory {
public:
    // Goes through the other overload, so a launcher made without a modifier also leaves an entry,
    // a null one, and the list has one entry per launcher.
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> Create() override { return Create(nullptr); }
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> Create(
        std::shared_ptr<Flock::ICardVisualModifier> modifier) override {
        modifiers.push_back(std::move(modifier));
        return std::make_shared<ScreenTestDeckLauncher>();
    }
    std::shared_ptr<GameCard::ICardVisualFactory> CreateCardVisualFactory() override { return nullptr; }
    std::vector<std::shared_ptr<Flock::ICardVisualModifier>> modifiers;
};

// Counts the factory's requests for a view and refuses them.
class EntryTestPopupStack final : public ::Brask::Tezra::UI::IPopupStack {
public:
    int32_t asked = 0;

protected:
    ::Brask::Tezra::UI::IFullScreenPopupStack& Stack() override {
        // Counted before the throw, so refused requests show up in asked.
        ++asked;
        throw Runtime::InvalidOperationException("no popup stack here");
    }
};

// A real full-screen stack under a root of its own.
class EntryTestFullScreenStack final : public ::Brask::Tezra::UI::IPopupStack {
public:
    // Declared before stack, whose constructor receives a function that reads root; members are
    // initialised in the order of their declaration.
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    ::Brask::Tezra::UI::FullScreenPopupStack stack{[this] { return root->Transform(); },
                                                   std::make_shared<::Brask::Tezra::UI::UICoordinator>()};

protected:
    ::Brask::Tezra::UI::IFullScreenPopupStack& Stack() override { return stack; }
};

// SetUp fills one set of services with fakes and light real objects but makes no factory. Each
// test builds its factory itself and can change the set before that.
class PowerGrindPopupFactoryTest : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        Events::RegisterEventDataComponents();
        ScreenUI::RegisterPowerGrindEventViewSceneComponents();
        event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", TowerClimbTestPlainFloors(3))});
        // A bare component without a template or widgets. That is enough for
        // CreatePresenterServices but not for a presenter, which refuses such a view.
        view = Engine::GameObject::Create("screen")->AddComponent<ScreenUI::PowerGrindEventView>();
        // This stack refuses every request; a test that needs a view to be made puts a real one in
        // its place.
        services.PopupStack = stack;
        services.ServerTime = clock;
        services.Events = events.controller;
        services.UnlockedBirds = std::make_shared<TowerClimbTestUnlockedBirds>();
        services.RewardMultiplier = multiplier;
        services.RewardMapper = mapper;
        services.AnalyticsContextService = std::make_shared<::Brask::Tezra::Analytics::AnalyticsContextService>();
        services.RewardMerger = std::make_shared<Rewards::RewardMerger>(nullptr);
        services.BossStateController = bosses;
        services.FlockPowerCalculators = std::make_shared<EntryTestFlockPowers>();
        services.Localization = std::make_shared<HatShop::Ftue::Testing::RecordingLocalization>();
        services.TutorialFlags = std::make_shared<HatShop::Ftue::Testing::Flags>();
        services.TimerService = std::make_shared<Commons::Tick::TimerService>();
        services.AssetLoader = std::make_shared<Run::Testing::TextAssets>();
        services.DeckPopupLaunchers = decks;
        services.BadgeStateController = badge;
        services.RewardSystem = std::make_shared<ScreenTestRewardSystem>();
        services.UICore = std::make_shared<::Brask::Tezra::UI::Testing::FakeUICore>();
        // Functions instead of objects, because every opening needs its own: each call returns a
        // new fake, and the checks that two openings differ rest on that.
        services.CreateRunExitHandler = [] { return std::make_shared<ScreenTestRunExit>(); };
        services.CreateAudioAdapter = [] { return std::make_shared<ScreenTestAudio>(); };
        services.CreateAnalyticsLogger = [](const Tezra::PowerGrind::Analytics::PowerGrindAnalyticsLoggerFactory&) {
            return std::make_shared<ScreenTestAnalytics>();
        };
        // Also records what each level opener is given, so a test can compare it with what the
        // presenter of the same opening got.
        services.CreateLevelOpener = [this](PowerGrindLevelOpener::Services given) {
            openers.push_back(given);
            return std::make_shared<ScreenTestLevelOpener>();
        };
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    Events::Testing::ContentEvents events;
    // Has to stay ahead of multiplier, whose initialiser uses it.
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    std::shared_ptr<Run::BossStateController> bosses = std::make_shared<Run::BossStateController>(nullptr, nullptr);
    std::shared_ptr<EntryTestDeckLaunchers> decks = std::make_shared<EntryTestDeckLaunchers>();
    std::shared_ptr<EntryTestPopupStack> stack = std::make_shared<EntryTestPopupStack>();
    std::shared_ptr<PowerGrindNotificationBadgeStateController> badge =
        std::make_shared<PowerGrindNotificationBadgeStateController>();
    std::shared_ptr<TowerClimbTestEvent> event;
    ScreenUI::PowerGrindEventView* view = nullptr;
    ScreenUI::PowerGrindPopupFactory::Services services;
    std::vector<PowerGrindLevelOpener::Services> openers;
};

// Each opening gets its own controller, providers, logger and level opener over the event's one
// data object; the context and event go to the presenter as given; the session's badge state and
// the deck launcher's card modifier are the opening's rule-breaking visuals.
TEST_F(PowerGrindPopupFactoryTest, EachOpeningGetsItsOwnCollaboratorsOverTheEventsOneData) {
    ScreenUI::PowerGrindPopupFactory factory(services);
    // The first opening comes from a won run with 4 gems picked up and the second from an empty
    // context, so a context carried from one to the other would be noticed.
    const PowerGrindViewContext afterRun{true, true, {{kTowerClimbTestGems, 4}}};
    ScreenUI::PowerGrindEventPresenter::Services first = factory.CreatePresenterServices(*view, afterRun, event);
    ScreenUI::PowerGrindEventPresenter::Services second = factory.CreatePresenterServices(*view, {}, event);

    EXPECT_TRUE(first.Context.IsInRun);
    EXPECT_TRUE(first.Context.HasWonRun);
    ASSERT_EQ(first.Context.RunPickupRewards.size(), 1u);
    EXPECT_EQ(first.Context.RunPickupRewards[0].Quantity, 4);
    EXPECT_FALSE(second.Context.IsInRun);
    EXPECT_EQ(first.Event, event);
    // The cast yields the address of the interface part of the view, which is the pointer that the
    // reference returns.
    EXPECT_EQ(first.View.Get(), static_cast<ScreenUI::IPowerGrindView*>(view));

    ASSERT_NE(first.ProgressionController, nullptr);
    EXPECT_NE(first.ProgressionController, second.ProgressionController);
    // Shared pointers are compared here, so this asks for one and the same object; a copy with
    // equal contents would fail. Progress made through one opening is thus seen by the other.
    EXPECT_EQ(first.ProgressionController->GetCurrentProgression(),
              second.ProgressionController->GetCurrentProgression());
    EXPECT_EQ(first.ProgressionController->GetCurrentProgression(),
              events.controller->GetEventDataComponent<Events::PowerGrindEventData>(*event));
    EXPECT_NE(first.BirdStateProvider, second.BirdStateProvider);
    EXPECT_NE(first.AnalyticsLogger, second.AnalyticsLogger);
    EXPECT_NE(first.RunExitHandler, second.RunExitHandler);

    ASSERT_EQ(openers.size(), 2u);
    // Entry 0 belongs to the first opening, as the openers are recorded in the order they are
    // made. A run started from a screen must work on that screen's controller and logger, not on a
    // second pair.
    EXPECT_EQ(openers[0].ProgressionController, first.ProgressionController);
    EXPECT_EQ(openers[0].AnalyticsLogger, first.AnalyticsLogger);
    EXPECT_EQ(openers[0].BossStateController, bosses);
    EXPECT_EQ(openers[0].RewardMapper, mapper);
    EXPECT_NE(first.LevelOpener, second.LevelOpener);

    // Unlike the collaborators above, the badge state must be shared, since a dismissal has to
    // last longer than one screen.
    EXPECT_EQ(first.NotificationBadgeStateController, badge);
    EXPECT_EQ(second.NotificationBadgeStateController, badge);
    ASSERT_EQ(decks->modifiers.size(), 2u);
    // The deck popup and the screen must use the same modifier object, so that both show cards by
    // the same rules.
    EXPECT_EQ(decks->modifiers[0], first.RuleBreakingVisualModifier);
    ASSERT_NE(first.RuleBreakingProvider, nullptr);
    EXPECT_FALSE(first.RuleBreakingProvider->RuleBreakingIsActive("red")) << "no rule-breaking event runs";
    // For the rest it is enough that both openings have them; whether they are shared is left
    // open.
    for (const auto* each : {&first, &second}) {
        EXPECT_NE(each->WidgetFactory, nullptr);
        EXPECT_NE(each->FtueLauncher, nullptr);
        EXPECT_NE(each->BirdPowerFtue, nullptr);
        EXPECT_NE(each->CashOutConfirmationPopupFactory, nullptr);
        EXPECT_NE(each->BossEncounterFactory, nullptr);
        EXPECT_NE(each->InfoButtonHandler, nullptr);
        EXPECT_NE(each->TimeLabelPresenterFactory, nullptr);
        EXPECT_NE(each->FlockPowerCalculator, nullptr);
        EXPECT_NE(each->DeckPopupLauncher, nullptr);
        EXPECT_NE(each->AudioAdapter, nullptr);
    }
}

// A missing service refuses the opening by name before any view is made; with all of them the
// factory asks the popup stack for the view.
TEST_F(PowerGrindPopupFactoryTest, AMissingServiceIsNamedBeforeTheViewIsMade) {
    // A copy, because the complete set is needed again further down.
    ScreenUI::PowerGrindPopupFactory::Services missing = services;
    missing.UnlockedBirds = nullptr;
    try {
        ScreenUI::PowerGrindPopupFactory(missing).Create({}, event);
        // Reached only when nothing was thrown; without it the test would pass in silence. The try
        // block is used because the message is checked too, not just the type.
        ADD_FAILURE() << "expected a refusal";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_NE(error.Message().find("playerUnlockedBirds"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(stack->asked, 0);
    // A missing event has its own exception type, and it too is refused before the stack is asked,
    // as the unchanged count shows.
    EXPECT_THROW(ScreenUI::PowerGrindPopupFactory(services).Create({}, nullptr), Runtime::ArgumentNullException);
    EXPECT_EQ(stack->asked, 0);

    // Nothing is missing now, so this exception stems from the stack's refusal. It has the same
    // type as the one for a missing service, and the count of 1 tells the two apart.
    EXPECT_THROW(ScreenUI::PowerGrindPopupFactory(services).Create({}, event), Runtime::InvalidOperationException);
    EXPECT_EQ(stack->asked, 1);
}

// A presenter that refuses its view (here a bare one, without its widgets) fails the opening and
// takes the hidden view it was given with it.
TEST_F(PowerGrindPopupFactoryTest, ARefusedOpeningLeavesNoHiddenView) {
    // A new GUID in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tezra-climb-screen-" + Runtime::Guid::NewGuid().ToString());
    std::filesystem::create_directories(root);
    // The resource root and the UI setup are shared by the whole process. A destructor puts them
    // back even when an ASSERT leaves the test early or something throws.
    struct Restore {
        std::filesystem::path root;
        ~Restore() {
            Engine::Resources::SetRoot("");
            ::Brask::Tezra::UI::UI::Initialize();
            // With an error code, remove_all reports a failed deletion there instead of throwing,
            // which must not happen in a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    } restore{root};
    ::Brask::Tezra::UI::RegisterUISceneComponents();
    ::Brask::Tezra::UI::PopupConfigurations configurations;
    // Maps the view's type to the template name ClimbScreen. The file written below has to carry
    // the same name for the stack to find it.
    configurations.SerializedTemplateMap.entries = {
        {::Brask::Tezra::UI::SerializableType(::Brask::Tezra::UI::TypeRef::Of<ScreenUI::PowerGrindEventView>()),
         "ClimbScreen"}};
    Runtime::File::WriteAllText((root / "UIConfigurations.json").string(), configurations.ToJson());
    // The template holds just the popup and the view component. The widgets are left out on
    // purpose, as their absence is what makes the presenter refuse.
    Runtime::File::WriteAllText(
        (root / "ClimbScreen.json").string(),
        R"({"name": "ClimbScreen", "components": [{"type": "GUIPopup"}, {"type": "PowerGrind.PowerGrindEventView"}]})");
    // The files are written and the root is set before the UI is initialised, so that it starts
    // from this configuration.
    Engine::Resources::SetRoot(root.string());
    ::Brask::Tezra::UI::UI::Initialize();

    auto realStack = std::make_shared<EntryTestFullScreenStack>();
    services.PopupStack = realStack;
    EXPECT_THROW(ScreenUI::PowerGrindPopupFactory(services).Create({}, event), Runtime::Exception);
    // Has to be an ASSERT, since the next line takes child 0. The child is still there right after
    // the refusal, because the destruction shows only after a frame step.
    ASSERT_EQ(realStack->root->Transform()->ChildCount(), 1) << "the view was made";
    // A reference of this kind returns null once its object is destroyed; a raw pointer would give
    // no sign of it.
    Engine::Ref<Engine::GameObject> made(realStack->root->Transform()->GetChild(0)->GameObject());
    EXPECT_EQ(realStack->stack.Count(), 0) << "made hidden";
    loop.Step(kFrame);
    EXPECT_EQ(made.Get(), nullptr) << "the refused screen's view is destroyed";
}

// ---- the deep-link launcher

class EntryTestPlayer final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    // The tests set the player's last unlocked level on this object; the document itself is not
    // provided.
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

class PowerGrindDeeplinkTest : public EngineTests::EngineTest {
protected:
    void SetUp() override { Events::RegisterEventDataComponents(); }
    // A tower-climb event that started a day ago and ends `endFromNow` from now, two hours of it
    // grace.
    Events::SourceEventPtr AddEvent(Runtime::TimeSpan endFromNow, int32_t minimumLevel) {
        // The start is fixed at one day ago, so an end of minus one hour gives an event that ran
        // from 24 hours ago until one hour ago.
        auto record =
            Events::Testing::MakeEvent(events.time->now - Runtime::TimeSpan::FromDays(1), events.time->now + endFromNow,
                                       GameServer::Common::Models::Events::EventType::PowerGrind);
        // The grace period lies inside the event's span and is not added after its end: with one
        // hour to go, an event has been in grace for one hour.
        record.GracePeriod = Runtime::TimeSpan::FromHours(2);
        record.Data = "{\"MinimumSagaLevel\":" + std::to_string(minimumLevel) + "}";
        auto added = std::make_shared<const GameServer::Common::Models::Events::Event>(std::move(record));
        events.source->active.push_back(added);
        // Comes after the push, so that the update already finds the new event in the source.
        events.Update();
        return added;
    }
    PowerGrindEntryTestsEntry::PowerGrindDeeplinkLauncher MakeLauncher() {
        return PowerGrindEntryTestsEntry::PowerGrindDeeplinkLauncher(
            events.controller, player,
            [this](PowerGrindViewContext context,
                   std::shared_ptr<const PowerGrindEntryTestsEntry::PowerGrindEvent> forEvent)
                -> std::shared_ptr<ScreenUI::PowerGrindEventPresenter> {
                contexts.push_back(context);
                opened.push_back(forEvent);
                // Both vectors are filled before the throw, so a test can see what would have been
                // opened. As the function never returns a value, its return type has to be written
                // out.
                throw Runtime::InvalidOperationException("the test opens no screen");
            });
    }

    Events::Testing::ContentEvents events;
    std::shared_ptr<EntryTestPlayer> player = std::make_shared<EntryTestPlayer>();
    std::vector<PowerGrindViewContext> contexts;
    std::vector<std::shared_ptr<const PowerGrindEntryTestsEntry::PowerGrindEvent>> opened;
};

TEST_F(PowerGrindDeeplinkTest, TheFirstRunningEventThePlayersLevelReachesIsLaunchableGraceIncluded) {
    struct Case {
        const char* name;
        Runtime::TimeSpan endFromNow;
        int32_t minimumLevel;
        int32_t lastLevel;
        bool launchable;
    };
    // Level 9 against a minimum of 10 fails and 10 against 10 passes, so the bound is inclusive.
    // The grace row ends in one hour and still counts. The last row fails on time alone, as level
    // 10 is well above its minimum of 1.
    const std::vector<Case> cases = {
        {"level one below", Runtime::TimeSpan::FromDays(2), 10, 9, false},
        {"level equal", Runtime::TimeSpan::FromDays(2), 10, 10, true},
        {"in its grace period", Runtime::TimeSpan::FromHours(1), 10, 10, true},
        {"ended", -Runtime::TimeSpan::FromHours(1), 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves this row's event as the only one, so an event from an earlier row cannot make the
        // launcher launchable.
        events.source->active.clear();
        AddEvent(c.endFromNow, c.minimumLevel);
        player->progress->SetLastLevelUnlocked(c.lastLevel);
        PowerGrindEntryTestsEntry::PowerGrindDeeplinkLauncher launcher = MakeLauncher();
        EXPECT_EQ(launcher.CanLaunch(), c.launchable);
    }

    events.source->active.clear();
    // Both events run and this one comes first, but it needs level 30 while the player is at 10.
    // The launcher has to pass over it and go on to the next, which needs 5.
    auto low = AddEvent(Runtime::TimeSpan::FromDays(2), 30);
    auto reached = AddEvent(Runtime::TimeSpan::FromDays(2), 5);
    player->progress->SetLastLevelUnlocked(10);
    PowerGrindEntryTestsEntry::PowerGrindDeeplinkLauncher launcher = MakeLauncher();
    EXPECT_EQ(launcher.DeeplinkKey(), "featherQuest");
    EXPECT_EQ(launcher.DeeplinkValue(), "launch");
    ASSERT_NE(launcher.GetLaunchableEventOrDefault(), nullptr);
    EXPECT_EQ(launcher.GetLaunchableEventOrDefault()->Id(), reached->Id()) << "the first the level reaches";
}

TEST_F(PowerGrindDeeplinkTest, LaunchOpensTheEventsScreenFromAnEmptyContextOrNothing) {
    // Made before any event exists and used for both launches, so it has to look for events at
    // each launch and not when it is constructed.
    PowerGrindEntryTestsEntry::PowerGrindDeeplinkLauncher launcher = MakeLauncher();
    Runtime::Task<void> launched = launcher.Launch();
    EXPECT_TRUE(launched.IsCompletedSuccessfully()) << "no event: done at once";
    EXPECT_TRUE(opened.empty());

    auto running = AddEvent(Runtime::TimeSpan::FromDays(2), 1);
    player->progress->SetLastLevelUnlocked(1);
    launched = launcher.Launch();
    // One entry after two launches: the first one did not ask for a screen. ASSERT guards the
    // index 0 used below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Id(), running->Id());
    EXPECT_FALSE(contexts[0].IsInRun);
    EXPECT_TRUE(contexts[0].RunPickupRewards.empty());
    // The exception thrown by the screen function is carried in the task; the call to Launch
    // itself returns normally.
    EXPECT_TRUE(launched.IsFaulted()) << "a screen that cannot be made faults the launch";
    EXPECT_NE(launched.Exception(), nullptr);
}

// The claim after a leave, as the launcher makes it: it hands out only an ended event's stash (its
// popup cannot be made here, so it says so once and keeps the stash).
TEST_F(PowerGrindDeeplinkTest, TheLeftoverClaimTakesUpOnlyAnEndedEventsStash) {
    // ClaimLeftoverRewards takes no arguments, so the event controller and the storage are handed
    // to it through the service locator before the first call.
    auto storage = std::make_shared<Events::Currency::ScreenTesting::CountingStorage>();
    ::ServiceLocator<Events::EventController>::SetService(events.controller);
    ::ServiceLocator<Player::IPlayerDataStorageController>::SetService(storage);
    // The locator outlives the test, so both entries are cleared on every way out, a failed ASSERT
    // included.
    struct Restore {
        ~Restore() {
            ::ServiceLocator<Events::EventController>::SetService(nullptr);
            ::ServiceLocator<Player::IPlayerDataStorageController>::SetService(nullptr);
        }
    } restore;
    auto climb = AddEvent(Runtime::TimeSpan::FromDays(2), 1);
    std::shared_ptr<Events::PowerGrindEventData> data =
        events.controller->GetEventDataComponent<Events::PowerGrindEventData>(*climb);
    // Written straight into the event's data component: one entry of 3 gems. The same object is
    // read again at the end to see whether the entry is still there.
    data->StashedRewards = std::vector<Events::PersistentRewardQuantity>{{kTowerClimbTestGems.Value(), 3}};

    // Stops after 60 frames, so a claim that never finishes fails the ASSERT instead of hanging
    // the test.
    auto runToEnd = [this](const Runtime::Task<void>& task) {
        for (int32_t i = 0; i < 60 && !task.IsCompleted(); ++i) loop.Step(kFrame);
        return task.IsCompleted();
    };
    Runtime::Task<void> untouched =
        PowerGrindEntryTestsEntry::PowerGrindEventStartScreenLauncher::ClaimLeftoverRewards();
    ASSERT_TRUE(runToEnd(untouched));
    EXPECT_TRUE(untouched.IsCompletedSuccessfully()) << "a running event's stash stays with its climb";

    // The event had two days left, so three days later its end lies one day back and it is over,
    // grace included.
    events.time->now = events.time->now + Runtime::TimeSpan::FromDays(3);
    // Created after the first claim, so that an error logged for the running event would not be
    // counted here.
    TestSupport::ExpectLoggedErrors logged("leftover rewards cannot be shown");
    Runtime::Task<void> claimed = PowerGrindEntryTestsEntry::PowerGrindEventStartScreenLauncher::ClaimLeftoverRewards();
    ASSERT_TRUE(runToEnd(claimed));
    EXPECT_TRUE(claimed.IsCompletedSuccessfully());
    EXPECT_EQ(logged.Count(), 1u);
    // The claim ended without a fault although nothing was shown, so the kept entry is what lets a
    // later claim still hand out the reward.
    ASSERT_TRUE(data->StashedRewards.has_value());
    EXPECT_EQ(data->StashedRewards->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
