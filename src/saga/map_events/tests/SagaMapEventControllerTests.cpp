// The saga map event hub: which events a call reaches and in what order, the energy factor, the
// exact-type query, the player-state fields, and the status listeners.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/SagaMapEventPlayerStateAnalytics.h"

namespace Brask::Tezra::Saga {
namespace {

using Log = std::vector<std::string>;

// An event that writes "<name>.<call>" for every forwarded call into a shared log.
class SagaMapEventControllerTestsFakeEvent : public ISagaMapEvent {
public:
    // The fakes of a test share one log, so its order shows the order of calls across events and
    // not just within one.
    SagaMapEventControllerTestsFakeEvent(std::string name, std::shared_ptr<Log> log)
        : Name(std::move(name)), m_log(std::move(log)) {}

    bool IsEnabled() override { return Enabled; }
    // Being asked is logged only while disabled. The tests compare whole logs, so a hub that asks
    // a disabled event for its state fails them through the extra entry.
    bool IsEventActive() override {
        if (!Enabled) m_log->push_back(Name + ".asked while disabled");
        return Active;
    }
    float SagaEnergyCostMultiplier() override { return Multiplier; }
    // The call is recorded before anything else, so even a failing entry leaves its trace. This is
    // a plain function and not a coroutine: with Failure set, the exception leaves the call itself
    // and no task is returned.
    Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlocked) override {
        Record("Enter", levelNumber, lastUnlocked);
        // The event turns active before its task is handed back, so the hub finds it active once
        // that task has completed.
        if (StartsOnEnter) Active = true;
        if (Failure) throw Runtime::InvalidOperationException(*Failure);
        return Pending ? Pending->Task() : Runtime::CompletedTask();
    }
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t levelNumber, int32_t lastUnlocked) override {
        Record("Move", levelNumber, lastUnlocked);
        return Runtime::CompletedTask();
    }
    void InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlocked) override {
        Record("Initiate", levelNumber, lastUnlocked);
    }
    void StartRun(int32_t levelNumber, int32_t lastUnlocked) override { Record("StartRun", levelNumber, lastUnlocked); }
    void InitializeSagaMapVisuals(Engine::Transform*, ISagaMapPointProvider*, ISagaMapActionsHandler*) override {
        m_log->push_back(Name + ".Visuals");
    }
    std::string GetActiveEventStateAnalytics() override { return ActiveText; }
    std::string GetRelevantEventStateAnalytics() override { return RelevantText; }
    bool CanStartEventAtLevel(int32_t, int32_t) override {
        m_log->push_back(Name + ".CanStart");
        return CanStart;
    }

    std::string Name;
    bool Enabled = true;
    bool Active = false;
    bool StartsOnEnter = false;
    bool CanStart = false;
    float Multiplier = 1.0f;
    std::string ActiveText;
    std::string RelevantText;
    std::optional<std::string> Failure;
    // Null lets the entry complete at once; when set, the test decides when the entry's task
    // finishes.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> Pending;

private:
    // Gives entries such as "thief.Enter(3,9)", with the level number first and the last unlocked
    // level second.
    void Record(const std::string& call, int32_t levelNumber, int32_t lastUnlocked) {
        m_log->push_back(Name + "." + call + "(" + std::to_string(levelNumber) + "," + std::to_string(lastUnlocked) +
                         ")");
    }
    std::shared_ptr<Log> m_log;
};

// The events differ in type only, which gives the hub's type query something to tell apart. The
// treasure trove is left open for derivation because a later test needs a subclass of it.
class SagaMapEventControllerTestsPigThief final : public SagaMapEventControllerTestsFakeEvent {
    using SagaMapEventControllerTestsFakeEvent::SagaMapEventControllerTestsFakeEvent;
};
class SagaMapEventControllerTestsPigFight final : public SagaMapEventControllerTestsFakeEvent {
    using SagaMapEventControllerTestsFakeEvent::SagaMapEventControllerTestsFakeEvent;
};
class SagaMapEventControllerTestsTreasureTrove : public SagaMapEventControllerTestsFakeEvent {
    using SagaMapEventControllerTestsFakeEvent::SagaMapEventControllerTestsFakeEvent;
};
class SagaMapEventControllerTestsDerivedTreasureTrove final : public SagaMapEventControllerTestsTreasureTrove {
    using SagaMapEventControllerTestsTreasureTrove::SagaMapEventControllerTestsTreasureTrove;
};

