/*
 * Drives start-up actions for ended events, for the pet and for an advertisement, with structs of
 * callbacks standing in for the game's services. The callbacks read the fixture's fields at each
 * call, so a test changes a field and the action it already built sees the new value. For the
 * event actions, ReadyToTrigger picks an event, ConditionPassed judges the picked one and Execute
 * returns a routine; the order matters, as the condition fails while nothing has been picked.
 * Routines are stepped by hand with MoveNext, so a test decides how far each flow gets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "shell/startup/PetAndEndedEventActions.h"
#include "shell/tests/ShellFakes.h"

namespace Brask::Tezra::StartScreen {
namespace {

namespace PetAndEndedEventActionTestsModels = GameServer::Common::Models::Events;
using GameServer::Common::Models::Hatchlings::HatchlingState;
using Runtime::DateTime;
using Runtime::TimeSpan;

// A wallet holding a bare amount. Consume refuses every request, so the balance moves only through
// adding, removing all, or a test writing the field.
class Wallet final : public Events::Currency::ICurrencyEventData {
public:
    int32_t CurrencyAmount() override { return amount; }
    void AddCurrencyAmount(int32_t value) override { amount += value; }
    bool Consume(int32_t, int32_t) override { return false; }
    void RemoveAllCurrency() override { amount = 0; }
    int32_t GetItemPurchasedCount(int32_t) override { return 0; }
    int32_t amount = 0;
};

// Builds an event that began ten days before its end, so an end 30 hours ahead still gives an
// event that has long been running. The fresh Guid keeps two events of the same type distinct.
EndedEventPtr MakeEvent(PetAndEndedEventActionTestsModels::EventType type, DateTime end,
                        TimeSpan grace = TimeSpan::Zero()) {
    auto event = std::make_shared<PetAndEndedEventActionTestsModels::Event>();
    event->SetId(Runtime::Guid::NewGuid());
    event->Type = type;
    event->StartDate = end.AddDays(-10);
    event->EndDate = end;
    event->GracePeriod = grace;
    return event;
}

class EndedEventActionTest : public ::testing::Test {
protected:
    EndedEventActionTest() {
        // The clock stands still at this instant, and the tests place every event end relative to
        // it, so no result depends on when the suite runs.
        time.now = DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
        auto held = std::make_shared<EndedEventServices>();
        held->RunningEvents = [this] { return running; };
        held->DisabledEvents = [this] { return disabled; };
        // Clearing empties the fixture's own list, which lets a test see that the action cleared
        // it and lets a later action find it empty.
        held->ClearDisabledEvents = [this] { disabled.clear(); };
        held->CurrencyWallet = [this](const EndedEventPtr&) { return wallet; };
        held->AllowCurrencyEvent = [] { return true; };
        held->ShowCurrencyConversion =
            [this](EndedEventPtr, std::shared_ptr<Events::Currency::ICurrencyEventData>) -> Engine::Routine {
            // Counted once at the start of the flow, ahead of the waiting loop, so the count tells
            // flows started and not steps taken.
            ++conversions;
            while (!conversionDone) co_yield nullptr;
        };
        held->ShowCompletedCostumeEvent = [this](EndedEventPtr) -> Engine::Routine {
            ++summaries;
            co_return;
        };
        services = held;
    }

    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
    ShellTests::HeldSection<Player::StartupData> startupData;
    std::vector<EndedEventPtr> running, disabled;
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    int conversions = 0, summaries = 0;
    bool conversionDone = false;
    std::shared_ptr<const EndedEventServices> services;
};

TEST_F(EndedEventActionTest, ACurrencyEventInItsGracePeriodConvertsWhatIsLeftInTheWalletUntilTheFlowCompletes) {
    ActionCompletedCurrencyEvent action(services);
    EXPECT_FALSE(action.ConditionPassed()) << "without readiness there is no wallet to read";

    running = {MakeEvent(PetAndEndedEventActionTestsModels::EventType::CurrencyEvent, time.now.AddHours(-1),
                         TimeSpan::FromDays(1))};
    EXPECT_FALSE(action.ReadyToTrigger(startupData, time)) << "an event that has ended is not picked";
    // The grace period is counted back from the end. With one day of grace, an end 30 hours ahead
    // opens it 6 hours from now, which is too early; the end 2 hours ahead used below opened it 22
    // hours ago, so that event is picked.
    running = {MakeEvent(PetAndEndedEventActionTestsModels::EventType::CurrencyEvent, time.now.AddHours(30),
                         TimeSpan::FromDays(1))};
    EXPECT_FALSE(action.ReadyToTrigger(startupData, time)) << "not yet in its grace period";

    running = {MakeEvent(PetAndEndedEventActionTestsModels::EventType::CurrencyEvent, time.now.AddHours(2),
                         TimeSpan::FromDays(1))};
    ASSERT_TRUE(action.ReadyToTrigger(startupData, time));
    EXPECT_FALSE(action.ConditionPassed()) << "an empty wallet shows nothing";
    // The wallet is filled after readiness, so the condition has to read the balance when it is
    // asked and not when the event was picked.
    wallet->amount = 5;
    ASSERT_TRUE(action.ConditionPassed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(routine.MoveNext()) << "the conversion runs";
    // Until this flag is set the fake flow yields at each step, so the action's routine can't end
    // before the flow inside it does.
    conversionDone = true;
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(conversions, 1);
}

TEST_F(EndedEventActionTest, AnEndedCostumeEventIsSummarisedOnceWithinSevenDays) {
    ActionCompletedGameplayTOFCostumeEvent action(services);
    // Each event fails a single test: the first has the right type but ended 8 days ago, the
    // second is recent enough but of another type.
    disabled = {MakeEvent(PetAndEndedEventActionTestsModels::EventType::GameplayTOFCostumeEvent, time.now.AddDays(-8)),
                MakeEvent(PetAndEndedEventActionTestsModels::EventType::TOFCostumeEvent, time.now.AddDays(-1))};
    EXPECT_FALSE(action.ReadyToTrigger(startupData, time)) << "ended 8 days ago, or another type";
    EXPECT_FALSE(action.ConditionPassed());

    // Six days is inside the limit of seven. The two unsuitable events stay in the list, so the
    // action must pass over them to find this one.
    disabled.push_back(
        MakeEvent(PetAndEndedEventActionTestsModels::EventType::GameplayTOFCostumeEvent, time.now.AddDays(-6)));
    ASSERT_TRUE(action.ReadyToTrigger(startupData, time));
    ASSERT_TRUE(action.ConditionPassed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(disabled.empty()) << "the ended events are cleared after the summary";
    // A new action carries nothing over from the first, so its refusal comes from the emptied
    // list.
    ActionCompletedGameplayTOFCostumeEvent next(services);
    EXPECT_FALSE(next.ReadyToTrigger(startupData, time));
}

class PetActionTest : public ::testing::Test {
protected:
    PetActionTest() {
        // Preferences outlive a fixture, so the key is removed before each test as well as in the
        // destructor; a leftover list of seen deaths would change what a dead pet does.
        Engine::PlayerPrefs::DeleteKey(HatchlingDeathViews::PreferenceKey);
        auto held = std::make_shared<PetActionServices>();
        held->HasBackendPlayer = [] { return true; };
        held->IsServerTimeSynced = [this] { return synced; };
        held->AutoPopCrib = [] { return true; };
        held->HatchlingState = [this] { return state; };
        held->HatchlingId = [] { return std::optional<int64_t>(42); };
        held->ShowHatchlingCrib = [this](std::shared_ptr<StartupParams>) -> Engine::Routine {
            ++cribs;
            co_return;
        };
        services = held;
    }
    ~PetActionTest() override { Engine::PlayerPrefs::DeleteKey(HatchlingDeathViews::PreferenceKey); }

    Engine::EngineLoop loop;
    bool synced = true;
    HatchlingState state = HatchlingState::Fed;
    int cribs = 0;
    std::shared_ptr<const PetActionServices> services;
};

TEST_F(PetActionTest, ASadPetAlwaysOpensTheCribADeadOneOnlyUntilItsDeathWasSeen) {
    ActionHatchlingSad sad(services);
    struct Case {
        HatchlingState state;
        bool seen;
        bool opens;
    };
    const Case cases[] = {{HatchlingState::Sad, false, true},  {HatchlingState::Sad, true, true},
                          {HatchlingState::Dead, false, true}, {HatchlingState::Dead, true, false},
                          {HatchlingState::Fed, false, false}, {HatchlingState::Dying, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + (c.seen ? 1 : 0));
        // The pet's id is 42. The unseen list holds 421, which begins with the same digits, so the
        // ids must be compared whole: a plain text search for 42 would take the death as seen.
        Engine::PlayerPrefs::SetString(HatchlingDeathViews::PreferenceKey, c.seen ? "7;42" : "7;421");
        state = c.state;
        EXPECT_EQ(sad.ConditionPassed(), c.opens);
    }
    // The last case left the pet in a state that doesn't open the crib, yet the routine still
    // shows it: the decision belongs to ConditionPassed, and Execute doesn't repeat it.
    Engine::Routine routine = sad.Execute(std::make_shared<StartupActionContext>());
    while (routine.MoveNext()) {
    }
    EXPECT_EQ(cribs, 1);
    EXPECT_TRUE(HatchlingDeathViews::HasPlayerSeenHatchlingDeath(-1));
}

TEST_F(PetActionTest, NeitherPetActionRunsWithoutASynchronisedClock) {
    // A sad pet would open the crib by itself, so with this state the first refusal can only come
    // from the clock.
    state = HatchlingState::Sad;
    synced = false;
    EXPECT_FALSE(ActionHatchlingSad(services).ConditionPassed());
    EXPECT_FALSE(ActionHatchlingAutopopCrib(services).ConditionPassed());
    synced = true;
    EXPECT_TRUE(ActionHatchlingAutopopCrib(services).ConditionPassed());
}

// The action still applies, so the queue would run it; what is checked is that its routine ends on
// the first step without yielding.
TEST(InterstitialAdTest, TheBodyEndsAtOnceSinceNoAdvertisementCanShow) {
    ActionInterstitialAd action([] { return true; });
    ASSERT_TRUE(action.ConditionPassed());
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    EXPECT_FALSE(routine.MoveNext()) << "the start-up layer is not held for ever";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
