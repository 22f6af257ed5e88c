/*
 * Opens offer screens on a popup stack and checks which screen comes up, what is bound in it, and
 * how long the opening keeps running. The fakes stand in for the store, the player's surroundings
 * and the shop catalogue, while the fixture wires them, with a real OfferController, into an
 * OfferScreenOpener. A typical test starts an opening as a coroutine, runs engine frames until the
 * screen is on the stack, closes it by a claim or a back action, and runs more frames until the
 * coroutine goes on. Fakes shared through the fixture carry the evidence: gems added, disposals
 * counted and events recorded. Service locator entries and PlayerPrefs outlive a single test, so
 * they have to be put back at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/Delay.h"
#include "ui/core/UIOperation.h"
#include "player/ports/store/PaymentProduct.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/offers/OfferAnalytics.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/OfferScreenOpening.h"
#include "store/shop/GUIShopBase.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/shop/OfferPopupHandler.h"
#include "store/tests/StoreScreenFakes.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Offers {
namespace {

using Shop::IAPScreenEntryPointType;

// Surroundings that keep quiet except in two places: granted gems are summed so a test can read
// them, and delays really wait. The advisor and bar requests are dropped, so nothing here can
// assert on them.
class Wallet final : public IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string&, std::optional<float>) override {}
    void HideAdvisor() override {}
    void RequestGemsBar(Engine::GameObject*) override {}
    void ReleaseGemsBar(Engine::GameObject*) override {}
    void RequestFoodBar(Engine::GameObject*) override {}
    void ReleaseFoodBar(Engine::GameObject*) override {}
    bool IsFoodOffer(const Offer&) override { return false; }
    bool HasOnlineProfile() override { return true; }
    void SetHatchlingFoodVisualUpdates(bool) override {}
    // Adds up instead of storing the last value, so a reward paid twice shows: a 40 gem offer
    // claimed once leaves 40, a double grant would leave 80.
    void AddFreeOfferGems(int32_t gems) override { gemsAdded += gems; }
    // On the engine clock, which the test's frames advance.
    Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) override {
        // Seconds become whole milliseconds and any fraction is cut: 0.5 gives 500, while 0.0004
        // gives 0. The cancellation token is passed on, so a caller can still end the wait early.
        return Runtime::Delay(static_cast<int32_t>(seconds * 1000), std::move(token));
    }
    int32_t gemsAdded = 0;
};

// Coroutines are started on a component, and this empty one gives the tests something to start
// them on.
class OfferScreenOpeningTestsRunner final : public KXBehaviour {};

// Sells one product whose id is empty: the free offer's.
class FreeStore final : public Store::IPaymentController {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        // Completes at once with Failed, so no test using this store can get a successful purchase
        // out of it; a free claim has to succeed by another path.
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return id.empty() ? product : nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    // Built once per store by a lambda that is called on the spot, so repeated lookups on one
    // store hand out the same product object. ScreenServices makes a new store on each call and
    // therefore a new product too.
    std::shared_ptr<Store::PaymentProduct> product = [] {
        Payment::InAppPurchaseProduct::Product info;
        info.Price = "";
        return std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    }();
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Answers lookups with empty lists or null, which lets the older screen's shop part be built
// without any products behind it.
class OfferScreenOpeningTestsNoCatalogue final : public Shop::IShopCatalogue {
public:
    void ApplyProductFilter() override {}
    Shop::ProductList GetProducts(Configuration::ProductDisplayGroup,
                                  const std::optional<std::vector<Configuration::TEZRAIAPType>>&) override {
        return {};
    }
    Shop::ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup,
                                              const std::optional<std::vector<Configuration::TEZRAIAPType>>&,
                                              const std::optional<std::vector<std::string>>&) override {
        return {};
    }
    Shop::ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    // Returns a reference to the member below, so the catalogue must live as long as whoever
    // subscribes. Nothing in these tests raises the event.
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    Runtime::Event<> changed;
};

// Guards the free offer path: reaching BuyShopItem is itself a test failure. Disposals are counted
// rather than flagged, so a test can tell one disposal from two.
class NoFlow final : public IOfferPurchaseFlow {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer>) override {}
    std::shared_ptr<UI::UIOperation> BuyShopItem(OfferShopItemView&,
                                                 std::unordered_map<std::string, std::string>) override {
        // ADD_FAILURE records the failure but does not leave the function, so a finished operation
        // still goes back and the caller has something to wait on instead of a null pointer.
        ADD_FAILURE() << "a free offer buys nothing";
        return std::make_shared<UI::FinishedOperation>();
    }
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

// A shop catalogue with nothing in it: the older screen asks only for its filter.
class EmptyShelf final : public Shop::IShopCatalogue {
public:
    void ApplyProductFilter() override {}
    Shop::ProductList GetProducts(Configuration::ProductDisplayGroup,
                                  const std::optional<std::vector<Configuration::TEZRAIAPType>>&) override {
        return {};
    }
    Shop::ProductList GetProductsInPriceOrder(Configuration::ProductDisplayGroup,
                                              const std::optional<std::vector<Configuration::TEZRAIAPType>>&,
                                              const std::optional<std::vector<std::string>>&) override {
        return {};
    }
    Shop::ProductPtr GetProduct(const std::string&, std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    // As in the catalogue above, the reference points into this object and is valid only while the
    // object lives.
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    Runtime::Event<> changed;
};

// The shipped view templates on a real popup stack, opened as the application opens them.
class OfferScreenOpeningTest : public EngineTests::EngineTest {
protected:
    OfferScreenOpeningTest() {
        // Show counts are kept in PlayerPrefs, so they are wiped before anything else; a count
        // left by an earlier run would break the exact numbers the tests expect.
        Engine::PlayerPrefs::DeleteAll();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Rewards::UI::RegisterRewardDisplayComponents();
        Payment::RegisterBillingSceneComponents();
        RegisterOfferWidgetSceneComponents();
        RegisterOfferScreenViewSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The stack was built with this same coordinator and the service locator has just been
        // given it, so code that reaches it by any of the three routes sees one object.
        core->coordinator = coordinator;
        offers.configuration->value.HideAllOffers = false;
        offerTemplate = Tests::SingleTemplate("spring", "");
        // The claim test expects exactly this amount in the wallet, so the two numbers have to
        // change together.
        offerTemplate->OfferProduct.PrimaryGemAmount = 40;
        offerTemplate->Duration = 60;
        // AddComponent gives a plain pointer and the fixture keeps it as such, without taking
        // ownership.
        info = Engine::GameObject::Create("Info")->AddComponent<Profile::Testing::FakePlayerInfo>();
    }
    // Undoes what the constructor changed outside the fixture. The body runs before the members
    // are destroyed, so the locator lets go of the coordinator while the fixture still holds it.
    ~OfferScreenOpeningTest() override {
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
        Engine::PlayerPrefs::DeleteAll();
    }

    // Called anew whenever a factory needs its services. The store and the purchase cache are
    // fresh each time, but controller, events, wallet and flow are the fixture's own, which is why
    // a test can read afterwards what a screen did to them.
    OfferScreenFactory::Services ScreenServices() {
        OfferScreenFactory::Services services;
        services.Presenter.Payments = std::make_shared<FreeStore>();
        services.Presenter.Controller = controller;
        services.Presenter.Events = events;
        services.Presenter.Surroundings = wallet;
        services.Presenter.PurchaseFlow = flow;
        services.Presenter.PurchaseCache =
            std::make_shared<Core::BillingSystem::DelayedPurchase::NullDelayedPurchaseCache>();
        services.Views.Events = events;
        // Hands the key back as its own text, so no localisation data is needed.
        services.Views.Localize = [](const std::string& key) { return key; };
        // Goes through the wallet's Delay, so views and presenter wait on the same clock. The
        // lambda captures the fixture, which must outlive any view using it.
        services.Views.Delay = [this](float seconds, Runtime::CancellationToken token) {
            return wallet->Delay(seconds, std::move(token));
        };
        return services;
    }
    // The new popup is switched on here, so a test that ends up on the older screen got there
    // because of the offer's layout and not because of this setting.
    std::shared_ptr<OfferScreenOpener> Opener() {
        OfferScreenOpener::Services services;
        services.FactoryServices = [this] { return ScreenServices(); };
        services.UICore = core;
        services.UseNewOfferPopup = [] { return true; };
        // Makes the origin traceable to its offer: the id "spring" gives "origin-spring".
        services.OfferOrigin = [](IAPScreenEntryPointType, const std::string& id) { return "origin-" + id; };
        return std::make_shared<OfferScreenOpener>(std::move(services));
    }

    // Members are initialised in the order they are declared, and several use earlier ones: the
    // stack takes the coordinator, the core takes the stack, and the controller takes parts of
    // offers. Moving one above something it uses would hand it a member that is not yet
    // constructed.
    Tests::OfferServices offers;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    // Receives a bare pointer to the stack, so the stack must stay alive as long as the core is
    // used.
    std::shared_ptr<UI::Testing::FakeUICore> core = StoreTesting::ShopCore(stack.get());
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<NoFlow> flow = std::make_shared<NoFlow>();
    std::shared_ptr<OfferController> controller = std::make_shared<OfferController>(OfferController::Services{
        nullptr, offers.storage, offers.configuration, offers.time,
        std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>(),
        nullptr, offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    // Finds out by trying: it removes the offer, looks whether anything is left, then adds it
    // again so the offer is active on return. The answer is only meaningful when this is the sole
    // active offer, since any other one would also make the list non-empty.
    bool Pinned(const std::shared_ptr<Offer>& offer) {
        // A pinned offer survives its removal.
        controller->RemoveOffer(offer);
        // Has to be read before the offer is added back; after that the list would no longer show
        // whether the removal took effect.
        const bool kept = !controller->ActiveOffers().empty();
        controller->AddOffer(offer);
        return kept;
    }

    // Tests change the template before they make an offer from it, so the changes are in place
    // when the offer is created.
    std::shared_ptr<OfferTemplate> offerTemplate;
    Profile::Testing::FakePlayerInfo* info = nullptr;
};

// Makes the four kinds through the same maker and checks the bindings shared by them first, then
// those of the concrete class. A part that lost its binding in a template shows up here as a null
// member, not later in the middle of an opening.
TEST_F(OfferScreenOpeningTest, EachViewKindIsMadeHiddenFromItsShippedTemplateWithItsPartsBound) {
    const UI::GUIFullscreenPopup::InitContextBase context(nullptr, false, true);
    OfferScreenFactory::ViewMaker make = PopupStackViewMaker(core, nullptr);
    const OfferScreenViewKind kinds[] = {OfferScreenViewKind::OfferScreenView, OfferScreenViewKind::KeyOfferScreenView,
                                         OfferScreenViewKind::RuleBreakingOffer, OfferScreenViewKind::NoAdsOfferView};
    for (OfferScreenViewKind kind : kinds) {
        // Adds the kind's number to any failure message in this pass; without it a failed check
        // would not tell which view it was about.
        SCOPED_TRACE(static_cast<int>(kind));
        OfferScreenViewBase* view = make(kind, context);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsOpen()) << "made hidden";
        EXPECT_TRUE(view->m_headerLabel && view->m_offerShopItemView && view->m_timeLeftView &&
                    view->m_remainingPurchasesView && view->m_noShopItemsLabel);
        EXPECT_NE(view->m_offerShopItemView->Button(), nullptr);
        EXPECT_TRUE(view->m_decoTextureLeft && view->m_decoTextureRight && view->m_decoLeftItemsContainer)
            << "the downloaded decoration has its places";
        EXPECT_TRUE(view->m_defaultBackground && view->m_defaultBackgroundPattern && view->m_customBackground);
        switch (kind) {
            case OfferScreenViewKind::NoAdsOfferView: {
                EXPECT_NE(dynamic_cast<NoAdsOfferView*>(view), nullptr);
                EXPECT_TRUE(static_cast<NoAdsOfferView*>(view)->m_rewardContainer);
                auto* layout = view->GameObject()->GetComponentInChildren<NoAdsOfferLayoutSelector>(true);
                ASSERT_NE(layout, nullptr) << "the no-ads layouts";
                EXPECT_TRUE(layout->m_rewardLayout);
                break;
            }
            case OfferScreenViewKind::KeyOfferScreenView:
                ASSERT_NE(dynamic_cast<KeyOfferScreenView*>(view), nullptr);
                EXPECT_TRUE(static_cast<OfferScreenView*>(view)->m_keyItemContainer);
                // A key offer view is also an OfferScreenView, so after its own container it goes
                // through the grid checks as well. RuleBreakingOffer enters at default directly
                // and has its class checked after the switch.
                [[fallthrough]];
            default: {
                auto* grid = dynamic_cast<OfferScreenView*>(view);
                ASSERT_NE(grid, nullptr);
                EXPECT_TRUE(grid->m_itemGrid && grid->m_gemsView && grid->m_rewardParticleContainer);
                EXPECT_EQ(grid->m_itemGrid->m_rows.size(), 3u);
            }
        }
        if (kind == OfferScreenViewKind::RuleBreakingOffer) {
            EXPECT_NE(dynamic_cast<RuleBreakingOffer*>(view), nullptr);
        }
    }

    // A core without a stack is accepted when the maker is created; the problem appears only when
    // a view is asked for, as one logged error and a null result. The expectation is set up before
    // that call so that it sees the message.
    auto noCore = PopupStackViewMaker(StoreTesting::ShopCore(nullptr), nullptr);
    TestSupport::ExpectLoggedErrors expected("No full-screen popup stack to make the offer screen on");
    EXPECT_EQ(noCore(OfferScreenViewKind::OfferScreenView, context), nullptr);
}

// Checks the template alone, with no offer shown on it. The order of the content templates is
// fixed too: Default at index 0 and GemOffer at index 1.
TEST_F(OfferScreenOpeningTest, TheOlderScreensTemplateHoldsAContentPanelPerLayoutAndItsItemTemplate) {
    auto* screen = UI::UI::Create<GUIOfferScreen>(nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_contentTemplates.size(), 2u);
    EXPECT_EQ(screen->m_contentTemplates[0].LayoutType, OfferContentLayoutType::Default);
    EXPECT_EQ(screen->m_contentTemplates[1].LayoutType, OfferContentLayoutType::GemOffer);
    for (const auto& entry : screen->m_contentTemplates) {
        ASSERT_TRUE(entry.Template);
        EXPECT_TRUE(entry.Template->m_titleLabel && entry.Template->m_topMessageLabel && entry.Template->m_valueLabel);
        EXPECT_FALSE(entry.Template->GameObject()->ActiveInHierarchy()) << "templates stay hidden";
    }
    // These are ASSERTs because the lines below follow the pointers; a missing part ends the test
    // here instead of crashing it.
    ASSERT_TRUE(screen->m_offerItemSetup && screen->m_contentParent && screen->m_noShopItemsLabel);
    ASSERT_TRUE(screen->m_offerItemSetup->m_itemTemplate);
    EXPECT_NE(screen->m_offerItemSetup->m_itemTemplate->GetComponent<Shop::GUIShopItem>(), nullptr);
    EXPECT_TRUE(screen->m_offerItemSetup->m_timeLeftLabel);
}

// Runs the whole path: the handler's coroutine asks the opener for a screen, waits while it is
// open, and goes on to validate offers once the claim has closed it. The checks are split around
// the click, so each effect is seen both before and after.
TEST_F(OfferScreenOpeningTest, TheOfferPopupHandlerOpensAFreeOfferOnTheShippedViewAndEndsWhenItIsClaimed) {
    auto opener = Opener();
    Shop::OfferPopupHandler::Services handlerServices;
    handlerServices.Screens = opener;
    // One opener fills both roles, so offer screens and reward screens come from the same object.
    handlerServices.RewardScreens = opener;
    handlerServices.PlayerInfo = [this] { return info; };
    int validations = 0;
    // Works as a marker for the handler's progress: still 0 while the screen is open, which shows
    // the routine is waiting, and 1 after the screen has closed.
    handlerServices.ValidateOffers = [&validations] { ++validations; };
    handlerServices.OnActiveOffersChanged = [] {};
    handlerServices.UseNewOfferPopup = [] { return true; };
    handlerServices.LoyaltyPointsDisabled = [] { return false; };
    Shop::OfferPopupHandler handler(std::move(handlerServices));
    // One claim uses the offer up, which fits the single claim and the closing screen expected at
    // the end.
    offerTemplate->TimesOfferCanBePurchasedTotal = 1;
    auto offer = offers.Make<Offer>(offerTemplate);
    controller->AddOffer(offer);
    ASSERT_EQ(controller->ActiveOffers().size(), 1u);
    ASSERT_FALSE(Pinned(offer)) << "not pinned before its screen";

    // Must be listening before the screen opens, because it counts by event and would miss one
    // sent earlier.
    OfferShownCounter counter(events);
    counter.Initialize();
    OfferScreenOpeningTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<OfferScreenOpeningTestsRunner>();
    bool created = false;
    runner->StartCoroutine(handler.ShowOfferScreen(false, offer, IAPScreenEntryPointType::SpecialOffer, nullptr,
                                                   nullptr, false, [&created] { created = true; }));
    loop.RunFrames(30, kFrame);
    // Stops here if the screen was never made, since the rest of the test works on that screen.
    ASSERT_TRUE(created);
    auto* view = stack->Find<OfferScreenView>();
    ASSERT_NE(view, nullptr) << "the offer's screen is on the stack";
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(Pinned(offer)) << "pinned while its screen lives";
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(OfferShownCounter::TimesOfferShown("spring"), 1) << "the shown screen was counted";
    ASSERT_TRUE(view->m_paymentServiceActUrlButton);
    EXPECT_NE(view->m_paymentServiceActUrlButton->EnabledButtonImpl(), nullptr) << "the link is bound";

    // The claim closes the screen, so the view pointer must not be used once the frames below have
    // run; the later checks ask the stack instead.
    view->m_offerShopItemView->Button()->PerformClick();
    loop.RunFrames(60, kFrame);
    // The template's 40 gems reach the wallet through AddFreeOfferGems: 0 + 40 = 40. The purchase
    // flow has no part in it, as its BuyShopItem would have failed the test.
    EXPECT_EQ(wallet->gemsAdded, 40);
    EXPECT_EQ(offer->TimesClaimed(), 1);
    EXPECT_EQ(stack->Find<OfferScreenView>(), nullptr) << "the screen closed after the claim";
    EXPECT_EQ(validations, 1) << "the handler's routine went on after the screen closed";
    EXPECT_FALSE(Pinned(offer));
    EXPECT_EQ(flow->disposed, 1);
}

// Sends the shown event by hand, without any screen, to pin down the counting rules: a separate
// count per offer id, 0 for an id never shown, and no counting after Dispose.
TEST_F(OfferScreenOpeningTest, ShowsAreCountedPerOfferUntilTheCounterIsDisposed) {
    // Starts "b" at 2147483647, the largest int32_t, so the single event for it below would
    // overflow a plain increment. The count must stay where it is.
    Engine::PlayerPrefs::SetInt("TimesOfferShown_b", std::numeric_limits<int32_t>::max());
    OfferShownCounter counter(events);
    counter.Initialize();
    // Were the counter subscribed twice, the two events for "a" would give 4 instead of 2.
    counter.Initialize();  // a second start does not count twice
    events->Send(OfferWasShownEventArgs{"a"});
    events->Send(OfferWasShownEventArgs{"a"});
    events->Send(OfferWasShownEventArgs{"b"});
    EXPECT_EQ(OfferShownCounter::TimesOfferShown("a"), 2);
    EXPECT_EQ(OfferShownCounter::TimesOfferShown("b"), std::numeric_limits<int32_t>::max()) << "saturates";
    EXPECT_EQ(OfferShownCounter::TimesOfferShown("c"), 0);
    counter.Dispose();
    // Arrives after Dispose, so the count stays at 2 and does not become 3. The earlier count can
    // still be read, as TimesOfferShown is called on the class and not on the counter.
    events->Send(OfferWasShownEventArgs{"a"});
    EXPECT_EQ(OfferShownCounter::TimesOfferShown("a"), 2);
}

// Follows the older screen from opening to closing and checks the pin, the closing event and the
// end of the opening at both stages. The screen gets its services from the locator, so they must
// be registered before the opener runs.
TEST_F(OfferScreenOpeningTest, AGemLayoutOfferOpensOnTheOlderScreenWithItsServicesFromTheServiceLocator) {
    auto located = std::make_shared<OlderOfferScreenServices>();
    located->SingleOffer = [this] {
        GUIOfferScreen::OfferServices services;
        services.Controller = controller;
        services.Payments = std::make_shared<FreeStore>();
        services.Surroundings = wallet;
        return services;
    };
    located->Shop = [this] {
        Shop::GUIShopBase::Services services;
        services.Catalogue = std::make_shared<OfferScreenOpeningTestsNoCatalogue>();
        services.CreatePurchaseFlow = [this] {
            // One object serves as both payment controller and source of payment events, so the
            // flow's two views of the store agree. A new one is made for each flow.
            auto store = std::make_shared<StoreTesting::NoStore>();
            Payment::PurchaseFlow::Services flowServices;
            flowServices.PaymentController = store;
            flowServices.PaymentEvents = store;
            flowServices.Screens = std::make_shared<StoreTesting::NoScreens>();
            flowServices.InternetChecker = std::make_shared<StoreTesting::Online>();
            flowServices.Coordinator = coordinator;
            flowServices.EventManager = events;
            flowServices.Logger = std::make_shared<FakeDebugLogger>();
            return std::make_shared<Payment::PurchaseFlow>(
                flowServices,
                std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                    std::vector<std::shared_ptr<
                        Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
        };
        services.CreateItemFactory = [](Shop::GUIShopBase&) { return std::make_shared<StoreTesting::Cards>(); };
        services.EventManager = events;
        return services;
    };
    ::ServiceLocator<OlderOfferScreenServices>::SetService(located);
    // Recording starts before the opening, so a closing event sent while the screen is being made
    // would be caught as well.
    auto closed = events->Record<UI::PopupClosedEvent>();
    offerTemplate->OfferContentLayoutType = OfferContentLayoutType::GemOffer;
    auto offer = offers.Make<Offer>(offerTemplate);
    controller->AddOffer(offer);
    auto opener = Opener();
    OfferScreenOpeningTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<OfferScreenOpeningTestsRunner>();
    bool created = false;
    bool ended = false;
    // The coroutine reaches its captures through this lambda object, so the lambda needs a name
    // and must live until the coroutine is finished. Called as a temporary, it would be gone by
    // the first resume.
    auto open = [&]() -> Engine::Routine {
        // Waits for the opening to finish, not merely for the screen to appear. The created
        // callback fires on the way, and the line after this one runs only when the screen has
        // closed.
        co_yield opener->OpenOfferScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, offer, nullptr, nullptr,
                                              false, WhenScreenCreated([&created] { created = true; }), nullptr);
        ended = true;
    };
    runner->StartCoroutine(open());
    loop.RunFrames(30, kFrame);
    auto* screen = stack->Find<GUIOfferScreen>();
    ASSERT_NE(screen, nullptr) << "the older screen is on the stack";
    EXPECT_TRUE(created);
    EXPECT_TRUE(screen->IsOpen());
    ASSERT_NE(screen->Content(), nullptr);
    EXPECT_TRUE(screen->Content()->GameObject()->ActiveSelf());
    EXPECT_TRUE(Pinned(offer));
    EXPECT_TRUE(closed->empty()) << "made hidden is not a closing";
    EXPECT_FALSE(ended);

    screen->Back();
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(ended) << "the opening ends when the screen has closed";
    // Exactly one: the empty list seen while the screen was open rules out an early event, and a
    // second one here would mean the closing was announced twice.
    EXPECT_EQ(closed->size(), 1u);
    EXPECT_FALSE(Pinned(offer));
    ::ServiceLocator<OlderOfferScreenServices>::SetService(nullptr);
}

// Depends on the locator holding no OlderOfferScreenServices, so a test that registers them has to
// put null back before it ends, as the two neighbouring tests do.
TEST_F(OfferScreenOpeningTest, OlderScreensWithoutTheirServicesAreReportedAndOpenNothing) {
    auto opener = Opener();
    OfferScreenOpeningTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<OfferScreenOpeningTestsRunner>();
    offerTemplate->OfferContentLayoutType = OfferContentLayoutType::GemOffer;
    auto gemOffer = offers.Make<Offer>(offerTemplate);
    auto set = Tests::MakeOfferSet(Tests::SetTemplate("trio"));
    // Created before the coroutines start, because they may log as soon as they are started.
    TestSupport::ExpectLoggedErrors expected("[OfferScreenOpener] ");
    runner->StartCoroutine(opener->OpenOfferScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, gemOffer, nullptr,
                                                        nullptr, false, nullptr, nullptr));
    runner->StartCoroutine(opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set, nullptr,
                                                           nullptr, false, nullptr));
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(stack->Count(), 0);
    // One error comes from the gem layout offer and one from the offer set, so neither opening
    // gives up silently.
    EXPECT_EQ(expected.Count(), 2u) << "the older screen and the set screen are reported";
}

// Besides the older screen being there, this checks that no new view was opened next to it, and
// that the screen leaves the stack after BackAfterTween.
TEST_F(OfferScreenOpeningTest, AGemLayoutOfferOpensTheOlderScreenEvenWithTheNewPopupOn) {
    auto located = std::make_shared<OlderOfferScreenServices>();
    located->SingleOffer = [this] {
        GUIOfferScreen::OfferServices older;
        older.Controller = controller;
        older.Payments = std::make_shared<FreeStore>();
        older.Surroundings = wallet;
        return older;
    };
    located->Shop = [this] {
        Shop::GUIShopBase::Services shop;
        shop.Catalogue = std::make_shared<EmptyShelf>();
        shop.CreatePurchaseFlow = [this] {
            auto store = std::make_shared<StoreTesting::NoStore>();
            // Inside this lambda the name hides the fixture's member of the same name: here it is
            // the services for a PurchaseFlow, not the NoFlow fake.
            Payment::PurchaseFlow::Services flow;
            flow.PaymentController = store;
            flow.PaymentEvents = store;
            flow.Screens = std::make_shared<StoreTesting::NoScreens>();
            flow.InternetChecker = std::make_shared<StoreTesting::Online>();
            flow.Coordinator = coordinator;
            flow.EventManager = events;
            flow.Logger = std::make_shared<FakeDebugLogger>();
            return std::make_shared<Payment::PurchaseFlow>(
                flow, std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                          std::vector<std::shared_ptr<
                              Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
        };
        shop.CreateItemFactory = [](Shop::GUIShopBase&) { return std::make_shared<StoreTesting::Cards>(); };
        shop.EventManager = events;
        shop.Localization = std::make_shared<StoreTesting::BracketLocalization>();
        return shop;
    };
    ::ServiceLocator<OlderOfferScreenServices>::SetService(located);
    auto opener = [this] {
        OfferScreenOpener::Services services;
        services.FactoryServices = [this] { return ScreenServices(); };
        services.UICore = core;
        services.UseNewOfferPopup = [] { return true; };
        services.OfferOrigin = [](IAPScreenEntryPointType, const std::string& id) { return "origin-" + id; };
        return std::make_shared<OfferScreenOpener>(std::move(services));
    }();
    offerTemplate->OfferContentLayoutType = OfferContentLayoutType::GemOffer;
    auto gemOffer = offers.Make<Offer>(offerTemplate);
    controller->AddOffer(gemOffer);
    OfferScreenOpeningTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<OfferScreenOpeningTestsRunner>();
    bool created = false;
    bool ended = false;
    // This lambda is a temporary and is gone after the statement, so it captures nothing and takes
    // what it needs as parameters, which a coroutine copies into its own frame. The two flags are
    // passed by pointer and must outlive the coroutine's run.
    runner->StartCoroutine([](std::shared_ptr<OfferScreenOpener> opener, std::shared_ptr<Offer> offer, bool* created,
                              bool* ended) -> Engine::Routine {
        co_yield opener->OpenOfferScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, offer, nullptr, nullptr,
                                              false, WhenScreenCreated([created] { *created = true; }), nullptr);
        *ended = true;
    }(opener, gemOffer, &created, &ended));
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(created);
    auto* screen = stack->Find<GUIOfferScreen>();
    ASSERT_NE(screen, nullptr) << "the older screen, not the new view";
    EXPECT_EQ(stack->Find<OfferScreenView>(), nullptr);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FALSE(ended) << "the opening waits for the screen";
    // The screen is expected to leave the stack during the frames below, so the pointer is not
    // used again and the last check looks it up anew.
    screen->BackAfterTween();
    loop.RunFrames(60, kFrame);
    EXPECT_TRUE(ended);
    EXPECT_EQ(stack->Find<GUIOfferScreen>(), nullptr);
    ::ServiceLocator<OlderOfferScreenServices>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
