// The costume chest's analytics: the hat coins a roll reports, the screen's popup records and
// tab context, the free pull's inventory change and the hat-coin balance of the player state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/PopupAnalytics.h"
#include "costumes/costume_chest/CostumeChestAnalytics.h"
#include "costumes/costume_chest/CostumeChestPlayerStateAnalytics.h"
#include "costumes/costume_chest/DuplicateCoinsAnalytics.h"
#include "costumes/costume_chest/tests/CostumeChestTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest::Testing {
namespace {

namespace CostumeChestAnalyticsTestsEvents = GameServer::Common::Models::Events;

Events::LiveEventPtr CostumeChestAnalyticsTestsEvent() {
    return Costumes::Testing::MakeEvent(
        CostumeChestAnalyticsTestsEvents::EventType::CostumeChestEvent,
        std::make_shared<CostumeChestAnalyticsTestsEvents::CostumeChestEventConfiguration>());
}

Rewards::RewardPtr CostumeChestAnalyticsTestsCoins(int32_t amount) {
    return std::make_shared<Costumes::DuplicateCostumeCoins>(RewardType::DuplicateCostumeCoins, amount, "", "",
                                                             std::nullopt, std::nullopt);
}

// Runs the hat-coin tracker against fakes that the test keeps hold of. One recording logger fills
// all three logger places of the currency event, so whatever is sent ends up in one list. Make
// builds a new tracker over the same shared events and free pulls, so a test may change those
// before or after calling it.
class DuplicateCoinsAnalyticsTest : public ::testing::Test {
protected:
    DuplicateCoinsAnalytics Make() {
        return DuplicateCoinsAnalytics(
            std::make_shared<Analytics::CurrencyChangeEvent>(
                logger, logger, logger, Analytics::CurrencyChangeEventArgs{"CostumeChestShop", "SeasonalGacha"}),
            events, freePulls);
    }

