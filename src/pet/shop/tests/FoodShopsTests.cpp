/*
 * Runs the shop opening, launcher, purchase and row code against lambda services that stand in for
 * the screens, the billing and the server. The fixture owns the engine loop, the services, a
 * wallet, an event manager and the operation a routine must finish. A typical test starts a
 * routine, steps frames until it waits on a pending task, settles that task with Succeed or Fail,
 * then steps frames again so the routine can go on. The services append short strings to one
 * shared log, so comparing the log checks the order of the calls as well as their presence.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/shop/FoodShopScreens.h"
#include "pet/shop/FoodShops.h"
#include "player/account/Wallets.h"
#include "player/controller/InventoryChange.h"
#include "player/document/Wallet.h"
#include "player/ports/store/PaymentProduct.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {
namespace {

using Configuration::ProductArtId;
using GameServer::Common::Models::Products::IapSource;
using GameServer::Common::Models::Rewards::RewardType;
using Testing::Fail;
using Testing::Pending;
using Testing::Succeed;
using FoodShopsTestsBuyResponse = GameServer::Common::Http::Hatchlings::BuyHatchlingFoodResponse;

// An empty component is enough here, since a coroutine needs some behaviour to be started on.
class FoodShopsTestsRunner final : public Engine::Behaviour {};

// The gems reward comes first and holds 99, so a lookup that took the first reward instead of
// matching RewardType::Food would give 99 rather than `food`.
ServerProduct FoodShopsTestsServer(const std::string& storeId, int32_t food, IapSource source = IapSource::FoodShop) {
    ServerProduct product;
    product.StoreProductId = storeId;
    product.IapSource = source;
    GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem apples, gems;
    apples.Type = RewardType::Food;
    apples.Quantity = food;
    gems.Type = RewardType::HardCurrency;
    gems.Quantity = 99;
    product.Rewards = {{gems, apples}};
    return product;
}

// Gems starts at 7 so that the pairing's reset to 0 shows; with the default value a missing reset
// could pass unnoticed.
std::shared_ptr<Store::PaymentProduct> FoodShopsTestsCatalog(const std::string& id) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    auto product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    product->Gems = 7;
    return product;
}

// The service lambdas and event handlers capture `this`, so a fixture must stay where it was built
// and outlive the routines it starts; a copy's services would still write to the first object.
// Members are initialised in declaration order, which puts the loop in place before the runner's
// game object is created and destroys it last.
struct FoodShopsTestsShops {
    Engine::EngineLoop loop;
    FoodShopsTestsRunner* runner = Engine::GameObject::Create("runner")->AddComponent<FoodShopsTestsRunner>();
    std::shared_ptr<FoodShopServices> services = std::make_shared<FoodShopServices>();
    std::shared_ptr<FoodPurchaseServices> purchase = std::make_shared<FoodPurchaseServices>();
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::AsyncOperation> op = std::make_shared<UI::AsyncOperation>();
    std::vector<std::string> log;
    bool reachable = true;
    bool billingReady = true;
    // The service hands out this same task, so a test can settle it after the routine has begun to
    // wait on it. Until then the opening stays parked. The token and buy tasks work the same way.
    Online::RestTask<std::vector<ServerProduct>> fetch = Pending<std::vector<ServerProduct>>();
    std::vector<std::shared_ptr<Store::PaymentProduct>> catalog;
    Online::RestTask<std::string> token = Pending<std::string>();
    Online::RestTask<FoodShopsTestsBuyResponse> buy = Pending<FoodShopsTestsBuyResponse>();
    // Kept in order of arrival: in a gem purchase index 0 is the withdrawal, and index 1 is either
    // the apples gained or the gems given back.
    std::vector<Player::InventoryChangeEventArgs> changes;
    // One from-to pair of the gem balance for each visual update, such as {100, 20} when 80 gems
    // are taken from 100.
    std::vector<std::pair<int32_t, int32_t>> gemBars;
    // Counts the calls of onShopClose, so a test can tell one call from none or two.
    int closes = 0;

    FoodShopsTestsShops() {
        services->ShowConnectingPopup = [this] { log.push_back("connecting"); };
        // The co_return makes this lambda a coroutine that ends without waiting a frame. Its
        // captured `this` lives in the closure, not in the coroutine frame, so the std::function
        // in `services` must not be replaced or destroyed while the routine runs.
        services->CloseConnectingPopup = [this]() -> Engine::Routine {
            log.push_back("closed");
            co_return;
        };
        services->ShowAdvisorMessage = [this](const std::string& key, float seconds) {
            // std::to_string prints six decimals, so 1.5 becomes "1.500000" and is cut to "1.5".
            // The cut suits durations below ten seconds; 10 would read "10.".
            log.push_back(key + "@" + std::to_string(seconds).substr(0, 3));
        };
        services->InternetRequired = [] { return true; };
        services->CheckReachability = [this](bool, std::shared_ptr<bool> answer) -> Engine::Routine {
            *answer = reachable;
            co_return;
        };
        services->BillingInitialized = [this] { return billingReady; };
        // Together with billingReady set to false this describes a billing that is neither ready
        // nor starting, the state in which the opening is expected to ask for initialisation.
        services->BillingInitializing = [] { return false; };
        services->InitializeBilling = [this] { log.push_back("init billing"); };
        // Reports completion inside the call itself, so the caller must cope with `done` running
        // before this returns.
        services->ConsumeAnyUnconsumedVouchers = [](std::function<void()> done, auto) { done(); };
        services->FetchFoodShopProducts = [this] { return fetch; };
        // Reads the result of the fetch task, so it has a list to give only after a test has made
        // the fetch succeed.
        services->CachedFoodShopProducts = [this] { return fetch->Result().Response; };
        services->CatalogFoodProducts = [this] { return catalog; };
        // The exit callback is dropped, so a shop shown by this default service never exits and
        // `closes` stays 0. A test that needs the exit puts its own service here.
        services->ShowFoodShop = [this](std::vector<FoodShopProduct> products, std::function<void()>) {
            std::string rows = "shop";
            for (const auto& p : products)
                rows += " " + p.CatalogProduct->Id() + "=" + std::to_string(p.CatalogProduct->Food);
            log.push_back(rows);
        };
        services->ShowGemFoodShop = [this](std::vector<FoodConversion> products, std::function<void()>) {
            log.push_back("gem shop " + std::to_string(products.size()));
        };
        purchase->Wallet = wallet;
        purchase->EventManager = events;
        purchase->PlayerFood = [] { return 40; };
        purchase->RequestPurchaseToken = [this] { return token; };
        purchase->BuyHatchlingFood = [this](const FoodConversion&, int32_t gems, const std::string& t) {
            log.push_back("buy " + std::to_string(gems) + " " + t);
            return buy;
        };
        // Finishing the operation is part of the contract of OpenGemShop; the buying routine
        // passes its own on, and the test for too few gems relies on it being finished here.
        purchase->OpenGemShop = [this](std::shared_ptr<UI::AsyncOperation> operation) -> Engine::Routine {
            log.push_back("gem shop for gems");
            operation->MarkAsFinished();
            co_return;
        };
        purchase->SaveLocally = [this] { log.push_back("saved"); };
        // Purchases report gems and apples through the same event type; the handler stores a copy
        // because the reference is only good during the call.
        events->RegisterHandler<Player::InventoryChangeEventArgs>(
            std::function<void(const Player::InventoryChangeEventArgs&)>(
                [this](const Player::InventoryChangeEventArgs& args) { changes.push_back(args); }));
        events->RegisterHandler<::Core::Player::Wallets::UpdateGemsVisually>(
            std::function<void(const ::Core::Player::Wallets::UpdateGemsVisually&)>(
                [this](const ::Core::Player::Wallets::UpdateGemsVisually& bar) {
                    gemBars.emplace_back(bar.From, bar.To);
                }));
    }
    // Advances 0.06 seconds by default. Routines wait by yielding frames, so one that needs more
    // than three frames between two steps would not have arrived when the expectations run; raise
    // the count there.
    void Frames(int count = 3) { loop.RunFrames(count, 0.02); }
    // Returns with the routine still waiting on the fetch, unless the fetch was settled beforehand
    // or the opening ended earlier, as it does offline.
    void OpenFoodShop() {
        runner->StartCoroutine(Hatchling::OpenFoodShop(services, op, [this] { ++closes; }));
        Frames();
    }
    // The conversion gives 100 apples for `cost` gems. With enough gems and a connection, the
    // routine is left waiting for the purchase token.
    void BuyGems(int32_t cost) {
        runner->StartCoroutine(BuyGemFood(services, purchase, FoodConversion{100, cost}, op));
        Frames();
    }
};

TEST(FoodShopProducts, ServerProductsPairWithTheCatalogueInTheServersOrder) {
    auto a = FoodShopsTestsCatalog("food.a");
    auto b = FoodShopsTestsCatalog("food.b");
    const std::vector<ServerProduct> server = {
        FoodShopsTestsServer("food.b", 260), FoodShopsTestsServer("food.none", 10),
        FoodShopsTestsServer("food.a", 100, IapSource::GemShop), FoodShopsTestsServer("food.a", 100)};
    const auto pairs = PairFoodShopProducts(server, {a, b});
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].CatalogProduct, b);
    EXPECT_EQ(pairs[1].CatalogProduct, a);
    // Food is 260 from the apples reward, not the 99 of the gems reward listed before it.
    EXPECT_EQ(b->Food, 260);
    EXPECT_TRUE(b->FromFoodShop);
    EXPECT_EQ(b->Gems, 0);
    EXPECT_EQ(FoodOfServerProduct(ServerProduct{}), 0);
}

// Art ids without a larger template, such as S or one that is not food at all, fall back to 0. For
// gem rows the index is held at the last template: row 5 of 5 templates gives 4. With no templates
// the answer is 0 instead of an unsigned 0 - 1 wrapping round, but index 0 then names nothing, so
// a caller still has to check for an empty list.
TEST(FoodShopProducts, ArtTemplatesFollowTheArtIdAndTheRowPosition) {
    const std::vector<std::pair<ProductArtId, size_t>> cases = {
        {ProductArtId::HatchlingFoodS, 0},  {ProductArtId::HatchlingFoodM, 1},   {ProductArtId::HatchlingFoodL, 2},
        {ProductArtId::HatchlingFoodXL, 3}, {ProductArtId::HatchlingFoodXXL, 4}, {ProductArtId::PileOfGems, 0}};
    for (const auto& [art, index] : cases) EXPECT_EQ(FoodShopArtIndex(art), index) << static_cast<int>(art);
    EXPECT_EQ(GemFoodShopArtIndex(4, 5), 4u);
    EXPECT_EQ(GemFoodShopArtIndex(5, 5), 4u);
    EXPECT_EQ(GemFoodShopArtIndex(0, 0), 0u);
}

// The connecting popup has to be gone before the shop appears. food.x has no catalogue entry and
// is left out, while food.a carries the server's 100. The close callback must not run yet, because
// the shop is still open.
TEST(FoodShopOpening, MatchedProductsOpenTheShop) {
    FoodShopsTestsShops shops;
    shops.catalog = {FoodShopsTestsCatalog("food.a")};
    shops.OpenFoodShop();
    Succeed(shops.fetch,
            std::vector<ServerProduct>{FoodShopsTestsServer("food.x", 5), FoodShopsTestsServer("food.a", 100)});
    shops.Frames();
    EXPECT_EQ(shops.log, (std::vector<std::string>{"connecting", "closed", "shop food.a=100"}));
    EXPECT_TRUE(shops.op->HasFinished());
    EXPECT_EQ(shops.closes, 0);
}

// The exact logs pin an order that differs by cause: with an unmatched list the popup closes
// before the message, while after a failed fetch or with the billing down the message comes first.
// Offline there is no advisor message. In each case the operation finishes and the close callback
// runs exactly once.
TEST(FoodShopOpening, WithoutAShopTheCallerIsToldOnce) {
    struct Case {
        const char* name;
        bool reachable;
        bool billingReady;
        bool fetchSucceeds;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"unmatched", true, true, true, {"connecting", "closed", "Shop-Screen-No-Items-Message-Android@3.0"}},
        {"fetch failed", true, true, false, {"connecting", "Shop-Screen-No-Items-Message-Android@3.0", "closed"}},
        {"billing down",
         true,
         false,
         true,
         {"connecting", "init billing", "Shop-Screen-No-Items-Message-Android@3.0", "closed"}},
        {"offline", false, true, true, {"connecting", "closed"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps the log, the close count and the pending fetch from
        // carrying over.
        FoodShopsTestsShops shops;
        shops.reachable = c.reachable;
        shops.billingReady = c.billingReady;
        shops.catalog = {FoodShopsTestsCatalog("food.a")};
        shops.OpenFoodShop();
        if (c.fetchSucceeds) Succeed(shops.fetch, std::vector<ServerProduct>{FoodShopsTestsServer("food.b", 5)});
        else Fail(shops.fetch);
        shops.Frames();
        EXPECT_EQ(shops.log, c.log) << c.name;
        EXPECT_TRUE(shops.op->HasFinished()) << c.name;
        EXPECT_EQ(shops.closes, 1) << c.name;
    }
}

// The conversions are passed in, so no fetch has to be settled. An empty list still shows and
// closes the connecting popup before the message, and then the caller is told of the close at
// once; with two conversions the shop stays open and `closes` remains 0.
TEST(FoodShopOpening, TheGemShopNeedsConversions) {
    for (const bool empty : {false, true}) {
        FoodShopsTestsShops shops;
        std::vector<FoodConversion> products;
        if (!empty) products = {{10, 80}, {100, 800}};
        shops.runner->StartCoroutine(OpenGemFoodShop(shops.services, shops.op, products, [&shops] { ++shops.closes; }));
        shops.Frames();
        const std::string last = empty ? "Shop-Screen-No-Items-Message-Android@3.0" : "gem shop 2";
        EXPECT_EQ(shops.log, (std::vector<std::string>{"connecting", "closed", last}));
        EXPECT_EQ(shops.closes, empty ? 1 : 0);
        EXPECT_TRUE(shops.op->HasFinished());
    }
}

// `restore` says whether the button may be enabled again once the shop has exited. It matters only
// if a shop was opened: when blocked, the button keeps its state even with `restore` false.
TEST(FoodShopLauncherChoice, BlockedGemsOrStoreAndTheGetMoreButtonIsReenabled) {
    struct Case {
        const char* name;
        bool blocked;
        bool gems;
        bool restore;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"blocked", true, true, true, {}},
        {"blocked, button would stay off", true, false, false, {}},
        {"gems", false, true, true, {"connecting", "closed", "gem shop 2"}},
        {"store", false, false, true, {"connecting", "closed", "shop food.a=100"}},
        {"store, button stays hidden", false, false, false, {"connecting", "closed", "shop food.a=100"}},
    };
    for (const Case& c : cases) {
        FoodShopsTestsShops shops;
        shops.catalog = {FoodShopsTestsCatalog("food.a")};
        // Settled before the routine starts, so a single run of frames carries the store case
        // through to its shop.
        Succeed(shops.fetch, std::vector<ServerProduct>{FoodShopsTestsServer("food.a", 100)});
        std::function<void()> exitShop;
        // Keeps the exit callback so that the test decides when the shop exits and can look at the
        // button before and after. The gem shop's service below does the same.
        shops.services->ShowFoodShop = [&](std::vector<FoodShopProduct> products, std::function<void()> onExit) {
            shops.log.push_back("shop " + products.at(0).CatalogProduct->Id() + "=" +
                                std::to_string(products.at(0).CatalogProduct->Food));
            exitShop = std::move(onExit);
        };
        shops.services->ShowGemFoodShop = [&](std::vector<FoodConversion> products, std::function<void()> onExit) {
            shops.log.push_back("gem shop " + std::to_string(products.size()));
            exitShop = std::move(onExit);
        };
        // In order: whether opening is blocked, whether the gem shop is chosen over the store, and
        // the conversions for the gem shop. Blocking outranks the choice, as the first two cases
        // show.
        FoodShopLauncher::Choice choice{[&] { return c.blocked; }, [&] { return c.gems; },
                                        [] {
                                            return std::vector<FoodConversion>{{10, 80}, {100, 800}};
                                        }};
        // BeginShopOpening is not handed a launcher, so it is registered with the locator before
        // the press. It is taken out again at the end of the loop body, or the global locator
        // would keep a launcher whose service lambdas point at a destroyed fixture.
        auto launcher = std::make_shared<FoodShopLauncher>(shops.services, std::move(choice));
        ::ServiceLocator<FoodShopLauncher>::SetService(launcher);

        auto* bar = Engine::GameObject::Create("food bar")->AddComponent<GUIFoodBar>();
        auto* more = Engine::GameObject::Create("more")->AddComponent<UI::GUI::Button>();
        // Called for the bar's scene fields, which differ in type. The `if constexpr` drops the
        // assignment for other types, where it might not compile, so just fields of type
        // Ref<Button> receive the button.
        auto bindMore = [more](const char*, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Engine::Ref<UI::GUI::Button>>) field = more;
        };
        GUIFoodBar::SceneFields(bindMore, *bar);
        ASSERT_EQ(bar->GetMoreButton(), more) << c.name;

        RoutineHelper::RunRoutine(bar->BeginShopOpening(shops.op, c.restore));  // as a press starts it
        shops.Frames();
        EXPECT_EQ(shops.log, c.log) << c.name;
        EXPECT_TRUE(shops.op->HasFinished()) << c.name;
        EXPECT_TRUE(more->GameObject()->ActiveSelf()) << c.name << ": the button is disabled, never hidden";
        if (c.blocked) {
            // An empty exitShop proves that neither shop service was called.
            EXPECT_FALSE(exitShop) << c.name;
            EXPECT_TRUE(more->IsEnabled()) << c.name << ": no shop opened, the button is left as it was";
        }
        // Runs for the gem and store cases. The button must be off while the shop is open, and the
        // exit callback alone, with no further frames, must bring it to the state `restore` asks
        // for.
        if (exitShop) {
            EXPECT_FALSE(more->IsEnabled()) << c.name << ": disabled while the shop is open";
            exitShop();
            EXPECT_EQ(more->IsEnabled(), c.restore) << c.name;
        }
        EXPECT_TRUE(more->GameObject()->ActiveSelf()) << c.name;
        ::ServiceLocator<FoodShopLauncher>::SetService(nullptr);
    }
}

// While the confirmation is up the operation stays unfinished. Closing it ends the routine with no
// purchase, no popup and no message, hence the empty log.
TEST(FoodShopPurchase, ClosingTheConfirmationFinishesWithoutAPurchase) {
    FoodShopsTestsShops shops;
    std::function<void()> close;
    shops.purchase->UsePsaConsent = [] { return true; };
    // Only the close callback is kept, moved out so that it can be called after this service has
    // returned.
    shops.purchase->ShowPurchaseConfirmation = [&close](auto, std::function<void()>, std::function<void()> onClose) {
        close = std::move(onClose);
    };
    bool bought = false;
    shops.purchase->PurchaseProduct = [&bought](const std::string&, auto) { bought = true; };
    FoodShopProduct product{FoodShopsTestsCatalog("food.a"), FoodShopsTestsServer("food.a", 10)};
    shops.runner->StartCoroutine(BuyFoodProduct(shops.services, shops.purchase, product, shops.op));
    shops.Frames();
    EXPECT_FALSE(shops.op->HasFinished());
    close();
    // The routine is waiting by frames, so it needs to be stepped before it can act on the close.
    shops.Frames();
    EXPECT_TRUE(shops.op->HasFinished());
    EXPECT_FALSE(bought);
    EXPECT_TRUE(shops.log.empty());
}

// Status 0 is success, and both 1 and 2 must give the failure message. UsePsaConsent is left
// unset, and the purchase is expected to start without a confirmation.
TEST(FoodShopPurchase, AStorePurchaseShowsItsOutcome) {
    for (const int32_t status : {0, 1, 2}) {
        FoodShopsTestsShops shops;
        std::string asked;
        shops.purchase->PurchaseProduct = [&asked, status](const std::string& id, std::function<void(int32_t)> done) {
            asked = id;
            // The status arrives before PurchaseProduct has returned, so the routine must not miss
            // an answer given before it begins to wait.
            done(status);
        };
        FoodShopProduct product{FoodShopsTestsCatalog("food.a"), FoodShopsTestsServer("food.a", 10)};
        shops.runner->StartCoroutine(BuyFoodProduct(shops.services, shops.purchase, product, shops.op));
        shops.Frames();
        EXPECT_EQ(asked, "food.a");
        const std::string outcome = status == 0 ? "Post-purchase-message@1.5" : "Purchase-Failed@1.5";
        EXPECT_EQ(shops.log, (std::vector<std::string>{"connecting", "closed", outcome}));
        EXPECT_TRUE(shops.op->HasFinished());
    }
}

// A balance equal to the price must pass the check: 80 gems at a cost of 80 leave 0.
TEST(FoodShopGemPurchase, ExactlyTheCostIsEnoughAndASuccessReportsTheApples) {
    FoodShopsTestsShops shops;
    shops.wallet->Gems = 80;
    shops.wallet->PaidGems = 30;
    shops.BuyGems(80);
    Succeed(shops.token, std::string("tok"));
    shops.Frames();
    // The gems are already gone although the buy task is still pending, which shows the withdrawal
    // comes before the server's answer.
    EXPECT_EQ(shops.wallet->Gems, 0);
    EXPECT_EQ(shops.log.back(), "buy 80 tok");
    FoodShopsTestsBuyResponse answer;
    // The 40 apples the player holds plus the 100 bought.
    answer.UpdatedHatchlingFood = 140;
    Succeed(shops.buy, answer);
    shops.Frames();
    EXPECT_EQ(shops.wallet->Gems, 0);
    ASSERT_EQ(shops.changes.size(), 2u);
    EXPECT_EQ(shops.changes[0].HardCurrencyDelta, -80);
    EXPECT_EQ(shops.changes[0].Type, Player::InventoryChangeType::BuyApples);
    // Despite its name, HardCurrencyDelta carries the number of apples here; CurrencyType tells
    // which currency is meant.
    EXPECT_EQ(shops.changes[1].HardCurrencyDelta, 100);
    EXPECT_EQ(shops.changes[1].CurrencyType, Player::InventoryChangeCurrencyType::Apples);
    EXPECT_EQ(shops.changes[1].Details, "GemsToApples");
    // One entry means the bar moved for the withdrawal and was not touched again on success.
    EXPECT_EQ(shops.gemBars, (std::vector<std::pair<int32_t, int32_t>>{{80, 0}}));
    EXPECT_EQ(shops.log.back(), "Post-purchase-message@1.5");
    EXPECT_TRUE(shops.op->HasFinished());
}

// With 100 gems and a cost of 80 the wallet drops to 20 and returns to 100, and the paid share
// returns to 90 with it. The refund is reported as +80 gems under the same BuyApples type as the
// withdrawal, and the bar runs back from 20 to 100.
TEST(FoodShopGemPurchase, AFailedPurchaseGivesTheGemsBack) {
    FoodShopsTestsShops shops;
    shops.wallet->Gems = 100;
    shops.wallet->PaidGems = 90;
    shops.BuyGems(80);
    Succeed(shops.token, std::string("tok"));
    shops.Frames();
    EXPECT_EQ(shops.wallet->Gems, 20);
    Fail(shops.buy);
    shops.Frames();
    EXPECT_EQ(shops.wallet->Gems, 100);
    EXPECT_EQ(shops.wallet->PaidGems, 90);
    ASSERT_EQ(shops.changes.size(), 2u);
    EXPECT_EQ(shops.changes[1].HardCurrencyDelta, 80);
    EXPECT_EQ(shops.changes[1].Type, Player::InventoryChangeType::BuyApples);
    EXPECT_EQ(shops.changes[1].CurrencyType, Player::InventoryChangeCurrencyType::Gems);
    EXPECT_EQ(shops.gemBars, (std::vector<std::pair<int32_t, int32_t>>{{100, 20}, {20, 100}}));
    // The 100 in "buy 100 tok" is the balance before the withdrawal, neither the cost of 80 nor
    // the 20 left. The refunded wallet is saved before the player sees the failure message.
    EXPECT_EQ(shops.log,
              (std::vector<std::string>{"connecting", "buy 100 tok", "closed", "saved", "Purchase-Failed@1.5"}));
    EXPECT_TRUE(shops.op->HasFinished());
}

// Giving back 80 gems to a balance of kMax - 30 would pass the int32_t limit by 50, so the refund
// has to stop at kMax. The event must then report the 30 that were really added, or listeners
// would count 50 gems the wallet never got.
TEST(FoodShopGemPurchase, GemsGivenBackAfterAFailureStopAtTheBound) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    FoodShopsTestsShops shops;
    shops.wallet->Gems = 100;
    shops.wallet->PaidGems = 90;
    shops.BuyGems(80);
    Succeed(shops.token, std::string("tok"));
    shops.Frames();
    // Both balances grew near the bound while the purchase was on its way.
    shops.wallet->Gems = kMax - 30;
    shops.wallet->PaidGems = kMax - 40;
    Fail(shops.buy);
    shops.Frames();
    EXPECT_EQ(shops.wallet->Gems, kMax);
    EXPECT_EQ(shops.wallet->PaidGems, kMax);
    ASSERT_EQ(shops.changes.size(), 2u);
    EXPECT_EQ(shops.changes[1].HardCurrencyDelta, 30) << "what the wallet took";
    ASSERT_EQ(shops.gemBars.size(), 2u);
    EXPECT_EQ(shops.gemBars[1], (std::pair<int32_t, int32_t>{kMax - 30, kMax}));
}

// Each block builds its own fixture, so wallets and logs stay separate.
TEST(FoodShopGemPurchase, NothingIsTakenWithoutTokenConnectionOrGems) {
    {
        FoodShopsTestsShops shops;
        // One gem short of the price: the routine goes to the gem shop before any connecting popup
        // is shown.
        shops.wallet->Gems = 79;
        shops.BuyGems(80);
        EXPECT_EQ(shops.log, (std::vector<std::string>{"gem shop for gems"}));
        EXPECT_TRUE(shops.op->HasFinished());
    }
    {
        FoodShopsTestsShops shops;
        shops.wallet->Gems = 80;
        shops.BuyGems(80);
        // The token is requested before the gems are withdrawn, so this failure has nothing to
        // give back: the log holds neither "buy" nor "saved".
        Fail(shops.token);
        shops.Frames();
        EXPECT_EQ(shops.wallet->Gems, 80);
        EXPECT_EQ(shops.log, (std::vector<std::string>{"connecting", "closed", "Purchase-Failed@1.5"}));
        EXPECT_TRUE(shops.op->HasFinished());
    }
    {
        FoodShopsTestsShops shops;
        // Without a connection the popup closes and the routine ends with no failure message of
        // its own.
        shops.reachable = false;
        shops.wallet->Gems = 80;
        shops.BuyGems(80);
        EXPECT_EQ(shops.wallet->Gems, 80);
        EXPECT_EQ(shops.log, (std::vector<std::string>{"connecting", "closed"}));
        EXPECT_TRUE(shops.op->HasFinished());
    }
}

TEST(FoodShopRows, AFoodRowShowsItsProductAndTheArtOfItsArtId) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("row");
    auto* row = object->AddComponent<GUIFoodShopItem>();
    // Hangs each label under the row's object, as a child with its own name.
    auto label = [object](const char* name) {
        auto* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(object->Transform());
        return child->AddComponent<Engine::Widgets::Label>();
    };
    row->m_productIdLabel = label("id");
    row->m_productFoodLabel = label("food");
    row->m_productPriceLabel = label("price");
    row->m_artParent = Engine::GameObject::Create("art")->Transform();
    // The order matters, because FoodShopArtIndex picks by position: XL gives 3, the fourth
    // template.
    for (const char* name : {"S", "M", "L", "XL", "XXL"})
        row->m_foodShopItemArtPrefabs.emplace_back(Engine::GameObject::Create(name));
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = "food.xl";
    info.Price = "4,99 $";
    auto catalog = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    catalog->ArtId = ProductArtId::HatchlingFoodXL;
    // The last argument formats the food count; its "#" shows that the label went through it,
    // whereas the price is the store's own text unchanged.
    row->Init(nullptr, MakeFoodShopProduct(catalog, FoodShopsTestsServer("food.xl", 1400)), nullptr,
              {nullptr, nullptr, [](int32_t n) { return "#" + std::to_string(n); }});
    EXPECT_EQ(row->m_productIdLabel->Text(), "food.xl");
    EXPECT_EQ(row->m_productFoodLabel->Text(), "#1400");
    EXPECT_EQ(row->m_productPriceLabel->Text(), "4,99 $");
    ASSERT_NE(row->ArtObject(), nullptr);
    // Two characters are enough to tell the templates apart, since XXL would give "XX", and
    // anything appended to the instance's name is ignored.
    EXPECT_EQ(row->ArtObject()->Name().substr(0, 2), "XL");
    EXPECT_EQ(row->ArtObject()->Transform()->Parent(), row->m_artParent.Get());
    // Set up before the press so that it is in place when the error is logged. Without purchase
    // services the press must still return a finished operation, or whoever waits on the click
    // would wait forever.
    TestSupport::ExpectLoggedErrors expected("no purchase services");
    EXPECT_TRUE(row->OnBuyPressed()->HasFinished()) << "without services the click ends at once";
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
