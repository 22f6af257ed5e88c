/*
 * Steps the actions that show event popups at start-up or on a button press, using fakes for the
 * services around them. A typical test fills the list of running events, calls Ready, which also
 * makes the action pick its event, and checks ConditionPassed. It then starts a routine whose
 * first MoveNext opens the popup. Closing the popup through the fake plays the player's choice,
 * and RunToEnd steps the routine and the engine loop together to show whether the action still
 * waits or has ended. The fakes are shared within a test, so launch counts and recorded contexts
 * add up from one routine to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "events/content/arena/ArenaCoinRush.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/content/event_button/EventStartupActionButton.h"
#include "events/content/jetpack_run/JetpackRunEventButtonAction.h"
#include "events/tower_climb/PowerGrindEventEntry.h"
#include "events/core/controller/EventController.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "ui/tests/UIHelperFakes.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "shell/startup/ActionHandleEventFactory.h"
#include "shell/startup/EventPopupActions.h"
#include "shell/tests/EventStartupActionFakes.h"
#include "shell/tests/ShellFakes.h"
#include "backend/compliance/Mailbox.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace ShellTests;
using Models::EventType;

// The individual buttons are null or disabled, so a test that uses this provider depends on
// hasEventButtons alone.
class ButtonProvider final : public IStartScreenButtonProvider {
public:
    bool HasAnyEventButtons() override { return hasEventButtons; }
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override { return nullptr; }
    Engine::GameObject* ClansButton() override { return nullptr; }
    UI::ITutorialButton* GachasButton() override { return nullptr; }
    UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return nullptr; }
    bool IsClanButtonEnabled() override { return false; }
    bool IsArenaButtonEnabled() override { return false; }
    bool hasEventButtons = true;
};

class EventPopupActionTest : public ::testing::Test {
protected:
    // The services are filled through a mutable pointer and then kept as pointer to const. One
    // tower fake serves as both controller and launcher, so a single object decides whether the
    // tower is playable and counts its launches.
    EventPopupActionTest() {
        auto held = std::make_shared<EventActionServices>();
        held->Events = events;
        held->Popups = popups;
        held->Flags = flags;
        held->TowerOfFortune = tower;
        held->TowerOfFortuneLauncher = tower;
        held->Advisor = advisor;
        held->IsGoToEnabled = [] { return true; };
        services = held;
    }
    // The factory's table is static and outlives the fixture, so it is reset to keep one test's
    // table from reaching the next.
    ~EventPopupActionTest() override { ActionHandleEventFactory::ResetTable(); }

    // Works for actions with a default constructor. Those that take their own services, such as
    // the arena ones, are built by hand and need the same SetServices call.
    template <class T>
    std::shared_ptr<T> Make() {
        auto action = std::make_shared<T>();
        action->SetServices(services);
        return action;
    }
    // Steps the routine until it ends or `frames` have passed; whether it ended.
    bool RunToEnd(Engine::Routine& routine, int frames = 20) {
        // The routine is resumed before the loop steps, so one that is ready to finish ends
        // without a frame passing. With frames set to 3 it is resumed three times and the loop
        // advances 0.06 seconds.
        for (int i = 0; i < frames; ++i) {
            if (!routine.MoveNext()) return true;
            loop.Step(0.02);
        }
        // Running out of frames is how the tests see that an action is still waiting, so callers
        // that expect a wait pass a small limit.
        return false;
    }
    // More than a query: on success the action holds the event it picked, which ConditionPassed
    // and Execute then work with. Tests that skip this call set the event themselves.
    bool Ready(ActionHandleEventPopup& action) { return action.ReadyToTrigger(startupData, time); }

    // Declared first and therefore destroyed last, after the fakes that hold references to scene
    // objects.
    Engine::EngineLoop loop;
    std::shared_ptr<FakeEventQueries> events = std::make_shared<FakeEventQueries>();
    std::shared_ptr<FakeEventPopupOpener> popups = std::make_shared<FakeEventPopupOpener>();
    std::shared_ptr<FlagStore> flags = std::make_shared<FlagStore>();
    std::shared_ptr<FakeTowerOfFortune> tower = std::make_shared<FakeTowerOfFortune>();
    std::shared_ptr<RecordingAdvisor> advisor = std::make_shared<RecordingAdvisor>();
    // Pointer to const, so a test that needs a different service copies the whole set and changes
    // the copy.
    std::shared_ptr<const EventActionServices> services;
    HeldSection<Player::StartupData> startupData;
    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
};

// Walks the factory's own table, so a type added there is checked here too and the expected count
// has to change with it. Four types are branched off because they have their own button actions;
// the rest must come back wrapped in the adapter.
TEST_F(EventPopupActionTest, TheFactoryBuildsTheActionOfEachOfItsTwentyEightTypesAndRefusesTheOthers) {
    const auto& table = ActionHandleEventFactory::GetTable();
    EXPECT_EQ(table.size(), 28u);
    ActionHandleEventFactory factory(services);
    for (const auto& entry : table) {
        // Adds the event type to the message of any failure inside this pass of the loop.
        SCOPED_TRACE(Runtime::EnumToString(entry.first));
        if (entry.first == EventType::JetpackRun) {
            // The jetpack run's button opens its own lobby.
            EXPECT_NE(std::dynamic_pointer_cast<::Brask::Tezra::Events::JetpackRun::JetpackRunEventButtonAction>(
                          factory.GetActionHandleEvent(*MakeEvent(entry.first))),
                      nullptr);
            continue;
        }
        if (entry.first == EventType::PowerGrind) {
            // The tower climb's button opens its own screen.
            EXPECT_NE(std::dynamic_pointer_cast<::Brask::Tezra::Events::PowerGrind::PowerGrindEventButtonAction>(
                          factory.GetActionHandleEvent(*MakeEvent(entry.first))),
                      nullptr);
            continue;
        }
        if (entry.first == EventType::GruntharEvent || entry.first == EventType::GameplayGoldenPigEvent) {
            // The Grunthar and golden pig buttons run their events' own start-screen actions.
            EXPECT_NE(std::dynamic_pointer_cast<::Brask::Tezra::Events::Content::EventStartupActionButton>(
                          factory.GetActionHandleEvent(*MakeEvent(entry.first))),
                      nullptr);
            continue;
        }
        auto adapter = std::dynamic_pointer_cast<StartupActionEventButtonAdapter>(
            factory.GetActionHandleEvent(*MakeEvent(entry.first)));
        // Stops the test when the cast fails, since the next lines read through the adapter.
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->Action()->Type(), entry.first) << "the action serves the event's own type";
        EXPECT_EQ(adapter->Action()->Event()->Type, entry.first);
    }
    const EventType refused[] = {EventType::BossSwapEvent,  EventType::ExtraBirdChallenge,
                                 EventType::TowerMania,     EventType::RuleBreakingEvent,
                                 EventType::ClanClimbEvent, EventType::RewardReplacement};
    // A refusal must be an exception that names the type. If the call returns normally, the line
    // after it reports the failure, and an exception of another type is not caught here and fails
    // the test as well.
    for (EventType type : refused) {
        try {
            factory.GetActionHandleEvent(*MakeEvent(type));
            ADD_FAILURE() << "no action for " << Runtime::EnumToString(type);
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "Couldn't find ActionHandleEvent with type " + Runtime::EnumToString(type));
        }
    }
}

// The go-to choice is stored on the action, so the factory must build a new one per call. With a
// shared action, pressing go in one popup would show up as a choice in the other.
TEST_F(EventPopupActionTest, TheSameEventTwiceGivesTwoActionsWithTheirOwnGoToFlags) {
    ActionHandleEventFactory factory(services);
    const auto event = MakeEvent(EventType::SuperStreakEvent);
    auto first = std::dynamic_pointer_cast<StartupActionEventButtonAdapter>(factory.GetActionHandleEvent(*event));
    auto second = std::dynamic_pointer_cast<StartupActionEventButtonAdapter>(factory.GetActionHandleEvent(*event));
    ASSERT_NE(first->Action(), second->Action());

    // False marks the popup as asked for by the player, and the null context means there is no
    // start-up flow to report to.
    Engine::Routine routine = first->Action()->TriggerEvent(false, nullptr);
    // This step must come before Close, which works on the last recorded popup and has none until
    // the routine has opened one.
    routine.MoveNext();
    popups->Close(true);
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_TRUE(first->Action()->GoToEvent());
    EXPECT_FALSE(second->Action()->GoToEvent());
    EXPECT_FALSE(popups->contexts.back()->HasShownOnStartup) << "a press is not an automatic showing";
}

// An event button's click: while the offline block stops it nothing opens; otherwise the popup
// opens as one the player asked for.
TEST_F(EventPopupActionTest, AButtonClickOpensNothingWhileOfflineAndAManualPopupOtherwise) {
    auto event = MakeEvent(EventType::FeatherFrenzyEvent);
    events->running = {event};
    bool offline = true;
    // Copies the fixture's services so that the offline check can be added for this action alone.
    auto held = std::make_shared<EventActionServices>(*services);
    // Captures the flag by reference, so changing it later gives the same action a different
    // answer on the next click.
    held->TryBlockOffline = [&offline] { return Runtime::FromResult(offline); };
    auto action = std::make_shared<ActionFeatherFrenzyEvent>();
    action->SetServices(held);
    action->SetEvent(event);
    StartupActionEventButtonAdapter adapter(action);

    StartupActionContext context;
    Runtime::Task<void> blocked = adapter.OnButtonClickedAsync(&context);
    // The offline check returns a finished task, so the blocked click completes without the loop
    // being stepped.
    EXPECT_TRUE(blocked.IsCompleted());
    EXPECT_TRUE(popups->contexts.empty()) << "offline: no popup";

    offline = false;
    Runtime::Task<void> clicked = adapter.OnButtonClickedAsync(&context);
    // Allows up to three frames for the popup to open and stops as soon as it is there. The size
    // check that follows catches the case where it never opened.
    for (int i = 0; i < 3 && popups->contexts.empty(); ++i) loop.Step(0.02);
    ASSERT_EQ(popups->contexts.size(), 1u);
    EXPECT_FALSE(popups->contexts.back()->HasShownOnStartup);
    popups->Close(false);
    for (int i = 0; i < 5 && !clicked.IsCompleted(); ++i) loop.Step(0.02);
    EXPECT_TRUE(clicked.IsCompleted());
}

TEST_F(EventPopupActionTest, GoInATowerLinkedPopupEndsTheStartupFlowAndOpensTheTowerAButtonPressTouchesNoFlow) {
    events->running = {MakeEvent(EventType::FeatherFrenzyEvent)};
    auto action = Make<ActionFeatherFrenzyEvent>();
    ASSERT_TRUE(Ready(*action));
    ASSERT_TRUE(action->ConditionPassed());

    // Kept by the test as well as the action, because ShouldExitFlow on it is how the action tells
    // the start-up flow to stop.
    auto context = std::make_shared<StartupActionContext>();
    Engine::Routine automatic = action->Execute(context);
    automatic.MoveNext();
    ASSERT_EQ(popups->contexts.size(), 1u);
    const auto& shown = *popups->contexts.back();
    EXPECT_TRUE(shown.HasShownOnStartup);
    EXPECT_TRUE(shown.IsGoToEnabled);
    EXPECT_EQ(shown.ContentTemplate, "Content");
    EXPECT_FALSE(RunToEnd(automatic, 3)) << "the action waits while the popup is open";
    popups->Close(true);
    // The launch call itself returns a finished task, yet the action goes on waiting. What it
    // waits for is the operation it handed to the launcher, which ends when the test marks it
    // finished.
    EXPECT_FALSE(RunToEnd(automatic, 3)) << "the tower's entry view is open";
    EXPECT_TRUE(context->ShouldExitFlow);
    EXPECT_EQ(tower->launches, 1);
    tower->lastOperation->MarkAsFinished();
    EXPECT_TRUE(RunToEnd(automatic));

    // The same press from the event's button: the tower opens, no flow exists to end.
    Engine::Routine pressed = action->TriggerEvent(false, nullptr);
    // This routine was given a null context, so getting through it also shows that the action does
    // not need one to open the tower.
    pressed.MoveNext();
    popups->Close(true);
    EXPECT_FALSE(RunToEnd(pressed, 3));
    // The count carries over from the automatic showing: one launch there and one here.
    EXPECT_EQ(tower->launches, 2);
    tower->lastOperation->MarkAsFinished();
    EXPECT_TRUE(RunToEnd(pressed));

    // Closed without go: nothing opens and the flow goes on.
    auto quiet = std::make_shared<StartupActionContext>();
    Engine::Routine closed = action->Execute(quiet);
    closed.MoveNext();
    popups->Close(false);
    EXPECT_TRUE(RunToEnd(closed));
    // A fresh context is used because the first one already has the flag set. The launch count
    // must still be 2, since closing without go opens nothing.
    EXPECT_FALSE(quiet->ShouldExitFlow);
    EXPECT_EQ(tower->launches, 2);
}

TEST_F(EventPopupActionTest, ATowerThatCannotOpenExplainsItselfAndAFailedLaunchStillEndsTheAction) {
    // Opens the popup, presses go, and returns whether the action ended. No tower operation is
    // finished here, so in both cases below the action has to end by itself.
    const auto go = [&](ActionHandleEventPopup& action) {
        Engine::Routine routine = action.TriggerEvent(false, nullptr);
        routine.MoveNext();
        popups->Close(true);
        return RunToEnd(routine);
    };
    auto action = Make<ActionBlackPearlParty>();
    action->SetEvent(MakeEvent(EventType::BlackPearlParty));

    // The fake now refuses and fills in a reason. The action must pass that text to the advisor
    // and leave the launcher alone, so the launch count stays 0.
    tower->playable = false;
    EXPECT_TRUE(go(*action));
    EXPECT_EQ(tower->launches, 0);
    ASSERT_EQ(advisor->lines.size(), 1u);
    EXPECT_EQ(advisor->lines[0], "NotPlayable-Reason");
    EXPECT_EQ(advisor->lastSeconds, 2.0f);
    // The recording advisor starts out at Right, so Left can only come from the action's call.
    EXPECT_EQ(advisor->lastSide, AdvisorSide::Left);

    tower->playable = true;
    tower->failLaunch = true;
    // Declared before the call so that it is in place when the action logs the failed launch.
    TestSupport::ExpectLoggedErrors failed("launch failed");
    EXPECT_TRUE(go(*action)) << "a launch that fails must not hold the start-up flow";
    // The fake counts the attempt before it throws, so a failed launch still shows as 1.
    EXPECT_EQ(tower->launches, 1);
}

TEST_F(EventPopupActionTest, AFeatherMeterPopupIsOfferedOncePerEventEvenWhenItsBirdsEventIsNotRunning) {
    // Builds the event data around the bird's name: meter("darezid") carries
    // {"BirdIdentifier":"darezid"}. Every call makes an event with a new id, and the offered flag
    // is stored under that id.
    const auto meter = [](const std::string& bird) {
        return MakeEvent(EventType::GamePlayFeatherMeter, R"({"BirdIdentifier":")" + bird + R"("})");
    };
    const auto running = meter("darezid");
    const auto idle = meter("vudarizizu");
    events->featherMeterBirds = {{"darezid", true}};
    auto action = Make<ActionGameplayFeatherMeterEvent>();

    EXPECT_TRUE(action->IsAllowedToShowPopup(*running));
    // The first call set the flag for this event, so the second is refused although the bird's
    // event still runs.
    EXPECT_FALSE(action->IsAllowedToShowPopup(*running)) << "offered once per event id";
    EXPECT_FALSE(action->IsAllowedToShowPopup(*idle));
    EXPECT_TRUE(flags->GetValue(idle->Id().ToString())) << "the flag is set although the bird's event is not running";
    events->featherMeterBirds["vudarizizu"] = true;
    EXPECT_FALSE(action->IsAllowedToShowPopup(*idle)) << "and the event is never offered again";
    // Four calls led to two questions, one per event. The flag is therefore checked first, and a
    // flagged event is turned down without asking about its bird.
    EXPECT_EQ(events->featherMeterAsked, (std::vector<std::string>{"darezid", "vudarizizu"}));
}

TEST_F(EventPopupActionTest, ReturningFromAnEventRunNeedsEventButtonsAndTheRunsOwnEvent) {
    const auto left = MakeEvent(EventType::SuperStreakEvent);
    const auto other = MakeEvent(EventType::GameplayCostumeEvent);
    auto buttons = std::make_shared<ButtonProvider>();
    // Builds an action for a start screen that the player reached by leaving the run of the event
    // with this id.
    const auto returning = [&](Runtime::Guid id) {
        auto params = std::make_shared<StartupParams>();
        params->StartScreenButtonProvider = buttons;
        params->StartScreenStateInfo = std::make_shared<StartScreenStateInfo>(
            StartScreenEntryAction::ReturnFromEventRun, false, 0, false, id, false);
        auto action = Make<ActionReturnFromEventRun>();
        action->StartupParams = params;
        return action;
    };

    // The run's event is placed second on purpose, so picking simply the first running event would
    // give the wrong type.
    events->running = {other, left};
    auto action = returning(left->Id());
    ASSERT_TRUE(Ready(*action));
    EXPECT_EQ(action->Type(), EventType::SuperStreakEvent);
    EXPECT_TRUE(action->ConditionPassed());
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    routine.MoveNext();
    // The popup must receive the same state info object, so that it knows the start screen was
    // entered from an event run.
    EXPECT_EQ(popups->contexts.back()->StartScreenContext, action->StartupParams->StartScreenStateInfo);
    popups->Close(false);
    EXPECT_TRUE(RunToEnd(routine));

    // The run's event has ended: the first running event is picked, and it is not the run's.
    events->running = {other};
    auto ended = returning(left->Id());
    // Readiness falls back to an event that is not the run's, so it is not enough to show the
    // popup. ConditionPassed is the check that rejects the mismatch, which is why callers need
    // both.
    EXPECT_TRUE(Ready(*ended));
    EXPECT_EQ(ended->Event(), other);
    EXPECT_FALSE(ended->ConditionPassed());

    buttons->hasEventButtons = false;
    // The run's event is running again, so the missing event buttons are the sole reason for the
    // refusal.
    events->running = {left};
    EXPECT_FALSE(Ready(*returning(left->Id()))) << "a start screen without event buttons";
    // StartupParams is left unset, and the action must report that it is not ready instead of
    // reading through it.
    auto withoutParams = Make<ActionReturnFromEventRun>();
    EXPECT_FALSE(Ready(*withoutParams));
}

TEST_F(EventPopupActionTest, ReadinessPicksTheRunningEventOfTheTypeAndARainbowFeatherSwapAlone) {
    auto swap = Make<ActionFeatherSwapEvent>();
    EXPECT_FALSE(Ready(*swap)) << "no running event";
    // With no event picked, the condition must answer false without looking for event data.
    EXPECT_FALSE(swap->ConditionPassed());
    events->running = {MakeEvent(EventType::FeatherSwapEvent, R"({"IsRainbowFeather":false})")};
    // The swap event is picked whatever its data says; the rainbow flag in the data is weighed
    // later, by ConditionPassed.
    EXPECT_TRUE(Ready(*swap));
    EXPECT_FALSE(swap->ConditionPassed());
    events->running = {MakeEvent(EventType::FeatherSwapEvent, R"({"IsRainbowFeather":true})")};
    EXPECT_TRUE(Ready(*swap));
    EXPECT_TRUE(swap->ConditionPassed());

    auto without = std::make_shared<ActionSuperStreakEvent>();
    // An empty set of services has no source of events, and readiness must treat that as nothing
    // to show.
    without->SetServices(std::make_shared<EventActionServices>());
    EXPECT_FALSE(Ready(*without)) << "no event controller";
}

TEST_F(EventPopupActionTest, TheHatchlingFeverGoToOpensTheCribWithoutEndingTheFlow) {
    auto held = std::make_shared<EventActionServices>(*services);
    int cribs = 0;
    std::shared_ptr<StartupParams> seen;
    // The co_return makes this lambda a coroutine that ends without waiting. It captures by
    // reference, so the counter and the seen pointer must outlive the routine, as they do in this
    // test.
    held->ShowHatchlingCrib = [&](std::shared_ptr<StartupParams> params) -> Engine::Routine {
        ++cribs;
        seen = params;
        co_return;
    };
    auto action = std::make_shared<ActionHatchlingFeverEvent>();
    action->SetServices(held);
    action->StartupParams = std::make_shared<StartupParams>();
    action->SetEvent(MakeEvent(EventType::HatchlingFever));
    auto context = std::make_shared<StartupActionContext>();
    Engine::Routine routine = action->Execute(context);
    routine.MoveNext();
    popups->Close(true);
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_EQ(cribs, 1);
    // The crib must get the very same parameters object the action was given, not a copy.
    EXPECT_EQ(seen, action->StartupParams);
    EXPECT_FALSE(context->ShouldExitFlow);
}

TEST_F(EventPopupActionTest, APopupDestroyedWithoutExitingEndsTheWait) {
    auto action = Make<ActionSuperStreakEvent>();
    action->SetEvent(MakeEvent(EventType::SuperStreakEvent));
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    routine.MoveNext();
    // Neither ExitStarted nor Exited is raised here. An action that waited for those signals alone
    // would hang, so it must also notice that the popup is gone.
    Engine::Object::Destroy(popups->popups.back()->GameObject());
    EXPECT_TRUE(RunToEnd(routine));
}

// The start-up's feather-meter question goes to the feather-meter controller, which also applies
// each event's minimum saga level; without one no bird's event runs.
class EventPopupActionTestsFeatherMeters final : public Tezra::Events::IFeatherMeterEventController {
public:
    // Answers true for one bird, so the test can tell this controller's reply apart from a fixed
    // answer.
    bool HasRunningEvent(const std::string& birdId) override { return birdId == "Red"; }
    std::shared_ptr<const Tezra::Events::FeatherMeterEvent> GetRunningEvent(const std::string&) override {
        return nullptr;
    }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    std::shared_ptr<Tezra::Events::Content::FeatherMeterEventData> GetEventData(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Tezra::Events::Content::FeatherMeterEventData> SetEventSeen(
        const Tezra::Events::FeatherMeterEvent&) override {
        return nullptr;
    }
};

TEST(EventControllerQueriesTest, FeatherMeterEventsAreTheFeatherMeterControllersAnswer) {
    auto controller = std::make_shared<Tezra::Events::EventController>(
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime()),
        std::make_shared<GameStates::ReferenceDataProvider<Tezra::Events::PersistentEventData>>(
            std::make_shared<Tezra::Events::PersistentEventData>()),
        nullptr, nullptr, nullptr, nullptr, nullptr);
    EventControllerQueries queries(controller, std::make_shared<EventPopupActionTestsFeatherMeters>());
    EXPECT_TRUE(queries.HasRunningFeatherMeterEvent("Red"));
    EXPECT_FALSE(queries.HasRunningFeatherMeterEvent("Blue"));
    // Without a feather-meter controller the same bird gives false, so the answer does not come
    // from the event controller.
    EXPECT_FALSE(EventControllerQueries(controller).HasRunningFeatherMeterEvent("Red"));
}

// Tests flip the field between calls on the same action, which works because access is asked for
// again at each ConditionPassed.
struct EventPopupActionTestsArenaAccess final : ::Brask::Tezra::Events::ArenaCoinRush::IArenaCoinRushAccessProvider {
    bool accessible = true;
    bool IsAccessible() override { return accessible; }
    ::Brask::Tezra::Events::ArenaCoinRush::ArenaCoinRushEventPtr GetArenaCoinRushEvent() override { return nullptr; }
};

// The arena coin rush's popup is recorded before it shows and then not offered again for the same
// event; a new event is announced again.
TEST_F(EventPopupActionTest, TheArenaCoinRushIsAnnouncedOncePerEventAndOnlyWhileAccessible) {
    auto access = std::make_shared<EventPopupActionTestsArenaAccess>();
    std::map<Runtime::Guid, std::shared_ptr<::Brask::Tezra::Events::ArenaCoinRushEventData>> records;
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    clock->now = Runtime::DateTime(2026, 3, 1, 12, 0, 0);
    auto action = std::make_shared<ActionArenaCoinRushEvent>(ActionArenaCoinRushEvent::ArenaServices{
        access,
        [&records](const Models::Event& event) {
            // Indexing creates an empty slot for an unknown event, which is then filled. Later
            // calls return the same record, so what the action writes is what its next check and
            // the test read.
            auto& record = records[event.Id()];
            if (!record) record = std::make_shared<::Brask::Tezra::Events::ArenaCoinRushEventData>();
            return record;
        },
        clock});
    action->SetServices(services);
    // Makes a new event with a new id and puts it in place of the running one. With the clock at
    // 12:00 it lasts from 11:00 to 13:00, so the current time falls inside it.
    auto running = [&] {
        auto event = std::const_pointer_cast<Models::Event>(MakeEvent(EventType::ArenaCoinRush));
        event->StartDate = clock->now - Runtime::TimeSpan::FromHours(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromHours(1);
        events->running = {event};
        return event;
    };
    auto first = running();
    ASSERT_TRUE(Ready(*action));
    access->accessible = false;
    EXPECT_FALSE(action->ConditionPassed());
    access->accessible = true;
    ASSERT_TRUE(action->ConditionPassed());

    Engine::Routine routine = action->TriggerEvent(true, std::make_shared<StartupActionContext>());
    routine.MoveNext();
    ASSERT_EQ(popups->contexts.size(), 1u);
    // Read while the popup is still open, which shows that the record does not depend on how or
    // when the player closes it.
    EXPECT_EQ(records[first->Id()]->LastEventAnnounced, first->Id()) << "recorded before the popup shows";
    EXPECT_EQ(records[first->Id()]->LastAnnouncementTimestamp, clock->now);
    popups->Close(false);
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_FALSE(action->ConditionPassed()) << "shown once for the event";

    // The new id leads to an empty record, so the announcement stored for the first event does not
    // hold this one back.
    auto second = running();
    ASSERT_TRUE(Ready(*action));
    EXPECT_EQ(action->Event(), second);
    EXPECT_TRUE(action->ConditionPassed()) << "a new event is announced again";
}

struct EventPopupActionTestsFeatureAccess final : ::Brask::Tezra::Events::Access::IEventFeatureAccessProvider {
    bool accessible = false;
    bool IsAccessible() override { return accessible; }
};

TEST_F(EventPopupActionTest, ThePickYourFlockEventNeedsARunningEventAndItsFeatureAccess) {
    auto access = std::make_shared<EventPopupActionTestsFeatureAccess>();
    auto action = std::make_shared<ActionArenaPickYourFlockEvent>(access);
    action->SetServices(services);
    // Access is granted first, so the missing event is the one reason left for the refusal below.
    access->accessible = true;
    EXPECT_FALSE(action->ConditionPassed()) << "no running event";
    events->running = {MakeEvent(EventType::PickYourFlockEvent)};
    ASSERT_TRUE(Ready(*action));
    EXPECT_TRUE(action->ConditionPassed());
    // The event stays picked and access alone changes, so the condition must look at access on
    // every call and not keep the answer from before.
    access->accessible = false;
    EXPECT_FALSE(action->ConditionPassed());
}

// Its popup counts down to the event's end, grace period included, and the action waits until the
// popup has closed, not for the generic event popup.
TEST_F(EventPopupActionTest, ThePickYourFlockEventShowsItsPopupToTheEventsEndAndWaitsUntilItCloses) {
    std::vector<Runtime::DateTime> shownTo;
    Engine::Ref<FakeEventPopup> shown;
    // The second argument opens the popup and returns it to the action, which waits on that popup.
    // Access is false by default here, and TriggerEvent still shows the popup, since access is a
    // matter for ConditionPassed.
    auto action = std::make_shared<ActionArenaPickYourFlockEvent>(
        std::make_shared<EventPopupActionTestsFeatureAccess>(), [&](Runtime::DateTime endTime) {
            shownTo.push_back(endTime);
            shown = Engine::Ref<FakeEventPopup>(
                Engine::GameObject::Create("PickYourFlockPopup")->AddComponent<FakeEventPopup>());
            return shown.Get();
        });
    action->SetServices(services);
    auto event = std::const_pointer_cast<Models::Event>(MakeEvent(EventType::PickYourFlockEvent));
    event->EndDate = Runtime::DateTime(2026, 3, 2, 12, 0, 0);
    event->GracePeriod = Runtime::TimeSpan::FromHours(2);
    events->running = {event};
    ASSERT_TRUE(Ready(*action));

    Engine::Routine routine = action->TriggerEvent(true, std::make_shared<StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext());
    ASSERT_EQ(shownTo.size(), 1u);
    // The time handed over is EndDate as it stands: 12:00 on the second, with the two-hour grace
    // period not added on top.
    EXPECT_EQ(shownTo[0], event->EndDate);
    EXPECT_TRUE(popups->contexts.empty()) << "no generic event popup";
    EXPECT_FALSE(RunToEnd(routine, 5)) << "waits while the popup is open";
    ASSERT_TRUE(shown);
    // Raised on the popup directly, because Close on the shared opener works on popups that opener
    // made, and it made none here.
    shown->Exited.Raise();
    EXPECT_TRUE(RunToEnd(routine));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
