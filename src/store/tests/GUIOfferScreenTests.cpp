/*
 * Runs the offer popup, the countdown on an offer item and the offer purchase adapter against
 * fakes, without a real store or backend. The fixture builds a controller, a popup stack and an
 * event bus; opening adds the offer to the controller first, then gives a hand-made screen its
 * services and initialises it last. Two clocks are in play: one sits in the service locator, the
 * other belongs to the offer services and is the one the time helpers move. Results are read from
 * recorded bus events, values kept by the fakes and label texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/PurchaseFlow.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/OfferPurchaseFlowAdapter.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;

// A shelf with nothing on it: lists come back empty and a single product as null. The filter event
// exists because the interface must return a reference to one, and nothing here raises it.
class GUIOfferScreenTestsShelf final : public Shop::IShopCatalogue {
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
    Runtime::EventSource<>& ProductFilterChanged() override { return changed; }
    Runtime::Event<> changed;
};

class GUIOfferScreenTestsBars final : public Offers::IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string& key, std::optional<float>) override { said.push_back(key); }
    void HideAdvisor() override {}
    void RequestGemsBar(Engine::GameObject*) override { ++gemsBar; }
    void ReleaseGemsBar(Engine::GameObject*) override { --gemsBar; }
    void RequestFoodBar(Engine::GameObject*) override {}
    void ReleaseFoodBar(Engine::GameObject*) override {}
    bool IsFoodOffer(const Offers::Offer&) override { return false; }
    bool HasOnlineProfile() override { return true; }
    void SetHatchlingFoodVisualUpdates(bool) override {}
    void AddFreeOfferGems(int32_t) override {}
    // Finishes at once, so waits in the screen cost no frames and the test need not step the loop
    // for them.
    Runtime::Task<void> Delay(float, Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
    std::vector<std::string> said;
    // A counter, so unbalanced calls show up: 1 while the screen is open, 0 after it closed, and a
    // negative value if the bar were released more often than requested.
    int gemsBar = 0;
};

// Fills in just the product id; the metadata keeps its defaults, so tests should not rely on price
// or display data of this product.
std::shared_ptr<Store::PaymentProduct> GUIOfferScreenTestsProduct(std::string id) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    return std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
}

// Plays both the store that takes the order and the source of its result events. Buying returns
// Success immediately but raises no event, so a test has to raise the delivery itself and can
// choose when it happens.
class RecordingStore final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(
        std::string id, std::optional<Store::PurchaseProperties> properties) override {
        bought.push_back(id);
        // The parameter hides the field of the same name, hence the explicit this. A later
        // purchase overwrites the stored properties, while the list of bought ids keeps growing.
        this->properties = properties;
        return Runtime::FromResult(Player::PurchaseStatus::Success);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        // Reads the id through the product pointer, so the test must set product before anything
        // looks one up.
        return id == product->Id() ? product : nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override { return failed; }
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
    std::shared_ptr<Store::PaymentProduct> product;
    std::vector<std::string> bought;
    std::optional<Store::PurchaseProperties> properties;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class GUIOfferScreenTest : public EngineTests::EngineTest {
protected:
    GUIOfferScreenTest() {
        // Player preferences outlast a single test, so they are cleared both here and in the
        // destructor; values left by one test could otherwise change the next.
        Engine::PlayerPrefs::DeleteAll();
        Offers::RegisterOfferScreenViewSceneComponents();
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        clock->SetNow(Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
        offers.configuration->value.HideAllOffers = false;
        offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
        // Counted in minutes, so this offer runs for one hour. A test that needs another length
        // changes the template before it makes the offer.
        offerTemplate->Duration = 60;
        offerTemplate->AdvisorText = "Offer-Advisor";
    }
    ~GUIOfferScreenTest() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }

    // Builds the screen by hand instead of loading a template. Tests adjust offerTemplate first,
    // because the offer is made from it right here and the screen is initialised before this
    // returns.
    Offers::GUIOfferScreen* Open() {
        offer = offers.Make<Offers::Offer>(offerTemplate);
        // The controller must know the offer before the screen opens, since the screen is expected
        // to keep it in the controller's active list while it is up.
        controller->AddOffer(offer);
        Engine::GameObject* root = Make("OfferScreen");
        auto* screen = root->AddComponent<Offers::GUIOfferScreen>();
        Engine::GameObject* defaultContent = Make("DefaultContent");
        // The template starts inactive, so an active content object later shows that the screen
        // switched it on itself.
        defaultContent->SetActive(false);
        auto* content = defaultContent->AddComponent<Offers::GUIFeatureOfferContent>();
        content->m_titleLabel = defaultContent->AddComponent<Engine::Widgets::Label>();
        // Default is the single layout on offer, which lets a test ask for another one and see the
        // fallback.
        screen->m_contentTemplates = {{Offers::OfferContentLayoutType::Default, content}};
        screen->m_contentParent = Make("ContentParent")->Transform();
        Shop::GUIShopBase::Services services;
        services.Catalogue = std::make_shared<GUIOfferScreenTestsShelf>();
        // Called without an argument, so the screen's purchases go to the fixture's store rather
        // than to a recording one.
        services.CreatePurchaseFlow = [this] { return Flow(); };
        services.CreateItemFactory = [](Shop::GUIShopBase&) { return std::make_shared<StoreTesting::Cards>(); };
        services.FocusedShopPopupFinder = std::make_shared<Shop::FocusedShopPopupFinder>(core);
        services.EventManager = bus;
        services.Localization = std::make_shared<StoreTesting::BracketLocalization>();
        screen->SetServices(services);
        Offers::GUIOfferScreen::OfferServices offerServices;
        offerServices.Controller = controller;
        offerServices.Payments = store;
        offerServices.Surroundings = bars;
        // Wraps the key in angle brackets, so a label reading <Offer-Title> proves that the text
        // went through localisation and was not copied raw.
        offerServices.Content.Localize = [](const std::string& key) { return "<" + key + ">"; };
        screen->SetOfferServices(offerServices);
        // Has to come after both service calls above, because opening already uses them: the
        // advisor speaks, the gems bar is requested and the shown event is sent. The entry point,
        // offer and origin given here come back in the closing event.
        screen->Init(std::make_shared<Offers::GUIOfferScreen::InitContext>(
                         Shop::IAPScreenEntryPointType::SpecialOffer, offer, "origin-b",
                         std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer")),
                     *stack);
        return screen;
    }
    // Takes another store in place of the fixture's one; null selects the default. The template
    // parameter hides the namespace of the same name, which is why the interfaces below are
    // written out in full. The casts give both branches of each choice the same type.
    template <class Store = StoreTesting::NoStore>
    std::shared_ptr<Payment::PurchaseFlow> Flow(std::shared_ptr<Store> over = nullptr) {
        Payment::PurchaseFlow::Services services;
        services.PaymentController = over ? std::static_pointer_cast<Brask::Tezra::Store::IPaymentController>(over)
                                          : std::static_pointer_cast<Brask::Tezra::Store::IPaymentController>(store);
        // Must be the same object as the payment controller above, or the flow would listen for
        // results on a store it did not buy from.
        services.PaymentEvents = over ? std::static_pointer_cast<Brask::Tezra::Store::IPaymentControllerEvents>(over)
                                      : std::static_pointer_cast<Brask::Tezra::Store::IPaymentControllerEvents>(store);
        services.Screens = std::make_shared<StoreTesting::NoScreens>();
        services.InternetChecker = std::make_shared<StoreTesting::Online>();
        services.Coordinator = coordinator;
        services.EventManager = bus;
        services.Logger = std::make_shared<FakeDebugLogger>();
        // The list of strategy factories is empty, so the flow gets no confirmation strategy from
        // it.
        return std::make_shared<Payment::PurchaseFlow>(
            services,
            std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                std::vector<
                    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
    }
    // Moves the offers' clock, not the one the fixture puts in the service locator. Code that asks
    // the locator for the time notices this only after a test has registered offers.time there.
    void Advance(Runtime::TimeSpan span) { offers.time->now = offers.time->now + span; }
    void SetNow(Runtime::DateTime now) { offers.time->now = now; }
    // Finds out by trying: it removes the offer and looks whether the controller still lists one.
    // If the removal worked, the offer is added back, so a false answer leaves the list as it was.
    // This works with a single offer in the controller, as a second one would make the list
    // non-empty and look like a pin.
    bool Pinned() {
        controller->RemoveOffer(offer);
        const bool kept = !controller->ActiveOffers().empty();
        if (kept) return true;
        controller->AddOffer(offer);
        return false;
    }

    Offers::Tests::OfferServices offers;
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>
        payments = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    // Copies its services from offers and payments, so both must stay declared above it.
    std::shared_ptr<Offers::OfferController> controller = std::make_shared<Offers::OfferController>(
        Offers::OfferController::Services{nullptr, offers.storage, offers.configuration, offers.time, payments, nullptr,
                                          offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; },
                                                                 coordinator);
    std::shared_ptr<UI::Testing::FakeUICore> core = StoreTesting::ShopCore(stack.get());
    std::shared_ptr<StoreTesting::NoStore> store = std::make_shared<StoreTesting::NoStore>();
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    // Recording starts while the fixture is built, before a screen can open, so the event sent on
    // opening is not missed.
    std::shared_ptr<std::vector<Offers::OfferWasShownEventArgs>> shown = bus->Record<Offers::OfferWasShownEventArgs>();
    std::shared_ptr<std::vector<Brask::Tezra::UI::PopupClosedEvent>> closed =
        bus->Record<Brask::Tezra::UI::PopupClosedEvent>();
    std::shared_ptr<GUIOfferScreenTestsBars> bars = std::make_shared<GUIOfferScreenTestsBars>();
    std::shared_ptr<Offers::OfferTemplate> offerTemplate;
    std::shared_ptr<Offers::Offer> offer;
};

TEST_F(GUIOfferScreenTest, ALayoutWithoutTemplateShowsTheDefaultContentAndTheScreenHoldsItsOfferWhileOpen) {
    // No template is registered for this layout, which forces the screen to fall back to the
    // default content.
    offerTemplate->OfferContentLayoutType = Offers::OfferContentLayoutType::GemOffer;
    offerTemplate->OfferTitleLocalization = "Offer-Title";
    Offers::GUIOfferScreen* screen = Open();
    ASSERT_NE(screen->Content(), nullptr) << "the default content stands in";
    EXPECT_EQ(screen->Content()->m_titleLabel->Text(), "<Offer-Title>");
    EXPECT_TRUE(screen->Content()->GameObject()->ActiveSelf());
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ((*shown)[0].OfferId, "o1");
    EXPECT_EQ(bars->gemsBar, 1);
    EXPECT_EQ(bars->said, std::vector<std::string>{"Offer-Advisor"});
    EXPECT_EQ(screen->Product(), nullptr);
    EXPECT_TRUE(screen->InteractionAllowed());
    EXPECT_TRUE(Pinned());

    // The call below is dereferenced straight away, so a blocked press must still return an
    // operation, one that is already finished, and not null. The item has no product, which does
    // not matter as the press goes no further.
    screen->SetInteractionAllowed(false);
    Shop::GUIShopItem* item = Make("Item")->AddComponent<Shop::GUIShopItem>();
    EXPECT_TRUE(screen->OnBuyShopItem(*item)->HasFinished()) << "a blocked press starts nothing";

    // Interaction is still blocked at this point, yet going back has to close the screen. No frame
    // is run afterwards, so the event, the bar and the pin must all be settled within this call.
    screen->Back();
    ASSERT_EQ(closed->size(), 1u);
    // The id names the entry point, the state carries the offer id and the origin is the one
    // handed to Init.
    EXPECT_EQ((*closed)[0].AnalyticsPopupId, "SpecialOffer");
    EXPECT_EQ((*closed)[0].AnalyticsPopupState, "o1");
    EXPECT_EQ((*closed)[0].AnalyticsOrigin, "origin-b");
    EXPECT_EQ(bars->gemsBar, 0);
    EXPECT_FALSE(Pinned()) << "unpinned when torn down";
}

TEST_F(GUIOfferScreenTest, TheItemsCountdownRewritesByDayThenEverySecondAndEndsWithTimesUp) {
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(offers.time);
    // Gives 27 hours, just over one day, so that the day count can first stay the same and then
    // drop. The locator now holds the offers' clock, so moving that clock also moves the
    // countdown.
    offerTemplate->Duration = 27 * 60;
    offer = offers.Make<Offers::Offer>(offerTemplate);
    auto* setup = Make("Item")->AddComponent<Offers::GUIOfferItemSetup>();
    setup->m_timeLeftLabel = Make("TimeLeft")->AddComponent<Engine::Widgets::Label>();
    setup->Init(GUIOfferScreenTestsProduct("pack.999"), offer, nullptr, {}, false);
    const std::string first = setup->m_timeLeftLabel->Text();
    EXPECT_FALSE(first.empty());

    // A marker text: if it survives the next frames the label was not rewritten, and if it is gone
    // it was. This checks the timing of updates without depending on the wording.
    setup->m_timeLeftLabel->SetText("kept");
    // 27 hours minus 2 leaves 25, still one whole day.
    Advance(Runtime::TimeSpan(2, 0, 0));
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(setup->m_timeLeftLabel->Text(), "kept") << "still one day: no rewrite";
    // Another 2 hours leave 23, so the whole days go from one to zero and the label must change.
    Advance(Runtime::TimeSpan(2, 0, 0));
    loop.RunFrames(2, kFrame);
    EXPECT_NE(setup->m_timeLeftLabel->Text(), "kept") << "the day count changed";

    // Jumps to ten seconds before the end. The frames that follow let the countdown notice the
    // jump before the marker is set; otherwise the rewrite caused by the jump itself could pass
    // for the one-second update.
    SetNow(offer->EndDate() - Runtime::TimeSpan(0, 0, 10));
    loop.RunFrames(2, kFrame);
    setup->m_timeLeftLabel->SetText("kept");
    Advance(Runtime::TimeSpan(0, 0, 1));
    loop.RunFrames(2, kFrame);
    EXPECT_NE(setup->m_timeLeftLabel->Text(), "kept") << "under an hour every second";

    // Exactly the end date, so the boundary itself already counts as expired.
    SetNow(offer->EndDate());
    loop.RunFrames(2, kFrame);
    const std::string timesUp = setup->m_timeLeftLabel->Text();
    EXPECT_NE(timesUp.find("Early-Bird-Offer-Popup-Times-Up"), std::string::npos) << timesUp;
    Advance(Runtime::TimeSpan(0, 0, 5));
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(setup->m_timeLeftLabel->Text(), timesUp) << "the countdown has stopped";
}

TEST_F(GUIOfferScreenTest, TheOfferPurchaseFlowBuysAtOnceWithTheOffersPropertiesAndReportsSuccess) {
    auto recording = std::make_shared<RecordingStore>();
    // Set before the flow is built and used, since the store reads its id on lookup.
    recording->product = GUIOfferScreenTestsProduct("pack.999");
    Offers::OfferPurchaseFlowAdapter adapter(Flow(recording), nullptr);
    adapter.Init(std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer"));
    std::vector<std::string> succeeded;
    // Writes a dash for a null product, so a report without a product would show up in the list
    // instead of crashing the test.
    adapter.OnPurchaseSuccess = [&](const std::shared_ptr<Store::PaymentProduct>& product) {
        succeeded.push_back(product ? product->Id() : std::string("-"));
    };
    auto* item = Make("Item")->AddComponent<Offers::OfferShopItemView>();
    item->Init(recording->product, std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer"), false, {}, nullptr);

    // The store answers this order with Success, but the delivery event follows separately on the
    // next statement. The properties passed here must reach the store unchanged.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> buying = adapter.BuyShopItem(*item, {{"OfferID", "o1"}});
    // The store reports the delivery.
    recording->succeeded.Raise(recording->product);
    // Gives the flow a few frames to take in both the store's answer and the delivery before the
    // results are read.
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(recording->bought, std::vector<std::string>{"pack.999"});
    ASSERT_TRUE(recording->properties.has_value());
    EXPECT_EQ(recording->properties->at("OfferID"), "o1");
    ASSERT_NE(buying, nullptr);
    EXPECT_TRUE(buying->HasFinished());
    // Exactly one entry: the order's own Success and the raised event together must lead to a
    // single report.
    EXPECT_EQ(succeeded, std::vector<std::string>{"pack.999"});
    // Done while the list captured by the callback still exists, as that list was declared after
    // the adapter and is destroyed before it.
    adapter.Dispose();
}

}  // namespace
