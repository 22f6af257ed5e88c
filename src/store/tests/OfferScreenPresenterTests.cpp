#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/offers/screens/OfferWidgets.h"
#include "engine/ui/Texture2D.h"
#include "store/tests/StoreScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Core::BillingSystem::DelayedPurchase::DelayedPurchaseData;
using Core::BillingSystem::DelayedPurchase::RewardsData;
using Offers::OfferScreenMode;
using Offers::OfferScreenPresenter;

// The arguments of one CacheProduct call, kept so that a test can check each value the presenter
// passed. The optionals keep a missing reward list or set id apart from an empty one.
struct CachedEntry {
    std::string id;
    Configuration::TEZRAIAPType type;
    int32_t gems;
    int32_t loyalty;
    std::optional<RewardsData> rewards;
    std::optional<std::string> setId;
};

// Adding, finding and deleting by id work on the entries vector, and the other overrides do
// nothing. Nothing expires, so an entry stays until it is deleted by id or a test clears the
// vector.
class OfferScreenPresenterTestsMemoryCache final : public Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache {
public:
    std::optional<std::string> PopSuccessfulPurchase() override { return std::nullopt; }
    std::optional<std::string> PeekSuccessfulPurchase() override { return std::nullopt; }
    void AddSuccessfulPurchase(const std::string&) override {}
    int32_t SuccessfulPurchaseCount() override { return 0; }
    // Reports a miss and leaves the out parameter alone, even for an id that
    // ContainsCachedPurchase finds. A test that needs the cached data has to read entries instead.
    bool TryGetCachedPurchase(const std::string&, std::optional<DelayedPurchaseData>&) override { return false; }
    bool TryDeleteCachedPurchase(const std::string& itemId) override {
        // Removes every entry with the id, so duplicates go together, and answers true only if at
        // least one was there.
        return std::erase_if(entries, [&](const CachedEntry& e) { return e.id == itemId; }) > 0;
    }
    bool ContainsCachedPurchase(const std::string& itemId) override {
        return std::any_of(entries.begin(), entries.end(), [&](const CachedEntry& e) { return e.id == itemId; });
    }
    void CacheProduct(const std::string& itemId, Configuration::TEZRAIAPType type, int32_t gems, int32_t loyaltyPoints,
                      std::optional<RewardsData> rewardsData, std::optional<std::string> offerSetId) override {
        // Appends without looking for the same id, so caching a product twice leaves two entries.
        // A test that expects one entry thereby also proves that the purchase was cached once.
        entries.push_back({itemId, type, gems, loyaltyPoints, std::move(rewardsData), std::move(offerSetId)});
    }
    void DeleteExpiredCachedPurchases() override {}
    std::vector<CachedEntry> entries;
};

// A shop with a single product. Tests swap the product field to make the offer free or its product
// impossible to find.
class OfferScreenPresenterTestsFakeStore final : public Store::IPaymentController {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& id,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        // Hands out the shared object itself, not a copy, so what the presenter writes into the
        // product can be read back through store->product. An unknown id gives null, which is how
        // a missing product is played.
        return id == product->Id() ? product : nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    std::shared_ptr<Store::PaymentProduct> product = Make("pack.999", "$9.99");

    static std::shared_ptr<Store::PaymentProduct> Make(std::string id, std::string price) {
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = std::move(id);
        info.Price = std::move(price);
        auto made = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
        made->Type = Configuration::TEZRAIAPType::Bundle;
        // These gems and the food shop flag differ from what an opened offer leaves in the product
        // (120 and false), so a presenter that did not write the offer's values into it would fail
        // the buying test.
        made->Gems = 70;
        made->FromFoodShop = true;
        return made;
    }
};