// Member order matters: the events are built with the log and the controller with the events, so
// each must be declared after what it uses. The controller gets them as thief, fight, trove, and
// the expected logs follow that order.
struct Hub {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<SagaMapEventControllerTestsPigThief> thief =
        std::make_shared<SagaMapEventControllerTestsPigThief>("thief", log);
    std::shared_ptr<SagaMapEventControllerTestsPigFight> fight =
        std::make_shared<SagaMapEventControllerTestsPigFight>("fight", log);
    std::shared_ptr<SagaMapEventControllerTestsTreasureTrove> trove =
        std::make_shared<SagaMapEventControllerTestsTreasureTrove>("trove", log);
    std::shared_ptr<SagaMapEventController> controller =
        std::make_shared<SagaMapEventController>(std::vector<std::shared_ptr<ISagaMapEvent>>{thief, fight, trove});

    // Each numbered call uses its own level, 3 to 6, so a mixed-up argument shows in the log. Wait
    // needs the entry task to finish by itself, so Pending must be unset here.
    void CallAll() {
        controller->EnterSagaMapAsync(3, 9).Wait();
        controller->MovePlayerToLevelAsync(4, 9).Wait();
        controller->InitiatePlayerMovementToLevel(5, 9);
        controller->StartRun(6, 9);
        controller->InitializeSagaMapVisuals(nullptr, nullptr, nullptr);
    }
    // Starts from empty fields each time, since adding to fields that already hold a key throws. A
    // test can therefore call it repeatedly after changing the events.
    Analytics::AnalyticsFields PlayerState() {
        Analytics::AnalyticsFields fields;
        SagaMapEventPlayerStateAnalytics(controller).AddFields(fields);
        return fields;
    }
};

TEST(SagaMapEventControllerTest, TwoActiveEventsForwardToTheFirstOnlyButBothCountForCostAndState) {
    Hub hub;
    hub.thief->Active = true;
    hub.thief->Multiplier = 2.0f;
    hub.thief->ActiveText = "PigThief:12:5:9";
    hub.trove->Active = true;
    hub.trove->Multiplier = 1.5f;
    hub.trove->ActiveText = "TreasureTrove:3:1:2";
    hub.trove->RelevantText = "TreasureTrove";

    hub.CallAll();
    // The trove is active too but comes after the thief in the list, so it gets none of the five
    // calls.
    EXPECT_EQ(*hub.log, (Log{"thief.Enter(3,9)", "thief.Move(4,9)", "thief.Initiate(5,9)", "thief.StartRun(6,9)",
                             "thief.Visuals"}));
    // The factors of the active events are multiplied: 2.0 * 1.5 = 3.0.
    EXPECT_FLOAT_EQ(hub.controller->GetCostModifier(), 3.0f);
    EXPECT_TRUE(hub.controller->IsEventActiveOfType<SagaMapEventControllerTestsTreasureTrove>());
    EXPECT_FALSE(hub.controller->IsEventActiveOfType<SagaMapEventControllerTestsPigFight>());

    Analytics::AnalyticsFields fields = hub.PlayerState();
    // Active texts are joined with a semicolon in list order. Only the trove has a relevant text,
    // so the second field holds that alone.
    EXPECT_EQ(fields, (Analytics::AnalyticsFields{{"active_map_events", "PigThief:12:5:9;TreasureTrove:3:1:2"},
                                                  {"map_event", "TreasureTrove"}}));
}

TEST(SagaMapEventControllerTest, WithNoActiveEventTheEventsAreOfferedTheCallUntilOneStartsItself) {
    Hub hub;
    hub.fight->StartsOnEnter = true;
    auto thiefEntry = std::make_shared<Runtime::TaskCompletionSource<void>>();
    hub.thief->Pending = thiefEntry;

    // The task is kept and not waited on, because the thief's entry stays open until the test
    // completes it and a wait here would never return.
    Runtime::Task<void> entering = hub.controller->EnterSagaMapAsync(7, 8);
    EXPECT_EQ(*hub.log, (Log{"thief.Enter(7,8)"})) << "the pig fight waits for the pig thief's task";
    // Nothing waits after this, so the rest of the hub's entry must run inside SetResult: the
    // fight is entered, turns active, and the hub stops before the trove.
    thiefEntry->SetResult();
    ASSERT_TRUE(entering.IsCompletedSuccessfully());
    EXPECT_EQ(*hub.log, (Log{"thief.Enter(7,8)", "fight.Enter(7,8)"})) << "the treasure trove is skipped";

    // From then on the pig fight is the active one.
    hub.log->clear();
    hub.controller->StartRun(7, 8);
    EXPECT_EQ(*hub.log, (Log{"fight.StartRun(7,8)"}));
}

