/*
 * Checks the event currency wallet, its stored JSON form, the analytics reports sent about it, and
 * the reward that pays into it. The fixture listens on one event bus and copies what passes over
 * it into two lists, which the tests then compare by position. Wallet, analytics and reward are
 * all given that same bus, so a signal from any of them ends up in those lists. The last test goes
 * through the event controller instead of the fixture's wallet, to show that the reward changes
 * the wallet stored for the event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/currency/CurrencyEventAnalytics.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "events/currency/CurrencyEventComponents.h"
#include "events/currency/CurrencyEventData.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/classes/RewardClasses.h"
#include "game/orchestration/events/EventManager.h"
#include "player/sections/events/core/EventDataClassMapping.h"
#include "player/sections/events/core/EventDataClasses.h"
#include "rewards/core/IReward.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events::Currency {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using ::Brask::Tezra::Player::InventoryChangeEventArgs;
using ::Brask::Tezra::Player::InventoryChangeType;

// Each test gets its own bus, wallet and empty lists, so counts such as "one change" start from
// zero. The handlers hold a plain pointer to the fixture, which is valid because the fixture
// outlives the test body that triggers them.
class CurrencyEventDataTest : public ::testing::Test {
protected:
    CurrencyEventDataTest() {
        // Besides the event's own values, the handler reads the fixture wallet's amount at the
        // moment of the signal. That third value shows whether the signal came before or after the
        // amount was lowered.
        bus->RegisterHandler<EventCurrencyChanged>([this](const EventCurrencyChanged& e) {
            changes.push_back({e.NewValue, e.Animate, wallet->CurrencyAmount()});
        });
        bus->RegisterHandler<InventoryChangeEventArgs>(
            [this](const InventoryChangeEventArgs& e) { reports.push_back(e); });
        wallet->SetEventManager(bus);
    }

    // One currency signal as seen by the handler. The last field comes from the fixture's wallet,
    // so it has meaning only where that wallet is the sender.
    struct Change {
        int32_t newValue;
        bool animate;
        int32_t amountDuringSignal;
    };
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<CurrencyEventData> wallet = std::make_shared<CurrencyEventData>();
    std::vector<Change> changes;
    std::vector<InventoryChangeEventArgs> reports;
};

TEST_F(CurrencyEventDataTest, ConsumingSignalsBeforeItLowersAndCountsThePurchase) {
    // The wallet goes from 0 to 10, and buying item 3 for 10 brings it back to 0, so a price equal
    // to the whole amount is accepted.
    wallet->AddCurrencyAmount(10);
    EXPECT_TRUE(changes.empty());  // adding sends nothing
    EXPECT_EQ(wallet->GetItemPurchasedCount(3), 0);
    EXPECT_TRUE(wallet->Consume(3, 10));
    EXPECT_EQ(wallet->CurrencyAmount(), 0);
    EXPECT_EQ(wallet->GetItemPurchasedCount(3), 1);
    // Asserted rather than expected, because the lines below index the list and must not run when
    // it is empty.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].newValue, 0);
    EXPECT_TRUE(changes[0].animate);
    // The signal already carries the new value 0 while the wallet still reads 10. A listener that
    // wants the new amount must take it from the event and not from the wallet.
    EXPECT_EQ(changes[0].amountDuringSignal, 10);

    // With 0 left, a price of 1 is refused, and a refusal leaves the purchase count and the list
    // of signals as they were.
    EXPECT_FALSE(wallet->Consume(3, 1));
    EXPECT_EQ(wallet->GetItemPurchasedCount(3), 1);
    EXPECT_EQ(changes.size(), 1u);

    // Clearing the wallet from 5 to 0 is as silent as adding: the list still holds only the signal
    // of the purchase.
    wallet->AddCurrencyAmount(5);
    wallet->RemoveAllCurrency();
    EXPECT_EQ(wallet->CurrencyAmount(), 0);
    EXPECT_EQ(changes.size(), 1u);
    // An event built from two equal amounts does not ask for an animation.
    EXPECT_FALSE(EventCurrencyChanged(7, 7).Animate);
}

TEST_F(CurrencyEventDataTest, TheWalletRoundTripsItsThreeKeys) {
    const EventDataClass dataClass = MakeEventDataClass<CurrencyEventData>("CurrencyEventData", {});
    // Parse returns the general data type, so the cast also proves that the mapping built the
    // currency class. The item ids are strings in the JSON and integers in the wallet.
    auto read = std::dynamic_pointer_cast<CurrencyEventData>(
        dataClass.Parse(R"({"CurrencyAmount": 250, "ItemPurchasedCounts": {"1": 2, "7": 1}})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CurrencyAmount(), 250);
    EXPECT_EQ(read->GetItemPurchasedCount(1), 2);
    EXPECT_EQ(read->GetItemPurchasedCount(7), 1);
    // Only the text before "DeletionDate" is compared, which leaves that key's value open but
    // fixes the order: counts first, then the amount, whatever order the input had. If the key
    // were missing, find would give npos and the full text, closing brace included, would not
    // match.
    const std::string text = dataClass.Serialize(*read);
    EXPECT_EQ(text.substr(0, text.find("\"DeletionDate\"")),
              R"({"ItemPurchasedCounts":{"1":2,"7":1},"CurrencyAmount":250,)");
}

// A costume reward with a fixed part id whose reward type is chosen by the test, so that one class
// can stand for a new, a duplicate and an evolved costume.
class CurrencyEventDataTestsHat final : public ::Brask::Tezra::Rewards::BaseReward,
                                        public ::Brask::Tezra::Rewards::ICostumeReward {
public:
    explicit CurrencyEventDataTestsHat(::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType type)
        : BaseReward(type, 1, "", "", "") {}
    ::Brask::Tezra::Rewards::RewardData ToDictionary() const override { return {}; }
    // The two halves reappear in the expected details: "wizard_red" for a purchase, and "wizard"
    // alone before the tier for an evolution.
    Costumes::CostumePartId CostumePartId() const override { return {"wizard", "red"}; }
    ::Brask::Tezra::Rewards::RewardPtr ReplacementReward() const override { return nullptr; }
};

TEST_F(CurrencyEventDataTest, AnalyticsDetailPurchasesByTheBareIdAndGainsWithThePrefix) {
    // Parsed from upper case on purpose to compare with the lower case text expected in the
    // reports.
    const auto eventId = Runtime::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    CurrencyEventAnalytics analytics(bus);
    analytics.SendPurchaseAnalytics(30, CurrencyEventDataTestsHat(RewardType::Costume), eventId);
    analytics.SendPurchaseAnalytics(30, CurrencyEventDataTestsHat(RewardType::DuplicateCostume), eventId);
    analytics.SendGainedAnalytics(7, eventId, InventoryChangeType::Gift);
    analytics.SendCostumeEvolutionPurchaseAnalytics(
        40, CurrencyEventDataTestsHat(RewardType::CostumeEvolution),
        ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier::Upgraded, eventId);
    // Four calls must give four reports in call order, since the checks below pick them by index.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].Type, InventoryChangeType::BuyCostume);
    // Spending is reported as a negative delta, so a price of 30 becomes -30, while the gain of 7
    // further down stays positive.
    EXPECT_EQ(reports[0].HardCurrencyDelta, -30);
    EXPECT_EQ(reports[0].Details, "wizard_red");
    EXPECT_EQ(reports[0].CurrencyDetails, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(reports[1].Type, InventoryChangeType::BuyDuplicateCostume);
    // For a duplicate the details are the name of the reward type, not the costume's part id.
    EXPECT_EQ(reports[1].Details, "DuplicateCostume");
    EXPECT_EQ(reports[2].HardCurrencyDelta, 7);
    EXPECT_EQ(reports[2].Type, InventoryChangeType::Gift);
    EXPECT_EQ(reports[2].CurrencyDetails, "currency_event_0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(reports[3].Type, InventoryChangeType::UpgradeHatTier);
    EXPECT_EQ(reports[3].Details, "wizard_Upgraded");
    // These two hold for purchases and gains alike.
    for (const auto& report : reports) {
        EXPECT_EQ(static_cast<int32_t>(report.CurrencyType), 11);
        EXPECT_FALSE(report.Context.has_value());
    }
}

// The reward of a running currency event is built with the controller's components: consuming it
// announces the gain and adds it to the event's own stored wallet.
TEST_F(CurrencyEventDataTest, AnEventCurrencyRewardAddsToTheEventsStoredWallet) {
    // The component types are registered before the controller is asked for one.
    RegisterEventDataComponents();
    auto data = std::make_shared<PersistentEventData>();
    auto controller = std::make_shared<EventController>(
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(),
        std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data), nullptr, nullptr, nullptr,
        nullptr, std::make_shared<Run::Testing::TextAssets>());
    auto components = std::make_shared<CurrencyEventComponents>(controller, bus);
    ::Brask::Tezra::GameServer::Common::Models::Events::Event event;
    event.SetId(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    event.Type = ::Brask::Tezra::GameServer::Common::Models::Events::EventType::CurrencyEvent;
    // Fetched through the components so that the 4 goes into the event's own wallet. The fixture's
    // wallet plays no part in this test, so the recorded amountDuringSignal is not checked.
    std::shared_ptr<ICurrencyEventData> stored = components->GetCurrencyEventData(event);
    stored->AddCurrencyAmount(4);

    ::Brask::Tezra::Rewards::Classes::EventCurrencyReward reward(3, event.Id(), nullptr, components->AssetProvider(),
                                                                 bus, components->GetCurrencyEventData(event),
                                                                 components->CreateAnalytics());
    // Consuming raises the stored 4 by 3. The same wallet is fetched again for the reward, which
    // works only if the controller hands back the stored component for this event.
    reward.Consume(std::make_shared<::Brask::Tezra::Rewards::DefaultRewardSource>(
                       ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource::GiftReward),
                   nullptr);
    // Looked up afresh by event, so the 7 proves that the stored component changed and not just a
    // copy held by the reward.
    EXPECT_EQ(controller->GetEventDataComponent<CurrencyEventData>(event)->CurrencyAmount(), 7);
    // The earlier direct addition of 4 sent nothing, so the one signal belongs to the reward and
    // carries the total 7, whereas the report below carries just the gain of 3.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].newValue, 7);
    EXPECT_TRUE(changes[0].animate);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].HardCurrencyDelta, 3);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency
