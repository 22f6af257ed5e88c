/*
 * Drives one reward claim through fakes of the server client, the storage and the ticket popup,
 * then checks what was sent, saved, converted and left in the event's record. The fakes answer
 * with finished tasks unless a test sets a failure flag or a pending source, so a claim normally
 * ends inside the call that starts it. Most tests write food and tickets straight into the record,
 * end the event where conversion is wanted, and read the same record again after the claim.
 */
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/event_tickets/ConvertEventTickets.h"
#include "events/content/jetpack_run_event/startup/ClaimJetpackRunRewardsAction.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/gateway/EventClients.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::JetpackRunEvent {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Events::EventType;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// Failure takes precedence over a pending source, and with neither set the call succeeds at once.
class JetpackRunRewardClaimTestsClient final : public Gateway::Clients::IJetpackRunClient {
public:
    Runtime::Task<void> ClaimApplesAsync(Events::EventId eventId, int32_t amount) override {
        // Recorded before the outcome is chosen, so failed and still unanswered calls count as
        // well: the first test finds one entry after a failure and two after the retry.
        sent.push_back({eventId.Value, amount});
        if (fail) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("offline")));
        // The task stays open until the test sets the source's result, which holds a claim in the
        // middle of its server call.
        if (pending) return pending->Task();
        return Runtime::CompletedTask();
    }
    struct Sent {
        Runtime::Guid eventId;
        int32_t amount;
    };
    std::vector<Sent> sent;
    bool fail = false;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;
};

class JetpackRunRewardClaimTestsStorage final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

class JetpackRunRewardClaimTestsPopup final : public EventTickets::IConvertEventTicketsPresenter {
public:
    Runtime::Task<void> ShowAsync() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveOutRewardsAsync() override {
        // The failure comes back as a faulted task, not as a throw from the call itself, and
        // returns before the count, so handOuts holds successful hand-outs only.
        if (failHandOut) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("hand-out")));
        ++handOuts;
        return Runtime::CompletedTask();
    }
    int shows = 0;
    int handOuts = 0;
    bool failHandOut = false;
};

// Checks the event type and reward source of each conversion and stores quantity and tickets at
// the same index. It hands out one shared popup, so the popup's counts add up over all conversions
// of a test.
class JetpackRunRewardClaimTestsConversions final : public EventTickets::IConvertEventTicketsPresenterFactory {
public:
    std::shared_ptr<EventTickets::IConvertEventTicketsPresenter> Create(EventType eventType,
                                                                        const RewardQuantity& rewardQuantity,
                                                                        RewardSource rewardSource,
                                                                        int32_t ticketAmount) override {
        EXPECT_EQ(eventType, EventType::JetpackRun);
        EXPECT_EQ(rewardSource, RewardSource::JetpackRun);
        quantities.push_back(rewardQuantity);
        tickets.push_back(ticketAmount);
        return popup;
    }
    std::vector<RewardQuantity> quantities;
    std::vector<int32_t> tickets;
    std::shared_ptr<JetpackRunRewardClaimTestsPopup> popup = std::make_shared<JetpackRunRewardClaimTestsPopup>();
};

// The member initialisers run before the constructor's body, so the claim exists before the event
// is added and has to find the records when it is called, not when it is built.
struct JetpackRunRewardClaimTestsWorld {
    // A running jetpack-run event, with its record stored unless told otherwise.
    explicit JetpackRunRewardClaimTestsWorld(bool withRecord = true) {
        RegisterEventDataComponents();
        event = events.Add(EventType::JetpackRun);
        events.Update();
        if (withRecord) record = events.controller->GetEventDataComponent<JetpackRunEventData>(*event);
    }
    // The event leaves the list: its record is one of an ended event.
    void End() {
        events.source->active.clear();
        events.Update();
    }
    // Only for claims whose fakes answer at once; completion is checked first so that Wait never
    // blocks on an open task. Wait rethrows the claim's error, so a plain Run also proves that the
    // claim did not fault. The assertion leaves only this helper, not the calling test.
    void Run(bool convert) {
        Runtime::Task<void> task = claim->ClaimRewardsAsync(convert);
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
    }

