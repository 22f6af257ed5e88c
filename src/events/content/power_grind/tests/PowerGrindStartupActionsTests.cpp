// The tower climb's start-up actions over a real event controller: the leftover rewards claim with
// its popup's presenter (over a test view and a recording reward system), and the announcement
// with its presenter (over a test view, countdown and analytics).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "events/content/power_grind/PowerGrindStartupActions.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::PowerGrind::Startup {
namespace {

namespace PowerGrindStartupActionsTestsModels = GameServer::Common::Models;
namespace PowerGrindStartupActionsTestsStartup = ::Brask::Tezra::PowerGrind::Startup;
using ::Brask::Tezra::PowerGrind::Testing::kTowerClimbTestFeathers;
using ::Brask::Tezra::PowerGrind::Testing::kTowerClimbTestGems;
using ::Brask::Tezra::PowerGrind::Testing::TowerClimbTestRewardHandler;
using Currency::ScreenTesting::CountingStorage;
using Currency::ScreenTesting::RecordingRewardSystem;

// Steps the routine until it ends (false when it is still running after `steps`).
bool PowerGrindStartupActionsTestsRunToEnd(Engine::Routine& routine, int steps = 20) {
    // MoveNext returns false once the routine has finished, so the false on that step becomes true
    // here. The bound turns a routine that waits for a popup into a plain false rather than a
    // hang, which lets the tests assert both "still waiting" and "done". With steps = 1, true
    // means the very first step already ended it.
    for (int i = 0; i < steps; ++i)
        if (!routine.MoveNext()) return true;
    return false;
}

// Plays the popup for the claim presenter. It keeps what it is given, and nothing here closes it:
// a test closes the popup by calling onClose itself.
class PowerGrindStartupActionsTestsClaimView final
    : public PowerGrindStartupActionsTestsStartup::IPowerGrindEventClaimRewardsView {
public:
    const std::function<void()>& OnClose() const override { return onClose; }
    void SetOnClose(std::function<void()> value) override { onClose = std::move(value); }
    // Completes at once, so a routine still running after the popup was shown is waiting for
    // onClose and not for this task.
    Runtime::Task<bool> ShowAsync() override {
        ++shows;
        return Runtime::FromResult(true);
    }
    // Keeps the rewards in the order they are shown, so that the list handed out later can be
    // compared with them.
    void CreateRewardVisual(Rewards::RewardPtr reward) override { visuals.push_back(std::move(reward)); }

    std::function<void()> onClose;
    int shows = 0;
    Rewards::RewardList visuals;
};

class PowerGrindClaimActionTest : public ::testing::Test {
protected:
    // Component types are registered before any event is added, because AddEvent reads
    // PowerGrindEventData through the controller straight afterwards.
    void SetUp() override { RegisterEventDataComponents(); }

    // A tower-climb event that ends `endFromNow` from now with a two-hour grace period, and its
    // stored data with the stash (none when `stash` is null).
    SourceEventPtr AddEvent(Runtime::TimeSpan endFromNow, std::optional<std::vector<PersistentRewardQuantity>> stash) {
        // Every event starts a day before the test clock, so the end and the grace period alone
        // decide its state.
        auto event = Tezra::Events::Testing::MakeEvent(
            events.time->now - Runtime::TimeSpan::FromDays(1), events.time->now + endFromNow,
            PowerGrindStartupActionsTestsModels::Events::EventType::PowerGrind);
        // The grace period is the last stretch before EndDate. An end one hour from now therefore
        // puts the event an hour into its grace already, while an end two days from now leaves 46
        // hours before it begins.
        event.GracePeriod = Runtime::TimeSpan::FromHours(2);
        event.Data = "{}";
        auto added = std::make_shared<const PowerGrindStartupActionsTestsModels::Events::Event>(std::move(event));
        events.source->active.push_back(added);
        // The controller has to take up the new list first; the next line dereferences the data
        // component it holds for this event.
        events.Update();
        // An empty optional and an empty vector are different inputs here: the first means no
        // stash was stored, the second a stash with nothing in it. The tests cover both.
        events.controller->GetEventDataComponent<PowerGrindEventData>(*added)->StashedRewards = std::move(stash);
        return added;
    }
    // Asks the controller afresh on each call, so it suits events whose data is still held. A test
    // that needs the data after its release must keep the pointer from before.
    std::shared_ptr<PowerGrindEventData> Data(const SourceEventPtr& event) {
        return events.controller->GetEventDataComponent<PowerGrindEventData>(*event);
    }

