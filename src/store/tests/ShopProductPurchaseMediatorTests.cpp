/*
 * Drives a ShopProductPurchaseMediator with a scripted purchase adapter and a popup that counts
 * its calls, and checks which of the mediator's two events fires, with which error, and when the
 * popup hides. A test sets the adapter's fields, starts ProcessPurchase and reads the counters and
 * lists that its subscribers filled. The adapter and popup are shared with the mediator, so a test
 * can change the next answer or read the counts at any point.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Shop {
namespace {

class MediatorTestsAdapter final : public IShopPurchaseAdapter {
public:
    Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(ShopItem) override {
        // An open pending source beats a failure, and a failure beats the result. A test that sets
        // pending therefore settles the purchase by hand, whatever the other two fields hold.
        if (pending) return pending->Task();
        if (failure) return Runtime::FromException<TryPurchaseResult>(failure);
        return Runtime::FromResult(result);
    }
    Runtime::Task<bool> CanAffordAsync(ShopItem) override { return Runtime::FromResult(true); }
    Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(ShopPurchaseResponse{});
    }

    TryPurchaseResult result{false, std::nullopt};
    std::exception_ptr failure;
    std::optional<Runtime::TaskCompletionSource<TryPurchaseResult>> pending;
};

class MediatorTestsPopup final : public IShopConnectingPopup {
public:
    void Show() override { ++shown; }
    void Hide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

TEST(ShopProductPurchaseMediatorTest, ReportsEachOutcomeAndHidesTheConnectingPopupOnEveryPath) {
    auto adapter = std::make_shared<MediatorTestsAdapter>();
    auto popup = std::make_shared<MediatorTestsPopup>();
    ShopProductPurchaseMediator mediator(adapter, popup);
    int successes = 0;
    std::vector<ShopPurchaseError> failures;
    Runtime::Connection onSuccess = mediator.OnPurchaseSuccess().Subscribe([&](const ShopItem&) { ++successes; });
    Runtime::Connection onFailure = mediator.OnPurchaseFailure().Subscribe(
        [&](const ShopPurchaseResponse& response) { failures.push_back(response.Error); });

    ShopPurchaseResponse refused;
    refused.Error = ShopPurchaseError::InsufficientResources;
    struct Case {
        IShopPurchaseAdapter::TryPurchaseResult result;
        bool throws;
    };
    const Case cases[] = {
        {{true, ShopPurchaseResponse{}}, false},  // bought
        {{true, refused}, false},                 // the server refused: a failure with its answer
        {{false, std::nullopt}, false},           // the call failed: a failure with a new answer
        {{false, std::nullopt}, true},            // the adapter itself faulted: Unknown
    };
    for (const Case& c : cases) {
        adapter->result = c.result;
        // The adapter serves all four rows, so failure is cleared again for a row that does not
        // throw; a leftover exception would win over that row's result.
        adapter->failure = c.throws ? std::make_exception_ptr(Runtime::InvalidOperationException("broken")) : nullptr;
        TestSupport::ExpectLoggedErrors expected;
        EXPECT_TRUE(mediator.ProcessPurchase(ShopItem{}).IsCompletedSuccessfully());
    }
    EXPECT_EQ(successes, 1);
    // None comes from the third row, where no answer arrived, so a subscriber cannot tell success
    // from failure by the error alone.
    EXPECT_EQ(failures, (std::vector<ShopPurchaseError>{ShopPurchaseError::InsufficientResources,
                                                        ShopPurchaseError::None, ShopPurchaseError::Unknown}));
    EXPECT_EQ(popup->shown, 4);
    EXPECT_EQ(popup->hidden, 4);
}

TEST(ShopProductPurchaseMediatorTest, ASubscriberThatThrowsEndsInOneUnknownFailureAfterThePopupHid) {
    auto adapter = std::make_shared<MediatorTestsAdapter>();
    auto popup = std::make_shared<MediatorTestsPopup>();
    ShopProductPurchaseMediator mediator(adapter, popup);
    adapter->result = {true, ShopPurchaseResponse{}};
    std::vector<int> hiddenAtSuccess;
    std::vector<std::pair<ShopPurchaseError, int>> failures;
    Runtime::Connection onSuccess = mediator.OnPurchaseSuccess().Subscribe([&](const ShopItem&) {
        // Reading the popup's count inside the handler proves order as well as number: 1 here
        // means the popup was hidden before the subscriber heard of the success.
        hiddenAtSuccess.push_back(popup->hidden);
        throw Runtime::InvalidOperationException("handler broke");
    });
    Runtime::Connection onFailure = mediator.OnPurchaseFailure().Subscribe(
        [&](const ShopPurchaseResponse& response) { failures.emplace_back(response.Error, popup->hidden); });
    TestSupport::ExpectLoggedErrors expected;
    EXPECT_TRUE(mediator.ProcessPurchase(ShopItem{}).IsCompletedSuccessfully());
    EXPECT_EQ(hiddenAtSuccess, std::vector<int>{1});
    // The popup is hidden a second time on the way to the Unknown failure, so Hide has to tolerate
    // a repeated call.
    EXPECT_EQ(failures, (std::vector<std::pair<ShopPurchaseError, int>>{{ShopPurchaseError::Unknown, 2}}));
}

TEST(ShopProductPurchaseMediatorTest, APurchaseRunningAtTearDownRaisesNothing) {
    auto adapter = std::make_shared<MediatorTestsAdapter>();
    auto popup = std::make_shared<MediatorTestsPopup>();
    ShopProductPurchaseMediator mediator(adapter, popup);
    int raised = 0;
    Runtime::Connection onSuccess = mediator.OnPurchaseSuccess().Subscribe([&](const ShopItem&) { ++raised; });
    Runtime::Connection onFailure =
        mediator.OnPurchaseFailure().Subscribe([&](const ShopPurchaseResponse&) { ++raised; });
    for (bool succeeds : {true, false}) {
        // A fresh source for each round, as the one before has already been given its result. The
        // second round also shows that the mediator accepts a purchase after a TearDown.
        adapter->pending.emplace();
        Runtime::Task<void> purchase = mediator.ProcessPurchase(ShopItem{});
        mediator.TearDown();
        // Settles the purchase after the TearDown, once with true and once with false, so both
        // outcomes have to stay silent. The task still completes, and within this call, since no
        // loop runs before the check below.
        adapter->pending->SetResult({succeeds, ShopPurchaseResponse{}});
        EXPECT_TRUE(purchase.IsCompletedSuccessfully());
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(popup->hidden, 2);
}

}  // namespace
}  // namespace Brask::Tezra::Shop
