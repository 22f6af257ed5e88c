/*
 * Drives the shop's bundle strip through layout, purchase hand-out and loyalty popups inside a
 * stepped engine loop. A test makes the strip with MakeStrip, fills it with InitStrip, then calls
 * GiveReward or raises the purchase flow's success callback and lets frames pass with Wait.
 * Deliveries placed in the ledger's data supply the content of a hand-out, and recording fakes
 * show what was given, in which order and at which render queue. The purchase callback's listener
 * order and the gem shop's own completion are covered too, because both share one delivery with
 * the strip.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseConfirmation.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/Cancellation.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/GemShopPurchaseCompletion.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Configuration::TEZRAIAPType;
using ShopBundleHandlerTestsRewardType = GameServer::Common::Models::Rewards::RewardType;
using Shop::ProductPtr;
using ShopBundleHandlerTestsStrings = std::vector<std::string>;

// The defaults give a bundle without gems or loyalty points. A test passes a type, gems or points
// where the hand-out depends on them.
ProductPtr ShopBundleHandlerTestsMakeProduct(const std::string& id, TEZRAIAPType type = TEZRAIAPType::Bundle,
                                             int32_t gems = 0, int32_t points = 0) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    product->Gems = gems;
    product->LoyaltyPoints = points;
    return product;
}

// A strip card without a template: the product, the depth it was given and, when made so, a
// bundle art of its own.
class StripCard final : public Shop::GUIShopItem {
public:
    void Init(ProductPtr product, std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>, bool pending,
              Engine::Widgets::ScrollView*) override {
        // The layer and the scroll view are ignored, which is why the layout factories below can
        // pass null for them.
        m_shown = std::move(product);
        m_pending = pending;
    }
    // Gives an empty id instead of dereferencing null when the card has not been given a product
    // yet.
    std::string ItemId() const override { return m_shown ? m_shown->Id() : ""; }
    ProductPtr Product() const override { return m_shown; }
    Shop::BundleShopItem* GetBundleItem() override { return art; }
    void SetRenderQDepth(int32_t value) override { depth = value; }

    // Null stands for a card without bundle art. The strip then has to find and hand out the
    // delivery without an art object.
    Shop::BundleShopItem* art = nullptr;
    int32_t depth = -1;
    bool simplified = false;
    ProductPtr m_shown;
    bool m_pending = false;
};

// The bundles chosen for the strip. A test changes the list before Init or ReloadBundles; left
// empty, it leads to the configured fallbacks.
class Bundles final : public ShopBundles::BundlePaymentProductProvider {
public:
    std::vector<ProductPtr> Get() override { return list; }
    std::vector<ProductPtr> list;
};

class ShopBundleHandlerTestsCatalogue final : public Shop::IShopCatalogue {
public:
    void ApplyProductFilter() override {}
    Shop::ProductList GetProducts(Configuration::ProductDisplayGroup,
                                  const std::optional<std::vector<TEZRAIAPType>>&) override {
        // The group and the type filter are ignored and the products come back in the order the
        // test set, so picking among them is up to the code under test.
        return products;
    }
    Shop::ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup,
                                              const std::optional<std::vector<TEZRAIAPType>>&,
                                              const std::optional<ShopBundleHandlerTestsStrings>&) override {
        return products;
    }
    ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    Shop::ProductList products;
    Runtime::Event<> changed;
};

class ShopBundleHandlerTestsLauncher final : public LoyaltyProgram::ILoyaltyInfoPopupLauncher {
public:
    Runtime::Task<void> Show(int32_t pointsGained) override {
        // Recorded before the outcome is decided, so a popup that fails or is canceled still
        // counts as asked for.
        shown.push_back(pointsGained);
        return fault ? Runtime::FromException(fault) : Runtime::CompletedTask();
    }
    std::vector<int32_t> shown;
    // How the popup's wait ends when set: faulted with it.
    std::exception_ptr fault;
};

// Unlike a real source, it adds no session or player-state fields, so a recorded event holds what
// its sender put in.
class Analytics final : public Brask::Tezra::Analytics::IAnalyticsLogger,
                        public Brask::Tezra::Analytics::ISessionAnalytics,
                        public Brask::Tezra::Analytics::IPlayerStateAnalytics {
public:
    void LogEvent(const std::string& name, const Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        events.push_back({name, fields});
    }
    void LogPostInstall(const std::string&) override {}
    void SetSessionData(Brask::Tezra::Analytics::AnalyticsFields&) override {}
    int SessionCount() const override { return 1; }
    void SetPlayerState(Brask::Tezra::Analytics::AnalyticsFields&) override {}
    std::vector<std::pair<std::string, Brask::Tezra::Analytics::AnalyticsFields>> events;
};

// Plays both the payment controller and its event source, as a purchase flow needs the two. A
// purchase through it would fail; the tests raise success on the flow's callback themselves.
class ShopBundleHandlerTestsNoStore final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return true; }
    ShopBundleHandlerTestsStrings GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const ProductPtr&>& PurchaseSucceeded() override { return succeeded; }
    Runtime::EventSource<const ProductPtr&>& PurchaseFailed() override { return failed; }
    Runtime::Event<const ProductPtr&> succeeded;
    Runtime::Event<const ProductPtr&> failed;
};

// Null presenters are enough because no test starts a purchase through the flow, so no
// confirmation is asked for.
class ShopBundleHandlerTestsNoScreens final : public Payment::IPurchaseFlowScreens {
public:
    Runtime::Task<bool> TryBlockOffline() override { return Runtime::FromResult(false); }
    void ShowConnectingPopup() override {}
    Runtime::Task<void> CloseConnectingPopup() override { return Runtime::CompletedTask(); }
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter> CreateConfirmation()
        override {
        return nullptr;
    }
    std::shared_ptr<Payment::IPassPurchasePresenter> CreatePassPurchase(const std::string&) override { return nullptr; }
};

class ShopBundleHandlerTestsOnline final : public Platform::IInternetRetryPrompt {
public:
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool, bool, bool) override {
        return Runtime::FromResult(true);
    }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class ShopBundleHandlerTestsDeliveredSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    // One object shared with the ledger for the fixture's whole life. That is how a delivery added
    // after the ledger was built is still found by it.
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

class ShopBundleHandlerTest : public EngineTests::EngineTest {
protected:
    ShopBundleHandlerTest() {
        // The layer joins the coordinator before a strip exists, so that locking and freeing it
        // can be checked through the coordinator.
        coordinator->PushLayer(layer);
        ledger = std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            delivered, std::make_shared<Commons::ServerTime::MockServerTime>(0));
        // The preset factory lists this one reward. With the gems in front of it, a bundle's full
        // hand-out therefore has two entries: hard currency, then 3 BlackPearl.
        rewards->listed = {
            std::make_shared<StoreTesting::PlainReward>(ShopBundleHandlerTestsRewardType::BlackPearl, 3)};
    }

    // The gem shop's parent panel with a layout under it, and the strip with its grid; the strip's
    // container is 300 x 200 and tilted by `tilt` degrees.
    Shop::ShopBundleHandler* MakeStrip(float tilt = 0.0f) {
        Engine::GameObject* gems = Make("GemsPanel");
        gemsPanel = gems->AddComponent<Engine::Widgets::Panel>();
        gemsPanel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        // Odd values on purpose: an exact return to 10, 5, 900, 400 later shows that the old
        // region was restored and not replaced by a default.
        gemsPanel->SetBaseClipRegion(Engine::Vector4{10.0f, 5.0f, 900.0f, 400.0f});
        Engine::GameObject* layoutObject = Make("Layout");
        layoutObject->Transform()->SetParent(gems->Transform(), false);
        layout = layoutObject->AddComponent<Shop::ShopItemLayout>();

        Engine::GameObject* root = Make("Strip");
        Engine::Widgets::Panel* panel = root->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion(Engine::Vector4{0.0f, 0.0f, 300.0f, 200.0f});
        // The base for depths in the strip; the cards are expected at 3000 plus the rewards
        // panel's additional depth.
        panel->SetStartingRenderQueue(3000);
        root->Transform()->SetLocalEulerAngles(Engine::Vector3{0.0f, 0.0f, tilt});
        Engine::GameObject* grid = Make("Grid");
        grid->Transform()->SetParent(root->Transform(), false);
        grid->AddComponent<Engine::Widgets::Grid>();
        glow = Make("Glow");
        auto* strip = root->AddComponent<Shop::ShopBundleHandler>();
        strip->m_glowEffect = glow;
        strip->shouldRenderQueueOffset = false;
        Shop::ShopBundleHandler::Services services;
        services.Catalogue = catalogue;
        services.GemShopConfiguration = gemShop;
        services.TweakData = tweak;
        services.Analytics = std::make_shared<Shop::ShopBundleAnalytics>(analytics, analytics, analytics, nullptr);
        services.RewardFactory = rewards;
        services.RewardSystem = system;
        services.PurchaseLedger = ledger;
        services.Coordinator = coordinator;
        // This name comes back as the "context" of the currency change event.
        services.GameStateName = [] { return std::string("MainMenu"); };
        services.CreateCard = [this](bool simplified, Engine::Transform* parent) -> Shop::GUIShopItem* {
            Engine::GameObject* object = Make("Card");
            object->Transform()->SetParent(parent, false);
            auto* card = object->AddComponent<StripCard>();
            card->simplified = simplified;
            // Read when a card is made, so a test that needs bundle art sets withArt before it
            // calls InitStrip.
            if (withArt) {
                card->art = object->AddComponent<Shop::BundleShopItem>();
                arts.push_back(card->art);
            }
            // Cards are noted in the order they are made, so cards[0] belongs to the first bundle.
            // The game object owns the card; these are plain pointers and are not cleared when the
            // strip rebuilds.
            cards.push_back(card);
            return card;
        };
        // The services have to be set before Init, which makes the cards through CreateCard.
        strip->SetServices(services);
        return strip;
    }

    void InitStrip(Shop::ShopBundleHandler* strip, bool isShop, bool hideAfterPurchase = false,
                   std::shared_ptr<Payment::PurchaseFlow> flow = nullptr) {
        // The strip's loyalty popup is due 1.5 seconds after the reward, which the waiting times
        // in the tests are built around. The entry point follows from isShop, and the layout from
        // MakeStrip is handed over, so MakeStrip has to come first.
        strip->Init(
            layer, std::make_shared<Shop::LoyaltyPointsHandler>(layer, 1.5f, loyaltyServices), isShop,
            isShop ? Shop::IAPScreenEntryPointType::MainMenuShopButton : Shop::IAPScreenEntryPointType::OutOfBirdsDeal,
            std::move(flow), amount, bundles, nullptr, nullptr, {layout}, hideAfterPurchase);
    }

    // A delivery of `id` in the ledger, so that a card's hand-out has something to give.
    void Deliver(const std::string& id, const std::string& receipt, int32_t gems) {
        Store::Billing::DeliveredPurchase delivery;
        delivery.ReceiptId = receipt;
        delivery.ProductId = id;
        delivery.Gems = gems;
        // One empty dictionary: the delivery itself names no rewards, and the BlackPearl seen in a
        // hand-out comes from the preset factory.
        delivery.RewardsData = {Configuration::RewardDictionary{}};
        delivered->data->DeliveredPurchases.push_back(delivery);
    }

    // StripCard's Init does not touch the art, so it is initialised separately, with the product
    // of the card it sits on. This has to happen before GiveReward is called with it.
    void InitArt(Shop::BundleShopItem* art, const ProductPtr& product) {
        art->Init(layer, product, {rewards, system, ledger, coordinator, nullptr});
    }

    // Builds a flow with no confirmation strategies. It serves as the carrier of
    // OnPurchaseSuccess, which the strip listens to and the tests call directly.
    std::shared_ptr<Payment::PurchaseFlow> Flow() {
        Payment::PurchaseFlow::Services services;
        services.PaymentController = store;
        services.PaymentEvents = store;
        services.Screens = std::make_shared<ShopBundleHandlerTestsNoScreens>();
        services.InternetChecker = std::make_shared<ShopBundleHandlerTestsOnline>();
        services.Coordinator = coordinator;
        services.EventManager = bus;
        services.Logger = std::make_shared<FakeDebugLogger>();
        return std::make_shared<Payment::PurchaseFlow>(
            services,
            std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                std::vector<
                    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
    }

    void Wait(double seconds) {
        // The small slack absorbs rounding: if the added frames come to a hair under the wanted
        // time, no extra frame is run. A wait of 0 runs none.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("GemShop");
    std::shared_ptr<ShopBundleHandlerTestsCatalogue> catalogue = std::make_shared<ShopBundleHandlerTestsCatalogue>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>
        gemShop = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tweak = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<StoreTesting::PresetRewardFactory> rewards = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> system =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<ShopBundleHandlerTestsDeliveredSection> delivered =
        std::make_shared<ShopBundleHandlerTestsDeliveredSection>();
    // Filled in the constructor body, once the delivered section declared above it exists.
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger;
    std::shared_ptr<ShopBundleHandlerTestsNoStore> store = std::make_shared<ShopBundleHandlerTestsNoStore>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<ShopBundleHandlerTestsLauncher> launcher = std::make_shared<ShopBundleHandlerTestsLauncher>();
    // Uses the coordinator and the launcher, so it must stay declared after them. Without an event
    // manager it sends no loyalty bar messages; the test that counts those builds its own handler.
    Shop::LoyaltyPointsHandler::Services loyaltyServices{coordinator, launcher, nullptr};
    // At most two cards, however many bundles are chosen.
    std::shared_ptr<Shops::Gems::Products::FixedBundleAmountProvider> amount =
        std::make_shared<Shops::Gems::Products::FixedBundleAmountProvider>(2);
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    Engine::Widgets::Panel* gemsPanel = nullptr;
    Shop::ShopItemLayout* layout = nullptr;
    Engine::GameObject* glow = nullptr;
    bool withArt = false;
    std::vector<StripCard*> cards;
    std::vector<Shop::BundleShopItem*> arts;
};

TEST(PurchaseSuccessCallbackTest, TheAssignedHandlerRunsFirstThenEveryListenerUntilItsConnectionEnds) {
    Payment::PurchaseSuccessCallback callback;
    // With neither an owner's handler nor a listener, the callback tests as false.
    EXPECT_FALSE(callback);
    ShopBundleHandlerTestsStrings heard;
    callback = [&](const ProductPtr& p) { heard.push_back("owner " + p->Id()); };
    // The listener stays connected as long as the returned Connection lives, so it has to be kept
    // in a variable.
    Runtime::Connection first = callback.Add([&](const ProductPtr& p) { heard.push_back("strip1 " + p->Id()); });
    // Held in an optional so that the connection can be ended in the middle of the test.
    std::optional<Runtime::Connection> second =
        callback.Add([&](const ProductPtr& p) { heard.push_back("strip2 " + p->Id()); });
    callback(ShopBundleHandlerTestsMakeProduct("a"));
    second.reset();
    // Assigning again replaces the owner's handler only.
    callback = [&](const ProductPtr& p) { heard.push_back("owner2 " + p->Id()); };
    callback(ShopBundleHandlerTestsMakeProduct("b"));
    // Clears the owner's handler and leaves strip1 connected, so the callback can still be called.
    callback = nullptr;
    EXPECT_TRUE(callback) << "a listener is still connected";
    callback(ShopBundleHandlerTestsMakeProduct("c"));
    // First call: the owner, strip1, strip2. Second: the new owner and strip1, as strip2 is gone.
    // Third: strip1 alone.
    EXPECT_EQ(heard,
              (ShopBundleHandlerTestsStrings{"owner a", "strip1 a", "strip2 a", "owner2 b", "strip1 b", "strip1 c"}));
}

TEST_F(ShopBundleHandlerTest, InTheShopTwoBundlesNarrowTheGemsPanelAndOneRestoresIt) {
    bundles->list = {ShopBundleHandlerTestsMakeProduct("b1"), ShopBundleHandlerTestsMakeProduct("b2")};
    Shop::ShopBundleHandler* strip = MakeStrip(12.0f);
    InitStrip(strip, true);

    ASSERT_EQ(strip->BundleItems().size(), 2u);
    // The width shrinks from 900 to 560 and x moves from 10 to 200, which makes room for the
    // second bundle; y and the height stay.
    EXPECT_EQ(gemsPanel->BaseClipRegion(), (Engine::Vector4{200.0f, 5.0f, 560.0f, 400.0f}));
    Engine::Widgets::Panel* container = strip->GetComponent<Engine::Widgets::Panel>();
    // The container grows from one card's width to two, 300 to 600, and x moves by half a card,
    // 150.
    EXPECT_EQ(container->BaseClipRegion(), (Engine::Vector4{150.0f, 0.0f, 600.0f, 200.0f}));
    EXPECT_FLOAT_EQ(strip->Transform()->LocalScale().x, 1.2f);
    // The tilt changes place: the container turns from 12 degrees to 0, BundleRotation keeps the
    // 12, and the cards take it over. Leaving it on the container as well would tilt the cards
    // twice.
    EXPECT_NEAR(strip->Transform()->LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(strip->BundleRotation(), 12.0f, 1e-3f);
    EXPECT_NEAR(cards[0]->Transform()->LocalEulerAngles().z, 12.0f, 1e-3f) << "cards take the container's tilt";
    EXPECT_EQ(cards[0]->depth, 3000 + Shop::ShopBundleHandler::ADDITIONAL_DEPTH_FOR_REWARDS_PANEL);
    EXPECT_FALSE(cards[0]->simplified) << "the shop shows full cards";
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_TRUE(analytics->events.empty()) << "the shop's strip sends no screen-entered event";

    // Fewer bundles than cards: rebuilt with one card, the gems panel restored, the tilt kept.
    bundles->list = {ShopBundleHandlerTestsMakeProduct("b3")};
    strip->ReloadBundles(nullptr);
    // Gives the rebuild some frames before the result is looked at.
    Wait(0.1);
    // BundleItems is asked here because "cards" still lists the two cards from before the rebuild.
    ASSERT_EQ(strip->BundleItems().size(), 1u);
    EXPECT_EQ(strip->GetActiveBundleId(), std::optional<std::string>("b3"));
    EXPECT_EQ(gemsPanel->BaseClipRegion(), (Engine::Vector4{10.0f, 5.0f, 900.0f, 400.0f}));
    EXPECT_EQ(container->BaseClipRegion(), (Engine::Vector4{0.0f, 0.0f, 300.0f, 200.0f}));
    EXPECT_FLOAT_EQ(strip->Transform()->LocalScale().x, 1.25f);
    // The container already stood at 0 when the strip was rebuilt. Reading the tilt from it again
    // would have given 0, so the first value has to be kept.
    EXPECT_NEAR(strip->BundleRotation(), 12.0f, 1e-3f);
}

TEST_F(ShopBundleHandlerTest, APopupStripKeepsItsContainerAndTellsItsEntryOnce) {
    bundles->list = {ShopBundleHandlerTestsMakeProduct("b1"), ShopBundleHandlerTestsMakeProduct("b2"),
                     ShopBundleHandlerTestsMakeProduct("b3")};
    Shop::ShopBundleHandler* strip = MakeStrip(12.0f);
    InitStrip(strip, false);

    // Three bundles are chosen and two shown, because the amount provider says 2.
    ASSERT_EQ(strip->BundleItems().size(), 2u) << "at most the bundle amount";
    Engine::Widgets::Panel* container = strip->GetComponent<Engine::Widgets::Panel>();
    EXPECT_EQ(container->BaseClipRegion(), (Engine::Vector4{0.0f, 0.0f, 300.0f, 200.0f}));
    EXPECT_NEAR(strip->Transform()->LocalEulerAngles().z, 12.0f, 1e-3f);
    EXPECT_NEAR(cards[0]->Transform()->LocalEulerAngles().z, 0.0f, 1e-3f) << "popup cards are not tilted";
    EXPECT_TRUE(cards[0]->simplified);
    // The layout was handed to this strip too, yet with two bundles the gems panel keeps its
    // region: the narrowing belongs to the shop's strip.
    EXPECT_EQ(gemsPanel->BaseClipRegion(), (Engine::Vector4{10.0f, 5.0f, 900.0f, 400.0f}));
    // One event for the strip, not one per card.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "iap_screen_entered");
    const auto& fields = analytics->events[0].second;
    EXPECT_EQ(fields.at("status"), "inplace");
    EXPECT_EQ(fields.at("entry_point"), "OutOfBirdsDeal");
    // With two bundles on show, the metadata names the first.
    EXPECT_EQ(strip->GetMetadata().at("iap_product_id"), std::optional<std::string>("b1"));
}

TEST_F(ShopBundleHandlerTest, NoChosenBundleShowsTheConfiguredFallbacksInCatalogueOrder) {
    // The configuration says f2 before f1, the catalogue x, f1, f2. The strip shows f1, f2: the
    // configuration decides which products are shown, the catalogue their order, and x is dropped.
    gemShop->value.FallbackBundles = {"f2", "f1"};
    catalogue->products = {ShopBundleHandlerTestsMakeProduct("x"), ShopBundleHandlerTestsMakeProduct("f1"),
                           ShopBundleHandlerTestsMakeProduct("f2")};
    Shop::ShopBundleHandler* strip = MakeStrip();
    InitStrip(strip, false);
    ASSERT_EQ(strip->BundleItems().size(), 2u);
    EXPECT_EQ(strip->BundleItems()[0]->ItemId(), "f1");
    EXPECT_EQ(strip->BundleItems()[1]->ItemId(), "f2");
}

TEST_F(ShopBundleHandlerTest, TwoQuickPurchasesHandOutTheLaterFirstEachWithItsLoyaltyPopup) {
    auto first = ShopBundleHandlerTestsMakeProduct("b1", TEZRAIAPType::Bundle, 100, 5);
    auto second = ShopBundleHandlerTestsMakeProduct("b2", TEZRAIAPType::Bundle, 200, 7);
    bundles->list = {first, second};
    Deliver("b1", "R1", 100);
    Deliver("b2", "R2", 200);
    withArt = true;
    Shop::ShopBundleHandler* strip = MakeStrip();
    InitStrip(strip, false);
    // Without the matching product, an art could not lead to its delivery: arts[0] goes with b1
    // and R1, arts[1] with b2 and R2.
    InitArt(arts[0], first);
    InitArt(arts[1], second);
    ShopBundleHandlerTestsStrings given;
    Runtime::Connection onGiven =
        strip->OnBundleRewardGiven().Subscribe([&](const ProductPtr& p) { given.push_back(p->Id()); });

    // Both calls come before a frame is stepped, so two rewards are queued when the hand-outs are
    // worked off, and the newest is taken first.
    strip->GiveReward(*arts[0]);
    strip->GiveReward(*arts[1]);
    // Long enough for two loyalty waits of 1.5 seconds each, 3 seconds in sum, with room for the
    // hand-outs.
    Wait(5.0);

    ASSERT_EQ(system->handouts.size(), 2u);
    EXPECT_EQ(system->handouts[0].rewards[0]->Amount(), 200) << "the later purchase first";
    EXPECT_EQ(system->handouts[1].rewards[0]->Amount(), 100);
    // The points follow the order of the hand-outs: b2 with 7, then b1 with 5.
    EXPECT_EQ(launcher->shown, (std::vector<int32_t>{7, 5}));
    EXPECT_EQ(given, (ShopBundleHandlerTestsStrings{"b2", "b1"}));
    EXPECT_EQ(strip->QueuedRewards(), 0u);
    ASSERT_FALSE(analytics->events.empty());
    // The last event belongs to b1, since its hand-out came second.
    const auto& change = analytics->events.back();
    EXPECT_EQ(change.first, "currency_change");
    EXPECT_EQ(change.second.at("details"), "Bundle-b1");
    EXPECT_EQ(change.second.at("delta_gems"), "100");
    EXPECT_EQ(change.second.at("context"), "MainMenu");
    EXPECT_EQ(change.second.at("category"), "BoughtHardCurrency");
    // Checked at the end because a lock left over from either hand-out would keep the shop from
    // reacting to input.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
}

// The popup's wait ends shown, failed or canceled with its host. Only a canceled one ends the
// routine: its completion (the shop's refresh) would rebuild the shop under objects being destroyed.
TEST_F(ShopBundleHandlerTest, TheLoyaltyPopupsEndDecidesWhetherTheHandOutGoesOn) {
    struct Case {
        const char* name;
        std::exception_ptr fault;
        bool goesOn;
    };
    const std::vector<Case> cases = {
        {"shown", nullptr, true},
        {"failed", std::make_exception_ptr(Runtime::InvalidOperationException("no popup template")), true},
        {"canceled", std::make_exception_ptr(Runtime::TaskCanceledException()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher->fault = c.fault;
        // The launcher is shared by the cases, so what the previous one recorded must go first.
        launcher->shown.clear();
        Shop::LoyaltyPointsHandler::Services services{coordinator, launcher, bus};
        // A handler of its own with a delay of 0.5 seconds, so the wait of 1 second below goes
        // past the popup, and with the bus that the strip's handler does without.
        Shop::LoyaltyPointsHandler handler(layer, 0.5f, services);
        size_t bars = 0;
        const auto key = bus->RegisterHandler<Billing::ShopLoyaltyProgressBarArgs>(
            std::function<void(const Billing::ShopLoyaltyProgressBarArgs&)>(
                [&bars](const Billing::ShopLoyaltyProgressBarArgs& args) { bars += args.ProgressBarState ? 0 : 1; }));
        ShopBundleHandlerTestsStrings completed;
        Runtime::Task<void> given = handler.GiveLoyaltyPoints(
            ShopBundleHandlerTestsMakeProduct("gems.size.1", TEZRAIAPType::GemsPurchase, 80, 9), nullptr,
            [&completed](const ProductPtr& p) { completed.push_back(p->Id()); });
        // Checked before a frame runs: the layer is locked as soon as the call returns, so no
        // input can get in during the delay.
        EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "busy while the popup is due";
        Wait(1.0);
        ASSERT_TRUE(given.IsCompleted());
        // Holds in the failed and canceled cases too: the popup's exception does not leave the
        // routine.
        EXPECT_FALSE(given.IsFaulted());
        EXPECT_EQ(launcher->shown, std::vector<int32_t>{9});
        // A popup that cannot be shown must not cost the player the rest of the routine, so
        // "failed" completes just like "shown". A canceled one leaves the list empty.
        EXPECT_EQ(completed, c.goesOn ? ShopBundleHandlerTestsStrings{"gems.size.1"} : ShopBundleHandlerTestsStrings{});
        EXPECT_EQ(bars, c.goesOn ? 1u : 0u) << "the shop's loyalty bar is hidden";
        EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get())) << "the layer is free again";
        // The handler refers to this round's counter, so it has to leave the bus before the
        // counter goes out of scope.
        bus->RemoveHandler<Billing::ShopLoyaltyProgressBarArgs>(key);
    }
}

TEST_F(ShopBundleHandlerTest, AStripWithHideAfterPurchaseHidesOnceItsRewardIsGiven) {
    auto bundle = ShopBundleHandlerTestsMakeProduct("b1", TEZRAIAPType::Bundle, 100, 5);
    bundles->list = {bundle};
    Deliver("b1", "R1", 100);
    withArt = true;
    Shop::ShopBundleHandler* strip = MakeStrip();
    InitStrip(strip, false, /*hideAfterPurchase*/ true);
    InitArt(arts[0], bundle);
    strip->GiveReward(*arts[0]);
    // The popup is due after 1.5 seconds: at 1.0 the strip must still be there, at 2.0 the popup
    // has been shown and the strip is hidden. Hiding it earlier would cut off the wait.
    Wait(1.0);
    EXPECT_TRUE(strip->GameObject()->ActiveSelf()) << "shown while the loyalty popup waits";
    Wait(1.0);
    EXPECT_EQ(launcher->shown, (std::vector<int32_t>{5}));
    EXPECT_FALSE(strip->GameObject()->ActiveSelf());
}

