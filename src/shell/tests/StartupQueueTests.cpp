/*
 * Covers the startup actions from the single rule up to the whole queue. First come the cadence
 * rule, the popup wait and the built-in table; then a controller is driven through `Initialize`,
 * which turns configuration entries into queued actions, and through the routines that run one
 * list each. Scripted actions share one `Script` that records what was built and what ran and lets
 * a test step in while an action runs. During a run the controller holds an interaction layer, and
 * the tests use that lock to see when the run has ended.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/CallbackList.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "runtime/Exception.h"
#include "shell/startup/StartupController.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using ShellTests::HeldSection;
using UI::Testing::FakeUICore;

// An id that the controller does queue. The queue tests use it so that an entry is not dropped on
// account of its id when another rule is being tested.
constexpr const char* kCoreBird = "ActionClaimCoreBirdUnlock";

// ---- the action model ----

class PlainAction final : public StartupAction {
public:
    bool ConditionPassed() override { return true; }
    Engine::Routine Execute(std::shared_ptr<StartupActionContext>) override { return {}; }
};

// A cadence of 0 is always ready, a negative one only while its id has no record, and a positive
// one when strictly more minutes have passed. With 60, a record 60 minutes old still blocks, and
// one of 61 minutes does not.
TEST(StartupActionTest, TheCadenceRuleAnswersByTheRecordOfItsIdAndTheServerClock) {
    struct Case {
        int32_t cadence;
        std::optional<int> recordMinutesAgo;  // none: no record
        bool ready;
    };
    const Case cases[] = {
        {0, std::nullopt, true}, {0, 5, true},   {-1, std::nullopt, true}, {-1, 100000, false},
        {60, 60, false},         {60, 61, true}, {60, std::nullopt, true}, {1440, 30, false},
    };
    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
    time.now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    for (const Case& c : cases) {
        HeldSection<Player::StartupData> data;
        // An old record under another id is present in every case. If ids were not compared, the
        // row with cadence -1 and no record of its own would find this one and wrongly answer
        // false.
        data.value->ActionsData.push_back({"SomeOtherAction", time.now.AddMinutes(-100000)});
        if (c.recordMinutesAgo)
            data.value->ActionsData.push_back({"ActionX", time.now.AddMinutes(-*c.recordMinutesAgo)});
        PlainAction action;
        action.Config.Id = "ActionX";
        action.Config.CadenceInMinutes = c.cadence;
        EXPECT_EQ(action.ReadyToTrigger(data, time), c.ready)
            << "cadence " << c.cadence << ", record " << (c.recordMinutesAgo ? *c.recordMinutesAgo : -1) << " min ago";
    }
}

TEST(StartupActionTest, WaitingForAPopupEndsOnTheStepAfterItsExitNotice) {
    Engine::CallbackList exitedAtOnce;
    // The notice is raised before the routine takes its first step, so the wait must subscribe
    // when it is called. If it subscribed on the first `MoveNext`, a popup closing in the same
    // frame would be missed and the wait would never end.
    Engine::Routine closedSameFrame = StartupAction::WaitForPopupToClose(exitedAtOnce);
    exitedAtOnce.Raise();
    EXPECT_FALSE(closedSameFrame.MoveNext()) << "a popup that exited in the same frame ends the wait on the next step";
    EXPECT_EQ(exitedAtOnce.Count(), 1u) << "the handler stays on the notice";

    Engine::CallbackList exited;
    Engine::Routine wait = StartupAction::WaitForPopupToClose(exited);
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_TRUE(wait.MoveNext());
    exited.Raise();
    EXPECT_FALSE(wait.MoveNext());
}

// The first `MoveNext` returns true and the second false, so the routine yields exactly once.
TEST(StartupActionTest, TheMockedActionsPassOrFailAndTakeOneFrame) {
    ActionMockedPassCondition pass;
    ActionMockedFailCondition fail;
    EXPECT_TRUE(pass.ConditionPassed());
    EXPECT_FALSE(fail.ConditionPassed());
    Engine::Routine routine = pass.Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
}

// ---- the table ----

TEST(StartupConfigurationTest, TheBuiltInTableHasItsListsLimitAndCounts) {
    StartupConfiguration table;
    EXPECT_EQ(table.MaxActionsTogether, 5);
    ASSERT_EQ(table.ActionsBeforeMenuShown.size(), 7u);
    ASSERT_EQ(table.ActionsAfterMenuShown.size(), 77u);
    ASSERT_EQ(table.ActionsLast.size(), 1u);

    int breaking = 0, needLevel = 0, highest = 0, onceEver = 0, cadenced = 0;
    std::string highestId;
    std::vector<std::string> onceIds;
    for (const auto* list : {&table.ActionsBeforeMenuShown, &table.ActionsAfterMenuShown, &table.ActionsLast}) {
        for (const StartupActionConfig& entry : *list) {
            breaking += entry.ShouldBreakFlow ? 1 : 0;
            if (entry.RequiredSagaLevel > 0) ++needLevel;
            // The comparison is strict, so if several entries shared the highest level, the first
            // of them would give its id.
            if (entry.RequiredSagaLevel > highest) {
                highest = entry.RequiredSagaLevel;
                highestId = entry.Id;
            }
            // Negative cadences count here as well, so the two once-only entries are part of the
            // 29.
            if (entry.CadenceInMinutes != 0) ++cadenced;
            if (entry.CadenceInMinutes < 0) onceIds.push_back(entry.Id);
        }
    }
    onceEver = static_cast<int>(onceIds.size());
    EXPECT_EQ(breaking, 29);
    EXPECT_EQ(needLevel, 32);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(highestId, "ActionOpenShop");
    EXPECT_EQ(cadenced, 29);
    EXPECT_EQ(onceEver, 2);
    EXPECT_EQ(onceIds, (std::vector<std::string>{"ActionDailyGachaTutorial", "ActionOpenShop"}));
    EXPECT_EQ(table.ActionsBeforeMenuShown.front().Id, "ActionIsErasureScheduled");
    // The position matters together with the flag checked next: this entry breaks the flow, so
    // once it is queued the entries behind it in the list are not reached.
    EXPECT_EQ(table.ActionsAfterMenuShown[33].Id, kCoreBird);
    EXPECT_TRUE(table.ActionsAfterMenuShown[33].ShouldBreakFlow);
    EXPECT_EQ(table.ActionsLast.front().Id, "Saga.Announcement.StartupActions.SagaAnnouncementStartupAction");
}

// ---- the queue ----

// What the test's actions do, shared by every action the registry builds.
struct Script {
    // Counts constructions, not queued actions. The two differ when an action is built and then
    // passed over.
    int built = 0;
    std::vector<std::string> ran;  // ids, in run order
    bool condition = true;
    // Runs inside the action's first step; may set the context's flag or throw.
    std::function<void(const std::string& id, StartupActionContext&)> onRun;
    // How many times an action yields after its hook has run, which is the number of frames it
    // keeps the queue busy.
    int frames = 1;
};

class ScriptedAction final : public StartupAction {
public:
    explicit ScriptedAction(std::shared_ptr<Script> script) : m_script(std::move(script)) { ++m_script->built; }
    bool ConditionPassed() override { return m_script->condition; }
    // Passes everything the coroutine needs by value to a static function. The coroutine frame
    // then owns the script, the id and the context, and does not depend on this action staying
    // alive while it runs.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override {
        return Run(m_script, Config.Id, std::move(context));
    }

private:
    static Engine::Routine Run(std::shared_ptr<Script> script, std::string id,
                               std::shared_ptr<StartupActionContext> context) {
        script->ran.push_back(id);
        // The id is recorded before the hook is called, so inside the hook `ran.size() == 1` means
        // that the first action is running. An exception thrown by the hook leaves through the
        // action's first step.
        if (script->onRun) script->onRun(id, *context);
        for (int i = 0; i < script->frames; ++i) co_yield nullptr;
    }
    std::shared_ptr<Script> m_script;
};

// Keeps pushes and pops in one log, marked "+" and "-", so their order can be compared as well as
// their number.
class RecordingBreadcrumbs final
    : public Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger {
public:
    void TrackInteractionLayerPushed(const std::string& layer) override { log.push_back("+" + layer); }
    void TrackInteractionLayerPopped(const std::string& layer) override { log.push_back("-" + layer); }
    std::vector<std::string> log;
};

class StartupQueueTestsHost final : public Engine::Behaviour {};

class FakeDocument final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// The defaults describe an entry without restrictions: it does not break the flow, needs no level
// and may run every time. A test spells out only what it is about.
StartupActionConfig Entry(std::string id, bool breaks = false, int32_t level = 0, int32_t cadence = 0) {
    return StartupActionConfig{std::move(id), breaks, level, cadence};
}

class StartupQueueTest : public ::testing::Test {
protected:
    StartupQueueTest() {
        registry->Register(kCoreBird,
                           [s = script](Runtime::DI::IObjectResolver*) { return std::make_shared<ScriptedAction>(s); });
        registry->Register("ActionOther",
                           [s = script](Runtime::DI::IObjectResolver*) { return std::make_shared<ScriptedAction>(s); });
        // A default configuration already carries the built-in table, so the lists are emptied and
        // each test adds just its own entries. The limit of five is left as it is.
        configuration->value.ActionsBeforeMenuShown.clear();
        configuration->value.ActionsAfterMenuShown.clear();
        configuration->value.ActionsLast.clear();
        // Level 10 is the boundary the level test relies on: an entry that needs 10 passes, one
        // that needs 11 does not.
        document->progress->SetLastLevelUnlocked(10);
        time->now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    }

    // Created on first use, so a test can still change the fakes beforehand. Later calls return
    // the same controller, and a second `Initialize` therefore meets the state left by the first.
    StartupController& Controller() {
        if (!controller) {
            controller = std::make_unique<StartupController>(configuration, records, time, document, events, ui,
                                                             nullptr, nullptr, registry);
        }
        return *controller;
    }
    // Starts the run on a host and steps frames until it ends (at most `maxFrames`).
    int RunToEnd(Engine::Routine routine, int maxFrames = 50) {
        host->StartCoroutine(std::move(routine));
        int frames = 0;
        // The lock is the only sign that a run is going on. Starting the coroutine already
        // performs its first step, so a run that finishes there gives 0 frames. `maxFrames` keeps
        // a run that never ends from hanging the test.
        while (Controller().IsInteractionLocked() && frames < maxFrames) {
            loop.Step(0.02);
            ++frames;
        }
        return frames;
    }
    // Lists the layers from the bottom up, in the order in which they were pushed.
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (auto* layer : ui->coordinator->Layers()) names.push_back(layer->Name());
        return names;
    }

    // Made before the loop, so it is gone after the loop has ended the routines that use it.
    std::unique_ptr<StartupController> controller;
    Engine::EngineLoop loop;
    // Created after the loop, because members are initialized in declaration order and the host
    // lives in the scene that the loop steps.
    StartupQueueTestsHost* host = Engine::GameObject::Create("Host")->AddComponent<StartupQueueTestsHost>();
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::shared_ptr<StartupActionRegistry> registry = std::make_shared<StartupActionRegistry>();
    std::shared_ptr<FakeConfigurationDataProvider<StartupConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<StartupConfiguration>>();
    std::shared_ptr<HeldSection<Player::StartupData>> records = std::make_shared<HeldSection<Player::StartupData>>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RecordingBreadcrumbs> breadcrumbs = std::make_shared<RecordingBreadcrumbs>();
    // Must be declared after `breadcrumbs`, which the lambda reads. The coordinator inside the
    // fake core is a real one, so the layer order seen by the tests is its actual behaviour.
    std::shared_ptr<FakeUICore> ui = [this] {
        auto core = std::make_shared<FakeUICore>();
        core->coordinator = std::make_shared<UI::UICoordinator>(breadcrumbs);
        return core;
    }();
};

// Six entries go into each list against the limit of 5: the after-menu list stops at five, while
// the last list keeps all six.
TEST_F(StartupQueueTest, ListsAreCappedAtTheLimitExceptTheForcedLastList) {
    for (int i = 0; i < 6; ++i) {
        configuration->value.ActionsAfterMenuShown.push_back(Entry(kCoreBird));
        configuration->value.ActionsLast.push_back(Entry(kCoreBird));
    }
    Controller().Initialize(nullptr);
    EXPECT_EQ(Controller().ActionsAfterMenuShown.size(), 5u);
    EXPECT_EQ(Controller().ActionsLast.size(), 6u);
}

TEST_F(StartupQueueTest, EntriesAreBuiltOrPassedOverByLevelNameAndId) {
    // With level 10 unlocked, the entry for 11 is dropped before it is built. "ActionOther" and
    // the final entry are the two that get built, and only the final one is queued, because a
    // level equal to the unlocked one is enough.
    configuration->value.ActionsAfterMenuShown = {
        Entry(kCoreBird, false, 11),  // above the last unlocked level: never built
        Entry("ActionOther"),         // built, given its settings, passed over
        Entry("ActionUnknown"),       // no such class
        Entry(""),                    // no id
        Entry(kCoreBird, false, 10),
    };
    auto params = std::make_shared<StartupParams>();
    Controller().Initialize(params);
    EXPECT_EQ(script->built, 2) << "the other id's action is built before its id is looked at";
    ASSERT_EQ(Controller().ActionsAfterMenuShown.size(), 1u);
    EXPECT_EQ(Controller().ActionsAfterMenuShown[0]->Config.RequiredSagaLevel, 10);
    EXPECT_EQ(Controller().ActionsAfterMenuShown[0]->StartupParams, params);

    // The level, name and id rules still let the final entry through as before, so the empty list
    // can only come from the condition.
    script->condition = false;
    Controller().Initialize(nullptr);
    EXPECT_TRUE(Controller().ActionsAfterMenuShown.empty()) << "a failed condition is not queued";
}

TEST_F(StartupQueueTest, TheBuiltInTableQueuesTheSavedClaimsThePurchasesDeliveryAndTheCoreBirdUnlockAlone) {
    // Brings back the full table that the fixture cleared.
    configuration->value = StartupConfiguration();
    for (const auto* list : {&configuration->value.ActionsBeforeMenuShown, &configuration->value.ActionsAfterMenuShown,
                             &configuration->value.ActionsLast}) {
        for (const StartupActionConfig& entry : *list) {
            // Each id in the table gets a working class whose condition passes, so no entry is
            // left out merely because its name is unknown to the registry or its condition fails.
            registry->Register(
                entry.Id, [s = script](Runtime::DI::IObjectResolver*) { return std::make_shared<ScriptedAction>(s); });
        }
    }
    auto ids = [](const std::vector<std::shared_ptr<StartupAction>>& actions) {
        std::vector<std::string> found;
        for (const auto& action : actions) found.push_back(action->Config.Id);
        return found;
    };
    Controller().Initialize(nullptr);
    EXPECT_EQ(ids(Controller().ActionsBeforeMenuShown), std::vector<std::string>{});
    EXPECT_EQ(ids(Controller().ActionsAfterMenuShown),
              (std::vector<std::string>{"ActionClaimUnclaimedRewards",
                                        "Core.BillingSystem.DelayedPurchase.Startup.ActionConsumeDelayedPurchases",
                                        kCoreBird}));
    EXPECT_EQ(ids(Controller().ActionsLast), std::vector<std::string>{});
}

// The entry has cadence 0, which would be ready whatever the records say, yet it is dropped when
// either dependency is null. `built` reaches 2, one per controller, so the action is constructed
// first and rejected afterwards.
TEST_F(StartupQueueTest, WithoutTheRunRecordsOrTheClockNothingIsQueued) {
    configuration->value.ActionsAfterMenuShown = {Entry(kCoreBird)};
    StartupController noRecords(configuration, nullptr, time, document, events, ui, nullptr, nullptr, registry);
    noRecords.Initialize(nullptr);
    EXPECT_TRUE(noRecords.ActionsAfterMenuShown.empty());
    StartupController noClock(configuration, records, nullptr, document, events, ui, nullptr, nullptr, registry);
    noClock.Initialize(nullptr);
    EXPECT_TRUE(noClock.ActionsAfterMenuShown.empty());
    EXPECT_EQ(script->built, 2);
}

// The breaking entry is itself queued and then ends the building of its list, so the second entry
// is left out and the size is 1. The effect carries over to the after-menu list but not to the
// last list.
TEST_F(StartupQueueTest, ABreakingBeforeMenuEntryLeavesTheAfterListEmptyButTheLastListIsBuilt) {
    configuration->value.ActionsBeforeMenuShown = {Entry(kCoreBird, true), Entry(kCoreBird)};
    configuration->value.ActionsAfterMenuShown = {Entry(kCoreBird)};
    configuration->value.ActionsLast = {Entry(kCoreBird)};
    Controller().Initialize(nullptr);
    EXPECT_EQ(Controller().ActionsBeforeMenuShown.size(), 1u) << "the break stops the list it is in";
    EXPECT_TRUE(Controller().ActionsAfterMenuShown.empty());
    EXPECT_EQ(Controller().ActionsLast.size(), 1u);
}

TEST_F(StartupQueueTest, TheAfterMenuRunReinitialisesWithoutParametersOnlyWhenItStarts) {
    configuration->value.ActionsBeforeMenuShown = {Entry(kCoreBird)};
    configuration->value.ActionsAfterMenuShown = {Entry(kCoreBird)};
    auto params = std::make_shared<StartupParams>();
    Controller().Initialize(params);
    // Calling this only creates the routine; nothing in it has run yet. The lists must therefore
    // still hold the actions built with `params`, and `built` is still 2, one for each of the two
    // lists.
    Engine::Routine afterMenu = Controller().ExecuteActionsAfterMenu();
    ASSERT_EQ(Controller().ActionsBeforeMenuShown.size(), 1u);
    EXPECT_EQ(Controller().ActionsBeforeMenuShown[0]->StartupParams, params)
        << "a run made ahead of its turn leaves the lists built for the start screen alone";
    EXPECT_EQ(script->built, 2);

    RunToEnd(std::move(afterMenu));
    // The first step builds both lists again, 2 + 2 = 4, this time without parameters. Just one
    // action runs, since only the after-menu list is executed.
    EXPECT_EQ(script->built, 4) << "its first step rebuilds every list";
    EXPECT_EQ(script->ran.size(), 1u);
    ASSERT_EQ(Controller().ActionsBeforeMenuShown.size(), 1u);
    EXPECT_EQ(Controller().ActionsBeforeMenuShown[0]->StartupParams, nullptr);
}

// Zero frames means that the push and the pop both happened while the coroutine was being started,
// so an empty list never keeps the screen locked into the next frame.
TEST_F(StartupQueueTest, AnEmptyListPushesAndPopsTheLayerInOneStepAndRecordsNothing) {
    Controller().Initialize(nullptr);
    EXPECT_EQ(RunToEnd(Controller().ExecuteActionsBeforeMenu()), 0);
    EXPECT_EQ(breadcrumbs->log, (std::vector<std::string>{"+StartupActions", "-StartupActions"}));
    EXPECT_FALSE(Controller().IsInteractionLocked());
    EXPECT_TRUE(records->value->ActionsData.empty());
}

TEST_F(StartupQueueTest, ARunRecordsCadencedActionsBeforeTheyRunAndKeepsOneRecordPerId) {
    configuration->value.ActionsLast = {Entry(kCoreBird, false, 0, -1), Entry(kCoreBird, false, 0, 0)};
    std::vector<size_t> recordsSeen;
    // The hook is called during the action's first step. A count of 1 on the first call shows that
    // the record was already written by then, so an action that is interrupted still counts as
    // executed.
    script->onRun = [&](const std::string&, StartupActionContext&) {
        recordsSeen.push_back(records->value->ActionsData.size());
    };
    Controller().Initialize(nullptr);
    RunToEnd(Controller().ExecuteActionsLast());
    EXPECT_EQ(recordsSeen, (std::vector<size_t>{1, 1})) << "written before Execute; cadence 0 writes none";
    ASSERT_EQ(records->value->ActionsData.size(), 1u);
    EXPECT_EQ(records->value->ActionsData[0].Id, kCoreBird);
    EXPECT_EQ(records->value->ActionsData[0].LastTimeExecuted, time->now);

    // Five minutes later the time in the existing record has moved to 12:05, and no second record
    // has been added beside it.
    time->now = time->now.AddMinutes(5);
    Controller().Initialize(nullptr);
    RunToEnd(Controller().ExecuteActionsLast());
    ASSERT_EQ(records->value->ActionsData.size(), 1u);
    EXPECT_EQ(records->value->ActionsData[0].LastTimeExecuted, time->now);
}

// An action leaves the list when its turn comes: of three queued, one ran and two are still there.
// The lock must be released although the list is not empty.
TEST_F(StartupQueueTest, ShouldExitFlowEndsTheRunAndLeavesTheRestInTheList) {
    configuration->value.ActionsLast = {Entry(kCoreBird), Entry(kCoreBird), Entry(kCoreBird)};
    script->onRun = [](const std::string&, StartupActionContext& context) { context.ShouldExitFlow = true; };
    Controller().Initialize(nullptr);
    RunToEnd(Controller().ExecuteActionsLast());
    EXPECT_EQ(script->ran.size(), 1u);
    EXPECT_EQ(Controller().ActionsLast.size(), 2u);
    EXPECT_FALSE(Controller().IsInteractionLocked());
}

TEST_F(StartupQueueTest, AStateRequestStopsTheRunAfterTheRunningActionUnlessItIsTheStartScreen) {
    struct Case {
        Code::System::GameState requested;
        size_t ran;
    };
    for (Case c : {Case{Code::System::GameState::Menu, 1}, Case{Code::System::GameState::StartScreen, 3}}) {
        script->ran.clear();
        configuration->value.ActionsBeforeMenuShown = {Entry(kCoreBird), Entry(kCoreBird), Entry(kCoreBird)};
        // `sent` lives in the lambda, so only the first action of a pass sends the request, and
        // the lambda has to be mutable to change it. A new lambda is made for each case, which
        // resets the flag.
        script->onRun = [&, sent = false](const std::string&, StartupActionContext&) mutable {
            if (!sent) events->Send(GameStateChangeEventArgs(c.requested, nullptr));
            sent = true;
        };
        // Two frames keep the action going after the step in which it sent the request, so the
        // request arrives while an action is still running.
        script->frames = 2;
        Controller().Initialize(std::make_shared<StartupParams>());
        Controller().AddListeners();
        RunToEnd(Controller().ExecuteActionsBeforeMenu());
        // Removed before the next case, so a request is not handled by listeners left over from
        // the previous pass.
        Controller().RemoveListeners();
        EXPECT_EQ(script->ran.size(), c.ran) << static_cast<int>(c.requested);
        EXPECT_FALSE(Controller().IsInteractionLocked());
    }
}

TEST_F(StartupQueueTest, APopupSwitchingStateThroughTheParametersStopsTheRun) {
    configuration->value.ActionsBeforeMenuShown = {Entry(kCoreBird), Entry(kCoreBird)};
    auto params = std::make_shared<StartupParams>();
    // Every action would raise the notice, but one entry in `ran` shows that the first notice
    // already keeps the second action from starting.
    script->onRun = [&](const std::string&, StartupActionContext&) { params->OnSwitchState.Raise(); };
    Controller().Initialize(params);
    Controller().AddListeners();
    RunToEnd(Controller().ExecuteActionsBeforeMenu());
    EXPECT_EQ(script->ran.size(), 1u);
    Controller().RemoveListeners();
    // The subscription sits on the parameters, which the test still holds, so `RemoveListeners`
    // must detach from them and not only from the event manager.
    EXPECT_FALSE(params->OnSwitchState.HasSubscribers());
}

// The queue's layer is pushed above A, and the first action then puts B on top of it. At the end
// the queue must take its own layer out from between the two: popping whatever is on top would
// remove B and leave the queue's layer behind, with the lock still held.
TEST_F(StartupQueueTest, TheQueueLayerLeavesTheLayersAroundItInOrderAlsoWhenAnActionThrows) {
    auto below = std::make_shared<UI::UIInteractionLayer>("A");
    auto above = std::make_shared<UI::UIInteractionLayer>("B");
    for (bool throws : {false, true}) {
        // Clears what the previous pass left on the stack. On the first pass neither layer is
        // there, and the calls must simply do nothing.
        ui->coordinator->PopLayerOnly(below.get());
        ui->coordinator->PopLayerOnly(above.get());
        ui->coordinator->PushLayer(below);
        configuration->value.ActionsLast = {Entry(kCoreBird), Entry(kCoreBird)};
        script->ran.clear();
        script->onRun = [&](const std::string&, StartupActionContext&) {
            // Only the first action pushes B, and it does so before the throw, so both passes end
            // with the same two layers to compare.
            if (script->ran.size() == 1) ui->coordinator->PushLayer(above);
            if (throws) throw Runtime::InvalidOperationException("the action failed");
        };
        Controller().Initialize(nullptr);
        {
            // Set only in the throwing pass, so an error logged in the normal pass is not
            // expected. The inner block ends the expectation right after the run, before the
            // layers are checked.
            std::optional<TestSupport::ExpectLoggedErrors> expected;
            if (throws) expected.emplace("the action failed");
            RunToEnd(Controller().ExecuteActionsLast());
        }
        EXPECT_EQ(LayerNames(), (std::vector<std::string>{"A", "B"})) << "throws " << throws;
        EXPECT_FALSE(Controller().IsInteractionLocked());
        // The exception ends the run after the first action, and the second one is not started.
        // The lock is released in both passes.
        EXPECT_EQ(script->ran.size(), throws ? 1u : 2u);
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
