#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/tick/TimerService.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "costumes/costume_chest/CostumeChestShopRewardSource.h"
#include "costumes/costume_chest/event_screen/CostumeChestShopTab.h"
#include "costumes/costume_chest/shop/CostumeChestProductAvailability.h"
#include "costumes/costume_chest/shop/CostumeChestShopPresenter.h"
#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"
#include "costumes/costume_chest/shop/CostumeChestShopPurchaseAdapter.h"
#include "costumes/costume_chest/shop/CostumeChestShopServices.h"
#include "costumes/costume_chest/tests/CostumeChestHandoutTestSupport.h"
#include "costumes/costume_chest/tests/CostumeChestShopTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "store/shop/ShopAnalytics.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopPageFactory.h"
#include "store/shop/ShopProductPurchaseMediator.h"

namespace Brask::Tezra::CostumeChest {
namespace {

namespace PresenterTestsModels = GameServer::Common::Models;
using Shop::ShopProductAvailability;
using ShopTesting::CostumeEvolutionTier;

// Says yes to every purchase, so a purchase never stops at the confirmation, and keeps the
// canAfford flag of each question.
class PresenterTestsConfirmation final : public Shop::IShopConfirmationPopupFactory {
public:
    Runtime::Task<bool> ConfirmAsync(Shop::ShopItem, bool canAfford) override {
        asked.push_back(canAfford);
        return Runtime::FromResult(true);
    }
    std::vector<bool> asked;
};

// Counts both calls separately, so a test can see that the popup shown for a purchase was also
// hidden again.
class PresenterTestsConnecting final : public Shop::IShopConnectingPopup {
public:
    void Show() override { ++shown; }
    void Hide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// Completes at once and keeps the isFtue flag of each launch.
class PresenterTestsLauncher final : public Social::IInfoPopupLauncher {
public:
    Runtime::Task<void> Launch(bool isFtue) override {
        launches.push_back(isFtue);
        return Runtime::CompletedTask();
    }
    std::vector<bool> launches;
};

// Keeps each view in the order it was created. The tests rely on that order matching the item list
// given to Build, so views[0] belongs to the first item.
class PresenterTestsProductViews final : public ICostumeChestShopProductViewFactory {
public:
    std::shared_ptr<Shop::IShopProductView> CreateView() override {
        views.push_back(std::make_shared<ShopTesting::ShopTestProductView>());
        return views.back();
    }
    std::vector<std::shared_ptr<ShopTesting::ShopTestProductView>> views;
};

// The constructor prepares everything except the presenter, so a test can still change hats,
// events or the clock before Build reads them. The members are shared with the presenter, which
// lets a test change them afterwards and see the effect.
class CostumeChestShopPresenterTest : public EngineTests::EngineTest {
protected:
    CostumeChestShopPresenterTest() {
        hats = std::make_shared<Testing::FakeHats>();
        CostumeChestProductAvailabilityServices services;
        services.Configuration =
            std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
                Costumes::CostumeChestConfiguration>>();
        services.RewardMapper = items.mapper;
        // One object serves as both the costume and the evolution source, so a single Own call
        // changes what hats and evolutions are offered.
        services.Costumes = hats;
        services.Evolutions = hats;
        services.Cards = std::make_shared<ShopTesting::ShopTestCards>();
        evaluators = std::make_shared<CostumeChestProductAvailabilityEvaluatorFactory>(services);
        client = std::make_shared<ShopTesting::ShopTestPurchaseClient>();
        balances = std::make_shared<ShopTesting::ShopTestBalances>();
        // Enough for the purchases in these tests, the priciest stated one being 120, so canAfford
        // comes out true.
        balances->Hold(CostumeChestShopCurrencyId, 1000);
        adapter = std::make_shared<CostumeChestShopPurchaseAdapter>(client, balances);
        connecting = std::make_shared<PresenterTestsConnecting>();
        mediator = std::make_shared<Shop::ShopProductPurchaseMediator>(adapter, connecting);
        confirmation = std::make_shared<PresenterTestsConfirmation>();
        productViews = std::make_shared<PresenterTestsProductViews>();
        view = std::make_shared<ShopTesting::ShopTestView>();
        events = std::make_shared<Costumes::Testing::LiveEvents>();
        clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
        // A fixed moment that stands still until a test sets it, which makes the countdown texts
        // exact.
        clock->now = Runtime::DateTime(2026, 12, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
        rewards = std::make_shared<Tests::CostumeChestHandoutTestsRewardSystem>();
        launcher = std::make_shared<PresenterTestsLauncher>();
        analyticsLogger = std::make_shared<Testing::RecordingAnalyticsLogger>();
    }

    // Lets go of the presenter before the other members and before the base class takes the engine
    // down.
    ~CostumeChestShopPresenterTest() override { presenter.reset(); }

    // The end date is counted from the clock's present time, so set the clock first. Call this
    // before enabling the view, because the presenter closes the shop when it finds no shop event.
    // The returned reference is valid as long as the events list holds the event.
    PresenterTestsModels::Events::Event& RunShopEvent(Runtime::TimeSpan left) {
        auto configuration = std::make_shared<PresenterTestsModels::Events::CostumeShopEventConfiguration>();
        // MakeEvent hands out a pointer to a const event; the cast allows the end date to be set
        // before the event goes live.
        auto event = std::const_pointer_cast<PresenterTestsModels::Events::Event>(
            Costumes::Testing::MakeEvent(PresenterTestsModels::Events::EventType::CostumeShopEvent, configuration));
        event->EndDate = clock->now + left;
        events->events.push_back(event);
        return *event;
    }

    // Returns void because ASSERT_TRUE can only be used in a void function. Show must complete at
    // once, since no loop frames are run here.
    void Build(std::vector<Shop::ShopItem> shopItems) {
        auto products = std::make_shared<CostumeChestShopProductFactory>(
            mediator, evaluators, nullptr, confirmation, adapter, items.mapper, productViews,
            std::make_shared<ShopTesting::ShopTestContainers>());
        CostumeChestShopPresenterArgs args;
        args.Shop.ProductFactory = products;
        args.Shop.Items = std::move(shopItems);
        // The same mediator that the products buy through, so the presenter hears about the
        // purchases made by its own products.
        args.Shop.PurchaseStatusReporter = mediator;
        args.Shop.PlayerResources = balances;
        args.Shop.RewardSystem = rewards;
        args.Shop.RewardMapper = items.mapper;
        args.Shop.CurrencyResourceId = CostumeChestShopCurrencyId;
        Shop::AnalyticsValues values = CostumeChestShopAnalyticsFactory::Values();
        auto currencyChange = std::make_shared<Analytics::CurrencyChangeEvent>(
            analyticsLogger, analyticsLogger, analyticsLogger, values.CurrencyChangeEventArgs);
        args.Shop.Analytics = std::make_shared<Shop::ShopAnalytics>(values, analyticsLogger, analyticsLogger,
                                                                    analyticsLogger, currencyChange, nullptr);
        args.Shop.PageFactory = std::make_shared<Shop::ShopPageFactory>(evaluators);
        args.View = view;
        args.InfoPopupLauncher = launcher;
        args.TimerService = std::make_shared<Commons::Tick::TimerService>();
        args.EventController = events;
        args.ServerTime = clock;
        presenter = std::make_shared<CostumeChestShopPresenter>(std::move(args));
        Runtime::Task<void> shown = presenter->Show();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }

    ShopTesting::ShopTestItems items;
    std::shared_ptr<Testing::FakeHats> hats;
    std::shared_ptr<CostumeChestProductAvailabilityEvaluatorFactory> evaluators;
    std::shared_ptr<ShopTesting::ShopTestPurchaseClient> client;
    std::shared_ptr<ShopTesting::ShopTestBalances> balances;
    std::shared_ptr<CostumeChestShopPurchaseAdapter> adapter;
    std::shared_ptr<PresenterTestsConnecting> connecting;
    std::shared_ptr<Shop::ShopProductPurchaseMediator> mediator;
    std::shared_ptr<PresenterTestsConfirmation> confirmation;
    std::shared_ptr<PresenterTestsProductViews> productViews;
    std::shared_ptr<ShopTesting::ShopTestView> view;
    std::shared_ptr<Costumes::Testing::LiveEvents> events;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock;
    std::shared_ptr<Tests::CostumeChestHandoutTestsRewardSystem> rewards;
    std::shared_ptr<PresenterTestsLauncher> launcher;
    std::shared_ptr<Testing::RecordingAnalyticsLogger> analyticsLogger;
    std::shared_ptr<CostumeChestShopPresenter> presenter;
};

TEST_F(CostumeChestShopPresenterTest, ShowsTheEmptyTextExactlyWhenEveryItemIsHidden) {
    // Owning the final tier leaves nothing to sell: the hat is already owned and so is the
    // evolution to Final.
    hats->Own("Pirate", "Red", CostumeEvolutionTier::Final);
    Build({items.Hat("Pirate", "Red"), items.Evolution("Pirate", "Red", CostumeEvolutionTier::Final)});
    ASSERT_EQ(productViews->views.size(), 2u);
    EXPECT_EQ(view->shown, 1);
    ASSERT_FALSE(view->emptyText.empty());
    // The view records each value it is given, so back() is the state showing now.
    EXPECT_TRUE(view->emptyText.back());
    // An empty shop keeps its one page; the hidden products sit on it.
    EXPECT_EQ(view->pages.size(), 1u);

    // One offer back: the text goes and the offer gets a page.
    hats->owned.clear();
    // Clearing the owned hats tells nobody, so the presenter has to be asked to evaluate its
    // products again.
    ASSERT_TRUE(presenter->UpdateProductsState().IsCompletedSuccessfully());
    EXPECT_FALSE(view->emptyText.back());
    EXPECT_EQ(view->pages.size(), 1u);
}

TEST_F(CostumeChestShopPresenterTest, AStateChangeRecreatesThePagesOnceAfterEveryProductWasAsked) {
    // Enabling the view without a running shop event would close the shop instead of updating it.
    RunShopEvent(Runtime::TimeSpan::FromHours(2));
    Build({items.Hat("Pirate", "Red"), items.Hat("Pirate", "Blue"), items.Hat("Pirate", "Yellow")});
    EXPECT_EQ(view->pages.size(), 2u);  // two to a page

    // Unchanged: enabling asks every product and lays nothing out again.
    const int before = view->repositioned;
    // The count was taken after Build had laid out its pages, so what is compared is just the
    // effect of enabling.
    presenter->OnViewEnabled();
    EXPECT_EQ(view->repositioned, before);
    presenter->OnViewDisabled();

    // The first and the last product both change. If pages were recreated at the first change
    // found, the last product would still read Available in the snapshot below.
    hats->Own("Pirate", "Red", CostumeEvolutionTier::Basic);
    hats->Own("Pirate", "Yellow", CostumeEvolutionTier::Basic);
    std::vector<ShopProductAvailability> atRecreation;
    // Runs while the pages are being laid out and copies every product's availability at that
    // moment, which shows the order of updating and layout and not merely the final state.
    view->onReposition = [this, &atRecreation] {
        for (const auto& product : productViews->views) atRecreation.push_back(*product->availability);
    };
    presenter->OnViewEnabled();
    EXPECT_EQ(view->repositioned, before + 1);
    EXPECT_EQ(atRecreation,
              (std::vector<ShopProductAvailability>{ShopProductAvailability::Hidden, ShopProductAvailability::Available,
                                                    ShopProductAvailability::Hidden}));
    // One of three products is left, so at two to a page the two pages shrink to one.
    EXPECT_EQ(view->pages.size(), 1u);
    // The callback refers to a local vector while the view belongs to the fixture and outlives
    // this body, so it is removed before the vector goes.
    view->onReposition = nullptr;

    // Enabling reports the items' status under the shop's status event.
    const auto statuses = analyticsLogger->Named("hatcoin_shop_status");
    ASSERT_FALSE(statuses.empty());
    // The event carries a single field, items_status, which lists the items together with their
    // states.
    EXPECT_EQ(statuses.back()->size(), 1u);
    EXPECT_NE(Testing::FieldOf(*statuses.back(), "items_status").find("_Hidden;"), std::string::npos);
}

TEST_F(CostumeChestShopPresenterTest, TheTimerCountsToZeroAtTheEndDateAndStopsChangingAfterIt) {
    const Runtime::DateTime end = clock->now + Runtime::TimeSpan::FromSeconds(2);
    RunShopEvent(Runtime::TimeSpan::FromSeconds(2));
    Build({items.Hat("Pirate", "Red")});
    // Enabling writes the first text straight away, without waiting for a tick: 2 s left reads
    // 0:02.
    presenter->OnViewEnabled();
    ASSERT_EQ(view->timerTexts.size(), 1u);
    EXPECT_EQ(view->timerTexts.back(), "Daily-Quests-Popup-Time-Left 0:02");

    // Jumps server time to the end date; the ten frames of 0.1 s that follow make up the one
    // second the timer needs to fire.
    clock->now = end;
    loop.RunFrames(10, 0.1);  // the one-second timer fires
    ASSERT_EQ(view->timerTexts.size(), 2u);
    EXPECT_EQ(view->timerTexts.back(), "Daily-Quests-Popup-Time-Left 0:00");

    // One second past the end would leave -1 s, yet three more seconds of frames must add no text,
    // so the last one stays at 0:00.
    clock->now = end + Runtime::TimeSpan::FromSeconds(1);
    loop.RunFrames(30, 0.1);
    EXPECT_EQ(view->timerTexts.size(), 2u);

    // Disabled, the timer no longer runs.
    clock->now = end - Runtime::TimeSpan::FromSeconds(1);
    // With the clock back at one second before the end, a timer still running would have a new
    // text to write, 0:01. The unchanged count therefore shows that disabling stopped it.
    presenter->OnViewDisabled();
    loop.RunFrames(30, 0.1);
    EXPECT_EQ(view->timerTexts.size(), 2u);
}

TEST_F(CostumeChestShopPresenterTest, AsTheEventScreensShopTabItsViewFollowsTheTab) {
    RunShopEvent(Runtime::TimeSpan::FromSeconds(10));
    Build({items.Hat("Pirate", "Red")});
    // Wraps the presenter that Build made, so what the tab does shows up in the fixture's view.
    CostumeChestShopTab tab(presenter);
    tab.ToggleView(true);  // the Shop tab became active: the countdown shows
    ASSERT_EQ(view->timerTexts.size(), 1u);
    EXPECT_EQ(view->timerTexts.back(), "Daily-Quests-Popup-Time-Left 0:10");

    tab.ToggleView(false);  // another tab: the countdown stops
    // Two of the ten seconds pass, so a countdown still running would add 0:08 during the next
    // three seconds of frames.
    clock->now = clock->now + Runtime::TimeSpan::FromSeconds(2);
    loop.RunFrames(30, 0.1);
    EXPECT_EQ(view->timerTexts.size(), 1u);

    // Made without a parent, the tab's shop faults as the shop factory does.
    Runtime::Task<std::shared_ptr<ICostumeChestShopTab>> made = CostumeChestShopTab::Create(nullptr);
    // The failure arrives in the returned task; Create itself does not throw.
    ASSERT_TRUE(made.IsFaulted());
    EXPECT_NE(made.Exception(), nullptr);
}

TEST_F(CostumeChestShopPresenterTest, WithoutARunningShopEventEnablingClosesTheShop) {
    Build({items.Hat("Pirate", "Red")});
    // No event was added, so enabling finds none: it logs the warning, closes the view once and
    // starts no countdown.
    presenter->OnViewEnabled();
    EXPECT_EQ(view->closed, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, CostumeChestShopPresenter::NoEventMessage));
    // Two seconds of frames are enough for the one-second timer to fire if it had been started.
    loop.RunFrames(20, 0.1);
    EXPECT_TRUE(view->timerTexts.empty());
}

TEST_F(CostumeChestShopPresenterTest, APurchaseAfterTheChestEventEndedIsStillHandedOut) {
    // This is the shop's own event. The chest event is a different type and is absent until the
    // end of the test.
    RunShopEvent(Runtime::TimeSpan::FromHours(2));
    Shop::ShopItem hat = items.Hat("Pirate", "Red");
    // One purchase uses up the cap, which matters for the availability check after the purchase.
    hat.Cap = 1;
    Build({hat});
    ASSERT_EQ(productViews->views.size(), 1u);
    ASSERT_TRUE(productViews->views[0]->onPurchase);

    Runtime::Task<void> bought = productViews->views[0]->onPurchase();
    // The whole chain of confirmation, connecting popup, purchase and hand-out completes inside
    // the call, with no frames run.
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_EQ(confirmation->asked, std::vector<bool>{true});
    EXPECT_EQ(connecting->shown, 1);
    EXPECT_EQ(connecting->hidden, 1);
    ASSERT_EQ(client->purchased.size(), 1u);
    ASSERT_EQ(rewards->handouts.size(), 1u);
    EXPECT_EQ(rewards->handouts[0].source, ShopTesting::RewardSource::CostumeChest);
    EXPECT_EQ(rewards->handouts[0].renderQueue, -1);
    EXPECT_TRUE(rewards->handouts[0].hasSourceInfo);
    // The missing chest event leads to a warning, while the hand-out checked above takes place all
    // the same.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No costume chest event runs"));
    // Bought up to its cap, the hat leaves the shop.
    EXPECT_EQ(productViews->views[0]->availability, ShopProductAvailability::Hidden);
    // It was the only item, so hiding it also brings the empty text up. No test step marks the hat
    // as owned, so the cap is what hides it.
    EXPECT_TRUE(view->emptyText.back());

    // The source names the running chest event when there is one, and nothing after it ended.
    auto ended = presenter->GetShopRewardSourceInfo();
    EXPECT_EQ(ended->Source(), ShopTesting::RewardSource::CostumeChest);
    EXPECT_EQ(ended->Details(), "");
    auto chest =
        Costumes::Testing::MakeEvent(PresenterTestsModels::Events::EventType::CostumeChestEvent,
                                     std::make_shared<PresenterTestsModels::Events::CostumeChestEventConfiguration>());
    // Added to the live list after the presenter was built, so the next call must look the event
    // up again and not reuse an earlier answer.
    events->events.push_back(chest);
    EXPECT_EQ(presenter->GetShopRewardSourceInfo()->Details(), chest->Id().ToString());
}

TEST_F(CostumeChestShopPresenterTest, ABoughtHatOffersItsNextEvolutionAndReportsTheCoinsSpent) {
    RunShopEvent(Runtime::TimeSpan::FromHours(2));
    Build({items.Hat("Pirate", "Red", 120), items.Evolution("Pirate", "Red", CostumeEvolutionTier::Upgraded)});
    ASSERT_EQ(productViews->views.size(), 2u);
    // The evolution to Upgraded is not offered while the hat itself is not owned.
    EXPECT_EQ(productViews->views[1]->availability, ShopProductAvailability::Hidden);
    // Ownership changes during the hand-out, as if the reward had been granted there. The products
    // must therefore be evaluated after the hand-out, or the evolution would stay hidden.
    rewards->onHandout = [this] { hats->Own("Pirate", "Red", CostumeEvolutionTier::Basic); };

    ASSERT_TRUE(productViews->views[0]->onPurchase().IsCompletedSuccessfully());
    ASSERT_EQ(rewards->handouts.size(), 1u);
    // The hat leaves the shop and its first evolution takes its place on the page.
    EXPECT_EQ(productViews->views[0]->availability, ShopProductAvailability::Hidden);
    EXPECT_EQ(productViews->views[1]->availability, ShopProductAvailability::Available);
    // Two products exist but one is hidden at any time here, so one page is enough before and
    // after the purchase.
    EXPECT_EQ(view->pages.size(), 1u);
    EXPECT_FALSE(view->emptyText.back());

    const auto spent = analyticsLogger->Named("currency_change");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Testing::FieldOf(*spent[0], "context"), "CostumeCoinShop");
    EXPECT_EQ(Testing::FieldOf(*spent[0], "category"), "CostumeCoinShop");
    EXPECT_EQ(Testing::FieldOf(*spent[0], "currency_type"), "DuplicateCostumeCoins");
    EXPECT_EQ(Testing::FieldOf(*spent[0], "change_type"), "Spend");
    // The price of 120 is reported as a negative change, because the coins are spent.
    EXPECT_EQ(Testing::FieldOf(*spent[0], "delta_gems"), "-120");
    EXPECT_EQ(Testing::FieldOf(*spent[0], "delta_gems_context"), "<absent>");
}

TEST_F(CostumeChestShopPresenterTest, TheInfoButtonOpensTheInfoPopupAndADestroyedViewIsLetGo) {
    RunShopEvent(Runtime::TimeSpan::FromHours(2));
    Build({items.Hat("Pirate", "Red")});
    ASSERT_TRUE(view->infoHandler);
    EXPECT_TRUE(view->infoHandler().IsCompletedSuccessfully());
    EXPECT_EQ(launcher->launches, std::vector<bool>{false});

    presenter->OnViewEnabled();
    // Taken after enabling has written its first text, so the later checks compare against a
    // running countdown.
    const size_t texts = view->timerTexts.size();
    // Tells the presenter that its view is gone; from then on neither the timer nor further
    // enabling and disabling may add a text.
    view->destroyed.Raise();
    loop.RunFrames(30, 0.1);
    EXPECT_EQ(view->timerTexts.size(), texts);
    // Neither the tab nor a repeated enabling touches the view again.
    presenter->OnViewEnabled();
    presenter->OnViewDisabled();
    EXPECT_EQ(view->timerTexts.size(), texts);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest
