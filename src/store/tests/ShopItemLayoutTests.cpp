/*
 * Fills a shop layout from a product catalogue and checks which products get a card, which parent
 * the card lands under and how far the panel scrolls. A recording factory keeps the cards it made
 * with their parent, while the layout's own list gives the display order. Scroll offsets follow
 * from a grid cell 100 wide, so the card at index 2 starts at 200. Later suites check the bonus
 * tab badge, whose presenter comes from a factory in the global service locator, and the handler
 * that decides whether the gem letter is pinned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "store/shop/PinnedDailyDealHandler.h"
#include "store/shop/ShopItemLayout.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/NotificationBadges.h"
#include "store/shop/ShopScreenVariants.h"
#include "engine/routines/Routine.h"
#include "store/tests/StoreScreenFakes.h"

namespace {

using namespace Brask::Tezra;
using Configuration::ProductArtId;
using Configuration::TEZRAIAPType;
using Shop::IAPScreenEntryPointType;

// A card that is no scene object: it just remembers its product, the parent it was given and
// whether a scroll view came with it. Slots therefore stay without children after a fill.
class ShopItemLayoutTestsCard final : public Shop::IGUIShopItem {
public:
    ShopItemLayoutTestsCard(std::shared_ptr<Store::PaymentProduct> product, Engine::Transform* parent, bool scrolls)
        : product(std::move(product)), parent(parent), scrolls(scrolls) {}
    std::string ItemId() const override { return product->Id(); }
    std::shared_ptr<Store::PaymentProduct> Product() const override { return product; }
    void SetPurchasePending(bool) override {}
    Shop::BundleShopItem* GetBundleItem() override { return nullptr; }
    Engine::Vector3 Position() const override { return {}; }
    void ActivateDiscount(int32_t) override {}
    void DisableDiscount() override {}
    std::shared_ptr<Store::PaymentProduct> product;
    Engine::Transform* parent;
    bool scrolls;
};

class ShopItemLayoutTestsFactory final : public Shop::IShopItemFactory {
public:
    std::shared_ptr<Shop::IGUIShopItem> Create(std::shared_ptr<Store::PaymentProduct> product,
                                               Engine::Transform* parent,
                                               Engine::Widgets::ScrollView* scrollView) override {
        // The scroll view is reduced to a flag, which is enough to tell a slot card, which gets
        // one, from the pinned card, which gets null.
        auto card = std::make_shared<ShopItemLayoutTestsCard>(std::move(product), parent, scrollView != nullptr);
        made.push_back(card);
        return card;
    }
    // In creation order, pinned card included, and not cleared between fills, so an index counts
    // from the first Fill of the test.
    std::vector<std::shared_ptr<ShopItemLayoutTestsCard>> made;
};

// The defaults describe an ordinary gem pack, so a test spells out just the property its rule
// depends on. Type and art are assigned after construction because the metadata handed in is
// blank.
std::shared_ptr<Store::PaymentProduct> ShopItemLayoutTestsProduct(const std::string& id,
                                                                  TEZRAIAPType type = TEZRAIAPType::GemsPurchase,
                                                                  ProductArtId art = ProductArtId::PileOfGems,
                                                                  float price = 1.0f) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    info.ReferencePrice = price;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    product->ArtId = art;
    return product;
}

class ShopItemLayoutTest : public EngineTests::EngineTest {
protected:
    ShopItemLayoutTest() {
        Engine::GameObject* root = Make("Layout");
        layout = root->AddComponent<Shop::ShopItemLayout>();
        // Four slots are the capacity that the tests count on; their order here is the order in
        // which cards take them.
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* slot = Make("Slot" + std::to_string(i));
            slot->Transform()->SetParent(root->Transform(), false);
            // Whatever the scene left in a slot goes.
            Make("Old")->Transform()->SetParent(slot->Transform(), false);
            slots.push_back(slot->Transform());
        }
        grid = Make("Grid")->AddComponent<Engine::Widgets::Grid>();
        // Makes expected offsets easy to work out: card index times 100.
        grid->SetCellWidth(100.0f);
        panel = Make("Panel")->AddComponent<Engine::Widgets::Panel>();
        // Starts away from zero so that a scroll has to overwrite the old position. With the
        // letter at index 0 the season pass test expects 0, and adding to the old value would
        // leave -55.
        panel->Transform()->SetLocalPosition({-55.0f, 0.0f, 0.0f});
        pinned = Make("Pinned")->Transform();
        scroll = Make("Scroll")->AddComponent<Engine::Widgets::ScrollView>();
        layout->m_grid = grid;
        layout->m_panel = panel;
        layout->pinnedDailyDealParent = pinned;
        layout->ScrollViewParent = scroll;
        // Reads the field through this when called, so a test can switch profile between two fills
        // without touching player again.
        player.HasReceivedPrivateProfile = [this] { return profile; };
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& card : layout->ShopItems()) ids.push_back(card->ItemId());
        return ids;
    }
    // Runs Init on the same layout each time, so a second call in a test also checks that a refill
    // replaces the state of the previous one.
    void Fill(const std::vector<std::shared_ptr<Store::PaymentProduct>>& catalog,
              IAPScreenEntryPointType entry = IAPScreenEntryPointType::None, std::string focus = "") {
        layout->Init(catalog, factory, subscriptions, entry, std::move(focus), player);
    }

    Shop::ShopItemLayout* layout = nullptr;
    std::vector<Engine::Transform*> slots;
    Engine::Widgets::Grid* grid = nullptr;
    Engine::Widgets::Panel* panel = nullptr;
    Engine::Transform* pinned = nullptr;
    Engine::Widgets::ScrollView* scroll = nullptr;
    ShopItemLayoutTestsFactory factory;
    std::shared_ptr<StoreTesting::SettableSubscriptions> subscriptions =
        std::make_shared<StoreTesting::SettableSubscriptions>();
    // Tests set the callbacks and limits they need before calling Fill; the constructor supplies
    // just the profile callback.
    Shop::ShopItemLayout::PlayerView player;
    bool profile = true;
};

TEST_F(ShopItemLayoutTest, ALongCatalogueFillsTheSlotsAndThePinnedDealTakesNone) {
    player.IsPinnedDailyDealItem = [](const std::string& id) { return id == "deal"; };
    // Traced: a takes slot 0, deal goes to the pinned parent, b, c and d take slots 1 to 3, and e
    // finds no slot left.
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("deal"), ShopItemLayoutTestsProduct("b"),
          ShopItemLayoutTestsProduct("c"), ShopItemLayoutTestsProduct("d"), ShopItemLayoutTestsProduct("e")});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "deal", "b", "c", "d"}));
    EXPECT_EQ(layout->LayoutSlots(), 4);
    // Five and not six: no card was even created for e, rather than one being made and then left
    // out of the list.
    ASSERT_EQ(factory.made.size(), 5u);
    EXPECT_EQ(factory.made[1]->parent, pinned);
    EXPECT_FALSE(factory.made[1]->scrolls);
    // Index 4 is d. It sits in the fourth slot although it is the fifth card, because the pinned
    // deal did not advance the slot counter.
    EXPECT_EQ(factory.made[4]->parent, slots[3]);
    EXPECT_TRUE(factory.made[4]->scrolls);
    // The "Old" child the constructor put in each slot has been removed, and the fake cards add no
    // child of their own.
    for (Engine::Transform* slot : slots) EXPECT_EQ(slot->ChildCount(), 0);
}

TEST_F(ShopItemLayoutTest, HiddenProductsGiveTheirSlotToTheNext) {
    subscriptions->hidden["letter"] = true;
    // Both listed products are candidates for hiding, and the price decides: 19.99 is below the 20
    // already spent and goes, 49.99 is above it and stays.
    player.MostExpensivePurchase = 20.0f;
    player.ShopProductsToHideBasedOnMaxPurchase = {"cheap", "dear"};
    Fill({ShopItemLayoutTestsProduct("letter", TEZRAIAPType::Subscription),
          ShopItemLayoutTestsProduct("cheap", TEZRAIAPType::GemsPurchase, ProductArtId::PileOfGems, 19.99f),
          ShopItemLayoutTestsProduct("dear", TEZRAIAPType::GemsPurchase, ProductArtId::PileOfGems, 49.99f),
          ShopItemLayoutTestsProduct("b")});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"dear", "b"}));
    // The dear product is third in the catalogue but takes the first slot, so hidden products
    // leave no gap.
    EXPECT_EQ(factory.made[0]->parent, slots[0]);
}

TEST_F(ShopItemLayoutTest, FromTheSeasonPassTheGemLetterShowsAsTheSecondCard) {
    struct Case {
        size_t letterAt;
        float x;
    };
    // The letter should have one card to its left where possible. At index 3 that means scrolling
    // by (3 - 1) * 100 = 200; at index 0 there is nothing before it, so the offset stops at 0 and
    // does not go to -100.
    for (const Case& c : {Case{0, 0.0f}, Case{3, 200.0f}}) {
        std::vector<std::shared_ptr<Store::PaymentProduct>> catalog = {
            ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b"), ShopItemLayoutTestsProduct("c"),
            ShopItemLayoutTestsProduct("d")};
        // Carries both the Subscription type and the GemLetter art, unlike the subscription in the
        // hiding test, which keeps the default art.
        catalog[c.letterAt] = ShopItemLayoutTestsProduct("letter", TEZRAIAPType::Subscription, ProductArtId::GemLetter);
        Fill(catalog, IAPScreenEntryPointType::SeasonPassScreen);
        // The panel moves left by as much as its clip offset moves right, which keeps the visible
        // window in place while the content slides. For the zero case -0 compares equal to 0.
        EXPECT_EQ(panel->Transform()->LocalPosition().x, -c.x) << c.letterAt;
        EXPECT_EQ(panel->ClipOffset().x, c.x) << c.letterAt;
    }
}

TEST_F(ShopItemLayoutTest, AFocusMovesOnlyToAShownCardOnceThePrivateProfileIsThere) {
    // A focused card becomes the leftmost one: c has index 2, so the offset is 2 * 100 = 200,
    // without the step back the gem letter gets.
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b"), ShopItemLayoutTestsProduct("c")},
         IAPScreenEntryPointType::None, "c");
    EXPECT_EQ(panel->ClipOffset().x, 200.0f);

    // No scroll to a card can produce 7, as those land on multiples of 100. Finding it again after
    // a fill proves that the panel was left alone.
    panel->SetClipOffset({7.0f, 0.0f});
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b")}, IAPScreenEntryPointType::None, "missing");
    EXPECT_EQ(panel->ClipOffset().x, 7.0f);
    // This time the id is in the catalogue and would scroll to 100, so the absent profile alone
    // holds the panel at 7.
    profile = false;
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b")}, IAPScreenEntryPointType::None, "b");
    EXPECT_EQ(panel->ClipOffset().x, 7.0f);
    // With no focus given the panel goes back to the start, even though the profile is still
    // absent. The profile matters only when there is a card to look for.
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b")});
    EXPECT_EQ(panel->ClipOffset().x, 0.0f);
}

TEST_F(ShopItemLayoutTest, RefreshDropsAdjacentCardsWithTheirSlots) {
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("x", TEZRAIAPType::Bundle),
          ShopItemLayoutTestsProduct("y", TEZRAIAPType::Bundle), ShopItemLayoutTestsProduct("b")});
    // The argument lists the types to keep. The two bundles are neighbours on purpose: a loop that
    // erased x and then stepped forward would pass over y.
    layout->Refresh({TEZRAIAPType::GemsPurchase});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b"}));
    // Dropped cards take their slots out of the layout, while the slot of b stays attached, so the
    // row closes up.
    EXPECT_EQ(slots[1]->Parent(), nullptr);
    EXPECT_EQ(slots[2]->Parent(), nullptr);
    EXPECT_EQ(slots[3]->Parent(), layout->Transform());
}

TEST_F(ShopItemLayoutTest, TheScrollBoundsWaitForTheRootsScaleToBeExactlyOne) {
    Fill({ShopItemLayoutTestsProduct("a"), ShopItemLayoutTestsProduct("b"), ShopItemLayoutTestsProduct("c")},
         IAPScreenEntryPointType::None, "c");
    // Init has already scrolled to c; moving the panel off that spot makes the later update
    // visible.
    panel->SetClipOffset({7.0f, 0.0f});
    auto* variant = Make("Variant")->AddComponent<Shop::ShopScreenPopupWithoutTabsVariant>();
    Engine::Transform* root = Make("Root")->Transform();
    // Close enough to 1 to pass a tolerant float comparison, so the wait has to compare exactly.
    root->SetLocalScale({0.9999f, 1.0f, 1.0f});
    Engine::Routine waiting = variant->WaitToUpdateScrollBounds(root, layout, nullptr, IAPScreenEntryPointType::None);
    // The routine is stepped by hand and not by the loop; true means that it is still waiting.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(waiting.MoveNext());
    EXPECT_EQ(panel->ClipOffset().x, 7.0f);
    root->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The step that sees the exact scale also applies the scroll and ends the routine. The result
    // is 200 again because the layout still knows the focus on c from Init.
    EXPECT_FALSE(waiting.MoveNext());
    EXPECT_EQ(panel->ClipOffset().x, 200.0f);
}

}  // namespace

namespace Brask::Tezra::Shop {
namespace {

// Records just the synchronous updates; an asynchronous one completes without leaving a trace.
class VariantBadgePresenter final : public Brask::Tezra::UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool updateVisibilityTracker) override { updates.push_back(updateVisibilityTracker); }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    std::vector<bool> updates;
};

// Notes the badge type and view of each request. Only the newest presenter is kept, so made is
// what shows how many were requested.
class VariantBadgeFactory final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::shared_ptr<Brask::Tezra::UI::INotificationBadgePresenter> CreatePresenter(
        Brask::Tezra::UI::NotificationBadgeType type, Brask::Tezra::UI::INotificationBadgeView* view,
        std::any) override {
        made.emplace_back(type, view);
        presenter = std::make_shared<VariantBadgePresenter>();
        return presenter;
    }
    std::vector<std::pair<Brask::Tezra::UI::NotificationBadgeType, Brask::Tezra::UI::INotificationBadgeView*>> made;
    std::shared_ptr<VariantBadgePresenter> presenter;
};

class ShopScreenVariantBadgeTest : public EngineTests::EngineTest {
protected:
    // The badges member is initialised before this body runs, so a live factory is registered
    // before a test creates its variant.
    ShopScreenVariantBadgeTest() {
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(badges);
    }
    ~ShopScreenVariantBadgeTest() override {
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
    }
    std::shared_ptr<VariantBadgeFactory> badges = std::make_shared<VariantBadgeFactory>();
};

TEST_F(ShopScreenVariantBadgeTest, BothTabVariantsShowTheBonusTabBadgeAndRefreshItOnRequest) {
    // The order of calls is the test: a refresh before InitAsEnabled must do nothing, enabling
    // must request one presenter, and the refresh after it must reach that presenter. A single
    // recorded true also shows that enabling itself made no synchronous update. A failed ASSERT
    // leaves just this lambda, so the other variant is still checked.
    auto check = [this](ShopScreenVariantBase& variant, Brask::Tezra::UI::NotificationBadgeView* view) {
        badges->made.clear();
        EXPECT_EQ(variant.LoyaltyBadgePresenter(), nullptr);
        variant.RefreshLoyaltyButtonNotificationBadgeIfCompatible();
        variant.InitAsEnabled(ShopTab::Shop);
        ASSERT_EQ(badges->made.size(), 1u);
        EXPECT_EQ(badges->made[0].first, Brask::Tezra::UI::NotificationBadgeType::BonusShopTab);
        EXPECT_EQ(badges->made[0].second, view);
        variant.RefreshLoyaltyButtonNotificationBadgeIfCompatible();
        EXPECT_EQ(badges->presenter->updates, std::vector<bool>{true});
    };
    auto* full = Make("Full")->AddComponent<ShopScreenFullscreenWithTabsVariant>();
    // The badge view has to be assigned before check enables the variant, as that is when it is
    // handed to the factory.
    full->m_loyaltyTabBadge = Make("FullBadge")->AddComponent<Brask::Tezra::UI::NotificationBadgeView>();
    check(*full, full->m_loyaltyTabBadge.Get());
    auto* popup = Make("Popup")->AddComponent<ShopScreenPopupWithTabsVariant>();
    popup->m_loyaltyTabBadge = Make("PopupBadge")->AddComponent<Brask::Tezra::UI::NotificationBadgeView>();
    check(*popup, popup->m_loyaltyTabBadge.Get());

    ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
    // With no factory registered, enabling still succeeds: there is simply no presenter, and a
    // warning tells about it.
    auto* bare = Make("Bare")->AddComponent<ShopScreenPopupWithTabsVariant>();
    bare->m_loyaltyTabBadge = Make("BareBadge")->AddComponent<Brask::Tezra::UI::NotificationBadgeView>();
    bare->InitAsEnabled(ShopTab::Loyalty);
    EXPECT_EQ(bare->LoyaltyBadgePresenter(), nullptr);
    bool warned = false;
    // Looks for a warning that mentions the badge anywhere in the log, so other entries and the
    // exact wording do not matter.
    for (const auto& entry : log.Entries())
        warned = warned || (entry.type == Engine::LogType::Warning && entry.message.find("badge") != std::string::npos);
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::GemShop::PinnedDailyDeal {
namespace {

TEST(PinnedDailyDealHandlerTest, TheGemLetterIsPinnedUntilItRunsAndTheDealPopupOpensTheDealsTab) {
    auto subscriptions = std::make_shared<StoreTesting::SettableSubscriptions>();
    PinnedDailyDealHandler handler(subscriptions);
    const std::string letter = PinnedDailyDealHandler::GEM_LETTER_PRODUCT_ID;
    EXPECT_TRUE(handler.IsPinnedDailyDealItem(letter));
    EXPECT_FALSE(handler.IsPinnedDailyDealItem("com.brask.quon.gems.499"));
    // Switched after the handler was built, so the handler has to query the subscriptions on each
    // call and not remember its first answer.
    subscriptions->active = true;
    EXPECT_FALSE(handler.IsPinnedDailyDealItem(letter)) << "a running letter is a plain card";

    EXPECT_TRUE(handler.ShouldGemShopOpenInDailyDealsTab(Shop::IAPScreenEntryPointType::DailyDealOfferPopup));
    EXPECT_FALSE(handler.ShouldGemShopOpenInDailyDealsTab(Shop::IAPScreenEntryPointType::OutOfBirdsDeal));
    // The null is rejected on construction, before any later query could run into it.
    EXPECT_THROW(PinnedDailyDealHandler(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::GemShop::PinnedDailyDeal