    std::shared_ptr<RecordingAnalyticsLogger> logger = std::make_shared<RecordingAnalyticsLogger>();
    std::shared_ptr<Costumes::Testing::LiveEvents> events = std::make_shared<Costumes::Testing::LiveEvents>();
    std::shared_ptr<FakeFreePulls> freePulls = std::make_shared<FakeFreePulls>();
};

// Only the hat coins count towards the sum: 20 and 50 give a delta of 70, and the costume between
// them adds nothing. One event goes out for the whole roll, not one for each reward.
TEST_F(DuplicateCoinsAnalyticsTest, SendsTheSumOfTheRollsHatCoinsWithTheGemsContextOfTheRoll) {
    const Events::LiveEventPtr chest = CostumeChestAnalyticsTestsEvent();
    events->events = {chest};
    // Two pulls used on day five turn into FreePull_2_5. The order is used first, then day, and
    // the different numbers would show a swap.
    freePulls->used = 2;
    freePulls->day = 5;
    struct Case {
        int32_t rollAmount;
        bool isFree;
        std::string context;
    };
    // The amount picks the paid context: 10 gives the multi-roll price and 1 the single-roll
    // price. The free flag wins over the amount, as the third case also rolls 1 but reports the
    // free pull.
    for (const Case& c :
         {Case{10, false, "MultiRollGemPrice"}, Case{1, false, "SingleRollGemPrice"}, Case{1, true, "FreePull_2_5"}}) {
        // The logger is shared by the cases, so without this the check for exactly one event would
        // fail from the second case on.
        logger->events.clear();
        Rewards::RewardList rewards = {CostumeChestAnalyticsTestsCoins(20),
                                       std::make_shared<BuiltReward>(RewardType::Costume, 1, Rewards::RewardData()),
                                       CostumeChestAnalyticsTestsCoins(50)};
        Make().Track(rewards, c.rollAmount, c.isFree);
        const auto sent = logger->Named("currency_change");
        ASSERT_EQ(sent.size(), 1u) << c.context;
        EXPECT_EQ(FieldOf(*sent[0], "delta_gems"), "70");
        EXPECT_EQ(FieldOf(*sent[0], "delta_gems_context"), c.context);
        EXPECT_EQ(FieldOf(*sent[0], "currency_type"), "DuplicateCostumeCoins");
        EXPECT_EQ(FieldOf(*sent[0], "change_type"), "Gained");
        EXPECT_EQ(FieldOf(*sent[0], "context"), "CostumeChestShop");
        EXPECT_EQ(FieldOf(*sent[0], "category"), "SeasonalGacha");
        // With exactly one chest event running, its id goes out as the details.
        EXPECT_EQ(FieldOf(*sent[0], "details"), chest->Id().ToString());
    }
}

// No hat coins means no event at all, not an event with a delta of zero.
TEST_F(DuplicateCoinsAnalyticsTest, ARollWithoutHatCoinsSendsNothing) {
    events->events = {CostumeChestAnalyticsTestsEvent()};
    Make().Track({std::make_shared<BuiltReward>(RewardType::Costume, 1, Rewards::RewardData())}, 1, false);
    EXPECT_TRUE(logger->events.empty());
}

// The tracker needs exactly one running chest event to fill in the details and the gems context.
// With none or with two it logs an error, leaves the details empty and the context out, and still
// reports the coins.
TEST_F(DuplicateCoinsAnalyticsTest, NoneOrSeveralRunningEventsStillSendAndDoNotThrow) {
    TestSupport::ExpectLoggedErrors expected("costume chest events run");
    EngineTests::LogCapture log;
    // One tracker serves both halves. It sees the list of events replaced further down, so the
    // running events are looked up at each Track and not when the tracker is made.
    DuplicateCoinsAnalytics analytics = Make();
    EXPECT_NO_THROW(analytics.Track({CostumeChestAnalyticsTestsCoins(30)}, 1, true));
    ASSERT_EQ(logger->Named("currency_change").size(), 1u);
    EXPECT_EQ(FieldOf(*logger->Named("currency_change")[0], "details"), "");
    // The roll is marked free, yet no free-pull context is sent, because the context is left out
    // along with the event's id.
    EXPECT_EQ(FieldOf(*logger->Named("currency_change")[0], "delta_gems_context"), "<absent>");

    events->events = {CostumeChestAnalyticsTestsEvent(), CostumeChestAnalyticsTestsEvent()};
    logger->events.clear();
    EXPECT_NO_THROW(analytics.Track({CostumeChestAnalyticsTestsCoins(30)}, 1, true));
    ASSERT_EQ(logger->Named("currency_change").size(), 1u);
    EXPECT_EQ(FieldOf(*logger->Named("currency_change")[0], "details"), "");
    EXPECT_EQ(FieldOf(*logger->Named("currency_change")[0], "delta_gems_context"), "<absent>");
    // One error for each of the two Track calls.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

// Keeps the records passed as context objects and drops those passed as plain strings. A popup
// reported through the string overloads would therefore leave the lists empty and fail the size
// checks.
class CostumeChestAnalyticsTestsPopups final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}

    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

// Writes all three kinds of call into one list, so a test can check their order as well as their
// content. The prefix "sub " tells a sub-feature from a feature of the same name.
class CostumeChestAnalyticsTestsFeatures final : public Analytics::IFeatureAccessTrackingService {
public:
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override {
        calls.push_back("sub " + feature.ToString());
    }
    void FeatureAccessed(const Analytics::FeatureType& feature) override { calls.push_back(feature.ToString()); }
    void FeatureExited() override { calls.push_back("exited"); }
    std::vector<std::string> calls;
};

std::string CostumeChestAnalyticsTestsStatus(const std::optional<Analytics::PopupMetadata>& metadata) {
    if (!metadata) return "<none>";
    for (const auto& [key, value] : *metadata)
        if (key == "status") return value;
    return "<none>";
}

// Shares one set of fakes among all the trackers a test makes. The context service and the event
// bus are the real ones, so a test sees the context being added and removed, and the inventory
// change arriving at a handler.
class CostumeChestAnalyticsTest : public ::testing::Test {
protected:
    std::unique_ptr<CostumeChestAnalytics> Make() {
        return std::make_unique<CostumeChestAnalytics>(popups, freePulls, chest, contexts, features, bus);
    }