    // The stash to claim is picked while the action is constructed, so the events, their stashes
    // and the clock must be in place before this is called. A later change needs a new action.
    std::unique_ptr<ActionClaimPowerGrindEventRewards> MakeAction() {
        ActionClaimPowerGrindEventRewards::Services services;
        services.Events = events.controller;
        services.PlayerDataStorageController = storage;
        // Capturing `this` means view and rewardSystem are read when the action calls the factory,
        // so a test may swap them beforehand. The presenter is also kept in the fixture for the
        // tests to look at.
        services.CreatePresenter = [this](const std::vector<PersistentRewardQuantity>& rewards) {
            presenter = std::make_shared<PowerGrindStartupActionsTestsStartup::PowerGrindEventClaimRewardsPresenter>(
                view, rewardSystem, mapper, rewards);
            return presenter;
        };
        return std::make_unique<ActionClaimPowerGrindEventRewards>(services);
    }

    Tezra::Events::Testing::ContentEvents events;
    std::shared_ptr<TowerClimbTestRewardHandler> handler = std::make_shared<TowerClimbTestRewardHandler>();
    // Built from handler, so it must stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper =
        ::Brask::Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper(handler);
    std::shared_ptr<PowerGrindStartupActionsTestsClaimView> view =
        std::make_shared<PowerGrindStartupActionsTestsClaimView>();
    std::shared_ptr<RecordingRewardSystem> rewardSystem = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<PowerGrindStartupActionsTestsStartup::PowerGrindEventClaimRewardsPresenter> presenter;
    // The amounts differ (3 and 5) so that the tests can tell the entries apart and check their
    // order. The list is const and copied into each event, so emptying one stash leaves the others
    // alone.
    const std::vector<PersistentRewardQuantity> twoEntries{{kTowerClimbTestGems.Value(), 3},
                                                           {kTowerClimbTestFeathers.Value(), 5}};
};

// Running events are not claimed; of two ended stashes the first is, the second waits; an empty
// stash is released while the action is made. The popup must close before anything changes; then
// the rewards are queued before the one save that sees the stash empty, and go out in one call.
TEST_F(PowerGrindClaimActionTest, TheFirstEndedStashIsShownThenQueuedSavedEmptyAndHandedOutInOneCall) {
    // Ends in 48 hours with two hours of grace, so three hours later it is still 43 hours short of
    // its grace period and must be left alone.
    auto running = AddEvent(Runtime::TimeSpan::FromDays(2), twoEntries);
    auto first = AddEvent(Runtime::TimeSpan::FromHours(1), twoEntries);
    auto empty = AddEvent(Runtime::TimeSpan::FromHours(1), std::vector<PersistentRewardQuantity>{});
    auto none = AddEvent(Runtime::TimeSpan::FromHours(1), std::nullopt);
    auto second = AddEvent(Runtime::TimeSpan::FromHours(1),
                           std::vector<PersistentRewardQuantity>{{kTowerClimbTestGems.Value(), 7}});
    // Moved only after the events are added, since AddEvent computes their dates from this clock.
    // The events that end at +1h are now two hours past their end.
    events.time->now = events.time->now + Runtime::TimeSpan::FromHours(3);

    auto action = MakeAction();
    ASSERT_TRUE(action->ConditionPassed());
    ASSERT_TRUE(action->ClaimedEventId().has_value());
    EXPECT_EQ(*action->ClaimedEventId(), first->Id());
    // Both the empty stash and the absent one are released by making the action, before Execute is
    // called. The second stash still holds rewards, so its data has to stay.
    EXPECT_FALSE(events.controller->HasEventData(empty->Id()));
    EXPECT_FALSE(events.controller->HasEventData(none->Id()));
    EXPECT_TRUE(events.controller->HasEventData(second->Id()));
    EXPECT_TRUE(events.controller->HasEventData(running->Id()));

    // Holds the data itself, because the controller drops it for this event before the test is
    // over and the save hook still reads it.
    std::shared_ptr<PowerGrindEventData> claimed = Data(first);
    size_t registeredAtSave = 0;
    bool stashEmptyAtSave = false;
    // Takes a snapshot during the save. Counts read after the routine has ended would show that
    // everything happened, but not that queueing and emptying came before the save.
    storage->onSave = [&] {
        registeredAtSave = rewardSystem->registered.size();
        // Checks the optional first: the stash must be present and empty at that moment, not reset
        // to no value.
        stashEmptyAtSave = claimed->StashedRewards && claimed->StashedRewards->empty();
    };

    Engine::Routine routine = action->Execute(nullptr);
    // Five steps are more than the popup needs to appear, so false shows that the routine is held
    // up by the open popup.
    EXPECT_FALSE(PowerGrindStartupActionsTestsRunToEnd(routine, 5));
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(view->shows, 1);
    ASSERT_EQ(view->visuals.size(), 2u);
    EXPECT_EQ(view->visuals[0]->Amount(), 3);
    EXPECT_EQ(view->visuals[1]->Amount(), 5);
    // While the popup is open the claim can still be lost without harm: nothing is queued, handed
    // out or saved, and both entries are still in the stash.
    EXPECT_TRUE(rewardSystem->registered.empty());
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_EQ(storage->saves, 0);
    EXPECT_EQ(claimed->StashedRewards->size(), 2u);

    // Plays the player's closing of the popup. The remaining work is done by stepping the routine
    // afterwards.
    view->onClose();
    EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
    EXPECT_EQ(storage->saves, 1);
    EXPECT_EQ(registeredAtSave, 2u);
    EXPECT_TRUE(stashEmptyAtSave);
    EXPECT_FALSE(events.controller->HasEventData(first->Id())) << "released with its deletion date";
    // An empty list would pass this loop unnoticed; the count of two taken at the save rules that
    // out.
    for (const auto& registration : rewardSystem->registered)
        EXPECT_EQ(registration.source, PowerGrindStartupActionsTestsModels::Rewards::RewardSource::PowerGrind);
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const RecordingRewardSystem::Handout& handout = rewardSystem->handouts[0];
    // The rewards handed out are the ones that were shown, in the same order, and not a second
    // mapping of the stash.
    EXPECT_EQ(handout.rewards, view->visuals);
    EXPECT_EQ(handout.source, PowerGrindStartupActionsTestsModels::Rewards::RewardSource::PowerGrind);
    EXPECT_EQ(handout.renderQueue, -1);
    EXPECT_FALSE(handout.registers) << "queued once, before the save";
    for (auto source : handler->sources)
        EXPECT_EQ(source, PowerGrindStartupActionsTestsModels::Rewards::RewardSource::PowerGrind);
    // One action claims one event: the other stashes keep their entries, one and two, for a later
    // action.
    EXPECT_EQ(Data(second)->StashedRewards->size(), 1u);
    EXPECT_EQ(Data(running)->StashedRewards->size(), 2u);

    // Made again, the action finds the second stash.
    auto again = MakeAction();
    ASSERT_TRUE(again->ClaimedEventId().has_value());
    EXPECT_EQ(*again->ClaimedEventId(), second->Id());
}

// The clock is not moved here. The event ends in one hour and its two-hour grace began an hour
// ago, so a stash becomes claimable before the event is over.
TEST_F(PowerGrindClaimActionTest, AStashInTheGracePeriodIsClaimedAndNothingLeftIsNoCondition) {
    auto grace = AddEvent(Runtime::TimeSpan::FromHours(1), twoEntries);
    auto action = MakeAction();
    ASSERT_TRUE(action->ConditionPassed());
    EXPECT_EQ(*action->ClaimedEventId(), grace->Id());
    Engine::Routine routine = action->Execute(nullptr);
    EXPECT_FALSE(PowerGrindStartupActionsTestsRunToEnd(routine, 3));
    view->onClose();
    EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
    // Unlike a claim after the end, this one leaves the event's data with the controller, since
    // the event is not over yet. Only the stash is emptied.
    EXPECT_TRUE(Data(grace)->StashedRewards->empty());
    EXPECT_EQ(rewardSystem->handouts.size(), 1u);

    auto after = MakeAction();
    EXPECT_FALSE(after->ConditionPassed());
    // Execute may be called even when the condition failed: the routine then ends on its first
    // step, and the save count stays at the one from the claim above.
    Engine::Routine nothing = after->Execute(nullptr);
    EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(nothing, 1));
    EXPECT_EQ(storage->saves, 1);
}

