// The event popup frame: where its analytics say it was opened from, what a gameplay popup hides,
// how the countdown refreshes its labels, and the go-to button of a Tower of Fortune costume event,
// which opens the tower once per press or lets the advisor say why it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/popups/GUIEventPopup.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

namespace EventPopupTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using EventPopupTestsModels::EventType;
using Runtime::TimeSpan;

// Only the context overloads are recorded. A report sent through the plain string overloads leaves
// both lists as they are, so the size and emptiness checks in the tests would notice it.
class EventPopupTestsAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

// Stands in for both the controller that decides whether the tower can be played and the launcher
// that opens it, so one object holds the switch and the launch count.
class EventPopupTestsTower final : public RezidEdUrereru::IRezidEdUrereruController,
                                   public RezidEdUrereru::IRezidEdUrereruLauncher {
public:
    bool IsFeaturePlayable(std::string& reason) override {
        // The reason is written only on refusal; a playable tower leaves the caller's string as it
        // was.
        if (!playable) reason = "Locked-Reason";
        return playable;
    }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform*) override {
        // Counted before the possible throw, so a launch that fails still shows as one launch.
        ++launches;
        // This function is no coroutine, so the exception leaves the call itself instead of
        // arriving as a faulted task. The popup has to cope with a throw before it holds anything
        // to await.
        if (failLaunch) throw std::runtime_error("the tower did not open");
        launched = operation;
        // The task stays pending until a test calls done.SetResult(), which plays the part of the
        // tower closing.
        return done.Task();
    }
    bool playable = true;
    bool failLaunch = false;
    int launches = 0;
    std::shared_ptr<UI::AsyncOperation> launched;
    Runtime::TaskCompletionSource<void> done;
};

class EventPopupTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                                     public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    void Show(const std::string& key, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {
        // The prefix keeps an unlocalized key apart from finished text, so a test that expects
        // ShowLocalized fails when Show was called instead.
        said.push_back("key " + key);
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side, const std::string& name,
                       std::optional<Engine::Vector3>) override {
        // std::to_string writes a float with six decimals, so a duration of 2 seconds is recorded
        // as "2.000000".
        said.push_back(text + " | " + std::to_string(seconds) + " | " +
                       (side == StartScreen::AdvisorSide::Left ? "left" : "right") + " | " + name);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override {
        // The aliasing constructor with an empty owner gives a pointer that refers to this object
        // without owning it. The fixture's own shared_ptr must therefore outlive each presenter
        // handed out here.
        return std::shared_ptr<StartScreen::IAdvisoryBirdPresenter>(std::shared_ptr<void>(), this);
    }
    std::vector<std::string> said;
};

// Sets a string scene field by name, as a template would.
struct EventPopupTestsField {
    std::string name;
    std::string value;
    template <class T>
    void operator()(const char* field, T& member) {
        // SceneFields visits members of several types with one visitor. The compile-time test
        // drops the assignment for members that are not strings, where it would not compile.
        if constexpr (std::is_same_v<T, std::string>)
            if (name == field) member = value;
    }
};

// Points the go-to button and the timer labels at the test's widgets, as a template would.
struct EventPopupTestsWire {
    UI::GUI::Button* go;
    Engine::Widgets::Label* timer;
    void operator()(const char* field, Engine::Ref<UI::GUI::Button>& member) {
        // The name is turned into a std::string first, because comparing two char pointers would
        // compare addresses and not text.
        if (std::string(field) == "m_goToButton") member = go;
    }
    void operator()(const char* field, std::vector<Engine::Ref<Engine::Widgets::Label>>& member) {
        // Appends to the list instead of replacing it; a new popup whose list starts empty ends up
        // with one label.
        if (std::string(field) == "m_timerLabels") member.emplace_back(timer);
    }
    // Takes the fields of other types and leaves them alone. For the two types above, overload
    // resolution prefers the plain functions to this template.
    template <class T>
    void operator()(const char*, T&) {}
};

// The background template the popup builds, in a resource folder of the test.
class EventPopupTestsResources {
public:
    // The new Guid in the folder name gives each fixture a folder of its own, so test processes
    // running side by side do not delete each other's template.
    EventPopupTestsResources()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-eventpopup-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root / "UI");
        // The path below the root, without the extension, must match the value that Open writes
        // into m_popupBackgroundTemplate.
        Runtime::File::WriteAllText((m_root / "UI" / "EventPopupTestsBackground.json").string(),
                                    R"({"name": "Background", "components": [{"type": "GUIPopupBackground"}]})");
        Engine::Resources::SetRoot(m_root.string());
    }
    ~EventPopupTestsResources() {
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing. A throw out
        // of a destructor would end the test process.
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::filesystem::path m_root;
};