    std::shared_ptr<CostumeChestAnalyticsTestsPopups> popups = std::make_shared<CostumeChestAnalyticsTestsPopups>();
    std::shared_ptr<FakeFreePulls> freePulls = std::make_shared<FakeFreePulls>();
    Events::LiveEventPtr chest = CostumeChestAnalyticsTestsEvent();
    std::shared_ptr<Analytics::AnalyticsContextService> contexts =
        std::make_shared<Analytics::AnalyticsContextService>();
    std::shared_ptr<CostumeChestAnalyticsTestsFeatures> features =
        std::make_shared<CostumeChestAnalyticsTestsFeatures>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

// The first case opens by itself at start-up and closes without a pull: "auto", "closed" and
// "Paid". The second is opened by hand with a free pull and the gacha is opened: "manual",
// "consumed" and "FreePull_1_3".
TEST_F(CostumeChestAnalyticsTest, PopupRecordsCarryTheStatusTheDetailsAndSetTheContextWhileOpen) {
    struct Case {
        bool atStartUp;
        bool opened;
        bool hasFreePull;
        std::string shownStatus;
        std::string closedStatus;
        std::string details;
    };
    for (const Case& c : {Case{true, false, false, "auto", "closed", "Paid"},
                          Case{false, true, true, "manual", "consumed", "FreePull_1_3"}}) {
        popups->shown.clear();
        popups->closed.clear();
        freePulls->hasFreePull = c.hasFreePull;
        // Used and day are set in both cases. The first still expects "Paid", so it is the
        // hasFreePull flag that decides the details, not the counts.
        freePulls->used = 1;
        freePulls->day = 3;
        // A new tracker for each case, so that neither an opened gacha nor a context carries over
        // from the case before.
        auto analytics = Make();
        analytics->TrackPopupShown(c.atStartUp);
        EXPECT_TRUE(contexts->HasContext<CostumeChestContext>());
        // Must come between shown and closed, since the closing record reads whether the gacha was
        // opened.
        if (c.opened) analytics->GachaHasOpened();
        analytics->TrackPopupClosed();
        // The context lives only from shown to closed; left behind, it would go on marking events
        // sent after the screen is gone.
        EXPECT_FALSE(contexts->HasContext<CostumeChestContext>());

        ASSERT_EQ(popups->shown.size(), 1u);
        ASSERT_EQ(popups->closed.size(), 1u);
        EXPECT_EQ(popups->shown[0].Context.value_or(""), "CostumeChestShop");
        EXPECT_EQ(popups->shown[0].EntryPoint.value_or(""), "HomeScreen");
        EXPECT_EQ(popups->shown[0].Details.value_or(""), c.details);
        EXPECT_EQ(CostumeChestAnalyticsTestsStatus(popups->shown[0].Metadata), c.shownStatus);
        EXPECT_EQ(popups->closed[0].Context.value_or(""), "CostumeChestShop");
        EXPECT_EQ(CostumeChestAnalyticsTestsStatus(popups->closed[0].Metadata), c.closedStatus);
    }
}

// First the three feature calls must be passed on in the order made. Then the context is asked to
// add to several events, and must leave alone those it has no business with.
TEST_F(CostumeChestAnalyticsTest, TheContextStampsTheActiveTabOnGemGainsAndTokensOnly) {
    auto analytics = Make();
    analytics->TrackSubFeatureAccessed(CostumeChestFeatures::CostumeCoinShop);
    analytics->TrackFeatureAccessed(CostumeChestFeatures::CostumeChestShop);
    analytics->TrackFeatureExited();
    EXPECT_EQ(features->calls, (std::vector<std::string>{"sub CostumeCoinShop", "CostumeChestShop", "exited"}));

    struct Case {
        std::string eventName;
        Analytics::AnalyticsFields fields;
        std::string key;
        std::string expected;
    };
    // Only a gain that names no currency type gets the tab as its context. The same gain with the
    // type "Coins" is left as it was, and so is a spend. A gained token gets the tab under
    // "token_source" instead, and other events get nothing.
    const std::vector<Case> cases = {
        {"currency_change", {{"change_type", "Gained"}}, "context", "CostumeChestShop"},
        {"currency_change", {{"change_type", "Spend"}}, "context", "<absent>"},
        {"currency_change", {{"change_type", "Gained"}, {"currency_type", "Coins"}}, "context", "<absent>"},
        {"token_gained", {}, "token_source", "CostumeChestShop"},
        {"popup_shown", {}, "context", "<absent>"},
    };
    // Taken by value because AddContext writes into the fields and the list is const.
    for (Case c : cases) {
        analytics->Context()->AddContext(c.eventName, c.fields);
        EXPECT_EQ(FieldOf(c.fields, c.key), c.expected) << c.eventName << " " << FieldOf(c.fields, "change_type");
    }
}

// The change goes out over the event bus, so the test listens there instead of looking at the
// tracker.
TEST_F(CostumeChestAnalyticsTest, TheFreePullInventoryChangeNamesTheEventAndThePulls) {
    std::vector<Player::InventoryChangeEventArgs> sent;
    auto key = bus->RegisterHandler<Player::InventoryChangeEventArgs>(
        [&sent](const Player::InventoryChangeEventArgs& args) { sent.push_back(args); });
    freePulls->used = 4;
    freePulls->day = 6;
    // The tracker is a temporary that is gone after this statement, and the handler is removed on
    // the next line, so the change has to be sent during the call itself.
    Make()->SendFreePullInventoryChanged("the-event");
    // The handler holds a reference to the local list, while the bus belongs to the fixture and
    // outlives the test body. It must not stay registered.
    bus->RemoveHandler<Player::InventoryChangeEventArgs>(key);

    ASSERT_EQ(sent.size(), 1u);
    // A free pull is booked in gems but with a delta of zero, as nothing was paid.
    EXPECT_EQ(sent[0].HardCurrencyDelta, 0);
    EXPECT_EQ(sent[0].Type, Player::InventoryChangeType::CostumeChest);
    EXPECT_EQ(sent[0].CurrencyType, Player::InventoryChangeCurrencyType::Gems);
    EXPECT_EQ(sent[0].Details, "the-event");
    EXPECT_EQ(sent[0].CurrencyDetails.value_or(""), "FreePull_4_6");
    EXPECT_EQ(sent[0].Context.value_or(""), "CostumeChestShop");
}

// Answers each read with the balance the test has set, null until then, and notes the id asked
// for. The asynchronous read goes through Get, so it is noted in the same list.
class CostumeChestAnalyticsTestsBalance final
    : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using Ptr = Resources::Commons::HttpRepositories::PlayerResourcePtr;
    Ptr Get(const std::string& resourceId) override {
        asked.push_back(resourceId);
        if (fails) throw Runtime::InvalidOperationException("offline");
        return balance;
    }
    Runtime::Task<Ptr> GetAsync(std::string resourceId) override { return Runtime::FromResult(Get(resourceId)); }
    Resources::Commons::HttpRepositories::PlayerResourceList GetAll() override { return {}; }
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourceList> GetAllAsync() override {
        return Runtime::FromResult(GetAll());
    }

