/*
 * Runs the season pass purchase controller against fakes that answer at once, so a whole purchase
 * finishes inside one call. The flow fake supplies the purchase status, and on success the
 * controller takes the matching delivery from the ledger, builds its rewards and passes them to
 * the reward system. For a pending or failed purchase it shows an advisor message instead, waits,
 * and hides it. The persistent section is the state that carries over: the fixture puts one
 * delivery in it before the first start, and a later start builds a new ledger and controller over
 * it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/config/PaymentControllerAdapter.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/VipPassPurchaseController.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::StoreTesting;
using Payment::PurchaseStatus;
using Payment::VipPassPurchaseController;
using Store::Billing::DelayedPurchasePersistentData;
using Store::Billing::DeliveredPurchase;

const std::string kVipPassPurchaseTestsPass = "com.brask.quon.seasonpass";

// Stands in for the store dialog: it returns whatever status the test has set and records the ids
// it was asked to buy.
class VipPassPurchaseTestsFlow final : public Payment::IPurchaseFlow {
public:
    void Init(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer,
              std::shared_ptr<Payment::IGUIPurchaseConfirmation>) override {
        // Kept as text so a test can check which layer the controller chose without holding on to
        // the layer.
        layerName = layer->ToString();
    }
    Runtime::Task<PurchaseStatus> BuyShopItem(std::string itemId,
                                              std::optional<Configuration::ProductDisplayGroup> group,
                                              std::shared_ptr<Brask::Tezra::UI::AsyncOperation>) override {
        asked.push_back(itemId);
        // Checked inside the fake, so it holds for each purchase in each test without being
        // repeated there.
        EXPECT_EQ(group, Configuration::ProductDisplayGroup::Shop);
        return Runtime::FromResult(status);
    }
    PurchaseStatus status = PurchaseStatus::Success;
    std::vector<std::string> asked;
    std::string layerName;
};

class Adapter final : public Commons::Vantor::IPaymentControllerAdapter {
public:
    // Answers Failed, so a Success seen by a test must have come from the flow and not from a
    // purchase made here.
    Runtime::Task<PurchaseStatus> PurchaseProductAsync(std::string, std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        // Changing known is how a test makes the pass product disappear after the controller has
        // been set up.
        return id == known ? product : nullptr;
    }
    std::string known = kVipPassPurchaseTestsPass;
    std::shared_ptr<Store::PaymentProduct> product;
};

class VipPassPurchaseTestsPass final : public Store::SeasonPass::ISeasonPassPurchase {
public:
    std::string PremiumPassProductId() override { return kVipPassPurchaseTestsPass; }
    std::optional<Runtime::Guid> CurrentSeasonId() override { return std::nullopt; }
    Runtime::Task<Store::SeasonPass::PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(
        Runtime::Guid, Runtime::Guid) override {
        return Runtime::FromResult(Store::SeasonPass::PremiumPurchaseConsumptionResult{});
    }
};

// Presenter and factory in one object, so whatever the controller creates writes to the same list
// that the test reads.
class VipPassPurchaseTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                                          public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    void Show(const std::string& key, float, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        said.push_back(key);
        EXPECT_EQ(side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(character, "DarEzid");
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    // Recorded in the same list as the shown keys, so a comparison also proves that hiding came
    // after showing.
    void Hide() override { said.push_back("hidden"); }
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return self.lock(); }
    // Weak because an owning pointer to itself would keep the object alive for ever. The fixture
    // sets it once the shared pointer exists.
    std::weak_ptr<VipPassPurchaseTestsAdvisor> self;
    std::vector<std::string> said;
};

class VipPassPurchaseTestsSection final
    : public Commons::Persistence::IPersistentDataProvider<DelayedPurchasePersistentData> {
public:
    // Hands out the shared object itself, so changes made through it appear in data, where the
    // test can serialize them.
    std::shared_ptr<DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<DelayedPurchasePersistentData> data = std::make_shared<DelayedPurchasePersistentData>();
};

struct PassPurchaseTest : ::testing::Test {
    // The product, the rewards and the delivery must all be in place before Start, which builds
    // the ledger and initializes the controller over them.
    PassPurchaseTest() {
        advisor->self = advisor;
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = kVipPassPurchaseTestsPass;
        info.Price = "$9.99";
        adapter->product =
            std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
        rewards->listed = {std::make_shared<PlainReward>(RewardType::HardCurrency, 1)};
        DeliveredPurchase delivery;
        delivery.ReceiptId = "R1";
        delivery.ProductId = kVipPassPurchaseTestsPass;
        // One empty entry is enough: the rewards come from the preset list, and the tests check
        // just the number of entries passed on.
        delivery.RewardsData.push_back({});
        section->data->DeliveredPurchases.push_back(delivery);
        Start();
    }
    // A start of the game over the section as it stands.
    void Start() {
        // Ledger and controller are replaced while the other fakes stay, so handouts and messages
        // keep adding up across restarts.
        ledger = std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            section, std::make_shared<Commons::ServerTime::MockServerTime>(0));
        VipPassPurchaseController::Services services;
        services.PaymentAdapter = adapter;
        services.PurchaseFlow = flow;
        services.RewardFactory = rewards;
        services.RewardSystem = system;
        services.ProductIdProvider = std::make_shared<VipPassPurchaseTestsPass>();
        services.PurchaseLedger = ledger;
        services.Advisor = advisor;
        // Records the requested time and completes at once, so a two second message costs the test
        // no real time.
        services.Wait = [this](int32_t milliseconds) {
            waits.push_back(milliseconds);
            return Runtime::CompletedTask();
        };
        controller = std::make_shared<VipPassPurchaseController>(services);
        controller->Initialize();
    }
    // Works without running a loop because the fakes return finished tasks. The completion check
    // comes first, since Result is meaningful here only for a finished purchase.
    PurchaseStatus Buy() {
        Runtime::Task<PurchaseStatus> bought = controller->Purchase();
        EXPECT_TRUE(bought.IsCompleted());
        return bought.Result();
    }

    std::shared_ptr<VipPassPurchaseTestsFlow> flow = std::make_shared<VipPassPurchaseTestsFlow>();
    std::shared_ptr<Adapter> adapter = std::make_shared<Adapter>();
    std::shared_ptr<PresetRewardFactory> rewards = std::make_shared<PresetRewardFactory>();
    std::shared_ptr<RecordingRewardSystem> system = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<VipPassPurchaseTestsAdvisor> advisor = std::make_shared<VipPassPurchaseTestsAdvisor>();
    std::shared_ptr<VipPassPurchaseTestsSection> section = std::make_shared<VipPassPurchaseTestsSection>();
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger;
    std::shared_ptr<VipPassPurchaseController> controller;
    // Requested waits in milliseconds, in the order they were asked for.
    std::vector<int32_t> waits;
};

TEST_F(PassPurchaseTest, PendingAndFailedAreToldForTwoSecondsAndHandNothingOut) {
    // The layer was handed over during Start, before any purchase.
    EXPECT_EQ(flow->layerName, "SeasonPass");
    struct Case {
        PurchaseStatus status;
        std::string key;
    };
    for (const Case& c :
         {Case{PurchaseStatus::Pending, "Purchase Pending"}, Case{PurchaseStatus::Failed, "Purchase-Failed"}}) {
        // Both cases share one fixture, so the first case's message and wait must be cleared or
        // the second comparison would see four entries instead of two.
        advisor->said.clear();
        waits.clear();
        flow->status = c.status;
        EXPECT_EQ(Buy(), c.status);
        EXPECT_EQ(advisor->said, (std::vector<std::string>{c.key, "hidden"}));
        // With braces this is a list holding the single value 2000, not 2000 zeros, so exactly one
        // wait is expected.
        EXPECT_EQ(waits, std::vector<int32_t>{2000});
    }
    // The delivery from the fixture is in the ledger the whole time, so it is the status that
    // holds the rewards back.
    EXPECT_TRUE(system->handouts.empty());
    EXPECT_EQ(flow->asked, (std::vector<std::string>{kVipPassPurchaseTestsPass, kVipPassPurchaseTestsPass}));
}

TEST_F(PassPurchaseTest, ASuccessHandsOutTheLedgersDeliveryOnceAlsoAfterARestartFromItsSave) {
    std::string savedAtRegistration;
    // Saves the section at the moment of the handout, not after the purchase. This is what would
    // be on disk if the game stopped right then, so the delivery must already be marked as handed
    // out in it.
    system->onHandout = [&] { savedAtRegistration = Runtime::Json::Serialize(*section->data); };

    EXPECT_EQ(Buy(), PurchaseStatus::Success);
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(system->handouts[0].renderQueue, 5000);
    EXPECT_EQ(system->handouts[0].source, RewardSource::Bundle);
    EXPECT_TRUE(system->handouts[0].registers);
    ASSERT_FALSE(rewards->batches.empty());
    // Matches the single RewardsData entry of receipt R1.
    EXPECT_EQ(rewards->batches.back().data.size(), 1u);
    EXPECT_TRUE(advisor->said.empty());

    // The purchase itself succeeds again, but the ledger has no delivery left for the product, so
    // the count stays at one.
    EXPECT_EQ(Buy(), PurchaseStatus::Success);
    EXPECT_EQ(system->handouts.size(), 1u);

    // The data must be swapped before Start, because the new ledger is built over the section.
    section->data = std::make_shared<DelayedPurchasePersistentData>(
        Runtime::Json::Deserialize<DelayedPurchasePersistentData>(savedAtRegistration));
    Start();
    EXPECT_EQ(Buy(), PurchaseStatus::Success);
    // The reward system was kept across the restart, so a repeated delivery would raise this count
    // to 2.
    EXPECT_EQ(system->handouts.size(), 1u);
}

TEST_F(PassPurchaseTest, AnUnknownPassProductHasNoPriceAndHandsNothingOut) {
    EXPECT_EQ(controller->Price(), "$9.99");
    // From here the adapter returns null for the pass id, while the product id provider still
    // names it.
    adapter->known = "another";
    EXPECT_EQ(controller->Price(), "");
    // The flow's status is returned as it is even though the product cannot be found. The delivery
    // in the ledger is not handed out.
    EXPECT_EQ(Buy(), PurchaseStatus::Success);
    EXPECT_TRUE(system->handouts.empty());
}

TEST_F(PassPurchaseTest, AnUnexpectedStatusIsARangeErrorNamingResult) {
    // The cast makes a status that the controller has no case for.
    flow->status = static_cast<PurchaseStatus>(7);
    Runtime::Task<PurchaseStatus> bought = controller->Purchase();
    // The error is carried by the task and not thrown by Purchase. The assertion stops the test
    // here if there is no exception to read.
    ASSERT_TRUE(bought.IsFaulted());
    std::string paramName;
    try {
        // The error is wrapped twice: the task holds an aggregate, and its first inner exception
        // is the range error. An exception of another type would pass both handlers and fail the
        // test.
        std::rethrow_exception(bought.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            paramName = error.ParamName();
        }
    }
    EXPECT_EQ(paramName, "result");
    // The unknown status must not be treated as a success, although a delivery is waiting in the
    // ledger.
    EXPECT_TRUE(system->handouts.empty());
}

}  // namespace