TEST(SagaMapEventControllerTest, WithNoEventBecomingActiveEveryEnabledEventIsCalledAndDisabledOnesAreNot) {
    Hub hub;
    hub.fight->Enabled = false;
    // Were the flag honoured, the fight would count as the active event and take every call away
    // from the other two.
    hub.fight->Active = true;  // never asked while disabled
    hub.CallAll();
    // Neither event starts itself, so the search begins again with every call and both are offered
    // all five.
    EXPECT_EQ(*hub.log, (Log{"thief.Enter(3,9)", "trove.Enter(3,9)", "thief.Move(4,9)", "trove.Move(4,9)",
                             "thief.Initiate(5,9)", "trove.Initiate(5,9)", "thief.StartRun(6,9)", "trove.StartRun(6,9)",
                             "thief.Visuals", "trove.Visuals"}));
    EXPECT_FLOAT_EQ(hub.controller->GetCostModifier(), 1.0f);

    // Every event answers whether it could start, disabled or not, until one says yes.
    hub.log->clear();
    EXPECT_FALSE(hub.controller->CanStartEventAtLevel(10, 9));
    EXPECT_EQ(*hub.log, (Log{"thief.CanStart", "fight.CanStart", "trove.CanStart"}));
    hub.log->clear();
    hub.fight->CanStart = true;
    EXPECT_TRUE(hub.controller->CanStartEventAtLevel(10, 9));
    EXPECT_EQ(*hub.log, (Log{"thief.CanStart", "fight.CanStart"}));
}

TEST(SagaMapEventControllerTest, WithoutEventsNothingIsCalledAndTheAnswersAreNeutral) {
    SagaMapEventController controller({});
    EXPECT_TRUE(controller.EnterSagaMapAsync(1, 1).IsCompletedSuccessfully());
    EXPECT_TRUE(controller.MovePlayerToLevelAsync(1, 1).IsCompletedSuccessfully());
    controller.InitiatePlayerMovementToLevel(1, 1);
    controller.StartRun(1, 1);
    EXPECT_FLOAT_EQ(controller.GetCostModifier(), 1.0f);
    EXPECT_FALSE(controller.CanStartEventAtLevel(1, 1));
    EXPECT_FALSE(controller.IsEventActiveOfType<SagaMapEventControllerTestsPigFight>());

    Analytics::AnalyticsFields fields;
    SagaMapEventPlayerStateAnalytics(
        std::make_shared<SagaMapEventController>(std::vector<std::shared_ptr<ISagaMapEvent>>{}))
        .AddFields(fields);
    // Both keys are written even when there is nothing to report, with empty values.
    EXPECT_EQ(fields, (Analytics::AnalyticsFields{{"active_map_events", ""}, {"map_event", ""}}));
}

TEST(SagaMapEventControllerTest, TheTypeQueryComparesTheExactConcreteType) {
    auto log = std::make_shared<Log>();
    auto derived = std::make_shared<SagaMapEventControllerTestsDerivedTreasureTrove>("derived", log);
    derived->Active = true;
    SagaMapEventController controller({derived});
    // The active event is a treasure trove by inheritance, so a dynamic_cast would find it; the
    // query must still say no for the base type.
    EXPECT_FALSE(controller.IsEventActiveOfType<SagaMapEventControllerTestsTreasureTrove>());
    EXPECT_TRUE(controller.IsEventActiveOfType<SagaMapEventControllerTestsDerivedTreasureTrove>());
}

TEST(SagaMapEventControllerTest, AFailingEventEndsTheCallAndTheHubsTaskFaults) {
    Hub hub;
    hub.thief->Failure = "the thief broke";
    Runtime::Task<void> entering = hub.controller->EnterSagaMapAsync(2, 2);
    // The event throws straight out of its own call, yet the hub's call returns normally and
    // carries the exception in its task. Awaiting that task rethrows it with its type kept.
    ASSERT_TRUE(entering.IsFaulted());
    EXPECT_THROW(entering.GetAwaiter().await_resume(), Runtime::InvalidOperationException);
    EXPECT_EQ(*hub.log, (Log{"thief.Enter(2,2)"}));
}

