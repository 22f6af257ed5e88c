/*
 * Exercises the factories that build individual reward types, and the rewards themselves once they
 * are consumed, merged or written to a dictionary. The fixture's Build helper calls a factory
 * directly with a multiplier provider and a root factory, while some tests put the factory into a
 * RewardFactory registry to cover merging and rebuilding. Fakes stand in for inventories, events,
 * analytics and the pet, and record what reaches them. Rewards that are not handed their handler
 * find it through a LocatorSlot, which therefore has to be set up before Consume is called.
 */
#include <gtest/gtest.h>

#include "rewards/factory/RewardFactory.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "rewards/ports/store/BillingRewardFactories.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/screens/BirdKeyRewards.h"
#include "rewards/screens/FoodReward.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/UIHelperFakes.h"

namespace {

using namespace RewardTesting;
namespace Events = ::Brask::Tezra::Events;
using Models::Events::EventType;

// Every type is tripled, so a factory that applies multipliers shows it.
class Tripled final : public Rewards::IRewardMultiplierProvider {
public:
    // Any multiplier above 1 would do. With 3, a reward asked with 4 would come out as 12 if its
    // factory applied the provider.
    int32_t GetMultiplier(RewardType) override { return 3; }
};

class FeatureRewardFactoryTest : public ::testing::Test {
protected:
    // Passes the fixture's multipliers and root on to Create, so a test states just what matters
    // to it. Without further arguments the data is empty and the source is LevelPickup.
    RewardPtr Build(Rewards::UI::IInnerRewardFactory& factory, RewardType type, int32_t amount,
                    const RewardData& data = {}, RewardSource source = RewardSource::LevelPickup) {
        return factory.Create(type, amount, data, source, multipliers, root);
    }

    // Shared with the factories under test, so texts added by a test before it reads a name or
    // description are the ones found.
    std::shared_ptr<::Brask::Tezra::UI::Tests::TableLocalization> localization =
        std::make_shared<::Brask::Tezra::UI::Tests::TableLocalization>();
    Tripled multipliers;
    // Has no inner factories registered. It satisfies Create's last parameter; tests that need a
    // working registry build their own.
    Rewards::RewardFactory root{std::make_shared<RecordingReplacementController>(), {}};
};

TEST_F(FeatureRewardFactoryTest, EachFactoryClaimsItsOneTypeAndIgnoresMultipliers) {
    struct Case {
        std::shared_ptr<Rewards::UI::IInnerRewardFactory> factory;
        RewardType type;
        int32_t expectedAmount;  // of a reward asked with 4
    };
    // The ticket factory gets null for its last two arguments, which is enough here because these
    // rewards are built but not consumed.
    const Case cases[] = {
        {std::make_shared<::Brask::Tezra::SeasonPass::SeasonPassTicketRewardFactory>(localization),
         RewardType::SeasonPass, 4},
        {std::make_shared<::Brask::Tezra::SeasonPass::SeasonPassPointsRewardFactory>(localization),
         RewardType::SeasonPassPoints, 4},
        {std::make_shared<::Brask::Tezra::RezidEdUrereru::JackpotEggShardsRewardFactory>(localization),
         RewardType::JackpotEggShards, 4},
        {std::make_shared<Events::TOFFloorRewardFactory>(localization), RewardType::TOFFloor, 4},
        {std::make_shared<Events::EventTicketRewardFactory>(std::make_shared<FakeEventController>(), localization,
                                                            nullptr, nullptr),
         RewardType::EventTicket, 4},
        {std::make_shared<::Brask::Tezra::BillingSystem::RandomFeatherRewardFactory>(), RewardType::RandomFeathers, 4},
    };
    // The trace names the reward type in a failure message. A null reward ends the whole test at
    // ASSERT_TRUE, so the cases after it are not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.type));
        EXPECT_EQ(c.factory->RewardTypes(), std::vector{c.type});
        RewardPtr reward = Build(*c.factory, c.type, 4);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->RewardType(), c.type);
        EXPECT_EQ(reward->Amount(), c.expectedAmount);
    }
}

// The points reward takes its description from a text with a placeholder: 30 in "{0} points" gives
// "30 points". The player's place is not known to the factory and is added afterwards with
// AddToDictionary.
TEST_F(FeatureRewardFactoryTest, SeasonPassRewardsCarryTheirTextsAndThePlayersPlace) {
    localization->texts["SeasonPass-Name"] = "Season Pass";
    localization->texts["SeasonPass-Quest-Screen-Unclaimed-Quest-Popup-Points-Message"] = "{0} points";
    ::Brask::Tezra::SeasonPass::SeasonPassPointsRewardFactory points(localization);
    auto reward = std::dynamic_pointer_cast<::Brask::Tezra::SeasonPass::SeasonPassPointsReward>(
        Build(points, RewardType::SeasonPassPoints, 30));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->RewardName(), "Season Pass");
    EXPECT_EQ(reward->RewardDescription(), "30 points");
    EXPECT_EQ(reward->RewardArtId(), "SeasonPassPoints");

    // The arguments are the current season points, the current tier and the next tiers by index.
    // They have to be set before ToDictionary for the dictionary to carry them.
    reward->AddToDictionary(120, 3, {{0, 100}, {1, 250}});
    RewardData data = reward->ToDictionary();
    EXPECT_EQ(Rewards::Unbox<RewardType>(data.at("RewardType")), RewardType::SeasonPassPoints);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("Amount")), 30);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("CurrentSeasonPoints")), 120);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("CurrentTier")), 3);
    // NextTiers is a nested dictionary with text keys, so the integer index 1 given above is
    // looked up as "1".
    RewardData tiers = Rewards::Unbox<RewardData>(data.at("NextTiers"));
    EXPECT_EQ(Rewards::Unbox<int32_t>(tiers.at("1")), 250);
    EXPECT_NO_THROW(Rewards::RewardDataJson::Serialize(data)) << "a queued points reward keeps its JSON form";

    ::Brask::Tezra::SeasonPass::SeasonPassTicketRewardFactory tickets(localization);
    RewardPtr ticket = Build(tickets, RewardType::SeasonPass, 1);
    EXPECT_EQ(ticket->RewardName(), "Season Pass");
    EXPECT_EQ(ticket->RewardDescription(), "");
    EXPECT_EQ(ticket->RewardArtId(), "SeasonPassTicket");
}

// Merging keeps the amounts but not the state attached to either side. The result is built anew
// with 40 + 60 = 100, so its description has to follow the new amount.
TEST_F(FeatureRewardFactoryTest, MergedSeasonPointsAreAFreshRewardOfTheSumWithoutThePlayersPlace) {
    localization->texts["SeasonPass-Quest-Screen-Unclaimed-Quest-Popup-Points-Message"] = "{0} points";
    // MergeRewards needs a registry that knows the points type, so this one is given the factory
    // that the fixture's root does not have.
    Rewards::RewardFactory factory{
        std::make_shared<RecordingReplacementController>(),
        {std::make_shared<::Brask::Tezra::SeasonPass::SeasonPassPointsRewardFactory>(localization)}};
    RewardPtr left = factory.CreateReward(RewardType::SeasonPassPoints, 40, RewardSource::SeasonPass);
    RewardPtr right = factory.CreateReward(RewardType::SeasonPassPoints, 60, RewardSource::SeasonPass);
    // Just the left reward gets a place, with 500 points and tier 4. The zeros and the empty tiers
    // expected of the merged reward show that it is not copied over.
    std::dynamic_pointer_cast<::Brask::Tezra::SeasonPass::SeasonPassPointsReward>(left)->AddToDictionary(500, 4,
                                                                                                         {{0, 100}});

    auto merged = std::dynamic_pointer_cast<::Brask::Tezra::SeasonPass::SeasonPassPointsReward>(
        factory.MergeRewards(left, right, RewardSource::SeasonPass, false));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->Amount(), 100);
    EXPECT_EQ(merged->RewardDescription(), "100 points");
    EXPECT_EQ(merged->CurrentSeasonPoints(), 0);
    EXPECT_EQ(merged->CurrentTier(), 0);
    EXPECT_TRUE(merged->NextTiers().empty());
}

// The identifier joins bird and pack with a hyphen, and the amount is fixed: asking for 7 still
// yields 1, in the reward as well as in its dictionary.
TEST_F(FeatureRewardFactoryTest, SparklesComeFromBirdAndPackAndNeedBoth) {
    ::Brask::Tezra::Flock::SparklesRewardFactory sparkles(localization);
    RewardData data;
    data.insert_or_assign("BirdId", Box("LyssaBird"));
    data.insert_or_assign("PackName", Box("Comet"));
    RewardPtr reward = Build(sparkles, RewardType::Sparkles, 7, data);
    auto identified = std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(reward);
    ASSERT_TRUE(identified);
    EXPECT_EQ(identified->Identifier(), "LyssaBird-Comet");
    EXPECT_EQ(reward->Amount(), 1) << "always one pack";
    // No text is set for this test, so the name expected is the localization key itself.
    EXPECT_EQ(reward->RewardName(), "SeasonPass-Purchase-Popup-SparklePack-Subtitle");
    RewardData back = reward->ToDictionary();
    EXPECT_EQ(Rewards::Unbox<int32_t>(back.at("Amount")), 1);
    EXPECT_EQ(Rewards::Unbox<std::string>(back.at("PackName")), "Comet");

    // BirdId stays in place, so the exception comes from the missing pack alone. It is thrown
    // while the reward is being built, not later when the identifier is read.
    data.erase("PackName");
    EXPECT_THROW(Build(sparkles, RewardType::Sparkles, 1, data), Runtime::KeyNotFoundException);
}

// Threshold 10; every full set of shards is one egg.
class FakeShardsInventory final : public ::Brask::Tezra::RezidEdUrereru::IJackpotEggShardsInventoryHandler {
public:
    bool IsEventRunning() override { return running; }
    int32_t GetShardsThreshold() override { return 10; }
    int32_t GetCurrentShards() override { return shards; }
    // Adds the new shards to those held, turns full tens into eggs and keeps the remainder.
    // Holding 8 and receiving 15 makes 23, which returns 2 eggs and leaves 3 shards.
    int32_t ConsumeShards(int32_t amount, Rewards::RewardSourceInfoPtr) override {
        const int32_t eggs = (shards + amount) / 10;
        shards = (shards + amount) % 10;
        return eggs;
    }
    bool running = true;
    int32_t shards = 8;
};

// Consume stores its outcome in the reward's public fields, where it can be read after the
// callback: the shards before, the eggs won, the shards left and the threshold.
TEST_F(FeatureRewardFactoryTest, ShardsAreStoredOnlyWhileTheirEventRuns) {
    auto inventory = std::make_shared<FakeShardsInventory>();
    // The factory is given nothing but the localization, so the reward reaches the inventory
    // through this slot.
    LocatorSlot<::Brask::Tezra::RezidEdUrereru::IJackpotEggShardsInventoryHandler> slot(inventory);
    localization->texts["JackpotEggShards-Name"] = "Egg Shards";
    ::Brask::Tezra::RezidEdUrereru::JackpotEggShardsRewardFactory factory(localization);
    auto source = std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup);

    auto reward = std::dynamic_pointer_cast<::Brask::Tezra::RezidEdUrereru::JackpotEggShardsReward>(
        Build(factory, RewardType::JackpotEggShards, 15));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->RewardName(), "Egg Shards");
    int consumed = 0;
    reward->Consume(source, [&](RewardPtr given, bool ok) {
        EXPECT_EQ(given, reward);
        EXPECT_TRUE(ok);
        ++consumed;
    });
    // The count is checked straight after Consume, so the callback has to have run by the time the
    // call returns.
    EXPECT_EQ(consumed, 1);
    // This is the count from before the shards were added. It has to be read ahead of
    // ConsumeShards, which overwrites it with the remainder.
    EXPECT_EQ(reward->PreviousAmount, 8);
    EXPECT_EQ(reward->ReceivedEggs, 2);
    EXPECT_EQ(reward->CurrentAmount, 3);
    EXPECT_EQ(reward->ShardsThreshold, 10);

    // The same inventory is kept and still holds 3 shards. With the event stopped, 15 more must
    // neither change that count nor produce eggs.
    inventory->running = false;
    auto idle = std::dynamic_pointer_cast<::Brask::Tezra::RezidEdUrereru::JackpotEggShardsReward>(
        Build(factory, RewardType::JackpotEggShards, 15));
    idle->Consume(source, [&](RewardPtr, bool) { ++consumed; });
    EXPECT_EQ(consumed, 1) << "no callback without a running event";
    EXPECT_EQ(inventory->shards, 3);
    EXPECT_EQ(idle->ReceivedEggs, 0);
}

