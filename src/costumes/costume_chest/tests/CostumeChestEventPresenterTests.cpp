// The costume chest event screen's presenter and its Shop-tab handler: the opening state, the
// title per featured-set page, the buy badges, the free pull (and a failed one given back), the
// tabs, the Shop tab's life with its shop event, and the screen's task ending on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "costumes/costume_chest/CostumeChestAnalytics.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenter.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"
#include "costumes/costume_chest/tests/CostumeChestEventScreenTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::CostumeChest::Testing {
namespace {

namespace CostumeChestEventPresenterTestsModels = GameServer::Common::Models::Events;

// The player info bar with a real gem bar; the rest is not there.
struct CostumeChestEventPresenterTestsBar final : Profile::IGUIPlayerInfo {
    void Init(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    Profile::IEnergyBarView* EnergyBar() const override { return nullptr; }
    Profile::ISagaEnergyBarView* SagaEnergyBarView() const override { return nullptr; }
    Profile::IGemsBarView* GemsBar() const override { return gems; }
    Profile::ITicketsBarView* TicketsBar() const override { return nullptr; }
    Profile::IStarLevelBarView* StarLevelBar() const override { return nullptr; }
    Profile::GUIPlayerInfoState CurrentState() const override { return Profile::GUIPlayerInfoState::Launch; }
    Engine::GameObject* InfoObject() const override { return nullptr; }
    Profile::IGemsBarView* gems = nullptr;
};

// Builds the presenter with fakes around a real Shop-tab handler, wallet and analytics tracker.
// The configuration made here sets the numbers the tests rely on: a single roll costs 100 gems, a
// roll of ten costs 900, and two featured sets give two pages. The fakes live as long as the test,
// so their counts add up over all the presenters it opens.
class CostumeChestEventPresenterTest : public EngineTests::EngineTest {
protected:
    CostumeChestEventPresenterTest() {
        configuration->SingleRollGemPrice = 100;
        configuration->MultiRollGemPrice = 900;
        configuration->MultiRollAmount = 10;
        configuration->FeaturedCostumes =
            std::make_shared<std::vector<CostumeChestEventPresenterTestsModels::FeaturedCostumeSet>>();
        // The order matters: page 0 is Pirates and page 1 is Knights, which the title test depends
        // on.
        for (const char* set : {"Pirates", "Knights"}) {
            CostumeChestEventPresenterTestsModels::FeaturedCostumeSet featured;
            featured.Set = GameServer::Common::Models::Costumes::CostumeSetId(set);
            configuration->FeaturedCostumes->push_back(featured);
        }
    }

    // Makes a new chest event and a new Shop-tab handler each time, over the shared configuration
    // and fakes. Nothing is opened yet; that is left to Open, or to a test that wants to pass an
    // event of its own.
    std::shared_ptr<CostumeChestEventPresenter> Make() {
        chest = Costumes::Testing::MakeEvent(CostumeChestEventPresenterTestsModels::EventType::CostumeChestEvent,
                                             configuration);
        handler =
            std::make_shared<CostumeChestEventShopVisibilityHandler>(timers, view, events, [this](Engine::Transform*) {
                // Counted before the failure is considered, so a shop that couldn't be made counts
                // too.
                ++shopsMade;
                if (shopFailure) return shopFailure();
                // The same fake shop is handed out each time, so its shows and toggles also cover
                // earlier presenters of the test.
                return Runtime::FromResult(std::static_pointer_cast<ICostumeChestShopTab>(shop));
            });
        CostumeChestEventPresenterServices services;
        services.TimeLabel = countdown;
        // Looked up at each call, so a test may set the gem bar after the fixture is built.
        // Without a gem bar there is no player info at all, which is how most of the tests run.
        services.PlayerInfo = [this]() -> Profile::IGUIPlayerInfo* { return bar.gems ? &bar : nullptr; };
        services.Purchases = purchases;
        services.InfoPopup = info;
        services.Wallet = std::make_shared<Player::Wallet>();
        services.ShopVisibility = handler;
        services.Localization = localization;
        services.FreePulls = freePulls;
        services.Analytics = std::make_shared<CostumeChestAnalytics>(popups, freePulls, chest, contexts, features,
                                                                     std::make_shared<GameStates::EventManager>());
        return CostumeChestEventPresenter::Create(view, std::move(services));
    }
    // The presenter opened on the chest; the screen's task is `closed`.
    std::shared_ptr<CostumeChestEventPresenter> Open(bool atStartUp = false) {
        auto presenter = Make();
        // Replaces the task of any screen opened before, so a test must check the old one before
        // it opens the next.
        closed = presenter->Initialize(atStartUp, chest);
        return presenter;
    }
    // Replaces the running events with one costume shop event, which is what the Shop tab depends
    // on. It must be called before Open for the tab to be there from the start.
    void RunShopEvent() {
        events->events = {Costumes::Testing::MakeEvent(
            CostumeChestEventPresenterTestsModels::EventType::CostumeShopEvent,
            std::make_shared<CostumeChestEventPresenterTestsModels::CostumeShopEventConfiguration>())};
    }

