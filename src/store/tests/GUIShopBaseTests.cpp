/*
 * Runs a shop screen through a recording subclass on a popup stack, with fakes for the catalogue,
 * cards, payment store and advisor. Opening a shop builds its object tree, injects the services,
 * then initialises and shows it, so its cards exist before a test acts. Tests then call the shop
 * or its purchase flow, raise the catalogue's change event or step frames, and compare string
 * logs, counters and card state. Shops opened in one test share the catalogue, purchase cache,
 * card factory, event bus and stack, so a second one covers the first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/PurchaseFlow.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/IGUIShopItem.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace {

using namespace Brask::Tezra;
using Configuration::TEZRAIAPType;
using Shop::ProductPtr;
using GUIShopBaseTestsStrings = std::vector<std::string>;

// The id goes in through the product info, which has to be filled before construction. Type and
// gems are written onto the finished product, because the metadata passed in is left at its
// defaults.
ProductPtr GUIShopBaseTestsMakeProduct(const std::string& id, TEZRAIAPType type = TEZRAIAPType::GemsPurchase,
                                       int32_t gems = 0) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    product->Gems = gems;
    return product;
}

// Ignores the display group and hands out whatever the test has put in `products`, so that list
// has to be filled before a shop is opened.
class GUIShopBaseTestsCatalogue final : public Shop::IShopCatalogue {
public:
    void ApplyProductFilter() override {}
    Shop::ProductList GetProducts(Configuration::ProductDisplayGroup,
                                  const std::optional<std::vector<TEZRAIAPType>>&) override {
        return products;
    }
    // An absent type list and an empty one mean different things here: with no list, or with a
    // list of one or more types, all products come back unfiltered, and only a list that is
    // present but empty gives none.
    Shop::ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup,
                                              const std::optional<std::vector<TEZRAIAPType>>& types,
                                              const std::optional<GUIShopBaseTestsStrings>&) override {
        // The extra kinds (an empty list) add nothing here.
        return types && types->empty() ? Shop::ProductList{} : products;
    }
    ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    // Handed out by reference, so that raising `changed` in a test reaches whoever subscribed
    // through this method.
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    Shop::ProductList products;
    Runtime::Event<> changed;
};

using StoreTesting::Card;
using StoreTesting::Cards;
using StoreTesting::NoScreens;
using StoreTesting::NoStore;
using StoreTesting::Online;
using StoreTesting::ShopCore;

// Writes each message as one line into a log it does not own. The pointer leads to the factory's
// `said`, so the factory has to outlive every presenter it creates.
class GUIShopBaseTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    explicit GUIShopBaseTestsAdvisor(GUIShopBaseTestsStrings* said) : m_said(said) {}
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        // The cast cuts off fractions: 3.0 and 3.9 seconds would both be logged as "3 s".
        m_said->push_back(key + " " + std::to_string(static_cast<int>(seconds)) + " s " + character +
                          (side == StartScreen::AdvisorSide::Right ? " right" : " left"));
    }
    // Leaves no trace in the log, so a message sent this way would show up as a missing entry.
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override { m_said->push_back("hidden"); }
    // Already complete when returned, so waiting for the bird takes no time and cannot account for
    // a delay that a test measures.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }

private:
    GUIShopBaseTestsStrings* m_said;
};

// Presenters from one factory append to the same `said`, which keeps their messages in the order
// they were sent.
class Advisors final : public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override {
        return std::make_shared<GUIShopBaseTestsAdvisor>(&said);
    }
    GUIShopBaseTestsStrings said;
};

// Returns the same mutable object on every call, so what the cache writes into it is still there
// at the next read, for as long as the fixture lives.
class GUIShopBaseTestsSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// A shop that records what the base hands it.
class RecordingShop final : public Shop::GUIShopBase {
public:
    // Does not call the base, and neither does the refresh override below, so a purchase outcome
    // leaves only a log entry. Both read the product's id and therefore need a non-null product.
    void OnPurchaseDone(ProductPtr product, bool success, bool firstTime) override {
        calls.push_back(std::string("done ") + product->Id() + (success ? " success" : " failed") +
                        (firstTime ? " first" : ""));
    }
    void RefreshShopAfterPurchase(ProductPtr product) override { calls.push_back("refresh " + product->Id()); }
    // Counts and then lets the base build real items. The builds made while opening are counted
    // too, so tests compare against a saved value, not a fixed number.
    void CreateShopItems() override {
        ++builds;
        GUIShopBase::CreateShopItems();
    }
    GUIShopBaseTestsStrings calls;
    int builds = 0;
};

class GUIShopBaseTest : public EngineTests::EngineTest {
protected:
    GUIShopBaseTest() {
        core->coordinator = coordinator;
        // Both handlers append to the one `events` list, which is what lets a test check the order
        // between the two kinds of event.
        bus->RegisterHandler<Shop::ShopScreenLifecycleEventArgs>([this](const Shop::ShopScreenLifecycleEventArgs& e) {
            events.push_back(e.Exiting ? "lifecycle exiting" : "lifecycle entered");
        });
        bus->RegisterHandler<Payment::GUIShoppingScreenEventArgs>([this](const Payment::GUIShoppingScreenEventArgs& e) {
            events.push_back(e.Enabled ? "shopping on" : "shopping off");
        });
        // Replaces the zero the clock was constructed with by a fixed UTC noon, giving the
        // purchase cache a known date to work from.
        clock->SetNow(Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    }

    // A shop on the stack with one layout of `slots` slots.
    RecordingShop* Open(int slots, Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxPlayer,
                        std::shared_ptr<Player::Ports::ISubscriptionController> subscriptions = nullptr) {
        Engine::GameObject* root = Make("Shop");
        root->Transform()->SetParent(uiRoot->Transform(), false);
        auto* shop = root->AddComponent<RecordingShop>();
        Engine::GameObject* layoutObject = Make("Layout");
        layoutObject->Transform()->SetParent(root->Transform(), false);
        auto* layout = layoutObject->AddComponent<Shop::ShopItemLayout>();
        // The slots are empty objects under the layout.
        for (int i = 0; i < slots; ++i) Make("Slot")->Transform()->SetParent(layoutObject->Transform(), false);
        shop->m_layouts = {layout};
        shop->m_noShopItemsLabel = Make("NoItems")->AddComponent<Engine::Widgets::Label>();
        // A marker text, set before the shop is initialised, so a test can tell a label left alone
        // from one the shop has rewritten.
        shop->m_noShopItemsLabel->SetText("designed");
        Shop::GUIShopBase::Services services;
        services.Catalogue = catalogue;
        services.PurchaseCache = cache;
        services.Subscriptions = std::move(subscriptions);
        services.FocusedShopPopupFinder = std::make_shared<Shop::FocusedShopPopupFinder>(core);
        // Makes a new flow on each call, so stacked shops do not share one and a result given to
        // one shop's flow is not reported by the other.
        services.CreatePurchaseFlow = [this] { return Flow(); };
        // All shops of a test draw from the same `cards`, so `cards->made` runs on across shops
        // and index 0 is the first card of the first one.
        services.CreateItemFactory = [this](Shop::GUIShopBase&) { return cards; };
        services.EventManager = bus;
        services.Advisor = advisors;
        services.Localization = localization;
        services.Platform = platform;
        shop->SetServices(services);
        shop->Init(std::make_shared<Shop::GUIShopBase::InitContext>(
                       Shop::IAPScreenEntryPointType::MainMenuShopButton, "ctx", 1, true,
                       std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Shop")),
                   *stack);
        shop->Show();
        return shop;
    }
    // The same fake store stands behind both the payment controller and its events, and the list
    // of confirmation strategies is empty. Tests report results by calling the flow's success and
    // fail methods directly.
    std::shared_ptr<Payment::PurchaseFlow> Flow() {
        Payment::PurchaseFlow::Services services;
        services.PaymentController = store;
        services.PaymentEvents = store;
        services.Screens = std::make_shared<NoScreens>();
        services.InternetChecker = std::make_shared<Online>();
        services.Coordinator = coordinator;
        services.EventManager = bus;
        services.Logger = std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
        return std::make_shared<Payment::PurchaseFlow>(
            services,
            std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                std::vector<
                    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
    }
    // Steps whole frames until at least the given time has passed. The small tolerance prevents a
    // surplus frame from rounding: with a frame of 0.1, ten additions give 0.9999999999999999,
    // which is still below 1.0 and would cost an eleventh step. `Wait(kFrame)` is exactly one
    // step.
    void Wait(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    // Members are initialised in the order they are declared, and later ones use earlier ones: the
    // stack needs the root and the coordinator, the core needs the stack, the cache needs the
    // section and the clock. Keep that order when adding or moving fields.
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    // The root is captured as an engine reference, not a bare pointer, so the callback can return
    // null once the object has been destroyed.
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>(
            [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
            coordinator);
    // Takes the stack as a bare pointer, so the core must not be used after the stack is gone.
    std::shared_ptr<UI::Testing::FakeUICore> core = ShopCore(stack.get());
    std::shared_ptr<GUIShopBaseTestsCatalogue> catalogue = std::make_shared<GUIShopBaseTestsCatalogue>();
    std::shared_ptr<GUIShopBaseTestsSection> section = std::make_shared<GUIShopBaseTestsSection>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::DelayedPurchaseCache> cache =
        std::make_shared<::Core::BillingSystem::DelayedPurchase::DelayedPurchaseCache>(
            section, clock,
            std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::BillingConfiguration>>());
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    std::shared_ptr<NoStore> store = std::make_shared<NoStore>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<Advisors> advisors = std::make_shared<Advisors>();
    std::shared_ptr<StoreTesting::BracketLocalization> localization =
        std::make_shared<StoreTesting::BracketLocalization>();
    GUIShopBaseTestsStrings events;
};

TEST_F(GUIShopBaseTest, OnlyTheUpperOfTwoStackedShopsPresentsAPurchase) {
    catalogue->products = {GUIShopBaseTestsMakeProduct("gems.1")};
    RecordingShop* lower = Open(1);
    RecordingShop* upper = Open(1);
    ProductPtr gems = catalogue->products[0];

    // Two results go in and one entry comes out: the covered shop refreshes on success and does
    // nothing on failure.
    lower->PurchaseFlow()->OnPurchaseSuccess(gems);
    lower->PurchaseFlow()->OnPurchaseFail(gems);
    EXPECT_EQ(lower->calls, GUIShopBaseTestsStrings{"refresh gems.1"}) << "a covered shop only refreshes";

    // The same product succeeds twice, and only the first success carries the "first" mark. The
    // success already given to the lower shop has not used that mark up.
    upper->PurchaseFlow()->OnPurchaseSuccess(gems);
    upper->PurchaseFlow()->OnPurchaseSuccess(gems);
    upper->PurchaseFlow()->OnPurchaseFail(gems);
    EXPECT_EQ(upper->calls,
              (GUIShopBaseTestsStrings{"done gems.1 success first", "done gems.1 success", "done gems.1 failed"}));

    const int lowerBuilds = lower->builds, upperBuilds = upper->builds;
    catalogue->changed.Raise();
    EXPECT_EQ(lower->builds, lowerBuilds) << "a covered shop keeps its items";
    EXPECT_EQ(upper->builds, upperBuilds + 1);
}

// The interval is set to 0.4 s, which would poll within the 0.9 s wait if it were obeyed, so the
// one-second floor has to win. Counting from the first poll, the waits end at 0.9, 1.1 and 2.1 s,
// with 1, 2 and 3 polls made.
TEST_F(GUIShopBaseTest, PendingStateIsPolledOnTheFirstFrameAndThenAtLeastASecondApart) {
    catalogue->products = {GUIShopBaseTestsMakeProduct("gems.1")};
    RecordingShop* shop = Open(1);
    shop->m_pendingPurchasesCheckInterval = 0.4f;
    ASSERT_EQ(cards->made.size(), 1u);
    Card& card = *cards->made[0];
    Wait(kFrame);
    EXPECT_EQ(card.polls, 1) << "the first frame polls";
    // Cached only after the first poll, so the card can turn pending no earlier than the second.
    cache->CacheProduct("gems.1", TEZRAIAPType::GemsPurchase, 10, 0, std::nullopt, std::nullopt);
    Wait(0.9);
    EXPECT_FALSE(card.pending) << "not before a second has passed";
    Wait(0.2);
    EXPECT_TRUE(card.pending);
    Wait(1.0);
    EXPECT_EQ(card.polls, 3);
}

TEST_F(GUIShopBaseTest, APendingItemIsCachedToldForThreeSecondsWithTheLayerBlockedAndTheShopCloses) {
    ProductPtr pack = GUIShopBaseTestsMakeProduct("gems.1", TEZRAIAPType::GemsPurchase, 120);
    pack->LoyaltyPoints = 15;
    catalogue->products = {pack};
    RecordingShop* shop = Open(1);
    // An unknown id is refused without a word: the advisor log checked below holds just the one
    // message for "gems.1".
    EXPECT_FALSE(shop->TrySetShopItemFromListAsPending(shop->ShopItems(), "other"));
    ASSERT_TRUE(shop->TrySetShopItemFromListAsPending(shop->ShopItems(), "gems.1"));
    EXPECT_TRUE(cards->made[0]->pending);
    std::optional<::Core::BillingSystem::DelayedPurchase::DelayedPurchaseData> cached;
    ASSERT_TRUE(cache->TryGetCachedPurchase("gems.1", cached));
    EXPECT_EQ(cached->Gems, 120);
    EXPECT_EQ(cached->LoyaltyPoints, 15);
    EXPECT_EQ(advisors->said, GUIShopBaseTestsStrings{"Purchase-Pending 3 s DarEzid right"});
    Wait(0.1);
    EXPECT_FALSE(coordinator->IsInteractionAllowed(shop->GetInteractionLayer().get())) << "blocked meanwhile";
    // Taken while the shop is still alive, because closing may destroy it and leave the plain
    // pointer dangling. The last check accepts either a destroyed shop or one that is no longer
    // open.
    Engine::Ref<RecordingShop> kept(shop);
    // The waits add up to 2.9 s, when the shop must still be on the stack, and then to 3.9 s, when
    // it must be gone. The margins absorb the rounding to whole frames.
    Wait(2.8);
    EXPECT_EQ(stack->Find<Shop::GUIShopBase>(), shop);
    Wait(1.0);
    EXPECT_EQ(stack->Count(), 0) << "closed after 3 s";
    EXPECT_TRUE(!kept || !kept->IsOpen());
}

TEST_F(GUIShopBaseTest, RefreshingSubscriptionsKeepsTheCardsOfTheShopsKinds) {
    // One subscription and one gem product, so a refresh that dropped either kind, or added cards
    // a second time, would change the count of two.
    catalogue->products = {GUIShopBaseTestsMakeProduct("letter", TEZRAIAPType::Subscription),
                           GUIShopBaseTestsMakeProduct("gems.1")};
    auto subscriptions = std::make_shared<StoreTesting::SettableSubscriptions>();
    subscriptions->active = true;
    RecordingShop* shop = Open(2, Engine::RuntimePlatform::LinuxPlayer, subscriptions);
    ASSERT_EQ(shop->ShopItems().size(), 2u);
    // The base lists every kind.
    shop->RefreshSubscriptionsState();
    EXPECT_EQ(shop->ShopItems().size(), 2u);
}

TEST_F(GUIShopBaseTest, TheBackButtonSendsTheExitingEventBeforeTheClosingOne) {
    catalogue->products = {GUIShopBaseTestsMakeProduct("gems.1")};
    RecordingShop* shop = Open(1);
    // Drops what was logged while opening, so that the comparison covers closing alone.
    events.clear();
    shop->CloseShop();
    EXPECT_EQ(events, (GUIShopBaseTestsStrings{"lifecycle exiting", "shopping off"}));
}

// The catalogue is left empty as well as the layout. Bracketed texts are keys that went through
// the fake localization, while "designed" is the marker set on opening. Each round opens another
// shop on top of the earlier ones, and only the newest is checked.
TEST_F(GUIShopBaseTest, AnEmptyShopTellsThePlayerInThePlatformsWords) {
    struct Case {
        Engine::RuntimePlatform platform;
        std::string text;
    };
    // Other platforms keep the label's own text.
    for (const Case& c : std::vector<Case>{
             {Engine::RuntimePlatform::Android, "[Shop-Screen-No-Items-Message-Android]"},
             {Engine::RuntimePlatform::IPhonePlayer, "[Shop-Screen-No-Items-Message-IOS]"},
             {Engine::RuntimePlatform::LinuxPlayer, "designed"},
         }) {
        SCOPED_TRACE(c.text);
        RecordingShop* shop = Open(0, c.platform);
        EXPECT_EQ(shop->m_noShopItemsLabel->Text(), c.text);
        EXPECT_TRUE(shop->m_noShopItemsLabel->GameObject()->ActiveSelf());
    }
}

}  // namespace