// Notes what was bought and leaves the outcome to the test, which calls the inherited
// OnPurchaseSuccess or OnPurchasePending and finishes the operation itself.
class OfferScreenPresenterTestsFlow final : public Offers::IOfferPurchaseFlow {
public:
    void Init(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>) override { ++inits; }
    std::shared_ptr<Brask::Tezra::UI::UIOperation> BuyShopItem(
        Offers::OfferShopItemView& item, std::unordered_map<std::string, std::string> properties) override {
        bought.push_back(item.ItemId());
        // The parameter hides the field of the same name. Without this-> the map would be moved
        // into itself and the field would stay empty.
        this->properties = std::move(properties);
        // Each purchase gets a new, unfinished operation, so the press that started it stays open
        // until the test calls MarkAsFinished. A second purchase replaces the one kept here.
        operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
        return operation;
    }
    void Dispose() override { ++disposed; }
    int inits = 0;
    int disposed = 0;
    std::vector<std::string> bought;
    std::unordered_map<std::string, std::string> properties;
    std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation;
};

// The game around the screen, reduced to counters, flags and lists. The fields food and
// onlineProfile are answers a test sets, and the others record what the presenter did.
class OfferScreenPresenterTestsSurroundings final : public Offers::IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string& key, std::optional<float> seconds) override {
        // Writes an advisor line as key@seconds with the fraction cut off, so 3.0 gives
        // "Purchase-Pending@3". A line without a duration ends in "@-".
        said.push_back(key + "@" + (seconds ? std::to_string(static_cast<int>(*seconds)) : "-"));
    }
    void HideAdvisor() override { ++hidden; }
    // Requests minus releases. One means the bar is held once, and zero after Dispose means that
    // each request was matched by a release.
    void RequestGemsBar(Engine::GameObject*) override { ++gemsBar; }
    void ReleaseGemsBar(Engine::GameObject*) override { --gemsBar; }
    void RequestFoodBar(Engine::GameObject*) override { ++foodBar; }
    void ReleaseFoodBar(Engine::GameObject*) override { --foodBar; }
    // One flag answers for any offer, whichever is passed in.
    bool IsFoodOffer(const Offers::Offer&) override { return food; }
    bool HasOnlineProfile() override { return onlineProfile; }
    void SetHatchlingFoodVisualUpdates(bool enabled) override { foodVisuals = enabled; }
    void AddFreeOfferGems(int32_t gems) override { wallet += gems; }
    // A wait ends when Elapse is called, or cancelled when its token is.
    Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) override {
        // The durations pile up for the whole test and Elapse does not remove them. A test that
        // wants to see only later waits clears the list first.
        delays.push_back(seconds);
        Runtime::TaskCompletionSource<void> wait;
        // The copy in waits, the copy in the cancel callback and the local one complete the same
        // task. That lets Elapse or the token end a wait the presenter already holds.
        waits.push_back(wait);
        // Both ways of ending a wait use the Try form, because a token may be cancelled after
        // Elapse has completed the wait. The first one settles the task and the later one changes
        // nothing.
        cancellations.push_back(token.Register([wait]() mutable { wait.TrySetCanceled(); }));
        return wait.Task();
    }
    // Ends the waits started so far.
    void Elapse() {
        // The list is taken out before any wait ends, since ending one can let the presenter ask
        // for the next, which adds to waits. Looping over waits itself could break the iteration
        // and would end the new wait in the same call.
        auto current = std::move(waits);
        // A moved-from vector is valid but not promised to be empty, hence the explicit clear.
        waits.clear();
        for (auto& wait : current) wait.TrySetResult();
    }
    std::vector<std::string> said;
    int hidden = 0, gemsBar = 0, foodBar = 0, wallet = 0;
    // foodVisuals starts out true, so finding it false shows that the presenter switched it off.
    bool food = false, onlineProfile = true, foodVisuals = true;
    std::vector<float> delays;
    std::vector<Runtime::TaskCompletionSource<void>> waits;
    std::vector<Runtime::CancellationTokenRegistration> cancellations;
};

// A view without widgets apart from an optional shop item. Showing and waiting for the close
// finish at once, so a test never has to run frames for it.
class OfferScreenPresenterTestsView final : public Offers::IOfferScreenView {
public:
    Runtime::Task<void> ShowAsync(bool) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        // Counts before raising the event, so a subscriber that reads closes already sees this one
        // included.
        ++closes;
        closed.Raise();
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Brask::Tezra::UI::UIOperation> BackAfterTween() override {
        // Closing through the operation adds to the same counter but raises no closed event. The
        // tests read closes and need not know which of the two ways the presenter took.
        ++closes;
        return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return Runtime::CompletedTask(); }
    // The presenter gets no interaction layer from this view. The layer field further down serves
    // only the shop item's Init.
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> GetInteractionLayer() override { return nullptr; }
    Engine::GameObject* ViewObject() override { return nullptr; }
    bool InteractionAllowed() const override { return interaction; }
    void SetInteractionAllowed(bool allowed) override { interaction = allowed; }
    Rewards::RewardList OfferRewards() override { return rewards; }
    Offers::OfferShopItemView* ShopItemView() override { return item; }
    void InitOffer(std::shared_ptr<Offers::Offer>, std::shared_ptr<Store::PaymentProduct> product, bool pending,
                   BuyDelegate buy, Shop::IAPScreenEntryPointType, std::string) override {
        // One flag for each InitOffer call, so the size tells how often an offer was set up and
        // back() belongs to the latest opening.
        initOffers.push_back(pending);
        this->buy = std::move(buy);
        // Passes the field, not the parameter, which the line above has moved from. Without a
        // product the item is left as it was, though the call is still recorded.
        if (item && product) item->Init(product, layer, pending, this->buy, nullptr);
    }
    void InitRewardFlow(std::shared_ptr<Offers::Offer>, std::shared_ptr<Store::PaymentProduct>,
                        Shop::IAPScreenEntryPointType) override {
        ++rewardFlows;
    }
    void ShowNoShopItemsMessage() override { ++noShopItems; }
    Runtime::EventSource<>& OnClose() override { return closed; }
    void SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) override {
        backgrounds.push_back(std::move(texture));
    }
    void SetDecoration(std::shared_ptr<Engine::Texture2D> left, std::shared_ptr<Engine::Texture2D> right,
                       bool showAnimatedItems) override {
        // Textures are stored as they come, null included, so a test can tell a side that was not
        // downloaded from a call that was not made.
        decorations.push_back({std::move(left), std::move(right), showAnimatedItems});
    }
    struct Decoration {
        std::shared_ptr<Engine::Texture2D> left, right;
        bool animated = false;
    };
    std::vector<Decoration> decorations;
    std::vector<std::shared_ptr<Engine::Texture2D>> backgrounds;

    bool interaction = true;
    int closes = 0, rewardFlows = 0, noShopItems = 0;
    std::vector<bool> initOffers;
    BuyDelegate buy;
    Rewards::RewardList rewards;
    // Not owned here. The fixture creates the component on a game object and sets the pointer;
    // with null, InitOffer only records the call.
    Offers::OfferShopItemView* item = nullptr;
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer");
    Runtime::Event<> closed;
};

class OfferScreenPresenterTest : public EngineTests::EngineTest {
protected:
    OfferScreenPresenterTest() {
        Engine::PlayerPrefs::DeleteAll();
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        offers.configuration->value.HideAllOffers = false;
        Engine::GameObject* root = Make("Item");
        view->item = root->AddComponent<Offers::OfferShopItemView>();
        price = Make("Price")->AddComponent<Engine::Widgets::Label>();
        // The item writes its price or its pending text into this label, and the tests read the
        // outcome from the fixture's own pointer to it.
        view->item->m_priceLabel = price;
        offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
        offerTemplate->OfferProduct.PrimaryGemAmount = 120;
        offerTemplate->OfferProduct.LoyaltyPoints = 15;
        // One empty record is enough to check the hand-over to the cache: the pending test expects
        // a reward list of size 1, which a lost list would not give.
        offerTemplate->OfferProduct.RewardsData = {Configuration::RewardDictionary{}};
        offerTemplate->Duration = 60;
    }
    // Takes the coordinator out of the locator again, so that a later test cannot find the one
    // belonging to a finished fixture.
    ~OfferScreenPresenterTest() override {
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }
    // Makes a new offer from the shared template on each call and points the offer field at it.
    // The presenter is started only after the controller knows the offer, because pinning acts on
    // an offer the controller holds.
    std::shared_ptr<OfferScreenPresenter> Open(OfferScreenMode mode = OfferScreenMode::ShowOffer) {
        offer = offers.Make<Offers::Offer>(offerTemplate);
        controller->AddOffer(offer);
        auto presenter = std::make_shared<OfferScreenPresenter>(
            mode, view, offer, Shop::IAPScreenEntryPointType::SpecialOffer, "origin",
            [this](std::shared_ptr<Offers::Offer> claimed, std::shared_ptr<Store::PaymentProduct> product) {
                // A null product is written as "-". A free offer's product exists but has an empty
                // id, so its claim reads "o1:" and the two cases stay apart.
                claims.push_back(claimed->Id() + ":" + (product ? product->Id() : std::string("-")));
            },
            OfferScreenPresenter::Services{store, controller, events, surroundings, flow, cache, texture});
        presenter->Start();
        return presenter;
    }
    // Sends a newly made product instead of store->product, so the presenter can recognise its own
    // purchase only by what the product contains, not by its address.
    void Completed(std::string productId) {
        Billing::HardCurrencyPurchaseCompletedEvent completed;
        completed.Successful = true;
        completed.Product = *OfferScreenPresenterTestsFakeStore::Make(std::move(productId), "$1");
        events->Send(completed);
    }
    // Finds out by trying: it removes the offer, looks whether anything is still active and adds
    // the offer back so that the test can go on. This holds only while the controller has no other
    // offer, since another active one would also give true.
    bool Pinned() {
        // A pinned offer survives its removal.
        controller->RemoveOffer(offer);
        const bool kept = !controller->ActiveOffers().empty();
        controller->AddOffer(offer);
        return kept;
    }

