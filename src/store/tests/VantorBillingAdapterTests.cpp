/*
 * Tests the billing adapter, the portrait decorator and the factory that chooses between them,
 * using a fake SDK service that stores the purchase callbacks instead of answering. A test starts
 * a purchase, looks at the screen while the answer is outstanding, then fires a stored callback by
 * hand and checks what the caller saw at that moment. Orientation and camera activity are the
 * shared state here: the fixture sets them up, a portrait purchase changes them, and they must be
 * back before the caller hears anything. The last two tests need no scene and cover record
 * wrapping and reuse of the created service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdk/VantorServices.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "store/billing/VantorBillingAdapter.h"
#include "store/billing/VantorBillingFactory.h"
#include "store/billing/VantorBillingPortraitDecorator.h"

namespace {

namespace T = ::Brask::Tezra;
namespace B = ::Brask::Tezra::BillingSystem;

// The binding's billing service, answering when the test says.
class SdkBilling final : public ::Vantor::IBilling {
public:
    std::vector<::Vantor::Product> products;
    // Both purchase callbacks are overwritten by the next Purchase, so a test has to fire the one
    // it wants before buying again.
    PurchaseSuccess onSuccess;
    PurchaseError onError;
    // Filled by Initialize rather than Purchase, which lets a test deliver a purchase that no
    // Purchase call is waiting for.
    PurchaseSuccess onPending;
    // Tells which Purchase overload ran last: the one with properties fills it, the other empties
    // it.
    std::optional<::Vantor::StringMap> properties;
    bool disposed = false;

    // The first two callbacks are dropped, so initialization through this fake never reports
    // success or failure.
    void Initialize(SuccessCallback, ErrorCallback, PurchaseSuccess onPurchaseSuccess) override {
        onPending = std::move(onPurchaseSuccess);
    }
    bool IsInitialized() const override { return true; }
    std::vector<::Vantor::Product> GetProducts() const override { return products; }
    std::vector<::Vantor::Consumable> GetConsumables() const override { return {}; }
    void Purchase(const ::Vantor::Product&, const ::Vantor::StringMap& props, PurchaseSuccess success,
                  PurchaseError error) override {
        properties = props;
        onSuccess = std::move(success);
        onError = std::move(error);
    }
    void Purchase(const ::Vantor::Product&, PurchaseSuccess success, PurchaseError error) override {
        // Clears what an earlier purchase with properties left, so an old map cannot pass for this
        // call's.
        properties.reset();
        onSuccess = std::move(success);
        onError = std::move(error);
    }
    void Consume(const ::Vantor::Consumable&, ConsumeSuccessCallback, ErrorCallback) override {}
    void Dispose() override { disposed = true; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

::Vantor::PurchaseInfo InfoOf(std::string name) {
    ::Vantor::PurchaseInfo info;
    info.PurchaseId = "p1";
    info.Status = ::Vantor::PurchaseStatus::Succeeded;
    // The name is the field the tests read back. The error round uses this record too, so its
    // Status says Succeeded even there.
    info.Product.VirtualProductName = std::move(name);
    return info;
}

class PortraitTest : public ::testing::Test {
protected:
    // Member initializers run before this body, so the engine loop already exists when the objects
    // are created. The three cameras differ in one respect each: GUI and on, GUI and off, not GUI
    // and on.
    PortraitTest() {
        Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
        guiCamera = Camera("GUI camera", Engine::LayerMask::kGuiLayer);
        offGuiCamera = Camera("switched-off GUI camera", Engine::LayerMask::kGuiLayer);
        offGuiCamera->SetActive(false);
        worldCamera = Camera("world camera", 0);
    }
    // Orientation is static and outlives the fixture, so it is reset here as well, in case a
    // failed test left the screen in portrait.
    ~PortraitTest() override { Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft); }

    // Within this fixture the plain name Camera means this function, which is why the component
    // type is written Engine::Camera.
    static Engine::GameObject* Camera(const std::string& name, int32_t layer) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetLayer(layer);
        object->AddComponent<Engine::Camera>();
        return object;
    }

    // What the caller's callback saw of the screen.
    struct Seen {
        Engine::ScreenOrientation orientation;
        bool guiCamera, offGuiCamera, worldCamera;
    };
    // Returns copies of the flags, so a snapshot taken during a purchase keeps its values after
    // the screen has been restored.
    Seen Look() const {
        return {Engine::Screen::Orientation(), guiCamera->ActiveSelf(), offGuiCamera->ActiveSelf(),
                worldCamera->ActiveSelf()};
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::EngineLoop loop;
    Engine::GameObject* guiCamera = nullptr;
    Engine::GameObject* offGuiCamera = nullptr;
    Engine::GameObject* worldCamera = nullptr;
    // Shared with the object under test, so the test can fire callbacks on the same fake that the
    // adapter talks to.
    std::shared_ptr<SdkBilling> sdk = std::make_shared<SdkBilling>();
    std::shared_ptr<FakeConfigurationDataProvider<T::Payment::BillingConfiguration>> settings =
        std::make_shared<FakeConfigurationDataProvider<T::Payment::BillingConfiguration>>();
};

TEST_F(PortraitTest, WithoutTheFlagTheFactoryGivesThePlainAdapterAndAPurchaseLeavesTheScreenAlone) {
    std::shared_ptr<B::IVantorBilling> billing = B::VantorBillingFactory::Create(sdk, settings->value);
    ASSERT_NE(std::dynamic_pointer_cast<B::VantorBillingAdapter>(billing), nullptr);
    // Null callbacks are enough here because the fake stores them and this test never fires them.
    billing->Purchase(std::make_shared<B::ProductAdapter>(::Vantor::Product{}), nullptr, nullptr);
    const Seen seen = Look();
    EXPECT_EQ(seen.orientation, Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(seen.guiCamera);
    EXPECT_FALSE(sdk->properties.has_value()) << "the overload without properties";
}

// One decorator serves both rounds, so the error round also shows that a second purchase works
// after a completed one.
TEST_F(PortraitTest, EitherStoreAnswerRestoresOrientationAndCamerasBeforeTheCaller) {
    settings->value.EnablePortraitLayoutOnAndroid = true;
    std::shared_ptr<B::IVantorBilling> billing = B::VantorBillingFactory::Create(sdk, settings->value);
    ASSERT_NE(std::dynamic_pointer_cast<B::VantorBillingPortraitDecorator>(billing), nullptr);
    for (bool storeSucceeds : {true, false}) {
        SCOPED_TRACE(storeSucceeds ? "success" : "error");
        // Declared inside the loop so each round starts empty. A value left from the success round
        // would otherwise hide an error callback that never ran.
        std::optional<Seen> seenByCaller;
        std::string name;
        // The lambdas capture this round's locals by reference, so the stored callback must be
        // fired before the round ends.
        billing->Purchase(
            std::make_shared<B::ProductAdapter>(::Vantor::Product{}), B::StringMap{{"k", "v"}},
            [&](std::shared_ptr<B::IPurchaseInfoAdapter> info) {
                // The look is taken inside the callback because the order matters: a look after
                // the callback returned would also pass if the screen were restored too late.
                seenByCaller = Look();
                name = info->Product()->GetVirtualProductName().value_or("");
            },
            [&](B::BillingErrorCode, std::shared_ptr<B::IPurchaseInfoAdapter> info) {
                seenByCaller = Look();
                name = info->Product()->GetVirtualProductName().value_or("");
            });
        // Purchase has returned but the fake has not answered, so this is the state the player
        // sees while the store is open.
        const Seen during = Look();
        EXPECT_EQ(during.orientation, Engine::ScreenOrientation::Portrait);
        EXPECT_FALSE(during.guiCamera);
        EXPECT_TRUE(during.worldCamera) << "only the GUI layer's cameras";
        EXPECT_EQ(sdk->properties->at("k"), "v");

        if (storeSucceeds) {
            sdk->onSuccess(InfoOf("gems"));
        } else {
            sdk->onError(::Vantor::BillingErrorCode::ErrorOperationFailed, InfoOf("gems"));
        }
        ASSERT_TRUE(seenByCaller);
        EXPECT_EQ(seenByCaller->orientation, Engine::ScreenOrientation::LandscapeLeft);
        EXPECT_TRUE(seenByCaller->guiCamera);
        // This camera was off before the purchase. Restoring by switching on all cameras of the
        // GUI layer would give true here, so the decorator has to bring back just those it
        // switched off.
        EXPECT_FALSE(seenByCaller->offGuiCamera) << "a GUI camera that was off stays off";
        EXPECT_EQ(name, "gems");
    }
}

TEST_F(PortraitTest, APurchaseTheStoreRefusesToStartPutsTheScreenBack) {
    // Both overloads throw before any callback could run, so the restore cannot depend on a store
    // answer and has to happen on the exception's way out.
    class Throwing final : public B::IVantorBilling {
    public:
        bool IsInitialized() override { return true; }
        std::vector<std::shared_ptr<B::IProductAdapter>> GetProducts() override { return {}; }
        std::vector<std::shared_ptr<B::IConsumableAdapter>> GetConsumables() override { return {}; }
        void Initialize(SuccessCallback, ErrorCallback, PurchaseSuccessCallbackAdapter) override {}
        void Consume(std::shared_ptr<B::IConsumableAdapter>, ConsumeSuccessCallback, ErrorCallback) override {}
        void Purchase(std::shared_ptr<B::IProductAdapter>, PurchaseSuccessCallbackAdapter,
                      PurchaseErrorCallbackAdapter) override {
            throw Runtime::InvalidOperationException("store closed");
        }
        void Purchase(std::shared_ptr<B::IProductAdapter>, const B::StringMap&, PurchaseSuccessCallbackAdapter,
                      PurchaseErrorCallbackAdapter) override {
            throw Runtime::InvalidOperationException("store closed");
        }
        void Dispose() override {}
    };
    B::VantorBillingPortraitDecorator decorator(std::make_shared<Throwing>());
    // The null product is never read, as the inner service throws at once. The exception must
    // still reach the caller after the screen is put back.
    EXPECT_THROW(decorator.Purchase(nullptr, nullptr, nullptr), Runtime::InvalidOperationException);
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(guiCamera->ActiveSelf());
}

TEST(VantorBillingAdapterTest, TheAdapterWrapsTheBindingsRecords) {
    auto sdk = std::make_shared<SdkBilling>();
    // A null service counts as one without products: the result is an empty list, not a failure.
    EXPECT_TRUE(B::BillingServiceExtensions::GetProductsSafely(nullptr).empty());
    ::Vantor::Product product;
    product.VirtualProductName = "gems";
    product.Price.LocalizedPrice = "$1.99";
    // Micros are millionths of the currency unit: 1990000 / 1000000 = 1.99, matching the localized
    // price above.
    product.UsdDefaultPrice.PriceAmountMicros = 1990000;
    sdk->products = {product};
    B::VantorBillingAdapter adapter(sdk);
    auto products = adapter.GetProducts();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]->GetPrice()->LocalizedPrice(), "$1.99");
    EXPECT_EQ(products[0]->UsdDefaultPriceAmountMicros(), 1990000u);

    std::vector<std::shared_ptr<B::IPurchaseInfoAdapter>> confirmed;
    adapter.Initialize(nullptr, nullptr, [&](auto info) { confirmed.push_back(std::move(info)); });
    // Plays a purchase reported by the SDK on its own. It must arrive wrapped at the callback
    // given to Initialize.
    sdk->onPending(InfoOf("gems"));
    ASSERT_EQ(confirmed.size(), 1u);
    auto first = confirmed[0]->Product();
    auto second = confirmed[0]->Product();
    // Callers must therefore compare products by their contents, not by pointer: the two reads
    // differ in address and agree in name.
    EXPECT_NE(first.get(), second.get()) << "a new adapter at every read";
    EXPECT_EQ(first->GetVirtualProductName(), second->GetVirtualProductName());
    adapter.Dispose();
    EXPECT_TRUE(sdk->disposed);
}

TEST(VantorBillingFactoryTest, TheAdapterIsKeptUntilTheHubsBillingChanges) {
    auto settings = std::make_shared<FakeConfigurationDataProvider<T::Payment::BillingConfiguration>>();
    std::shared_ptr<::Vantor::IBilling> current = std::make_shared<SdkBilling>();
    // The lambda captures current by reference, so assigning a new service below is visible to the
    // factory the next time it asks.
    B::VantorBillingFactory factory([&] { return current; }, settings);
    auto first = factory.GetOrCreateBillingService();
    EXPECT_EQ(factory.GetOrCreateBillingService(), first);
    // Changed together with the service, so the rebuilt result shows that the flag is read again
    // when a new adapter is made.
    settings->value.EnablePortraitLayoutOnAndroid = true;
    current = std::make_shared<SdkBilling>();  // the session was reset
    auto second = factory.GetOrCreateBillingService();
    EXPECT_NE(second, first);
    EXPECT_NE(std::dynamic_pointer_cast<B::VantorBillingPortraitDecorator>(second), nullptr);
}

}  // namespace