    Tezra::Events::Testing::ContentEvents events;
    SourceEventPtr event;
    std::shared_ptr<JetpackRunEventData> record;
    std::shared_ptr<JetpackRunRewardClaimTestsClient> client = std::make_shared<JetpackRunRewardClaimTestsClient>();
    std::shared_ptr<JetpackRunRewardClaimTestsStorage> storage = std::make_shared<JetpackRunRewardClaimTestsStorage>();
    std::shared_ptr<JetpackRunRewardClaimTestsConversions> conversions =
        std::make_shared<JetpackRunRewardClaimTestsConversions>();
    // Has to stay below events, client, storage and conversions: members are initialised in
    // declaration order and this one reads all four.
    std::shared_ptr<JetpackRunRewardClaim> claim = std::make_shared<JetpackRunRewardClaim>(
        events.controller, [c = client] { return c; }, storage, conversions);
};

// The failed call does not fault the claim, as Run would rethrow. The second claim sends the same
// 7 again, and the third finds 0 and sends nothing but still saves, which makes three saves.
TEST(JetpackRunRewardClaim, SendsTheFoodOnceAndKeepsItWhenTheCallFails) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->FoodRewardAmount = 7;
    world.client->fail = true;
    world.Run(true);
    ASSERT_EQ(world.client->sent.size(), 1u);
    EXPECT_EQ(world.record->FoodRewardAmount, 7) << "a failed call keeps the food for the next claim";

    world.client->fail = false;
    world.Run(true);
    ASSERT_EQ(world.client->sent.size(), 2u);
    EXPECT_EQ(world.client->sent[1].eventId, world.event->Id());
    EXPECT_EQ(world.client->sent[1].amount, 7);
    EXPECT_EQ(world.record->FoodRewardAmount, 0);
    world.Run(true);
    EXPECT_EQ(world.client->sent.size(), 2u);
    EXPECT_EQ(world.storage->saves, 3) << "each claim that found a record saves";
}

TEST(JetpackRunRewardClaim, OverlappingClaimsSendOnceAndFoodCountedMeanwhileStays) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->FoodRewardAmount = 7;
    world.client->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    Runtime::Task<void> first = world.claim->ClaimRewardsAsync(true);
    Runtime::Task<void> online = world.claim->ClaimFoodAsync();
    // 7 is already on its way, so these 2 must survive the answer. A claim that set the amount to
    // zero after the call would lose them.
    world.record->FoodRewardAmount += 2;  // picked up while the call runs
    EXPECT_FALSE(online.IsCompleted()) << "the second claim waits for the running one";
    // Nothing is pumped between here and the assertions, so both claims have to run to their end
    // inside this call. The waiting claim's own server call meets the same source, already
    // answered.
    world.client->pending->SetResult();
    world.client->pending.reset();
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(online.IsCompleted());
    online.Wait();
    // The second claim sends only what was counted during the first call.
    ASSERT_EQ(world.client->sent.size(), 2u);
    EXPECT_EQ(world.client->sent[0].amount, 7);
    EXPECT_EQ(world.client->sent[1].amount, 2);
    EXPECT_EQ(world.record->FoodRewardAmount, 0);
}

TEST(JetpackRunRewardClaim, ConvertsAnEndedEventsTicketsOnceAndFoodOnlyLeavesThem) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->SetTickets(4);
    world.record->TicketReplacementRewardQuantity =
        RewardQuantity(::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId{}, 25);
    world.record->FoodRewardAmount = 3;
    world.End();

    // The event has ended, yet its 3 food are still sent; only the tickets wait for a claim that
    // converts.
    world.claim->ClaimFoodAsync().Wait();
    EXPECT_EQ(world.record->FoodRewardAmount, 0);
    EXPECT_EQ(world.record->Tickets(), 4) << "food only keeps the tickets";
    EXPECT_TRUE(world.conversions->quantities.empty());
    EXPECT_EQ(world.events.controller->GetEventDataComponents<JetpackRunEventData>(EventType::JetpackRun).size(), 1u);

    world.Run(true);
    ASSERT_EQ(world.conversions->quantities.size(), 1u);
    // 4 tickets at 25 each make 100: the factory receives the total, with the ticket count beside
    // it.
    EXPECT_EQ(world.conversions->quantities[0].Quantity, 100);
    EXPECT_EQ(world.conversions->tickets[0], 4);
    EXPECT_EQ(world.conversions->popup->shows, 1);
    EXPECT_EQ(world.conversions->popup->handOuts, 1);
    EXPECT_EQ(world.record->Tickets(), 0) << "converted tickets are cleared";
    EXPECT_TRUE(world.events.controller->GetEventDataComponents<JetpackRunEventData>(EventType::JetpackRun).empty())
        << "the ended event's record is removed";

    world.Run(true);
    EXPECT_EQ(world.conversions->quantities.size(), 1u) << "a second claim converts nothing";
}

