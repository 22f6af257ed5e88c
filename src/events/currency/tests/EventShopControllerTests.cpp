/*
 * Runs the event shop's controller against in-memory fakes and checks prices, refusals, listing
 * order and what a purchase leaves behind. Tests add items to the fake event and set the wallet
 * and player state, then call the controller, which builds rewards through the factory, charges
 * the wallet and passes the reward to the reward system. The fakes share their state with the
 * fixture through shared pointers, so a test can change it between calls and read the results
 * directly. Their tasks are already complete when returned, so no loop is needed. Two tests at the
 * end check the colour parser and the adapter that turns an event configuration into shop items.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/currency/CurrencyEventAnalytics.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "events/currency/CurrencyEventData.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopModel.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::Currency::Shop {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using ::Brask::Tezra::Rewards::RewardData;
using ::testing::ElementsAre;

// Every reward of these tests is of the hat ("wizard", "red") when it is a costume or an evolution.
class ShopTestsReward final : public ::Brask::Tezra::Rewards::BaseReward,
                              public ::Brask::Tezra::Rewards::ICostumeReward,
                              public ::Brask::Tezra::Rewards::ICostumeEvolutionReward {
public:
    // The hat interfaces are present whatever the type is: even a HardCurrency reward has a
    // CostumePartId and a tier, so the type alone tells what a reward is meant to be.
    ShopTestsReward(::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType type, CostumeEvolutionTier tier)
        : BaseReward(type, 1, "", "", ""), m_tier(tier) {}
    RewardData ToDictionary() const override { return {}; }
    Costumes::CostumePartId CostumePartId() const override { return {"wizard", "red"}; }
    ::Brask::Tezra::Rewards::RewardPtr ReplacementReward() const override { return nullptr; }
    CostumeEvolutionTier TargetEvolutionTier() const override { return m_tier; }

private:
    CostumeEvolutionTier m_tier;
};

// Keeps the registered rewards as the unclaimed queue; the hand-out claims them or fails.
class ShopTestsRewardSystem final : public ::Brask::Tezra::Rewards::IRewardSystem {
public:
    void RegisterReward(::Brask::Tezra::Rewards::RewardPtr reward, ::Brask::Tezra::Rewards::RewardSourceInfoPtr,
                        bool) override {
        // The queue keeps the pointer itself. GiveRewardsAsync later erases by pointer equality,
        // so a purchase must hand out the very object it registered; a second reward with the same
        // contents would leave this one unclaimed.
        unclaimed.push_back(reward);
    }
    // This and the other empty overrides fill out the interface. They record nothing, so a
    // purchase that went through one of them would leave no trace in unclaimed.
    void RegisterRewards(const ::Brask::Tezra::Rewards::RewardList&,
                         ::Brask::Tezra::Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return {}; }
    Engine::Routine HandoutRegisteredRewards(::Brask::Tezra::Rewards::RewardCallbackData) override { return {}; }
    Engine::Routine GiveRewards(::Brask::Tezra::Rewards::RewardList, RewardSource,
                                ::Brask::Tezra::Rewards::RewardCallbackData, int32_t,
                                ::Brask::Tezra::Rewards::RewardSourceInfoPtr, bool) override {
        return {};
    }
    // The hand-out the shop uses. The expectations inside it fix the arguments for each test that
    // buys something, so a changed source or render queue fails there too.
    Runtime::Task<void> GiveRewardsAsync(::Brask::Tezra::Rewards::RewardList rewards, RewardSource source,
                                         ::Brask::Tezra::Rewards::RewardCallbackData, int32_t renderQueue,
                                         ::Brask::Tezra::Rewards::RewardSourceInfoPtr, bool shouldRegister) override {
        EXPECT_EQ(source, RewardSource::CurrencyEventShop);
        EXPECT_EQ(renderQueue, -1);
        // The reward is already queued through RegisterReward by then, so the hand-out must not
        // register it again.
        EXPECT_FALSE(shouldRegister);
        // The failure comes back as a faulted task instead of a throw, and before the erase, so
        // the queue still holds the reward afterwards.
        if (failHandout)
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException("gone")));
        for (const auto& reward : rewards) std::erase(unclaimed, reward);
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(::Brask::Tezra::Rewards::RewardsWithSources,
                                         ::Brask::Tezra::Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return {}; }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(::Brask::Tezra::Rewards::RewardCallbackData) override {
        return {};
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return {}; }
    Engine::Routine CreateFreeGatchaReward() override { return {}; }
    ::Brask::Tezra::Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

    // Set by a test before it buys; it stays in force for later hand-outs of that test.
    bool failHandout = false;
    ::Brask::Tezra::Rewards::RewardList unclaimed;
};

// One object plays six roles of the controller, so ownership, unlocks, saves and analytics come
// from a single state. A test sets the public fields and the answers of several interfaces change
// together.
class ShopTestsPlayer final : public IEventShopCostumes,
                              public Costumes::IEvolutionController,
                              public Player::IPlayerUnlockedBirds,
                              public Player::IPlayerUnlockedSpell,
                              public Player::IPlayerDataStorageController,
                              public ICurrencyEventAnalytics {
public:
    // Reads the same flag as TryGetOwnedEvolution, so a hat can't be owned for one interface and
    // missing for the other.
    bool IsPartOwned(const Costumes::CostumePartId&) override { return owned; }
    bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId&) override { return duplicates; }
    // The multiplier comes back through GetCostumeFlockPower as the text "1.5".
    float GetScoreMultiplierForSet(const std::string&) override { return 1.5f; }
    int32_t GetCurrentDuplicationMultiplierBonusForSet(const std::string&) override { return 0; }
    CostumeEvolutionTier GetMaxEvolutionTier(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Final;
    }
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId&) override { return maxEvolution; }
    bool TryGetOwnedEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier& tier) override {
        // The tier is written even when the result is false, so a caller has to look at the result
        // before using it.
        tier = ownedTier;
        return owned;
    }
    // There is never a next tier, which is what makes GetNextEvolution raise in the evolution
    // test.
    bool TryGetNextEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    CostumeEvolutionTier UpgradeCostumeEvolution(const Costumes::CostumePartId&) override { return ownedTier; }
    bool IsEvolutionReleased(const std::string&, CostumeEvolutionTier) override { return true; }
    // Just one bird and, below, one spell are unlocked; any other identifier counts as locked.
    bool UnlockedBird(const std::string& birdId) override { return birdId == "red"; }
    bool UnlockedSpell(const std::string& identifier) override { return identifier == "chili"; }
    void SaveToLocalStorage() override { ++saves; }
    void SendPurchaseAnalytics(int32_t cost, const ::Brask::Tezra::Rewards::IReward& reward,
                               const Runtime::Guid&) override {
        // A purchase reads as the type name and the negative cost, for example "HardCurrency
        // -100", so one string checks both what was sold and for how much.
        reports.push_back(Runtime::EnumToString(reward.RewardType()) + " -" + std::to_string(cost));
    }
    void SendGainedAnalytics(int32_t, const Runtime::Guid&, Player::InventoryChangeType) override {}
    void SendCostumeEvolutionPurchaseAnalytics(int32_t cost, const ::Brask::Tezra::Rewards::IReward&,
                                               CostumeEvolutionTier tier, const Runtime::Guid&) override {
        // Evolutions have a report of their own, with the tier in place of the reward type, so the
        // two kinds of call can't be confused in the list.
        reports.push_back("evolution " + Runtime::EnumToString(tier) + " -" + std::to_string(cost));
    }

    bool owned = false;
    bool duplicates = false;
    bool maxEvolution = false;
    // Counts only while owned is true; the tests raise it to reach the tier of the reward on sale.
    CostumeEvolutionTier ownedTier = CostumeEvolutionTier::Basic;
    int saves = 0;
    std::vector<std::string> reports;
};

// Records how it is asked and answers `connected`.
class ShopTestsConnection final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                             bool canCloseRetryPopupInOfflineMode) override {
        // The three flags are stored in parameter order, one entry for each call, so the list also
        // shows how often the check was made.
        asked.push_back({silent, showConnectionPopup, canCloseRetryPopupInOfflineMode});
        return Runtime::FromResult(connected);
    }

    bool connected = true;
    std::vector<std::vector<bool>> asked;
};

class ShopTestsEvents final : public IEventFetcher {
public:
    std::vector<LiveEventPtr> running;

protected:
    // Applies the caller's filter to the list the test filled and ignores the second argument.
    // Entries are dereferenced, so running must not hold null.
    std::vector<LiveEventPtr> GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                    bool) override {
        std::vector<LiveEventPtr> matching;
        for (const LiveEventPtr& event : running)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

class ShopTestsItem final : public IEventShopItemConfiguration {
public:
    ShopTestsItem(int32_t id, std::vector<int32_t> prices, int32_t limit, RewardData reward)
        : m_id(id), m_prices(std::move(prices)), m_limit(limit), m_reward(std::move(reward)) {}
    int32_t Id() const override { return m_id; }
    // Returned as a mutable reference: a change a caller makes to the dictionary stays in the item
    // and is seen by later calls.
    RewardData& RewardConfiguration() override { return m_reward; }
    const std::vector<int32_t>& Prices() const override { return m_prices; }
    int32_t PurchaseLimit() const override { return m_limit; }

private:
    int32_t m_id;
    std::vector<int32_t> m_prices;
    int32_t m_limit;
    RewardData m_reward;
};

class ShopTestsEvent final : public IReadOnlyCurrencyShopEvent {
public:
    Runtime::Guid EventId() const override { return Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"); }
    Runtime::DateTime ShopClosingTime() const override { return {}; }
    std::string HeaderLocalizationKey() const override { return ""; }
    std::string DescriptionLocalizationKey() const override { return ""; }
    std::string CurrencyLocalizationKey() const override { return ""; }
    // Returns the live list. The controller is built before a test adds its items, so a copy taken
    // at construction would be empty.
    const std::vector<ShopItemConfigurationPtr>& ShopItemConfigurations() const override { return items; }
    Engine::Color ShopItemBackground() const override { return {}; }
    Engine::Color ShopItemBackgroundPurchased() const override { return {}; }
    Engine::Color ShopLabelBackground() const override { return {}; }
    Engine::Color ShopLabelBackgroundPurchased() const override { return {}; }

    std::vector<ShopItemConfigurationPtr> items;
};

RewardData ShopTestsRewardOf(const std::string& type) {
    RewardData data;
    // The type is stored as text because the fixture's factory reads it with ValueText and parses
    // it back into the enum.
    data.insert_or_assign("RewardType", ::Brask::Tezra::Rewards::Box(type));
    data.insert_or_assign("Amount", ::Brask::Tezra::Rewards::Box(int32_t{1}));
    return data;
}

class EventShopControllerTest : public ::testing::Test {
protected:
    // Connects the controller to the fakes. The fixture keeps the same shared pointers it puts
    // into the dependencies, so what a test sets later is what the controller sees.
    EventShopControllerTest() {
        // A shop reward of the data's type (hard currency without one) for a description.
        factory->build = [](const ::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Call& call)
            -> ::Brask::Tezra::Rewards::RewardPtr {
            // Rewards are built from the item's data alone; for any other kind of request the
            // factory gives null.
            if (call.entry != ::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
            EXPECT_EQ(call.source, RewardSource::CurrencyEventShop);
            RewardType type = RewardType::HardCurrency;
            if (auto found = call.data.find("RewardType"); found != call.data.end())
                Runtime::EnumTryParse(::Brask::Tezra::Rewards::ValueText(found->second), type);
            // Each reward targets the Upgraded tier, so an evolution is open to an owner at Basic
            // and already reached by an owner at Upgraded.
            return std::make_shared<ShopTestsReward>(type, CostumeEvolutionTier::Upgraded);
        };
        EventShopController::Dependencies d;
        d.Wallet = wallet;
        d.CurrencyEvent = event;
        d.RewardFactory = factory;
        d.RewardSystem = rewards;
        d.Costumes = player;
        d.UnlockedBirds = player;
        d.UnlockedSpells = player;
        d.Analytics = player;
        d.Evolution = player;
        d.Storage = player;
        d.EventFetcher = events;
        d.ConnectionChecker = connection;
        controller = std::make_shared<EventShopController>(d);
    }
    // prices[n] is the cost of purchase n + 1 and the last price goes on after that. A limit of 0
    // means no limit, and a reward of hard currency is used where the test doesn't care.
    void Add(int32_t id, std::vector<int32_t> prices, int32_t limit,
             RewardData reward = ShopTestsRewardOf("HardCurrency")) {
        event->items.push_back(std::make_shared<ShopTestsItem>(id, std::move(prices), limit, std::move(reward)));
    }
    // For purchases that end with a result, whether accepted or refused. Tests of a faulted
    // purchase call PurchaseItem themselves so that they can look at the task.
    PurchaseResult Buy(int32_t id) {
        Runtime::Task<PurchaseResult> task = controller->PurchaseItem(id);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Asks the controller anew on each call, so the ids show the order and the filtering for the
    // wallet and player as they are now.
    std::vector<int32_t> ListedIds() {
        std::vector<int32_t> ids;
        for (const auto& item : controller->GetShopItems()) ids.push_back(item->Id());
        return ids;
    }

    std::shared_ptr<CurrencyEventData> wallet = std::make_shared<CurrencyEventData>();
    std::shared_ptr<ShopTestsEvent> event = std::make_shared<ShopTestsEvent>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        std::make_shared<::Brask::Tezra::Rewards::Testing::FakeRewardFactory>();
    std::shared_ptr<ShopTestsRewardSystem> rewards = std::make_shared<ShopTestsRewardSystem>();
    std::shared_ptr<ShopTestsPlayer> player = std::make_shared<ShopTestsPlayer>();
    std::shared_ptr<ShopTestsEvents> events = std::make_shared<ShopTestsEvents>();
    std::shared_ptr<ShopTestsConnection> connection = std::make_shared<ShopTestsConnection>();
    std::shared_ptr<EventShopController> controller;
};

TEST_F(EventShopControllerTest, PricesStepUpAndTheLastRepeats) {
    Add(1, {100, 200, 300}, 0);
    wallet->SetCurrencyAmount(10000);
    std::vector<int32_t> paid;
    for (int i = 0; i < 4; ++i) {
        // Taken before the purchase, because the price paid is measured as the drop in the wallet
        // and not read from the result.
        const int32_t before = wallet->CurrencyAmount();
        // Must be asked before buying, since a purchase moves the item to its next price. With i =
        // 3 the list of three is used up and the price stays at 300.
        EXPECT_EQ(controller->GetItemPrice(1), std::vector<int32_t>({100, 200, 300, 300})[i]);
        ASSERT_TRUE(Buy(1).Success);
        paid.push_back(before - wallet->CurrencyAmount());
    }
    EXPECT_THAT(paid, ElementsAre(100, 200, 300, 300));
    EXPECT_EQ(wallet->GetItemPurchasedCount(1), 4);  // limit 0 never sells out
    std::string reason;
    EXPECT_TRUE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));
    EXPECT_THAT(player->reports,
                ElementsAre("HardCurrency -100", "HardCurrency -200", "HardCurrency -300", "HardCurrency -300"));
    // Each hand-out claimed the reward its purchase had registered.
    EXPECT_TRUE(rewards->unclaimed.empty());
}

TEST_F(EventShopControllerTest, ASoldOutItemIsRefusedAndListedLast) {
    Add(1, {10}, 2);
    Add(2, {10}, 2);
    Add(3, {10}, 0);
    wallet->SetCurrencyAmount(100);
    ASSERT_TRUE(Buy(1).Success);
    ASSERT_TRUE(Buy(1).Success);
    // Item 1 has reached its limit of 2 and moves to the end, while 2 and 3 keep their order. Item
    // 2 has the same limit but no purchases, so it stays in front.
    EXPECT_THAT(ListedIds(), ElementsAre(2, 3, 1));
    std::string reason;
    // The wallet still holds 80, so the refusal comes from the limit and not from the price.
    EXPECT_FALSE(controller->IsPurchasable(*controller->GetShopItems().back(), reason));
    EXPECT_EQ(reason, "Event-Shop-Label-SoldOut");
}

TEST_F(EventShopControllerTest, TooLittleCurrencyOrAnUnknownItemChangesNothing) {
    Add(1, {100}, 0);
    // One short of the price, to test the boundary of the comparison.
    wallet->SetCurrencyAmount(99);
    EXPECT_FALSE(controller->CanAfford(1));
    EXPECT_FALSE(Buy(1).Success);
    // Buying an unknown id gives an unsuccessful result, unlike CanAfford, which raises for the
    // same id further down.
    EXPECT_FALSE(Buy(42).Success);
    EXPECT_EQ(wallet->CurrencyAmount(), 99);
    EXPECT_EQ(wallet->GetItemPurchasedCount(1), 0);
    // A refusal comes before any reward is built, so the factory hasn't been asked at all.
    EXPECT_TRUE(factory->calls.empty());
    try {
        controller->CanAfford(42);
        // Reached only if CanAfford returned; without this line a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "an unknown id must raise";
    } catch (const Runtime::NullReferenceException& error) {
        EXPECT_EQ(error.Message(), "Item id not found. Trying to purchase nonexistent item!");
    }
}

TEST_F(EventShopControllerTest, AFactoryThatFailsCostsNothing) {
    Add(1, {10}, 0);
    wallet->SetCurrencyAmount(50);
    // Makes the factory fail while the purchase is building its reward.
    factory->error = std::make_exception_ptr(Runtime::InvalidOperationException("no factory today"));
    Runtime::Task<PurchaseResult> task = controller->PurchaseItem(1);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(task.Exception());
    // The failing call was the shop's own, for the item's reward.
    ASSERT_EQ(factory->calls.size(), 1u);
    EXPECT_EQ(factory->calls[0].source, RewardSource::CurrencyEventShop);
    // The reward is built before anything is charged. Taking the currency first would lose the
    // player 10 here with nothing to show for it.
    EXPECT_EQ(wallet->CurrencyAmount(), 50);
    EXPECT_EQ(wallet->GetItemPurchasedCount(1), 0);
    EXPECT_EQ(player->saves, 0);
}

TEST_F(EventShopControllerTest, AFailedHandOutLeavesThePaidRewardUnclaimedAndSaved) {
    Add(1, {10}, 0);
    wallet->SetCurrencyAmount(50);
    rewards->failHandout = true;
    Runtime::Task<PurchaseResult> task = controller->PurchaseItem(1);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(task.Exception());
    // None of the purchase is rolled back when the hand-out fails: 50 - 10 = 40 stays paid, and
    // the reward waits in the queue to be claimed later.
    EXPECT_EQ(wallet->CurrencyAmount(), 40);
    ASSERT_EQ(rewards->unclaimed.size(), 1u);
    // The save has to happen despite the failure. Otherwise a restart could lose the paid reward
    // that is still in the queue.
    EXPECT_EQ(player->saves, 1);
    EXPECT_THAT(player->reports, ElementsAre("HardCurrency -10"));
}

TEST_F(EventShopControllerTest, OwnedCostumesAreRefusedUnlessAHatEventPaysADuplicate) {
    Add(1, {10}, 0, ShopTestsRewardOf("Costume"));
    wallet->SetCurrencyAmount(50);
    player->owned = true;
    std::string reason;
    // The wallet could pay for it and the item has no limit, so ownership is the sole reason for
    // the refusal.
    EXPECT_FALSE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));
    EXPECT_EQ(reason, "Daily-Score-Challenge-Owned");

    // The hat is still owned, but the event now pays for duplicates, which turns the refusal into
    // a sale.
    player->duplicates = true;
    EXPECT_TRUE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));
    ASSERT_TRUE(Buy(1).Success);
    ASSERT_FALSE(factory->calls.empty());
    // The item was configured as "Costume"; the purchase asks the factory for a duplicate instead,
    // and the report names the changed type too.
    EXPECT_EQ(Runtime::EnumToString(factory->calls.back().type), "DuplicateCostume");
    EXPECT_THAT(player->reports, ElementsAre("DuplicateCostume -10"));
    // The item's dictionary stays rewritten for this opening of the shop.
    EXPECT_EQ(controller->GetShopItems().front()->Reward()->RewardType(), RewardType::DuplicateCostume);
}

TEST_F(EventShopControllerTest, EvolutionsNeedTheBaseHatBelowTheirTier) {
    Add(1, {10}, 0, ShopTestsRewardOf("CostumeEvolution"));  // to Upgraded
    std::string reason;
    // The player doesn't own the hat yet, so there is nothing to evolve.
    EXPECT_FALSE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));
    EXPECT_EQ(reason, "Upgrade-Base-hat-Unowned-Label");
    player->owned = true;
    player->ownedTier = CostumeEvolutionTier::Upgraded;
    // Owning the target tier counts as sold out, although the item has no purchase limit and was
    // never bought.
    EXPECT_FALSE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));
    EXPECT_EQ(reason, "Event-Shop-Label-SoldOut");
    // Basic lies below the Upgraded target and the base hat is owned, so both conditions are met.
    player->ownedTier = CostumeEvolutionTier::Basic;
    EXPECT_TRUE(controller->IsPurchasable(*controller->GetShopItems().front(), reason));

    try {
        controller->GetNextEvolution({"wizard", "red"});  // the fake has no next tier
        ADD_FAILURE() << "a part that cannot be upgraded must raise";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "wizard for red can't be upgraded, GetNextEvolution shouldn't be called");
    }
    // The configuration is found through the running events: the type has to be the evolution
    // event and HatSetId in the JSON has to match the set asked for.
    auto evolutionEvent = std::make_shared<::Brask::Tezra::GameServer::Common::Models::Events::Event>();
    evolutionEvent->Type = ::Brask::Tezra::GameServer::Common::Models::Events::EventType::GameplayTOFEvolutionEvent;
    evolutionEvent->Data = R"({"HatSetId":"wizard"})";
    events->running.push_back(evolutionEvent);
    std::shared_ptr<IEventShopController::EvolutionConfiguration> configuration;
    // An event is running but for another set, so the answer is false and the configuration stays
    // null.
    EXPECT_FALSE(controller->TryGetCurrentEvolutionEventConfiguration("pirate", configuration));
    EXPECT_FALSE(configuration);
    ASSERT_TRUE(controller->TryGetCurrentEvolutionEventConfiguration("wizard", configuration));
    EXPECT_EQ(configuration->HatSetId(), "wizard");
}

TEST_F(EventShopControllerTest, LockedSpellsAndMaxedEvolutionsAreNotListed) {
    RewardData locked = ShopTestsRewardOf("Spell");
    // The fake player knows just "chili", so this spell is locked and its item must drop out of
    // the list.
    locked.insert_or_assign("Identifier", ::Brask::Tezra::Rewards::Box(std::string("frost")));
    RewardData unlocked = ShopTestsRewardOf("Spell");
    unlocked.insert_or_assign("Identifier", ::Brask::Tezra::Rewards::Box(std::string("chili")));
    RewardData evolution = ShopTestsRewardOf("CostumeEvolution");
    // The hat is nested in the reward's data as a dictionary of its own, so its evolution state
    // can be looked up from the data.
    evolution.insert_or_assign(
        "CostumePartId", ::Brask::Tezra::Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary({"wizard", "red"})));
    Add(1, {10}, 0, locked);
    Add(2, {10}, 0, unlocked);
    Add(3, {10}, 0, evolution);
    // The evolution is listed although the player doesn't own its base hat: being listed doesn't
    // mean being purchasable.
    EXPECT_THAT(ListedIds(), ElementsAre(2, 3));
    player->maxEvolution = true;
    // The same controller gives a shorter list after the flag changes, so the filter runs on each
    // request and isn't remembered.
    EXPECT_THAT(ListedIds(), ElementsAre(2));
    EXPECT_TRUE(controller->HasBird("red"));
    EXPECT_EQ(controller->GetCostumeFlockPower({"wizard", "red"}), "1.5");
}

// The check leads an offline player through the retry prompt (not silent), with no connecting
// popup of the shop's own and no closing of the prompt offline; its answer comes back unchanged.
TEST_F(EventShopControllerTest, TheConnectionCheckIsNotSilentAndAnswersAsTheCheckerDoes) {
    // Both answers are tried, since a controller that returned a constant would pass with one of
    // them.
    for (const bool connected : {true, false}) {
        connection->connected = connected;
        Runtime::Task<bool> check = controller->CheckConnectionAsync();
        ASSERT_TRUE(check.IsCompleted());
        EXPECT_EQ(check.Result(), connected);
    }
    EXPECT_THAT(connection->asked,
                ElementsAre(std::vector<bool>{false, false, false}, std::vector<bool>{false, false, false}));
}

TEST(EventShopModelTest, ColoursParseAsHexTextAndAnythingElseIsClear) {
    // Eight digits are red, green, blue and alpha: FF gives 255/255 = 1 and 80 gives 128/255,
    // about 0.5.
    const Engine::Color half = ParseShopColor("#FF000080");
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
    // Six digits leave out alpha, which then is fully opaque; lower case digits are accepted as
    // well.
    EXPECT_FLOAT_EQ(ParseShopColor("#ff0000").a, 1.0f);
    // In turn: no text, too few digits, no leading #, digits that aren't hexadecimal, and nine
    // digits where eight is the most.
    for (const char* bad : {"", "#FF00", "FF000080", "#GG0000", "#FF0000800"}) {
        const Engine::Color clear = ParseShopColor(bad);
        EXPECT_EQ(clear.r + clear.g + clear.b + clear.a, 0.0f) << bad;
    }
}

TEST(EventShopModelTest, TheAdapterListsOnlyItemsWithPrices) {
    ::Brask::Tezra::GameServer::Common::Models::Events::Event event;
    event.EndDate = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    event.GracePeriod = Runtime::TimeSpan::FromHours(2);
    ::Brask::Tezra::GameServer::Common::Models::Events::CurrencyEventConfiguration configuration;
    ::TestSupport::ExpectLoggedErrors expected;
    EXPECT_TRUE(CurrencyShopEventAdapter(event, configuration).ShopItemConfigurations().empty());  // no shop: logged
    // The shop is optional and has to be created before its fields can be filled.
    configuration.Shop.emplace();
    configuration.Shop->LabelBackgroundHexColor = "#00FF00";
    configuration.Shop->Items.resize(2);
    configuration.Shop->Items[0].Id = 4;
    configuration.Shop->Items[0].Prices = std::vector<int32_t>{5};
    // This item gets an id but no prices, so the adapter leaves it out of the list.
    configuration.Shop->Items[1].Id = 5;
    CurrencyShopEventAdapter adapter(event, configuration);
    ASSERT_EQ(adapter.ShopItemConfigurations().size(), 1u);
    EXPECT_EQ(adapter.ShopItemConfigurations()[0]->Id(), 4);
    // The shop closes before the event's end by the grace period: 12:00 less two hours is 10:00.
    EXPECT_EQ(adapter.ShopClosingTime(), event.EndDate - event.GracePeriod);
    EXPECT_FLOAT_EQ(adapter.ShopLabelBackground().g, 1.0f);
    EXPECT_EQ(expected.Count(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Shop