class GUIEventPopupTest : public EngineTests::EngineTest {
protected:
    GUIEventPopupTest() {
        UI::RegisterUISceneComponents();
        // The expected strings of the tests are built from these: the label's "Ends in " prefix,
        // the final "Time's up", and the "Tower" that precedes the advisor's reason.
        localization->texts = {{"Early-Bird-Offer-Popup-Time", "Ends in"},
                               {"Early-Bird-Offer-Popup-Times-Up", "Time's up"},
                               {"Tower-Of-Fortune-Title", "Tower"}};
    }

    // The event started a day before the fake clock's present and ends `left` after it, so it is
    // running when opened and moving time->now shortens the countdown.
    std::shared_ptr<EventPopupTestsModels::Event> MakeEventOf(EventType type, TimeSpan left) {
        auto event = std::make_shared<EventPopupTestsModels::Event>(
            Events::Testing::MakeEvent(time->now - TimeSpan::FromDays(1), time->now + left, type));
        event->Data = "{}";
        return event;
    }

    // Builds a new popup with its own widgets on each call. goButton, timerLabel and backButton
    // then point at the newest popup's widgets, so a test that opens several must check one before
    // opening the next.
    GUIEventPopup* Open(std::shared_ptr<const EventPopupTestsModels::Event> event, bool onStartup = false,
                        std::shared_ptr<StartScreen::StartScreenStateInfo> startScreen = nullptr,
                        bool goToEnabled = true) {
        auto* popup = MakeWith<GUIEventPopup>("GUIEventPopup");
        EventPopupTestsField background{"m_popupBackgroundTemplate", "UI/EventPopupTestsBackground"};
        // Fields, services and callbacks are all in place before Init, which already builds the
        // background and sends the shown report.
        GUIEventPopup::SceneFields(background, *popup);
        goButton = Make("Go")->AddComponent<UI::GUI::Button>();
        timerLabel = Make("Timer")->AddComponent<Engine::Widgets::Label>();
        EventPopupTestsWire wire{goButton, timerLabel};
        GUIEventPopup::SceneFields(wire, *popup);

        GUIEventPopupBase::Services services;
        services.ServerTime = time;
        services.Localization = localization;
        services.PopupAnalytics = analytics;
        // Read through the fixture at the time of the call, so a test chooses the game state by
        // setting `state` before it opens the popup.
        services.CurrentGameState = [this] { return state; };
        services.TowerOfFortune = tower;
        services.TowerOfFortuneLauncher = tower;
        services.Advisor = advisor;
        popup->SetServices(services);
        backButton = Make("Back")->AddComponent<UI::GUI::Button>();
        popup->SetBackButton(backButton);

        auto context = std::make_shared<GUIEventPopupInitContext>();
        context->Event = std::move(event);
        context->HasShownOnStartup = onStartup;
        context->StartScreenContext = std::move(startScreen);
        context->IsGoToEnabled = goToEnabled;
        context->OnGoToPressed = [this](EventType type) { goToPressed.push_back(type); };
        // Shares the steps list with the close callback below, which lets a test check the order
        // of the two and not just their counts.
        context->OnSwitchState = [this] { steps.push_back("switch"); };
        popup->SetOnClose([this] {
            ++closes;
            steps.push_back("close");
        });
        popup->Init(context, *stack, coordinator);
        return popup;
    }

    // Declared first, so it is built before the other members of the fixture and destroyed after
    // them; the template folder exists as long as they do.
    EventPopupTestsResources resources;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<EventPopupTestsAnalytics> analytics = std::make_shared<EventPopupTestsAnalytics>();
    std::shared_ptr<EventPopupTestsTower> tower = std::make_shared<EventPopupTestsTower>();
    std::shared_ptr<EventPopupTestsAdvisor> advisor = std::make_shared<EventPopupTestsAdvisor>();
    // An empty value stands for a moment without a current game state.
    std::optional<::Code::System::GameState> state = ::Code::System::GameState::StartScreen;
    UI::GUI::Button* goButton = nullptr;
    UI::GUI::Button* backButton = nullptr;
    Engine::Widgets::Label* timerLabel = nullptr;
    std::vector<EventType> goToPressed;
    std::vector<std::string> steps;
    int closes = 0;
};

TEST_F(GUIEventPopupTest, TheShownReportNamesTheSourceAndWhereThePopupWasOpenedFrom) {
    using StartScreen::StartScreenEntryAction;
    auto returned = std::make_shared<StartScreen::StartScreenStateInfo>(StartScreenEntryAction::ReturnFromEventRun,
                                                                        false, 0, false, Runtime::Guid(), false);
    struct Case {
        bool onStartup;
        std::optional<::Code::System::GameState> state;
        std::shared_ptr<StartScreen::StartScreenStateInfo> context;
        Analytics::PopupSource source;
        std::string entryPoint;
    };
    // The first row shows that the start screen state wins over the entry action: `returned` is
    // given, yet the entry point is "start_screen". In the Menu state the entry action supplies
    // the name, and with neither state nor context the report says "Not Defined". Auto or Manual
    // follows onStartup.
    const std::vector<Case> cases = {
        {true, ::Code::System::GameState::StartScreen, returned, Analytics::PopupSource::Auto, "start_screen"},
        {false, ::Code::System::GameState::StartScreen, nullptr, Analytics::PopupSource::Manual, "start_screen"},
        {false, ::Code::System::GameState::Menu, returned, Analytics::PopupSource::Manual, "ReturnFromEventRun"},
        {false, std::nullopt, nullptr, Analytics::PopupSource::Manual, "Not Defined"},
    };
    for (const Case& c : cases) {
        // Must come before Open, because the report is sent while the popup opens; no frame runs
        // between opening and checking.
        state = c.state;
        Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromHours(5)), c.onStartup, c.context);
        // Stops the test here when nothing was reported, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(analytics->shown.empty());
        EXPECT_EQ(analytics->shown.back().Source, c.source) << c.entryPoint;
        EXPECT_EQ(analytics->shown.back().EntryPoint, c.entryPoint);
    }
    // One report per opening: four cases, four entries.
    EXPECT_EQ(analytics->shown.size(), cases.size());
}

TEST_F(GUIEventPopupTest, AGameplayPopupHasNoGoToButtonBackgroundOrTimerLabelsOfItsOwn) {
    auto gameplay = MakeEventOf(EventType::GameplayCostumeEvent, TimeSpan::FromHours(5));
    // Opens with the go-to enabled, so the hidden button checked below comes from the kind of
    // event and not from the flag.
    GUIEventPopup* popup = Open(gameplay);
    ASSERT_NE(popup->PopupBackground(), nullptr);
    EXPECT_FALSE(popup->PopupBackground()->GameObject()->ActiveSelf());
    EXPECT_FALSE(goButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(timerLabel->GameObject()->ActiveSelf());
    // The label is taken out of the popup's list as well as hidden.
    EXPECT_TRUE(popup->TimerLabels().empty());

    // A feather frenzy keeps them, its go-to button only when the go-to is offered.
    GUIEventPopup* frenzy = Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromHours(5)), false, nullptr,
                                 /*goToEnabled=*/false);
    EXPECT_TRUE(frenzy->PopupBackground()->GameObject()->ActiveSelf());
    // goButton is the second popup's button by now, and here it is the disabled go-to that hides
    // it.
    EXPECT_FALSE(goButton->GameObject()->ActiveSelf());
    EXPECT_EQ(frenzy->TimerLabels().size(), 1u);
    Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromHours(5)));
    EXPECT_TRUE(goButton->GameObject()->ActiveSelf());
}

TEST_F(GUIEventPopupTest, TheCountdownRefreshesWhenItsVisibleUnitChangesAndEndsWithTimesUp) {
    struct Case {
        TimeSpan previous, current;
        bool changed;
    };
    // What counts is the whole number of the largest unit left. 27 and 26 hours are both one day,
    // so nothing changes; a second either side of 24 hours goes from one day to none. 90 and 89
    // minutes are both one hour. Below an hour the seconds count: 30.5 s and 30.2 s are both 30,
    // and 0.9 s and 0.1 s are both 0.
    const std::vector<Case> cases = {
        {TimeSpan::FromHours(27), TimeSpan::FromHours(26), false},
        {TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1), TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1), true},
        {TimeSpan::FromMinutes(90), TimeSpan::FromMinutes(89), false},
        {TimeSpan::FromMinutes(60), TimeSpan::FromMinutes(59), true},
        {TimeSpan::FromMinutes(59), TimeSpan::FromMinutes(59) - TimeSpan::FromSeconds(1), true},
        {TimeSpan::FromMilliseconds(30500), TimeSpan::FromMilliseconds(30200), false},
        {TimeSpan::FromSeconds(30), TimeSpan::FromSeconds(29), true},
        {TimeSpan::FromMilliseconds(900), TimeSpan::FromMilliseconds(100), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIEventPopupBase::IsVisibleUnitChanged(c.previous, c.current), c.changed)
            << c.previous.TotalSeconds() << " -> " << c.current.TotalSeconds();

    // With a day and three hours left the label keeps its text through the hours.
    const Runtime::DateTime start = time->now;
    Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromHours(27)));
    const std::string first = timerLabel->Text();
    // rfind with position 0 can match only at the start of the text, so this checks the prefix and
    // leaves the rest open.
    EXPECT_EQ(first.rfind("Ends in ", 0), 0u) << first;
    // 25 hours are left, still one whole day.
    time->now = start + TimeSpan::FromHours(2);
    // The fake clock moves by itself; a frame has to run before the popup notices the new time.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(timerLabel->Text(), first);
    // 23 hours, 59 minutes and 59 seconds are left, so the day count drops from 1 to 0 and the
    // label must be written again.
    time->now = start + TimeSpan::FromHours(3) + TimeSpan::FromSeconds(1);
    loop.RunFrames(1, kFrame);
    const std::string nextDay = timerLabel->Text();
    EXPECT_NE(nextDay, first);

    // With 59 minutes left, every second; at the end, "time's up" for good.
    time->now = start;
    Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromMinutes(59)));
    const std::string minutes = timerLabel->Text();
    // From 59:00 to 58:59, a step of one second below the hour.
    time->now = start + TimeSpan::FromSeconds(1);
    loop.RunFrames(1, kFrame);
    EXPECT_NE(timerLabel->Text(), minutes);
    // Exactly the end time: nothing is left, and that already counts as over.
    time->now = start + TimeSpan::FromMinutes(59);
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(timerLabel->Text(), "Time's up");
    // Turning the clock back gives the event 59 minutes again. The label must not return to
    // counting, so the end has to be remembered and not worked out anew on each frame.
    time->now = start;
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(timerLabel->Text(), "Time's up");
}

TEST_F(GUIEventPopupTest, BackReportsTheCloseAndRaisesOnCloseOnce) {
    GUIEventPopup* popup = Open(MakeEventOf(EventType::FeatherFrenzyEvent, TimeSpan::FromHours(5)));
    popup->Show();
    // Lets the popup start showing before the click; the 30 frames after the click give the
    // dismissal time to run.
    loop.RunFrames(2, kFrame);
    backButton->PerformClick();
    loop.RunFrames(30, kFrame);
    // Exactly one close on this path, unlike a go-to press, where the finished go-to operation
    // raises OnClose a second time.
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(analytics->closed.size(), 1u);
    ASSERT_TRUE(analytics->closed[0].Metadata.has_value());
    // The status is the first metadata pair. Back reports "Close", while the go-to tests expect
    // "Success" in the same place.
    EXPECT_EQ(analytics->closed[0].Metadata->front(), (std::pair<std::string, std::string>{"status", "Close"}));
    EXPECT_TRUE(goToPressed.empty());
}

TEST_F(GUIEventPopupTest, ATowerThatCannotBePlayedIsExplainedByTheAdvisorAndNotOpened) {
    tower->playable = false;
    GUIEventPopup* popup = Open(MakeEventOf(EventType::TOFCostumeEvent, TimeSpan::FromHours(5)));
    popup->Show();
    loop.RunFrames(2, kFrame);
    goButton->PerformClick();
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(tower->launches, 0);
    // The localized title "Tower", a space and the reason from IsFeaturePlayable make up the text.
    // With no "key " in front, it came through ShowLocalized.
    EXPECT_EQ(advisor->said, std::vector<std::string>{"Tower Locked-Reason | 2.000000 | left | DarEzid"});
    EXPECT_GE(closes, 1);
    // The opener hears of the press even though the tower was refused.
    EXPECT_EQ(goToPressed, std::vector<EventType>{EventType::TOFCostumeEvent});
}

TEST_F(GUIEventPopupTest, OneGoPressOpensTheTowerOnceThroughTheWholeDismissal) {
    GUIEventPopup* popup = Open(MakeEventOf(EventType::TOFCostumeEvent, TimeSpan::FromHours(5)));
    popup->Show();
    loop.RunFrames(2, kFrame);
    goButton->PerformClick();
    // The frames cover the dismissal that follows the press, so a second launch started by the
    // closing would raise the count to 2.
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(tower->launches, 1);
    EXPECT_EQ(goToPressed.size(), 1u);
    ASSERT_FALSE(analytics->closed.empty());
    EXPECT_EQ(analytics->closed.back().Metadata->front().second, "Success");
    // The tower closing finishes the go-to operation.
    ASSERT_NE(tower->launched, nullptr);
    // The tower's task is still pending, so the operation handed to it must be pending as well.
    EXPECT_FALSE(tower->launched->HasFinished());
    tower->done.SetResult();
    // One frame gives the code waiting for the tower's task the chance to continue.
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(tower->launched->HasFinished());
}

TEST_F(GUIEventPopupTest, AGoPressThatSwitchesTheStateFinishesItsOperationSoOnCloseFollowsTheSwitch) {
    for (EventType type : {EventType::SuperStreakEvent, EventType::BigDayEvent}) {
        // Adds the event type to failure messages, since both types run through the same checks.
        SCOPED_TRACE(static_cast<int>(type));
        // Both rounds share the fixture's lists; without clearing, the second would also see the
        // steps of the first.
        steps.clear();
        goToPressed.clear();
        GUIEventPopup* popup = Open(MakeEventOf(type, TimeSpan::FromHours(5)));
        popup->Show();
        loop.RunFrames(2, kFrame);
        goButton->PerformClick();
        loop.RunFrames(60, kFrame);
        // The press closes, the handler asks for the switch once, and the finished go-to operation closes.
        EXPECT_EQ(steps, (std::vector<std::string>{"close", "switch", "close"}));
        EXPECT_EQ(goToPressed, std::vector<EventType>{type});
    }
}

TEST_F(GUIEventPopupTest, ALaunchThatThrowsStillFinishesTheGoToOperationAndDismissesThePopup) {
    tower->failLaunch = true;
    // Created before the popup opens and alive to the end of the test, so the error logged on the
    // failed launch falls within its lifetime.
    TestSupport::ExpectLoggedErrors expected("the tower did not open");
    GUIEventPopup* popup = Open(MakeEventOf(EventType::TOFCostumeEvent, TimeSpan::FromHours(5)));
    popup->Show();
    loop.RunFrames(2, kFrame);
    goButton->PerformClick();
    loop.RunFrames(60, kFrame);
    // The failed launch is not tried again during the dismissal.
    EXPECT_EQ(tower->launches, 1);
    // The press closes, and the go-to operation finished by the failure runs its OnClose listener.
    EXPECT_EQ(steps, (std::vector<std::string>{"close", "close"}));
    ASSERT_FALSE(analytics->closed.empty());
    // The press went on past the failure: the go-to close is reported.
    EXPECT_EQ(analytics->closed.back().Metadata->front().second, "Success");
    // The failure is logged once, not again by each step that it passes through.
    EXPECT_EQ(expected.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