// The two halves fail on either side of the save. Once the rewards are queued and the empty stash
// is saved, a failed hand-out must not bring the stash back; if queueing itself fails, the stash
// is the only record left and must survive unsaved.
TEST_F(PowerGrindClaimActionTest, AFailedHandOutLeavesTheRewardsQueuedAndAFailedQueueingKeepsTheStash) {
    auto ended = AddEvent(Runtime::TimeSpan::FromHours(1), twoEntries);
    {
        SCOPED_TRACE("hand-out fails");
        rewardSystem->fail = true;
        auto action = MakeAction();
        Engine::Routine routine = action->Execute(nullptr);
        // The result is ignored on purpose; the steps only bring the popup up so that the
        // presenter has set onClose. Calling an empty std::function would throw
        // std::bad_function_call.
        PowerGrindStartupActionsTestsRunToEnd(routine, 2);
        view->onClose();
        // Set up between the closing and the remaining steps, because the hand-out and its logged
        // error come in those steps.
        TestSupport::ExpectLoggedErrors expected("stay with the reward system");
        EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
        EXPECT_EQ(rewardSystem->registered.size(), 2u);
        // The failed call is recorded as well, so one entry means it was tried once and not
        // repeated.
        EXPECT_EQ(rewardSystem->handouts.size(), 1u);
        EXPECT_TRUE(Data(ended)->StashedRewards->empty());
        EXPECT_EQ(storage->saves, 1);
    }
    {
        SCOPED_TRACE("queueing fails");
        // The event is still in its grace period, so its data exists and can be filled again for
        // the second half.
        Data(ended)->StashedRewards = twoEntries;
        // A fresh recorder clears the counts and the fail flag. It must be in place before the
        // presenter is created, because the factory passes on whatever the member holds then.
        rewardSystem = std::make_shared<RecordingRewardSystem>();
        // The exception must be caught inside the action; if it escaped the routine, the step loop
        // below would not return true.
        rewardSystem->onRegister = [] { throw Runtime::InvalidOperationException("queue full"); };
        auto action = MakeAction();
        Engine::Routine routine = action->Execute(nullptr);
        PowerGrindStartupActionsTestsRunToEnd(routine, 2);
        view->onClose();
        TestSupport::ExpectLoggedErrors expected("the stash is kept");
        EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
        EXPECT_TRUE(rewardSystem->handouts.empty());
        EXPECT_EQ(Data(ended)->StashedRewards->size(), 2u);
        // The storage is shared by both halves, so the count of one is the save from the first
        // half and the second added none.
        EXPECT_EQ(storage->saves, 1);
    }
}