TEST_F(ShopBundleHandlerTest, AFlowSuccessOfALayoutBundleWithoutArtHandsOutItsDeliveryOnce) {
    auto bundle = ShopBundleHandlerTestsMakeProduct("inlayout", TEZRAIAPType::Bundle, 300, 4);
    Deliver("inlayout", "R1", 300);
    // The bundle carries 4 points, but with loyalty switched off there is no popup wait, so a
    // tenth of a second is enough for the hand-out.
    tweak->value.ABGroupDisableLoyaltyPoints = true;
    // The strip shows another product, so the purchased bundle can be found in the layout alone.
    bundles->list = {ShopBundleHandlerTestsMakeProduct("strip")};
    Shop::ShopBundleHandler* strip = MakeStrip();
    // The shop's first layout shows the bundle on a card without bundle art.
    Make("Slot")->Transform()->SetParent(layout->Transform(), false);
    class LayoutCards final : public Shop::IShopItemFactory {
    public:
        std::shared_ptr<Shop::IGUIShopItem> Create(ProductPtr product, Engine::Transform* parent,
                                                   Engine::Widgets::ScrollView*) override {
            Engine::GameObject* object = Engine::GameObject::Create("LayoutCard");
            object->Transform()->SetParent(parent, false);
            auto* card = object->AddComponent<StripCard>();
            card->Init(std::move(product), nullptr, false, nullptr);
            // A shared pointer that owns nothing: the game object owns the card, and the pointer
            // must not delete it when the last copy goes.
            return std::shared_ptr<Shop::IGUIShopItem>(std::shared_ptr<Shop::IGUIShopItem>{}, card);
        }
    } layoutCards;
    layout->Init({bundle}, layoutCards, nullptr, Shop::IAPScreenEntryPointType::MainMenuShopButton, "", {});
    ASSERT_EQ(layout->ShopItems().size(), 1u);

    std::shared_ptr<Payment::PurchaseFlow> flow = Flow();
    int ownerHeard = 0;
    flow->OnPurchaseSuccess = [&](const ProductPtr&) { ++ownerHeard; };
    InitStrip(strip, true, false, flow);
    ShopBundleHandlerTestsStrings given;
    Runtime::Connection onGiven =
        strip->OnBundleRewardGiven().Subscribe([&](const ProductPtr& p) { given.push_back(p->Id()); });

    // Not a bundle, and a bundle nobody shows: no hand-out.
    flow->OnPurchaseSuccess(ShopBundleHandlerTestsMakeProduct("inlayout", TEZRAIAPType::GemsPurchase, 300));
    flow->OnPurchaseSuccess(ShopBundleHandlerTestsMakeProduct("elsewhere"));
    Wait(0.1);
    EXPECT_TRUE(system->handouts.empty());
    EXPECT_TRUE(given.empty());

    flow->OnPurchaseSuccess(bundle);
    Wait(0.1);
    ASSERT_EQ(system->handouts.size(), 1u);
    const auto& handout = system->handouts[0];
    // The 300 gems and the preset BlackPearl, in one hand-out rather than two.
    ASSERT_EQ(handout.rewards.size(), 2u);
    EXPECT_EQ(handout.rewards[0]->RewardType(), ShopBundleHandlerTestsRewardType::HardCurrency) << "the gems first";
    EXPECT_EQ(handout.rewards[0]->Amount(), 300);
    EXPECT_EQ(handout.renderQueue, 4800);
    EXPECT_TRUE(handout.registers);
    // The mark on the delivery is what keeps a repeated success from giving the rewards again.
    EXPECT_TRUE(ledger->Find("R1")->Presented);
    EXPECT_TRUE(launcher->shown.empty()) << "loyalty points are switched off";
    EXPECT_EQ(given, (ShopBundleHandlerTestsStrings{"inlayout"})) << "raised right after the reward";
    // Two refused products and one bundle make 3: whether the strip acts on a success has no
    // influence on the owner's handler.
    EXPECT_EQ(ownerHeard, 3) << "the owner's handler still hears every success";

    // The delivery was shown: a second success of the same purchase hands out nothing more.
    flow->OnPurchaseSuccess(bundle);
    Wait(0.1);
    EXPECT_EQ(system->handouts.size(), 1u);
    EXPECT_TRUE(strip->GameObject()->ActiveSelf()) << "the shop's strip stays";
    flow->Dispose();
}

