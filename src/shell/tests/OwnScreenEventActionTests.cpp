/*
 * Checks the actions that open an event's own screen: the bracket tournament, the mini-meta and
 * bring-the-anger. The first fixture hands the actions a set of hooks that read its fields and
 * write what was shown into one ordered log. The second leaves that set out, so the mini-meta
 * action has to find its services in the global service locator, which the fixture fills and
 * empties. Actions return routines that the tests step by hand with MoveNext, so a popup stays
 * open until a test sets its closed flag. The services and the event are set before an action is
 * asked or run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "events/content/tests/ContentTestSupport.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "shell/startup/OwnScreenEventActions.h"
#include "shell/tests/EventStartupActionFakes.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace ShellTests;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;

// The hooks capture the fixture and read its fields when called, not when made. A test can
// therefore change a field after making an action and see the effect at the next check.
class OwnScreenEventActionTest : public ::testing::Test {
protected:
    OwnScreenEventActionTest() {
        // Filled through a local pointer and then kept as pointer to const: after the constructor
        // a test changes the fixture's fields, not the services.
        auto base = std::make_shared<EventActionServices>();
        base->Popups = popups;
        base->Events = std::make_shared<FakeEventQueries>();
        services = base;
        auto held = std::make_shared<OwnScreenEventServices>();
        held->HasBracketAccess = [this] { return access; };
        held->HasMiniMetaAccess = [this] { return access; };
        held->IsServerTimeSynced = [this] { return synced; };
        held->TotalFlockPower = [this] { return flockPower; };
        held->GetMiniMetaStanding = [this](const Models::Event&) { return standing; };
        // The task is already finished and holds a copy of progress as it stands at the call. An
        // empty optional plays a failed fetch.
        held->FetchBracketProgress = [this](EventPtr) { return Runtime::FromResult(progress); };
        // These hooks are coroutines written as lambdas. Their frames reach the captured fixture
        // through the closure, which sits in the services object, so that object must outlive each
        // routine it returned; the fixture's screens pointer sees to it.
        held->ShowBracketSignUp = [this](EventPtr, BracketProgress, bool) -> Engine::Routine {
            shown.push_back("sign-up");
            co_return;
        };
        held->ShowBracketTabs = [this](EventPtr, BracketProgress, bool) -> Engine::Routine {
            shown.push_back("tabs");
            co_return;
        };
        // Logs the popup, reports it as shown, then yields at each step until closed is set. This
        // lets a test look at the time between opening and closing.
        held->ShowMiniMetaPopup = [this](EventPtr, std::function<void()> onShown) -> Engine::Routine {
            shown.push_back("mini-meta");
            onShown();
            while (!closed) co_yield nullptr;
        };
        held->SendLiveEventStart = [this](EventType) { shown.push_back("analytics"); };
        held->ShowBringTheAngerPopup = [this](EventPtr) -> Engine::Routine {
            shown.push_back("global counter");
            co_return;
        };
        screens = held;
    }
    template <class T>
    std::shared_ptr<T> Make(EventPtr event) {
        // The screens are handed over here, so these actions use the fixture's hooks; the locator
        // tests below leave out this one call.
        auto action = std::make_shared<T>();
        action->SetServices(services);
        action->SetScreens(screens);
        action->SetEvent(std::move(event));
        return action;
    }
    // Steps a routine to its end but at most 20 times, so one that never finishes cannot hang the
    // run. Reaching the limit is not reported; the checks after it have to notice. The routine is
    // taken by value and is destroyed on return, finished or not.
    static void RunToEnd(Engine::Routine routine) {
        for (int i = 0; i < 20 && routine.MoveNext(); ++i) {
        }
    }

    Engine::EngineLoop loop;
    std::shared_ptr<FakeEventPopupOpener> popups = std::make_shared<FakeEventPopupOpener>();
    std::shared_ptr<const EventActionServices> services;
    std::shared_ptr<const OwnScreenEventServices> screens;
    // The defaults let the conditions pass, so a test only takes away what it is about. access
    // answers for both the bracket and the mini-meta.
    bool access = true, synced = true, closed = false;
    int32_t flockPower = 100;
    // A leaderboard key and whether the reward has been collected. An empty key counts as no
    // leaderboard.
    std::optional<MiniMetaStanding> standing = MiniMetaStanding{"board", false};
    std::optional<BracketProgress> progress = BracketProgress{};
    std::vector<std::string> shown;
};

// All four combinations of state and sign-up are tried; only Round2 together with a signed-up
// player leads to the tabs.
TEST_F(OwnScreenEventActionTest, TheBracketShowsItsTabsOnlyToASignedUpPlayerPastTheSignUp) {
    struct Case {
        BracketTournamentState state;
        bool signedUp;
        const char* popup;
    };
    const Case cases[] = {{BracketTournamentState::SignUp, true, "sign-up"},
                          {BracketTournamentState::SignUp, false, "sign-up"},
                          {BracketTournamentState::Round2, false, "sign-up"},
                          {BracketTournamentState::Round2, true, "tabs"}};
    // The same action runs for all the cases. It fetches the progress at each trigger, so the
    // changes made in the loop reach it.
    auto action = Make<ActionBracketTournament>(MakeEvent(EventType::BracketTournament));
    for (const Case& c : cases) {
        shown.clear();
        progress->State = c.state;
        progress->HasSignedUp = c.signedUp;
        RunToEnd(action->TriggerEvent(true, std::make_shared<StartupActionContext>()));
        EXPECT_EQ(shown, std::vector<std::string>{c.popup});
    }
    shown.clear();
    // The fetch now yields an empty optional. Neither bracket popup may open, as there is no
    // progress to give it.
    progress.reset();
    RunToEnd(action->TriggerEvent(true, nullptr));
    EXPECT_TRUE(shown.empty()) << "a failed fetch shows no bracket popup";

    // The action for coming back from a bracket run is refused when the same access flag is off.
    access = false;
    auto returning = Make<ActionReturnFromBracketTournamentEventRun>(MakeEvent(EventType::BracketTournament));
    EXPECT_FALSE(returning->ConditionPassed());
}

// Starts with everything in order and breaks one condition at a time, restoring it before the
// next, so each refusal has a single cause.
TEST_F(OwnScreenEventActionTest, TheMiniMetaNeedsItsMinimumFlockPowerALeaderboardAnUncollectedRewardAndASyncedClock) {
    // The minimum comes from the event's own data. The limit is included: a power of 100 passes
    // and 99 does not.
    auto action = Make<ActionMiniMetaEvent>(MakeEvent(EventType::MiniMetaEvent, R"({"MinimumFlockPower":100})"));
    EXPECT_TRUE(action->ConditionPassed()) << "exactly the minimum passes";
    flockPower = 99;
    EXPECT_FALSE(action->ConditionPassed());
    flockPower = 100;
    standing = MiniMetaStanding{"", false};
    EXPECT_FALSE(action->ConditionPassed()) << "no leaderboard";
    standing = MiniMetaStanding{"board", true};
    EXPECT_FALSE(action->ConditionPassed()) << "reward collected";
    standing = MiniMetaStanding{"board", false};
    synced = false;
    EXPECT_FALSE(action->ConditionPassed());
    synced = true;
    access = false;
    EXPECT_FALSE(action->ConditionPassed());
}

TEST_F(OwnScreenEventActionTest, TheMiniMetaAnalyticsGoOnceAfterThePopupClosed) {
    auto action = Make<ActionMiniMetaEvent>(MakeEvent(EventType::MiniMetaEvent));
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    // Three steps are enough to open the popup. The routine then hangs in the hook's wait, and the
    // log must not hold the analytics yet.
    for (int i = 0; i < 3; ++i) routine.MoveNext();
    EXPECT_EQ(shown, std::vector<std::string>{"mini-meta"});
    closed = true;
    // With closed set the hook ends, and the action goes on to its last step. The log keeps the
    // order, so this shows the start being sent after the closing and only once.
    RunToEnd(std::move(routine));
    EXPECT_EQ(shown, (std::vector<std::string>{"mini-meta", "analytics"}));
    EXPECT_TRUE(popups->contexts.empty()) << "never the generic popup";
}

// The same action has two ways in: Execute shows the event's own popup, TriggerEvent with false
// the generic one.
TEST_F(OwnScreenEventActionTest, BringTheAngerFromItsButtonShowsTheGenericPopup) {
    auto action = Make<ActionBringTheAngerEvent>(MakeEvent(EventType::BringTheAngerEvent));
    RunToEnd(action->Execute(std::make_shared<StartupActionContext>()));
    EXPECT_EQ(shown, std::vector<std::string>{"global counter"});
    Engine::Routine pressed = action->TriggerEvent(false, nullptr);
    // One step is enough for the generic opener to receive its context. The own-popup log stays at
    // one entry, left from Execute.
    pressed.MoveNext();
    EXPECT_EQ(popups->contexts.size(), 1u);
    EXPECT_EQ(shown.size(), 1u);
    // The generic popup holds the routine until it is closed; after that it can run out.
    popups->Close(false);
    RunToEnd(std::move(pressed));
}

// The mini-meta members as the action finds them without set screens: over the service locator.
class OwnScreenEventActionTestsAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    // Answers yes for one feature name only, so an action asking for any other would be refused
    // and the passing case would fail.
    bool HasAccess(const std::string& feature) override { return open && feature == "EventMiniMeta"; }
    bool IsFeatureActive() override { return true; }
    bool open = true;
};

// Factory and calculator in one object: the factory hands out the object itself, so a test sets
// power once and each calculator shows it.
class OwnScreenEventActionTestsFlockPower final : public Flock::ITotalFlockPowerCalculator,
                                                  public Flock::IFlockPowerCalculatorFactory {
public:
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return power; }
    int32_t Calculate(const std::string&) override { return power; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        // Shares no ownership: built from an empty shared_ptr, the result only points at this
        // object and never deletes it. A plain shared_ptr made from this would be a second owner
        // and destroy it twice. The fixture keeps the object alive.
        return std::shared_ptr<Flock::ITotalFlockPowerCalculator>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    int32_t power = 100;
};

class OwnScreenEventActionTestsOpener final : public Events::MiniMeta::IMiniMetaEventPopupOpener {
public:
    // Not a coroutine itself, so the request is recorded at the call, before the returned routine
    // is stepped. With shows off it passes on an empty callback, which Wait takes as a popup that
    // could not open.
    Engine::Routine Open(EventPtr event, std::function<void()> onShown) override {
        opened.push_back(event);
        return Wait(shows ? std::move(onShown) : nullptr, closed);
    }
    // Static, with the flag passed as a shared_ptr by value: the routine keeps what it needs in
    // its own frame and does not depend on the opener.
    static Engine::Routine Wait(std::function<void()> onShown, std::shared_ptr<bool> closed) {
        // The popup needs one step to come up, so the caller must not expect onShown within the
        // first.
        co_yield nullptr;
        if (!onShown) co_return;  // the popup could not open
        onShown();
        while (!*closed) co_yield nullptr;
    }
    std::vector<EventPtr> opened;
    bool shows = true;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

// Keeps only the reported starts; the other two ways of sending are accepted and dropped.
class OwnScreenEventActionTestsAnalytics final : public Events::ILiveEventAnalytics {
public:
    void ReportLiveEventStarted(EventType type, std::optional<Runtime::DateTime>) override { started.push_back(type); }
    void TrySendEvent(Events::LiveEventAction, EventType, Runtime::DateTime) override {}
    void SendEvent(Events::LiveEventAction, const std::string&, const std::string&, Runtime::DateTime) override {}
    std::vector<EventType> started;
};

// No screens are set on the action here, which makes it go to the service locator. The defaults of
// the fakes, together with the key set in the constructor, add up to a mini-meta that passes.
class OwnScreenEventActionLocatorTest : public ::testing::Test {
protected:
    OwnScreenEventActionLocatorTest() {
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::SetService(access);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(events.time);
        ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(flockPower);
        ::ServiceLocator<Events::EventController>::SetService(events.controller);
        ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(opener);
        ::ServiceLocator<Events::ILiveEventAnalytics>::SetService(analytics);
        auto base = std::make_shared<EventActionServices>();
        base->Popups = std::make_shared<FakeEventPopupOpener>();
        base->Events = std::make_shared<FakeEventQueries>();
        action->SetServices(base);
        action->SetEvent(event);
        // Gives the event a leaderboard; with an empty key the action's condition would fail.
        Data().LeaderboardDetails().LeaderboardKey = "board";
    }
    // The locator is global and holds shared pointers. Emptying it keeps these fakes from living
    // on and from being found by a later test.
    ~OwnScreenEventActionLocatorTest() override {
        ::ServiceLocator<Events::ILiveEventAnalytics>::SetService(nullptr);
        ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(nullptr);
        ::ServiceLocator<Events::EventController>::SetService(nullptr);
        ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::SetService(nullptr);
    }
    // Refers to the controller's own record for the event, so a change made through it is what the
    // action reads. The pointer is used without a check, which holds because the event was added
    // to this controller.
    Events::MiniMetaEventData& Data() {
        return *events.controller->GetEventDataComponent<Events::MiniMetaEventData>(*event);
    }

    Engine::EngineLoop loop;
    Events::Testing::ContentEvents events;
    // Needs events to be declared above it, as the initialiser adds the event there.
    EventPtr event = events.Add(EventType::MiniMetaEvent, R"({"MinimumFlockPower":100})");
    std::shared_ptr<OwnScreenEventActionTestsAccess> access = std::make_shared<OwnScreenEventActionTestsAccess>();
    std::shared_ptr<OwnScreenEventActionTestsFlockPower> flockPower =
        std::make_shared<OwnScreenEventActionTestsFlockPower>();
    std::shared_ptr<OwnScreenEventActionTestsOpener> opener = std::make_shared<OwnScreenEventActionTestsOpener>();
    std::shared_ptr<OwnScreenEventActionTestsAnalytics> analytics =
        std::make_shared<OwnScreenEventActionTestsAnalytics>();
    std::shared_ptr<ActionMiniMetaEvent> action = std::make_shared<ActionMiniMetaEvent>();
};

// The first row passes and each of the others differs from it in one value, so each service is
// shown to count by itself. One action goes through all the rows, so an answer remembered from an
// earlier check would fail.
TEST_F(OwnScreenEventActionLocatorTest, TheMiniMetaAsksTheLiveEventsServicesAtEachCheck) {
    struct Case {
        bool open, synced;
        int32_t power;
        const char* key;
        bool collected, passes;
    };
    const Case cases[] = {{true, true, 100, "board", false, true},   {false, true, 100, "board", false, false},
                          {true, false, 100, "board", false, false}, {true, true, 99, "board", false, false},
                          {true, true, 100, "", false, false},       {true, true, 100, "board", true, false}};
    for (const Case& c : cases) {
        // All five inputs are written in each round, so nothing is left over from the row before.
        access->open = c.open;
        events.time->synced = c.synced;
        flockPower->power = c.power;
        Data().LeaderboardDetails().LeaderboardKey = std::string(c.key);
        Data().HasCollectedReward = c.collected;
        EXPECT_EQ(action->ConditionPassed(), c.passes)
            << c.open << c.synced << " " << c.power << " '" << c.key << "' " << c.collected;
    }
}

// Three runs on the same counters: the popup opens, there is no opener, and the opener is there
// but cannot show it. Only the first may report a start.
TEST_F(OwnScreenEventActionLocatorTest, TheMiniMetaOpensThroughTheContainersOpenerAndReportsItsStartAfterClosing) {
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    // The first steps take the popup past its opening yield and into the wait for closed; the
    // start must not have been reported by then.
    for (int i = 0; i < 3; ++i) routine.MoveNext();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], event);
    EXPECT_TRUE(analytics->started.empty()) << "not while the popup is open";
    *opener->closed = true;
    // Bounded like the other loops here, so a routine that fails to end gives a failed check and
    // not a hang.
    for (int i = 0; i < 5 && routine.MoveNext(); ++i) {
    }
    EXPECT_EQ(analytics->started, std::vector<EventType>{EventType::MiniMetaEvent});

    ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(nullptr);
    TestSupport::ExpectLoggedErrors missing("The mini-meta popup is not there");
    // A new action for each run, so that nothing the first one may have kept from the locator
    // plays a part.
    auto without = std::make_shared<ActionMiniMetaEvent>();
    without->SetServices(std::make_shared<EventActionServices>());
    without->SetEvent(event);
    Engine::Routine none = without->Execute(std::make_shared<StartupActionContext>());
    for (int i = 0; i < 5 && none.MoveNext(); ++i) {
    }
    // Both counts are still those of the first run: nobody was asked to open, and nothing was
    // reported.
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(analytics->started.size(), 1u) << "no start for a popup that never opened";

    ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(opener);
    // Now the opener is found and asked, so opened goes to 2, but it ends without calling onShown.
    // The start depends on that callback, not on the routine having ended.
    opener->shows = false;
    auto unopened = std::make_shared<ActionMiniMetaEvent>();
    unopened->SetServices(std::make_shared<EventActionServices>());
    unopened->SetEvent(event);
    Engine::Routine failed = unopened->Execute(std::make_shared<StartupActionContext>());
    for (int i = 0; i < 5 && failed.MoveNext(); ++i) {
    }
    EXPECT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(analytics->started.size(), 1u) << "no start when the opener could not show the popup";
}

// With neither screens nor a count service, the action must not fall back on the generic popup: it
// logs a warning and ends.
TEST_F(OwnScreenEventActionLocatorTest, BringTheAngerWithoutItsOwnCountSaysSoAndShowsNothing) {
    EngineTests::LogCapture log;
    auto anger = std::make_shared<ActionBringTheAngerEvent>();
    auto base = std::make_shared<EventActionServices>();
    auto popups = std::make_shared<FakeEventPopupOpener>();
    // Kept in a local as well, so the test can look afterwards for a context the action might have
    // passed to the generic opener.
    base->Popups = popups;
    anger->SetServices(base);
    anger->SetEvent(events.Add(EventType::BringTheAngerEvent, R"({"GlobalPigPopTarget":1000})"));
    Engine::Routine routine = anger->Execute(std::make_shared<StartupActionContext>());
    for (int i = 0; i < 5 && routine.MoveNext(); ++i) {
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "There is no bring-the-anger count"));
    EXPECT_TRUE(popups->contexts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