class FakeClanClimb final : public Events::IClanClimbProgressHandler {
public:
    // Returns a finished task, so the test can look at the submitted floors right after Consume
    // without waiting.
    Runtime::Task<void> SubmitProgressAsync(int32_t floors) override {
        submitted.push_back(floors);
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> submitted;
};

// Consuming a floor reward hands its amount to the clan climb handler. The reward does not report
// back through the callback, so a caller cannot wait for it to learn that the floors were
// submitted.
TEST_F(FeatureRewardFactoryTest, FloorsAreSubmittedToTheClanClimbWhenConsumed) {
    auto climb = std::make_shared<FakeClanClimb>();
    LocatorSlot<Events::IClanClimbProgressHandler> slot(climb);
    localization->texts["ClanClimbFloorRewardDescription"] = "Floors for your clan";
    Events::TOFFloorRewardFactory factory(localization);
    RewardPtr reward = Build(factory, RewardType::TOFFloor, 6);
    EXPECT_EQ(reward->RewardName(), "TOFFloor");
    EXPECT_EQ(reward->RewardArtId(), "TOFFloor");
    EXPECT_EQ(reward->RewardDescription(), "Floors for your clan");
    bool called = false;
    std::dynamic_pointer_cast<Rewards::IRewardConsumableBySystem>(reward)->Consume(
        std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup),
        [&](RewardPtr, bool) { called = true; });
    EXPECT_EQ(climb->submitted, std::vector<int32_t>{6});
    EXPECT_FALSE(called);
}

class FakeTicketData final : public Events::IEventTicketData {
public:
    int32_t Tickets() override { return tickets; }
    void SetTickets(int32_t value) override { tickets = value; }
    // The starting balance that the expected wallet numbers of the ticket tests are worked out
    // from.
    int32_t tickets = 5;
};

class FakeTicketEvents final : public Events::IEventTicketEvents {
public:
    // Notes the type asked for but returns the same event whatever it is. A test that cares about
    // the type therefore has to check the recorded list, not just the balance.
    Events::LiveEventPtr GetRunningEvent(EventType type) override {
        asked.push_back(type);
        return running;
    }
    std::shared_ptr<Events::IEventTicketData> GetEventTicketData(const Events::LiveEvent&) override { return data; }
    // Null until a test sets it, which stands for no running event.
    Events::LiveEventPtr running;
    // One balance serves whichever event is asked about, so gains from consecutive Consume calls
    // add up.
    std::shared_ptr<FakeTicketData> data = std::make_shared<FakeTicketData>();
    std::vector<EventType> asked;
};

class RecordingTicketAnalytics final : public Events::IEventTicketRewardAnalyticsLogger {
public:
    void LogCurrencyChangeEvent(const std::string& source, const std::string& category, int32_t wallet, int32_t amount,
                                const std::string& eventType) override {
        // Joins the values in the order source, category, wallet, amount, event type, so that one
        // string comparison covers a whole call.
        logged.push_back(source + "|" + category + "|" + std::to_string(wallet) + "|" + std::to_string(amount) + "|" +
                         eventType);
    }
    std::vector<std::string> logged;
};