    Ptr balance;
    bool fails = false;
    std::vector<std::string> asked;
};

// Covers the refused null repository, a player without a hat-coin record and one with 35 coins.
TEST(CostumeChestPlayerStateAnalyticsTest, AddsTheHatCoinBalanceOrZero) {
    EXPECT_THROW(
        {
            try {
                CostumeChestPlayerStateAnalytics(nullptr);
            } catch (const Runtime::ArgumentNullException& error) {
                EXPECT_EQ(error.ParamName(), "playerResourceRepository");
                // Thrown on so that the outer EXPECT_THROW still sees it; the inner catch is there
                // only to check the parameter's name.
                throw;
            }
        },
        Runtime::ArgumentNullException);

    auto repository = std::make_shared<CostumeChestAnalyticsTestsBalance>();
    CostumeChestPlayerStateAnalytics plugin(repository);
    Analytics::AnalyticsFields none;
    // The repository answers null here, which must be reported as "0" and not left out.
    plugin.AddFields(none);
    EXPECT_EQ(FieldOf(none, "current_hatcoins"), "0");

    repository->balance = std::make_shared<Resources::Commons::HttpRepositories::PlayerResource>();
    repository->balance->SetAmount(35);
    Analytics::AnalyticsFields some;
    plugin.AddFields(some);
    EXPECT_EQ(FieldOf(some, "current_hatcoins"), "35");
    // The same resource id is asked for twice, once for each AddFields. The balance is not kept
    // between calls, which is why the 35 set after the first call shows up in the second.
    EXPECT_EQ(repository->asked, (std::vector<std::string>{"DuplicateCostumeCoins", "DuplicateCostumeCoins"}));
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Testing