    std::shared_ptr<CostumeChestEventPresenterTestsModels::CostumeChestEventConfiguration> configuration =
        std::make_shared<CostumeChestEventPresenterTestsModels::CostumeChestEventConfiguration>();
    Events::LiveEventPtr chest;
    EventScreenFakeView view;
    std::shared_ptr<EventScreenFakeCountdown> countdown = std::make_shared<EventScreenFakeCountdown>();
    std::shared_ptr<EventScreenFakePurchases> purchases = std::make_shared<EventScreenFakePurchases>();
    std::shared_ptr<EventScreenFakeFreePulls> freePulls = std::make_shared<EventScreenFakeFreePulls>();
    std::shared_ptr<EventScreenFakeInfoPopup> info = std::make_shared<EventScreenFakeInfoPopup>();
    std::shared_ptr<EventScreenFakeShop> shop = std::make_shared<EventScreenFakeShop>();
    std::shared_ptr<EventScreenFakeTimers> timers = std::make_shared<EventScreenFakeTimers>();
    std::shared_ptr<Costumes::Testing::LiveEvents> events = std::make_shared<Costumes::Testing::LiveEvents>();
    std::shared_ptr<HatShop::Ftue::Testing::RecordingLocalization> localization =
        std::make_shared<HatShop::Ftue::Testing::RecordingLocalization>();
    std::shared_ptr<EventScreenFakePopupAnalytics> popups = std::make_shared<EventScreenFakePopupAnalytics>();
    std::shared_ptr<EventScreenFakeFeatures> features = std::make_shared<EventScreenFakeFeatures>();
    std::shared_ptr<Analytics::AnalyticsContextService> contexts =
        std::make_shared<Analytics::AnalyticsContextService>();
    std::shared_ptr<CostumeChestEventShopVisibilityHandler> handler;
    CostumeChestEventPresenterTestsBar bar;
    // Empty: every shop is made; else what the factory answers instead.
    std::function<Runtime::Task<std::shared_ptr<ICostumeChestShopTab>>()> shopFailure;
    int shopsMade = 0;
    std::optional<Runtime::Task<bool>> closed;
};

// After opening, everything is checked in its first state: the Purchase tab, the title of page 0,
// the countdown to the chest's end and one report each for feature and popup. Raising page 1 then
// changes the title to the second set.
TEST_F(CostumeChestEventPresenterTest, OpensOnPurchaseTitledWithTheFirstSetAndPagingRetitles) {
    auto presenter = Open(true);
    EXPECT_EQ(view.tab, CostumeChestEventTab::Purchase);
    EXPECT_EQ(view.title, "text:SetName-Pirates");
    EXPECT_EQ(countdown->endTime, chest->EndDate);
    EXPECT_EQ(view.initialized, 1);
    EXPECT_EQ(view.presenter.lock(), presenter);
    EXPECT_EQ(features->calls, (std::vector<std::string>{"CostumeChestShop"}));
    EXPECT_EQ(popups->shown, 1);
    view.pageChanged.Raise(1);
    EXPECT_EQ(view.title, "text:SetName-Knights");
    // The task stands for the whole life of the screen, so it must still be running once opening
    // is done.
    EXPECT_FALSE(closed->IsCompleted());
    presenter->Dispose();
}

// A badge shows when the gems reach the price, the price itself included: 99 gives none, 100 gives
// the single roll, and 900 gives both.
TEST_F(CostumeChestEventPresenterTest, BuyBadgesFollowThePricesAndUpdateAfterEachRoll) {
    struct Case {
        int32_t gems;
        bool single;
        bool many;
    };
    for (const Case& c : {Case{99, false, false}, Case{100, true, false}, Case{900, true, true}}) {
        purchases->gems = c.gems;
        auto presenter = Open();
        ASSERT_TRUE(view.badges) << c.gems;
        EXPECT_EQ(*view.badges, std::make_pair(c.single, c.many)) << c.gems;
        presenter->Dispose();
    }
    auto presenter = Open();
    Runtime::Task<void> many = presenter->OnBuyPremiumButtonClick();
    ASSERT_EQ(purchases->rolls.size(), 1u);
    EXPECT_EQ(purchases->rolls[0].price, 900);
    EXPECT_EQ(purchases->rolls[0].count, 10);
    // The gems drop while the roll is still pending. The badges can only turn off if the presenter
    // reads the balance again after the answer.
    purchases->gems = 0;
    purchases->rolls[0].answer.SetResult(true);
    ASSERT_TRUE(many.IsCompletedSuccessfully());
    EXPECT_EQ(*view.badges, std::make_pair(false, false));
    // The gems are at zero by now, yet the roll still reaches the purchases. The presenter uses
    // the balance for the badges and doesn't hold back a buy because of it.
    Runtime::Task<void> single = presenter->OnBuyButtonClick();
    ASSERT_EQ(purchases->rolls.size(), 2u);
    EXPECT_EQ(purchases->rolls[1].price, 100);
    EXPECT_EQ(purchases->rolls[1].count, 1);
    // Disposed while the second roll is pending. The late answer must still let the click's task
    // end without an error.
    presenter->Dispose();
    purchases->rolls[1].answer.SetResult(false);
    EXPECT_TRUE(single.IsCompletedSuccessfully());
}

// Follows one free pull from the tap to its end. While it rolls, the gem bar is hidden and the
// claim is already counted; after that the gem bar and the buy button are back.
TEST_F(CostumeChestEventPresenterTest, AFreePullReplacesBuyThenBuyReturnsAndTheAdvisorTellsOfTomorrow) {
    freePulls->allowed = 1;
    freePulls->tomorrow = true;
    auto presenter = Open();
    EXPECT_TRUE(view.freePullShown);
    view.freeClicked.Raise();
    EXPECT_FALSE(view.gemBarShown);
    EXPECT_EQ(freePulls->claim.NumberOfClaims, 1);
    view.freeClicked.Raise();  // a second tap while rolling starts nothing
    ASSERT_EQ(purchases->rolls.size(), 1u);
    // A free pull goes through the same purchases as a paid one, as a single roll at a price of
    // zero.
    EXPECT_EQ(purchases->rolls[0].price, 0);
    EXPECT_EQ(purchases->rolls[0].count, 1);
    purchases->rolls[0].answer.SetResult(true);
    ASSERT_TRUE(presenter->FreePull()->IsCompletedSuccessfully());
    EXPECT_TRUE(view.gemBarShown);
    // One pull was allowed and one is claimed, so none is left and buying takes its place. The
    // advisor speaks once because there will be another pull tomorrow.
    EXPECT_FALSE(view.freePullShown);
    EXPECT_EQ(view.advisor, 1);
    EXPECT_EQ(freePulls->claim.NumberOfClaims, 1);
    presenter->Dispose();
}

// The claim is booked before the roll, so a roll that doesn't happen has to undo it. The claim
// must go back to what it was, count and date alike.
TEST_F(CostumeChestEventPresenterTest, AFreePullWithoutARollIsGivenBackAndStaysAvailable) {
    freePulls->allowed = 1;
    freePulls->tomorrow = true;
    // A date from an earlier claim, so that the check tells restoring the old value from merely
    // clearing it.
    freePulls->claim.LastClaimDate = Runtime::DateTime(2026, 12, 30);
    freePulls->claim.EventId = "chest";
    freePulls->allowed = 1;
    auto presenter = Open();
    // The roll first answers false and then fails with an exception. Both rounds use the same
    // presenter, so the second tap also proves that the pull given back can be used again.
    for (bool faults : {false, true}) {
        TestSupport::ExpectLoggedErrors expected("The free pull failed");
        view.freeClicked.Raise();
        ASSERT_FALSE(purchases->rolls.empty());
        EXPECT_EQ(freePulls->claim.NumberOfClaims, 1) << "claimed before the roll";
        if (faults) purchases->rolls.back().answer.SetException(std::make_exception_ptr(std::runtime_error("offline")));
        else purchases->rolls.back().answer.SetResult(false);
        // Even when the roll throws, the free pull's own task ends successfully; the error doesn't
        // travel on through it.
        ASSERT_TRUE(presenter->FreePull()->IsCompletedSuccessfully()) << faults;
        EXPECT_EQ(freePulls->claim.NumberOfClaims, 0) << faults;
        EXPECT_EQ(freePulls->claim.LastClaimDate, Runtime::DateTime(2026, 12, 30)) << faults;
        EXPECT_TRUE(view.gemBarShown) << faults;
        EXPECT_TRUE(view.freePullShown) << faults;
        // Tomorrow's pull is set here as well, but the advisor keeps quiet because nothing was
        // pulled today.
        EXPECT_EQ(view.advisor, 0) << faults;
    }
    presenter->Dispose();
}

// The gem bar belongs to the player info and outlives this screen. If the screen goes while a free
// pull is rolling, the bar must still be shown again, or it would stay hidden for the rest of the
// game.
TEST_F(CostumeChestEventPresenterTest, TheGemBarComesBackWhenTheScreenClosesDuringARoll) {
    // Setting this also makes the fixture's PlayerInfo answer with the bar instead of null.
    bar.gems = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
    bar.gems->AddDependency(this, false);
    freePulls->allowed = 1;
    auto presenter = Open();
    view.freeClicked.Raise();
    ASSERT_EQ(purchases->rolls.size(), 1u);
    bar.gems->ToggleAllDependencies(false);  // what the screen's view did for the free pull
    ASSERT_FALSE(bar.gems->IsShown());
    presenter->Dispose();  // the event's end closed the screen meanwhile
    // The answer comes only after the presenter is disposed, so the free pull has to run on to its
    // end without the screen.
    purchases->rolls[0].answer.SetResult(true);
    ASSERT_TRUE(presenter->FreePull()->IsCompletedSuccessfully());
    EXPECT_TRUE(bar.gems->IsShown());
}

// The shop can fail in three ways: the factory answers null, throws before it gives a task, or
// gives a task that has failed. Each must cost one logged error and the Shop tab, while the rest
// of the screen opens and closes as usual.
TEST_F(CostumeChestEventPresenterTest, AShopThatCannotBeMadeTakesOnlyItsTab) {
    RunShopEvent();
    using ShopAnswer = std::function<Runtime::Task<std::shared_ptr<ICostumeChestShopTab>>()>;
    const std::vector<ShopAnswer> failures{
        [] { return Runtime::FromResult(std::shared_ptr<ICostumeChestShopTab>()); },
        []() -> Runtime::Task<std::shared_ptr<ICostumeChestShopTab>> {
            throw Runtime::InvalidOperationException("The hat-coin shop needs the gateway's shop client");
        },
        [] {
            return Runtime::FromException<std::shared_ptr<ICostumeChestShopTab>>(
                std::make_exception_ptr(std::runtime_error("offline")));
        },
    };
    for (size_t i = 0; i < failures.size(); ++i) {
        shopFailure = failures[i];
        // The view is shared by the rounds, so the count starts again to show that this presenter
        // initialised it once.
        view.initialized = 0;
        // Set up before Open, because the shop is made, and fails, while the screen opens.
        TestSupport::ExpectLoggedErrors expected("the Shop tab hides");
        auto presenter = Open();
        EXPECT_EQ(expected.Count(), 1u) << i;
        EXPECT_EQ(view.shopButton, false) << i;
        EXPECT_EQ(view.initialized, 1) << i;
        EXPECT_FALSE(closed->IsCompleted()) << i;
        EXPECT_TRUE(presenter->OnCloseButtonClick().IsCompletedSuccessfully()) << i;
        ASSERT_TRUE(closed->IsCompletedSuccessfully()) << i;
        EXPECT_TRUE(closed->Result()) << i;
        presenter->Dispose();
    }
}

// The button is forced on although no pull is allowed, as if the view were out of date. The tap
// must check for itself: it logs, puts the buy button back, and neither rolls nor claims.
TEST_F(CostumeChestEventPresenterTest, AFreePullPressedWithoutOneLogsAndShowsBuy) {
    auto presenter = Open();
    view.freePullShown = true;
    {
        TestSupport::ExpectLoggedErrors expected("Has no free pull");
        view.freeClicked.Raise();
    }
    EXPECT_FALSE(view.freePullShown);
    EXPECT_TRUE(purchases->rolls.empty());
    EXPECT_EQ(freePulls->claim.NumberOfClaims, 0);
    presenter->Dispose();
}

// The shop hears of every tab change, not just of its own: true for Shop, then false for Treasure
// and again false for Purchase. Each change is also reported as a sub-feature.
TEST_F(CostumeChestEventPresenterTest, TabsTellTheShopAndReportTheirFeature) {
    RunShopEvent();
    auto presenter = Open();
    ASSERT_EQ(shopsMade, 1);
    // Drops what opening the screen reported, so that only the tab changes are compared.
    features->calls.clear();
    for (CostumeChestEventTab tab :
         {CostumeChestEventTab::Shop, CostumeChestEventTab::Treasure, CostumeChestEventTab::Purchase})
        view.SelectTab(tab);
    EXPECT_EQ(shop->toggles, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(features->calls,
              (std::vector<std::string>{"sub CostumeCoinShop", "sub Treasures", "sub CostumeChestShop"}));
    // Set directly on the view, and then the presenter is called by hand. A value that is none of
    // the tabs must throw instead of passing as one of them.
    view.tab = static_cast<CostumeChestEventTab>(7);
    EXPECT_THROW(presenter->OnActiveTabChanged(), Runtime::ArgumentOutOfRangeException);
    presenter->Dispose();
}

// Without a shop event the tab is hidden, no shop is made and no timer is started. With one, the
// shop is made and shown, and a timer looks every second whether the event still runs.
TEST_F(CostumeChestEventPresenterTest, TheShopTabLivesWithItsShopEvent) {
    {
        auto presenter = Open();
        EXPECT_EQ(view.shopButton, false);
        EXPECT_EQ(shopsMade, 0);
        EXPECT_TRUE(timers->scheduled.empty());
        presenter->Dispose();
    }
    RunShopEvent();
    auto presenter = Open();
    EXPECT_EQ(view.shopButton, true);
    EXPECT_EQ(shop->shows, 1);
    ASSERT_EQ(timers->scheduled.size(), 1u);
    EXPECT_EQ(timers->scheduled[0].initialDelay, 1.0f);
    EXPECT_EQ(timers->scheduled[0].interval, 1.0f);
    view.SelectTab(CostumeChestEventTab::Shop);
    // A tick while the event runs must not move the player off the Shop tab.
    timers->Tick();
    EXPECT_EQ(view.tab, CostumeChestEventTab::Shop);
    events->events.clear();
    // The event is gone, so this tick returns the player to Purchase, hides the Shop button and
    // tells the shop that it is no longer open.
    timers->Tick();
    EXPECT_EQ(view.tab, CostumeChestEventTab::Purchase);
    EXPECT_EQ(view.shopButton, false);
    EXPECT_EQ(shop->toggles.back(), false);
    // Set by hand as a marker: a timer still at work would hide the button again on the next tick.
    view.shopButton = true;
    timers->Tick();  // stopped: a late tick changes nothing
    EXPECT_EQ(view.shopButton, true);
    presenter->Dispose();
}

// The result tells how the screen ended: true when the player went back or the event ran out,
// false when it was disposed while still open. The view's close count runs through all three
// parts.
TEST_F(CostumeChestEventPresenterTest, TheScreensTaskEndsOnBackOnTheEventsEndAndWhenTheViewGoes) {
    {
        auto presenter = Open();
        Runtime::Task<void> back = presenter->OnCloseButtonClick();
        ASSERT_TRUE(back.IsCompletedSuccessfully());
        ASSERT_TRUE(closed->IsCompletedSuccessfully());
        EXPECT_TRUE(closed->Result());
        EXPECT_EQ(view.closes, 1);
        presenter->Dispose();
    }
    {
        RunShopEvent();
        auto presenter = Open();
        ASSERT_TRUE(countdown->expired);
        // Plays the countdown reaching zero, which must close the screen just as the back button
        // does.
        countdown->expired();
        ASSERT_TRUE(closed->IsCompletedSuccessfully());
        EXPECT_TRUE(closed->Result());
        EXPECT_EQ(view.closes, 2);
        presenter->Dispose();
        // One stop for each of the two screens so far. The expiry callback is cleared too, so the
        // countdown can't call into a presenter that is gone.
        EXPECT_EQ(countdown->stops, 2);
        EXPECT_FALSE(countdown->expired);
    }
    {
        auto presenter = Open();
        size_t ticks = timers->scheduled.size();
        presenter->Dispose();
        ASSERT_TRUE(closed->IsCompletedSuccessfully());
        EXPECT_FALSE(closed->Result());
        // Still 2 from the parts before: when the view itself is going, the presenter ends the
        // task but doesn't ask the view to close.
        EXPECT_EQ(view.closes, 2);
        ASSERT_FALSE(popups->closed.empty());
        EXPECT_EQ(features->calls.back(), "exited");
        view.SelectTab(CostumeChestEventTab::Shop);  // unsubscribed: no analytics after the end
        EXPECT_EQ(features->calls.back(), "exited");
        // The shop event ends after the screen does. A timer still running would move the tab back
        // to Purchase on this tick, so the tab staying on Shop shows that it was stopped.
        events->events.clear();
        timers->Tick();
        EXPECT_EQ(view.tab, CostumeChestEventTab::Shop);
        EXPECT_EQ(timers->scheduled.size(), ticks);
    }
}

TEST_F(CostumeChestEventPresenterTest, TheInfoButtonLaunchesThePopupOutsideTheTutorial) {
    auto presenter = Open();
    EXPECT_TRUE(presenter->OnInfoButtonClick().IsCompletedSuccessfully());
    EXPECT_EQ(info->launches, (std::vector<bool>{false}));
    presenter->Dispose();
}

// The refusal comes as a failed task, not as an exception out of Initialize, so a caller has to
// look at the task to notice it.
TEST_F(CostumeChestEventPresenterTest, AnEventThatIsNotACostumeChestIsRefused) {
    auto presenter = Make();
    auto other = Costumes::Testing::MakeEvent(
        CostumeChestEventPresenterTestsModels::EventType::CostumeShopEvent,
        std::make_shared<CostumeChestEventPresenterTestsModels::CostumeShopEventConfiguration>());
    Runtime::Task<bool> refused = presenter->Initialize(false, other);
    ASSERT_TRUE(refused.IsFaulted());
    try {
        // Wait wraps the failure in an AggregateException, so the real one is taken out and thrown
        // again to check its type. The check above makes sure that there is a failure to throw.
        refused.Wait();
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions().front()), Runtime::ArgumentException);
    }
    // Disposing must also work on a presenter that never opened.
    presenter->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Testing
