/*
 * Builds small widget trees by hand, runs the offer widgets on them and reads back the labels,
 * active flags, scales and layers. The widgets find localization, tuning, reward art, server time
 * and the UI coordinator through the global service locator, so the fixture registers fakes before
 * a test body starts and clears them afterwards. Tests keep hold of the same fakes and change them
 * midway, for example the clock or a tuning flag. Some widgets act inside Init, while the
 * countdown and the visual spawner also need a step of the engine loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace {

using namespace Brask::Tezra;
using Offers::OfferCountdownNeedsRewrite;
using Runtime::TimeSpan;

// Draws every reward as a bare container and counts what it drew.
class ContainerArt final : public Rewards::Screens::IRewardArt {
public:
    // This overload leaves the types list alone, so an entry there shows that the longer overload
    // below was used.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t, const std::string&) override {
        return Make();
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size,
                                                       Rewards::RewardContainerType type, bool, int32_t,
                                                       const std::string&, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        types.push_back(type);
        return Make();
    }
    // The object carries a RewardContainer component because the grid reports its items as reward
    // containers.
    Engine::GameObject* Make() {
        Engine::GameObject* made = Engine::GameObject::Create("container");
        made->AddComponent<Rewards::Screens::RewardContainer>();
        return made;
    }
    std::vector<Rewards::RewardContainerType> types;
};

// Remembers the render queue it was given.
class RecordingVisuals final : public Brask::Tezra::UI::ShootableVisuals {
public:
    void SetRenderQueue(int32_t renderQueue, int32_t) override { queue = renderQueue; }
    // Stays at -1 until a queue is set, so visuals that were passed over cannot be taken for ones
    // that were reached.
    int32_t queue = -1;
};

class OfferWidgetsTest : public EngineTests::EngineTest {
protected:
    // The members are fully built before this body runs, so the locator and the fixture share the
    // same objects and later changes made through a member reach the widgets.
    OfferWidgetsTest() {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
        ::ServiceLocator<TweakSection>::SetService(tuning);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(offers.time);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        // Keys with a text here use it as a format; keys without one come back in square brackets,
        // which is how the tests recognise them.
        localization->texts["PurchaseLimit-Remaining"] = "{0} left";
    }
    // The locator is global and outlives the fixture, so the entries are cleared to keep these
    // fakes out of later tests. This runs after a failed assertion too.
    ~OfferWidgetsTest() override {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<TweakSection>::SetService(nullptr);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
    }
    // Makes a named object with one component under the given parent and returns the component,
    // from which a test gets back to the object.
    template <class T>
    T* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object->AddComponent<T>();
    }
    // Products made here share the id pack.999, which the buy item must report as its own. The
    // price is ready-made text that the widget shows unchanged when nothing overrides it.
    std::shared_ptr<Store::PaymentProduct> Product(std::string price, int32_t gems = 0) {
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = "pack.999";
        info.Price = std::move(price);
        auto product =
            std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
        product->Gems = gems;
        return product;
    }
    // Only the number of entries matters, since the fake art ignores the reward it is given. The
    // function may share its name with the namespace because a lookup before a double colon skips
    // functions.
    Rewards::RewardList Rewards(size_t count) { return Rewards::RewardList(count); }

    using TweakSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    std::shared_ptr<StoreTesting::BracketLocalization> localization =
        std::make_shared<StoreTesting::BracketLocalization>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tuning = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<ContainerArt> art = std::make_shared<ContainerArt>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer");
    Offers::Tests::OfferServices offers;
};

TEST_F(OfferWidgetsTest, TheBuyItemShowsPriceFreePendingAndDiscount) {
    Engine::GameObject* root = Make("Item");
    auto* item = root->AddComponent<Offers::OfferShopItemView>();
    auto* price = Child<Engine::Widgets::Label>(root, "Price");
    auto* discount = Child<Engine::Widgets::Label>(root, "Discount");
    auto* buy = Child<Brask::Tezra::UI::GUI::Button>(root, "Buy");
    auto* collider = buy->GameObject()->AddComponent<Engine::BoxCollider>();
    item->m_priceLabel = price;
    item->m_discountLabel = discount;
    item->m_discountContainer = discount->GameObject();
    item->m_buyButton = buy;

    // The first pass leaves out the product and the second the layer, so the name in the error
    // shows which argument was checked. Reaching ADD_FAILURE means Init accepted the missing one.
    for (bool withProduct : {false, true}) {
        try {
            item->Init(withProduct ? Product("$9.99") : nullptr, withProduct ? nullptr : layer, false, {}, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), withProduct ? "uiLayer" : "product");
        }
    }

    // The pending flag hides the price behind a notice and switches off the button's collider, so
    // the item cannot be pressed while a purchase is under way. Init also hides the discount.
    item->Init(Product("$9.99"), layer, true, {}, nullptr);
    EXPECT_EQ(price->Text(), "[Shop-Item-Purchase-Pending]");
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(discount->GameObject()->ActiveSelf());
    EXPECT_EQ(item->ItemId(), "pack.999");
    // The price returns without another Init, so the item has to remember its product while the
    // purchase is pending.
    item->SetPurchasePending(false);
    EXPECT_EQ(price->Text(), "$9.99");
    EXPECT_TRUE(collider->Enabled());

    item->Init(Product(""), layer, false, {}, nullptr);
    EXPECT_EQ(price->Text(), "[Button-Free-For-Now]");
    // The number becomes the multiplier in front of a localized word, and the container is shown
    // along with the text.
    item->ActivateDiscount(3);
    EXPECT_TRUE(discount->GameObject()->ActiveSelf());
    EXPECT_EQ(discount->Text(), "3x [Generic-Value]");
    item->DisableDiscount();
    EXPECT_FALSE(discount->GameObject()->ActiveSelf());
}

TEST_F(OfferWidgetsTest, TheGridFillsItsRowsAndScalesByCount) {
    Engine::GameObject* root = Make("Grid");
    auto* grid = root->AddComponent<Offers::OfferItemGrid>();
    auto* vertical = Child<Engine::Widgets::Grid>(root, "Vertical");
    grid->m_verticalGrid = vertical;
    std::vector<Engine::Widgets::Grid*> rows;
    // Three rows are on offer, so a layout with fewer has to hide the rest. They hang under the
    // vertical grid, the object whose scale is checked.
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Child<Engine::Widgets::Grid>(vertical->GameObject(), "Row" + std::to_string(i)));
        grid->m_rows.emplace_back(rows.back());
    }
    // The entry for n rewards is at index n - 1: two rewards read 0.9 and five read 0.6. Larger
    // counts stay on the last entry.
    grid->m_gridScaleForItemCount = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    auto childCounts = [&] {
        std::vector<int32_t> counts;
        for (auto* row : rows) {
            // A hidden row counts as -1, which keeps it apart from a visible row with no children.
            counts.push_back(row->GameObject()->ActiveSelf() ? row->GameObject()->Transform()->ChildCount() : -1);
        }
        return counts;
    };

    // Five rewards fill rows of 3 and 2 and leave the third row hidden.
    grid->CreateItems(Rewards(5));
    EXPECT_EQ(childCounts(), (std::vector<int32_t>{3, 2, -1}));
    EXPECT_EQ(grid->RewardContainers().size(), 5u);
    EXPECT_FLOAT_EQ(vertical->GameObject()->Transform()->LocalScale().x, 0.6f);
    EXPECT_EQ(art->types.front(), Rewards::RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground);

    // 12 rewards: 3 rows of 4, the last listed scale.
    grid->CreateItems(Rewards(12));
    loop.Step(kFrame);
    EXPECT_EQ(childCounts(), (std::vector<int32_t>{4, 4, 4}));
    EXPECT_FLOAT_EQ(vertical->GameObject()->Transform()->LocalScale().x, 0.6f);

    // Going from 12 rewards down to 2 shows that a new call replaces the earlier containers: one
    // row holds both, the other two are hidden again and the scale returns to 0.9.
    grid->CreateItems(Rewards(2));
    EXPECT_EQ(childCounts(), (std::vector<int32_t>{2, -1, -1}));
    EXPECT_FLOAT_EQ(vertical->GameObject()->Transform()->LocalScale().x, 0.9f);

    // Key style, 3 per row: 7 rewards as 3, 3, 1.
    grid->m_gridStyle = Offers::OfferGridStyle::KeyOfferScreen;
    // Style and limit change on a grid already in use, so CreateItems must read them on each call
    // instead of keeping the first ones.
    grid->m_maxItemsPerRow = 3;
    grid->CreateItems(Rewards(7));
    EXPECT_EQ(childCounts(), (std::vector<int32_t>{3, 3, 1}));

    // An empty list is valid input: the rows are hidden, the container list is emptied and the
    // scale goes back to full size.
    grid->CreateItems({});
    EXPECT_EQ(childCounts(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_TRUE(grid->RewardContainers().empty());
    EXPECT_FLOAT_EQ(vertical->GameObject()->Transform()->LocalScale().x, 1.0f);
}

TEST_F(OfferWidgetsTest, TheCountdownRewritesWhenItsShownUnitChanges) {
    struct Case {
        TimeSpan before, after;
        bool rewrite;
    };
    // The largest unit left decides. With days left, 2 hours turning into 1 changes nothing, but
    // dropping below a day does. With hours left, minutes do not count. Below an hour each second
    // does, and 500 to 100 milliseconds stays within the same second.
    for (const Case& c : {Case{TimeSpan(1, 2, 0, 0), TimeSpan(1, 1, 59, 59), false},
                          Case{TimeSpan(1, 0, 0, 0), TimeSpan(0, 23, 59, 59), true},
                          Case{TimeSpan(0, 2, 0, 0), TimeSpan(0, 1, 59, 59), true},
                          Case{TimeSpan(0, 1, 30, 0), TimeSpan(0, 1, 29, 59), false},
                          Case{TimeSpan(0, 0, 30, 5), TimeSpan(0, 0, 30, 4), true},
                          Case{TimeSpan(0, 0, 0, 5), TimeSpan(0, 0, 0, 4), true},
                          Case{TimeSpan::FromMilliseconds(500), TimeSpan::FromMilliseconds(100), false}}) {
        EXPECT_EQ(OfferCountdownNeedsRewrite(c.before, c.after), c.rewrite) << c.before.ToString();
    }

    auto offerTemplate = Offers::Tests::SingleTemplate("o1");
    auto offer = offers.Make<Offers::Offer>(offerTemplate);
    Engine::GameObject* root = Make("Countdown");
    auto* view = root->AddComponent<Offers::OfferTimeLeftView>();
    auto* label = Child<Engine::Widgets::Label>(root, "Label");
    view->m_offerTimeLeftLabel = label;
    view->Init(*offer);
    // A search backwards from position 0 can match just at the start, so this tests the prefix and
    // leaves the time after it open.
    EXPECT_EQ(label->Text().rfind("[Early-Bird-Offer-Popup-Time] ", 0), 0u) << label->Text();
    // The clock stands exactly on the end date, which already counts as over.
    offers.time->now = offer->EndDate();
    loop.Step(kFrame);
    EXPECT_EQ(label->Text(), "[Early-Bird-Offer-Popup-Times-Up]");
    // The clock goes back to before the end, yet the text stays: once time is up the view does not
    // start counting again.
    offers.time->now = offer->EndDate() - TimeSpan(0, 5, 0);
    loop.Step(kFrame);
    EXPECT_EQ(label->Text(), "[Early-Bird-Offer-Popup-Times-Up]");
}

TEST_F(OfferWidgetsTest, RemainingPurchasesTakeTheSmallerCap) {
    auto offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
    Engine::GameObject* root = Make("Remaining");
    auto* view = root->AddComponent<Offers::OfferRemainingPurchasesView>();
    auto* label = Child<Engine::Widgets::Label>(root, "Label");
    view->m_offerRemainingPurchasesLabel = label;

    auto offer = offers.Make<Offers::Offer>(offerTemplate);
    view->Init(*offer);
    // Without a limit on the template there is nothing to count down, so the whole view hides
    // itself.
    EXPECT_FALSE(root->ActiveSelf());

    // Two limits apply: 5 in total with 2 claimed leaves 3, and 10 over the lifetime with 9
    // claimed leaves 1. The label shows the smaller. The offer is not rebuilt, so Init has to read
    // the limits from the shared template.
    offerTemplate->TimesOfferCanBePurchasedTotal = 5;
    offerTemplate->OfferLifetimeCounter = 10;
    offers.data->data->OffersClaimedData.insert_or_assign("o1", 2);
    offers.data->data->OffersLifeTimeClaimCap.insert_or_assign("o1", 9);
    view->Init(*offer);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(label->Text(), "1 left");
    // Without a lifetime limit its 9 claims no longer matter, and the 3 from the other limit
    // remain.
    offerTemplate->OfferLifetimeCounter.reset();
    view->Init(*offer);
    EXPECT_EQ(label->Text(), "3 left");
}

TEST_F(OfferWidgetsTest, GemsAndLoyaltyPointsShowOnlyWhenThereAreAny) {
    auto offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
    offerTemplate->OfferProduct.LoyaltyPoints = 40;
    auto offer = offers.Make<Offers::Offer>(offerTemplate);
    Engine::GameObject* root = Make("Gems");
    auto* view = root->AddComponent<Offers::OfferGemsView>();
    auto* amountLabel = Child<Engine::Widgets::Label>(root, "Amount");
    // The counter writes through a label on the same object and has to be given that label before
    // Init sets an amount.
    auto* counter = amountLabel->GameObject()->AddComponent<Brask::Tezra::UI::AnimatedCounterLabel>();
    counter->SetLabel(amountLabel);
    auto* loyaltyLabel = Child<Engine::Widgets::Label>(root, "Loyalty");
    view->m_amountLabel = counter;
    view->m_amountContainer = amountLabel->GameObject();
    view->m_loyaltyPointsLabel = loyaltyLabel;
    view->m_loyaltyPointsContainer = loyaltyLabel->GameObject();
    localization->texts["Gems-Format"] = "{0} gems";

    auto product = Product("$9.99", 1200);
    // The product names the format for its own amount, so 1200 becomes 1200 gems. The label is
    // read without running a frame, so the first amount has to appear at once instead of counting
    // up.
    product->GemCurrencyLocalizationKey = "Gems-Format";
    view->Init(*offer, product);
    EXPECT_TRUE(amountLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(amountLabel->Text(), "1200 gems");
    EXPECT_TRUE(loyaltyLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(loyaltyLabel->Text(), "40");

    // The offer still has 40 points here, so the flag alone hides the loyalty badge. The gem
    // amount disappears for its own reason, a product with 0 gems.
    tuning->value.ABGroupDisableLoyaltyBadgeFromIAPs = true;
    view->Init(*offer, Product("$9.99", 0));
    EXPECT_FALSE(amountLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(loyaltyLabel->GameObject()->ActiveSelf());

    tuning->value.ABGroupDisableLoyaltyBadgeFromIAPs = false;
    // The reverse case: the flag is off again, but with no points to show the badge stays hidden.
    offerTemplate->OfferProduct.LoyaltyPoints = 0;
    view->Init(*offer, product);
    EXPECT_FALSE(loyaltyLabel->GameObject()->ActiveSelf());
}

TEST_F(OfferWidgetsTest, TheBadgeAndTheBirdVisual) {
    Engine::GameObject* root = Make("Icon");
    auto* icon = root->AddComponent<Offers::OfferIconView>();
    auto* label = Child<Engine::Widgets::Label>(root, "Badge");
    icon->m_discountBadge = label->GameObject();
    icon->m_discountLabel = label;
    icon->SetOfferValue(0.4f);
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    EXPECT_EQ(label->Text(), "150%");
    // Called without a value, it takes away the badge that the line above had shown.
    icon->SetOfferValue();
    EXPECT_FALSE(label->GameObject()->ActiveSelf());

    Engine::GameObject* bird = Make("Bird");
    Engine::GameObject* wing = Make("Wing");
    wing->Transform()->SetParent(bird->Transform(), false);
    // The visuals sit on a child of the bird, so the spawner has to look below the root to set the
    // layer and the queue.
    wing->AddComponent<RecordingVisuals>();
    // The offset makes the later check for 0 meaningful: the spawned bird must be moved to its
    // parent's origin.
    bird->Transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    Engine::GameObject* parent = Make("Parent");
    Engine::GameObject* item = Make("Item");
    auto* spawner = item->AddComponent<Offers::GUIOfferShopItemVisualSpawner>();
    spawner->m_avatarVisualTemplate = bird;
    spawner->m_avatarVisualsParent = parent->Transform();
    // The spawner does its work during a frame, which leaves time to assign its template and
    // parent after adding it.
    loop.Step(kFrame);
    // A fatal check, because the lines below take child 0 without asking whether it exists.
    ASSERT_EQ(parent->Transform()->ChildCount(), 1);
    Engine::GameObject* made = parent->Transform()->GetChild(0)->GameObject();
    EXPECT_EQ(made->Transform()->LocalPosition().x, 0.0f);
    EXPECT_EQ(made->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    EXPECT_EQ(made->Transform()->GetChild(0)->GameObject()->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    auto* visuals =
        dynamic_cast<RecordingVisuals*>(made->GetComponentInChildren<Brask::Tezra::UI::ShootableVisuals>(true));
    ASSERT_NE(visuals, nullptr);
    EXPECT_EQ(visuals->queue, 3100);
}

}  // namespace