// Unlike a failed food call, a failed hand-out faults the whole claim. It ends before the tickets
// are cleared, before the save and before the record is removed, so a later claim can convert the
// same 2 tickets.
TEST(JetpackRunRewardClaim, AFailedHandOutKeepsTheTicketsAndEndsTheClaimWithItsError) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->SetTickets(2);
    world.record->TicketReplacementRewardQuantity =
        RewardQuantity(::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId{}, 5);
    world.End();
    world.conversions->popup->failHandOut = true;
    Runtime::Task<void> task = world.claim->ClaimRewardsAsync(true);
    // A faulted task counts as completed too, so the fault needs its own check.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted()) << "the hand-out's error ends the claim";
    EXPECT_ANY_THROW(task.Wait());
    EXPECT_EQ(world.record->Tickets(), 2);
    EXPECT_EQ(world.storage->saves, 0);
    EXPECT_EQ(world.events.controller->GetEventDataComponents<JetpackRunEventData>(EventType::JetpackRun).size(), 1u);
    // The slot was freed: the next claim runs.
    world.conversions->popup->failHandOut = false;
    world.Run(true);
    EXPECT_EQ(world.record->Tickets(), 0);
}

// The replacement quantity is left at its default here, so the 3 tickets are dropped and saved
// without asking the factory for a popup. The second world stores no record at all, and its claim
// neither sends nor saves.
TEST(JetpackRunRewardClaim, WithoutAReplacementTheTicketsGoWithoutAPopupAndNoRecordMeansNoCall) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->SetTickets(3);
    world.End();
    world.Run(true);
    EXPECT_EQ(world.record->Tickets(), 0);
    EXPECT_TRUE(world.conversions->quantities.empty());
    EXPECT_EQ(world.storage->saves, 1);

    JetpackRunRewardClaimTestsWorld empty(false);
    empty.Run(true);
    EXPECT_TRUE(empty.client->sent.empty());
    EXPECT_EQ(empty.storage->saves, 0);
}

TEST(JetpackRunRewardClaim, TheStartScreensActionEndsWhenTheClaimWithConversionHasFinished) {
    JetpackRunRewardClaimTestsWorld world;
    world.record->FoodRewardAmount = 7;
    world.record->SetTickets(2);
    world.End();
    // Holds the food call open, so the routine can be observed while the claim is unfinished.
    world.client->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    ::ServiceLocator<JetpackRunRewardClaim>::SetService(world.claim);
    Startup::ClaimJetpackRunRewardsAction action;
    EXPECT_TRUE(action.ConditionPassed());
    // The action takes the claim from the global service locator, so the claim is registered
    // before this call and cleared again once the routine has ended, which keeps it out of other
    // tests.
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    routine.MoveNext();
    routine.MoveNext();
    EXPECT_FALSE(routine.IsDone()) << "waits for the server's answer";
    world.client->pending->SetResult();
    // Steps the routine by hand in place of the engine until it reports its end.
    while (routine.MoveNext()) {
    }
    ::ServiceLocator<JetpackRunRewardClaim>::SetService(nullptr);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(world.record->FoodRewardAmount, 0);
    EXPECT_EQ(world.record->Tickets(), 0) << "the start screen converts";
    EXPECT_EQ(world.storage->saves, 1);
}

// Client function, storage and conversions are all empty here, and the exception has to name the
// storage. Another exception type is not caught and fails the test.
TEST(JetpackRunRewardClaim, RefusesToBuildWithoutTheStorage) {
    Tezra::Events::Testing::ContentEvents events;
    try {
        JetpackRunRewardClaim claim(events.controller, {}, nullptr, nullptr);
        FAIL() << "built without storage";
    } catch (const Runtime::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "m_dataController");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRunEvent
