// The bring-the-anger event: the player's own count, the view model's values and the popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Application.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/content/bring_the_anger/BringTheAngerPopupFlow.h"
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"
#include "events/content/bring_the_anger/GUIBringTheAngerViewModel.h"
#include "events/content/tests/ContentTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunProgress.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::BringTheAnger::Testing {
namespace {

namespace AngerModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using ::Brask::Tezra::Events::Testing::ContentEvents;
using ::Brask::Tezra::Events::Testing::MakeEvent;

// A tracker whose total, rate and reference rate are plain fields, so a test sets them directly
// between refreshes. With the default reference of 100, a rate of 80 means a scale of 0.8.
class BringTheAngerTestsTracker final : public Social::IRealTimeDataTracker<int64_t> {
public:
    int64_t ScaleReferenceValue() const override { return reference; }
    int64_t GetCurrentValue(const std::string& key) const override {
        // Each key asked for is recorded so a test can check it; the list is mutable because this
        // getter is const. GetCurrentRate records nothing.
        keys.push_back(key);
        return value;
    }
    int64_t GetCurrentRate(const std::string&) const override { return rate; }

    int64_t value = 0;
    int64_t rate = 0;
    int64_t reference = 100;
    mutable std::vector<std::string> keys;
};

// Only the finish type and the pig count vary between the runs of these tests; the other arguments
// are empty or zero.
GameStates::RunFinishedEventArgs BringTheAngerTestsRun(GameStates::RunFinishedEventType type, int32_t pigs) {
    auto progress = std::make_shared<Run::RunProgress>();
    progress->PigsPopped = pigs;
    return GameStates::RunFinishedEventArgs(type, nullptr, nullptr, false, 0, std::move(progress), {}, 0.0f);
}

// The typed event of the kind, ending at the given time, with the configuration text.
BringTheAngerEvent BringTheAngerTestsEvent(Runtime::DateTime end, std::string data) {
    auto event = MakeEvent(end - Runtime::TimeSpan::FromDays(10), end, AngerModels::EventType::BringTheAngerEvent);
    // The text has to be in place before ToEvent below builds the typed event with its
    // configuration.
    event.Data = std::move(data);
    return std::make_shared<const AngerModels::TypedEvent<AngerModels::BringTheAngerEventConfiguration>>(
        event.ToEvent<AngerModels::BringTheAngerEventConfiguration>());
}

// Follows one controller through its life: before Initialize, after it, and after its destruction.
// Two running events show that a run counts for each of them, not just for the first.
TEST(BringTheAngerEventController, EveryFinishedRunAddsItsPigsToEachRunningEventOnlyWhileTheControllerLives) {
    ContentEvents events;
    auto first = events.Add(AngerModels::EventType::BringTheAngerEvent);
    auto second = events.Add(AngerModels::EventType::BringTheAngerEvent);
    auto ended = std::make_shared<const AngerModels::Event>(MakeEvent(events.time->now - Runtime::TimeSpan::FromDays(3),
                                                                      events.time->now - Runtime::TimeSpan::FromDays(1),
                                                                      AngerModels::EventType::BringTheAngerEvent));
    // The ended event is put straight into the source's active list, so the 0 expected for it
    // below shows that being listed is not enough to collect pigs.
    events.source->active.push_back(ended);
    events.Update();
    auto bus = std::make_shared<GameStates::EventManager>();
    // Held by unique_ptr so the test can destroy it while the bus lives on and keeps sending.
    auto controller = std::make_unique<BringTheAngerEventController>(events.controller, bus);

    bus->Send(BringTheAngerTestsRun(GameStates::RunFinishedEventType::RunFailed, 7));
    EXPECT_EQ(controller->GetPigsPoppedForEvent(*first), 0);  // not counting before Initialize

    controller->Initialize();
    controller->Initialize();  // a second call does not count twice
    bus->Send(BringTheAngerTestsRun(GameStates::RunFinishedEventType::RunFailed, 7));
    bus->Send(BringTheAngerTestsRun(GameStates::RunFinishedEventType::RunCompleted, 5));
    // 7 from the failed run plus 5 from the completed one. The 7 sent before Initialize is not
    // made up for, and a double subscription would give 24.
    EXPECT_EQ(controller->GetPigsPoppedForEvent(*first), 12);
    EXPECT_EQ(controller->GetPigsPoppedForEvent(*second), 12);
    EXPECT_EQ(controller->GetPigsPoppedForEvent(*ended), 0);

    controller.reset();
    bus->Send(BringTheAngerTestsRun(GameStates::RunFinishedEventType::RunFailed, 3));
    // Read from the event data itself, since the counting controller is gone. A subscription left
    // on the bus would have made this 15.
    EXPECT_EQ(events.controller->GetEventDataComponent<BringTheAngerEventData>(*first)->PigsPopped, 12);
}

// Walks one model through construction, a refresh without changes, a refresh with changes past the
// event's end, and a refresh after Unbind.
TEST(GUIBringTheAngerViewModel, FollowsTheTrackerAndTheClockAndTellsObserversOnlyOfChanges) {
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto tracker = std::make_shared<BringTheAngerTestsTracker>();
    tracker->value = 1500;
    const auto end = time->now + Runtime::TimeSpan::FromMinutes(5);
    GUIBringTheAngerViewModel model(
        tracker, time, BringTheAngerTestsEvent(end, R"({"GlobalPigPopTarget":1000,"InfoUrl":"https://a"})"), 42);
    // These values come from the constructor alone; RefreshData has not run yet, which is why the
    // rate scale is still 1.0.
    EXPECT_EQ(model.GlobalPopTotal.Value(), 1500);
    EXPECT_DOUBLE_EQ(model.PopRateScale.Value(), 1.0);
    EXPECT_EQ(model.TimeRemaining.Value(), Runtime::TimeSpan::FromMinutes(5));
    EXPECT_FLOAT_EQ(model.GetGlobalPoppedRatio(), 1.5f);  // above the target fills above 1
    EXPECT_EQ(model.GetPersonalPopCount(), 42);
    EXPECT_EQ(model.GetInfoUrl(), "https://a");

    int told = 0;
    model.GlobalPopTotal.AddValueChanged([&](const int64_t&) { ++told; });
    // The tracker still reports 1500, so setting the same total again must not reach the observer.
    model.RefreshData();
    EXPECT_EQ(told, 0);
    tracker->rate = 150;
    tracker->value = 1600;
    // Moves the clock one minute past the end, where a plain subtraction would give minus one
    // minute.
    time->now = end + Runtime::TimeSpan::FromMinutes(1);
    model.RefreshData();
    EXPECT_EQ(told, 1);
    // The rate of 150 over the reference of 100.
    EXPECT_DOUBLE_EQ(model.PopRateScale.Value(), 1.5);
    EXPECT_EQ(model.TimeRemaining.Value(), Runtime::TimeSpan());  // past the end: zero, not negative
    for (const std::string& key : tracker->keys) EXPECT_EQ(key, "pig_pops");

    model.Unbind();
    tracker->value = 1700;
    // The total does change here, from 1600 to 1700, so an unchanged count of calls proves that
    // the handler is gone and not merely that there was nothing to tell.
    model.RefreshData();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model.GlobalPopTotal.HandlerCount(), 0u);
}

// Zero and a negative target are both tried because the division would fail differently: the first
// has no usable quotient, the second would give a negative fill.
TEST(GUIBringTheAngerViewModel, ATargetOfZeroOrLessGivesAnEmptyRatioAndSaysSo) {
    for (const char* data : {R"({"GlobalPigPopTarget":0})", R"({"GlobalPigPopTarget":-5})"}) {
        EngineTests::LogCapture log;
        TestSupport::ExpectLoggedErrors expected("pig-pop target");
        auto tracker = std::make_shared<BringTheAngerTestsTracker>();
        // A total above zero, so the empty ratio can come only from the target and not from a
        // count of 0.
        tracker->value = 10;
        auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
        GUIBringTheAngerViewModel model(tracker, time, BringTheAngerTestsEvent(time->now, data), 0);
        EXPECT_EQ(model.GetGlobalPoppedRatio(), 0.0f) << data;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "pig-pop target")) << data;
    }
}

// Builds a popup with its widgets on an engine scene and connects them as the scene loader would,
// through SceneFields. Tests then call Open, change the tracker or the clock, step the loop and
// read the widgets.
class GUIBringTheAngerEventPopupTest : public EngineTests::EngineTest {
protected:
    GUIBringTheAngerEventPopupTest() {
        Engine::Application::ClearOpenedURLs();
        localization->texts = {{"Bring-The-Anger-YourPop", "You popped {0}"},
                               {"Bring-The-Anger-TimeLeft", "Left: {0}"}};
        popup = MakeWith<GUIBringTheAngerEventPopup>("Anger");
        auto field = [this](const char* name) { return Make(name); };
        global = field("Global")->AddComponent<Engine::Widgets::Label>();
        personal = field("Personal")->AddComponent<Engine::Widgets::Label>();
        remaining = field("Remaining")->AddComponent<Engine::Widgets::Label>();
        bar = field("Bar")->AddComponent<Engine::Widgets::Texture>();
        animator = field("Animation")->AddComponent<Engine::Animator>();
        button = field("Info")->AddComponent<UI::GUI::Button>();
        Wire wire{this};
        // SceneFields hands the visitor references to the popup's private fields, so they can be
        // filled in without a setter for each. This has to come before Open, whose Init works with
        // the widgets.
        GUIBringTheAngerEventPopup::SceneFields(wire, *popup);
        popup->SetServices({localization, std::make_shared<UI::Tests::PlainLocale>()});
    }
    ~GUIBringTheAngerEventPopupTest() override { Engine::Application::ClearOpenedURLs(); }

