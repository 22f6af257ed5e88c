/*
 * Checks when the install milestones are sent and what is remembered about them, by sending game
 * events over a test bus to trackers built by IdfaFactory. The trackers read the configuration,
 * the stored section and the flock power, and pass their milestones to a dispatcher whose
 * PostInstallEventArgs the fixture records. Time is under the test's control: the server clock is
 * set by hand and waits run when the test tells the scheduler to. A test changes configuration and
 * stored data first and then calls Connect(). The last test covers merging two stored copies
 * without any trackers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/partners/IdfaTrackers.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra::Backend::IdfaAnalytics;
using Brask::Tezra::Analytics::PostInstallEventArgs;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Hands out the same data object each time, so a test can prepare it before Connect() and see what
// the trackers wrote to it.
class MilestoneTrackerTestsSection final : public IdfaPersistentDataProvider {
public:
    std::shared_ptr<IdfaPersistentData> Value() const override { return data; }
    std::shared_ptr<IdfaPersistentData> data = std::make_shared<IdfaPersistentData>();
};

// Lets a test set the total power directly. The overloads that take arguments return 0, so the
// milestone can be reached only through the one without arguments.
class MilestoneTrackerTestsFlockPower final : public Brask::Tezra::Flock::ITotalFlockPowerCalculator {
public:
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    int32_t power = 0;
};

// The clock and the install date start out equal, so no time has passed since the install until a
// test moves the clock. The recorder joins the bus before any tracker does and therefore misses no
// milestone.
class MilestoneTrackerTests : public ::testing::Test {
protected:
    MilestoneTrackerTests() {
        serverTime->SetNow(installed);
        section->data->InstallDate = installed;
        sent = bus->Record<PostInstallEventArgs>();
    }

    // Kept apart from the constructor so that a test can still change the configuration and the
    // section. The dispatcher has to exist before the trackers, which are built with it, and
    // nothing listens to the bus until AddListeners has run.
    void Connect() {
        dispatcher = std::make_shared<IdfaEventDispatcher>(configuration, section, serverTime, bus, nullptr, nullptr);
        trackers = IdfaFactory::CreateTrackers(configuration, section, power, dispatcher, bus);
        for (auto& tracker : trackers) tracker->AddListeners();
    }
    // Reduces the recorded events to their ids, in sending order and with duplicates kept, so a
    // milestone sent twice would show.
    std::vector<std::string> Sent() const {
        std::vector<std::string> ids;
        for (const auto& e : *sent) ids.push_back(e.EventId);
        return ids;
    }

    const Runtime::DateTime installed{2024, 2, 3, 4, 5, 6, Runtime::DateTimeKind::Utc};
    // Holds the scheduler whose waits the tests run by hand.
    BackendTests::ManualDelays delays;
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<std::vector<PostInstallEventArgs>> sent;
    std::shared_ptr<FakeConfigurationDataProvider<IdfaConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<IdfaConfiguration>>();
    std::shared_ptr<MilestoneTrackerTestsSection> section = std::make_shared<MilestoneTrackerTestsSection>();
    std::shared_ptr<MilestoneTrackerTestsFlockPower> power = std::make_shared<MilestoneTrackerTestsFlockPower>();
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::MockServerTime> serverTime =
        std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<IdfaEventDispatcher> dispatcher;
    // Declared last and so destroyed first, while the bus, the dispatcher and the delays are still
    // there.
    std::vector<std::shared_ptr<IIdfaTracker>> trackers;
};

// The first id of each tracker is enough to fix the order. The tracker at index 5 covers ten saga
// levels, from PlayerProgress1 to PlayerProgress50.
TEST_F(MilestoneTrackerTests, TheFactoryBuildsTheEightTrackersInOrder) {
    Connect();
    std::vector<std::string> first;
    for (const auto& tracker : trackers) first.push_back(tracker->EventIds().front());
    EXPECT_EQ(first, (std::vector<std::string>{"idfa_dc_completed", "idfa_flockpower_reached", "idfa_iap_purchased",
                                               "idfa_shop_visited", "idfa_time_spent", "PlayerProgress1",
                                               "SpenderMadePurchase", "PurchaseAbove4ReferencePrice"}));
    EXPECT_EQ(trackers[5]->EventIds().size(), 10u);
    EXPECT_EQ(trackers[5]->EventIds().back(), "PlayerProgress50");
}

// A failed purchase sends nothing, and the second success neither sends the id again nor stores it
// a second time.
TEST_F(MilestoneTrackerTests, ASecondSuccessfulPurchaseKeepsOneSentId) {
    Connect();
    using Brask::Tezra::Billing::PurchaseOutcomeEventArgs;
    using Brask::Tezra::Billing::PurchaseStatus;
    bus->Send(PurchaseOutcomeEventArgs{"p0", "gems", PurchaseStatus::Failed});
    EXPECT_TRUE(Sent().empty());
    bus->Send(PurchaseOutcomeEventArgs{"p1", "gems", PurchaseStatus::Succeeded});
    bus->Send(PurchaseOutcomeEventArgs{"p2", "gems", PurchaseStatus::Succeeded});
    EXPECT_EQ(Sent(), std::vector<std::string>{"idfa_iap_purchased"});
    EXPECT_EQ(section->data->TrackedEvents, std::vector<std::string>{"idfa_iap_purchased"});
}

TEST_F(MilestoneTrackerTests, ShopVisitsCountOnEnteringExceptFromTheMainMenuButtonAndAutopop) {
    // Lowered before Connect() so that two counted visits reach the milestone.
    configuration->value.ShopVisitsRequired = 2;
    Connect();
    using Brask::Tezra::Shop::IAPScreenEntryPointType;
    using Brask::Tezra::Shop::ShopScreenLifecycleEventArgs;
    auto shopScreen = [](bool exiting, IAPScreenEntryPointType entryPoint) {
        ShopScreenLifecycleEventArgs e;
        e.Exiting = exiting;
        e.EntryPoint = entryPoint;
        return e;
    };
    bus->Send(shopScreen(false, IAPScreenEntryPointType::MainMenuShopButton));
    bus->Send(shopScreen(false, IAPScreenEntryPointType::Autopop));
    bus->Send(shopScreen(true, IAPScreenEntryPointType::None));
    EXPECT_EQ(section->data->TimesShopVisited, 0);
    // An entry point other than the two exempt ones counts, which takes the visits from 0 to 1,
    // still one short of the required 2.
    bus->Send(shopScreen(false, static_cast<IAPScreenEntryPointType>(7)));
    EXPECT_EQ(section->data->TimesShopVisited, 1);
    EXPECT_TRUE(Sent().empty());
    bus->Send(shopScreen(false, IAPScreenEntryPointType::None));
    EXPECT_EQ(Sent(), std::vector<std::string>{"idfa_shop_visited"});
    bus->Send(shopScreen(false, IAPScreenEntryPointType::None));
    EXPECT_EQ(section->data->TimesShopVisited, 3) << "visits still count once the milestone went";
}

// Level 11 has no milestone, and the second 10 finds its id already sent, so three finished runs
// give one event.
TEST_F(MilestoneTrackerTests, TheConfiguredSagaLevelsSendTheirMilestoneOnce) {
    Connect();
    for (int32_t level : {10, 11, 10}) bus->Send(SagaRunFinishedEventArgs{level});
    EXPECT_EQ(Sent(), std::vector<std::string>{"PlayerProgress10"});
}

// The events carry no power here; the tracker asks the calculator when one arrives. 7 is too
// little and 8 is enough, and two different event types are used to show that either can trigger
// the check.
TEST_F(MilestoneTrackerTests, TheFlockPowerMilestoneGoesWhenAnyFlockEventFindsEnoughPower) {
    Connect();
    power->power = 7;
    bus->Send(Brask::Tezra::Flock::CardLevelChangedEventArgs{});
    EXPECT_TRUE(Sent().empty());
    power->power = 8;
    bus->Send(Brask::Tezra::Costumes::CostumeChangedEventArgs{});
    EXPECT_EQ(Sent(), std::vector<std::string>{"idfa_flockpower_reached"});
}

// The limit is inclusive: a purchase exactly 86400 seconds (one day) after the install is still
// sent, and one a second later is dropped.
TEST_F(MilestoneTrackerTests, TheWindowEndsAfterTheConfiguredSecondsSinceInstall) {
    Connect();
    serverTime->SetNow(installed + Runtime::TimeSpan::FromSeconds(86400));
    bus->Send(Brask::Tezra::Player::SpenderMadePurchaseEventArgs{});
    serverTime->SetNow(installed + Runtime::TimeSpan::FromSeconds(86401));
    bus->Send(Brask::Tezra::Player::PurchaseAbove4ReferencePriceEventArgs{});
    EXPECT_EQ(Sent(), std::vector<std::string>{"SpenderMadePurchase"});
}

// Each step adds 30 seconds, so 40 steps give 1200 seconds, or 20 minutes, and the milestone goes
// with the last of them.
TEST_F(MilestoneTrackerTests, PlayTimeIsCountedInStepsUntilTheConfiguredMinutes) {
    Connect();
    int steps = 0;
    while (Sent().empty() && steps < 100) steps += static_cast<int>(delays.scheduler->RunPending());
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(section->data->SecondsPlayedSinceInstall, 1200);
    EXPECT_EQ(Sent(), std::vector<std::string>{"idfa_time_spent"});
    EXPECT_EQ(delays.scheduler->requested.front(), Runtime::TimeSpan::FromSeconds(30).Ticks());
    EXPECT_TRUE(delays.scheduler->pending.empty()) << "the counter stops once it sent";
}

// A configured step of 0 falls back to 30 seconds. The stored 5000 seconds are already past the
// 1200 needed, yet nothing is sent on connecting; the first wait has to pass, which brings the
// total to 5030, and then the milestone goes.
TEST_F(MilestoneTrackerTests, AStepOfZeroSecondsCountsInTheDefaultStepAndTheFirstWaitAlwaysHappens) {
    configuration->value.TimeSpentTickIntervalInSeconds = 0;
    section->data->SecondsPlayedSinceInstall = 5000;
    Connect();
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(delays.scheduler->requested.size(), 1u);
    EXPECT_EQ(delays.scheduler->requested.front(), Runtime::TimeSpan::FromSeconds(30).Ticks());
    delays.scheduler->RunPending();
    EXPECT_EQ(section->data->SecondsPlayedSinceInstall, 5030);
    EXPECT_EQ(Sent(), std::vector<std::string>{"idfa_time_spent"});
}

// A wait is still pending when the trackers go. Running it afterwards must not add seconds to the
// section, which outlives them.
TEST_F(MilestoneTrackerTests, DestroyingTheTrackersStopsTheCounterAndTheListeners) {
    Connect();
    trackers.clear();
    delays.scheduler->RunPending();
    EXPECT_EQ(section->data->SecondsPlayedSinceInstall, 0);
    EXPECT_EQ(bus->HandlerCount(), 1u) << "only the test's own recorder is left";
}

// Resolve compares the seconds played and returns one of the two objects itself, so the checks
// compare pointers. Against 300 local seconds, 200 loses, 300 ties and keeps the local copy, and
// 301 wins.
TEST(MilestoneSectionTests, TheCopyWithMoreSecondsPlayedWinsAndUnknownKeysSurvive) {
    auto local = std::make_shared<IdfaPersistentData>(
        Runtime::Json::Deserialize<IdfaPersistentData>(R"({"SecondsPlayedSinceInstall":300,"Future":1})"));
    auto remote = std::make_shared<IdfaPersistentData>();
    remote->SecondsPlayedSinceInstall = 200;
    remote->TrackedEvents = {"idfa_iap_purchased", "PlayerProgress1"};
    EXPECT_EQ(local->Resolve(remote), local) << "fewer seconds lose even with more sent ids";
    auto tie = std::make_shared<IdfaPersistentData>();
    tie->SecondsPlayedSinceInstall = 300;
    EXPECT_EQ(local->Resolve(tie), local);
    auto ahead = std::make_shared<IdfaPersistentData>();
    ahead->SecondsPlayedSinceInstall = 301;
    EXPECT_EQ(local->Resolve(ahead), ahead);
    // The winner never had this key; Resolve carried it over from the losing local copy.
    EXPECT_NE(Runtime::Json::Serialize(*ahead).find("\"Future\":1"), std::string::npos);

    const std::string text = Runtime::Json::Serialize(*local);
    EXPECT_NE(text.find("\"Future\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"TrackedEvents\":[]"), std::string::npos) << text;
}

}  // namespace