// Follows the ticket's event type from the factory to the wallet. The factory settles the type
// when the reward is built, from the replacement event in the controller, and Consume then looks
// for a running event of that type.
TEST_F(FeatureRewardFactoryTest, TicketsGoToTheEventTheReplacementEventNames) {
    auto controller = std::make_shared<FakeEventController>();
    auto analytics = std::make_shared<RecordingTicketAnalytics>();
    Events::EventTicketRewardFactory factory(controller, localization, analytics, nullptr);

    // Without a replacement event the tickets are the jetpack run's.
    auto jetpack = std::dynamic_pointer_cast<Events::EventTicketReward>(Build(factory, RewardType::EventTicket, 2));
    ASSERT_TRUE(jetpack);
    EXPECT_EQ(jetpack->EventType(), EventType::JetpackRun);
    EXPECT_EQ(jetpack->RewardArtId(), "JetpackRunTicket");
    EXPECT_EQ(jetpack->RewardName(), "JetpackRun-Ticket-Reward-Name");

    auto replacement = std::make_shared<Models::Events::RewardReplacementEventConfiguration>();
    Models::Rewards::Reward named;
    // The first entry names the event type and the second has no influence on it.
    named.RewardData = {"BracketTournament", "ignored"};
    replacement->SetReplacementReward(named);
    controller->events = {MakeEvent(EventType::RewardReplacement, replacement, Runtime::DateTime::MaxValue())};
    auto reward = std::dynamic_pointer_cast<Events::EventTicketReward>(Build(factory, RewardType::EventTicket, 3));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->EventType(), EventType::BracketTournament);
    EXPECT_EQ(reward->ToDictionary().size(), 2u) << "nothing of the event type is kept";
    // Rebuilt from its dictionary by the registry, a reward takes its event type from the events running now.
    Rewards::RewardFactory registry(
        std::make_shared<RecordingReplacementController>(),
        {std::make_shared<Events::EventTicketRewardFactory>(controller, localization, analytics, nullptr)});
    // The dictionary comes from the jetpack reward, built before the replacement event was set.
    // Its amount of 2 survives the round trip, while its event type becomes BracketTournament
    // because the factory asks the controller again.
    auto rebuilt = std::dynamic_pointer_cast<Events::EventTicketReward>(
        registry.CreateReward(jetpack->ToDictionary(), RewardSource::Bundle));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->EventType(), EventType::BracketTournament);
    EXPECT_EQ(rebuilt->Amount(), 2);

    auto events = std::make_shared<FakeTicketEvents>();
    LocatorSlot<Events::IEventTicketEvents> slot(events);
    auto source = std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle);
    // No event is running yet, so the balance stays at 5 and nothing goes to analytics. Consuming
    // the same reward again below does credit it, so this attempt does not use it up.
    reward->Consume(source, {});
    EXPECT_EQ(events->data->tickets, 5) << "no running event of the type: the tickets are lost";
    EXPECT_TRUE(analytics->logged.empty());

    // This event was made as a RewardReplacement, which the fake does not compare with the
    // requested type. The check on the last type asked is what proves the lookup.
    events->running = controller->events.front();
    reward->Consume(source, {});
    EXPECT_EQ(events->asked.back(), EventType::BracketTournament);
    EXPECT_EQ(events->data->tickets, 8);
    EXPECT_EQ(reward->EventAmount(), 8);
    // The wallet figure is the balance before the gain: 5 is logged although the 3 tickets have
    // already brought it to 8. The next call accordingly logs 8 and ends at 11.
    EXPECT_EQ(analytics->logged, std::vector<std::string>{"Bundle|Bundle|5|3|BracketTournament"});

    // A source is counted under the change type of its name.
    reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup), {});
    EXPECT_EQ(analytics->logged.back(), "LevelPickup|LevelPickup|8|3|BracketTournament");
    EXPECT_EQ(reward->EventAmount(), 11);

    // One without a namesake change type is counted as undefined, and that is logged as an error.
    ::TestSupport::ExpectLoggedErrors expected;
    // Started just before the last Consume, so that the error it finds belongs to the BonusRun
    // source and not to an earlier call.
    LogCapture log;
    reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::BonusRun), {});
    EXPECT_EQ(analytics->logged.back(), "BonusRun|Undefined|11|3|BracketTournament");
    EXPECT_TRUE(log.Contains(::Engine::LogType::Error,
                             "The reward source BonusRun hasn't a corresponding value in InventoryChangeType with the "
                             "same name. Please add it! InventoryChangeType.Undefined will be used as fallback."));
}

