/*
 * Checks that the adapter hands purchases and product lookups to whichever payment controller the
 * service locator holds at the moment of the call. A recording controller goes into the locator
 * through a scoped guard, the adapter is called, and the recorder's fields are compared with the
 * arguments and results. The locator slot is static and so shared by the whole process, which is
 * why the guard empties it when the test ends.
 */
#include <gtest/gtest.h>

#include "backend/config/PaymentControllerAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

namespace PaymentControllerAdapterTestsT = Brask::Tezra;

// The store's product record is opaque here: a handle that only compares by address.
std::shared_ptr<PaymentControllerAdapterTestsT::Store::PaymentProduct> PaymentControllerAdapterTestsOpaqueProduct() {
    // The returned pointer shares ownership of this int but points at its address as if it were a
    // product. The address stays unique while a copy lives, and it must not be dereferenced
    // because no product exists there.
    auto holder = std::make_shared<int>(0);
    return {holder, reinterpret_cast<PaymentControllerAdapterTestsT::Store::PaymentProduct*>(holder.get())};
}

class PaymentControllerAdapterTestsRecordingPaymentController final
    : public PaymentControllerAdapterTestsT::Store::IPaymentController {
public:
    Runtime::Task<PaymentControllerAdapterTestsT::Player::PurchaseStatus> PurchaseProductAsync(
        std::string productId,
        std::optional<PaymentControllerAdapterTestsT::Store::PurchaseProperties> purchaseProperties) override {
        purchased = productId;
        properties = purchaseProperties;
        // The task is already completed, so the test can read the status without waiting.
        return Runtime::FromResult(PaymentControllerAdapterTestsT::Player::PurchaseStatus::Pending);
    }
    std::shared_ptr<PaymentControllerAdapterTestsT::Store::PaymentProduct> GetProduct(
        const std::string& productId,
        std::optional<PaymentControllerAdapterTestsT::Configuration::ProductDisplayGroup> groupFilter) override {
        looked = productId;
        filter = groupFilter;
        return product;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(
        PaymentControllerAdapterTestsT::Configuration::ProductDisplayGroup) override {
        return {};
    }
    std::string purchased, looked;
    std::optional<PaymentControllerAdapterTestsT::Store::PurchaseProperties> properties;
    std::optional<PaymentControllerAdapterTestsT::Configuration::ProductDisplayGroup> filter;
    std::shared_ptr<PaymentControllerAdapterTestsT::Store::PaymentProduct> product =
        PaymentControllerAdapterTestsOpaqueProduct();
};

// Ties the registration to a scope: the destructor puts null back even when an assertion leaves
// the test early, so a later test does not find this controller.
struct PaymentControllerAdapterTestsControllerInLocator {
    explicit PaymentControllerAdapterTestsControllerInLocator(
        std::shared_ptr<PaymentControllerAdapterTestsT::Store::IPaymentController> controller) {
        ::ServiceLocator<PaymentControllerAdapterTestsT::Store::IPaymentController>::SetService(std::move(controller));
    }
    ~PaymentControllerAdapterTestsControllerInLocator() {
        ::ServiceLocator<PaymentControllerAdapterTestsT::Store::IPaymentController>::SetService(nullptr);
    }
};

TEST(PaymentControllerAdapter, ForwardsToThePaymentControllerOfTheLocatorAtEachCall) {
    PaymentControllerAdapterTestsT::Commons::Vantor::PaymentControllerAdapter adapter;
    // Needs an empty locator, so this must run before the guard below is made.
    EXPECT_THROW(adapter.GetProduct("gems_1", std::nullopt), Runtime::InvalidOperationException);
    // The exception comes out of the call itself, not from a faulted task, since nothing here
    // waits on the result.
    EXPECT_THROW(adapter.PurchaseProductAsync("gems_1", std::nullopt), Runtime::InvalidOperationException);

    // Registered after the adapter was made: it is looked up at the call.
    auto controller = std::make_shared<PaymentControllerAdapterTestsRecordingPaymentController>();
    PaymentControllerAdapterTestsControllerInLocator slot(controller);
    auto status = adapter.PurchaseProductAsync(
        "gems_2", PaymentControllerAdapterTestsT::Store::PurchaseProperties{{"offer", "spring"}});
    ASSERT_TRUE(status.IsCompleted());
    EXPECT_EQ(status.Result(), PaymentControllerAdapterTestsT::Player::PurchaseStatus::Pending);
    EXPECT_EQ(controller->purchased, "gems_2");
    EXPECT_EQ(controller->properties, (PaymentControllerAdapterTestsT::Store::PurchaseProperties{{"offer", "spring"}}));

    EXPECT_EQ(adapter.GetProduct("gems_3", PaymentControllerAdapterTestsT::Configuration::ProductDisplayGroup::Offer),
              controller->product);
    EXPECT_EQ(controller->looked, "gems_3");
    EXPECT_EQ(controller->filter, PaymentControllerAdapterTestsT::Configuration::ProductDisplayGroup::Offer);
    controller->product = nullptr;
    // A null product from the controller comes back as null; only a missing controller is an
    // error.
    EXPECT_EQ(adapter.GetProduct("unknown", std::nullopt), nullptr);
}

}  // namespace