TEST(SagaMapEventPlayerStateAnalyticsTest, EmptyTextsAreDroppedAndAKeyAlreadyThereIsAnError) {
    Hub hub;
    hub.thief->Active = true;  // with an empty state text
    hub.fight->Active = true;
    hub.fight->ActiveText = "PigFight:6:2:9";
    // The thief is active and comes first, so joining without dropping empty texts would give
    // ";PigFight:6:2:9".
    EXPECT_EQ(hub.PlayerState().at("active_map_events"), "PigFight:6:2:9");

    hub.fight->ActiveText.clear();
    EXPECT_EQ(hub.PlayerState().at("active_map_events"), "") << "not a lone separator";

    Analytics::AnalyticsFields fields{{"map_event", "x"}};
    EXPECT_THROW(SagaMapEventPlayerStateAnalytics(hub.controller).AddFields(fields), Runtime::ArgumentException);
}

TEST(SagaEventStatusNotifierTest, ListenersAreCalledInOrderAndRemovedByTheirToken) {
    SagaEventStatusNotifier notifier;
    auto log = std::make_shared<Log>();
    SagaMapEventControllerTestsPigFight fight("fight", log);
    std::vector<std::string> heard;
    // Builds a listener that keeps its own copy of the name but writes to the shared list, which
    // must outlive the notifications. The static_cast holds only because the test notifies with a
    // fake event.
    auto listener = [&heard](const std::string& name) {
        return [&heard, name](ISagaMapEvent& sagaEvent, bool isActive) {
            heard.push_back(name + ":" + static_cast<SagaMapEventControllerTestsFakeEvent&>(sagaEvent).Name + ":" +
                            (isActive ? "on" : "off"));
        };
    };
    SagaEventStatusListenerToken first = notifier.RegisterToSagaEventStatusChange(listener("a"));
    // The token is dropped, so this listener stays registered to the end and is the one still
    // heard after the removals.
    notifier.RegisterToSagaEventStatusChange(listener("b"));
    // The same name registered again is a separate entry: it is called a second time, in its own
    // place, and has its own token.
    SagaEventStatusListenerToken again = notifier.RegisterToSagaEventStatusChange(listener("a"));
    notifier.NotifySagaEventStatusChanged(fight, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:fight:on", "b:fight:on", "a:fight:on"}));

    heard.clear();
    notifier.UnRegisterToSagaEventStatusChange(first);
    notifier.UnRegisterToSagaEventStatusChange(first);  // nothing left to remove
    notifier.UnRegisterToSagaEventStatusChange(again);
    notifier.NotifySagaEventStatusChanged(fight, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:fight:off"}));
}

TEST(SagaEventStatusNotifierTest, AListenerThatChangesTheListOrThrowsEndsTheNotification) {
    SagaEventStatusNotifier notifier;
    auto log = std::make_shared<Log>();
    SagaMapEventControllerTestsPigThief thief("thief", log);
    int later = 0;
    // Declared before the registration because the listener captures it by reference and reads it
    // only when called, by which time the token has been assigned.
    SagaEventStatusListenerToken self;
    self = notifier.RegisterToSagaEventStatusChange(
        [&](ISagaMapEvent&, bool) { notifier.UnRegisterToSagaEventStatusChange(self); });
    notifier.RegisterToSagaEventStatusChange([&](ISagaMapEvent&, bool) { ++later; });
    // The first listener removes itself while the list is being walked. The notification then
    // throws before reaching the counting listener, so the count stays 0, but the removal itself
    // holds.
    EXPECT_THROW(notifier.NotifySagaEventStatusChanged(thief, true), Runtime::InvalidOperationException);
    EXPECT_EQ(later, 0);

    notifier.RegisterToSagaEventStatusChange(
        [](ISagaMapEvent&, bool) { throw Runtime::ArgumentException("listener failed"); });
    // The self-removing listener is gone: the counting one runs, then the failing one stops it all.
    EXPECT_THROW(notifier.NotifySagaEventStatusChanged(thief, true), Runtime::ArgumentException);
    // The count goes from 0 to 1: the counting listener was registered before the failing one, so
    // it has already run when the exception reaches the caller.
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