// A name that matches no event type does not stop the reward from being built. The factory falls
// back to JetpackRun and logs one warning, so a misspelt configuration still gives the player a
// ticket reward.
TEST_F(FeatureRewardFactoryTest, TicketsOfAnUnnamedEventTypeGoToTheJetpackRunWithAWarning) {
    auto controller = std::make_shared<FakeEventController>();
    Events::EventTicketRewardFactory factory(controller, localization, std::make_shared<RecordingTicketAnalytics>(),
                                             nullptr);
    // Only the exact member name selects an event type.
    for (const std::string name : {"", "bracketTournament", "BracketTournament ", "5", "NoSuchEvent"}) {
        auto replacement = std::make_shared<Models::Events::RewardReplacementEventConfiguration>();
        Models::Rewards::Reward named;
        named.RewardData = {name};
        replacement->SetReplacementReward(named);
        controller->events = {MakeEvent(EventType::RewardReplacement, replacement, Runtime::DateTime::MaxValue())};
        // A new capture for each name keeps the warning count at one per build instead of adding
        // up over the loop.
        LogCapture log;
        auto reward = std::dynamic_pointer_cast<Events::EventTicketReward>(Build(factory, RewardType::EventTicket, 1));
        ASSERT_TRUE(reward) << name;
        EXPECT_EQ(reward->EventType(), EventType::JetpackRun) << name;
        EXPECT_EQ(log.Count(::Engine::LogType::Warning), 1u) << name;
    }
}

// Covers the two gaps a ticket reward has to survive on Consume: without an event it warns and
// leaves the balance alone, and without a source it still credits the tickets.
TEST_F(FeatureRewardFactoryTest, TicketsWithoutARunningEventAreDroppedWithAWarningAndASourcelessGainIsUndefined) {
    auto controller = std::make_shared<FakeEventController>();
    auto analytics = std::make_shared<RecordingTicketAnalytics>();
    Events::EventTicketRewardFactory factory(controller, localization, analytics, nullptr);
    auto reward = std::dynamic_pointer_cast<Events::EventTicketReward>(Build(factory, RewardType::EventTicket, 2));
    ASSERT_TRUE(reward);
    auto events = std::make_shared<FakeTicketEvents>();
    LocatorSlot<Events::IEventTicketEvents> slot(events);
    {
        LogCapture log;
        reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle), {});
        EXPECT_EQ(log.Count(::Engine::LogType::Warning), 1u);
        EXPECT_EQ(events->data->tickets, 5);
    }
    // The configuration is a typed null pointer, since crediting tickets here needs an event but
    // nothing from its configuration.
    events->running =
        MakeEvent(EventType::JetpackRun, std::shared_ptr<Models::Events::RewardReplacementEventConfiguration>(),
                  Runtime::DateTime::MaxValue());
    // With no source to name, both source and category are logged as Undefined. The balance goes
    // from 5 to 7, and 5 is the wallet figure logged.
    reward->Consume(nullptr, {});
    EXPECT_EQ(events->data->tickets, 7);
    ASSERT_EQ(analytics->logged.size(), 1u);
    EXPECT_EQ(analytics->logged[0], "Undefined|Undefined|5|2|JetpackRun");
}

// Plays both the event sink and the source of player state, so one object can be passed for the
// two constructor arguments of the logger under test.
class RecordingAnalytics final : public ::Brask::Tezra::Analytics::IAnalyticsLogger,
                                 public ::Brask::Tezra::Analytics::IPlayerStateAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    // Keeps the latest event alone. The parameters hide the members of the same names, so the
    // assignments need this->.
    void LogEvent(const std::string& name, const ::Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        this->name = name;
        this->fields = fields;
    }
    // Adds one recognisable field. Finding it in the logged event shows that the logger had the
    // player state filled in as well as its own fields.
    void SetPlayerState(::Brask::Tezra::Analytics::AnalyticsFields& fields) override { fields.Add("level", "12"); }
    std::string name;
    ::Brask::Tezra::Analytics::AnalyticsFields fields;
};

TEST(EventTicketRewardAnalyticsLoggerTest, LogsTheTicketGainAsACurrencyChange) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    Events::EventTicketRewardAnalyticsLogger logger(analytics, analytics);
    logger.LogCurrencyChangeEvent("Mailbox", "Gift", 5, 3, "JetpackRun");
    EXPECT_EQ(analytics->name, "currency_change");
    // The ticket gain reuses general currency field names: delta_gems carries the 3 tickets
    // gained, details the wallet of 5, and context the source. The currency type is the event type
    // followed by "_ticket".
    const ::Brask::Tezra::Analytics::AnalyticsFields expected{
        {"level", "12"},           {"currency_type", "JetpackRun_ticket"},
        {"change_type", "Gained"}, {"delta_gems", "3"},
        {"details", "5"},          {"context", "Mailbox"},
        {"category", "Gift"}};
    EXPECT_EQ(analytics->fields, expected);
}