    // Overload resolution picks the call by field type, and the name tells fields of the same type
    // apart.
    struct Wire {
        GUIBringTheAngerEventPopupTest* test;
        void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
            const std::string n = name;
            // Any label name other than the first two ends up with the remaining-time label, so a
            // new label field needs a branch of its own here.
            field = n == "m_globalPigPopsLabel"     ? test->global
                    : n == "m_personalPigPopsLabel" ? test->personal
                                                    : test->remaining;
        }
        void operator()(const char* name, Engine::Ref<Engine::Widgets::Texture>& field) {
            if (std::string(name) == "m_globalProgressFillBar") field = test->bar;
        }
        void operator()(const char*, Engine::Ref<Engine::Animator>& field) { field = test->animator; }
        void operator()(const char* name, Engine::Ref<UI::GUI::Button>& field) {
            if (std::string(name) == "m_openInfoButton") field = test->button;
        }
        // Takes the fields of other types that SceneFields visits, those of the base popup
        // included, and leaves them as they are. For the types above, the non-template overloads
        // win.
        template <class U>
        void operator()(const char*, U&) {}
    };

    // Gives the popup a new model for an event ending in two hours. The fixture keeps the model
    // too, so a test can look at its handler counts after the popup has hidden or been destroyed.
    void Open(std::string data, int64_t personalCount) {
        model = std::make_shared<GUIBringTheAngerViewModel>(
            tracker, time, BringTheAngerTestsEvent(time->now + Runtime::TimeSpan::FromHours(2), std::move(data)),
            personalCount);
        auto context = std::make_shared<GUIBringTheAngerPopupInitContext>();
        context->ViewModel = model;
        popup->Init(context, stack, coordinator);
    }

    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<BringTheAngerTestsTracker> tracker = std::make_shared<BringTheAngerTestsTracker>();
    // Has to stay declared before the stack, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    UI::FullScreenPopupStack stack{[]() -> Engine::Transform* { return nullptr; }, coordinator};
    std::shared_ptr<GUIBringTheAngerViewModel> model;
    GUIBringTheAngerEventPopup* popup = nullptr;
    Engine::Widgets::Label* global = nullptr;
    Engine::Widgets::Label* personal = nullptr;
    Engine::Widgets::Label* remaining = nullptr;
    Engine::Widgets::Texture* bar = nullptr;
    Engine::Animator* animator = nullptr;
    UI::GUI::Button* button = nullptr;
};