// CreatePresenter is left unset too, yet the error has to name the storage controller.
TEST_F(PowerGrindClaimActionTest, WithoutAStorageControllerTheActionCannotBeMade) {
    ActionClaimPowerGrindEventRewards::Services services;
    services.Events = events.controller;
    // Uses try and catch rather than EXPECT_THROW because the parameter name carried by the
    // exception is checked as well.
    try {
        ActionClaimPowerGrindEventRewards action(services);
        FAIL() << "made without a storage controller";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "m_playerDataStorageController");
    }
}

// Alone, the presenter's hand-out queues the rewards itself; once they are queued it does not again.
TEST_F(PowerGrindClaimActionTest, ThePresenterQueuesTheRewardsExactlyOnce) {
    PowerGrindStartupActionsTestsStartup::PowerGrindEventClaimRewardsPresenter alone(view, rewardSystem, mapper,
                                                                                     twoEntries);
    // No routine drives the presenter here, so the test waits for the task directly.
    alone.GiveOutRewards().Wait();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_TRUE(rewardSystem->handouts[0].registers);

    PowerGrindStartupActionsTestsStartup::PowerGrindEventClaimRewardsPresenter queued(view, rewardSystem, mapper,
                                                                                      twoEntries);
    queued.RegisterRewards();
    queued.RegisterRewards();
    queued.GiveOutRewards().Wait();
    // Two calls over two entries would leave four registrations if the second call were not
    // ignored. The presenter used alone added none to this list, as it left the queueing to the
    // hand-out call.
    EXPECT_EQ(rewardSystem->registered.size(), 2u);
    ASSERT_EQ(rewardSystem->handouts.size(), 2u);
    EXPECT_FALSE(rewardSystem->handouts[1].registers);
}

