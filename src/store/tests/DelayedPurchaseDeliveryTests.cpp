/*
 * Follows purchases confirmed late from the saved section to a claimed popup. A Visit is one start
 * of the game: it builds the cache, the ledger and the action over one section, and a new Visit
 * over a copy of the saved data plays a restart. Confirmed and Delivered fill the saved state, and
 * Run steps the action frame by frame and presses the claim button. The recording fakes then hold
 * what was shown, handed out, claimed or opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "rewards/core/RewardData.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/DelayedPurchaseDelivery.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseLedger.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/ports/offers/OfferSetClaims.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UIOperation.h"
#include <nlohmann/json.hpp>

namespace Core::BillingSystem::DelayedPurchase {
namespace {

namespace Tezra = ::Brask::Tezra;
using Tezra::Store::Billing::DelayedPurchasePersistentData;
using Tezra::StoreTesting::RecordingRewardSystem;
using RewardSource = Tezra::GameServer::Common::Models::Rewards::RewardSource;
using DelayedPurchaseDeliveryTestsRewardType = Tezra::GameServer::Common::Models::Rewards::RewardType;
using DelayedPurchaseDeliveryTestsStrings = std::vector<std::string>;

// Hands out the same object on each call, so what the cache and the ledger write is visible to the
// test through data, and to each other.
class DelayedPurchaseDeliveryTestsSection final
    : public Tezra::Commons::Persistence::IPersistentDataProvider<DelayedPurchasePersistentData> {
public:
    std::shared_ptr<DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<DelayedPurchasePersistentData> data = std::make_shared<DelayedPurchasePersistentData>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Gems from their data; one feather reward per listed entry, worth its position.
std::shared_ptr<Tezra::Rewards::Testing::FakeRewardFactory> ListingRewardFactory() {
    using Fake = Tezra::Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // A call through any entry but Data and Typed builds no reward and answers null.
    factory->build = [](const Fake::Call& call) -> Tezra::Rewards::RewardPtr {
        if (call.entry == Fake::Entry::Data)
            return std::make_shared<Tezra::StoreTesting::PlainReward>(
                DelayedPurchaseDeliveryTestsRewardType::HardCurrency,
                Tezra::Rewards::Unbox<int32_t>(call.data.at(Tezra::Rewards::RewardDataKeys::Amount)));
        if (call.entry != Fake::Entry::Typed) return nullptr;
        return std::make_shared<Tezra::StoreTesting::PlainReward>(call.type, call.amount);
    };
    // The content of the entries is ignored: two entries give amounts 1 and 2 whatever they hold,
    // so an expected list such as {50, 1, 2} checks both the number of rewards and their order.
    factory->buildList = [](const std::vector<Tezra::Rewards::RewardData>& data, RewardSource) {
        Tezra::Rewards::RewardList rewards;
        for (size_t i = 0; i < data.size(); ++i)
            rewards.push_back(std::make_shared<Tezra::StoreTesting::PlainReward>(
                DelayedPurchaseDeliveryTestsRewardType::Feathers, static_cast<int32_t>(i + 1)));
        return rewards;
    };
    return factory;
}

class RecordingLoyalty final : public Tezra::LoyaltyProgram::ILoyaltySystem {
public:
    Runtime::Task<bool> GiveLoyaltyPoints(int32_t amount, std::string purchaseId, bool onlyVisually) override {
        // The last word separates points that are only displayed from points that are granted, for
        // example "30 P shown".
        calls.push_back(std::to_string(amount) + " " + purchaseId + (onlyVisually ? " shown" : " given"));
        return Runtime::FromResult(true);
    }
    DelayedPurchaseDeliveryTestsStrings calls;
};

// The popup as the presenter fills it; the test presses its claim button.
class FakePopup final : public IDelayedPurchasePopupView {
public:
    void SetPresenter(std::shared_ptr<IDelayedPurchasePresenter> presenter) override { m_presenter = presenter; }
    // Records the gems set so far, so the presenter has to call ShowGems before Show; otherwise
    // the starting value of -1 would land in the list.
    void Show() override { shown.push_back(gems); }
    void ShowGems(int32_t amount) override { gems = amount; }
    void ShowLoyaltyPoints(int32_t amount) override { loyaltyVisible = amount != 0; }
    void ShowRewards(const std::optional<Tezra::Rewards::RewardList>& rewards) override {
        // No list and an empty list both count as a hidden rewards area.
        rewardsVisible = rewards && !rewards->empty();
    }
    // Setting closed also tells Run to stop pressing this popup's claim button.
    Runtime::Task<void> Close() override {
        closed = true;
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Tezra::UI::UIOperation> Claim() {
        // The popup holds its presenter weakly and so does not keep it alive; if the presenter is
        // gone, the claim answers a null operation.
        auto presenter = m_presenter.lock();
        operation = presenter ? presenter->OnClaimButtonPressed() : nullptr;
        return operation;
    }

    std::vector<int32_t> shown;
    int32_t gems = -1;
    bool loyaltyVisible = false;
    bool rewardsVisible = false;
    bool closed = false;
    // The claim button's last operation.
    std::shared_ptr<Tezra::UI::UIOperation> operation;

private:
    std::weak_ptr<IDelayedPurchasePresenter> m_presenter;
};

// Keeps strings in memory only; SetInt and Save do nothing, so a test can't observe them through
// this fake.
class Prefs final : public Tezra::Commons::Stagebind::IPlayerPrefs {
public:
    std::string GetString(const std::string& key) override { return values[key]; }
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void Save() override {}
    void SetInt(const std::string&, int32_t) override {}
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

class Offers final : public Tezra::Offers::IOfferController {
public:
    std::vector<std::shared_ptr<Tezra::Offers::OfferBase>> ActiveOffers() override { return active; }
    std::vector<std::shared_ptr<Tezra::Offers::OfferBase>> active;
};

// Claims are keyed by product id alone and the set argument is ignored, so two sets using the same
// id would share one claim.
class SetClaims final : public Tezra::Offers::IOfferSetClaims {
public:
    bool CanClaim(const Tezra::Offers::OfferSet&, const std::string& id) override { return claimed.count(id) == 0; }
    void Claim(Tezra::Offers::OfferSet&, const std::string& id) override { claimed[id] = true; }
    std::vector<bool> Claimed(const Tezra::Offers::OfferSet& set) override {
        std::vector<bool> result;
        // The flags follow the order of the set's products, one for each product, not the order of
        // claiming.
        for (const auto& product : set.Products()) result.push_back(claimed.count(product.Id) > 0);
        return result;
    }
    bool IsPrizeClaimed(const Tezra::Offers::OfferSet&) override { return false; }
    std::map<std::string, bool> claimed;
};

// The id is taken by value so that it lives in the coroutine's own frame and stays valid once
// ShowOfferScreen has returned.
Engine::Routine DelayedDeliveryTestsOpened(DelayedPurchaseDeliveryTestsStrings* opened, std::string id) {
    opened->push_back(std::move(id));
    co_return;
}

class SetScreens final : public Tezra::Offers::OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool silent, std::shared_ptr<Tezra::Offers::OfferBase> offer,
                                    Tezra::Shop::IAPScreenEntryPointType entryPoint,
                                    std::shared_ptr<Tezra::UI::UIInteractionLayer>, Engine::Transform*, bool,
                                    std::function<void()>) override {
        // Checked on each opening, so a test that opens a screen also proves that it was silent
        // and entered as an automatic popup.
        EXPECT_TRUE(silent);
        EXPECT_EQ(entryPoint, Tezra::Shop::IAPScreenEntryPointType::Autopop);
        return DelayedDeliveryTestsOpened(&opened, offer->Id());
    }
    DelayedPurchaseDeliveryTestsStrings opened;
};

Tezra::Configuration::RewardDictionary Feathers() {
    return {{"RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Feathers"))}};
}

// One start of the game over the saved delayed-purchase section.
struct Visit {
    explicit Visit(std::shared_ptr<DelayedPurchaseDeliveryTestsSection> saved) : section(std::move(saved)) {
        // A fixed time, set before the cache and the ledger are built, keeps the delivery times
        // the same in each run.
        clock->SetNow(Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
        cache = std::make_shared<DelayedPurchaseCache>(
            section, clock, std::make_shared<FakeConfigurationDataProvider<Tezra::Payment::BillingConfiguration>>());
        // Shares the section with the cache, so one copy of the saved data carries the pending
        // records, the confirmed ids and the deliveries together.
        ledger = std::make_shared<PurchaseLedger>(section, clock);
        ::ServiceLocator<Tezra::Rewards::IRewardFactory>::SetService(rewardFactory);
        ::ServiceLocator<Tezra::Player::Ports::ISubscriptionController>::SetService(subscriptions);
        DelayedPurchasePresenter::Services presenter{nullptr, rewardFactory, rewards, loyalty, ledger, nullptr};
        ActionConsumeDelayedPurchases::Services services;
        services.Cache = cache;
        services.Ledger = ledger;
        // The callbacks capture this and read the flag when they are called, so a test can switch
        // storeInitialized between two runs. It also means that the Visit has to stay in place for
        // as long as its action is used.
        services.Vouchers.IsInitialized = [this] { return storeInitialized; };
        // Reports completion before it returns and never uses the failure callback; the count
        // shows whether the action got as far as the vouchers.
        services.Vouchers.ConsumeAnyUnconsumedVouchers = [this](std::function<void()> onDone,
                                                                std::function<void(const std::string&)>) {
            ++voucherRuns;
            onDone();
        };
        // Each popup stays in the list after it is closed, so the indexes count all popups of this
        // Visit across several runs.
        services.Factory = std::make_shared<DelayedPurchaseDeliveryFactory>(presenter, [this] {
            popups.push_back(std::make_shared<FakePopup>());
            return popups.back();
        });
        services.OfferSets = {offers, claims, prefs, screens};
        action = std::make_shared<ActionConsumeDelayedPurchases>(services);
    }
    // These slots are global. When two visits overlap, the later one's services replace the
    // earlier one's, and the first to be destroyed clears them for both.
    ~Visit() {
        ::ServiceLocator<Tezra::Rewards::IRewardFactory>::SetService(nullptr);
        ::ServiceLocator<Tezra::Player::Ports::ISubscriptionController>::SetService(nullptr);
    }

    // The store confirmed a pending purchase: its voucher was delivered (the ledger's record) and
    // its id queued, beside the record the shop cached when it was left pending.
    void Confirmed(const std::string& productId, int32_t gems, int32_t points,
                   std::optional<std::vector<Tezra::Configuration::RewardDictionary>> rewards,
                   DelayedPurchaseType type = DelayedPurchaseType::Normal, std::string receipt = "") {
        // A confirmed purchase leaves three traces in the section: the pending record, the
        // delivery in the ledger and the id in the confirmed list. Tests that need only some of
        // them use Delivered or the cache directly.
        DelayedPurchaseData cached;
        cached.ProductId = productId;
        cached.Gems = gems;
        cached.LoyaltyPoints = points;
        cached.RewardConfigurations = rewards;
        cached.PurchaseType = type;
        // Matches the id that the offer-set test gives its template.
        if (type == DelayedPurchaseType::OfferSet) cached.OfferSetId = "set";
        section->data->DelayedPurchases.push_back(cached);
        // The ledger record has no notion of a missing list, so absent rewards become an empty one
        // here, while the cached record keeps the difference. Without a receipt, product "A" gets
        // "R-A".
        Delivered(productId, gems, points, rewards.value_or(std::vector<Tezra::Configuration::RewardDictionary>{}),
                  receipt.empty() ? "R-" + productId : receipt);
        cache->AddSuccessfulPurchase(productId);
    }
    void Delivered(const std::string& productId, int32_t gems, int32_t points,
                   std::vector<Tezra::Configuration::RewardDictionary> rewards, const std::string& receipt,
                   Tezra::Configuration::ProductDisplayGroup group = Tezra::Configuration::ProductDisplayGroup::Shop) {
        DeliveredPurchase record;
        record.ReceiptId = receipt;
        record.ProductId = productId;
        record.DisplayGroup = group;
        record.Gems = gems;
        record.LoyaltyPoints = points;
        record.RewardsData = std::move(rewards);
        record.DeliveredAt = clock->Now();
        record.Consumed = true;
        // A failed ASSERT leaves only this function, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(ledger->Record(record));
    }

    // The amounts of each hand-out, in order.
    std::vector<std::vector<int32_t>> Handouts() const {
        // The outer list has one entry for each hand-out: {{100, 1}} is a single hand-out of 100
        // and 1, while {{10}, {300}} is two separate ones.
        std::vector<std::vector<int32_t>> amounts;
        for (const auto& handout : rewards->handouts) {
            amounts.emplace_back();
            for (const auto& reward : handout.rewards) amounts.back().push_back(reward->Amount());
        }
        return amounts;
    }

    std::shared_ptr<DelayedPurchaseDeliveryTestsSection> section;
    std::shared_ptr<Tezra::Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<DelayedPurchaseCache> cache;
    std::shared_ptr<PurchaseLedger> ledger;
    std::shared_ptr<Tezra::Rewards::Testing::FakeRewardFactory> rewardFactory = ListingRewardFactory();
    std::shared_ptr<RecordingRewardSystem> rewards = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<RecordingLoyalty> loyalty = std::make_shared<RecordingLoyalty>();
    // Started (its dates set) when the purchase was delivered; a claim buys nothing again.
    std::shared_ptr<Tezra::StoreTesting::SettableSubscriptions> subscriptions =
        std::make_shared<Tezra::StoreTesting::SettableSubscriptions>();
    std::shared_ptr<Offers> offers = std::make_shared<Offers>();
    std::shared_ptr<SetClaims> claims = std::make_shared<SetClaims>();
    std::shared_ptr<Prefs> prefs = std::make_shared<Prefs>();
    std::shared_ptr<SetScreens> screens = std::make_shared<SetScreens>();
    std::vector<std::shared_ptr<FakePopup>> popups;
    std::shared_ptr<ActionConsumeDelayedPurchases> action;
    bool storeInitialized = true;
    int voucherRuns = 0;
};

// Yielding the inner routine holds this one back until the inner one has ended, so the flag is set
// only after the whole action is done.
Engine::Routine DelayedDeliveryTestsToEnd(Engine::Routine routine, bool* ended) {
    co_yield std::move(routine);
    *ended = true;
}

class DelayedPurchaseDeliveryTest : public ClientCommonsTests::FrameTest {
protected:
    // Runs the action when it applies, a frame at a time, claiming each popup once it is shown
    // unless `claim` is false; answers the frames taken, 0 when it did not apply, -1 when it had not
    // ended after 100.
    int Run(Visit& visit, bool claim = true) {
        // Nothing is started in this case, so 0 can't be mistaken for a quick finish: an action
        // that ends as soon as it is started answers 1.
        if (!visit.action->ConditionPassed()) return 0;
        bool ended = false;
        MakeHost()->StartCoroutine(DelayedDeliveryTestsToEnd(visit.action->Execute(nullptr), &ended));
        for (int frame = 1; frame <= 100; ++frame) {
            // Checked before the next frame is run, so the answer is the number of the pass that
            // found the action ended.
            if (ended) return frame;
            Frame();
            if (!claim) continue;
            for (const auto& popup : visit.popups) {
                // A popup is claimed only between Show and Close, so one that was created but not
                // yet shown is left for a later frame.
                if (!popup->shown.empty() && !popup->closed) popup->Claim();
            }
        }
        return -1;
    }
};

TEST_F(DelayedPurchaseDeliveryTest, EachConfirmedProductGetsOnePopupAndBothListsEndEmpty) {
    Visit visit(std::make_shared<DelayedPurchaseDeliveryTestsSection>());
    visit.Confirmed("A", 100, 0, std::vector{Feathers()});
    // B has neither a pending record nor a delivery, and A is queued a second time. Three calls
    // therefore have to end in one popup, with B dropped from the list and A shown once.
    visit.cache->AddSuccessfulPurchase("B");
    visit.cache->AddSuccessfulPurchase("A");
    EXPECT_GT(Run(visit), 0);
    EXPECT_EQ(visit.voucherRuns, 1) << "the held vouchers are delivered first";
    ASSERT_EQ(visit.popups.size(), 1u);
    EXPECT_EQ(visit.popups[0]->shown, std::vector<int32_t>{100});
    EXPECT_TRUE(visit.section->data->SuccessfulDelayedPurchases.empty());
    EXPECT_TRUE(visit.section->data->DelayedPurchases.empty());
    // Gems first, then the rewards, registered, once.
    EXPECT_EQ(visit.Handouts(), (std::vector<std::vector<int32_t>>{{100, 1}}));
    // Safe to index because the comparison above expects exactly one hand-out.
    EXPECT_EQ(visit.rewards->handouts[0].source, RewardSource::Bundle);
    EXPECT_TRUE(visit.rewards->handouts[0].registers);
    EXPECT_TRUE(visit.ledger->Unpresented().empty());
    EXPECT_FALSE(visit.action->ConditionPassed()) << "nothing is left for the next visit";
}

// What the popup shows and what its claim hands out, by record.
TEST_F(DelayedPurchaseDeliveryTest, TheClaimHandsOutTheDeliveryAndOnlyShowsItsPoints) {
    struct Case {
        const char* name;
        int32_t gems;
        int32_t points;
        std::optional<std::vector<Tezra::Configuration::RewardDictionary>> rewards;
        DelayedPurchaseType type;
        bool loyaltyVisible;
        bool rewardsVisible;
        std::vector<std::vector<int32_t>> handouts;
        DelayedPurchaseDeliveryTestsStrings loyalty;
    };
    // With 0 gems and an empty reward list the expected hand-outs are {}, meaning that no hand-out
    // is made at all, not one that is empty. The popup still appears and its 5 points are still
    // shown.
    for (const Case& c : std::vector<Case>{
             {"a gem pack without rewards hands out its gems",
              250,
              30,
              std::nullopt,
              DelayedPurchaseType::Normal,
              true,
              false,
              {{250}},
              {"30 P shown"}},
             {"0 points hide the loyalty area",
              50,
              0,
              std::vector{Feathers(), Feathers()},
              DelayedPurchaseType::Normal,
              false,
              true,
              {{50, 1, 2}},
              {}},
             {"an empty reward list hides the rewards area",
              0,
              5,
              std::vector<Tezra::Configuration::RewardDictionary>{},
              DelayedPurchaseType::Normal,
              true,
              false,
              {},
              {"5 P shown"}},
             {"a gem letter hands out its gems and nothing more",
              40,
              0,
              std::nullopt,
              DelayedPurchaseType::GemLetter,
              false,
              false,
              {{40}},
              {}},
         }) {
        SCOPED_TRACE(c.name);
        Visit visit(std::make_shared<DelayedPurchaseDeliveryTestsSection>());
        visit.Confirmed("P", c.gems, c.points, c.rewards, c.type);
        EXPECT_GT(Run(visit), 0);
        ASSERT_EQ(visit.popups.size(), 1u);
        EXPECT_EQ(visit.popups[0]->gems, c.gems);
        EXPECT_EQ(visit.popups[0]->loyaltyVisible, c.loyaltyVisible);
        EXPECT_EQ(visit.popups[0]->rewardsVisible, c.rewardsVisible);
        EXPECT_EQ(visit.Handouts(), c.handouts);
        // An entry ending in "given" would mean that the claim granted the points again, on top of
        // the delivery.
        EXPECT_EQ(visit.loyalty->calls, c.loyalty);
        EXPECT_FALSE(visit.subscriptions->active) << "no subscription is bought at the claim";
    }
}

// A kill before the claim loses nothing: the next start shows the popup again, and the delivery is
// handed out once over both starts.
TEST_F(DelayedPurchaseDeliveryTest, ARestartFromTheSaveBeforeTheClaimShowsThePopupAgainAndHandsOutOnce) {
    auto saved = std::make_shared<DelayedPurchaseDeliveryTestsSection>();
    {
        // Lives in its own block so that its destructor empties the global services before the
        // second visit registers its own; ending later, it would clear those of the second.
        Visit first(saved);
        first.Confirmed("A", 80, 0, std::vector{Feathers()});
        // Nobody presses the button, so all 100 frames pass and the action is still waiting.
        EXPECT_EQ(Run(first, false), -1) << "waits for the claim";
        ASSERT_EQ(first.popups.size(), 1u);
        EXPECT_TRUE(first.rewards->handouts.empty());
    }
    // The data is copied by value into a new section, so the restart works on what had been saved
    // and not on an object shared with the first visit.
    auto restarted = std::make_shared<DelayedPurchaseDeliveryTestsSection>();
    *restarted->data = *saved->data;
    Visit second(restarted);
    EXPECT_GT(Run(second), 0);
    ASSERT_EQ(second.popups.size(), 1u);
    EXPECT_EQ(second.Handouts(), (std::vector<std::vector<int32_t>>{{80, 1}}));

    // Killed after the hand-out's save but before the id left the list: nothing is shown again.
    auto late = std::make_shared<DelayedPurchaseDeliveryTestsSection>();
    *late->data = *restarted->data;
    // Only the id is put back. The copied ledger already counts A's delivery as presented, which
    // is what stops a second popup; the id must still be removed, or it would come back at each
    // start.
    late->data->SuccessfulDelayedPurchases = {"A"};
    Visit third(late);
    EXPECT_GT(Run(third), 0);
    EXPECT_TRUE(third.popups.empty());
    EXPECT_TRUE(third.rewards->handouts.empty());
    EXPECT_TRUE(late->data->SuccessfulDelayedPurchases.empty());
}

TEST_F(DelayedPurchaseDeliveryTest, WithoutTheStoreTheIdsWaitAndTheLedgersDeliveriesAreShownButOffers) {
    Visit visit(std::make_shared<DelayedPurchaseDeliveryTestsSection>());
    visit.Confirmed("A", 10, 0, std::nullopt);
    // Set after the purchase is confirmed and before the run, so the action finds a queued id but
    // can't deliver vouchers for it.
    visit.storeInitialized = false;
    Run(visit);
    // The delivery the ledger holds (granted and consumed before the application ended) is shown
    // without the store; the confirmed id waits for it.
    ASSERT_EQ(visit.popups.size(), 1u);
    EXPECT_EQ(visit.Handouts(), (std::vector<std::vector<int32_t>>{{10}}));
    EXPECT_EQ(visit.voucherRuns, 0);
    EXPECT_EQ(visit.section->data->SuccessfulDelayedPurchases, DelayedPurchaseDeliveryTestsStrings{"A"});

    // A purchase the shop did not present (closed before its hand-out), and an offer's, which the
    // offer's claim presents.
    visit.storeInitialized = true;
    // Writes to the ledger alone, with no queued id and no pending record, so the popup for G can
    // come only from the ledger.
    visit.Delivered("G", 300, 0, {}, "R-G");
    visit.Delivered("O", 20, 0, {}, "R-O", Tezra::Configuration::ProductDisplayGroup::Offer);
    Run(visit);
    // The list still holds A's popup from the first run. A's id is handled now that the store is
    // ready, but its delivery was already presented, so only G adds a popup.
    ASSERT_EQ(visit.popups.size(), 2u);
    EXPECT_EQ(visit.popups[1]->shown, std::vector<int32_t>{300});
    EXPECT_EQ(visit.Handouts(), (std::vector<std::vector<int32_t>>{{10}, {300}}));
    ASSERT_EQ(visit.ledger->Unpresented().size(), 1u);
    EXPECT_EQ(visit.ledger->Unpresented()[0].ProductId, "O");
    // O is still unpresented in the ledger, yet the action does not apply: an offer's delivery
    // alone is no reason to run it.
    EXPECT_FALSE(visit.action->ConditionPassed());
}

TEST_F(DelayedPurchaseDeliveryTest, AFailingHandOutStillEndsTheClaim) {
    Visit visit(std::make_shared<DelayedPurchaseDeliveryTestsSection>());
    visit.Confirmed("A", 10, 0, std::nullopt);
    // The exception is thrown in the middle of the claim, after the popup has been shown.
    visit.rewards->onHandout = [] { throw Runtime::InvalidOperationException("handout broke"); };
    EXPECT_GT(Run(visit), 0);
    ASSERT_EQ(visit.popups.size(), 1u);
    // An ASSERT, because the next line dereferences the operation.
    ASSERT_TRUE(visit.popups[0]->operation);
    EXPECT_TRUE(visit.popups[0]->operation->HasFinished()) << "the claim button's layer is freed";
    // The confirmed id is removed even though the hand-out threw.
    EXPECT_TRUE(visit.section->data->SuccessfulDelayedPurchases.empty());
}

TEST_F(DelayedPurchaseDeliveryTest, AnOfferSetPurchaseCompletingItsSetOpensTheSetScreen) {
    struct Case {
        const char* name;
        std::string intent;
        bool otherClaimed;
        DelayedPurchaseDeliveryTestsStrings opened;
    };
    for (const Case& c : std::vector<Case>{
             {"the last product of the set", "second", true, {"set"}},
             {"a product still open in the set", "second", false, {}},
             {"an intent of another store product", "first", true, {}},
         }) {
        SCOPED_TRACE(c.name);
        Visit visit(std::make_shared<DelayedPurchaseDeliveryTestsSection>());
        // Each product has an id within the offer and a separate store id. The intent in the
        // preferences names the first kind, the confirmed purchase the second, and the set is what
        // links them.
        visit.offers->active = {Tezra::Offers::Tests::MakeOfferSet(
            Tezra::Offers::Tests::SetTemplate("set", {Tezra::Offers::Tests::Product("first", "store.first"),
                                                      Tezra::Offers::Tests::Product("second", "store.second")}))};
        // With "first" claimed beforehand, claiming "second" completes the set and its screen
        // opens; without it, "second" is claimed and no screen opens.
        if (c.otherClaimed) visit.claims->claimed["first"] = true;
        visit.prefs->values[Tezra::Payment::PaymentController::OfferIntentOfferProductIdKey] = c.intent;
        visit.Confirmed("store.second", 0, 0, std::nullopt, DelayedPurchaseType::OfferSet);
        EXPECT_GT(Run(visit), 0);
        EXPECT_EQ(visit.screens->opened, c.opened);
        // The intent "first" belongs to "store.first" while "store.second" was confirmed, so the
        // two do not match and nothing is claimed. This check separates that case from a set that
        // is merely incomplete, as neither opens a screen.
        EXPECT_EQ(visit.claims->claimed.count("second"), c.intent == "second" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace Core::BillingSystem::DelayedPurchase