TEST_F(GUIBringTheAngerEventPopupTest, ShowsTheCountsInLocaleNumbersAndFollowsTheModelEachFrameUntilHidden) {
    tracker->value = 250;
    // The personal count is above the 32-bit range, so any narrowing on the way to the label would
    // change the digits.
    Open(R"({"GlobalPigPopTarget":1000})", 6'000'000'000);
    EXPECT_EQ(global->Text(), "250 / 1000");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(personal->Text(), "You popped 6,000,000,000");  // a 64-bit count keeps its digits

    tracker->value = 750;
    tracker->rate = 80;
    time->now = time->now + Runtime::TimeSpan::FromMinutes(30);
    // The test never calls RefreshData itself: the new values reach the widgets through the
    // popup's own Update in this frame.
    loop.Step(kFrame);
    EXPECT_EQ(global->Text(), "750 / 1000");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.8f);  // rate over the reference rate
    EXPECT_NE(remaining->Text().find("Left: "), std::string::npos);

    popup->Hide();
    EXPECT_EQ(model->GlobalPopTotal.HandlerCount(), 0u);
    EXPECT_EQ(model->TimeRemaining.HandlerCount(), 0u);

    // A context of the base type carries no view model, and Init must reject it by its type.
    EXPECT_THROW(popup->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), stack, coordinator),
                 Runtime::InvalidCastException);
}

TEST_F(GUIBringTheAngerEventPopupTest, APopupDestroyedWithoutHidingLeavesNoObserverOnTheModel) {
    Open(R"({"GlobalPigPopTarget":1000})", 0);
    // Without this check the zeros below would also pass if the popup had never subscribed.
    ASSERT_GT(model->GlobalPopTotal.HandlerCount(), 0u);
    Engine::Object::DestroyImmediate(popup->GameObject());
    // The object is gone at this point, so the fixture's pointer to it must not be used again.
    popup = nullptr;
    EXPECT_EQ(model->GlobalPopTotal.HandlerCount(), 0u);
    EXPECT_EQ(model->PopRateScale.HandlerCount(), 0u);
    EXPECT_EQ(model->TimeRemaining.HandlerCount(), 0u);
    tracker->value = 900;
    // The total changes from 0 to 900, so a handler left behind would now be called on the
    // destroyed popup.
    model->RefreshData();  // the start-up action's model outlives the popup
}

// One popup is opened and hidden for each link: a web link that goes through, and a file link and
// an empty one that must open nothing.
TEST_F(GUIBringTheAngerEventPopupTest, TheInfoButtonOpensOnlyWebLinks) {
    struct Case {
        const char* url;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"https://example.org/anger", {"https://example.org/anger"}},
                          Case{"file:///etc/passwd", {}}, Case{"", {}}}) {
        // Cleared for each case, so a link opened by an earlier case cannot satisfy or spoil the
        // comparison.
        Engine::Application::ClearOpenedURLs();
        Open(std::string(R"({"GlobalPigPopTarget":1,"InfoUrl":")") + c.url + "\"}", 0);
        std::shared_ptr<UI::UIOperation> operation = popup->OnOpenInfoClicked();
        // A refused link still gives an operation, and a finished one, so a caller waiting on it
        // does not hang.
        ASSERT_TRUE(operation);
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(Engine::Application::OpenedURLs(), c.opened) << c.url;
        // Hidden before the next Open gives the same popup another model, so its observers leave
        // the old one first.
        popup->Hide();
    }
}

// Draws one fixed fraction of every range, so the counter's update delays are known.
class BringTheAngerTestsRandom final : public Commons::Stagebind::IRandom {
public:
    explicit BringTheAngerTestsRandom(float draw) : m_draw(draw) {}
    int32_t Range(int32_t min, int32_t) override { return min; }
    // A draw of 0 gives the minimum and 1 the maximum; for the range 2 to 4, a draw of 0.5 gives
    // 3.
    float Range(float min, float maxInclusive) override { return min + (maxInclusive - min) * m_draw; }

private:
    float m_draw;
};