// This reward exists to be displayed. Its type, amount and art id can be read, but asking for its
// name or dictionary throws, so it cannot be stored and rebuilt the way other rewards are.
TEST_F(FeatureRewardFactoryTest, RandomFeathersAreShownByTypeAmountAndArtOnly) {
    ::Brask::Tezra::BillingSystem::RandomFeatherRewardFactory factory;
    RewardPtr reward = Build(factory, RewardType::RandomFeathers, 40, {}, RewardSource::Bundle);
    EXPECT_EQ(reward->Amount(), 40);
    EXPECT_EQ(reward->RewardArtId(), "RandomFeathers");
    EXPECT_THROW(reward->RewardName(), Runtime::NotImplementedException);
    EXPECT_THROW(reward->ToDictionary(), Runtime::NotImplementedException);
    // The cast has to succeed for this check to work: the reward does offer the consumable
    // interface, and it is the call to Consume that throws.
    EXPECT_THROW(std::dynamic_pointer_cast<Rewards::IRewardConsumableBySystem>(reward)->Consume(
                     std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle), {}),
                 Runtime::NotImplementedException);
}

// Writes both kinds of key into one list, marked "core" or "guest", so a single comparison checks
// the method used, the amount, the change type and the order of the calls.
class KeyRing final : public ::Brask::Tezra::Player::IPlayerDataBirdsController {
public:
    void GiveBirdKeys(int32_t amount, ::Brask::Tezra::Player::InventoryChangeType type) override {
        given.push_back("core " + std::to_string(amount) + " " + Runtime::EnumToString(type));
    }
    void GiveExtraBirdKeys(int32_t amount, ::Brask::Tezra::Player::InventoryChangeType type,
                           const std::string& identifier) override {
        given.push_back("guest " + std::to_string(amount) + " " + Runtime::EnumToString(type) + " " + identifier);
    }
    void UnlockBird(const std::string&, ::Brask::Tezra::Player::Ports::Game::BirdUnlockSource) override {}
    std::vector<std::string> given;
};

// Two rewards share the key ring. Ordinary keys pick their look from the source and report back
// when consumed, while guest keys pick it from their identifier and do not.
TEST_F(FeatureRewardFactoryTest, BirdKeysShowTheirLookAndGoToThePlayersBirds) {
    namespace Screens = Rewards::Screens;
    auto keys = std::make_shared<KeyRing>();
    // Without master data the built-in configuration cages the keys of bundles only.
    auto bundled =
        std::make_shared<Screens::BirdKeyReward>(1, RewardSource::Bundle, keys, localization, nullptr, nullptr);
    auto picked =
        std::make_shared<Screens::BirdKeyReward>(3, RewardSource::LevelPickup, keys, localization, nullptr, nullptr);
    EXPECT_EQ(bundled->GetVariantId(), "key_with_cage");
    EXPECT_EQ(picked->GetVariantId(), "key_only");
    // The key for the name depends on the amount, singular for 1 and plural for 3. No texts are
    // set, so the keys themselves come back.
    EXPECT_EQ(bundled->RewardName(), "Bird-Key");
    EXPECT_EQ(picked->RewardName(), "Bird-Keys");
    // The type is held here as text, whereas the season points dictionary holds the enum value.
    // Code that reads reward dictionaries has to expect both forms.
    EXPECT_EQ(Rewards::Unbox<std::string>(picked->ToDictionary().at("RewardType")), "BirdKey");

    int consumed = 0;
    bundled->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle),
                     [&](RewardPtr reward, bool ok) {
                         EXPECT_EQ(reward, bundled);
                         EXPECT_TRUE(ok);
                         ++consumed;
                     });
    EXPECT_EQ(consumed, 1);

    Screens::ExtraBirdKeyReward anyGuest(1, "", keys, localization, nullptr);
    Screens::ExtraBirdKeyReward named(2, "LyssaBird", keys, localization, nullptr);
    EXPECT_EQ(anyGuest.GetVariantId(), "ExtraBirdKey");
    EXPECT_EQ(named.GetVariantId(), "PrioritizedExtraBirdKey");
    EXPECT_EQ(named.RewardName(), "ExtraBird-Keys");
    // The bird's name is kept under Identifier, and the same name is passed on to
    // GiveExtraBirdKeys when the key is consumed.
    EXPECT_EQ(Rewards::Unbox<std::string>(named.ToDictionary().at("Identifier")), "LyssaBird");
    // A source without a namesake change type counts as undefined (and is logged).
    named.Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup),
                  [&](RewardPtr, bool) { ++consumed; });
    EXPECT_EQ(consumed, 1) << "the guest key reward does not call back";
    // Both change types carry the name of the source they were consumed with, Bundle for the first
    // and LevelPickup for the second.
    EXPECT_EQ(keys->given, (std::vector<std::string>{"core 1 Bundle", "guest 2 LevelPickup LyssaBird"}));
}

