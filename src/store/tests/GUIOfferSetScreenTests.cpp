/*
 * Runs the offer set, multi-offer, chained and selection popups on a popup stack inside a
 * simulated frame loop, and checks what they show, sell, hand out and report. The base fixture
 * puts a coordinator and a bundle of screen services into the process-wide service locator.
 * Derived fixtures extend that bundle and swap the opener before a screen is opened. A typical
 * test edits setTemplate and claimedBefore, opens a screen through the opener coroutine, then
 * alternates actions with loop.RunFrames. A paid purchase is played by hand in steps: the press,
 * the delivery's claim on the set, then the completion event. The fakes record calls in public
 * fields that the tests read directly.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "store/billing/PurchaseLedger.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "runtime/tasks/Delay.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "store/offers/screens/ChainedOffersScreen.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/MultiOfferScreen.h"
#include "store/offers/screens/OfferPopupSelection.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "store/shop/OfferPopupHandler.h"
#include "store/offers/screens/OfferScreenOpening.h"
#include "store/offers/screens/OfferSetCostumeInfo.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/tests/StoreScreenFakes.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Offers {
namespace {

using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;
using Shop::IAPScreenEntryPointType;

// Stands in for what surrounds a screen and turns its calls into numbers a test can compare. It
// answers that no offer is a food offer and that an online profile exists.
class GUIOfferSetScreenTestsSurroundings final : public IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string& key, std::optional<float>) override { said.push_back(key); }
    void HideAdvisor() override {}
    // Nets requests against releases: 1 while a screen holds the bar and 0 after it lets go. A
    // missed release would leave 1 and a doubled one would give -1, so both show up in the check
    // after closing.
    void RequestGemsBar(Engine::GameObject*) override { ++gemsBar; }
    void ReleaseGemsBar(Engine::GameObject*) override { --gemsBar; }
    void RequestFoodBar(Engine::GameObject*) override {}
    void ReleaseFoodBar(Engine::GameObject*) override {}
    bool IsFoodOffer(const Offer&) override { return false; }
    bool HasOnlineProfile() override { return true; }
    void SetHatchlingFoodVisualUpdates(bool) override {}
    // Sums the grants instead of keeping the last one, so a free product of 40 gems granted twice
    // would read 80.
    void AddFreeOfferGems(int32_t gems) override { gemsAdded += gems; }
    // On the engine clock, which the test's frames advance.
    Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) override {
        // The seconds become whole milliseconds with the fraction cut off: 1.5 becomes 1500, while
        // 0.0004 becomes 0. The token travels on, which leaves cancellation to Runtime::Delay.
        return Runtime::Delay(static_cast<int32_t>(seconds * 1000), std::move(token));
    }
    std::vector<std::string> said;
    int gemsBar = 0;
    int32_t gemsAdded = 0;
};

// Sells every product it holds; purchases fail (the delivery is the test's part).
class GUIOfferSetScreenTestsShelf final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
public:
    // The order matters: the id is recorded, then onPurchase runs inside this call, and then a
    // task is returned. A callback therefore sees the world exactly as it was when the purchase
    // started, before a frame has passed.
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string id,
                                                               std::optional<Store::PurchaseProperties>) override {
        bought.push_back(id);
        if (onPurchase) onPurchase();
        // While hold is set, purchases share its one task. A source that has already been
        // completed would end the next purchase at once, so a test calls hold.emplace() again
        // before a press that should stay running.
        if (hold) return hold->Task();
        // Without a hold the store's answer is an immediate failure. A test that wants a delivery
        // plays it separately, with Claim on the set and a Completed event.
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        // An id that was never added gives null. The tests use this to make a product that is not
        // a store product, by naming an id such as "pack.gone" or "pack.free".
        auto found = products.find(id);
        return found == products.end() ? nullptr : found->second;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override { return failed; }
    void Add(const std::string& id, const std::string& price) {
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = id;
        info.Price = price;
        // Adding an id again replaces its product. The price text is stored as given, and an empty
        // one is what the set screen labels as free.
        products[id] =
            std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    }
    // The shelf is also handed to the purchase flow as its event source, so these two must exist
    // for it to subscribe to. The tests announce a completed purchase through the event manager
    // instead.
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
    std::map<std::string, std::shared_ptr<Store::PaymentProduct>> products;
    std::vector<std::string> bought;
    // When set, a purchase waits for it.
    std::optional<Runtime::TaskCompletionSource<Player::PurchaseStatus>> hold;
    // Called as each purchase starts.
    std::function<void()> onPurchase;
};

// An empty behaviour whose sole use is to be the component that StartCoroutine is called on.
class GUIOfferSetScreenTestsRunner final : public KXBehaviour {};

using Core::BillingSystem::DelayedPurchase::DelayedPurchaseData;
using Core::BillingSystem::DelayedPurchase::RewardsData;

// Holds the pending purchases cached by item id, with their set id.
class GUIOfferSetScreenTestsMemoryCache final : public Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache {
public:
    std::optional<std::string> PopSuccessfulPurchase() override { return std::nullopt; }
    std::optional<std::string> PeekSuccessfulPurchase() override { return std::nullopt; }
    void AddSuccessfulPurchase(const std::string&) override {}
    int32_t SuccessfulPurchaseCount() override { return 0; }
    // Reports no cached data even for an id that ContainsCachedPurchase knows. A test that needs
    // the stored values reads the maps below.
    bool TryGetCachedPurchase(const std::string&, std::optional<DelayedPurchaseData>&) override { return false; }
    // Deletes from setIds alone, so the loyalty and reward entries of a deleted item stay
    // readable.
    bool TryDeleteCachedPurchase(const std::string& itemId) override { return setIds.erase(itemId) > 0; }
    // Membership depends on setIds alone. A test can therefore make a purchase pending before the
    // screen opens by writing one entry there.
    bool ContainsCachedPurchase(const std::string& itemId) override { return setIds.count(itemId) > 0; }
    void CacheProduct(const std::string& itemId, Configuration::TEZRAIAPType, int32_t, int32_t loyaltyPoints,
                      std::optional<RewardsData> rewardsData, std::optional<std::string> offerSetId) override {
        // A purchase cached without a set id is stored as "-", which keeps it apart from one
        // cached with a real set id.
        setIds[itemId] = offerSetId.value_or("-");
        loyalty[itemId] = loyaltyPoints;
        // Keeps the number of rewards and drops their content; missing reward data counts as 0.
        rewards[itemId] = rewardsData.value_or(RewardsData{}).size();
    }
    void DeleteExpiredCachedPurchases() override {}
    std::map<std::string, std::string> setIds;
    std::map<std::string, int32_t> loyalty;
    std::map<std::string, size_t> rewards;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// An empty catalogue for the shop base's services. The set's items look their products up on the
// shelf through Items.Payments, so they still have prices.
class GUIOfferSetScreenTestsNoCatalogue final : public Shop::IShopCatalogue {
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

// Builds the event that reports a successful delivery of one product. Apart from the success flag
// it carries just the product id, which is enough for a screen to tell its own purchase from
// another.
Billing::HardCurrencyPurchaseCompletedEvent Completed(const std::string& productId) {
    Billing::HardCurrencyPurchaseCompletedEvent completed;
    completed.Successful = true;
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = productId;
    completed.Product = Store::PaymentProduct(std::make_shared<Configuration::ProductMetaData>(), info);
    return completed;
}

// Makes a gems feature. Tests give different amounts to different features, so a reward can be
// recognised by its number. With ignoreVisually set, the feature is still granted but should take
// no place in an item's layout.
OfferFeature GUIOfferSetScreenTestsFeature(int32_t amount, bool ignoreVisually = false) {
    OfferFeature feature;
    feature.FeatureBonus = RewardType::HardCurrency;
    feature.Amount = amount;
    feature.IgnoreAddonVisually = ignoreVisually;
    return feature;
}

// Makes one hat of the given costume set for the bird "red". With key true it is the product's key
// reward, which an item may show apart from the additional icons.
OfferFeature KeyHat(const std::string& setId, bool key) {
    OfferFeature feature;
    feature.FeatureBonus = RewardType::Costume;
    feature.Amount = 1;
    feature.IsKeyReward = key;
    feature.CostumePartId.SetId = setId;
    feature.CostumePartId.BirdId = "red";
    return feature;
}

// The shipped set screen, opened by the opener on a real popup stack with its services from the
// service locator, as the application opens it.
class GUIOfferSetScreenTest : public EngineTests::EngineTest {
protected:
    // The registrations come before a screen is opened, because the shipped screens are built from
    // assets whose components are looked up in the registry. The service bundle is registered
    // last, when the template and shelf it works with are filled.
    GUIOfferSetScreenTest() {
        // The purchase intent is kept in these preferences, so one left by an earlier test would
        // be read as this test's own.
        Engine::PlayerPrefs::DeleteAll();
        // Points resource loading at the source tree's assets, so the screens under test are the
        // shipped ones and not made for the test.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Rewards::UI::RegisterRewardDisplayComponents();
        Payment::RegisterBillingSceneComponents();
        RegisterOfferWidgetSceneComponents();
        RegisterOfferScreenViewSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The fake core and the service locator must name the same coordinator. Otherwise a popup
        // found through one would be unknown to the other.
        core->coordinator = coordinator;
        offers.configuration->value.HideAllOffers = false;
        factory->buildFromData = true;
        std::vector<OfferProduct> products(3);
        // Gives p0, p1 and p2 with the store ids pack.0 to pack.2 and 10, 11 and 12 gems. The
        // first two cost "1,99" and the third has an empty price.
        for (size_t i = 0; i < products.size(); ++i) {
            products[i].Id = "p" + std::to_string(i);
            products[i].ProductId = "pack." + std::to_string(i);
            products[i].FeaturesGranted = {GUIOfferSetScreenTestsFeature(10 + static_cast<int32_t>(i))};
            shelf->Add(products[i].ProductId, i == 2 ? "" : "1,99");
        }
        setTemplate = Tests::SetTemplate("trio", products);
        setTemplate->Duration = 60;
        // The prize of 250 gems differs from the products' 10 to 12, so a handout's amount tells
        // whether it was the prize.
        setTemplate->CompletionPrize = GUIOfferSetScreenTestsFeature(250);
        setTemplate->OfferPrizeWinningTitleLocalization = "Won-Title";

        auto located = std::make_shared<OlderOfferScreenServices>();
        // A function and not a finished bundle: the fields of the fixture are read when a screen
        // asks for its services. It captures the fixture, so it must not outlive it.
        located->OfferSet = [this] {
            GUIOfferSetScreen::OfferServices services;
            services.Controller = controller;
            services.Surroundings = surroundings;
            services.Items.Payments = shelf;
            // Puts the key in angle brackets, so an expected text such as "<Won-Title>" proves
            // both which key was used and that it went through localization.
            services.Items.Localize = [](const std::string& key) { return "<" + key + ">"; };
            services.Items.CreateReward = [](const OfferFeature& feature, const OfferSet&) -> Rewards::RewardPtr {
                return std::make_shared<StoreTesting::PlainReward>(feature.FeatureBonus, feature.Amount);
            };
            // Writes the arguments into the object's name, so tests can check them later.
            // Container type 30 with the label "bird red" gives "Icon 30 bird red", and an empty
            // label leaves a trailing space, as in "Icon 29 ".
            services.Items.CreateIcon = [](const Rewards::RewardPtr&, Rewards::RewardContainerType type,
                                           const std::string& label) {
                return Engine::GameObject::Create("Icon " + std::to_string(static_cast<int>(type)) + " " + label);
            };
            services.Items.HatAmountLabel = [](const Costumes::CostumePartId& part) { return "bird " + part.BirdId; };
            services.Content.RewardSystem = rewardSystem;
            services.Content.RewardFactory = factory;
            services.Content.Localize = services.Items.Localize;
            // Routes the content's waits through the surroundings, and so onto the engine clock.
            // RunFrames can then carry a handout to its end without real time passing.
            services.Content.Delay = [this](float seconds, Runtime::CancellationToken token) {
                return surroundings->Delay(seconds, std::move(token));
            };
            return services;
        };
        located->Shop = [this] {
            Shop::GUIShopBase::Services services;
            services.Catalogue = std::make_shared<GUIOfferSetScreenTestsNoCatalogue>();
            // Shares the fixture's cache with the shop services, so a test can seed a pending
            // purchase before opening and read afterwards what the screen cached.
            services.PurchaseCache = cache;
            // Makes a new purchase flow at each call. The flows share the shelf and the event
            // manager, so a completion sent by the test can reach whichever flow a screen holds.
            services.CreatePurchaseFlow = [this] { return Flow(); };
            services.CreateItemFactory = [](Shop::GUIShopBase&) { return std::make_shared<StoreTesting::Cards>(); };
            services.FocusedShopPopupFinder = std::make_shared<Shop::FocusedShopPopupFinder>(core);
            services.EventManager = events;
            services.Localization = std::make_shared<StoreTesting::BracketLocalization>();
            return services;
        };
        ::ServiceLocator<OlderOfferScreenServices>::SetService(located);
    }
    // Undoes the process-wide state set by the constructor. The service functions capture this
    // fixture, so leaving them registered would let later code call into a destroyed object.
    ~GUIOfferSetScreenTest() override {
        ::ServiceLocator<OlderOfferScreenServices>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
        Engine::PlayerPrefs::DeleteAll();
    }

    // A purchase flow wired to fakes, with the shelf acting as both the store and its event
    // source. The list of confirmation strategies is empty, so a press goes on to the shelf
    // without a confirmation step supplied here.
    std::shared_ptr<Payment::PurchaseFlow> Flow() {
        Payment::PurchaseFlow::Services services;
        services.PaymentController = shelf;
        services.PaymentEvents = shelf;
        services.Screens = std::make_shared<StoreTesting::NoScreens>();
        services.InternetChecker = std::make_shared<StoreTesting::Online>();
        services.Coordinator = coordinator;
        // This must be the same manager the tests send on, or a Completed event would never reach
        // the flow.
        services.EventManager = events;
        services.Logger = std::make_shared<FakeDebugLogger>();
        return std::make_shared<Payment::PurchaseFlow>(
            services,
            std::make_shared<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>(
                std::vector<
                    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>>{}));
    }
    // An opener that leaves UseNewTripleOfferPopup unset, which gives the older set screen.
    // Derived fixtures replace the opener member with one that sets it.
    std::shared_ptr<OfferScreenOpener> Opener() {
        OfferScreenOpener::Services services;
        services.FactoryServices = [] { return OfferScreenFactory::Services{}; };
        services.UICore = core;
        services.UseNewOfferPopup = [] { return true; };
        // Prefixes the offer id, so "origin-trio" in a close event shows that the origin was asked
        // for with the right id and carried through to the end.
        services.OfferOrigin = [](IAPScreenEntryPointType, const std::string& id) { return "origin-" + id; };
        return std::make_shared<OfferScreenOpener>(std::move(services));
    }
    // Makes the set, registers it, applies the earlier claims and runs the opening coroutine for
    // ten frames. The result is null when no set screen reached the stack, so callers assert on it
    // first.
    GUIOfferSetScreen* Open() {
        set = offers.Make<OfferSet>(setTemplate);
        controller->AddOffer(set);
        // The claims go in before the coroutine starts, so the screen finds them while it builds
        // its items and counters. Claiming afterwards would test a purchase during the visit
        // instead.
        for (const std::string& id : claimedBefore) set->Claim(id);
        runner = Engine::GameObject::Create("Runner")->AddComponent<GUIOfferSetScreenTestsRunner>();
        runner->StartCoroutine(opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set,
                                                               nullptr, nullptr, false,
                                                               WhenScreenCreated([this] { ++created; })));
        loop.RunFrames(10, kFrame);
        return stack->Find<GUIOfferSetScreen>();
    }
    // Finds out whether the controller protects the set by trying to remove it and looking at what
    // is left. With a screen open the removal has no effect and the list is not empty, which gives
    // true. The set must be the one active offer, since a second one would also keep the list
    // non-empty.
    bool Pinned() {
        controller->RemoveOffer(set);
        const bool kept = !controller->ActiveOffers().empty();
        // Puts the set back after a removal that worked, so the probe leaves the controller as it
        // found it and can be used again.
        controller->AddOffer(set);
        return kept;
    }
    // Reads the object's own active flag and not those of its parents. A null reference counts as
    // not shown, so where it matters that the object exists, the test has to check the reference
    // as well.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

    // Declaration order matters from here on: later members are initialised from earlier ones,
    // such as the stack from the coordinator, the core from the stack and the controller from
    // these services.
    Tests::OfferServices offers;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::Testing::FakeUICore> core = StoreTesting::ShopCore(stack.get());
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    // The recorders subscribe while the fixture is being built, before a screen can open, so the
    // first shown event is not missed.
    std::shared_ptr<std::vector<OfferWasShownEventArgs>> shown = events->Record<OfferWasShownEventArgs>();
    std::shared_ptr<std::vector<UI::PopupClosedEvent>> closed = events->Record<UI::PopupClosedEvent>();
    std::shared_ptr<GUIOfferSetScreenTestsSurroundings> surroundings =
        std::make_shared<GUIOfferSetScreenTestsSurroundings>();
    std::shared_ptr<GUIOfferSetScreenTestsShelf> shelf = std::make_shared<GUIOfferSetScreenTestsShelf>();
    std::shared_ptr<GUIOfferSetScreenTestsMemoryCache> cache = std::make_shared<GUIOfferSetScreenTestsMemoryCache>();
    std::shared_ptr<StoreTesting::PresetRewardFactory> factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    // The services are filled by position, so a field added or moved in OfferController::Services
    // shifts the meaning of the entries after it.
    std::shared_ptr<OfferController> controller = std::make_shared<OfferController>(OfferController::Services{
        nullptr, offers.storage, offers.configuration, offers.time,
        std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>(),
        nullptr, offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    // Initialised by a member function that reads core, so it has to stay below core in the class.
    std::shared_ptr<OfferScreenOpener> opener = Opener();
    std::shared_ptr<OfferSetTemplate> setTemplate;
    std::shared_ptr<OfferSet> set;
    // Product ids that the opening helpers claim on the new set. It takes effect only when filled
    // before the helper is called.
    std::vector<std::string> claimedBefore;
    GUIOfferSetScreenTestsRunner* runner = nullptr;
    // Counts the screen-created callbacks; one opening should add exactly 1.
    int created = 0;
};

// With p0 claimed, the counters, the items' looks and the set's pinning are checked while the
// screen is open. After closing, the event data, the gems bar and the unpinning are checked.
TEST_F(GUIOfferSetScreenTest, TheOpenerShowsTheSetItsCountsAndItsItemsAndTheScreenHoldsTheSetWhileOpen) {
    claimedBefore = {"p0"};
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr) << "the set screen is on the stack";
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(Pinned());
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ((*shown)[0].OfferId, "trio");
    EXPECT_EQ(surroundings->gemsBar, 1);
    // One of three products was claimed before opening, hence "1/3". The check box replaces the
    // sticker once the prize has been handed out.
    EXPECT_EQ(screen->m_counterLabel->Text(), "1/3");
    EXPECT_TRUE(Shown(screen->m_counterSticker));
    EXPECT_FALSE(Shown(screen->m_counterCheckBox));
    EXPECT_EQ(screen->m_titleLabel->Text(), "<Template-Offer-Title>");
    EXPECT_EQ(screen->m_completionLabel->Text(), "<Template-Offer-Jackpot>");
    // Searches for the label's fixed beginning only, because the time after it depends on the
    // clock.
    EXPECT_NE(screen->m_timeLeftLabel->Text().find("<Daily-Quests-Popup-Time-Left> "), std::string::npos)
        << screen->m_timeLeftLabel->Text();

    ASSERT_EQ(screen->Items().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GUIOfferSetItem* item = screen->Items()[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GameObject()->Transform()->Parent(), screen->m_itemSlots[i].Parent.Get()) << "in its slot";
        // Item 0 is the claimed one, so it has the check mark and no buy button. Items 1 and 2 are
        // the other way round.
        EXPECT_EQ(item->Purchased(), i == 0);
        EXPECT_EQ(Shown(item->m_purchasedCheckMark), i == 0);
        EXPECT_EQ(item->m_buyButton->GameObject()->ActiveSelf(), i != 0);
        EXPECT_TRUE(Shown(item->m_adsUnavailableButton)) << "no ads in this edition";
        EXPECT_EQ(item->CurrentLayout(), std::optional<size_t>(0)) << "one feature: the smallest layout";
        EXPECT_EQ(item->AdditionalIcons().size(), 1u);
    }
    EXPECT_EQ(screen->Items()[1]->m_priceLabel->Text(), "1,99");
    // The product is on the shelf with an empty price text, which differs from a product the shelf
    // does not know.
    EXPECT_EQ(screen->Items()[2]->m_priceLabel->Text(), "<Button-Free-For-Now>") << "an empty price";

    screen->Back();
    // Closing takes some frames, so the stack and the close event are looked at only after 30 of
    // them.
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(stack->Find<GUIOfferSetScreen>(), nullptr);
    ASSERT_EQ(closed->size(), 1u);
    EXPECT_EQ((*closed)[0].AnalyticsPopupId, "SpecialOffer");
    EXPECT_EQ((*closed)[0].AnalyticsPopupState, "trio");
    EXPECT_EQ((*closed)[0].AnalyticsOrigin, "origin-trio");
    EXPECT_EQ(surroundings->gemsBar, 0);
    // Pinned() could remove the set this time, which shows that the screen gave up its hold.
    EXPECT_FALSE(Pinned()) << "unpinned when torn down";
}

// Buys p2 when p0 and p1 are already claimed, then follows the sequence of content, celebration
// and prize. The shelf answers the purchase with a failure at once, so it is the later completion
// event that starts the handout here.
TEST_F(GUIOfferSetScreenTest, BuyingTheLastProductHandsItOutThenCelebratesThenHandsOutThePrizeOnce) {
    claimedBefore = {"p0", "p1"};
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    GUIOfferSetItem* last = screen->Items()[2].Get();
    ASSERT_NE(last, nullptr);

    // The returned operation is kept in a variable until the test ends; the cast to void at the
    // end just marks it as used.
    std::shared_ptr<UI::UIOperation> pressed = last->BuyClicked(*last);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(OfferPurchaseIntent::GetOfferId(), "trio");
    EXPECT_EQ(OfferPurchaseIntent::GetOfferProductId(), "p2");
    EXPECT_EQ(OfferPurchaseIntent::GetPaymentProductId(), "pack.2");
    EXPECT_EQ(shelf->bought, std::vector<std::string>{"pack.2"});

    // A delivery of another product completing meanwhile is not this purchase.
    events->Send(Completed("pack.1"));
    // Runs frames after the foreign completion, so a wrong reaction would have time to appear
    // before the checks.
    loop.RunFrames(5, kFrame);
    EXPECT_FALSE(last->Purchased());
    EXPECT_TRUE(screen->InteractionAllowed());

    // The claim comes before the event, as the screen starts on its rewards as soon as the event
    // arrives.
    set->Claim("p2");  // the delivery claims the product
    events->Send(Completed("pack.2"));
    // No frame has run since Send, so this holds only if the screen blocks input inside the event
    // handler. Blocking a frame later would leave room for a second press.
    EXPECT_FALSE(screen->InteractionAllowed()) << "blocked while the rewards are shown";
    // Long enough for the whole chain of content, celebration, its exit and the prize, each of
    // which waits on the engine clock.
    loop.RunFrames(400, kFrame);
    EXPECT_TRUE(last->Purchased());
    EXPECT_TRUE(Shown(last->m_purchasedCheckMark));
    // The template's, then the one made (deactivated once it has exited).
    auto celebrations = screen->GameObject()->GetComponentsInChildren<GUIOfferSetPrizeCompletionScreen>(true);
    ASSERT_EQ(celebrations.size(), 2u) << "the completion screen was shown";
    // The copy comes after the template in the search result, so the last entry is the celebration
    // that was played.
    GUIOfferSetPrizeCompletionScreen* celebration = celebrations.back();
    EXPECT_FALSE(celebration->GameObject()->ActiveSelf()) << "it has gone";
    ASSERT_TRUE(celebration->m_visualBirdFlock && celebration->m_playTween) << "its flock and tween group";
    EXPECT_TRUE(celebration->m_visualBirdFlock->Initiated());
    EXPECT_EQ(celebration->m_titleLabel->Text(), "<Won-Title>");
    EXPECT_EQ(celebration->m_messageLabel->Text(), "<Triple-Offer-Complete>");
    // Exactly one handout: the prize. The bought product's own content is not in the list, since
    // this test records no delivery for it.
    ASSERT_EQ(rewardSystem->handouts.size(), 1u) << "a store product's own handout waits for its delivery record";
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::OfferSetBonus);
    EXPECT_EQ(rewardSystem->handouts[0].rewards[0]->Amount(), 250);
    EXPECT_TRUE(set->IsPrizeClaimed());
    EXPECT_FALSE(Shown(screen->m_counterSticker));
    EXPECT_TRUE(Shown(screen->m_counterCheckBox));
    EXPECT_TRUE(screen->InteractionAllowed());
    EXPECT_FALSE(screen->PrizeRoutineRunning());

    screen->Back();
    loop.RunFrames(30, kFrame);
    // Closing must not hand the prize out a second time, so the count is taken again after the
    // screen has gone.
    EXPECT_EQ(rewardSystem->handouts.size(), 1u);
    (void)pressed;
}

// The purchase starts in the frame its intent is stored in: the intent is on the disk by then, so
// a kill before the frame's end still leaves it for the claim of a charged purchase at the next start.
TEST_F(GUIOfferSetScreenTest, TheIntentIsOnTheDiskWhenThePurchaseStarts) {
    // mkdtemp replaces the six X characters in place with a unique ending, so the string must be
    // writable and is the real folder name afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "tezra-intent-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // Unloads before the data path changes, so that the preferences are read and written under the
    // new folder and not kept from the old one.
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath(folder);
    std::vector<std::string> onDisk;
    // Reads the preferences file from inside the purchase call. Reading it after RunFrames would
    // also pass when the file is written at the end of the frame, which is too late for what this
    // test is about.
    shelf->onPurchase = [&onDisk] {
        std::ifstream file(Engine::PlayerPrefs::FilePath(), std::ios::binary);
        onDisk.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    claimedBefore = {"p0", "p1"};
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    GUIOfferSetItem* last = screen->Items()[2].Get();
    ASSERT_NE(last, nullptr);
    std::shared_ptr<UI::UIOperation> pressed = last->BuyClicked(*last);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(shelf->bought, std::vector<std::string>{"pack.2"});
    // One purchase gives one snapshot of the file; the loop below reads its first entry and so
    // needs this to hold.
    ASSERT_EQ(onDisk.size(), 1u);
    // Each entry is matched as text with one space after the colon, so a change in how the file is
    // formatted also fails here.
    for (const char* entry : {"\"OfferIntent_OfferId\": \"trio\"", "\"OfferIntent_OfferProductId\": \"p2\"",
                              "\"OfferIntent_PaymentProductId\": \"pack.2\""}) {
        EXPECT_NE(onDisk[0].find(entry), std::string::npos) << entry << " in " << onDisk[0];
    }
    // The callback refers to the local onDisk, while the shelf belongs to the fixture and lives
    // longer, so it is cleared before the test returns.
    shelf->onPurchase = nullptr;
    Engine::PlayerPrefs::DeleteAll();
    // Unloading before the path is put back makes the fixture's own clean-up work on the usual
    // location, and the folder can then be deleted.
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
    (void)pressed;
}

// With nothing left to buy, the prize routine starts as the screen opens. Leaving in the middle
// must keep the prize unclaimed, so that it is not lost.
TEST_F(GUIOfferSetScreenTest, ASetWithEveryProductClaimedStartsThePrizeAtOnceAndLeavingEndsIt) {
    claimedBefore = {"p0", "p1", "p2"};
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->PrizeRoutineRunning());
    EXPECT_FALSE(screen->InteractionAllowed());
    // This search leaves out inactive objects, so it finds the celebration being played and not
    // the inactive template.
    EXPECT_NE(screen->GameObject()->GetComponentInChildren<GUIOfferSetPrizeCompletionScreen>(), nullptr);
    EXPECT_TRUE(rewardSystem->handouts.empty()) << "the prize waits for the celebration";

    // Leaving during the celebration ends the routine without the prize.
    screen->SetInteractionAllowed(true);
    // The routine had turned interaction off, which is why the test turned it on again by hand
    // before going back.
    screen->Back();
    // The same 400 frames that are enough for the prize in the buying test, so a routine that had
    // survived the close would have handed it out by now.
    loop.RunFrames(400, kFrame);
    EXPECT_EQ(stack->Find<GUIOfferSetScreen>(), nullptr);
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_FALSE(set->IsPrizeClaimed());
}

// Covers a purchase that was pending before the visit and two reports during it, one of which
// names no product of the set.
TEST_F(GUIOfferSetScreenTest, APendingPurchaseMarksItsItemAndIsCachedWithTheSetUnknownOnesAreIgnored) {
    // Seeded before Open, because the screen asks the cache about its products while it builds the
    // items.
    cache->setIds["pack.0"] = "trio";
    // Edits to the template have to come before Open, which makes the set from it. The value 7 is
    // looked for again in the cached purchase.
    setTemplate->Products[1].LoyaltyPoints = 7;
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Items()[0]->m_priceLabel->Text(), "Shop-Item-Purchase-Pending") << "pending from the start";
    EXPECT_EQ(screen->Items()[1]->m_priceLabel->Text(), "1,99");

    screen->PurchaseFlow()->OnPurchasePending("pack.unknown");
    // Still just the seeded entry. This is checked before the lookups with square brackets below,
    // as those would insert a missing key.
    EXPECT_EQ(cache->setIds.size(), 1u) << "a report matching no product is ignored";
    screen->PurchaseFlow()->OnPurchasePending("pack.1");
    EXPECT_EQ(screen->Items()[1]->m_priceLabel->Text(), "Shop-Item-Purchase-Pending");
    EXPECT_EQ(cache->setIds["pack.1"], "trio");
    EXPECT_EQ(cache->loyalty["pack.1"], 7);
    // Product p1 has one feature, hence one reward record.
    EXPECT_EQ(cache->rewards["pack.1"], 1u) << "its features as reward records";
    loop.RunFrames(400, kFrame);
    EXPECT_EQ(stack->Find<GUIOfferSetScreen>(), nullptr) << "the screen closes after telling";
}

// Gives the three products different shapes in one opening: product 0 mixes gems and hats, product
// 1 has five features with one hidden, and product 2 names an id that is missing from the shelf.
TEST_F(GUIOfferSetScreenTest, FourShownFeaturesUseTheFivePositionLayoutAndAMissingStoreProductOffersNothing) {
    // Amounts 1, 2, 4 and 5 are shown and 3 is ignored, which leaves four icons. That is too many
    // for the layouts at 0 and 1, so the one at index 2 with five positions is expected.
    setTemplate->Products[1].FeaturesGranted = {GUIOfferSetScreenTestsFeature(1), GUIOfferSetScreenTestsFeature(2),
                                                GUIOfferSetScreenTestsFeature(3, true),
                                                GUIOfferSetScreenTestsFeature(4), GUIOfferSetScreenTestsFeature(5)};
    setTemplate->Products[2].ProductId = "pack.gone";
    setTemplate->Products[0].FeaturesGranted = {GUIOfferSetScreenTestsFeature(5), KeyHat("k", true),
                                                KeyHat("h", false)};
    GUIOfferSetScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Without gems the key hat goes to the key container; another hat's label names its bird.
    GUIOfferSetItem* hats = screen->Items()[0].Get();
    ASSERT_NE(hats->KeyIcon(), nullptr);
    // The number is the enum value of the container type handed to CreateIcon, so reordering
    // RewardContainerType changes the names expected here.
    EXPECT_EQ(hats->KeyIcon()->Name(), "Icon 31 ");
    EXPECT_EQ(hats->KeyIcon()->Transform()->Parent(), hats->m_keyRewardContainer.Get());
    // The gems and the hat "h" are left after the key hat has gone to its own container.
    ASSERT_EQ(hats->AdditionalIcons().size(), 2u);
    EXPECT_EQ(hats->AdditionalIcons()[0]->Name(), "Icon 29 ");
    EXPECT_EQ(hats->AdditionalIcons()[1]->Name(), "Icon 30 bird red");
    GUIOfferSetItem* item = screen->Items()[1].Get();
    EXPECT_EQ(item->CurrentLayout(), std::optional<size_t>(2));
    EXPECT_EQ(item->AdditionalIcons().size(), 4u) << "the feature ignored visually takes no position";
    // Exactly one layout may be active; with two, their icons would overlap.
    EXPECT_TRUE(Shown(item->m_additionalRewardLayouts[2].Container));
    EXPECT_FALSE(Shown(item->m_additionalRewardLayouts[0].Container));
    EXPECT_FALSE(Shown(item->m_additionalRewardLayouts[1].Container));
    // BuyClicked is an empty function here, so calling it is not allowed; the test only asks
    // whether it is set.
    EXPECT_FALSE(screen->Items()[2]->BuyClicked) << "no store product: nothing to buy";
    screen->Back();
    loop.RunFrames(30, kFrame);
}

// Builds an item and its layout by hand, without a screen, so that the map of custom contents can
// be chosen freely. Gems have an entry in it and the hat has none.
TEST_F(GUIOfferSetScreenTest, AFeatureWithACustomAddonContentIsShownInItsTemplateTheOthersInTheStandardIcon) {
    setTemplate->Products[0].FeaturesGranted = {GUIOfferSetScreenTestsFeature(7), KeyHat("h", false)};
    set = offers.Make<OfferSet>(setTemplate);
    auto* item = Engine::GameObject::Create("Item")->AddComponent<GUIOfferSetItem>();
    Engine::GameObject* layoutObject = Engine::GameObject::Create("Layout");
    GUIOfferSetItem::AdditionalRewardLayout layout;
    layout.Container = layoutObject;
    // Two positions for the two features, so icon 0 must end up under position 0.
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* position = Engine::GameObject::Create("Position");
        position->Transform()->SetParent(layoutObject->Transform(), false);
        layout.Positions.emplace_back(position->Transform());
    }
    item->m_additionalRewardLayouts = {layout};
    // The custom content of gems keeps its reward container on a child.
    Engine::GameObject* custom = Engine::GameObject::Create("Gems content");
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->Transform()->SetParent(custom->Transform(), false);
    // The reward container sits on a child, so an item that looked on the content's root alone
    // would not find it.
    holder->AddComponent<Rewards::Screens::RewardContainer>();
    item->m_customAddonContents = {{RewardType::HardCurrency, custom}};
    Engine::GameObject* art = Engine::GameObject::Create("Art");
    // Takes the fixture's item services and adds a reward art function, so the icon naming and the
    // shelf stay the same as in the screen tests.
    OfferSetItemServices services = ::ServiceLocator<OlderOfferScreenServices>::Service()->OfferSet().Items;
    services.CreateRewardArt = [art](const Rewards::RewardPtr&) { return art; };
    item->SetItemServices(services);
    ASSERT_TRUE(item->Init(set, setTemplate->Products[0], std::make_shared<UI::UIInteractionLayer>("Set"), nullptr,
                           nullptr, 0, false, nullptr));

    ASSERT_EQ(item->AdditionalIcons().size(), 2u);
    // The search includes inactive objects and goes through the children, since the copy keeps its
    // container on the child named "Holder".
    auto* container = item->AdditionalIcons()[0]->GetComponentInChildren<Rewards::Screens::RewardContainer>(true);
    ASSERT_NE(container, nullptr) << "the gems are shown in the custom content";
    // The template must stay unused, or a second item with gems would have to share the same
    // object.
    EXPECT_NE(item->AdditionalIcons()[0].Get(), custom) << "a copy of the template";
    ASSERT_NE(container->Reward(), nullptr);
    EXPECT_EQ(container->Reward()->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(container->ContainerType(), Rewards::RewardContainerType::Custom);
    EXPECT_EQ(item->AdditionalIcons()[0]->Transform()->Parent(), layout.Positions[0].Get());
    // A name in this form comes from CreateIcon, so it proves that the hat took the standard path.
    EXPECT_EQ(item->AdditionalIcons()[1]->Name(), "Icon 30 bird red") << "a hat has no custom content";
}

}  // namespace
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Offers {
namespace {

// An inventory that owns the hats of one costume set, compared by set id without regard to the
// bird.
class OwnedHats final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    bool IsPartOwned(const Costumes::CostumePartId& part) override { return part.SetId == owned; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    std::string owned;
};

// Makes a plain hat, with the key flag left at its default.
OfferFeature GUIOfferSetScreenTestsHat(const std::string& setId) {
    OfferFeature feature;
    feature.FeatureBonus = RewardType::Costume;
    feature.Amount = 1;
    feature.CostumePartId.SetId = setId;
    feature.CostumePartId.BirdId = "red";
    return feature;
}

// Of the five features a, gems, owned, swapped and b, the walk keeps a and b. Gems are no hat, the
// owned one is left out, and "swapped" is given as gems. The popup is then stepped forward and
// back through those two.
TEST_F(GUIOfferSetScreenTest, TheCostumeInfoWalksTheUnownedHatsStillGivenAsHatsAndWrapsAround) {
    auto hats = std::make_shared<OwnedHats>();
    hats->owned = "owned";
    CostumeRewardInfoButtonHandler::Services services;
    services.UICore = core;
    services.CostumeInventory = hats;
    // The offer gives "swapped" as something else.
    services.CreateReward = [](const OfferFeature& feature, const OfferSet&) -> Rewards::RewardPtr {
        // The kind of the made reward decides, not the feature's own kind: "swapped" is declared
        // as a costume but becomes gems here.
        return std::make_shared<StoreTesting::PlainReward>(
            feature.CostumePartId.SetId == "swapped" ? RewardType::HardCurrency : feature.FeatureBonus, 1);
    };
    services.NameOf = [](const Costumes::CostumePartId& part) { return "hat " + part.SetId; };
    // Only "b" has tiers.
    services.Evolution.MaxTier = [](const Costumes::CostumePartId& part) { return part.SetId == "b" ? 3 : 0; };
    // Owned tier 1 lies below the maximum of 3 for "b"; "a" has a maximum of 0 and should
    // therefore show no flock power.
    services.Evolution.OwnedTier = [](const Costumes::CostumePartId&) { return 1; };
    services.Evolution.FlockPower = [](const Costumes::CostumePartId&) { return 1.5f; };
    services.MakeBird = [](const Costumes::CostumePartId& part, Engine::Transform* parent, float size) {
        // Puts the set id and size into the bird's name, so "owned@150" shows both which hat was
        // drawn and how large it was asked to be.
        Engine::GameObject* bird =
            Engine::GameObject::Create(part.SetId + "@" + std::to_string(static_cast<int>(size)));
        bird->Transform()->SetParent(parent, false);
        return bird;
    };
    CostumeRewardInfoButtonHandler handler(std::move(services));
    set = offers.Make<OfferSet>(setTemplate);
    const std::vector<OfferFeature> features = {GUIOfferSetScreenTestsHat("a"), GUIOfferSetScreenTestsFeature(5),
                                                GUIOfferSetScreenTestsHat("owned"),
                                                GUIOfferSetScreenTestsHat("swapped"), GUIOfferSetScreenTestsHat("b")};
    const std::vector<Costumes::CostumePartId> walked = handler.HatsOf(features, *set);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0].SetId, "a");
    EXPECT_EQ(walked[1].SetId, "b");

    // The owned hat clicked is shown all the same; next then starts the list.
    handler.OnInfoButtonClicked(features, features[2], *set);
    GUIOfferSetCostumeInfoPopUp* popUp = handler.PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(stack->Find<GUIOfferSetCostumeInfoPopUp>(), popUp) << "shown on the popup stack";
    EXPECT_EQ(popUp->m_headerLabel->Text(), "hat owned");
    ASSERT_NE(popUp->CurrentBird(), nullptr);
    EXPECT_EQ(popUp->CurrentBird()->Name(), "owned@150");
    EXPECT_EQ(popUp->CurrentBird()->Transform()->Parent(), popUp->m_birdParent.Get());
    EXPECT_TRUE(popUp->m_nextButton->GameObject()->ActiveSelf());
    loop.RunFrames(30, kFrame);

    // Collects the header after each of four clicks. Next goes to a, next to b, next wraps to a,
    // and previous wraps back to b.
    std::vector<std::string> headers;
    popUp->m_nextButton->PerformClick();
    headers.push_back(popUp->m_headerLabel->Text());
    // Checked before the label is used: it is a reference from the shipped template and would be
    // null if that lost it.
    ASSERT_TRUE(popUp->m_flockPowerLabel) << "the template's flock-power label";
    EXPECT_FALSE(popUp->m_flockPowerLabel->GameObject()->ActiveSelf()) << "hat a has no tiers";
    popUp->m_nextButton->PerformClick();
    headers.push_back(popUp->m_headerLabel->Text());
    EXPECT_TRUE(popUp->m_flockPowerLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(popUp->m_flockPowerLabel->Text(), "1.5");
    popUp->m_nextButton->PerformClick();
    headers.push_back(popUp->m_headerLabel->Text());
    popUp->m_previousButton->PerformClick();
    headers.push_back(popUp->m_headerLabel->Text());
    EXPECT_EQ(headers, (std::vector<std::string>{"hat a", "hat b", "hat a", "hat b"}));
    // Some frames pass before the children are counted, so that birds replaced by the clicks have
    // had time to go.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(popUp->m_birdParent->ChildCount(), 1) << "each hat replaces the bird before";
    popUp->Back();
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(stack->Find<GUIOfferSetCostumeInfoPopUp>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Offers {
namespace {

// Tests the choice of container type as a plain function, with no screen or engine objects. A
// reward that is not a hat gets the header with a shadow whatever it was asked for, except
// WithArt, which stays. A hat keeps the type asked for.
TEST(GUIOfferSetItemTest, ARewardThatIsNotAHatShowsItsHeaderWithAShadowUnlessShownAsArtOnly) {
    using Rewards::RewardContainerType;
    struct Case {
        RewardType reward;
        RewardContainerType asked;
        RewardContainerType shown;
    };
    const std::vector<Case> cases = {
        {RewardType::HardCurrency, RewardContainerType::WithArtSidewaysAndSideNumber,
         RewardContainerType::WithArtAndLowerHeaderNumberShadow},
        {RewardType::HardCurrency, RewardContainerType::WithArt, RewardContainerType::WithArt},
        {RewardType::Costume, RewardContainerType::WithArtAndLowerHeaderNumberKeyCostume,
         RewardContainerType::WithArtAndLowerHeaderNumberKeyCostume},
        {RewardType::Costume, RewardContainerType::WithArtSidewaysAndSideNumber,
         RewardContainerType::WithArtSidewaysAndSideNumber},
    };
    for (const Case& c : cases) {
        const StoreTesting::PlainReward reward(c.reward, 1);
        EXPECT_EQ(GUIOfferSetItem::ContainerTypeFor(reward, c.asked), c.shown)
            << static_cast<int>(c.reward) << " asked " << static_cast<int>(c.asked);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Offers {
namespace {

// Opens the kinds it knows; any other name fails the launch, as the application's launcher does.
class InfoPopups final : public Social::ISimpleInfoPopupLauncher {
public:
    // An unknown kind gives back a task that has failed instead of throwing from the call, so the
    // caller meets the error when it awaits. A known kind is recorded as "type|key|title" for a
    // single comparison.
    Runtime::Task<void> Launch(std::string popupType, std::string analyticsKey, std::string headerLocaKey) override {
        if (popupType != "OfferSetInfo")
            return Runtime::FromException<void>(std::make_exception_ptr(
                Runtime::ArgumentException("No info popup type is named " + popupType, "popupType")));
        launched.push_back(popupType + "|" + analyticsKey + "|" + headerLocaKey);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> launched;
};

// Records the amounts of the rewards it is shown, as a reward container's display setter.
class ShownRewards final : public KXBehaviour, public Rewards::Screens::IRewardContainerDisplaySetter {
public:
    // Each call adds an entry, so showing a reward twice is visible. A null reward is recorded as
    // -1, which no amount used here equals.
    void Show(Rewards::RewardPtr reward) override { amounts.push_back(reward ? reward->Amount() : -1); }
    std::vector<int32_t> amounts;
};

// The shipped multi-offer screen on the same popup stack and services as the set screen, opened by
// the opener with UseNewTripleOfferPopup on.
class MultiOfferScreenTest : public GUIOfferSetScreenTest {
protected:
    // The base constructor has already registered the service bundle, so this one adds the
    // multi-offer services to that same object and then replaces the opener.
    MultiOfferScreenTest() {
        RegisterMultiOfferScreenSceneComponents();
        auto located = ::ServiceLocator<OlderOfferScreenServices>::Service();
        // The base's OfferSet function is captured by copy, so the multi-offer services start from
        // the same shelf, rewards and surroundings as the set screen.
        located->MultiOffer = [this, setServices = located->OfferSet] {
            MultiOfferScreenServices services;
            services.Set = setServices();
            // The capture copies the old CreateIcon before the assignment replaces it. Calling the
            // member from inside the new function would make it call itself without end.
            services.Set.Items.CreateIcon = [create = services.Set.Items.CreateIcon](const Rewards::RewardPtr& reward,
                                                                                     Rewards::RewardContainerType type,
                                                                                     const std::string& label) {
                Engine::GameObject* icon = create(reward, type, label);
                // Puts a recorder on each icon. The screen finds it as a display setter, which
                // shows whose reward reached which icon.
                if (icon != nullptr) icon->AddComponent<ShownRewards>();
                return icon;
            };
            services.InfoPopups = infoPopups;
            services.ShortAmount = [](int32_t amount) { return "short " + std::to_string(amount); };
            services.HatName = [](const Costumes::CostumePartId& part) { return "hat " + part.SetId; };
            // Counts the saves and writes nothing; a claim that was not followed by a save would
            // leave this at 0.
            services.Save = [this] { ++saves; };
            return services;
        };
        OfferScreenOpener::Services services;
        services.FactoryServices = [] { return OfferScreenFactory::Services{}; };
        services.UICore = core;
        services.UseNewOfferPopup = [] { return true; };
        // Reads the field at each call, so a test can switch the screen kind after the fixture has
        // been built.
        services.UseNewTripleOfferPopup = [this] { return tripleOn; };
        services.OfferOrigin = [](IAPScreenEntryPointType, const std::string& id) { return "origin-" + id; };
        opener = std::make_shared<OfferScreenOpener>(std::move(services));
    }
    // Works like the base's Open but looks for the multi-offer screen, and gives null when the
    // older one was opened. The multiPopupMode flag tells the screen that it is a page of the
    // selection popup.
    MultiOfferScreenView* OpenMulti(bool multiPopupMode = false) {
        set = offers.Make<OfferSet>(setTemplate);
        controller->AddOffer(set);
        for (const std::string& id : claimedBefore) set->Claim(id);
        runner = Engine::GameObject::Create("Runner")->AddComponent<GUIOfferSetScreenTestsRunner>();
        runner->StartCoroutine(opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set,
                                                               nullptr, nullptr, multiPopupMode,
                                                               WhenScreenCreated([this] { ++created; })));
        loop.RunFrames(10, kFrame);
        return stack->Find<MultiOfferScreenView>();
    }
    // Goes back and runs the frames that closing needs, so the next line of a test can look at the
    // final state.
    void Close(MultiOfferScreenView* screen) {
        screen->Back();
        loop.RunFrames(30, kFrame);
    }

    std::shared_ptr<InfoPopups> infoPopups = std::make_shared<InfoPopups>();
    bool tripleOn = true;
    int saves = 0;
};

// Opens a set that is not chained with the triple switch on and then off. Exactly one of the two
// screens must be on the stack each time, and the created callback must come once.
TEST_F(MultiOfferScreenTest, TheTripleSwitchPicksTheMultiOfferScreenElseTheOlderSetScreen) {
    struct Case {
        bool tripleOn;
        bool chained;
        bool multiOffer;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}}) {
        tripleOn = c.tripleOn;
        setTemplate->IsChainedOffer = c.chained;
        created = 0;
        OpenMulti();
        MultiOfferScreenView* multi = stack->Find<MultiOfferScreenView>();
        GUIOfferSetScreen* older = stack->Find<GUIOfferSetScreen>();
        EXPECT_EQ(multi != nullptr, c.multiOffer) << c.tripleOn << c.chained;
        EXPECT_EQ(older != nullptr, !c.multiOffer) << c.tripleOn << c.chained;
        EXPECT_EQ(created, 1);
        if (multi) Close(multi);
        if (older) {
            older->Back();
            loop.RunFrames(30, kFrame);
        }
        // The closed screen no longer pins the set, so it can be removed here. Otherwise the next
        // round would start with two active sets.
        controller->RemoveOffer(set);
    }
}

// The opener first makes the screen, then calls back and waits for the returned task before
// showing it. Both screen kinds are tried, since they differ in whether there is a presenter to
// hand over.
TEST_F(MultiOfferScreenTest, TheCreatedCallbackGetsThePresenterAndTheScreenShowsOnlyOnceItAnswers) {
    for (bool triple : {true, false}) {
        tripleOn = triple;
        set = offers.Make<OfferSet>(setTemplate);
        controller->AddOffer(set);
        std::vector<std::shared_ptr<IOfferScreenPresenter>> told;
        // The callback holds a copy of this source, yet completing the original below releases the
        // waiting opener, because the copies share one task.
        Runtime::TaskCompletionSource<void> answer;
        runner = Engine::GameObject::Create("Runner")->AddComponent<GUIOfferSetScreenTestsRunner>();
        runner->StartCoroutine(
            opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set, nullptr, nullptr, true,
                                            [&told, answer](std::shared_ptr<IOfferScreenPresenter> presenter) {
                                                told.push_back(std::move(presenter));
                                                return answer.Task();
                                            }));
        loop.RunFrames(10, kFrame);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0] != nullptr, triple) << "the older set screen has no presenter";
        // Returns the common base type, so the same checks serve both screen classes.
        const auto shownScreen = [&]() -> UI::GUIFullscreenPopup* {
            if (triple) return stack->Find<MultiOfferScreenView>();
            return stack->Find<GUIOfferSetScreen>();
        };
        // Ten frames have already passed, so the screen is held back by the unanswered task and
        // not merely slow.
        EXPECT_EQ(shownScreen(), nullptr) << "made, waiting for the answer";
        answer.TrySetResult();
        loop.RunFrames(10, kFrame);
        UI::GUIFullscreenPopup* screen = shownScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsOpen());
        screen->Back();
        loop.RunFrames(30, kFrame);
        controller->RemoveOffer(set);
    }
}

// With a null callback there is nothing to wait for, but the screen must still not appear in the
// same frame.
TEST_F(MultiOfferScreenTest, WithoutACreatedCallbackTheScreenShowsOneFrameAfterItIsMade) {
    set = offers.Make<OfferSet>(setTemplate);
    controller->AddOffer(set);
    runner = Engine::GameObject::Create("Runner")->AddComponent<GUIOfferSetScreenTestsRunner>();
    runner->StartCoroutine(opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set, nullptr,
                                                           nullptr, true, nullptr));
    // No frame has run since StartCoroutine, so this sees the state right after the coroutine's
    // first step.
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr) << "made, not shown yet";
    // Exactly one frame: running more would hide a screen that came up late.
    loop.RunFrames(1, kFrame);
    MultiOfferScreenView* screen = stack->Find<MultiOfferScreenView>();
    ASSERT_NE(screen, nullptr) << "shown on the next frame";
    EXPECT_TRUE(screen->IsOpen());
    Close(screen);
}

// One pass over everything the multi-offer screen fills in for a normal set, and over what it
// reports and releases when it closes.
TEST_F(MultiOfferScreenTest, OpeningShowsTheItemsBadgesAndPrizeAndClosingReportsAndLetsGo) {
    // Product 0 with value 3 gets a "3x" badge. Product 1 with value 1 gets none, and product 2
    // keeps the template's default and also has none.
    setTemplate->Products[0].ValueAmount = 3;
    setTemplate->Products[1].ValueAmount = 1;
    setTemplate->CompletionPrize = GUIOfferSetScreenTestsFeature(10000);
    claimedBefore = {"p1"};
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(Pinned());
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(surroundings->gemsBar, 1);
    EXPECT_EQ(screen->m_titleLabel->Text(), "<Template-Offer-Title>");
    EXPECT_EQ(screen->m_completionLabel->Text(), "<Template-Offer-Jackpot>");
    EXPECT_NE(screen->m_offerTimeLeftLabel->Text().find("<Daily-Quests-Popup-Time-Left> "), std::string::npos);
    EXPECT_TRUE(Shown(screen->m_backgroundVignette)) << "shown alone";
    ASSERT_TRUE(screen->m_paymentServiceActUrlButton);
    EXPECT_NE(screen->m_paymentServiceActUrlButton->EnabledButtonImpl(), nullptr) << "the link is bound";

    ASSERT_EQ(screen->Items().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GUIOfferSetItem* item = screen->Items()[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GameObject()->Transform()->Parent(), screen->m_offerParents[i].Get());
        EXPECT_EQ(Shown(item->m_discountContainer), i == 0) << "a badge only above a value of 1";
        // Claiming p1 marks that item alone; in a choice set the same claim would disable the
        // others too.
        EXPECT_EQ(item->Purchased(), i == 1) << "a normal set keeps the others buyable";
    }
    EXPECT_NE(screen->Items()[0]->m_discountLabel->Text().find("3x"), std::string::npos)
        << screen->Items()[0]->m_discountLabel->Text();

    // Not a hat: its amount in the short form, no hat look.
    EXPECT_EQ(screen->m_completionPrizeAmountLabel->Text(), "short 10000");
    // The label is a component, so its object is wrapped in a reference for Shown. A missing label
    // becomes an empty reference and fails the check instead of crashing.
    EXPECT_TRUE(Shown(screen->m_completionPrizeAmountLabel.Get()
                          ? Engine::Ref<Engine::GameObject>(screen->m_completionPrizeAmountLabel->GameObject())
                          : Engine::Ref<Engine::GameObject>()));
    EXPECT_EQ(screen->m_completionPrizeIconParent->ChildCount(), 1);
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_completionCostumeInfoButton->GameObject())));
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_costumeRewardParent->GameObject())));
    // The prize's display setters are shown the prize; the items' containers keep their own rewards.
    auto* prizeSetter = screen->m_completionPrizeIconParent->GetChild(0)->GameObject()->GetComponent<ShownRewards>();
    ASSERT_NE(prizeSetter, nullptr);
    // One entry of 10000 means that the setter was shown the prize exactly once.
    EXPECT_EQ(prizeSetter->amounts, std::vector<int32_t>{10000});
    size_t itemSetters = 0;
    for (const auto& item : screen->Items())
        for (ShownRewards* setter : item->GameObject()->GetComponentsInChildren<ShownRewards>(true)) {
            // Counted so that the check after the loop can prove there were setters to look at; an
            // empty loop would pass without testing anything.
            ++itemSetters;
            EXPECT_TRUE(setter->amounts.empty()) << "an item's reward shown the prize";
        }
    EXPECT_GT(itemSetters, 0u);

    Close(screen);
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr);
    ASSERT_EQ(closed->size(), 1u);
    EXPECT_EQ((*closed)[0].AnalyticsPopupId, "SpecialOffer");
    EXPECT_EQ((*closed)[0].AnalyticsOrigin, "origin-trio");
    EXPECT_EQ(surroundings->gemsBar, 0);
    EXPECT_FALSE(Pinned());
}

// The multi-offer form of the same rule as on the set screen: the prize routine begins on opening,
// and leaving early gives and claims nothing.
TEST_F(MultiOfferScreenTest, ASetWithEveryProductClaimedOpensThePrizeScreenAtOnceAndLeavingEndsIt) {
    claimedBefore = {"p0", "p1", "p2"};
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->PrizeRoutineRunning());
    EXPECT_FALSE(screen->InteractionAllowed());
    auto celebrations = screen->GameObject()->GetComponentsInChildren<GUIOfferSetPrizeCompletionScreen>(true);
    ASSERT_EQ(celebrations.size(), 2u) << "the template and the prize screen made from it";
    // The template stays inactive, so the active last entry is the copy now playing.
    EXPECT_TRUE(celebrations.back()->GameObject()->ActiveSelf());
    EXPECT_TRUE(rewardSystem->handouts.empty()) << "the prize waits for the celebration";

    screen->SetInteractionAllowed(true);
    Close(screen);
    // Runs on well after the close, so a routine left behind would have reached the prize by this
    // point.
    loop.RunFrames(400, kFrame);
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr);
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_FALSE(set->IsPrizeClaimed());
}

// Changes two things at once, a hat as the prize and the selection mode. The first swaps the
// amount for a name and an info button, and the second turns off the parts that belong to a screen
// shown alone.
TEST_F(MultiOfferScreenTest, AHatPrizeShowsItsNameAndInfoButtonAndHidesTheHeroInMultiPopupMode) {
    setTemplate->CompletionPrize = GUIOfferSetScreenTestsHat("crown");
    MultiOfferScreenView* screen = OpenMulti(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shown(screen->m_backgroundVignette)) << "one page of the selection";
    // The background parts are off because the pages of the selection lie side by side, and each
    // page would otherwise bring its own.
    EXPECT_FALSE(Shown(screen->m_backgroundCollider));
    EXPECT_EQ(screen->m_completionPrizeCostumeNameLabel->Text(), "hat crown");
    EXPECT_TRUE(Shown(Engine::Ref<Engine::GameObject>(screen->m_completionCostumeInfoButton->GameObject())));
    EXPECT_TRUE(Shown(Engine::Ref<Engine::GameObject>(screen->m_costumeRewardParent->GameObject())));
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_heroImage->GameObject())));
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_completionPrizeAmountLabel->GameObject())))
        << "no amount for a hat";
    EXPECT_EQ(screen->m_costumeRewardParent->ChildCount(), 2) << "the name and the hat's art";
    Close(screen);
}

// In a choice set the player takes one product. After p0 the other two lose their buy button but
// get no check mark, and the prize area gives way to the choice subtitle.
TEST_F(MultiOfferScreenTest, AChoiceSetWithAProductClaimedDisablesTheOthersAndShowsNoPrize) {
    setTemplate->IsChoiceOffer = true;
    claimedBefore = {"p0"};
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Items().size(), 3u);
    // Starts at 1 because item 0 is the claimed one, which is checked after the loop.
    for (size_t i = 1; i < 3; ++i) {
        GUIOfferSetItem* item = screen->Items()[i].Get();
        EXPECT_FALSE(item->m_buyButton->GameObject()->ActiveSelf()) << "disabled " << i;
        EXPECT_FALSE(Shown(item->m_purchasedCheckMark)) << "disabled, not bought " << i;
    }
    EXPECT_TRUE(Shown(screen->Items()[0]->m_purchasedCheckMark));
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_completionPrizeIconParent->GameObject())));
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_completionLabel->GameObject())));
    EXPECT_TRUE(Shown(Engine::Ref<Engine::GameObject>(screen->m_choiceOfferTitleLabel->GameObject())));
    EXPECT_EQ(screen->m_choiceOfferTitleLabel->Text(), "<ChoiceOffer-Subtitle>");
    EXPECT_FALSE(screen->PrizeRoutineRunning());
    EXPECT_TRUE(rewardSystem->handouts.empty());
    Close(screen);
}

// Buys the last product twice. The first purchase fails at once and must leave the screen deaf to
// later completions. The second is held open, so its completion arrives while the screen listens
// and leads to the prize.
TEST_F(MultiOfferScreenTest, BuyingTheLastProductHandsOutThePrizeAfterTheContentThenGreysTheIcon) {
    claimedBefore = {"p0", "p1"};
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    GUIOfferSetItem* last = screen->Items()[2].Get();
    std::shared_ptr<UI::UIOperation> pressed = last->BuyClicked(*last);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(shelf->bought, std::vector<std::string>{"pack.2"});
    EXPECT_EQ(OfferPurchaseIntent::GetOfferProductId(), "p2");

    // The purchase fails at the store: the screen stays as it was and hears no completion after.
    loop.RunFrames(5, kFrame);
    // The right product but the wrong moment: the failed purchase has already ended, so this event
    // belongs to nobody on the screen.
    events->Send(Completed("pack.2"));
    EXPECT_TRUE(screen->InteractionAllowed()) << "heard only while its purchase runs";

    // From here a press stays running until the test completes the hold, which gives the events
    // below a purchase to belong to.
    shelf->hold.emplace();
    pressed = last->BuyClicked(*last);
    loop.RunFrames(2, kFrame);
    events->Send(Completed("pack.1"));
    EXPECT_TRUE(screen->InteractionAllowed()) << "another product's completion is ignored";
    set->Claim("p2");  // the delivery claims it
    events->Send(Completed("pack.2"));
    EXPECT_FALSE(screen->InteractionAllowed()) << "blocked while the rewards are shown";
    // The store answers only after the completion event, so the screen has to cope with the
    // delivery arriving first.
    shelf->hold->TrySetResult(Player::PurchaseStatus::Success);
    // The icons made by the fixture are bare objects. A sprite is added before the routine gets to
    // the greying, so that there is a colour to read.
    auto* icon =
        screen->m_completionPrizeIconParent->GetChild(0)->GameObject()->AddComponent<Engine::Widgets::Sprite>();
    loop.RunFrames(400, kFrame);
    EXPECT_TRUE(last->Purchased());
    // One handout, the prize. The bought product has no delivery record in this test, so its
    // content is not handed out.
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::OfferSetBonus);
    EXPECT_EQ(rewardSystem->handouts[0].rewards[0]->Amount(), 250);
    EXPECT_TRUE(set->IsPrizeClaimed());
    EXPECT_FLOAT_EQ(icon->Color().r, 0.5f) << "greyed once the prize is handed out";
    EXPECT_FALSE(Shown(Engine::Ref<Engine::GameObject>(screen->m_offerTimeLeftLabel->GameObject())));
    EXPECT_TRUE(screen->InteractionAllowed());
    Close(screen);
    EXPECT_EQ(rewardSystem->handouts.size(), 1u);
}

// Presses a product that the store does not know. Its gems are added, the claim is recorded and
// the state is saved, each of them once, however often it is pressed.
TEST_F(MultiOfferScreenTest, AFreeProductIsClaimedAndSavedSoItCannotBeTakenAgain) {
    // The id must stay off the shelf; adding it there would turn this into a normal purchase.
    setTemplate->Products[1].ProductId = "pack.free";  // no store product: the free claim
    setTemplate->Products[1].PrimaryGemAmount = 40;
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    GUIOfferSetItem* item = screen->Items()[1].Get();
    // The last argument is the product's place in the set, so the claim must appear at index 1.
    screen->OnBuyOfferSetItem(*item, set->Products()[1], 1);
    EXPECT_EQ(surroundings->gemsAdded, 40);
    EXPECT_EQ(set->Claimed(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(saves, 1);
    // A second press while it is still there grants nothing more.
    screen->SetInteractionAllowed(true);
    // Interaction was given back first, so a refusal here must come from the claim and not from
    // blocked input.
    screen->OnBuyOfferSetItem(*item, set->Products()[1], 1);
    EXPECT_EQ(surroundings->gemsAdded, 40);
    EXPECT_EQ(saves, 1);
    loop.RunFrames(400, kFrame);
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr) << "the free claim closes the screen";
}

// An ad product goes through BuyClicked like a paid one, but its press grants 25 gems and claims
// the product on the spot, with no purchase at the shelf.
TEST_F(MultiOfferScreenTest, AnAdProductShowsItsUnavailableButtonAndItsPressGrantsAndClaimsWithoutAVideo) {
    setTemplate->Products[0].AllowPaymentWithAds = true;
    setTemplate->Products[0].PrimaryGemAmount = 25;
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    GUIOfferSetItem* item = screen->Items()[0].Get();
    EXPECT_TRUE(Shown(item->m_adsButtonContainer));
    EXPECT_TRUE(Shown(item->m_adsUnavailableButton)) << "no ads in this edition";
    item->BuyClicked(*item);
    // Checked without running a frame, so the grant and the claim both happen within the press
    // itself.
    EXPECT_EQ(surroundings->gemsAdded, 25);
    EXPECT_TRUE(set->Claimed()[0]);
    EXPECT_TRUE(shelf->bought.empty()) << "nothing is bought at the store";
    loop.RunFrames(400, kFrame);
    EXPECT_TRUE(item->Purchased());
    EXPECT_TRUE(screen->InteractionAllowed());
    Close(screen);
}

// Runs one content panel on its own with a handout that must fail. The panel still has to call its
// done function, because whoever opened it waits for that before allowing input again.
TEST_F(MultiOfferScreenTest, ASetPanelWhoseHandoutFailsStillReportsDoneSoTheScreenIsNotLeftBusy) {
    MultiOfferScreenView* screen = OpenMulti();
    ASSERT_NE(screen, nullptr);
    // Works on a copy placed under the screen, so the shipped template stays unchanged. The copy
    // is switched on afterwards, since its template may be inactive.
    Engine::GameObject* made =
        Engine::Object::Instantiate(screen->m_rewardContentTemplate->GameObject(), screen->Transform());
    made->SetActive(true);
    auto* panel = made->GetComponent<GUIFeatureOfferSetContentReward>();
    ASSERT_NE(panel, nullptr);
    FeatureOfferContentServices services;
    services.RewardSystem = rewardSystem;
    services.RewardFactory = factory;
    // Answers that no id is a store product, which sends the panel down the path that does not
    // wait for a delivery record.
    services.IsStoreProduct = [](const std::string&) { return false; };
    services.Delay = [this](float seconds, Runtime::CancellationToken token) {
        return surroundings->Delay(seconds, std::move(token));
    };
    panel->SetServices(std::move(services));
    // Gems on a product that is not a store product need the application's reward factory, which
    // this test has none of: the handout throws.
    OfferProduct product = set->Products()[0];
    // The copy of the product is changed, not the one in the set, so the screen behind it keeps
    // its own content.
    product.PrimaryGemAmount = 30;
    int done = 0;
    // Must be in place before Init, as it has to be listening when the failure is logged.
    TestSupport::ExpectLoggedErrors expected("the set product's handout failed");
    // Counts the calls instead of setting a flag, so that reporting done twice would fail as well.
    panel->Init(product, set, Rewards::RewardModels::RewardSource::OfferSet, nullptr, {}, {}, [&done] { ++done; });
    loop.RunFrames(200, kFrame);
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_EQ(done, 1) << "done once, after the failure";
    Close(screen);
}

// Opens the screen twice with different popup names. The known one must reach the launcher with
// its key and title. The other fails in the launcher, and the screen must log that failure and
// stay usable.
TEST_F(MultiOfferScreenTest, TheInfoButtonLaunchesAKnownKindAndAnUnknownNameLogsAndOpensNothing) {
    for (const std::string name : {"OfferSetInfo", "Runtime::Anything"}) {
        setTemplate->InfoPopupName = name;
        setTemplate->InfoPopupTitle = "Info-Title";
        setTemplate->InfoPopupAnalyticsEvent = "info_event";
        infoPopups->launched.clear();
        EngineTests::LogCapture logs;
        // Optional because the error is expected in the second round alone; in the first round an
        // error should count as unexpected.
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        if (name != "OfferSetInfo") expected.emplace("was not opened");
        MultiOfferScreenView* screen = OpenMulti();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Shown(Engine::Ref<Engine::GameObject>(screen->m_infoButton->GameObject())));
        screen->m_infoButton->PerformClick();
        loop.RunFrames(2, kFrame);
        if (name == "OfferSetInfo") {
            // The launcher joins type, analytics key and title with bars, so this one string
            // checks all three and their order.
            EXPECT_EQ(infoPopups->launched, std::vector<std::string>{"OfferSetInfo|info_event|Info-Title"});
        } else {
            EXPECT_TRUE(infoPopups->launched.empty());
            EXPECT_TRUE(logs.Contains(Engine::LogType::Error, "was not opened")) << name;
        }
        Close(screen);
        // Takes the set out again so that the next round opens with a single active set.
        controller->RemoveOffer(set);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Offers {
namespace {

// The shipped chained screen, opened by the opener for a chained set of eight steps.
class ChainedOffersScreenTest : public GUIOfferSetScreenTest {
protected:
    // Extends the base bundle with the chained services, installs an opener that knows the event
    // manager and replaces the three-product template with a chain of eight.
    ChainedOffersScreenTest() {
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        RegisterChainedOffersScreenSceneComponents();
        auto located = ::ServiceLocator<OlderOfferScreenServices>::Service();
        // Builds on a copy of the base's OfferSet function, so shelf, surroundings and reward
        // fakes are shared with the other screens.
        located->ChainedOffer = [this, setServices = located->OfferSet] {
            ChainedOffersScreenServices services;
            services.Set = setServices();
            // Keeps the kind of change next to the amount, because a chained offer's gems must be
            // booked under their own kind.
            services.AddGems = [this](int32_t gems, Player::InventoryChangeType type) {
                gemChanges.emplace_back(gems, type);
            };
            services.Save = [this] { ++saves; };
            return services;
        };
        OfferScreenOpener::Services services;
        services.FactoryServices = [] { return OfferScreenFactory::Services{}; };
        services.UICore = core;
        // Unlike the other fixtures, this one gives the opener the event manager: for a chained
        // set it is the opener that reports the popup as shown and closed.
        services.Events = events;
        services.UseNewOfferPopup = [] { return true; };
        services.UseNewTripleOfferPopup = [] { return true; };
        services.OfferOrigin = [](IAPScreenEntryPointType, const std::string& id) { return "origin-" + id; };
        opener = std::make_shared<OfferScreenOpener>(std::move(services));
        // Makes step1 to step8 with the store ids chain.1 to chain.8. The ids count from 1 while
        // items and claims are indexed from 0, so step3 is index 2.
        std::vector<OfferProduct> products(8);
        for (size_t i = 0; i < products.size(); ++i) {
            products[i].Id = "step" + std::to_string(i + 1);
            products[i].ProductId = "chain." + std::to_string(i + 1);
            products[i].FeaturesGranted = {GUIOfferSetScreenTestsFeature(5)};
            shelf->Add(products[i].ProductId, "0,99");
        }
        setTemplate = Tests::SetTemplate("chain", products);
        setTemplate->IsChainedOffer = true;
        setTemplate->Duration = 600;
    }
    // Works like Open, but returns the chained screen. Claims in claimedBefore should follow the
    // chain from its start, so that the next unclaimed step is the active one.
    ChainedOffersScreenView* OpenChain() {
        set = offers.Make<OfferSet>(setTemplate);
        controller->AddOffer(set);
        for (const std::string& id : claimedBefore) set->Claim(id);
        runner = Engine::GameObject::Create("Runner")->AddComponent<GUIOfferSetScreenTestsRunner>();
        runner->StartCoroutine(opener->OpenOfferSetScreenAsync(false, IAPScreenEntryPointType::SpecialOffer, set,
                                                               nullptr, nullptr, false,
                                                               WhenScreenCreated([this] { ++created; })));
        loop.RunFrames(10, kFrame);
        return stack->Find<ChainedOffersScreenView>();
    }
    // Lists the steps' states in order for a single comparison. A missing item is reported as
    // Locked, so a test that cares about existence must look at the item itself.
    static std::vector<ChainedOfferStepState> Looks(const ChainedOffersScreenView& screen) {
        std::vector<ChainedOfferStepState> looks;
        for (const auto& item : screen.Items())
            looks.push_back(item ? item->LookState() : ChainedOfferStepState::Locked);
        return looks;
    }
    // Reads x alone, which is enough as long as a card is scaled evenly.
    static float Scale(const GUIChainedOfferItem& item) { return item.m_content->LocalScale().x; }

    std::vector<std::pair<int32_t, Player::InventoryChangeType>> gemChanges;
    int saves = 0;
};

using S = ChainedOfferStepState;

// With two steps claimed the third is active and the rest stay locked. The test also presses a
// locked step and checks the events sent around the visit.
TEST_F(ChainedOffersScreenTest, EightStepsWithTwoBoughtOpenFocusedOnTheThirdAndTheOpenerReportsTheClose) {
    claimedBefore = {"step1", "step2"};
    // This recorder must exist before OpenChain, or the shown event would already have passed.
    auto popupsShown = events->Record<UI::PopupShownEvent>();
    ChainedOffersScreenView* screen = OpenChain();
    ASSERT_NE(screen, nullptr) << "a chained set always opens the chained screen";
    ASSERT_EQ(popupsShown->size(), 1u);
    EXPECT_EQ((*popupsShown)[0].AnalyticsPopupId, "SpecialOffer");
    EXPECT_EQ((*popupsShown)[0].AnalyticsPopupState, "chain");
    EXPECT_EQ((*popupsShown)[0].AnalyticsEntryPoint, "origin-chain");
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Pinned());
    EXPECT_EQ(Looks(*screen),
              (std::vector<S>{S::Bought, S::Bought, S::Active, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked}));
    // Only the active card is enlarged, which is how the focused step stands out from its locked
    // neighbour at 1.0.
    EXPECT_FLOAT_EQ(Scale(*screen->Items()[2]), GUIChainedOfferItem::ACTIVE_SCALE_FACTOR);
    EXPECT_FLOAT_EQ(Scale(*screen->Items()[3]), 1.0f);
    EXPECT_TRUE(Shown(screen->Items()[0]->m_purchasedCheck));
    EXPECT_TRUE(Shown(screen->Items()[3]->m_lock));
    EXPECT_FALSE(Shown(screen->Items()[2]->m_lock));
    // The index counts from 0, so 2 is the third step.
    EXPECT_EQ(screen->FocusedStep(), std::optional<size_t>(2));
    EXPECT_EQ(screen->m_subtitleLabel->Text(), "<ChainOffers-Subtitle>");
    EXPECT_EQ(screen->Items()[2]->m_priceLabel->Text(), "0,99");
    ASSERT_TRUE(screen->m_paymentServiceActUrlButton);
    EXPECT_NE(screen->m_paymentServiceActUrlButton->EnabledButtonImpl(), nullptr) << "the link is bound";

    // A locked step's press buys nothing.
    GUIChainedOfferItem* locked = screen->Items()[5].Get();
    // A locked item does have a press handler, so the screen itself must refuse the press by the
    // step's state.
    locked->BuyClicked(*locked);
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(shelf->bought.empty());
    EXPECT_EQ(locked->LookState(), S::Locked);

    screen->Back();
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(stack->Find<ChainedOffersScreenView>(), nullptr);
    ASSERT_EQ(closed->size(), 1u) << "sent once, by the opener after the close";
    EXPECT_EQ((*closed)[0].AnalyticsPopupId, "SpecialOffer");
    EXPECT_EQ((*closed)[0].AnalyticsPopupState, "chain");
    EXPECT_EQ((*closed)[0].AnalyticsOrigin, "origin-chain");
    EXPECT_FALSE(Pinned());
    EXPECT_EQ(surroundings->gemsBar, 0);
}

// The buy button is switched off during a purchase. This checks that it comes back on both ways a
// purchase can end without a buy: after a wait and at once.
TEST_F(ChainedOffersScreenTest, AFailedOrCancelledPurchaseTurnsTheStepsBuyButtonBackOn) {
    claimedBefore = {"step1", "step2"};
    ChainedOffersScreenView* screen = OpenChain();
    ASSERT_NE(screen, nullptr);
    GUIChainedOfferItem* step = screen->Items()[2].Get();
    // Ended by the store while the screen waits, and refused at once.
    for (bool held : {true, false}) {
        // A new source for each held purchase; the one completed in an earlier round would end the
        // new purchase immediately.
        if (held) shelf->hold.emplace();
        else shelf->hold.reset();
        step->BuyClicked(*step);
        loop.RunFrames(2, kFrame);
        if (held) {
            // Visible in the held round alone; without a hold the purchase may already be over
            // after these two frames.
            EXPECT_FALSE(step->BuyColliderEnabled()) << "off while the purchase runs";
            shelf->hold->TrySetResult(Player::PurchaseStatus::Failed);
        }
        loop.RunFrames(5, kFrame);
        EXPECT_TRUE(step->BuyColliderEnabled()) << "back on once it ended unbought, held " << held;
        EXPECT_EQ(step->LookState(), S::Active);
        EXPECT_FALSE(set->Claimed()[2]);
    }
    // Two presses led to two purchases, so the button was really usable again and not just shown
    // as on.
    EXPECT_EQ(shelf->bought.size(), 2u);
    screen->Back();
    loop.RunFrames(30, kFrame);
}

// Follows one step from active to bought, with the next step unlocking. Index 2 shrinks back to
// 1.0, index 3 grows to the active scale, and the focus moves on by one.
TEST_F(ChainedOffersScreenTest, BuyingTheActiveStepMarksItBoughtMovesTheRowAndUnlocksTheNext) {
    claimedBefore = {"step1", "step2"};
    ChainedOffersScreenView* screen = OpenChain();
    ASSERT_NE(screen, nullptr);
    GUIChainedOfferItem* step = screen->Items()[2].Get();
    // Keeps the purchase running, so that the completion events below arrive while the screen is
    // listening for them.
    shelf->hold.emplace();
    step->BuyClicked(*step);
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(OfferPurchaseIntent::GetOfferProductId(), "step3");
    // The id chain.5 is in the set as well, so the screen has to compare with the product being
    // bought, not just with its own products.
    events->Send(Completed("chain.5"));
    EXPECT_TRUE(screen->InteractionAllowed()) << "another product's completion is ignored";
    set->Claim("step3");  // the delivery claims it
    events->Send(Completed("chain.3"));
    EXPECT_FALSE(screen->InteractionAllowed());
    shelf->hold->TrySetResult(Player::PurchaseStatus::Success);
    // More frames than for a set screen, as the handout is followed by moving the row, the unlock
    // and the scale tweens.
    loop.RunFrames(600, kFrame);
    EXPECT_FALSE(screen->UnlockRunning());
    EXPECT_EQ(Looks(*screen),
              (std::vector<S>{S::Bought, S::Bought, S::Bought, S::Active, S::Locked, S::Locked, S::Locked, S::Locked}));
    // Compared with a tolerance because the value is the end of a tween. On opening, the scale was
    // compared as an exact float.
    EXPECT_NEAR(Scale(*screen->Items()[2]), 1.0f, 1e-4);
    EXPECT_NEAR(Scale(*screen->Items()[3]), GUIChainedOfferItem::ACTIVE_SCALE_FACTOR, 1e-4);
    EXPECT_TRUE(Shown(screen->Items()[3]->m_activeCardEffect)) << "after its scale tween";
    EXPECT_EQ(screen->FocusedStep(), std::optional<size_t>(3));
    EXPECT_TRUE(screen->InteractionAllowed());
    screen->Back();
    loop.RunFrames(30, kFrame);
}

// The ledger's section in memory.
class Deliveries final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    // Returns the same shared object at each call, so what the ledger writes is there when it
    // reads again.
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// The lock's controller: "Unlock" leads from its idle state to "Unlocking".
constexpr const char* kLockController = R"({
  "parameters": [{"name": "Unlock", "type": "Trigger"}],
  "clips": [{"name": "Still", "length": 0.2, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Locked",
    "states": [{"name": "Locked", "clip": "Still"}, {"name": "Unlocking", "clip": "Still"}],
    "transitions": [{"from": "Locked", "to": "Unlocking", "conditions": [{"parameter": "Unlock", "mode": "If"}]}]}]
})";

// A bought step is handed out against its delivery record, as a paid chained offer, and the next
// step's lock plays its unlock.
TEST_F(ChainedOffersScreenTest, APaidStepHandsOutItsDeliveryAsAPaidChainedOfferAndTheNextLockPlaysUnlock) {
    auto deliveries = std::make_shared<Deliveries>();
    auto ledger = std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
        deliveries, std::make_shared<Commons::ServerTime::MockServerTime>(0));
    // Changes the registered bundle before the screen is opened; a screen that is already open
    // would keep the services it was given.
    auto located = ::ServiceLocator<OlderOfferScreenServices>::Service();
    // Captures the former function by copy before it is replaced, then adds the ledger to what
    // that function returns.
    located->ChainedOffer = [ledger, chained = located->ChainedOffer] {
        ChainedOffersScreenServices services = chained();
        services.Set.Content.Ledger = ledger;
        return services;
    };
    claimedBefore = {"step1", "step2"};
    ChainedOffersScreenView* screen = OpenChain();
    ASSERT_NE(screen, nullptr);
    auto lock = Engine::RuntimeAnimatorController::Parse(kLockController, "Lock");
    // Gives the same controller to the next step's lock and to the one after it. The second serves
    // as a control that must stay in its idle state.
    for (size_t i : {3u, 4u}) {
        ASSERT_TRUE(screen->Items()[i]->m_lockAnimator);
        screen->Items()[i]->m_lockAnimator->SetController(lock);
    }
    GUIChainedOfferItem* step = screen->Items()[2].Get();
    shelf->hold.emplace();
    step->BuyClicked(*step);
    loop.RunFrames(2, kFrame);
    Store::Billing::DeliveredPurchase delivery;
    delivery.ReceiptId = "r3";
    delivery.ProductId = "chain.3";
    delivery.DisplayGroup = Configuration::ProductDisplayGroup::Offer;
    // Recorded before the completion event is sent, so the delivery is already in the ledger when
    // the screen comes to hand out the step.
    ASSERT_TRUE(ledger->Record(delivery));
    set->Claim("step3");  // the delivery claims it
    events->Send(Completed("chain.3"));
    shelf->hold->TrySetResult(Player::PurchaseStatus::Success);
    loop.RunFrames(600, kFrame);

    // Unlike the purchase tests without a ledger, the step's own content is handed out here,
    // because a delivery record for chain.3 exists.
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::ChainOffer);
    ASSERT_TRUE(rewardSystem->handouts[0].info);
    EXPECT_EQ(rewardSystem->handouts[0].info->Source(), RewardSource::ChainOffer);
    EXPECT_EQ(rewardSystem->handouts[0].info->Details(), "step3");
    EXPECT_EQ(rewardSystem->handouts[0].info->Context(), "Paid");
    // The mark on the record is what keeps a delivery from being handed out again at a later
    // visit.
    EXPECT_TRUE(ledger->Find("r3")->Presented) << "handed out once";
    EXPECT_EQ(screen->Items()[3]->m_lockAnimator->GetCurrentStateName(0), "Unlocking");
    EXPECT_EQ(screen->Items()[4]->m_lockAnimator->GetCurrentStateName(0), "Locked") << "only the next step";
    screen->Back();
    loop.RunFrames(30, kFrame);
}

// A free first step grants its gems at the press and hands out its feature afterwards. The two
// must not overlap, or the player would get the 50 gems twice.
TEST_F(ChainedOffersScreenTest, AFreeStepAddsItsGemsAsAChainedOfferChangeAndIsClaimedAndSaved) {
    setTemplate->Products[0].ProductId = "";
    setTemplate->Products[0].PrimaryGemAmount = 50;
    ChainedOffersScreenView* screen = OpenChain();
    ASSERT_NE(screen, nullptr);
    GUIChainedOfferItem* step = screen->Items()[0].Get();
    EXPECT_TRUE(step->IsFree());
    EXPECT_EQ(step->m_priceLabel->Text(), "<Button-Free-For-Now>");
    EXPECT_TRUE(Shown(step->m_activeCardFreeButtonBG));
    EXPECT_FALSE(Shown(step->m_activeCardBuyButtonBG));
    step->BuyClicked(*step);
    // No frame has run since the press, so the gems, the claim and the save all belong to the
    // press itself.
    ASSERT_EQ(gemChanges.size(), 1u);
    EXPECT_EQ(gemChanges[0].first, 50);
    EXPECT_EQ(gemChanges[0].second, Player::InventoryChangeType::ChainOffer);
    EXPECT_TRUE(set->Claimed()[0]);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(shelf->bought.empty());
    loop.RunFrames(600, kFrame);
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::ChainOffer);
    // Sums the gems in the handout: the feature's 5 are right, while 55 would mean that the
    // primary gems were counted again.
    int32_t handedGems = 0;
    for (const auto& reward : rewardSystem->handouts[0].rewards)
        if (reward->RewardType() == RewardType::HardCurrency) handedGems += reward->Amount();
    EXPECT_EQ(handedGems, 5) << "the step's feature only: its 50 gems are not handed out a second time";
    EXPECT_EQ(screen->Items()[0]->LookState(), S::Bought);
    // The step after the free one becomes active without another press.
    EXPECT_EQ(screen->Items()[1]->LookState(), S::Active);
    screen->Back();
    loop.RunFrames(30, kFrame);
}

}  // namespace
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Offers {
namespace {

// The selection popup over the shipped multi-offer screens, opened by the shop's offer popup
// handler as the multi-offer button opens it.
class StoreCheck final : public IShopScreenHelper {
public:
    Runtime::Task<bool> CheckInternetAndPaymentsAsync(bool silent) override {
        // Keeps the flag of each call, so both the number of checks and whether they were silent
        // can be compared at once.
        silentChecks.push_back(silent);
        return Runtime::FromResult(usable);
    }
    bool usable = true;
    std::vector<bool> silentChecks;
};

// Puts the offer popup handler on top of the multi-offer fixture. The handler uses the same opener
// for its pages, so each page is a multi-offer screen with the services set up there.
class OfferPopupSelectionTest : public MultiOfferScreenTest {
protected:
    OfferPopupSelectionTest() {
        RegisterOfferPopupSelectionSceneComponents();
        Shop::OfferPopupHandler::Services services;
        services.Screens = opener;
        services.RewardScreens = opener;
        info = Engine::GameObject::Create("Info")->AddComponent<Profile::Testing::FakePlayerInfo>();
        // The state before opening. The handler changes it while the popup is up and must put this
        // one back at the end.
        info->SetInState(Profile::GUIPlayerInfoState::StartScreen);
        services.PlayerInfo = [this]() -> Profile::IGUIPlayerInfo* { return info; };
        services.ValidateOffers = [] {};
        services.OnActiveOffersChanged = [] {};
        services.UseNewOfferPopup = [] { return true; };
        services.LoyaltyPointsDisabled = [] { return false; };
        // Gives the handler the fixture's own stack, where the tests look for the popup and its
        // pages.
        services.PopupStack = [this]() -> UI::IFullScreenPopupStack* { return stack.get(); };
        services.ShopCheck = storeCheck;
        handler = std::make_shared<Shop::OfferPopupHandler>(std::move(services));
    }
    // Makes the given number of sets and opens them with page 0 first. It leaves set and
    // claimedBefore alone, so Pinned() has nothing to work on here. The result is null when the
    // popup has closed again or never came up.
    OfferPopupSelectionView* OpenSelection(size_t count) {
        std::vector<std::shared_ptr<OfferBase>> sets;
        for (size_t i = 0; i < count; ++i) {
            // Each set gets its own copy of the template, so that set0, set1 and so on have
            // different ids. Changing the shared template would rename them all.
            auto copy = std::make_shared<OfferSetTemplate>(*setTemplate);
            copy->Id = "set" + std::to_string(i);
            auto made = offers.Make<OfferSet>(copy);
            controller->AddOffer(made);
            sets.push_back(made);
        }
        // The task is kept in a member, as it completes only when the whole popup has closed, and
        // the tests ask for that later.
        run = handler->ShowOfferPopupSelectionAsync(sets, 0, IAPScreenEntryPointType::SpecialOffer);
        loop.RunFrames(20, kFrame);
        return stack->Find<OfferPopupSelectionView>();
    }
    // Gives one flag per page, true for the focused one. Comparing the whole list also shows when
    // two dots or none are on.
    std::vector<bool> Dots(const OfferPopupSelectionView& view) {
        std::vector<bool> dots;
        for (const auto& dot : view.PageIndicators()) dots.push_back(dot && dot->IsShownActive());
        return dots;
    }

    // Collects the pages slot by slot, inactive ones included, so that index i belongs to slot i
    // when each slot holds one screen.
    static std::vector<MultiOfferScreenView*> Screens(const OfferPopupSelectionView& view) {
        std::vector<MultiOfferScreenView*> screens;
        for (const auto& slot : view.Slots())
            for (auto* screen : slot.Object->GetComponentsInChildren<MultiOfferScreenView>(true))
                screens.push_back(screen);
        return screens;
    }

    std::shared_ptr<StoreCheck> storeCheck = std::make_shared<StoreCheck>();
    Profile::Testing::FakePlayerInfo* info = nullptr;
    std::shared_ptr<Shop::OfferPopupHandler> handler;
    Runtime::Task<void> run;
};

// Covers the layout of three pages, wrapping in both directions and the rule that closing one page
// ends the whole popup.
TEST_F(OfferPopupSelectionTest, ThreeOffersGetNamedSlotsAndStepsWrapAndOneClosingClosesAll) {
    OfferPopupSelectionView* view = OpenSelection(3);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Slots().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->Slots()[i].Object->Name(), "Slot_" + std::to_string(i));
        EXPECT_EQ(view->Slots()[i].Object->GetComponentsInChildren<MultiOfferScreenView>(true).size(), 1u)
            << "each offer's screen in its slot";
    }
    EXPECT_EQ(Dots(*view), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(view->Slots()[0].Object->Transform()->LocalPosition().x, 0.0f) << "slot 0 focused";
    EXPECT_GT(view->Slots()[1].Object->Transform()->LocalPosition().x, 0.0f);
    EXPECT_GT(view->Slots()[2].Object->Transform()->LocalPosition().x,
              view->Slots()[1].Object->Transform()->LocalPosition().x);
    // The arrows on the 2400 x 1080 view: halfway between the screen edges and the 16:9 area, 132 further in.
    EXPECT_FLOAT_EQ(view->m_buttonLeft->Transform()->LocalPosition().x, -948.0f);
    // Half the view is 1200 and half the 16:9 area is 1080 * 16 / 9 / 2 = 960. Halfway between
    // them is 1080, and 132 further in gives 948.
    EXPECT_FLOAT_EQ(view->m_buttonRight->Transform()->LocalPosition().x, 948.0f);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::InNewPopup);

    // Previous from slot 0 wraps round to the last one.
    view->m_buttonLeft->PerformClick();
    // A page turn slides out and in again, so it needs many frames before the dots and positions
    // are final.
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(Dots(*view), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(view->Slots()[2].Object->Transform()->LocalPosition().x, 0.0f);
    view->m_buttonRight->PerformClick();
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(Dots(*view), (std::vector<bool>{true, false, false})) << "next from the last wraps to 0";

    std::vector<MultiOfferScreenView*> screens = Screens(*view);
    ASSERT_EQ(screens.size(), 3u);
    // Closes the middle page, which is neither the focused one nor the first, to show that any
    // page can end the popup.
    screens[1]->CloseShop();
    loop.RunFrames(120, kFrame);
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr) << "one closing closes all";
    EXPECT_EQ(stack->Find<OfferPopupSelectionView>(), nullptr);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::StartScreen) << "the info bar's earlier state";
}

// Next from the last slot: every slot slides out by one view width, the dots turn to 0 and the slots
// jump to the far side of their new places, then slide in.
TEST_F(OfferPopupSelectionTest, NextFromTheLastSlotSlidesOutAViewWidthJumpsThenSlidesIn) {
    // Samples the positions after each frame, because the order of slide, jump and dot change
    // cannot be seen from the end state.
    OfferPopupSelectionView* view = OpenSelection(3);
    ASSERT_NE(view, nullptr);
    view->m_buttonLeft->PerformClick();  // to the last slot
    loop.RunFrames(60, kFrame);
    ASSERT_EQ(Dots(*view), (std::vector<bool>{false, false, true}));
    const float width = 2400.0f;

    view->m_buttonRight->PerformClick();
    // The leftmost place of slot 2 while its dot is on, which tells how far the slide out went
    // before the page changed.
    float lastLeftmost = 0.0f;  // slot 2's place while dot 2 is still on
    std::optional<float> firstAtJump;
    float firstFarthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        loop.RunFrames(1, kFrame);
        const float last = view->Slots()[2].Object->Transform()->LocalPosition().x;
        const float first = view->Slots()[0].Object->Transform()->LocalPosition().x;
        if (Dots(*view)[2]) lastLeftmost = std::min(lastLeftmost, last);
        // Keeps just the first frame in which dot 0 is on; later frames belong to the slide in and
        // would give smaller values.
        if (Dots(*view)[0] && !firstAtJump) firstAtJump = first;
        firstFarthest = std::max(firstFarthest, first);
    }
    // The slide out ends on one view width in the same step as the jump, so its last frame seen is
    // a little short of it.
    EXPECT_NEAR(lastLeftmost, -width, width * 0.1f) << "slid out by one view width";
    ASSERT_TRUE(firstAtJump) << "dot 0 came on";
    // More than 1200, so slot 0 is still far to the right when its dot comes on. A dot that
    // changed after the slide would be seen near 0.
    EXPECT_GT(*firstAtJump, width * 0.5f) << "dot 0 is on at the jump, before the slide in";
    // Compared exactly, as the jump sets the place directly instead of moving there over several
    // frames.
    EXPECT_FLOAT_EQ(firstFarthest, width) << "the jump put slot 0 one view width out";
    EXPECT_FLOAT_EQ(view->Slots()[0].Object->Transform()->LocalPosition().x, 0.0f) << "slid in";
    EXPECT_EQ(Dots(*view), (std::vector<bool>{true, false, false}));
    Screens(*view)[0]->CloseShop();
    loop.RunFrames(120, kFrame);
}

// Moves the scroll content by hand between press and release, so the speed at release decides
// whether the page turns.
TEST_F(OfferPopupSelectionTest, AFastSwipeTurnsThePageAndASlowOneDoesNot) {
    OfferPopupSelectionView* view = OpenSelection(2);
    ASSERT_NE(view, nullptr);
    UI::Components::GUIScrollView* scroll = view->m_scrollView.Get();
    Engine::Transform* content = scroll->Content()->Transform();
    struct Case {
        float distance;
        int frames;
        bool turns;
    };
    // 60 units in 0.1 s, then 20 in 0.15 s (the frames are 0.02 s).
    for (const Case& c : {Case{-20.0f, 7, false}, Case{-60.0f, 5, true}}) {
        // Taken before each swipe and compared for change, so the test does not depend on which
        // page a former round left in front.
        const std::vector<bool> before = Dots(*view);
        scroll->OnPress(true);
        // Frame f places the content at f / frames of the way. The fast case goes 0, -12, -24 and
        // so on to -60, about 600 units a second, while the slow one covers 20 in seven steps,
        // about 143 a second.
        for (int f = 0; f <= c.frames; ++f) {
            content->SetLocalPosition(Engine::Vector3{c.distance * static_cast<float>(f) / c.frames, 0.0f, 0.0f});
            loop.RunFrames(1, kFrame);
        }
        scroll->OnPress(false);
        loop.RunFrames(60, kFrame);
        EXPECT_EQ(Dots(*view) != before, c.turns) << c.distance;
        // Puts the content back and turns the input on again, so the second swipe starts from the
        // same state as the first.
        content->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
        scroll->ToggleInput(true);
    }
    Screens(*view)[0]->Back();
    loop.RunFrames(120, kFrame);
    EXPECT_TRUE(run.IsCompleted());
}

// The store check fails while the popup is opening. The handler must then take down the pages as
// well as the popup and still complete its task.
TEST_F(OfferPopupSelectionTest, AFailedStoreCheckClosesEveryScreenAndThePopup) {
    storeCheck->usable = false;
    // The returned pointer is not used, since the popup may already be closed by the time the
    // helper returns.
    OpenSelection(2);
    loop.RunFrames(120, kFrame);
    // A single entry for two sets, so the check belongs to the popup and is not repeated by its
    // pages. False means that the check was allowed to tell the player.
    EXPECT_EQ(storeCheck->silentChecks, std::vector<bool>{false}) << "one check, not silent, for the whole popup";
    EXPECT_EQ(stack->Find<MultiOfferScreenView>(), nullptr);
    EXPECT_EQ(stack->Find<OfferPopupSelectionView>(), nullptr);
    EXPECT_TRUE(run.IsCompleted());
}

}  // namespace
}  // namespace Brask::Tezra::Offers