// Fills the label slot the announcement view must offer. Its text is not checked; the tests look
// at the end time and key given to the countdown instead.
class PowerGrindStartupActionsTestsLabel final : public Tezra::UI::ITimeLabelView {
public:
    Runtime::CancellationToken DestroyCancellationToken() const override { return {}; }
    void SetText(std::string) override {}
    void SetEnabled(bool) override {}
};

// Stands for a popup with two ways out, closing and the go-to. Both callbacks are stored for the
// tests to call, since the two must end the showing differently.
class PowerGrindStartupActionsTestsAnnouncementView final
    : public PowerGrindStartupActionsTestsStartup::IPowerGrindEventAnnouncementView {
public:
    const std::function<void()>& OnClose() const override { return onClose; }
    void SetOnClose(std::function<void()> value) override { onClose = std::move(value); }
    Runtime::Task<bool> ShowAsync() override {
        ++shows;
        return Runtime::FromResult(true);
    }
    const std::function<void()>& OnGoTo() const override { return onGoTo; }
    void SetOnGoTo(std::function<void()> value) override { onGoTo = std::move(value); }
    // Points into this view, so the view must outlive whoever uses the label. The fixture holds it
    // for the whole test.
    Tezra::UI::ITimeLabelView* TimeLabelView() override { return &label; }

    std::function<void()> onClose;
    std::function<void()> onGoTo;
    int shows = 0;
    PowerGrindStartupActionsTestsLabel label;
};

// Records what the presenter asks of the countdown and runs no timer, so time passes in these
// tests only when they change the clock.
class PowerGrindStartupActionsTestsCountdown final : public Tezra::UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    // Starting without an end time fails the test, because the announcement has to count down to a
    // known moment. Either overload that takes an end is accepted.
    void StartUpdate(OnExpired) override { ADD_FAILURE() << "counts to no end"; }
    void StartUpdate(Runtime::DateTime endTime, OnExpired) override { end = endTime; }
    void StartUpdate(Runtime::DateTime endTime) override { end = endTime; }
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override { ++stops; }
    void SetTimerLocalizationKey(const std::string& value) override { key = value; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(false);
    }

    // Empty until a countdown is started, which sets "not started" apart from any real date.
    std::optional<Runtime::DateTime> end;
    std::string key;
    int stops = 0;
};

// Accepts only the calls that carry a context, since the tests read the source and metadata from
// it. The overloads with a plain name and number fail the test.
class PowerGrindStartupActionsTestsAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE(); }
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override { ADD_FAILURE(); }
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