    // Members are built in the order they are declared. The controller's initializer reads offers
    // and payments, so both have to stay above it.
    Offers::Tests::OfferServices offers;
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>
        payments = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    // The services are filled by position, and each null holds the place of a collaborator these
    // tests do without. A change in the order of that struct has to be followed here.
    std::shared_ptr<Offers::OfferController> controller = std::make_shared<Offers::OfferController>(
        Offers::OfferController::Services{nullptr, offers.storage, offers.configuration, offers.time, payments, nullptr,
                                          offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<OfferScreenPresenterTestsFakeStore> store = std::make_shared<OfferScreenPresenterTestsFakeStore>();
    std::shared_ptr<OfferScreenPresenterTestsFlow> flow = std::make_shared<OfferScreenPresenterTestsFlow>();
    std::shared_ptr<OfferScreenPresenterTestsMemoryCache> cache =
        std::make_shared<OfferScreenPresenterTestsMemoryCache>();
    std::shared_ptr<OfferScreenPresenterTestsSurroundings> surroundings =
        std::make_shared<OfferScreenPresenterTestsSurroundings>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<OfferScreenPresenterTestsView> view = std::make_shared<OfferScreenPresenterTestsView>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Offers::OfferTemplate> offerTemplate;
    std::shared_ptr<Offers::Offer> offer;
    std::vector<std::string> claims;
    Engine::Widgets::Label* price = nullptr;
    // Empty except in the decoration test, which assigns it before Open because it is handed to
    // the presenter there.
    std::function<std::shared_ptr<Engine::Texture2D>(const std::string&, const std::string&)> texture;
};

// The first row has both a key reward and the rule-breaking art, so it proves that the key is
// looked at first. With an empty key the art id decides, and the feature art ends in the plain
// offer view.
TEST(OfferScreenViewChoiceTest, KeyRewardFirstThenRuleBreakingThenNoAds) {
    struct Case {
        std::string key;
        Configuration::ProductArtId art;
        Offers::OfferScreenViewKind kind;
    };
    using Kind = Offers::OfferScreenViewKind;
    using Art = Configuration::ProductArtId;
    for (const Case& c :
         {Case{"Key", Art::OfferRuleBreaking, Kind::KeyOfferScreenView},
          Case{"", Art::OfferRuleBreaking, Kind::RuleBreakingOffer}, Case{"", Art::NoAdsOffer, Kind::NoAdsOfferView},
          Case{"", Art::FeatureOffer, Kind::OfferScreenView}}) {
        Offers::OfferTemplate offerTemplate;
        offerTemplate.KeyRewardType = c.key;
        offerTemplate.ArtId = c.art;
        EXPECT_EQ(Offers::ChooseOfferScreenView(offerTemplate), c.kind);
    }
}

// Follows one purchase from opening to Dispose: what starting changes, what a press stores and
// starts, which completion event counts as the claim, and what is given back at the end.
TEST_F(OfferScreenPresenterTest, BuyingPinsStoresTheIntentAndClaimsOnlyItsOwnProduct) {
    auto presenter = Open();
    EXPECT_TRUE(Pinned());
    // Starting has replaced the product's own 70 gems with the offer's 120.
    EXPECT_EQ(store->product->Gems, 120);
    EXPECT_EQ(store->product->ArtId, offerTemplate->ArtId);
    EXPECT_FALSE(store->product->FromFoodShop);
    EXPECT_EQ(surroundings->gemsBar, 1);

    // The flow's operation is unfinished, so this task stays open. What is checked next must
    // therefore be done before the purchase ends, above all the stored intent.
    Runtime::Task<void> press = view->buy(*view->item);
    EXPECT_EQ(Offers::OfferPurchaseIntent::GetOfferId(), "o1");
    EXPECT_EQ(Offers::OfferPurchaseIntent::GetOfferProductId(), "o1");
    EXPECT_EQ(Offers::OfferPurchaseIntent::GetPaymentProductId(), "pack.999");
    EXPECT_EQ(flow->bought, (std::vector<std::string>{"pack.999"}));
    EXPECT_EQ(flow->properties, (std::unordered_map<std::string, std::string>{{"OfferID", "o1"}}));
    EXPECT_FALSE(surroundings->foodVisuals);

    Completed("pack.other");
    EXPECT_TRUE(claims.empty()) << "another product's delivery is not this offer's claim";
    Completed("pack.999");
    EXPECT_EQ(claims, (std::vector<std::string>{"o1:pack.999"}));
    // Success closes the view, yet the press ends only when the operation is marked as finished.
    // Until then the presenter still listens for completion events.
    flow->OnPurchaseSuccess(store->product);
    EXPECT_EQ(view->closes, 1);
    flow->operation->MarkAsFinished();
    EXPECT_TRUE(press.IsCompleted());
    Completed("pack.999");
    EXPECT_EQ(claims.size(), 1u) << "the handler is gone once the purchase ended";

    // Dispose has to undo what starting did: the pin goes, the flow is disposed and the gems bar
    // count returns to zero.
    presenter->Dispose();
    EXPECT_FALSE(Pinned());
    EXPECT_EQ(flow->disposed, 1);
    EXPECT_EQ(surroundings->gemsBar, 0);
}

TEST_F(OfferScreenPresenterTest, ABlockedPressStoresTheIntentAndStartsNothing) {
    auto presenter = Open();
    // The intent is stored before the view is asked whether it accepts input, so a blocked press
    // leaves the offer id behind although nothing is bought.
    view->interaction = false;
    Runtime::Task<void> press = view->buy(*view->item);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_EQ(Offers::OfferPurchaseIntent::GetOfferId(), "o1");
    EXPECT_TRUE(flow->bought.empty());

    // A food offer without an online profile is not bought either.
    view->interaction = true;
    // Input is allowed again, so only the food check can stop this press. It takes both
    // conditions, a food offer and no online profile, and the player gets an advisor line for 4
    // seconds.
    surroundings->food = true;
    surroundings->onlineProfile = false;
    press = view->buy(*view->item);
    EXPECT_TRUE(flow->bought.empty());
    EXPECT_EQ(surroundings->said.back(), "Player-Setup-Name-Advisor2@4");
    presenter->Dispose();
}

TEST_F(OfferScreenPresenterTest, APendingPurchaseIsCachedShownAndClosesAfterTheAdvisor) {
    auto presenter = Open();
    {
        // The block limits the expected error to the foreign product. The same message from the
        // offer's own pending purchase below would not be covered by it.
        TestSupport::ExpectLoggedErrors expected("itemId pack.other received as pending purchase");
        flow->OnPurchasePending("pack.other");
    }
    EXPECT_TRUE(cache->entries.empty());

    flow->OnPurchasePending("pack.999");
    EXPECT_EQ(price->Text(), "Shop-Item-Purchase-Pending");
    ASSERT_EQ(cache->entries.size(), 1u);
    const CachedEntry& entry = cache->entries.front();
    EXPECT_EQ(entry.id, "pack.999");
    EXPECT_EQ(entry.type, Configuration::TEZRAIAPType::Bundle);
    // The cached gems and loyalty points are the offer's 120 and 15, not the 70 gems the shop
    // product was made with.
    EXPECT_EQ(entry.gems, 120);
    EXPECT_EQ(entry.loyalty, 15);
    ASSERT_TRUE(entry.rewards.has_value());
    EXPECT_EQ(entry.rewards->size(), 1u);
    EXPECT_FALSE(entry.setId.has_value());
    EXPECT_EQ(surroundings->said.back(), "Purchase-Pending@3");
    EXPECT_EQ(view->closes, 0);

    // The 3 s wait ends both the advisor's wait and a poll, which still sees the cached purchase.
    surroundings->Elapse();
    EXPECT_EQ(view->closes, 1);
    EXPECT_EQ(price->Text(), "Shop-Item-Purchase-Pending");
    // Plays the purchase leaving the cache. The poll that still found it has asked for another
    // wait, and ending that one makes it look again and put the price back.
    cache->entries.clear();
    surroundings->Elapse();
    EXPECT_EQ(price->Text(), "$9.99");
    EXPECT_EQ(surroundings->delays.front(), 3.0f);
    presenter->Dispose();

    // Opened again while the purchase is still cached: pending from the start.
    cache->CacheProduct("pack.999", Configuration::TEZRAIAPType::Bundle, 1, 0, std::nullopt, std::nullopt);
    auto again = Open();
    // The first opening recorded false, so back() is needed to read the flag of this one.
    EXPECT_TRUE(view->initOffers.back());
    EXPECT_EQ(price->Text(), "Shop-Item-Purchase-Pending");
    again->Dispose();
}

TEST_F(OfferScreenPresenterTest, AFreeOfferIsClaimedOnceAndItsGemsGrantedOnce) {
    offerTemplate->OfferProduct.ProductId = "";
    offerTemplate->TimesOfferCanBePurchasedTotal = 1;
    // The shop compares ids, so a free offer with an empty product id is found only if the
    // product's id is empty too.
    store->product = OfferScreenPresenterTestsFakeStore::Make("", "");
    auto presenter = Open();
    // Opening may already have saved, so the claim is measured against the count at this point.
    const int saves = offers.storage->saves;
    Runtime::Task<void> press = view->buy(*view->item);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_EQ(surroundings->wallet, 120);
    EXPECT_EQ(offer->TimesClaimed(), 1);
    EXPECT_GT(offers.storage->saves, saves);
    EXPECT_EQ(claims, (std::vector<std::string>{"o1:"}));
    EXPECT_EQ(view->closes, 1);
    // Input stays off after the claim, which blocks another press while the view closes. The
    // purchase limit of 1 also makes the offer itself no longer claimable.
    EXPECT_FALSE(view->interaction);
    EXPECT_TRUE(flow->bought.empty());
    EXPECT_FALSE(offer->IsClaimable());
    presenter->Dispose();
}

TEST_F(OfferScreenPresenterTest, GemsBarAndAMissingProduct) {
    // A negative amount is raised to zero in the product, and zero gems ask for no gems bar.
    offerTemplate->OfferProduct.PrimaryGemAmount = -5;
    auto presenter = Open();
    EXPECT_EQ(store->product->Gems, 0);
    EXPECT_EQ(surroundings->gemsBar, 0);
    presenter->Dispose();
    // Without gems of its own, a gem reward among the rewards still brings the gems bar.
    view->rewards = {
        std::make_shared<StoreTesting::PlainReward>(GameServer::Common::Models::Rewards::RewardType::HardCurrency, 30)};
    // The template still holds -5 gems, so the bar requested here can only come from the 30 gems
    // among the view's rewards.
    auto gemReward = Open();
    EXPECT_EQ(surroundings->gemsBar, 1);
    gemReward->Dispose();
    EXPECT_EQ(surroundings->gemsBar, 0);
    view->rewards.clear();

    // The template goes on asking for "pack.999", so the shop now answers null and the view shows
    // its message instead of an offer.
    store->product = OfferScreenPresenterTestsFakeStore::Make("pack.gone", "$1");
    // The earlier openings have left their waits in the list, which would hide whether this one
    // starts a poll.
    surroundings->delays.clear();
    auto missing = Open();
    EXPECT_EQ(view->noShopItems, 1);
    EXPECT_TRUE(surroundings->delays.empty()) << "no poll without a product";
    missing->Dispose();
}

TEST_F(OfferScreenPresenterTest, BothModesDecorateTheViewWithTheOffersDownloadedTexturesMissingOnesNull) {
    auto left = std::make_shared<Engine::Texture2D>(4, 4);
    auto background = std::make_shared<Engine::Texture2D>(8, 8);
    std::vector<std::string> asked;
    texture = [&](const std::string& offerId, const std::string& key) -> std::shared_ptr<Engine::Texture2D> {
        asked.push_back(offerId + "/" + key);
        if (key == "DecoLeftTexture") return left;
        if (key == "BackgroundTexture") return background;
        return nullptr;
    };
    offerTemplate->ShowDefaultDecoAnimation = false;
    // Opens the same template once in each mode, with the records cleared in between, so each pass
    // checks exactly one decoration call.
    for (OfferScreenMode mode : {OfferScreenMode::ShowOffer, OfferScreenMode::GiveRewards}) {
        view->decorations.clear();
        view->backgrounds.clear();
        auto presenter = Open(mode);
        ASSERT_EQ(view->decorations.size(), 1u);
        EXPECT_EQ(view->decorations[0].left, left);
        EXPECT_EQ(view->decorations[0].right, nullptr) << "not downloaded";
        EXPECT_FALSE(view->decorations[0].animated);
        EXPECT_EQ(view->backgrounds, (std::vector<std::shared_ptr<Engine::Texture2D>>{background}));
        presenter->Dispose();
    }
    // Three textures are asked for at each opening, and two modes make six.
    ASSERT_EQ(asked.size(), 6u);
    std::vector<std::string> once(asked.begin(), asked.begin() + 3);
    // Sorted because only the set of three keys matters, not the order in which the presenter asks
    // for them.
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, (std::vector<std::string>{"o1/BackgroundTexture", "o1/DecoLeftTexture", "o1/DecoRightTexture"}));
}

// The reward mode comes after a purchase, so it takes the reward path of the view and leaves
// pinning, the purchase flow and the polling alone.
TEST_F(OfferScreenPresenterTest, GiveRewardsModeNeitherPinsNorSellsNorPolls) {
    auto presenter = Open(OfferScreenMode::GiveRewards);
    EXPECT_EQ(view->rewardFlows, 1);
    EXPECT_FALSE(Pinned());
    EXPECT_EQ(flow->inits, 0);
    EXPECT_TRUE(surroundings->delays.empty());
    presenter->Dispose();
    // Dispose must not touch a flow this mode never initialised.
    EXPECT_EQ(flow->disposed, 0);
}

}  // namespace