// Opens the popup through the start-up flow and ends the opening in two ways, by hiding the popup
// and by dropping the routine. In both the global counter must run while open and stand still
// afterwards.
TEST_F(GUIBringTheAngerEventPopupTest, TheStartScreensOpeningCountsTheEventsPigsWhileOpenAndStopsWhenItEnds) {
    ContentEvents events;
    // An hour since the start, an hour to the goal of 7200 pops: one a second, 3600 so far.
    auto event = events.Add(AngerModels::EventType::BringTheAngerEvent,
                            R"({"GlobalPigPopTarget":7200,"GoalDate":"2026-03-01T13:00:00Z"})");
    events.controller->GetEventDataComponent<BringTheAngerEventData>(*event)->PigsPopped = 42;
    BringTheAngerPopupFlowServices services;
    // The flow shares the fixture's clock, the one that the run helper below moves along with the
    // frames.
    services.ServerTime = time;
    // Fixed draws give the counter's updates known times: with the longest wait (1.2 s) they come at
    // 1.2 s and 2.4 s of the 3 s run below. Random draws could put the last one just before 2 s and
    // the next just after 3 s.
    services.Random = std::make_shared<BringTheAngerTestsRandom>(0.0f);
    services.Counts =
        std::make_shared<BringTheAngerEventController>(events.controller, std::make_shared<GameStates::EventManager>());
    int shown = 0;
    services.ShowPopup = [this, &shown](std::shared_ptr<GUIBringTheAngerPopupInitContext> context) {
        ++shown;
        // The flow builds the view model itself, so it is caught here for the checks on the total.
        model = context->ViewModel;
        popup->Init(context, stack, coordinator);
        popup->Show();
        return popup;
    };

    BringTheAngerPopupFlowServices clockless = services;
    clockless.ServerTime = nullptr;
    // Without a clock the routine ends on its first step, with a warning and without calling
    // ShowPopup.
    EXPECT_FALSE(ShowBringTheAngerEventPopup(event, clockless).MoveNext());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no server clock"));

    // Runs the frames of `seconds` with the server clock going along.
    auto run = [this](double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            // The clock moves before the frame, so whatever runs in that frame sees the new time.
            time->now = time->now + Runtime::TimeSpan::FromSeconds(kFrame);
            loop.Step(kFrame);
        }
    };
    struct Ending {
        const char* name;
        bool hide;  // else the opening is dropped while the popup stays open
    };
    for (const Ending& ending : {Ending{"closed", true}, Ending{"dropped", false}}) {
        Engine::Routine routine = ShowBringTheAngerEventPopup(event, services);
        // A routine does nothing until it is advanced: this first step shows the popup and sets
        // the model.
        ASSERT_TRUE(routine.MoveNext()) << ending.name;
        EXPECT_EQ(personal->Text(), "You popped 42");
        const int64_t opened = model->GlobalPopTotal.Value();
        EXPECT_GE(opened, 3600) << ending.name;
        EXPECT_EQ(global->Text(), std::to_string(opened) + " / 7200");

        run(3.0);
        ASSERT_TRUE(routine.MoveNext()) << "open while the popup is";
        // At one pop a second, the update at 2.4 s has passed two more whole pops.
        EXPECT_GE(model->GlobalPopTotal.Value(), opened + 2) << "the counter runs while the popup is open";

        if (ending.hide) {
            popup->Hide();
            bool running = true;
            // Gives the flow up to 100 frames to notice that the popup has closed; the bound makes
            // a routine that never ends fail the test instead of hanging it.
            for (int i = 0; i < 100 && running; ++i) {
                running = routine.MoveNext();
                loop.Step(kFrame);
            }
            EXPECT_FALSE(running);
        } else {
            // Assigning an empty routine destroys the running one, so the counter has to stop
            // through that destruction, with no further step of the flow.
            routine = Engine::Routine();
        }
        // Refreshed first so the baseline holds everything counted up to the stop. After hiding,
        // the popup no longer does this itself.
        model->RefreshData();
        const int64_t stopped = model->GlobalPopTotal.Value();
        // A counter still running would add about five pops in this time.
        run(5.0);
        model->RefreshData();
        EXPECT_EQ(model->GlobalPopTotal.Value(), stopped) << ending.name << ": the counter stops with the opening";
        // The dropped opening leaves the popup open, so it is hidden here to release the model.
        if (!ending.hide) popup->Hide();
        // Back to an hour before the goal date, so the next ending starts from the same expected
        // 3600 pops.
        time->now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    }
    // One opening for each ending; the attempt without a clock adds none.
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace Brask::Tezra::Events::BringTheAnger::Testing