class PowerGrindStartupActionsTestsPlayer final : public Player::IPlayerDocumentProvider {
public:
    // There is no document behind this player; the progress object below is all it offers.
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

class PowerGrindAnnouncementActionTest : public ::testing::Test {
protected:
    SourceEventPtr AddEvent(Runtime::TimeSpan endFromNow, int32_t minimumLevel) {
        auto event = Tezra::Events::Testing::MakeEvent(
            events.time->now - Runtime::TimeSpan::FromDays(1), events.time->now + endFromNow,
            PowerGrindStartupActionsTestsModels::Events::EventType::PowerGrind);
        event.GracePeriod = Runtime::TimeSpan::FromHours(2);
        // The minimum level travels in the event's JSON data, so the action has to parse it from
        // there. For 10 the text is {"MinimumSagaLevel":10}.
        event.Data = "{\"MinimumSagaLevel\":" + std::to_string(minimumLevel) + "}";
        auto added = std::make_shared<const PowerGrindStartupActionsTestsModels::Events::Event>(std::move(event));
        events.source->active.push_back(added);
        events.Update();
        return added;
    }
    std::unique_ptr<ActionPowerGrindEventAnnouncement> MakeAction() {
        ActionPowerGrindEventAnnouncement::Services services;
        services.Events = events.controller;
        services.Player = player;
        // Guards the order: the popup's task must be complete before the screen is opened.
        // ASSERT_TRUE returns from the lambda on failure, so goTos is then not raised either.
        services.GoToPowerGrind = [this] {
            ASSERT_TRUE(shown.IsCompleted()) << "the showing ends before the go-to runs";
            ++goTos;
        };
        // Runs the real presenter over the test view, countdown and analytics, and records the
        // context so that a test can check what the action passed in.
        services.ShowAnnouncement =
            [this](PowerGrindStartupActionsTestsStartup::PowerGrindEventContext context) -> Runtime::Task<void> {
            contexts.push_back(context);
            presenter = std::make_shared<PowerGrindStartupActionsTestsStartup::PowerGrindEventAnnouncementPresenter>(
                view,
                [this](Tezra::UI::ITimeLabelView&) -> std::shared_ptr<Tezra::UI::Components::ITimeLabelPresenter> {
                    // Gives out the fixture's one countdown whatever label is passed, so the tests
                    // can read its end, key and stops.
                    return countdown;
                },
                context, analytics);
            // Kept in the fixture because the go-to callback and the closing test both ask whether
            // the showing has ended.
            shown = presenter->ShowAsync();
            return Await(shown);
        };
        return std::make_unique<ActionPowerGrindEventAnnouncement>(services);
    }
    // Turns the presenter's Task<bool> into the Task<void> the action expects, dropping the
    // result. The task is taken by value, so the coroutine keeps its own copy while it is
    // suspended.
    static Runtime::Task<void> Await(Runtime::Task<bool> task) { co_await task; }
    void SetLevel(int32_t level) { player->progress->SetLastLevelUnlocked(level); }

