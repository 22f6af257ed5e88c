/*
 * Tests the announcement, the reopening after a run, and the start and leave of the run itself.
 * The start-screen tests share a world with a real event controller, a fake clock and a presenter
 * double, and step the routines by hand to see whether they wait for the popup. The run tests
 * inject a fake UI core whose loading screen finishes on demand, which lets them check what has
 * and has not happened before and after the await. Tasks and routines are driven from the test
 * body, so the order of the steps is fixed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <exception>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/content/golden_pig_event/GoldenPigRun.h"
#include "events/content/golden_pig_event/startup/GoldenPigStartupActions.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/daily_challenge/BonusEventManager.h"
#include "events/core/gameplay/GoldenPigChallengePresenter.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "game/ports/shell/StateServices.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/IUICore.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Events::GoldenPigEvent {
namespace {

namespace GoldenPigTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using GoldenPigTestsEventPtr = std::shared_ptr<const GoldenPigTestsModels::Event>;
using Runtime::TimeSpan;
using StartupAction::ActionCompletedGoldenPigEvent;
using StartupAction::ActionGoldenPigEvent;
using StartupAction::GoldenPigActionServices;

// The first error inside a failed task's AggregateException rethrown.
template <class TTask>
void GoldenPigTestsRethrow(TTask& task) {
    // Wait reports a failure wrapped in an AggregateException, while EXPECT_THROW compares the
    // exception's type, so the inner error has to be thrown in its place. A task that succeeded
    // returns normally, and a wrapper with nothing inside is rethrown as it is.
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& error) {
        if (!error.InnerExceptions().empty()) std::rethrow_exception(error.InnerExceptions().front());
        throw;
    }
}

// Stands in for the popup: it records the arguments of each Show and returns a task that the test
// completes, so a test decides how long the popup stays open.
class GoldenPigTestsPresenter final : public GoldenPig::IGoldenPigChallengePresenter {
public:
    Runtime::Task<void> Show(bool justCompletedEvent, bool openedByUser) override {
        shows.push_back({justCompletedEvent, openedByUser});
        return closed.Task();
    }
    Runtime::Task<void> OnPlayButtonClick() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> OnCloseButtonClick() override { return Runtime::CompletedTask(); }
    void Dispose() override {}

    struct Shown {
        bool justCompleted;
        bool openedByUser;
    };
    std::vector<Shown> shows;
    // Completing this closes the popup. A test that shows the popup again puts a new source here
    // first, because a completed one would end the next showing at once.
    Runtime::TaskCompletionSource<void> closed;
};

// An event controller over active and disabled events, a still clock and a presenter double.
struct GoldenPigTestsWorld {
    GoldenPigTestsWorld() { RegisterEventDataComponents(); }

    // The period is given relative to the fake clock: with now at 12:00, minus one hour and plus
    // one hour give 11:00 to 13:00, and minus three and minus two hours give an event that is
    // already over.
    GoldenPigTestsEventPtr Make(GoldenPigTestsModels::EventType type, TimeSpan fromNow, TimeSpan toNow) {
        auto event = Tezra::Events::Testing::MakeEvent(time->now + fromNow, time->now + toNow, type);
        // The configuration is an empty JSON object, so the event carries no settings of its own
        // when it is converted to its typed form.
        event.Data = "{}";
        event.IsEnabled = true;
        return std::make_shared<const GoldenPigTestsModels::Event>(std::move(event));
    }
    void Serve(std::vector<GoldenPigTestsEventPtr> active, std::vector<GoldenPigTestsEventPtr> disabled = {}) {
        controller->SetEventSource(std::make_shared<StaticEventSource>(std::move(active), std::move(disabled)));
    }
    // Returns the controller's own object and not a snapshot: what a test writes here is what the
    // action reads, and the action's changes show up in the test's pointer.
    std::shared_ptr<GoldenPigChallengeEventData> Data(const GoldenPigTestsModels::Event& event) {
        return controller->GetEventDataComponent<GoldenPigChallengeEventData>(event);
    }
    // With the three members set, GoldenPigActionServices::Complete looks nothing up. The maker
    // captures this world, so the world has to outlive the actions built from it, and it hands out
    // the same presenter for each showing.
    GoldenPigActionServices Services() {
        GoldenPigActionServices services;
        services.Events = controller;
        services.Time = time;
        services.MakePresenter = [this](GoldenPig::GoldenPigEventPtr event, GoldenPig::GoldenPigDataPtr data) {
            shownEvents.push_back(event);
            shownData.push_back(data);
            return presenter;
        };
        return services;
    }
    // Builds the same start-screen information that GoldenPigRunLeaveHandler sends, so the
    // reopening is tested with the input a real leave gives it.
    std::shared_ptr<StartScreen::StartupParams> Returning(const Runtime::Guid& id, bool victory) {
        auto params = std::make_shared<StartScreen::StartupParams>();
        params->StartScreenStateInfo = std::make_shared<StartScreen::StartScreenStateInfo>(
            StartScreen::StartScreenEntryAction::ReturnFromEventRun, victory, 0, true, id, false);
        return params;
    }
    // Steps the routine until it ends or `frames` have passed; whether it ended.
    static bool RunToEnd(Engine::Routine& routine, int frames = 10) {
        // MoveNext returns false once the routine has ended. A routine that still waits for the
        // popup yields on each step, so after the default 10 steps the answer is false; the limit
        // keeps such a wait from hanging the test.
        for (int i = 0; i < frames; ++i)
            if (!routine.MoveNext()) return true;
        return false;
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    // Members are initialised in the order they are declared, so the clock and the persistent data
    // must stay above the controller that takes them.
    std::shared_ptr<EventController> controller = std::make_shared<EventController>(
        time, std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data), nullptr, nullptr, nullptr,
        nullptr, nullptr);
    std::shared_ptr<GoldenPigTestsPresenter> presenter = std::make_shared<GoldenPigTestsPresenter>();
    std::vector<GoldenPig::GoldenPigEventPtr> shownEvents;
    std::vector<GoldenPig::GoldenPigDataPtr> shownData;
    std::shared_ptr<Player::StartupData> startupData = std::make_shared<Player::StartupData>();
    // Must stay below startupData, which it is initialised from.
    GameStates::ReferenceDataProvider<Player::StartupData> startupProvider{startupData};
};

TEST(GoldenPigAnnouncementTest, CountsOnlyAnAnnouncementOfThisEventStrictlyInsideItsPeriod) {
    GoldenPigTestsWorld world;
    auto event = world.Make(GoldenPigTestsModels::EventType::GameplayGoldenPigEvent, -TimeSpan::FromHours(1),
                            TimeSpan::FromHours(1));
    world.Serve({event});
    auto action = std::make_shared<ActionGoldenPigEvent>(world.Services());
    // Sets the event directly in place of ReadyToTrigger, so the cadence rule of the base class
    // plays no part here.
    action->SetEvent(event);
    struct Case {
        const char* name;
        bool sameId;
        std::optional<Runtime::DateTime> at;
        bool counts;
    };
    // The two boundary rows pin the strict comparisons: with now at 12:00 the period is 11:00 to
    // 13:00, and records at exactly 11:00 and 13:00 do not count. The third row has a fitting time
    // but a foreign id, so it shows that the time alone is not enough.
    const std::vector<Case> cases = {
        {"never announced", false, std::nullopt, false},
        {"inside, this event", true, world.time->now, true},
        {"inside, another event", false, world.time->now, false},
        {"at the start", true, event->StartDate, false},
        {"at the end", true, event->EndDate, false},
        {"before the period", true, event->StartDate - TimeSpan::FromMinutes(1), false},
        {"after the period", true, event->EndDate + TimeSpan::FromMinutes(1), false},
    };
    for (const Case& c : cases) {
        auto data = world.Data(*event);
        // Each case overwrites both fields, so no case depends on the one before it. A new GUID
        // plays the other event, and a case without a time gets the smallest date, which lies
        // before the period.
        data->LastEventAnnounced = c.sameId ? event->Id() : Runtime::Guid::NewGuid();
        data->LastAnnouncementTimestamp = c.at.value_or(Runtime::DateTime::MinValue());
        EXPECT_EQ(action->HasAlreadyShownAnnouncement(*event), c.counts) << c.name;
        // The event is set and the services are present, so the condition is exactly the opposite
        // of the announcement check.
        EXPECT_EQ(action->ConditionPassed(), !c.counts) << c.name;
    }
}

TEST(GoldenPigAnnouncementTest, ANewEventClearsItsDataOnceAndTheSameEventKeepsIt) {
    GoldenPigTestsWorld world;
    auto event = world.Make(GoldenPigTestsModels::EventType::GameplayGoldenPigEvent, -TimeSpan::FromHours(1),
                            TimeSpan::FromHours(1));
    world.Serve({event});
    auto data = world.Data(*event);
    // The data starts out as left behind by some other event, with values different from the
    // cleared ones, so that a reset can be seen.
    data->LastEventAnnounced = Runtime::Guid::NewGuid();
    data->EventDone = true;
    data->FreeEntryTicketsUsed = 2;
    data->PaidEntryTicketsUsed = 3;

    auto first = std::make_shared<ActionGoldenPigEvent>(world.Services());
    first->SetEvent(event);
    ASSERT_TRUE(first->ConditionPassed());
    Engine::Routine routine = first->Execute(std::make_shared<StartScreen::StartupActionContext>());
    // The popup's source is not completed yet, so the routine is still polling. The steps before
    // the wait have run by now, which is why the record can be checked while the popup is open.
    EXPECT_FALSE(GoldenPigTestsWorld::RunToEnd(routine)) << "it waits for the popup";
    ASSERT_EQ(world.presenter->shows.size(), 1u);
    EXPECT_FALSE(world.presenter->shows[0].justCompleted);
    EXPECT_TRUE(world.presenter->shows[0].openedByUser) << "the event now counts as announced";
    // Compares pointers: the presenter must get the controller's own data object, or its changes
    // to the entries would not reach the stored data.
    EXPECT_EQ(world.shownData[0], data);
    EXPECT_EQ(world.shownEvents[0]->Id(), event->Id());
    EXPECT_FALSE(data->EventDone);
    EXPECT_EQ(data->FreeEntryTicketsUsed, 0);
    EXPECT_EQ(data->PaidEntryTicketsUsed, 0);
    EXPECT_EQ(data->LastEventAnnounced, event->Id());
    EXPECT_EQ(data->LastAnnouncementTimestamp, world.time->now);
    // The routine sees the completed task on its next step, finishes it and ends.
    world.presenter->closed.SetResult();
    EXPECT_TRUE(GoldenPigTestsWorld::RunToEnd(routine));
    EXPECT_FALSE(first->ConditionPassed()) << "a second start in the same period skips it";

    // The same event shown again (from its button) keeps the entries and the done flag.
    data->EventDone = true;
    // Values other than 0, since a wrong reset could not be told from kept counts if they were 0
    // already.
    data->FreeEntryTicketsUsed = 1;
    data->PaidEntryTicketsUsed = 1;
    // Five minutes later is still inside the period, and it makes the second record differ from
    // the first, so the last check proves that the time is written again.
    world.time->now = world.time->now + TimeSpan::FromMinutes(5);
    // A new source, because the old one is completed and would close the second popup at once.
    world.presenter->closed = {};
    Engine::Routine again = ActionGoldenPigEvent::ShowEvent(first);
    // The result is not checked because this popup is never closed; the routine records the
    // announcement before it starts to wait, and that is what the checks below need.
    GoldenPigTestsWorld::RunToEnd(again);
    EXPECT_TRUE(data->EventDone);
    EXPECT_EQ(data->FreeEntryTicketsUsed, 1);
    EXPECT_EQ(data->PaidEntryTicketsUsed, 1);
    EXPECT_EQ(data->LastAnnouncementTimestamp, world.time->now);
}

TEST(GoldenPigReturnTest, ReopensTheEventOfTheRunAsWonOrLostWhileTheControllerListsIt) {
    GoldenPigTestsWorld world;
    auto running = world.Make(GoldenPigTestsModels::EventType::GameplayGoldenPigEvent, -TimeSpan::FromHours(1),
                              TimeSpan::FromHours(1));
    // This one is served with the active events although its period is over. It stands for an
    // event that ended during the run: no longer running, but still listed by the controller.
    auto ended = world.Make(GoldenPigTestsModels::EventType::GameplayGoldenPigEvent, -TimeSpan::FromHours(3),
                            -TimeSpan::FromHours(2));
    auto disabled = world.Make(GoldenPigTestsModels::EventType::GameplayGoldenPigEvent, -TimeSpan::FromHours(1),
                               TimeSpan::FromHours(1));
    // A different event type, used to show that returning from another event's run does not open
    // the golden pig popup.
    auto other = world.Make(GoldenPigTestsModels::EventType::GameplaySingleBirdEvent, -TimeSpan::FromHours(1),
                            TimeSpan::FromHours(1));
    world.Serve({running, ended, other}, {disabled});
    // Without this check the disabled case could fail for a reason that lies in the fixture and
    // not in the action.
    ASSERT_FALSE(world.controller->GetDisabledEvents().empty()) << "the fixture lists a disabled event";

    struct Case {
        const char* name;
        GoldenPigTestsEventPtr event;
        bool victory;
        bool reopens;
    };
    const std::vector<Case> cases = {
        {"won, running", running, true, true},
        {"lost, running", running, false, true},
        {"won, ended", ended, true, true},
        {"lost, disabled", disabled, false, true},
        {"another kind of event", other, true, false},
    };
    for (const Case& c : cases) {
        // The presenter is shared by the cases, so the earlier showings are dropped and the count
        // of 1 below belongs to this case alone.
        world.presenter->shows.clear();
        world.presenter->closed = {};
        // The popup is closed before it is even shown, so the routine can run to its end within
        // the allowed steps.
        world.presenter->closed.SetResult();
        auto action = std::make_shared<ActionCompletedGoldenPigEvent>(world.Services());
        action->StartupParams = world.Returning(c.event->Id(), c.victory);
        // The return value is left out on purpose of the check: for the other kind of event it
        // comes from the cadence rule, while ConditionPassed decides whether anything reopens.
        action->ReadyToTrigger(world.startupProvider, *world.time);
        ASSERT_EQ(action->ConditionPassed(), c.reopens) << c.name;
        if (!c.reopens) continue;
        EXPECT_EQ(action->Event()->Id(), c.event->Id()) << c.name;
        Engine::Routine routine = action->Execute(std::make_shared<StartScreen::StartupActionContext>());
        EXPECT_TRUE(GoldenPigTestsWorld::RunToEnd(routine)) << c.name;
        ASSERT_EQ(world.presenter->shows.size(), 1u) << c.name;
        // The victory flag has to arrive unchanged as justCompleted, and a reopening never counts
        // as opened by the player.
        EXPECT_EQ(world.presenter->shows[0].justCompleted, c.victory) << c.name;
        EXPECT_FALSE(world.presenter->shows[0].openedByUser) << c.name;
    }

    // An unknown id, or a start screen entered otherwise, does not reopen anything.
    auto unknown = std::make_shared<ActionCompletedGoldenPigEvent>(world.Services());
    // The entry action is right but the id is in neither list, so no event is stored.
    unknown->StartupParams = world.Returning(Runtime::Guid::NewGuid(), true);
    unknown->ReadyToTrigger(world.startupProvider, *world.time);
    EXPECT_FALSE(unknown->ConditionPassed());
    auto notReturning = std::make_shared<ActionCompletedGoldenPigEvent>(world.Services());
    // These parameters describe no return from a run, so no event is looked up by id.
    notReturning->StartupParams = std::make_shared<StartScreen::StartupParams>();
    notReturning->ReadyToTrigger(world.startupProvider, *world.time);
    EXPECT_FALSE(notReturning->ConditionPassed());
}

// Finishes the loading screen's animation at once and its async form when the test says so.
std::shared_ptr<UI::Testing::FakeUICore> GoldenPigTestsLoadingCore() {
    auto core = std::make_shared<UI::Testing::FakeUICore>();
    core->completesAnimationAtOnce = true;
    // Creates the source behind the awaited loading screen. Until a test sets its result, the
    // coroutine under test stays at its co_await, and the test can look at the state in between.
    core->loading.emplace();
    return core;
}

TEST(GoldenPigRunTest, StartsTileZeroAfterTheLoadingScreenMarkedAsPlayedWithTheLeaveHandler) {
    auto uiCore = GoldenPigTestsLoadingCore();
    // The manager gets no services, as the test uses nothing of it but the played flag.
    auto bonus = std::make_shared<BonusEventManager>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<int32_t> preparedTiles;
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> played;
    GoldenPigRunStarter::Services services;
    services.UICore = uiCore;
    services.BonusEvents = bonus;
    services.PrepareRun = [&](const GoldenPigGameplayEvent& event, int32_t tile) {
        preparedTiles.push_back(tile);
        auto run = std::make_shared<GameStates::StartEventRunInfo>();
        run->EventId = event.Id().ToString();
        return run;
    };
    services.PlayEventRun = [&](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        // Checked inside the callback because the order could no longer be seen after the start
        // has finished.
        EXPECT_TRUE(bonus->HasPlayedGoldenPigChallenge) << "marked before the run plays";
        played.push_back(std::move(run));
    };
    // The four services that Start requires or looks up are given, so nothing is located.
    // MakeLeaveHandler stays empty, which is what makes the check for the default handler below
    // meaningful.
    GoldenPigRunStarter starter(services);
    GoldenPigGameplayEvent event;
    event.SetId(Runtime::Guid::NewGuid());
    event.Type = GoldenPigTestsModels::EventType::GameplayGoldenPigEvent;

    // The start runs up to the loading screen and stops there, so the next checks see the screen
    // asked for but no flag set and no tile prepared.
    auto started = starter.Start(event);
    ASSERT_EQ(uiCore->loadingScreens.size(), 1u);
    EXPECT_EQ(uiCore->loadingScreens[0].chapter, nullptr) << "no chapter settings";
    EXPECT_FALSE(bonus->HasPlayedGoldenPigChallenge);
    EXPECT_TRUE(preparedTiles.empty()) << "nothing is prepared before the loading screen covers the screen";
    // Finishing the loading screen lets the start go on with marking, preparing and playing.
    uiCore->loading->SetResult();
    started.Wait();
    EXPECT_EQ(preparedTiles, std::vector<int32_t>{0});
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<GoldenPigRunLeaveHandler>(played[0]->RunLeaveHandler), nullptr);

    // A run that cannot be prepared fails the start and plays nothing.
    GoldenPigRunStarter::Services failing = services;
    // Only the preparation is replaced; the UI core is the same one, and its loading screen has
    // already finished.
    failing.PrepareRun = [](const GoldenPigGameplayEvent&, int32_t) -> std::shared_ptr<GameStates::StartEventRunInfo> {
        throw Runtime::ArgumentOutOfRangeException("tileIndex");
    };
    auto failed = GoldenPigRunStarter(failing).Start(event);
    // The error is kept in the task and does not come out of Start itself, so the call above needs
    // no guard.
    EXPECT_THROW(GoldenPigTestsRethrow(failed), Runtime::ArgumentOutOfRangeException);
    // Still the one run from the first start, so the failed one was not played.
    EXPECT_EQ(played.size(), 1u);
}

TEST(GoldenPigRunTest, LeavingReturnsToTheStartScreenWithTheEventAndTheOutcome) {
    // Both outcomes are run because the victory flag is the one input that changes what the start
    // screen is told.
    for (const bool victory : {true, false}) {
        auto uiCore = GoldenPigTestsLoadingCore();
        auto bus = std::make_shared<GameStates::EventManager>();
        std::vector<GameStateChangeEventArgs> changes;
        // A real event bus with a recording handler, so the test sees the state change as a
        // subscriber would. The list has to outlive the bus's use of the handler, which holds a
        // reference to it.
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [&changes](const GameStateChangeEventArgs& change) { changes.push_back(change); });
        auto run = std::make_shared<GameStates::StartEventRunInfo>();
        const Runtime::Guid id = Runtime::Guid::NewGuid();
        // The run carries the id as text and the handler parses it back; the comparison with the
        // GUID below covers the round trip.
        run->EventId = id.ToString();
        auto outcome = std::make_shared<GameStates::DefaultRunOutcome>();
        outcome->Victory = victory;
        run->RunOutcome = outcome;
        run->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();

        GoldenPigRunLeaveHandler handler(uiCore, bus);
        auto left = handler.OnLeaveAsync(run);
        ASSERT_TRUE(left.has_value());
        ASSERT_EQ(uiCore->loadingScreens.size(), 1u);
        // On leaving, the loading screen gets the run's own chapter settings, whereas a start
        // passes none.
        EXPECT_EQ(uiCore->loadingScreens[0].chapter, run->ChapterSettings);
        EXPECT_TRUE(changes.empty()) << "the start screen is asked for once the loading screen covers";
        uiCore->loading->SetResult();
        left->Wait();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].RequestedState(), ::Code::System::GameState::StartScreen);
        auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(changes[0].StateInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromEventRun);
        EXPECT_EQ(info->CompletedLevel, victory);
        EXPECT_EQ(info->EventId, id);
        EXPECT_EQ(info->LevelNumber, 0);
        EXPECT_TRUE(info->SkipCloudSync);
        EXPECT_FALSE(info->SkipSessionRefresh);
    }

    // A run without a readable event id fails the leave instead of asking for a wrong event.
    auto run = std::make_shared<GameStates::StartEventRunInfo>();
    run->EventId = "not an id";
    // The outcome is checked before the event id, so it must be present for the test to reach the
    // id check.
    run->RunOutcome = std::make_shared<GameStates::DefaultRunOutcome>();
    // The temporary handler is gone after this statement. That does no harm here, because the task
    // fails on the id before its first await.
    auto left = GoldenPigRunLeaveHandler(GoldenPigTestsLoadingCore(), std::make_shared<GameStates::EventManager>())
                    .OnLeaveAsync(run);
    ASSERT_TRUE(left.has_value());
    EXPECT_THROW(GoldenPigTestsRethrow(*left), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GoldenPigEvent
