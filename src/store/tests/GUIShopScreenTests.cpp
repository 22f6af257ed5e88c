/*
 * Opens the gem shop screen against fakes and checks which products it lists, how tab switches
 * report themselves, when the falling gems start and where a season pass purchase leads. Tests
 * fill the fake catalogue and configuration first, then call Open, which builds the scene objects,
 * hands over the services, and runs Init and Show in that order. What the shop does is read from
 * recorders in the fixture: the cards made, the tab events, the tracked features and a counter of
 * state changes. Time passes only through the engine loop, so animations and delays need Wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/time/MockServerTime.h"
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
#include "store/shop/GUIShopScreen.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/ProductChoice.h"
#include "store/shop/ShopEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "bootstrap/commons/engine/ParticleSystemTimeScaleOverride.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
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
using GUIShopScreenTestsStrings = std::vector<std::string>;

// Only id, type and gem count are set, since the screen tests tell products apart by those. Price
// and currency keep their defaults.
ProductPtr GUIShopScreenTestsMakeProduct(const std::string& id, TEZRAIAPType type = TEZRAIAPType::GemsPurchase,
                                         int32_t gems = 0) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    product->Gems = gems;
    return product;
}

// Serves the products a test puts in, filtered by type alone. Display group and price order are
// ignored, so both listing calls return insertion order, and any other order seen in the cards was
// made by the screen.
class GUIShopScreenTestsCatalogue final : public Shop::IShopCatalogue {
public:
    void ApplyProductFilter() override {}
    Shop::ProductList GetProducts(Configuration::ProductDisplayGroup,
                                  const std::optional<std::vector<TEZRAIAPType>>& types) override {
        return OfKinds(types);
    }
    Shop::ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup,
                                              const std::optional<std::vector<TEZRAIAPType>>& types,
                                              const std::optional<GUIShopScreenTestsStrings>&) override {
        return OfKinds(types);
    }
    // No type list means that everything is kept, whereas a list that is present but empty keeps
    // nothing. With only GemsPurchase in the list, a season pass product is dropped.
    Shop::ProductList OfKinds(const std::optional<std::vector<TEZRAIAPType>>& types) const {
        Shop::ProductList kept;
        for (const auto& product : products) {
            if (!types || std::find(types->begin(), types->end(), product->Type) != types->end())
                kept.push_back(product);
        }
        return kept;
    }
    // Looking up a single product finds nothing, so tests hand products to the shop directly from
    // the list below.
    ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    // Filled by each test before Open, because the cards are built from it while the shop opens.
    Shop::ProductList products;
    Runtime::Event<> changed;
};

using StoreTesting::Card;
using StoreTesting::Cards;
using StoreTesting::NoScreens;
using StoreTesting::NoStore;
using StoreTesting::Online;
using StoreTesting::ShopCore;

// With no bundles offered, the cards come from the catalogue's products alone.
class NoBundles final : public ShopBundles::BundlePaymentProductProvider {
public:
    std::vector<ProductPtr> Get() override { return {}; }
};

class FixedBundleAmount final : public Shops::Gems::Products::IBundleAmountProvider {
public:
    int32_t BundleAmount() override { return 1; }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Holds one set of fakes that is shared by each shop a test opens. A second Open adds to the same
// recorders, so a test that compares the two must clear them in between.
class GUIShopScreenTest : public EngineTests::EngineTest {
protected:
    // The core is given the fixture's coordinator, so the popup finder, the purchase flow and the
    // popup stack all work on the same one. Tab types are stored as plain integers to make the
    // lists easy to compare.
    GUIShopScreenTest() {
        core->coordinator = coordinator;
        bus->RegisterHandler<Shop::GemShopTabChangeEventArgs>([this](const Shop::GemShopTabChangeEventArgs& e) {
            tabEvents.push_back(static_cast<int>(e.ShopScreenTabType));
        });
        tweak->value.UseOldShopAndNewBG = true;
    }

    // Builds a shop under the UI root and shows it. Fields and both groups of services must be in
    // place before Init, which already uses them. The fullscreen flag goes into the init context
    // and decides whether passes and hidden products are listed.
    Shop::GUIShopScreen* Open(bool fullscreen) {
        Engine::GameObject* root = Make("GemShop");
        root->Transform()->SetParent(uiRoot->Transform(), false);
        auto* shop = root->AddComponent<Shop::GUIShopScreen>();
        Engine::GameObject* layoutObject = Make("Layout");
        layoutObject->Transform()->SetParent(root->Transform(), false);
        shop->m_layouts = {layoutObject->AddComponent<Shop::ShopItemLayout>()};
        Engine::GameObject* gem = Make("FallingGem");
        gem->Transform()->SetParent(root->Transform(), false);
        shop->m_fallingGems = {gem->AddComponent<Commons::Stagebind::Particles::ParticleSystemTimeScaleOverride>()};
        // A short transition, so that waiting half a second in a test covers a complete tab
        // switch.
        shop->m_tabTransitionTime = 0.1f;

        Shop::GUIShopBase::Services services;
        services.Catalogue = catalogue;
        services.FocusedShopPopupFinder = std::make_shared<Shop::FocusedShopPopupFinder>(core);
        services.CreatePurchaseFlow = [this] { return Flow(); };
        // Gives the fixture's card factory to every shop, which is how Listed can see the cards
        // the screen asked for.
        services.CreateItemFactory = [this](Shop::GUIShopBase&) { return cards; };
        services.EventManager = bus;
        services.Localization = std::make_shared<StoreTesting::BracketLocalization>();
        shop->SetServices(services);

        Shop::GUIShopScreen::ScreenServices screen;
        screen.TweakData = tweak;
        screen.GemShopConfig = configuration;
        screen.PersonalizedOffersPermitted = [] { return true; };
        screen.SeasonPassPurchasable = [] { return true; };
        // Only the pass with this id counts as the current one. A season pass product with another
        // id, such as "pass.old", is left out of the list.
        screen.SeasonPassProductId = [] { return std::string("pass.current"); };
        screen.BundleAmountProvider = std::make_shared<FixedBundleAmount>();
        screen.BundleProvider = std::make_shared<NoBundles>();
        // Left unset when the flag is off, and the shop then has to ask for the state change
        // through the event manager. The flag is read here, so a test must set it before Open.
        if (ownStateChanger) screen.ChangeToSeasonPassState = [this] { ++seasonPassStates; };
        screen.TrackSubFeature = [this](const std::string& feature) { features.push_back(feature); };
        shop->SetScreenServices(screen);
        shop->Init(std::make_shared<Shop::GUIShopBase::InitContext>(
                       Shop::IAPScreenEntryPointType::MainMenuShopButton, "", 1, fullscreen,
                       std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Shop")),
                   *stack);
        shop->Show();
        return shop;
    }
    // Creates a new flow on each call, all sharing the fixture's store, which serves as both
    // payment controller and source of payment events. The list of confirmation strategies is
    // empty.
    std::shared_ptr<Payment::PurchaseFlow> Flow() {
        Payment::PurchaseFlow::Services services;
        services.PaymentController = store;
        services.PaymentEvents = store;
        services.Screens = std::make_shared<NoScreens>();
        services.InternetChecker = std::make_shared<Online>();
        services.Coordinator = coordinator;
        services.EventManager = bus;
        services.Logger = std::make_shared<FakeDebugLogger>();
        return std::make_shared<Payment::PurchaseFlow>(
            services,
            std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                std::vector<
                    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
    }
    // Steps whole frames until the time is covered, so the wait may run up to one frame long. The
    // small margin absorbs rounding in the sum: ten steps of 0.1 add up to slightly less than 1.0,
    // and without the margin an eleventh would be taken.
    void Wait(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }
    // Gives the product ids in the order the cards were made, across all shops opened since the
    // list was last cleared.
    GUIShopScreenTestsStrings Listed() const {
        GUIShopScreenTestsStrings ids;
        for (const auto& card : cards->made) ids.push_back(card->product->Id());
        return ids;
    }

    // The order of these fields matters, since members are initialised as declared. The stack
    // needs the root and the coordinator, and the core needs the stack, so moving one above what
    // it uses would read an uninitialised member.
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    // The stack asks for its parent through a callback that holds a reference, not a raw pointer.
    // Once the root is destroyed it returns null and not a dangling transform.
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>(
            [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
            coordinator);
    std::shared_ptr<UI::Testing::FakeUICore> core = ShopCore(stack.get());
    std::shared_ptr<GUIShopScreenTestsCatalogue> catalogue = std::make_shared<GUIShopScreenTestsCatalogue>();
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    std::shared_ptr<NoStore> store = std::make_shared<NoStore>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tweak = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    // Filled by the handler from the constructor, in the order the events arrive on the bus.
    std::vector<int> tabEvents;
    GUIShopScreenTestsStrings features;
    int seasonPassStates = 0;
    // Off: the shop takes the application's way to change the game state.
    bool ownStateChanger = true;
};

// The same four products are opened twice. The popup shows only "gems.1", because the letter is on
// the hidden list and passes are left out. Full screen ignores the hidden list and adds the
// current pass.
TEST_F(GUIShopScreenTest, OutsideFullScreenTheHiddenProductsAndThePassAreNotListedAndEachBuildHasItsSlots) {
    configuration->value.ProductsToHideWhenNotInFullscreen = {"letter.feather"};
    catalogue->products = {GUIShopScreenTestsMakeProduct("gems.1"),
                           GUIShopScreenTestsMakeProduct("letter.feather", TEZRAIAPType::Subscription),
                           GUIShopScreenTestsMakeProduct("pass.current", TEZRAIAPType::SeasonPass),
                           GUIShopScreenTestsMakeProduct("pass.old", TEZRAIAPType::SeasonPass)};
    Shop::GUIShopScreen* popup = Open(false);
    EXPECT_EQ(Listed(), GUIShopScreenTestsStrings{"gems.1"});
    auto types = popup->GetIAPType();
    ASSERT_TRUE(types);
    EXPECT_EQ(std::count(types->begin(), types->end(), TEZRAIAPType::SeasonPass), 0);

    // Both shops use the same factory, so the popup's card has to go before the second list is
    // read.
    cards->made.clear();
    Shop::GUIShopScreen* fullscreen = Open(true);
    // The catalogue has the pass third, yet its card comes first, so the screen itself moves it to
    // the front. "pass.old" is missing because its id is not the current pass.
    EXPECT_EQ(Listed(), (GUIShopScreenTestsStrings{"pass.current", "gems.1", "letter.feather"}));
    types = fullscreen->GetIAPType();
    EXPECT_EQ(std::count(types->begin(), types->end(), TEZRAIAPType::SeasonPass), 1);

    // One slot for each of the three listed cards. After the refresh the count must still be 3,
    // where adding new slots on each build would give 6.
    const int32_t slots = fullscreen->CurrentLayout()->LayoutSlots();
    EXPECT_EQ(slots, 3);
    fullscreen->RefreshShop(nullptr);
    EXPECT_EQ(fullscreen->CurrentLayout()->LayoutSlots(), slots) << "a rebuild reuses the slots it has";
}

// Clicking the tab that is already open finishes at once and still sends its event, but tracks no
// feature. A real switch changes the current tab immediately and holds the event back until the
// transition is over.
TEST_F(GUIShopScreenTest, TabClicksSendTheirEventWhenTheSwitchHasEnded) {
    catalogue->products = {GUIShopScreenTestsMakeProduct("gems.1")};
    Shop::GUIShopScreen* shop = Open(true);

    auto same = shop->OnTabButtonClicked(Shop::ShopTab::Shop);
    EXPECT_TRUE(same->HasFinished());
    EXPECT_EQ(tabEvents, std::vector<int>{static_cast<int>(Shop::GemShopTabType::Shop)});
    EXPECT_TRUE(features.empty()) << "the current tab plays nothing";

    auto bonus = shop->OnTabButtonClicked(Shop::ShopTab::Loyalty);
    EXPECT_EQ(shop->CurrentTab(), Shop::ShopTab::Loyalty) << "set at the switch's first step";
    EXPECT_FALSE(bonus->HasFinished());
    // Still one event, the one from the first click, since the switch has started but not ended.
    EXPECT_EQ(tabEvents.size(), 1u);
    // Well over the 0.1 s transition set in Open, so the operation, its event and the feature
    // tracking must all be complete.
    Wait(0.5);
    EXPECT_TRUE(bonus->HasFinished());
    // The Loyalty tab is reported under another name: Bonus in the event and "ShopBonus" in the
    // tracked feature.
    EXPECT_EQ(tabEvents, (std::vector<int>{static_cast<int>(Shop::GemShopTabType::Shop),
                                           static_cast<int>(Shop::GemShopTabType::Bonus)}));
    EXPECT_EQ(features, GUIShopScreenTestsStrings{"ShopBonus"});
}

// Two shops run side by side, and only one closes before the delay is over. The first shows that
// the gems do start in that time, so the second one's silence is due to closing.
TEST_F(GUIShopScreenTest, FallingGemsStartAfterATenthOfASecondUnlessTheShopCloses) {
    catalogue->products = {GUIShopScreenTestsMakeProduct("gems.1")};
    Shop::GUIShopScreen* staying = Open(true);
    auto* stayingGem = staying->m_fallingGems[0].Get();
    Shop::GUIShopScreen* closing = Open(true);
    // Held by reference: the closing shop takes its gems with it when it goes.
    Engine::Ref<Commons::Stagebind::Particles::ParticleSystemTimeScaleOverride> closingGem = closing->m_fallingGems[0];
    // Half of the delay. Closing has to happen now, before 0.1 s is reached, or the gems of both
    // shops would already be allowed to play.
    Wait(0.05);
    EXPECT_FALSE(stayingGem->IsAllowedToPlay());
    closing->BackAfterTween();
    // Brings the total to 0.15 s, past the delay for both shops.
    Wait(0.1);
    EXPECT_TRUE(stayingGem->IsAllowedToPlay());
    // Two outcomes are accepted: the gem was destroyed together with its shop, or it still exists
    // but was never allowed to play.
    EXPECT_TRUE(closingGem.Get() == nullptr || !closingGem.Get()->IsAllowedToPlay())
        << "a closing shop's gems never start";
}

// RefreshShop receives the product that caused the refresh. A gem product leaves the counter at 0,
// and the pass raises it to 1, so the state change depends on the product's type and not on the
// refresh as such.
TEST_F(GUIShopScreenTest, ARefreshAfterThePassMovesTheGameToTheSeasonPass) {
    catalogue->products = {GUIShopScreenTestsMakeProduct("gems.1"),
                           GUIShopScreenTestsMakeProduct("pass.current", TEZRAIAPType::SeasonPass)};
    Shop::GUIShopScreen* shop = Open(true);
    shop->RefreshShop(catalogue->products[0]);
    EXPECT_EQ(seasonPassStates, 0);
    shop->RefreshShop(catalogue->products[1]);
    EXPECT_EQ(seasonPassStates, 1);
}

// The application's shop has no state changer of its own: it asks for the season pass state on the
// event bus, which the game's state machine serves.
TEST_F(GUIShopScreenTest, ThePassBoughtInTheApplicationsShopAsksTheEventBusForTheSeasonPass) {
    // The locator is global, so the service found here is kept and put back at the end, which
    // leaves other tests with what they had before.
    const std::shared_ptr<GameStates::IEventManager> previous = ::ServiceLocator<GameStates::IEventManager>::Service();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    std::vector<Code::System::GameState> requested;
    bus->RegisterHandler<::GameStateChangeEventArgs>(
        [&requested](const ::GameStateChangeEventArgs& e) { requested.push_back(e.RequestedState()); });
    // Must come before Open, which reads the flag while it fills the screen services.
    ownStateChanger = false;
    catalogue->products = {GUIShopScreenTestsMakeProduct("pass.current", TEZRAIAPType::SeasonPass)};
    Shop::GUIShopScreen* shop = Open(true);
    shop->RefreshShop(catalogue->products[0]);
    ::ServiceLocator<GameStates::IEventManager>::SetService(previous);
    // Comparing the whole list checks the count as well as the state: one purchase makes exactly
    // one request.
    EXPECT_EQ(requested, std::vector<Code::System::GameState>{Code::System::GameState::SeasonPass});
}

}  // namespace
