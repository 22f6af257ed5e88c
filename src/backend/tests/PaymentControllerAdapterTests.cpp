#include <gtest/gtest.h>

#include "backend/config/PaymentControllerAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

namespace T = Brask::Tezra;

// The store's product record is opaque here: a handle that only compares by address.
std::shared_ptr<T::Store::PaymentProduct> OpaqueProduct() {
    auto holder = std::make_shared<int>(0);
    return {holder, reinterpret_cast<T::Store::PaymentProduct*>(holder.get())};
}

class RecordingPaymentController final : public T::Store::IPaymentController {
public:
    Runtime::Task<T::Player::PurchaseStatus> PurchaseProductAsync(
        std::string productId, std::optional<T::Store::PurchaseProperties> purchaseProperties) override {
        purchased = productId;
        properties = purchaseProperties;
        return Runtime::FromResult(T::Player::PurchaseStatus::Pending);
    }
    std::shared_ptr<T::Store::PaymentProduct> GetProduct(
        const std::string& productId, std::optional<T::Configuration::ProductDisplayGroup> groupFilter) override {
        looked = productId;
        filter = groupFilter;
        return product;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(T::Configuration::ProductDisplayGroup) override { return {}; }
    std::string purchased, looked;
    std::optional<T::Store::PurchaseProperties> properties;
    std::optional<T::Configuration::ProductDisplayGroup> filter;
    std::shared_ptr<T::Store::PaymentProduct> product = OpaqueProduct();
};

struct ControllerInLocator {
    explicit ControllerInLocator(std::shared_ptr<T::Store::IPaymentController> controller) {
        ::ServiceLocator<T::Store::IPaymentController>::SetService(std::move(controller));
    }
    ~ControllerInLocator() { ::ServiceLocator<T::Store::IPaymentController>::SetService(nullptr); }
};

TEST(PaymentControllerAdapter, ForwardsToThePaymentControllerOfTheLocatorAtEachCall) {
    T::Commons::Vantor::PaymentControllerAdapter adapter;
    EXPECT_THROW(adapter.GetProduct("gems_1", std::nullopt), Runtime::InvalidOperationException);
    EXPECT_THROW(adapter.PurchaseProductAsync("gems_1", std::nullopt), Runtime::InvalidOperationException);

    // Registered after the adapter was made: it is looked up at the call.
    auto controller = std::make_shared<RecordingPaymentController>();
    ControllerInLocator slot(controller);
    auto status = adapter.PurchaseProductAsync("gems_2", T::Store::PurchaseProperties{{"offer", "spring"}});
    ASSERT_TRUE(status.IsCompleted());
    EXPECT_EQ(status.Result(), T::Player::PurchaseStatus::Pending);
    EXPECT_EQ(controller->purchased, "gems_2");
    EXPECT_EQ(controller->properties, (T::Store::PurchaseProperties{{"offer", "spring"}}));

    EXPECT_EQ(adapter.GetProduct("gems_3", T::Configuration::ProductDisplayGroup::Offer), controller->product);
    EXPECT_EQ(controller->looked, "gems_3");
    EXPECT_EQ(controller->filter, T::Configuration::ProductDisplayGroup::Offer);
    controller->product = nullptr;
    EXPECT_EQ(adapter.GetProduct("unknown", std::nullopt), nullptr);
}

}  // namespace