// Acts as the claiming service and as the food counter in one object, so an accepted claim is
// visible in the count that is read afterwards.
class FakePet final : public ::Brask::Tezra::Hatchling::IHatchlingAdapter,
                      public ::Brask::Tezra::Hatchling::IFoodProvider {
public:
    // Raises the food before calling back, so whoever reads the count inside the callback already
    // sees 13. The gain is a fixed 3, whatever the number of ids, and a refused claim leaves the
    // count as it was.
    void ClaimFoodsAsync(std::vector<Runtime::Guid> ids, std::function<void(bool)> onDone) override {
        claimed = ids;
        if (answer) food += 3;
        onDone(answer);
    }
    void ClaimFoodAsync(Runtime::Guid, std::function<void(bool)>) override {}
    Runtime::Task<void> CheckDailyFoodAsync(bool, bool) override { return Runtime::CompletedTask(); }
    int32_t GetCurrentFood() override { return food; }
    bool answer = true;
    int32_t food = 10;
    std::vector<Runtime::Guid> claimed;
};

// Consume passes the claim ids to the pet, forwards its answer to the caller and sends an update
// for the food bar. The caller is told about a refused claim too, with false.
TEST_F(FeatureRewardFactoryTest, FoodIsClaimedThroughThePetAndTheBarCountsUpAfterwards) {
    auto pet = std::make_shared<FakePet>();
    auto events = std::make_shared<TestEventManager>();
    std::vector<std::pair<int32_t, int32_t>> bar;
    // From is optional in the update. The -1 makes a missing start value visible, as it cannot be
    // mistaken for a real food count in this test.
    events->RegisterHandler<::Brask::Tezra::Profile::UpdateFoodVisually>(
        [&](const ::Brask::Tezra::Profile::UpdateFoodVisually& update) {
            bar.emplace_back(update.From.value_or(-1), update.To);
        });
    const auto g1 = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // The pet is passed twice, once for claiming and once for the current food.
    auto food = std::make_shared<Rewards::Screens::FoodReward>(3, std::vector{g1, Runtime::Guid::Empty()}, pet,
                                                               localization, pet, events);
    EXPECT_EQ(food->RewardName(), "Hatchling-Apples");
    // The ids are written as one comma-separated text in their original order, and the empty id is
    // kept, not skipped.
    EXPECT_EQ(Rewards::Unbox<std::string>(food->ToDictionary().at("ClaimIds")),
              g1.ToString() + ",00000000-0000-0000-0000-000000000000");

    std::vector<bool> answers;
    auto source = std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup);
    food->Consume(source, [&](RewardPtr reward, bool ok) {
        EXPECT_EQ(reward, food);
        answers.push_back(ok);
    });
    EXPECT_EQ(pet->claimed, food->ClaimIds());
    pet->answer = false;
    food->Consume(source, [&](RewardPtr, bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // Both updates fit a start of the current food less the reward's amount. After the accepted
    // claim the count is 13, so the bar runs from 13 - 3 = 10 to 13. The refused claim leaves 13
    // unchanged and so sends the same pair again.
    EXPECT_EQ(bar, (std::vector<std::pair<int32_t, int32_t>>{{10, 13}, {10, 13}}));
}

}  // namespace
