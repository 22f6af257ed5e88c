/*
 * Checks the rules that decide which products the gem shop lists, in what order and which one has
 * the focus. The tests build small product lists by hand, pass them through one step of the list
 * object at a time and compare the resulting ids, so both content and order count. What a step
 * leaves out depends on the inputs, above all on whether the shop is shown in full screen. The
 * last test stands apart and checks how shop tabs are mapped for the tab change event.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "store/shop/GemShopProductList.h"
#include "store/tests/StoreScreenFakes.h"

namespace {

using namespace Brask::Tezra;
using Configuration::TEZRAIAPType;
using Shop::GemShopProductList;
using GemShopProductListTestsStrings = std::vector<std::string>;

// Makes a product with only the fields these tests look at: id, type and reference price. By
// default it is a gem pack at 1.0.
GemShopProductList::ProductPtr P(const std::string& id, TEZRAIAPType type = TEZRAIAPType::GemsPurchase,
                                 float price = 1.0f) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    info.ReferencePrice = price;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Type = type;
    return product;
}

GemShopProductListTestsStrings GemShopProductListTestsIds(const GemShopProductList::ProductList& list) {
    GemShopProductListTestsStrings ids;
    for (const auto& p : list) ids.push_back(p->Id());
    return ids;
}

// Inputs shared by the tests: "letter" is hidden outside full screen and "pass" is the pass of the
// current season. Full screen is not set here, so tests that need it switch it on. The appended
// bundles are emptied so that built-in ones cannot slip into a result.
GemShopProductList::Inputs BaseInputs() {
    GemShopProductList::Inputs inputs;
    inputs.Configuration.ProductsToHideWhenNotInFullscreen = {"letter"};
    inputs.Configuration.AppendedBundles = {};
    inputs.SeasonPassProductId = "pass";
    return inputs;
}

TEST(GemShopProductListTest, OutsideFullScreenTheHiddenProductsAndThePassOfAnotherSeasonAreLeftOut) {
    auto inputs = BaseInputs();
    // The lambda changes a copy of the inputs, so the two lists differ in the full screen setting
    // alone.
    GemShopProductList fullscreen = [&] {
        auto i = inputs;
        i.ShowShopOnFullscreen = true;
        return GemShopProductList(i);
    }();
    GemShopProductList popup(inputs);
    const GemShopProductList::ProductList base = {P("a"), P("letter", TEZRAIAPType::Subscription),
                                                  P("oldpass", TEZRAIAPType::SeasonPass), P("b")};
    // The popup loses "letter" through the hide list and "oldpass" because its id is not that of
    // the season's pass. Full screen lifts the first rule but not the second.
    EXPECT_EQ(GemShopProductListTestsIds(popup.GetShopProducts(base, "")), (GemShopProductListTestsStrings{"a", "b"}));
    EXPECT_EQ(GemShopProductListTestsIds(fullscreen.GetShopProducts(base, "")),
              (GemShopProductListTestsStrings{"a", "letter", "b"}));
}

TEST(GemShopProductListTest, OnlyActiveSubscriptionsWithTodaysRewardCollectedMoveToTheEnd) {
    auto subscriptions = std::make_shared<StoreTesting::SettableSubscriptions>();
    auto inputs = BaseInputs();
    inputs.ShowShopOnFullscreen = true;
    inputs.Subscriptions = subscriptions;
    GemShopProductList list(inputs);
    const GemShopProductList::ProductList base = {P("l1", TEZRAIAPType::Subscription), P("a"),
                                                  P("l2", TEZRAIAPType::Subscription), P("b")};
    struct Case {
        bool active;
        bool rewardWaiting;
        GemShopProductListTestsStrings expected;
    };
    // A subscription moves back only when it is active and has no reward waiting. In the first row
    // l1 and l2 go behind a and b and keep their own order; in the other two the list stays as it
    // was.
    for (const Case& c : std::vector<Case>{{true, false, {"a", "b", "l1", "l2"}},
                                           {true, true, {"l1", "a", "l2", "b"}},
                                           {false, false, {"l1", "a", "l2", "b"}}}) {
        subscriptions->active = c.active;
        subscriptions->rewardAvailable = c.rewardWaiting;
        EXPECT_EQ(GemShopProductListTestsIds(list.ReorderSubscriptionProducts(base)), c.expected)
            << "active " << c.active << ", reward waiting " << c.rewardWaiting;
    }
}

TEST(GemShopProductListTest, TheSeasonPassGoesToTheFrontOrBehindTheFocusedProduct) {
    struct Case {
        const char* name;
        bool afterFocused;
        GemShopProductListTestsStrings list;
        std::string focused;
        GemShopProductListTestsStrings expected;
    };
    // The place behind the focused product fits an index counted while the pass is still in the
    // list. In the fourth case "a" is at 1, so the pass goes to place 2 of the remaining a, b, c
    // and lands behind b. In the last case "b" is at 2, which gives place 3 in a list of two, so
    // the pass is appended.
    const std::vector<Case> cases = {
        {"at the front", false, {"a", "b", "pass"}, "b", {"pass", "a", "b"}},
        {"dearer than the focused pack: right behind it", true, {"a", "b", "c", "pass"}, "b", {"a", "b", "pass", "c"}},
        {"the focused product missing: at the front", true, {"a", "b", "pass"}, "zzz", {"pass", "a", "b"}},
        {"standing before the focused product: one place further back",
         true,
         {"pass", "a", "b", "c"},
         "a",
         {"a", "b", "pass", "c"}},
        {"behind the last product: appended", true, {"a", "pass", "b"}, "b", {"a", "b", "pass"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inputs = BaseInputs();
        inputs.ShowShopOnFullscreen = true;
        inputs.Configuration.PutSeasonPassBundleAfterFocusedProduct = c.afterFocused;
        GemShopProductList list(inputs);
        GemShopProductList::ProductList products;
        for (const auto& id : c.list)
            products.push_back(P(id, id == "pass" ? TEZRAIAPType::SeasonPass : TEZRAIAPType::GemsPurchase));
        // A pass of another season is added to each case and appears in no expected list, so
        // placing the pass must also drop it.
        products.push_back(P("oldpass", TEZRAIAPType::SeasonPass));
        EXPECT_EQ(GemShopProductListTestsIds(list.PlaceSeasonPass(products, c.focused)), c.expected);
    }
    GemShopProductList list(BaseInputs());
    // An empty list stays empty: the season's pass is moved when present but not added.
    EXPECT_TRUE(list.PlaceSeasonPass({}, "a").empty());
}

TEST(GemShopProductListTest, AppendedBundlesSkipTheMissingThePromotedAndTheListed) {
    std::map<std::string, GemShopProductList::ProductPtr> store = {{"promoted", P("promoted", TEZRAIAPType::Bundle)},
                                                                   {"listed", P("listed", TEZRAIAPType::Bundle)},
                                                                   {"extra", P("extra", TEZRAIAPType::Bundle)}};
    auto inputs = BaseInputs();
    inputs.ShowShopOnFullscreen = true;
    inputs.Configuration.AppendedBundles = {"missing", "promoted", "listed", "extra"};
    inputs.PromotedBundleIds = {"promoted"};
    // The count check comes first because operator[] on a map would insert an empty entry for an
    // unknown id. The lambda holds the map by reference, so the map must outlive the list.
    inputs.FindProduct = [&](const std::string& id) { return store.count(id) ? store[id] : nullptr; };
    GemShopProductList list(inputs);
    // Of the four configured ids, "missing" finds no product, "promoted" is among the promoted
    // bundles and "listed" is in the list already, which leaves "extra" to be added at the end.
    EXPECT_EQ(GemShopProductListTestsIds(list.AppendBundles({P("a"), store["listed"]})),
              (GemShopProductListTestsStrings{"a", "listed", "extra"}));
    // The age check extras obey the same rule on promoted bundles: "promoted" is dropped although
    // it was passed in directly.
    EXPECT_EQ(GemShopProductListTestsIds(list.FilterAgeCheckExtraProducts({store["promoted"], store["extra"]})),
              (GemShopProductListTestsStrings{"extra"}));
}

TEST(GemShopProductListTest, TheFocusIsTheCandidateElseTheCheapestAndNothingForAnEmptyList) {
    auto inputs = BaseInputs();
    GemShopProductList list(inputs);
    // The letter costs least at 0.5 but is hidden outside full screen, so it can be neither the
    // cheapest nor a valid candidate. The two packs at 0.99 are equal, and the one listed first
    // wins.
    const GemShopProductList::ProductList products = {
        P("dear", TEZRAIAPType::GemsPurchase, 9.99f), P("letter", TEZRAIAPType::Subscription, 0.5f),
        P("cheap", TEZRAIAPType::GemsPurchase, 0.99f), P("alsocheap", TEZRAIAPType::GemsPurchase, 0.99f)};
    EXPECT_EQ(list.ChooseProductToFocus(products, "dear")->Id(), "dear");
    EXPECT_EQ(list.ChooseProductToFocus(products, "unknown")->Id(), "cheap") << "stable among equal prices";
    EXPECT_EQ(list.ChooseProductToFocus(products, "letter")->Id(), "cheap") << "hidden outside full screen";
    // A null result is the answer for an empty list, even with a candidate named, so callers have
    // to check for it.
    EXPECT_EQ(list.ChooseProductToFocus({}, "dear"), nullptr);
}

TEST(GemShopProductListTest, TheLoyaltyTabIsTheBonusTabAndAnUnknownTabIsRefused) {
    EXPECT_EQ(Shop::MakeGemShopTabChangeEvent(Shop::ShopTab::Shop).ShopScreenTabType, Shop::GemShopTabType::Shop);
    EXPECT_EQ(Shop::MakeGemShopTabChangeEvent(Shop::ShopTab::Loyalty).ShopScreenTabType, Shop::GemShopTabType::Bonus);
    EXPECT_EQ(Shop::MakeGemShopTabChangeEvent(Shop::ShopTab::DailyDeals).ShopScreenTabType,
              Shop::GemShopTabType::DailyDeals);
    try {
        // The cast makes a tab value with no mapping. The call must throw and not fall back to
        // some tab, and FAIL reports the case where it returns.
        Shop::MakeGemShopTabChangeEvent(static_cast<Shop::ShopTab>(7));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        // Only part of the message is compared, since the exception type may add text of its own
        // around it.
        EXPECT_NE(std::string(error.what()).find("Can't map old gem shop tab type"), std::string::npos);
        EXPECT_EQ(error.ParamName(), "shopTabType");
    }
}

}  // namespace
