/*
 * Checks the purchase flow from a shop card or product id, through an optional confirmation and
 * the connecting popup, to the store and the final report. The fake store answers in two ways that
 * tests trigger separately: the task of PurchaseProductAsync, which ends the purchase call, and
 * the succeeded or failed notice, which carries the product and leads to the flow's success or
 * fail callback. Callbacks are collected in calls and popup steps in the screens' own list. The
 * fakes answer at once except for the store's purchase task, so a test decides when a purchase
 * ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseFlow.h"
#include "store/shop/IGUIShopItem.h"
#include "store/tests/RecordingConfirmationView.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Configuration::TEZRAIAPType;
using Payment::PurchaseFlow;
using Payment::PurchaseStatus;
using Store::PaymentProduct;
namespace Purchasing = Compliance::PaymentServicesAct::UI::Purchasing;

// The type is set on the product itself after construction; the metadata keeps its defaults.
std::shared_ptr<PaymentProduct> PurchaseFlowTestsProduct(const std::string& id,
                                                         TEZRAIAPType type = TEZRAIAPType::GemsPurchase) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    return product;
}

// One object serves as both the controller and the source of notices, so a test can steer both
// sides of a purchase from here.
class PurchaseFlowTestsStore final : public Brask::Tezra::Store::IPaymentController,
                                     public Brask::Tezra::Store::IPaymentControllerEvents {
public:
    Runtime::Task<PurchaseStatus> PurchaseProductAsync(
        std::string productId, std::optional<Brask::Tezra::Store::PurchaseProperties>) override {
        // Thrown from the call itself, before a task exists. The id is not recorded and an earlier
        // answer stays in place.
        if (throwOnPurchase) throw std::runtime_error("store broke");
        bought.push_back(productId);
        // Each purchase replaces this source, so a test has to complete one purchase before
        // starting the next or it can no longer reach the first.
        answer = std::make_shared<Runtime::TaskCompletionSource<PurchaseStatus>>();
        return answer->Task();
    }
    std::shared_ptr<PaymentProduct> GetProduct(const std::string& id,
                                               std::optional<Configuration::ProductDisplayGroup>) override {
        auto found = products.find(id);
        // An unknown id gives null, so tests that buy by id must fill products first.
        return found == products.end() ? nullptr : found->second;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseSucceeded() override { return succeeded; }
    Runtime::EventSource<const std::shared_ptr<PaymentProduct>&>& PurchaseFailed() override { return failed; }

    std::map<std::string, std::shared_ptr<PaymentProduct>> products;
    std::vector<std::string> bought;
    std::shared_ptr<Runtime::TaskCompletionSource<PurchaseStatus>> answer;
    bool throwOnPurchase = false;
    Runtime::Event<const std::shared_ptr<PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<PaymentProduct>&> failed;
};

// The base gets null dependencies; the override answers from the flag alone and touches neither of
// them.
class PurchaseFlowTestsChecker final : public Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker {
public:
    PurchaseFlowTestsChecker() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return applies; }
    bool applies = false;
};

class PassPopup final : public Payment::IPassPurchasePresenter {
public:
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    // The handlers are only stored, so the test plays the player by calling them.
    void SetHandlers(std::function<void()> success, std::function<void()> closed) override {
        onSuccess = std::move(success);
        onClosed = std::move(closed);
    }
    std::function<void()> onSuccess;
    std::function<void()> onClosed;
};

class PurchaseFlowTestsScreens final : public Payment::IPurchaseFlowScreens {
public:
    Runtime::Task<bool> TryBlockOffline() override { return Runtime::FromResult(offline); }
    void ShowConnectingPopup() override { steps.push_back("connecting shown"); }
    Runtime::Task<void> CloseConnectingPopup() override {
        steps.push_back("connecting closed");
        return Runtime::CompletedTask();
    }
    // Each confirmation gets a new view, and view refers to the latest. The presenter is not kept
    // here, so its lifetime is up to the flow.
    std::shared_ptr<Purchasing::ConfirmationPresenter> CreateConfirmation() override {
        steps.push_back("confirmation");
        view = std::make_shared<StoreTesting::RecordingConfirmationView>();
        return std::make_shared<Purchasing::ConfirmationPresenter>(view, nullptr);
    }
    std::shared_ptr<Payment::IPassPurchasePresenter> CreatePassPurchase(const std::string& entryPoint) override {
        steps.push_back("pass popup " + entryPoint);
        auto made = std::make_shared<PassPopup>();
        // Assigned to a weak pointer, which lets a test see when the popup has been released.
        pass = made;
        return made;
    }
    bool offline = false;
    std::vector<std::string> steps;
    std::shared_ptr<StoreTesting::RecordingConfirmationView> view;
    // Held by the flow alone, as the season pass's popup is.
    std::weak_ptr<PassPopup> pass;
};

class Internet final : public Platform::IInternetRetryPrompt {
public:
    // Answers at once and ignores the prompt options, so no retry prompt can hold up a test.
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool, bool, bool) override {
        return Runtime::FromResult(reachable);
    }
    bool reachable = true;
};

class PurchaseFlowTestsCard final : public Shop::IGUIShopItem {
public:
    explicit PurchaseFlowTestsCard(std::shared_ptr<PaymentProduct> product) : m_product(std::move(product)) {}
    std::string ItemId() const override { return m_product->Id(); }
    std::shared_ptr<PaymentProduct> Product() const override { return m_product; }
    void SetPurchasePending(bool) override {}
    Shop::BundleShopItem* GetBundleItem() override { return nullptr; }
    Engine::Vector3 Position() const override { return {}; }
    void ActivateDiscount(int32_t) override {}
    void DisableDiscount() override {}

private:
    std::shared_ptr<PaymentProduct> m_product;
};

class AnyKind final : public Purchasing::ConfirmationStrategyFactoryBase {
public:
    // Accepting each type keeps the choice of strategy out of these tests: when a confirmation
    // appears or is missing, the flow alone decided it.
    bool CanCreate(Purchasing::TEZRAIAPType) const override { return true; }
    std::shared_ptr<Purchasing::IConfirmationStrategy> Create(const Purchasing::PaymentProduct&) const override {
        // Fill is defined further down, which works because a member function's body sees the
        // complete class.
        return std::make_shared<Fill>();
    }
    class Fill final : public Purchasing::ConfirmationStrategyBase {
        Runtime::Task<void> ExecuteAsync() override { return Runtime::CompletedTask(); }
    };
};

// Counts the failure messages, so a test can tell one from two.
class FailureMessage final : public Payment::IGUIPurchaseConfirmation {
public:
    void SendFailedConfirmation() override { ++shown; }
    int shown = 0;
};

// Connects a real PurchaseFlow to the fakes and turns its four callbacks into text. The flow uses
// the same shared objects, so a test can change the act, the connection or the store between two
// purchases.
class PurchaseFlowTest : public ::testing::Test {
protected:
    PurchaseFlowTest() {
        PurchaseFlow::Services services;
        services.PaymentController = store;
        services.PaymentEvents = store;
        services.FeatureChecker = checker;
        services.Screens = screens;
        services.InternetChecker = internet;
        services.Coordinator = coordinator;
        services.EventManager = bus;
        services.Logger = logger;
        flow = std::make_shared<PurchaseFlow>(
            services,
            std::make_shared<Purchasing::ConfirmationStrategiesFactory>(
                std::vector<std::shared_ptr<Purchasing::IConfirmationStrategyFactory>>{std::make_shared<AnyKind>()}));
        flow->Init(layer, failureMessage);
        flow->OnPurchaseStarted = [this](const auto& p) { calls.push_back("started " + p->Id()); };
        // The pending callback receives only an id, while the other three receive the product.
        flow->OnPurchasePending = [this](const std::string& id) { calls.push_back("pending " + id); };
        flow->OnPurchaseSuccess = [this](const auto& p) { calls.push_back("success " + p->Id()); };
        flow->OnPurchaseFail = [this](const auto& p) { calls.push_back("fail " + p->Id()); };
    }
    // A purchase still waiting is answered first, so the flow is not disposed in the middle of
    // one. TrySetResult leaves an answer that was already given as it is. The members still exist
    // while this body runs, so callbacks raised here can write to calls.
    ~PurchaseFlowTest() override {
        if (store->answer) store->answer->TrySetResult(PurchaseStatus::Failed);
        flow->Dispose();
    }

    std::shared_ptr<PurchaseFlowTestsStore> store = std::make_shared<PurchaseFlowTestsStore>();
    std::shared_ptr<PurchaseFlowTestsChecker> checker = std::make_shared<PurchaseFlowTestsChecker>();
    std::shared_ptr<PurchaseFlowTestsScreens> screens = std::make_shared<PurchaseFlowTestsScreens>();
    std::shared_ptr<Internet> internet = std::make_shared<Internet>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Shop");
    std::shared_ptr<FailureMessage> failureMessage = std::make_shared<FailureMessage>();
    std::shared_ptr<PurchaseFlow> flow;
    std::vector<std::string> calls;
};

// With the act off, none of the listed types is confirmed. With it on, a season pass opens its own
// popup, bundles, gems and subscriptions get the confirmation, and food, piggy bank and feature
// offers still go straight to the store.
TEST_F(PurchaseFlowTest, TheActDecidesWhichProductsAreConfirmedFirst) {
    struct Case {
        TEZRAIAPType type;
        bool act;
        std::string first;  // the first screen step
    };
    const std::vector<Case> cases = {
        {TEZRAIAPType::GemsPurchase, false, "connecting shown"},
        {TEZRAIAPType::Bundle, false, "connecting shown"},
        {TEZRAIAPType::Subscription, false, "connecting shown"},
        {TEZRAIAPType::SeasonPass, false, "connecting shown"},
        {TEZRAIAPType::SeasonPass, true, "pass popup season_pass_screen"},
        {TEZRAIAPType::Bundle, true, "confirmation"},
        {TEZRAIAPType::GemsPurchase, true, "confirmation"},
        {TEZRAIAPType::Subscription, true, "confirmation"},
        {TEZRAIAPType::FoodPurchase, true, "connecting shown"},
        {TEZRAIAPType::PiggyBankPurchase, true, "connecting shown"},
        {TEZRAIAPType::FeatureOffer, true, "connecting shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Configuration::ToString(c.type) + (c.act ? " act on" : " act off"));
        // One flow serves all cases, so the records are emptied for each of them and each
        // operation has to finish before the next begins.
        screens->steps.clear();
        store->bought.clear();
        checker->applies = c.act;
        PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("p", c.type));
        std::shared_ptr<Brask::Tezra::UI::UIOperation> operation = flow->BuyShopItem(card);
        // Stops the test before front() is called on an empty vector.
        ASSERT_FALSE(screens->steps.empty());
        EXPECT_EQ(screens->steps.front(), c.first);
        // The connecting popup as first step means the store was asked within the same call. After
        // a confirmation nothing may be bought until the player agrees.
        const bool boughtAtOnce = c.first == "connecting shown";
        EXPECT_EQ(store->bought.size(), boughtAtOnce ? 1u : 0u);
        EXPECT_FALSE(operation->HasFinished());
        // The task's result alone ends the operation; no notice is raised here.
        if (boughtAtOnce) store->answer->SetResult(PurchaseStatus::Failed);
        EXPECT_EQ(operation->HasFinished(), boughtAtOnce);
        // Dismisses whichever popup the case opened. The pass pointer locks only for the season
        // pass, and view is set only for a confirmation.
        if (auto pass = screens->pass.lock(); !boughtAtOnce && pass) pass->onClosed();
        if (!boughtAtOnce && screens->view) screens->view->Press(false);
        // Both are cleared so that the next case can't press the popup of this one.
        screens->pass.reset();
        screens->view.reset();
        EXPECT_TRUE(operation->HasFinished());
    }
}

TEST_F(PurchaseFlowTest, TheConfirmationBuysWithItsOperationOrFinishesItWhenClosed) {
    checker->applies = true;
    PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("gems", TEZRAIAPType::GemsPurchase));

    std::shared_ptr<Brask::Tezra::UI::UIOperation> closed = flow->BuyShopItem(card);
    // False presses the close button: the operation ends with nothing bought and no callback, not
    // even "started".
    screens->view->Press(false);
    EXPECT_TRUE(closed->HasFinished());
    EXPECT_TRUE(store->bought.empty());
    EXPECT_TRUE(calls.empty());

    std::shared_ptr<Brask::Tezra::UI::UIOperation> confirmed = flow->BuyShopItem(card);
    screens->view->Press(true);
    ASSERT_EQ(store->bought, std::vector<std::string>{"gems"});
    // The purchase goes on under the operation that BuyShopItem returned before the confirmation,
    // so the caller can wait on that one object for both stages.
    EXPECT_EQ(layer->CurrentOperation, confirmed);
    EXPECT_FALSE(confirmed->HasFinished());
    // The assignment stores the product and also yields it as the notice's argument. The notice
    // comes before the task's result.
    store->succeeded.Raise(store->products["gems"] = PurchaseFlowTestsProduct("gems"));
    store->answer->SetResult(PurchaseStatus::Success);
    EXPECT_TRUE(confirmed->HasFinished());
    // Success arrives twice, as a notice and as the task's result, but is reported once.
    EXPECT_EQ(calls, (std::vector<std::string>{"started gems", "success gems"}));
}

TEST_F(PurchaseFlowTest, TheSeasonPassPopupsSuccessIsTheFlowsAndFinishesTheOperation) {
    checker->applies = true;
    PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("pass", TEZRAIAPType::SeasonPass));
    std::shared_ptr<Brask::Tezra::UI::UIOperation> operation = flow->BuyShopItem(card);
    // This strong reference keeps the popup alive while its handlers run, even if the flow drops
    // its own.
    std::shared_ptr<PassPopup> pass = screens->pass.lock();
    ASSERT_NE(pass, nullptr);
    pass->onSuccess();
    pass->onClosed();
    EXPECT_TRUE(operation->HasFinished());
    // Closed, it is let go.
    pass.reset();
    // With the local reference gone, the pointer expires only if the flow released the popup when
    // it closed.
    EXPECT_TRUE(screens->pass.expired());
    // The popup takes care of the buying, so the flow reports no start and does not call the
    // store.
    EXPECT_EQ(calls, std::vector<std::string>{"success pass"});
    EXPECT_TRUE(store->bought.empty());
}

TEST_F(PurchaseFlowTest, NoticesMatchTheFirstPendingEntryOfTheirIdOnly) {
    PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("gems"));
    flow->BuyShopItem(card, nullptr, std::nullopt);
    // Pending ends the call but leaves an entry behind that waits for a notice. The second
    // purchase adds another under the same id.
    store->answer->SetResult(PurchaseStatus::Pending);
    flow->BuyShopItem(card, nullptr, std::nullopt);
    store->answer->SetResult(PurchaseStatus::Pending);
    EXPECT_EQ(flow->Status(), PurchaseStatus::Pending);
    // Drops the started and pending lines of both purchases, so that only the effect of notices is
    // compared.
    calls.clear();

    // Another flow's product, and a notice without a product: nothing changes.
    store->succeeded.Raise(PurchaseFlowTestsProduct("other"));
    // The handler has to cope with a null product before it looks at an id.
    store->failed.Raise(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(flow->Status(), PurchaseStatus::Pending);

    // Uses up one of the two entries, so the failed notice that follows still finds the other.
    // Status takes the outcome of the latest matching notice.
    store->succeeded.Raise(PurchaseFlowTestsProduct("gems"));
    EXPECT_EQ(flow->Status(), PurchaseStatus::Success);
    store->failed.Raise(PurchaseFlowTestsProduct("gems"));
    EXPECT_EQ(flow->Status(), PurchaseStatus::Failed);
    // Both entries are gone: a third notice is another flow's.
    store->succeeded.Raise(PurchaseFlowTestsProduct("gems"));
    // Three notices for "gems" give two reports, one for each entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"success gems", "fail gems"}));
    // Only the failed notice brings up the failure message.
    EXPECT_EQ(failureMessage->shown, 1);
}

TEST_F(PurchaseFlowTest, APendingReportCarriesTheItemIdAndKeepsTheEntry) {
    PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("gems"));
    flow->BuyShopItem(card, nullptr, std::nullopt);
    store->answer->SetResult(PurchaseStatus::Pending);
    EXPECT_EQ(calls, (std::vector<std::string>{"started gems", "pending gems"}));
    // The task ended long before this notice, so the success can only be matched through the entry
    // that was kept.
    store->succeeded.Raise(PurchaseFlowTestsProduct("gems"));
    EXPECT_EQ(calls.back(), "success gems");
}

TEST_F(PurchaseFlowTest, ByIdTheOutcomeIsTheFlowsAndOfflineOrNoInternetIsFailedWithoutNotice) {
    // Bought by id, the product is looked up in the store, so it must be listed there.
    store->products["gems"] = PurchaseFlowTestsProduct("gems");

    Runtime::Task<PurchaseStatus> bought = flow->BuyShopItem("gems", std::nullopt, nullptr);
    ASSERT_EQ(store->bought, std::vector<std::string>{"gems"});
    // The notice is raised while the store's task is still open, and the returned task completes
    // only after the store has answered.
    store->failed.Raise(PurchaseFlowTestsProduct("gems"));
    store->answer->SetResult(PurchaseStatus::Failed);
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_EQ(bought.Result(), PurchaseStatus::Failed);

    // The same id can be bought again: the failed purchase before it does not stand in the way.
    bought = flow->BuyShopItem("gems", std::nullopt, nullptr);
    store->succeeded.Raise(PurchaseFlowTestsProduct("gems"));
    store->answer->SetResult(PurchaseStatus::Success);
    EXPECT_EQ(bought.Result(), PurchaseStatus::Success);
    store->bought.clear();
    // Removes the finished source, so nothing from the earlier purchases remains when the cases
    // without a connection begin.
    store->answer.reset();
    calls.clear();
    screens->steps.clear();

    screens->offline = true;
    auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    // The caller's own operation must be finished even though no purchase took place; otherwise
    // whoever waits on it would be stuck.
    bought = flow->BuyShopItem("gems", std::nullopt, operation);
    EXPECT_EQ(bought.Result(), PurchaseStatus::Failed);
    EXPECT_TRUE(operation->HasFinished());
    // The offline check comes before the connecting popup, so no popup step is recorded.
    EXPECT_TRUE(screens->steps.empty());
    // The start is reported before the offline check, and no fail callback follows; the caller
    // learns of the failure from the returned status.
    EXPECT_EQ(calls, std::vector<std::string>{"started gems"});

    screens->offline = false;
    internet->reachable = false;
    bought = flow->BuyShopItem("gems", std::nullopt, nullptr);
    EXPECT_EQ(bought.Result(), PurchaseStatus::Failed);
    // This check runs later than the offline one: the connecting popup is already up and has to be
    // closed again, and the store is not reached.
    EXPECT_EQ(screens->steps, (std::vector<std::string>{"connecting shown", "connecting closed"}));
    EXPECT_TRUE(store->bought.empty());
}

// The error is thrown after the connecting popup has opened, so both the popup and the operation
// need cleaning up on the way out.
TEST_F(PurchaseFlowTest, AThrowingStepFinishesTheOperationClosesThePopupAndIsLogged) {
    store->throwOnPurchase = true;
    PurchaseFlowTestsCard card(PurchaseFlowTestsProduct("gems"));
    // Bought by card, the error does not reach the caller; a finished operation and a log entry
    // are all that shows.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> operation = flow->BuyShopItem(card, nullptr, std::nullopt);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(screens->steps, (std::vector<std::string>{"connecting shown", "connecting closed"}));
    EXPECT_EQ(logger->Exceptions(), std::vector<std::string>{"store broke"});

    // By id the error reaches the caller too.
    store->products["gems"] = PurchaseFlowTestsProduct("gems");
    Runtime::Task<PurchaseStatus> bought = flow->BuyShopItem("gems", std::nullopt, nullptr);
    ASSERT_TRUE(bought.IsCompleted());
    // The task holds the error, and Result throws it wrapped in an AggregateException.
    EXPECT_THROW(bought.Result(), Runtime::AggregateException);
    // One entry for each of the two purchases: passing the error on does not replace logging it.
    EXPECT_EQ(logger->Exceptions().size(), 2u);
}

}  // namespace