    Tezra::Events::Testing::ContentEvents events;
    std::shared_ptr<PowerGrindStartupActionsTestsPlayer> player =
        std::make_shared<PowerGrindStartupActionsTestsPlayer>();
    std::shared_ptr<PowerGrindStartupActionsTestsAnnouncementView> view =
        std::make_shared<PowerGrindStartupActionsTestsAnnouncementView>();
    std::shared_ptr<PowerGrindStartupActionsTestsCountdown> countdown =
        std::make_shared<PowerGrindStartupActionsTestsCountdown>();
    std::shared_ptr<PowerGrindStartupActionsTestsAnalytics> analytics =
        std::make_shared<PowerGrindStartupActionsTestsAnalytics>();
    std::shared_ptr<PowerGrindStartupActionsTestsStartup::PowerGrindEventAnnouncementPresenter> presenter;
    std::vector<PowerGrindStartupActionsTestsStartup::PowerGrindEventContext> contexts;
    Runtime::Task<bool> shown;
    int goTos = 0;
};

TEST_F(PowerGrindAnnouncementActionTest, OnlyARunningEventOutsideItsGraceAtItsMinimumLevelIsAnnounced) {
    struct Case {
        const char* name;
        Runtime::TimeSpan endFromNow;
        int32_t level;
        bool announced;
    };
    // The minimum is 10, so 9, 10 and 11 show that the limit itself counts as reached. The last
    // two cases use level 30, so only the timing can refuse them: one event is an hour into its
    // grace, the other ended an hour ago.
    for (const Case& c : {Case{"below the minimum level", Runtime::TimeSpan::FromDays(1), 9, false},
                          Case{"at the minimum level", Runtime::TimeSpan::FromDays(1), 10, true},
                          Case{"above it", Runtime::TimeSpan::FromDays(1), 11, true},
                          Case{"in its grace period", Runtime::TimeSpan::FromHours(1), 30, false},
                          Case{"ended", -Runtime::TimeSpan::FromHours(1), 30, false}}) {
        SCOPED_TRACE(c.name);
        // Each case must see its own event alone; one left from an earlier case could be announced
        // in its place.
        events.source->active.clear();
        AddEvent(c.endFromNow, 10);
        SetLevel(c.level);
        EXPECT_EQ(MakeAction()->ConditionPassed(), c.announced);
    }
    events.source->active.clear();
    // Called directly because no AddEvent follows to do it. The level is still 30, so the missing
    // event is the reason for the refusal.
    events.Update();
    EXPECT_FALSE(MakeAction()->ConditionPassed());
}

TEST_F(PowerGrindAnnouncementActionTest, TheGoToEndsTheFlowAfterThePopupClosedAndOpensTheScreen) {
    // With a minimum level of 0 the untouched player progress is enough, and the end a day away
    // keeps the event out of its grace period.
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1), 0);
    auto action = MakeAction();
    ASSERT_TRUE(action->ConditionPassed());
    // Shared with the action, which reports through it that the rest of the start-up flow should
    // be left.
    auto flow = std::make_shared<StartScreen::StartupActionContext>();
    Engine::Routine routine = action->Execute(flow);
    EXPECT_FALSE(PowerGrindStartupActionsTestsRunToEnd(routine, 3));

    // Stepping the routine three times must not show the announcement more than once.
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].Event->Id(), event->Id());
    EXPECT_EQ(contexts[0].EntryPoint, "start_screen");
    EXPECT_TRUE(contexts[0].HasShownOnStartup);
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(countdown->key, "PowerGrind-Popup-Time-Left");
    ASSERT_TRUE(countdown->end.has_value());
    // The countdown runs to the start of the grace period, not to the event's end: with an end 24
    // hours away and two hours of grace, that is 22 hours from now.
    EXPECT_EQ(*countdown->end, event->EndDate - event->GracePeriod);
    ASSERT_EQ(analytics->shown.size(), 1u);
    EXPECT_EQ(analytics->shown[0].Source, Analytics::PopupSource::Auto);
    ASSERT_TRUE(analytics->shown[0].Metadata.has_value());
    EXPECT_EQ(*analytics->shown[0].Metadata, (Analytics::PopupMetadata{{"status", "auto"}}));
    EXPECT_FALSE(flow->ShouldExitFlow);
    EXPECT_EQ(goTos, 0);

    // The checks that follow come before the routine is stepped again, so the go-to, the exit
    // flag, the stopped countdown and the closing log must all be done within this call.
    view->onGoTo();
    EXPECT_EQ(goTos, 1);
    EXPECT_TRUE(flow->ShouldExitFlow);
    EXPECT_EQ(countdown->stops, 1);
    ASSERT_EQ(analytics->closed.size(), 1u);
    ASSERT_TRUE(analytics->closed[0].Metadata.has_value());
    EXPECT_EQ(*analytics->closed[0].Metadata, (Analytics::PopupMetadata{{"status", "Consumed"}}));
    // The routine still has to be stepped to its end, even though the go-to has already run.
    EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
}

TEST_F(PowerGrindAnnouncementActionTest, ClosingEndsTheShowingWithoutTheGoTo) {
    AddEvent(Runtime::TimeSpan::FromDays(1), 0);
    auto action = MakeAction();
    // Execute gets no flow context here, so the path that merely closes the popup must work
    // without one.
    Engine::Routine routine = action->Execute(nullptr);
    EXPECT_FALSE(PowerGrindStartupActionsTestsRunToEnd(routine, 3));
    view->onClose();
    // The showing ends during the onClose call itself, before the routine takes another step.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(PowerGrindStartupActionsTestsRunToEnd(routine));
    EXPECT_EQ(goTos, 0);
    EXPECT_EQ(countdown->stops, 1);
    ASSERT_EQ(analytics->closed.size(), 1u);
    // The status sets the two ways out apart in analytics: "Close" here, "Consumed" after the
    // go-to.
    EXPECT_EQ(*analytics->closed[0].Metadata, (Analytics::PopupMetadata{{"status", "Close"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Events::PowerGrind::Startup
