/*
 * Checks the shop item card, its simplified variant and the branded focus panel by initialising
 * them with hand-made products and reading back label texts, active flags, colliders and depths.
 * The fixture registers fakes in the global service locator and wires a bare card by hand. Tests
 * change a fake's state first, then call Init or step the engine loop, and then look at the
 * labels. Expected texts in square brackets are localization keys for which the fake has no entry,
 * so they show which key was asked for. Later tests load the shipped assets instead of wiring each
 * field, and these must also restore the resource root.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/Resources.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Panel.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "rewards/core/IRewardFactory.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/GUIBrandedShopFocus.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUISimplifiedShopItem.h"
#include "store/tests/StoreScreenFakes.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
using Configuration::ProductArtId;
using Configuration::TEZRAIAPType;

// The by-value parameter lets callers pass a plain 80 or a string literal, which converts to
// ordered_json before it is wrapped.
Runtime::Json::JsonValue GUIShopItemTestsJson(nlohmann::ordered_json value) {
    return Runtime::Json::JsonValue(std::move(value));
}

// Each test gets a fresh fixture, so fakes and card start from their defaults. The fakes are
// shared pointers held both here and by the locator, so a test can change a value after the card
// is set up and the code under test sees the change.
class GUIShopItemTest : public EngineTests::EngineTest {
protected:
    // The fields declared further down are already constructed when this body runs, so the fakes
    // can be registered here at once. Services go in before the card component is added, so they
    // can be found from its first moment on.
    GUIShopItemTest() {
        ::ServiceLocator<Player::Ports::ISubscriptionController>::SetService(subscriptions);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
        ::ServiceLocator<TweakSection>::SetService(tuning);
        ::ServiceLocator<GemShopSection>::SetService(gemShop);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        // Only texts with placeholders or a fixed expected wording are given here. {0} and {1} are
        // filled in by the code under test, which is how a test can tell that the right numbers
        // arrived in the right order.
        localization->texts["DailyGemLetter-Active-Days"] = "day {0} of {1}";
        localization->texts["Daily-Deals-Refresh-Timer"] = "next {0}";
        Engine::GameObject* root = Make("Card");
        // Child parents its objects to this card, so the card must be assigned before the first
        // Child call below.
        card = root->AddComponent<Shop::GUIShopItem>();
        price = Child<Engine::Widgets::Label>("Price");
        subHeader = Child<Engine::Widgets::Label>("SubHeader");
        discount = Child<Engine::Widgets::Label>("Discount");
        original = Child<Engine::Widgets::Label>("Original");
        buy = Child<Brask::Tezra::UI::GUI::Button>("Buy");
        // The collider sits on the buy button's own object. Tests read its enabled flag to see
        // whether the card accepts taps.
        collider = buy->GameObject()->AddComponent<Engine::BoxCollider>();
        card->m_priceLabel = price;
        card->m_subHeaderLabel = subHeader;
        card->m_discountLabel = discount;
        // The container and the label are the same object here, so the label's object being active
        // means that the discount as a whole is shown.
        card->m_discountContainer = discount->GameObject();
        card->m_priceOriginalLabel = original;
        card->m_buyButton = buy;
    }
    // The locator is global and outlives the fixture. Without these resets the next test in the
    // process would find this one's fakes. The reward factory is not in the list, because the
    // tests that register one also clear it.
    ~GUIShopItemTest() override {
        ::ServiceLocator<Player::Ports::ISubscriptionController>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<TweakSection>::SetService(nullptr);
        ::ServiceLocator<GemShopSection>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
    }
    // Creates a named object under the card and returns the component added to it. It reads the
    // card field, so it works only after the constructor has set that field.
    template <class T>
    T* Child(const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(card->Transform(), false);
        return object->AddComponent<T>();
    }
    // Builds a product with a fixed id and a reference price of 4.99 EUR. The price argument
    // changes only the displayed string, so a "$9.99" product still has 4.99 as its reference for
    // calculations such as the multiplied original price.
    std::shared_ptr<Store::PaymentProduct> Product(TEZRAIAPType type, std::string price = "$4.99") {
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = "com.brask.quon.item";
        info.Price = std::move(price);
        info.ReferencePrice = 4.99f;
        info.CurrencyCode = "EUR";
        auto product =
            std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
        product->Type = type;
        // Subscriptions need reward data for the card to show: 80 per day of HardCurrency. The art
        // starts as GemLetter, and a test that finds another value afterwards knows that Init
        // changed it.
        if (type == TEZRAIAPType::Subscription) {
            product->UITag = "Letter-Tag";
            product->ArtId = ProductArtId::GemLetter;
            product->SubscriptionRewardData = std::make_shared<Configuration::RewardDictionary>();
            product->SubscriptionRewardData->insert_or_assign("Amount", GUIShopItemTestsJson(80));
            product->SubscriptionRewardData->insert_or_assign("RewardType", GUIShopItemTestsJson("HardCurrency"));
        }
        return product;
    }

    using TweakSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using GemShopSection = Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>;
    // Holds the subscription state the card asks for: active, reward available, days left, length
    // and next reset.
    std::shared_ptr<StoreTesting::SettableSubscriptions> subscriptions =
        std::make_shared<StoreTesting::SettableSubscriptions>();
    // Time moves only when a test assigns to now, which keeps countdown texts exact.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<StoreTesting::BracketLocalization> localization =
        std::make_shared<StoreTesting::BracketLocalization>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tuning = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>
        gemShop = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    // Starts without the layer below. A test that needs the layer on the coordinator pushes it
    // itself.
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("GemShop");
    // These raw pointers are set by the constructor and only observe scene objects. The fixture's
    // destructor does not delete them.
    Shop::GUIShopItem* card = nullptr;
    Engine::Widgets::Label* price = nullptr;
    Engine::Widgets::Label* subHeader = nullptr;
    Engine::Widgets::Label* discount = nullptr;
    Engine::Widgets::Label* original = nullptr;
    Brask::Tezra::UI::GUI::Button* buy = nullptr;
    Engine::BoxCollider* collider = nullptr;
};

// The first pass gives a null product with a valid layer, the second a valid product with a null
// layer, so each check is reached on its own. The card must still have no product afterwards,
// which means that Init checks both arguments before it stores anything.
TEST_F(GUIShopItemTest, MissingArgumentsAreNamed) {
    for (bool withProduct : {false, true}) {
        try {
            card->Init(withProduct ? Product(TEZRAIAPType::GemsPurchase) : nullptr, withProduct ? nullptr : layer,
                       false, nullptr);
            // Reached only if Init returns normally. Without it a missing exception would let the
            // test pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), withProduct ? "uiLayer" : "product");
        }
    }
    EXPECT_EQ(card->Product(), nullptr);
}

// Pending can be set in two ways, through Init's third argument and through SetPurchasePending.
// Clearing it has to bring back both the price text and the collider, because a card left with a
// disabled collider could not be bought from again.
TEST_F(GUIShopItemTest, APendingCardShowsItAndTakesNoTaps) {
    card->Init(Product(TEZRAIAPType::GemsPurchase), layer, true, nullptr);
    EXPECT_EQ(price->Text(), "[Shop-Item-Purchase-Pending]");
    EXPECT_FALSE(collider->Enabled());
    card->SetPurchasePending(false);
    EXPECT_EQ(price->Text(), "$4.99");
    EXPECT_TRUE(collider->Enabled());
    card->Init(Product(TEZRAIAPType::GemsPurchase, ""), layer, false, nullptr);
    EXPECT_EQ(price->Text(), "[Button-Free-For-Now]");
}

// The multiplier is looked up by product id. With 3, the plain form reads "3x", and the percentage
// form is 1 - 1/3 = 66.7 %, rounded to 67. The same card is initialised twice, so the second Init
// must overwrite the first text and read the changed configuration.
TEST_F(GUIShopItemTest, AListedMultiplierShowsItsDiscountInEitherForm) {
    tuning->value.ProductIdValueMultiplier.insert_or_assign("com.brask.quon.item", 3);
    card->Init(Product(TEZRAIAPType::GemsPurchase), layer, false, nullptr);
    EXPECT_TRUE(discount->GameObject()->ActiveSelf());
    EXPECT_EQ(discount->Text(), "3x [Generic-Value]");
    gemShop->value.ShowDiscountAsPercentage = true;
    card->Init(Product(TEZRAIAPType::GemsPurchase), layer, false, nullptr);
    EXPECT_EQ(discount->Text(), "67% OFF");
    // The original price is the reference price times the multiplier: 4.99 * 3. In float
    // arithmetic that lands just under 14.97 and is expected with six decimals, not rounded to
    // cents. Switching to double or rounding would change this text.
    EXPECT_EQ(original->Text(), "14.969999 EUR");
}

// The day shown depends on both the days left and whether today's reward is still waiting. With 30
// of 30 left it is day 1 while the reward can be claimed and day 2 once it is collected. With none
// left, 30 - 0 + 1 would give 31, but the card must stay at day 30.
TEST_F(GUIShopItemTest, AThirtyDayLetterCountsItsDaysAndTurnsPlainWhenNoneAreLeft) {
    struct Case {
        bool available;
        int32_t daysLeft;
        std::string subHeader;
        ProductArtId art;
    };
    subscriptions->active = true;
    subscriptions->length = 30;
    for (const Case& c : {Case{true, 30, "day 1 of 30", ProductArtId::GemLetterCollect},
                          Case{false, 30, "day 2 of 30", ProductArtId::GemLetterCollect},
                          Case{true, 0, "day 30 of 30", ProductArtId::GemLetter}}) {
        subscriptions->rewardAvailable = c.available;
        subscriptions->daysLeft = c.daysLeft;
        // A new product for each case, because Init writes the art id into the product it is
        // given. A reused one would carry the previous case's art into the next.
        auto product = Product(TEZRAIAPType::Subscription);
        card->Init(product, layer, false, nullptr);
        EXPECT_EQ(subHeader->Text(), c.subHeader);
        // GemLetter is the value Product sets, so the first two cases prove that Init changed it
        // to the collect art. The third proves that it stays plain when no days are left, even
        // though a reward is available.
        EXPECT_EQ(product->ArtId, c.art);
        EXPECT_EQ(card->GetSubscriptionState(),
                  c.available ? Shop::SubscriptionState::Available : Shop::SubscriptionState::Collected);
    }
}

// A collected letter shows the time until the reset in place of a price, and the text has to
// follow the clock and the subscription state without another Init.
TEST_F(GUIShopItemTest, ACollectedLetterCountsDownToTheNextReset) {
    subscriptions->active = true;
    subscriptions->rewardAvailable = false;
    subscriptions->daysLeft = 10;
    // The reset is placed relative to the fake clock, so the remaining time is exactly 3 h 4 min 5
    // s whatever the clock starts at.
    subscriptions->nextReset = clock->now + Runtime::TimeSpan(3, 4, 5);
    card->Init(Product(TEZRAIAPType::Subscription), layer, false, nullptr);
    EXPECT_EQ(price->Text(), "next 03:04:05");
    // The five seconds come from the clock alone. The single frame step only gives the card a
    // chance to redraw, and 03:04:05 becomes 03:04:00.
    clock->now = clock->now + Runtime::TimeSpan(0, 0, 5);
    loop.Step(kFrame);
    EXPECT_EQ(price->Text(), "next 03:04:00");
    // Once the reward is available again, one frame must be enough to replace the countdown with
    // the claim text.
    subscriptions->rewardAvailable = true;
    loop.Step(kFrame);
    EXPECT_EQ(price->Text(), "[Daily-Quests-Popup-Claim-Reward-Button]");
}

// Three rewards is the most the strip accepts. Four must make Init throw with the count and the
// product id in the message, so that the faulty configuration entry can be found.
TEST_F(GUIShopItemTest, MoreThanThreeFirstPurchaseRewardsIsAConfigurationError) {
    auto* strip = Child<Shop::GUIShopItemFirstPurchaseReward>("FirstPurchase");
    card->m_firstPurchaseReward = strip;
    auto product = Product(TEZRAIAPType::GemsPurchase);
    for (int i = 0; i < 4; ++i) product->FirstPurchaseRewardData->push_back({});
    try {
        card->Init(product, layer, false, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()),
                  "FirstPurchaseRewardData should contain 3 or less rewards but it contains 4. Check configs of "
                  "com.brask.quon.item.");
    }
    // Drops the same list from four entries to three, the largest count allowed, and the card must
    // recover from the failed Init.
    product->FirstPurchaseRewardData->pop_back();
    card->Init(product, layer, false, nullptr);
    EXPECT_TRUE(strip->Showing());
    // A pending purchase hides the strip even though the product still has its three rewards.
    card->Init(product, layer, true, nullptr);
    EXPECT_FALSE(strip->Showing());
}

// Both the art's price label and the card's amount display are wired, so the test sees the two
// effects together: the price moves into the art, and the amount is hidden although the product
// has 100 gems to show.
TEST_F(GUIShopItemTest, ABundleArtWithItsOwnGemLayoutShowsThePriceItselfAndHidesTheAmount) {
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(std::make_shared<StoreTesting::PresetRewardFactory>());
    Engine::GameObject* art = Make("BundleArt");
    auto* bundle = art->AddComponent<Shop::BundleShopItem>();
    Engine::GameObject* artPrice = Make("ArtPrice");
    // The price label is a child of the art, so it comes along when the art is placed on the card.
    artPrice->Transform()->SetParent(art->Transform(), false);
    bundle->m_priceLabel = artPrice->AddComponent<Engine::Widgets::Label>();
    bundle->CustomGemLayout = true;
    auto* catalog = Child<Payment::ShopItemArtAssetCatalog>("Catalog");
    // The entry is keyed by art id. The product below must use the same id, or no art is found and
    // GetBundleItem has nothing to return.
    catalog->m_assetEntries.push_back({ProductArtId::GemLetter, art});
    card->m_shopItemArtAssetCatalog = catalog;
    Engine::GameObject* artParent = Make("ArtParent");
    artParent->Transform()->SetParent(card->Transform(), false);
    card->m_artParent = artParent->Transform();
    auto* amount = Child<Shop::GUIShopItemAmount>("Amount");
    card->m_amount = amount;
    auto product = Product(TEZRAIAPType::Bundle, "$9.99");
    product->ArtId = ProductArtId::GemLetter;
    product->Gems = 100;
    card->Init(product, layer, false, nullptr);
    Shop::BundleShopItem* spawned = card->GetBundleItem();
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(spawned->m_priceLabel.Get(), nullptr);
    EXPECT_EQ(spawned->m_priceLabel.Get()->Text(), "$9.99");
    EXPECT_FALSE(amount->GameObject()->ActiveSelf());

    // The render depth goes to the bundle art's reward panel.
    Engine::GameObject* panelObject = Make("RewardsPanel");
    // The panel is attached after Init, so SetRenderQDepth has to read the field when it is called
    // and cannot rely on a value kept from Init.
    panelObject->Transform()->SetParent(spawned->Transform(), false);
    spawned->m_rewardsPanel = panelObject->AddComponent<Engine::Widgets::Panel>();
    card->SetRenderQDepth(42);
    EXPECT_EQ(spawned->m_rewardsPanel->Depth(), 42);
    EXPECT_EQ(spawned->m_rewardsPanel->StartingRenderQueue(), 42);
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
}

// Three rewards are listed but the card has only two slots. The builder records what it is asked
// for, so an attempt to build the third, with amount 5, would show up in the list.
TEST_F(GUIShopItemTest, TheSimplifiedCardShowsTheFirstTwoRewardsAndLiftsTheirPanelsAboveItsOwn) {
    auto rewards = std::make_shared<StoreTesting::PresetRewardFactory>();
    rewards->listed = {
        std::make_shared<StoreTesting::PlainReward>(Rewards::RewardModels::RewardType::HardCurrency, 250),
        std::make_shared<StoreTesting::PlainReward>(Rewards::RewardModels::RewardType::Feathers, 40),
        std::make_shared<StoreTesting::PlainReward>(Rewards::RewardModels::RewardType::BlackPearl, 5)};
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(rewards);
    auto* simple = Make("Simple")->AddComponent<Shop::GUISimplifiedShopItem>();
    simple->m_buyButton = Make("SimpleBuy")->AddComponent<Brask::Tezra::UI::GUI::Button>();
    simple->m_firstRewardArtContainer = Make("First")->Transform();
    simple->m_secondRewardArtContainer = Make("Second")->Transform();
    simple->m_firstRewardLabel = Make("FirstAmount")->AddComponent<Engine::Widgets::Label>();
    simple->m_secondRewardLabel = Make("SecondAmount")->AddComponent<Engine::Widgets::Label>();
    std::vector<int32_t> built;
    // Set before Init, because Init is what calls the builder. The art it returns has no parent
    // yet, and the child counts below show that the card puts it into the matching container.
    simple->SetRewardArtBuilder([this, &built](const Rewards::RewardPtr& reward) {
        built.push_back(reward->Amount());
        return Make("Art");
    });
    auto product = Product(TEZRAIAPType::Bundle, "$9.99");
    // Three empty entries are enough here. The amounts the card shows come from the factory's
    // preset list, not from this data.
    product->RewardsData = std::make_shared<Store::PaymentProduct::RewardList>(3);
    simple->Init(product, layer, false, nullptr);
    // The factory fake records the source of each request, which shows that the rewards were asked
    // for as part of a bundle.
    EXPECT_EQ(rewards->sources.back(), Rewards::RewardModels::RewardSource::Bundle);
    EXPECT_EQ(built, (std::vector<int32_t>{250, 40}));
    EXPECT_EQ(simple->m_firstRewardLabel->Text(), "250");
    EXPECT_EQ(simple->m_secondRewardLabel->Text(), "40");
    EXPECT_EQ(simple->m_firstRewardArtContainer->ChildCount(), 1);
    EXPECT_EQ(simple->m_secondRewardArtContainer->ChildCount(), 1);

    simple->m_uiPanel = Make("CardPanel")->AddComponent<Engine::Widgets::Panel>();
    // The panels are assigned after Init and are read when the depth is set. A depth of 10 on the
    // card gives 40 on the reward panel, for both depth and render queue, so the rewards draw over
    // the card.
    simple->m_rewardsPanels = {Make("RewardPanel")->AddComponent<Engine::Widgets::Panel>()};
    simple->SetRenderQDepth(10);
    EXPECT_EQ(simple->m_uiPanel->Depth(), 10);
    EXPECT_EQ(simple->m_rewardsPanels[0]->Depth(), 40);
    EXPECT_EQ(simple->m_rewardsPanels[0]->StartingRenderQueue(), 40);
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
}

// The panel's own fields are wired by hand, while the card inside it comes from the shipped
// assets. The card is for display only: its button is hidden and its scroll collider is off.
TEST_F(GUIShopItemTest, TheBrandedFocusShowsTheProductOnItsShippedCardWithNothingToBuyAndClosesItself) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // Resource root and UI setup are global. A destructor puts them back, so it also runs when a
    // failing ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            Engine::Resources::SetRoot("");
            Brask::Tezra::UI::UI::Initialize();
        }
    } restore;
    // Component types are registered before anything is created from the assets, and
    // UI::Initialize follows the change of root, just as it does in Restore.
    Engine::RegisterUiComponents();
    Brask::Tezra::UI::RegisterUISceneComponents();
    Payment::RegisterBillingSceneComponents();
    Brask::Tezra::UI::UI::Initialize();
    localization->texts["KORRIN-Shop-Message"] = "Look at this";

    auto* focus = MakeWith<Shop::GUIBrandedShopFocus>("Focus");
    focus->m_bundleSlot = Make("Slot")->Transform();
    focus->m_infoLabel = Make("Info")->AddComponent<Engine::Widgets::Label>();
    focus->m_closeButton = Make("Close")->AddComponent<Brask::Tezra::UI::GUI::Button>();
    // The reference turns false once the panel is destroyed, so the test can ask about it
    // afterwards, which a raw pointer would not allow.
    Engine::Ref<Shop::GUIBrandedShopFocus> held(focus);
    focus->Init(Product(TEZRAIAPType::GemsPurchase, "$1.99"), layer);
    Shop::GUIShopItem* shown = focus->Card();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Transform()->Parent(), focus->m_bundleSlot.Get());
    ASSERT_NE(shown->Button(), nullptr);
    EXPECT_FALSE(shown->Button()->GameObject()->ActiveSelf());
    ASSERT_NE(shown->ScrollCollider(), nullptr);
    EXPECT_FALSE(shown->ScrollCollider()->Enabled());
    EXPECT_EQ(focus->m_infoLabel->Text(), "Look at this");
    // A null product is refused even on a panel that has already been set up.
    EXPECT_THROW(focus->Init(nullptr, layer), Runtime::ArgumentNullException);

    // The exit operation reports itself finished at once, while the panel stays for 0.35 s. It
    // must still exist after 10 frames and be gone after 30, so this holds only while kFrame lies
    // between about 0.012 and 0.035 s.
    EXPECT_TRUE(focus->OnExit()->HasFinished());
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(held) << "the panel waits 0.35 s";
    loop.RunFrames(20, kFrame);
    EXPECT_FALSE(held);
}

// Here the whole panel is created from its shipped asset, so a reference missing from the asset
// fails the test. It also goes through the real close button, not a direct OnExit call.
TEST_F(GUIShopItemTest, TheShippedBrandedFocusPanelShowsTheCardAndItsCloseButtonRemovesIt) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    struct Restore {
        ~Restore() {
            Engine::Resources::SetRoot("");
            Brask::Tezra::UI::UI::Initialize();
        }
    } restore;
    Engine::RegisterUiComponents();
    Brask::Tezra::UI::RegisterUISceneComponents();
    Payment::RegisterBillingSceneComponents();
    Brask::Tezra::UI::UI::Initialize();
    localization->texts["KORRIN-Shop-Message"] = "Look at this";

    Engine::Transform* screen = Make("Screen")->Transform();
    auto* focus = Brask::Tezra::UI::UI::Create<Shop::GUIBrandedShopFocus>(screen);
    ASSERT_NE(focus, nullptr);
    Engine::Ref<Shop::GUIBrandedShopFocus> held(focus);
    // Checked before Init, so a field left unset in the asset is reported here and not as a crash
    // further down.
    ASSERT_TRUE(focus->m_bundleSlot && focus->m_infoLabel && focus->m_closeButton && focus->m_playTween &&
                focus->m_tapInfo);
    focus->Init(Product(TEZRAIAPType::GemsPurchase, "$1.99"), layer);
    ASSERT_NE(focus->Card(), nullptr);
    EXPECT_EQ(focus->Card()->Transform()->Parent(), focus->m_bundleSlot.Get());
    EXPECT_TRUE(focus->m_bundleSlot->IsChildOf(focus->Transform()));
    EXPECT_FALSE(focus->Card()->Button()->GameObject()->ActiveSelf());
    EXPECT_EQ(focus->m_infoLabel->Text(), "Look at this");

    // The layer passed to Init goes onto the coordinator before the click, so the button belongs
    // to an active layer when it is pressed.
    coordinator->PushLayer(layer);
    focus->m_closeButton->PerformClick();
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(held) << "closing destroys the panel after its tween";
}

// The product gives 80 per day and the subscription lasts 30 days, so the total must be 80 * 30 =
// 2400. The length is shown with an "x " in front.
TEST_F(GUIShopItemTest, TheLetterArtShowsTheDailyTotalAndLengthAmounts) {
    subscriptions->length = 30;
    Engine::GameObject* art = Make("LetterArt");
    auto* handler = art->AddComponent<Shop::GemLetterItemArtHandler>();
    // Holds pointers to the handler's reference fields, so the loop can assign each one through
    // the pointer. Storing the references by value would fill copies and leave the handler empty.
    std::vector<Engine::Ref<Engine::Widgets::Label>*> fields{&handler->m_gemAmountPerDay, &handler->m_totalGemAmount,
                                                             &handler->m_subscriptionLengthInDays};
    for (size_t i = 0; i < fields.size(); ++i) {
        Engine::GameObject* label = Make("Amount" + std::to_string(i));
        label->Transform()->SetParent(art->Transform(), false);
        *fields[i] = label->AddComponent<Engine::Widgets::Label>();
    }
    auto* catalog = Child<Payment::ShopItemArtAssetCatalog>("Catalog");
    // GemLetter is the only art listed, and it is the id Product gives to a subscription.
    catalog->m_assetEntries.push_back({ProductArtId::GemLetter, art});
    card->m_shopItemArtAssetCatalog = catalog;
    Engine::GameObject* artParent = Make("ArtParent");
    artParent->Transform()->SetParent(card->Transform(), false);
    card->m_artParent = artParent->Transform();
    card->Init(Product(TEZRAIAPType::Subscription), layer, false, nullptr);
    ASSERT_EQ(artParent->Transform()->ChildCount(), 1);
    // The handler is looked up under the card's art parent, not through the pointer created above,
    // so the test reads what the card really shows.
    auto* spawned = artParent->Transform()->GetChild(0)->GameObject()->GetComponent<Shop::GemLetterItemArtHandler>();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->m_gemAmountPerDay.Get()->Text(), "80");
    EXPECT_EQ(spawned->m_totalGemAmount.Get()->Text(), "2400");
    EXPECT_EQ(spawned->m_subscriptionLengthInDays.Get()->Text(), "x 30");
}

}  // namespace
