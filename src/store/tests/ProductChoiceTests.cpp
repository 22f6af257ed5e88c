/*
 * Checks which products the gem shop offers, and in what order, by running the bundle and gem pack
 * choosers over in-memory fakes. ChoiceFixture owns the fakes through shared pointers and hands
 * them to a chooser built afresh on each call; a test edits settings, history, prediction, pass or
 * catalogue, asks for the list and compares product ids. The bundle choice feeds the gem pack
 * choice, because the price or gem reward of a bundle decides which pack fits. Purchase ages are
 * measured from one fixed moment, so the results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "player/controller/PlayerController.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "store/billing/FakeBundleProvider.h"
#include "store/billing/IPaymentService.h"
#include "store/ports/season_pass/SeasonPassAvailability.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "store/shop/BundleProviderFactory.h"
#include "store/shop/ProductFilterHandlers.h"

namespace Brask::Tezra::Shops::Gems::Products {
namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;
using ProductChoiceTestsStrings = std::vector<std::string>;

constexpr const char* kProductChoiceTestsPass = "com.brask.quon.seasonpass";

// A store that is ready from the start and answers its callbacks before the call returns.
// Products() hands out a reference to the public vector, so a test can add or erase entries after
// the fixture is built and the next choice sees them.
class ProductChoiceTestsCatalogue final : public Payment::IPaymentService {
public:
    void Init(InitCallback onDone) override { onDone(true, ""); }
    void PurchaseProduct(const std::string&, PurchaseCallback onDone,
                         std::optional<Payment::PurchaseProperties>) override {
        onDone(Payment::PurchaseStatus::Failed);
    }
    bool IsInitialized() const override { return true; }
    const std::vector<StoreProduct>& Products() const override { return products; }
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback) override { onSuccess({}); }
    void ConsumeVoucher(const Payment::Voucher&, ConsumedCallback, ErrorCallback onError) override { onError("none"); }
    std::vector<StoreProduct> products;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Both reading calls answer from bought, the async one with a finished task. InsertBillingPurchase
// records nothing, so a purchase exists here only once a test puts it into bought.
class ProductChoiceTestsHistory final : public Shop::IPurchaseHistoryService {
public:
    void Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter>) override {}
    Runtime::Task<void> InsertBillingPurchase(std::string, std::string) override { return Runtime::CompletedTask(); }
    Shop::PurchaseHistory GetAllBillingPurchases() const override { return bought; }
    Runtime::Task<Shop::PurchaseHistory> FetchBillingPurchasesAsync() override { return Runtime::FromResult(bought); }
    Shop::PurchaseHistory bought;
};

class Profile final : public Player::IPrivateProfileProvider {
public:
    bool HasReceivedPrivateProfile() const override { return prediction.has_value(); }
    std::optional<float> GetBundlePricePrediction() const override { return prediction; }
    // One field answers both questions: while it is empty the profile counts as not received, so a
    // received profile without a prediction cannot be expressed here.
    std::optional<float> prediction;
};

// Plays both season pass ports, so one object serves the handlers that ask for the purchase side
// and those that ask for availability, and forSale steers them together. There is no current
// season.
class ProductChoiceTestsPass final : public Store::SeasonPass::ISeasonPassPurchase,
                                     public Store::SeasonPass::ISeasonPassPurchaseAvailability {
public:
    std::string PremiumPassProductId() override { return kProductChoiceTestsPass; }
    std::optional<Runtime::Guid> CurrentSeasonId() override { return std::nullopt; }
    Runtime::Task<Store::SeasonPass::PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(
        Runtime::Guid, Runtime::Guid) override {
        return Runtime::FromResult(Store::SeasonPass::PremiumPurchaseConsumptionResult{});
    }
    bool Get() override { return forSale; }
    bool forSale = true;
};

// The sellable products' gems, by id.
class Sellables final : public Store::IPaymentController {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string& productId,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        const auto found = gems.find(productId);
        // An id missing from gems yields null, so the map also decides which products exist for
        // the gem reward rule.
        if (found == gems.end()) return nullptr;
        // Id and gem amount vary, but the price is a fixed 1.0. Price comparisons have to use the
        // catalogue, which holds the prices the tests count on.
        auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(),
                                                               StoreProduct{productId, 1.0f, "", ""});
        product->Gems = found->second;
        return product;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
    std::map<std::string, int32_t> gems;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Copies the ids out of the product pointers, so the result stays valid after the provider that
// made the list is gone, and two lists compare by value.
ProductChoiceTestsStrings ProductChoiceTestsIds(const ProductList& products) {
    ProductChoiceTestsStrings ids;
    for (const StoreProduct* product : products) ids.push_back(product->ProductId);
    return ids;
}

// The default configuration's six bundles in store order, and four gem packs.
struct ChoiceFixture {
    std::shared_ptr<ProductChoiceTestsCatalogue> store = std::make_shared<ProductChoiceTestsCatalogue>();
    std::shared_ptr<FakeConfigurationDataProvider<Shop::GemShopConfiguration>> settings =
        std::make_shared<FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    std::shared_ptr<ProductChoiceTestsHistory> history = std::make_shared<ProductChoiceTestsHistory>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<ProductChoiceTestsPass> pass = std::make_shared<ProductChoiceTestsPass>();
    std::shared_ptr<Sellables> sellables = std::make_shared<Sellables>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    DateTime now = DateTime::Parse("2026-03-10T12:00:00Z");

    ChoiceFixture() {
        // Bought subtracts from this same moment, so a purchase made 3 days ago is exactly 72
        // hours old to the code under test.
        clock->SetNow(now);
        // Prices pair by index with the default configuration's Bundles, which must hold at least
        // six ids: Bundles[0] costs 2.99 and Bundles[5] costs 109.99. They rise in price, and the
        // expected lists below rely on that.
        const float prices[] = {2.99f, 6.99f, 13.99f, 20.99f, 39.99f, 109.99f};
        for (size_t i = 0; i < 6; ++i) store->products.push_back({settings->value.Bundles[i], prices[i], "", "USD"});
        // These land at indexes 6 to 9, behind the bundles, and tests erase by position: 6 and 7
        // are the cheap packs, 8 is the pass. The 1.99 pack stands before the 0.99 one, which
        // tells store order from price order in the results.
        store->products.push_back({"gems.size.7", 1.99f, "", "USD"});
        store->products.push_back({"gems.size.1", 0.99f, "", "USD"});
        store->products.push_back({kProductChoiceTestsPass, 9.99f, "", "USD"});
        store->products.push_back({"gems.size.4", 19.99f, "", "USD"});
    }
    // Repeated calls with one id append further purchase times instead of replacing the earlier
    // one.
    void Bought(const std::string& id, TimeSpan ago) { history->bought[id].push_back(now - ago); }
    // Settings, store, history, clock and profile are shared with the provider, not copied, so a
    // test may change them between two calls without a new fixture.
    std::shared_ptr<IProductProvider> Bundles() {
        return BundleProviderFactory(std::make_shared<GemShopBundleAmountProvider>(settings), settings, store, history,
                                     clock, profile)
            .Create();
    }
    ProductChoiceTestsStrings GemPack(bool fullscreen) {
        return GemPack(ProductMetadata{{FULLSCREEN_SHOP_KEY, fullscreen}});
    }
    // Runs the whole gem pack chain. Bundles() goes in because packs are compared with the first
    // bundle, and pass fills both the purchase and the availability slot. The metadata is passed
    // by address and needs to live only for this call, as the ids are copied before the return.
    ProductChoiceTestsStrings GemPack(const ProductMetadata& metadata) {
        GemPackFilterHandlerFactory factory(
            settings, history, Bundles(), std::make_shared<FocusOnSeasonPassHandlerFactory>(pass, pass, logger),
            std::make_shared<HideSeasonPassHandlerFactory>(pass, pass), sellables, pass, logger);
        ProductProvider provider(store, factory.CreateHandlers(), settings);
        return ProductChoiceTestsIds(provider.Get(&metadata));
    }
};

// These must equal the default configuration's Bundles, in the same order. The ids follow no
// single pattern (compare 1399 and 3999), so they cannot be derived from the price.
const std::string B299 = "com.brask.quon.shoppack.299";
const std::string B699 = "com.brask.quon.shoppack.699";
const std::string B1399 = "com.brask.quon.pack.1399";
const std::string B2099 = "com.brask.quon.shoppack.2099";
const std::string B3999 = "pack.3999";
const std::string B10999 = "com.brask.quon.shoppack.10999";

TEST(ProductChoiceTest, ANonSpenderSeesTheCheapestBundleAloneAndASpenderTheNextDearerThanTheirPurchase) {
    ChoiceFixture f;
    f.settings->value.BundleAmount = 3;
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), ProductChoiceTestsStrings{B299})
        << "the bundle amount is a spender's";

    // The purchase turns the player into a spender: 6.99 was paid, so the next dearer bundle,
    // 13.99, comes first, and from now on BundleAmount sets the length.
    f.Bought(B699, TimeSpan::FromDays(3));
    f.settings->value.BundleAmount = 1;
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), ProductChoiceTestsStrings{B1399});
    // The amount is an upper limit: 6 are asked for, 5 are eligible, and 5 come back without an
    // error.
    f.settings->value.BundleAmount = 6;
    // The dearer ones ascending, then the cheaper; the 2.99 bundle is hidden from buyers.
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)),
              (ProductChoiceTestsStrings{B1399, B2099, B3999, B10999, B699}));
}

// The expected lists are one ring in price order, 6.99, 13.99, 20.99, 39.99, 109.99, entered at
// different points. After buying 20.99, day 3 enters at 39.99 and days 8 and 13 at 20.99, one
// bundle lower; on day 15 the ring starts at the cheapest. The days lie on either side of the 7
// and 14 day limits, not on them.
TEST(ProductChoiceTest, TheSlowDownshiftStepsDownOneLadderBundleAWeekAfterABigPurchase) {
    struct Case {
        int days;
        ProductChoiceTestsStrings expected;
    };
    const Case cases[] = {
        {3, {B3999, B10999, B699, B1399, B2099}},  // inside the 7-day window: next dearer than 20.99
        {8, {B2099, B3999, B10999, B699, B1399}},  // within 14 days: the ladder bundle first
        {13, {B2099, B3999, B10999, B699, B1399}},
        {15, {B699, B1399, B2099, B3999, B10999}},  // no purchase in the layout window: price order
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps one case's purchase out of the next one's history.
        ChoiceFixture f;
        f.settings->value.BundleAmount = 6;
        f.Bought(B2099, TimeSpan::FromDays(c.days));
        EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), c.expected) << c.days << " days ago";
    }

    // The purchase is as old as in the day 8 case, which starts at 20.99. With a ladder id that
    // matches no product, the ring starts at 6.99 instead.
    ChoiceFixture f;
    f.settings->value.SlowDownshiftLadder = {"not.sold"};
    f.settings->value.BundleAmount = 6;
    f.Bought(B2099, TimeSpan::FromDays(8));
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)),
              (ProductChoiceTestsStrings{B699, B1399, B2099, B3999, B10999}))
        << "a ladder product the store does not sell rotates nothing";
}

// A rule picks the first bundle; the order after it has two shapes. Usually the list climbs from
// there and wraps to the cheapest, as in 39.99, 109.99, 6.99, 13.99, 20.99. When the first bundle
// is already the dearest, the rest descends from 109.99 to 6.99 instead of wrapping.
TEST(ProductChoiceTest, EachSpenderRuleChoosesTheFirstBundle) {
    using Shop::BundleHandler;
    struct Purchase {
        std::string id;
        int days;
    };
    struct Case {
        const char* name;
        BundleHandler rule;
        std::vector<Purchase> bought;
        std::optional<float> prediction;
        ProductChoiceTestsStrings expected;
    };
    // Buying 39.99 and then 6.99 leads to 13.99 by last purchase and to 109.99 by most expensive.
    // A 19.99 gem pack counts under the bundle rule too, hence 20.99. With the minimal clamp, a
    // past 109.99 lifts the start from 13.99 to 20.99, while a past 39.99 does not. A prediction
    // of 30 starts at 39.99, the next dearer, though 20.99 is nearer; if 39.99 was just bought,
    // the start moves up to 109.99. Without a prediction the price model gives the same list as
    // the last purchase rule.
    const Case cases[] = {
        {"last purchase",
         BundleHandler::BasedOnLastPurchase,
         {{B3999, 3}, {B699, 1}},
         {},
         {B1399, B2099, B3999, B10999, B699}},
        {"most expensive",
         BundleHandler::BasedOnMostExpensivePurchase,
         {{B3999, 3}, {B699, 1}},
         {},
         {B10999, B3999, B2099, B1399, B699}},
        {"most expensive bundle, a dearer gem pack wins",
         BundleHandler::BasedOnMostExpensiveBundlePurchase,
         {{B699, 1}, {"gems.size.4", 2}},
         {},
         {B2099, B3999, B10999, B699, B1399}},
        {"minimal clamp, big spender",
         BundleHandler::BasedOnLastPurchaseWithMinimalClamp,
         {{B10999, 3}, {B699, 1}},
         {},
         {B2099, B3999, B10999, B699, B1399}},
        {"minimal clamp, last purchase stands",
         BundleHandler::BasedOnLastPurchaseWithMinimalClamp,
         {{B3999, 3}, {B699, 1}},
         {},
         {B1399, B2099, B3999, B10999, B699}},
        {"price model", BundleHandler::BasedOnVantorModel, {{B699, 3}}, 30.0f, {B3999, B10999, B699, B1399, B2099}},
        {"price model, predicted bundle bought today",
         BundleHandler::BasedOnVantorModel,
         {{B699, 3}, {B3999, 0}},
         30.0f,
         {B10999, B3999, B2099, B1399, B699}},
        {"price model without a prediction",
         BundleHandler::BasedOnVantorModel,
         {{B699, 3}},
         {},
         {B1399, B2099, B3999, B10999, B699}},
    };
    for (const Case& c : cases) {
        ChoiceFixture f;
        f.settings->value.BundleHandler = c.rule;
        f.settings->value.BundleAmount = 6;
        f.profile->prediction = c.prediction;
        // The extra hour puts a purchase of 0 days strictly in the past, at 11:00 on the same day,
        // and keeps the others off whole-day boundaries.
        for (const Purchase& p : c.bought) f.Bought(p.id, TimeSpan::FromDays(p.days) + TimeSpan::FromHours(1));
        EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), c.expected) << c.name;
    }
}

// The 6.99 purchase makes 13.99 the first bundle. Isolating that one cuts the list of three down
// to it; isolating 20.99, which comes second, leaves all three.
TEST(ProductChoiceTest, TheIsolatedBundleIsShownAloneOnlyWhenItComesFirst) {
    ChoiceFixture f;
    f.settings->value.BundleAmount = 3;
    f.settings->value.IsolatedBundle = B1399;
    f.Bought(B699, TimeSpan::FromDays(3));
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), ProductChoiceTestsStrings{B1399});
    f.settings->value.IsolatedBundle = B2099;
    EXPECT_EQ(ProductChoiceTestsIds(f.Bundles()->Get(nullptr)), (ProductChoiceTestsStrings{B1399, B2099, B3999}));
}

TEST(ProductChoiceTest, TheFullScreenShopFocusesThePassWhileItIsForSaleElseThePackBelowTheFirstBundle) {
    ChoiceFixture f;
    // A non-buyer's first bundle costs 2.99: the dearest pack below it.
    EXPECT_EQ(f.GemPack(false), ProductChoiceTestsStrings{"gems.size.7"});
    // The logger collects over all calls of this fixture, so this check has to come before the
    // full screen call, which does warn.
    EXPECT_TRUE(f.logger->WarningsAndErrors().empty());
    // The later steps pick from the pass alone, which is dearer than the bundle.
    EXPECT_EQ(f.GemPack(true), ProductChoiceTestsStrings{kProductChoiceTestsPass});
    EXPECT_EQ(f.logger->WarningsAndErrors(),
              ProductChoiceTestsStrings{"Could not find a gem pack with a lower price than 2.99"});
    // With the pass off sale there is nothing to focus on, so the full screen flag gives the same
    // pack as the plain shop.
    f.pass->forSale = false;
    EXPECT_EQ(f.GemPack(true), ProductChoiceTestsStrings{"gems.size.7"});

    // Drops the warning of the full screen call. It has the same text as the one expected below
    // and would be counted with it.
    f.logger->Clear();
    // The range is half open and removes indexes 6 and 7, the 1.99 and 0.99 packs. The pass stays
    // in the catalogue at 9.99 but is off sale, so the 19.99 pack is the cheapest one left to
    // offer.
    f.store->products.erase(f.store->products.begin() + 6, f.store->products.begin() + 8);
    EXPECT_EQ(f.GemPack(false), ProductChoiceTestsStrings{"gems.size.4"}) << "no pack is cheaper: the cheapest";
    EXPECT_EQ(f.logger->WarningsAndErrors(),
              ProductChoiceTestsStrings{"Could not find a gem pack with a lower price than 2.99"});
}

// A wrong type and a missing key end differently: a string under the key throws even though it
// reads "true", whereas an absent key gives the same pack as false.
TEST(ProductChoiceTest, AFullScreenFlagThatIsNotABoolEndsTheChain) {
    ChoiceFixture f;
    EXPECT_THROW(f.GemPack(ProductMetadata{{FULLSCREEN_SHOP_KEY, std::string("true")}}), Runtime::InvalidCastException);
    EXPECT_EQ(f.GemPack(ProductMetadata{}), ProductChoiceTestsStrings{"gems.size.7"}) << "no key: no focus";
}

TEST(ProductChoiceTest, AFullScreenShopWhoseListLacksThePassKeepsItsPacksAndWarns) {
    ChoiceFixture f;
    // forSale stays true, so the ports still offer a pass that the catalogue cannot supply. The
    // warning about it is the only one expected: the packs that remain include one below 2.99, so
    // the price step finds its match.
    f.store->products.erase(f.store->products.begin() + 8);  // the pass
    EXPECT_EQ(f.GemPack(true), ProductChoiceTestsStrings{"gems.size.7"});
    EXPECT_EQ(f.logger->WarningsAndErrors(),
              ProductChoiceTestsStrings{std::string("The season pass product ") + kProductChoiceTestsPass +
                                        " is not in the product list; showing the list as it is"});
}

TEST(ProductChoiceTest, TheGemPackBitsSwitchOnlyTheirOwnStepsAndAPassNotForSaleIsHidden) {
    using Shop::GemPackHandler;
    struct Case {
        const char* name;
        GemPackHandler bits;
        bool spender;
        bool passForSale;
        ProductChoiceTestsStrings expected;
    };
    // The second case shows that hiding an unavailable pass depends on no bit. In the third, the
    // non-spender gets the 0.99 pack, not the 1.99 one that the comparison with the 2.99 bundle
    // would pick.
    const Case cases[] = {
        {"no bits: every pack and the pass, in store order",
         GemPackHandler::None,
         false,
         true,
         {"gems.size.7", "gems.size.1", kProductChoiceTestsPass, "gems.size.4"}},
        {"no bits, the pass not for sale",
         GemPackHandler::None,
         false,
         false,
         {"gems.size.7", "gems.size.1", "gems.size.4"}},
        {"a non-spender's cheapest pack",
         GemPackHandler::FocusOnFirstGemPackForNonSpenders,
         false,
         true,
         {"gems.size.1"}},
        {"a spender's pack below the first bundle (13.99)",
         GemPackHandler::FocusOnFirstGemPackForNonSpenders,
         true,
         false,
         {"gems.size.7"}},
    };
    for (const Case& c : cases) {
        ChoiceFixture f;
        f.settings->value.GemPackHandler = c.bits;
        f.pass->forSale = c.passForSale;
        // A 6.99 purchase moves the first bundle to 13.99. The pass, at 9.99, also lies below
        // that; with it off sale, 1.99 is the dearest pack left under the limit, since gems.size.4
        // costs 19.99.
        if (c.spender) f.Bought(B699, TimeSpan::FromDays(3));
        EXPECT_EQ(f.GemPack(false), c.expected) << c.name;
    }
}

TEST(ProductChoiceTest, TheGemRewardRulePicksThePackNearestTheRichestBundleFirstInListOrder) {
    ChoiceFixture f;
    f.settings->value.GemPackHandler = Shop::GemPackHandler::BasedOnBundleGemReward;
    // Without purchases the bundle list is just the 2.99 one, so the target is its 100 gems:
    // size.7 with 80 and size.1 with 120 both miss by 20, size.4 by 400. The pass has no entry, so
    // Sellables returns null for it although it is for sale.
    f.sellables->gems = {{B299, 100}, {"gems.size.7", 80}, {"gems.size.1", 120}, {"gems.size.4", 500}};
    EXPECT_EQ(f.GemPack(false), ProductChoiceTestsStrings{"gems.size.7"})
        << "80 and 120 are equally far; the first listed wins";
    f.sellables->gems["gems.size.1"] = 100;
    EXPECT_EQ(f.GemPack(false), ProductChoiceTestsStrings{"gems.size.1"}) << "an equal amount wins";
}

TEST(ProductChoiceTest, AnEmptyCatalogueGivesEmptyChoicesAndTheFakeChooserItsOneBundle) {
    ChoiceFixture f;
    f.store->products.clear();
    EXPECT_TRUE(f.Bundles()->Get(nullptr).empty());
    // Asked again as a spender, because the two kinds of player follow different rules and neither
    // may fail for want of a first bundle.
    f.Bought(B699, TimeSpan::FromDays(3));
    EXPECT_TRUE(f.Bundles()->Get(nullptr).empty());
    EXPECT_TRUE(f.GemPack(true).empty());
    EXPECT_TRUE(f.GemPack(false).empty());

    Code::System::Payment::FakeBundleProvider fake;
    const ProductList bundles = fake.Get(nullptr);
    // ASSERT ends the test on a wrong size, so bundles[0] below is not read from an empty list.
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0]->ProductId, "com.brask.quon.shoppack.599");
    EXPECT_FLOAT_EQ(bundles[0]->ReferencePrice, 5.99f);
    EXPECT_EQ(bundles[0]->Price, "$5.99");
}

}  // namespace
}  // namespace Brask::Tezra::Shops::Gems::Products