// The gem shop's completion and the strip both hear a purchase of the shop's flow; the one
// delivery of a bundle is handed out once and whole, by whichever road shows the bundle.
TEST_F(ShopBundleHandlerTest, TheGemShopsCompletionAndTheStripHandOutABundlesDeliveryOnceAndWhole) {
    // Stands in for the gem shop's screen. It records back button and refresh calls as text, so a
    // case can compare what the completion did and in which order.
    class Screen final : public Shop::IGemShopPurchaseHost {
    public:
        std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> ShopLayer() override { return layer; }
        int32_t ShopRenderQueue() override { return 3000; }
        Shop::ShopBundleHandler* BundleStrip() override { return strip; }
        std::vector<std::shared_ptr<Shop::IGUIShopItem>> GridItems() override { return grid; }
        Engine::Transform* LoyaltyPopupOrigin() override { return nullptr; }
        void SetBackButtonEnabled(bool enabled) override { calls.push_back(enabled ? "back on" : "back off"); }
        void RefreshShop(const ProductPtr& product) override { calls.push_back("refresh " + product->Id()); }
        std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer;
        Shop::ShopBundleHandler* strip = nullptr;
        std::vector<std::shared_ptr<Shop::IGUIShopItem>> grid;
        ShopBundleHandlerTestsStrings calls;
    };
    struct Case {
        const char* name;
        bool onScreen;
        // Tells which road handed out: 4800 is the strip's render queue, 3500 the completion's for
        // a screen that reports 3000.
        int32_t expectedRenderQueue;
        ShopBundleHandlerTestsStrings calls;
    };
    const std::vector<Case> cases = {
        {"shown in the shop's layout: the strip hands it out, the back button waits", true, 4800, {"back off"}},
        {"shown nowhere: the completion hands it out, rewards included", false, 3500, {"refresh offscreen"}},
    };
    tweak->value.ABGroupDisableLoyaltyPoints = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the receipt R1, so hand-outs and deliveries of the first have to go;
        // otherwise its delivery, already presented, would be found again.
        system->handouts.clear();
        delivered->data->DeliveredPurchases.clear();
        const std::string id = c.onScreen ? "inlayout" : "offscreen";
        auto bundle = ShopBundleHandlerTestsMakeProduct(id, TEZRAIAPType::Bundle, 300, 4);
        Deliver(id, "R1", 300);
        bundles->list = {ShopBundleHandlerTestsMakeProduct("strip")};
        cards.clear();
        // Also replaces the fixture's layout with a new, empty one, so the second case does not
        // see the first one's card.
        Shop::ShopBundleHandler* strip = MakeStrip();
        class LayoutCards final : public Shop::IShopItemFactory {
        public:
            std::shared_ptr<Shop::IGUIShopItem> Create(ProductPtr product, Engine::Transform* parent,
                                                       Engine::Widgets::ScrollView*) override {
                Engine::GameObject* object = Engine::GameObject::Create("LayoutCard");
                object->Transform()->SetParent(parent, false);
                auto* card = object->AddComponent<StripCard>();
                card->Init(std::move(product), nullptr, false, nullptr);
                return std::shared_ptr<Shop::IGUIShopItem>(std::shared_ptr<Shop::IGUIShopItem>{}, card);
            }
        } layoutCards;
        // Without this step the layout has no items, and the bundle is shown neither there nor on
        // the strip.
        if (c.onScreen) {
            Make("Slot")->Transform()->SetParent(layout->Transform(), false);
            layout->Init({bundle}, layoutCards, nullptr, Shop::IAPScreenEntryPointType::MainMenuShopButton, "", {});
        }
        Screen screen;
        screen.layer = layer;
        screen.strip = strip;
        // Taken after the layout was filled; earlier it would be empty in the first case as well.
        screen.grid = layout->ShopItems();
        Shop::GemShopPurchaseCompletion::Services services;
        services.Coordinator = coordinator;
        services.RewardFactory = rewards;
        services.RewardSystem = system;
        services.PurchaseLedger = ledger;
        services.TweakData = tweak;
        Shop::GemShopPurchaseCompletion completion(screen, std::move(services));

        // As the shop does: its own handler first, then the strip's listener.
        std::shared_ptr<Payment::PurchaseFlow> flow = Flow();
        std::optional<Runtime::Task<void>> done;
        // The task is kept in an optional because it does not exist before the handler has run. It
        // also lets the test check that the completion has finished by the end.
        flow->OnPurchaseSuccess = [&](const ProductPtr& p) { done.emplace(completion.OnPurchaseDone(p, true)); };
        InitStrip(strip, true, false, flow);
        // One call reaches both: the completion runs first and has to leave a bundle on show to
        // the strip. If it took the delivery itself, the strip would find it presented and the
        // render queue would be 3500.
        flow->OnPurchaseSuccess(bundle);
        Wait(0.2);

        ASSERT_TRUE(done.has_value());
        EXPECT_TRUE(done->IsCompleted());
        ASSERT_EQ(system->handouts.size(), 1u) << "one hand-out";
        const auto& handout = system->handouts[0];
        // A road that gave just the gems would show one entry here, and the BlackPearl would be
        // lost, since the delivery is marked as presented.
        ASSERT_EQ(handout.rewards.size(), 2u) << "the gems and the bundle's rewards";
        EXPECT_EQ(handout.rewards[0]->RewardType(), ShopBundleHandlerTestsRewardType::HardCurrency);
        EXPECT_EQ(handout.rewards[1]->RewardType(), ShopBundleHandlerTestsRewardType::BlackPearl);
        EXPECT_EQ(handout.renderQueue, c.expectedRenderQueue);
        EXPECT_TRUE(ledger->Find("R1")->Presented);
        // On screen the completion switches the back button off and does not refresh; off screen
        // it refreshes the shop for the product and leaves the button alone.
        EXPECT_EQ(screen.calls, c.calls);
        flow->Dispose();
    }
}

}  // namespace
