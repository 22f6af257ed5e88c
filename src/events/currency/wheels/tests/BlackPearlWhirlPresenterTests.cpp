/*
 * Drives the whirl's screen and button presenters through fakes and checks what is shown, paid,
 * counted and logged. The shared world joins the real controller, gem wallet and analytics to a
 * recording view, scripted random draws and hand-driven delays. A test sets the saved counts,
 * opens the screen, taps through the handlers bound to the view and reads the view's fields back.
 * The fakes' tasks complete at once, so a tap has run to its end when it returns unless heldSpin
 * keeps the wheel turning. Time passes only when a test moves the clock and runs the pending
 * delays.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "events/currency/wheels/BlackPearlWhirlButtonPresenter.h"
#include "events/currency/wheels/BlackPearlWhirlPresenter.h"
#include "events/currency/wheels/IBlackPearlWhirlView.h"
#include "events/currency/wheels/tests/BlackPearlWhirlTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "testing/ExpectLoggedErrors.h"
#include "player/account/Wallets.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SharedUITypes.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

using WhirlTesting::At;
using WhirlTesting::WhirlWorld;

// Delays wait until the test lets a second pass.
class BlackPearlWhirlPresenterTestsDelays final : public Runtime::IDelayScheduler {
public:
    std::deque<std::function<void()>> pending;
    // The length and the token are ignored: a delay ends only through RunPending, and a cancelled
    // one stays queued until then.
    void Schedule(int64_t, std::function<void()> callback, Runtime::CancellationToken) override {
        pending.push_back(std::move(callback));
    }
    // Takes the whole queue out before calling anything, because a countdown loop schedules its
    // next delay from inside its callback. That delay lands in the emptied queue and waits for the
    // next call, so one call is one tick.
    void RunPending() {
        auto due = std::move(pending);
        pending.clear();
        for (auto& callback : due) callback();
    }
};

// Records what the presenter shows; the wheel's spin and highlight complete at once unless held.
class BlackPearlWhirlPresenterTestsView final : public IBlackPearlWhirlView {
public:
    // Holds only Show, Back, the jackpot effect and the two wheel transitions, in order. Tests
    // compare the last entry, so logging further calls here would change what they see.
    std::vector<std::string> calls;
    bool freeWheel = true;
    bool spinButtonShown = true;
    bool backButtonShown = true;
    bool priceShown = false;
    bool timerShown = false;
    int32_t priceCost = 0;
    std::string spinsLeft;
    std::string timer;
    std::string rewardsIncreased;
    std::vector<RewardWithTier> slots;
    std::vector<int32_t> spunOnto;
    UI::ClickAsyncDelegate spinHandler;
    UI::ClickAsyncDelegate closeHandler;
    // While null, a spin finishes at once. Set before a tap, it keeps the wheel turning until the
    // test calls SetResult, so the state in mid-spin can be checked.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> heldSpin;
    Runtime::CancellationTokenSource destroyed;

    std::shared_ptr<UI::UIInteractionLayer> Layer() const override { return nullptr; }
    Runtime::CancellationToken DestroyCancellationToken() const override { return destroyed.Token(); }
    void Initialize(UI::IPopupView&) override {}
    void SetActiveRewardWheel(bool isFreeSpin) override { freeWheel = isFreeSpin; }
    void InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet>, RunScreens::CurrencyType) override {
        priceCost = cost;
    }
    void ShowPriceLabel(bool show) override { priceShown = show; }
    void ShowTimer(bool show) override { timerShown = show; }
    void SetTimerLabel(const std::string& text) override { timer = text; }
    void SetRewardsIncreasedLabel(const std::string& text) override { rewardsIncreased = text; }
    void AnimatePaidToFreeTransition() override { calls.push_back("PaidToFreeTransition"); }
    void AnimateFreeToPaidTransition() override { calls.push_back("FreeToPaidTransition"); }
    void SetCloseButtonCallback(UI::ClickAsyncDelegate handler) override { closeHandler = std::move(handler); }
    void SetSpinButtonCallback(UI::ClickAsyncDelegate handler) override { spinHandler = std::move(handler); }
    Runtime::Task<bool> ShowAsync() override {
        calls.push_back("Show");
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("Back");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> HighlightReward(int32_t, Runtime::CancellationToken) override {
        return Runtime::CompletedTask();
    }
    void PauseSpin(bool) override {}
    void PlayJackpotEffect() override { calls.push_back("Jackpot"); }
    void ResetRewardHighlight() override {}
    void SetBackButtonActive(bool active) override { backButtonShown = active; }
    // Replaces a slot in the list that SetRewards left; an index outside it throws instead of
    // writing out of bounds.
    void SetReward(const RewardWithTier& slot, int32_t index) override { slots.at(static_cast<size_t>(index)) = slot; }
    void SetRewards(const std::vector<RewardWithTier>& all) override { slots = all; }
    void SetSpinsLeftLabel(const std::string& text) override { spinsLeft = text; }
    void ShowSpinButton(bool show) override { spinButtonShown = show; }
    // The slot is noted when the spin starts, so spunOnto also counts one that is still held.
    Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken) override {
        spunOnto.push_back(index);
        return heldSpin ? heldSpin->Task() : Runtime::CompletedTask();
    }
};

// Hands out the queued draws in order and ignores the upper bound, so a test must queue valid slot
// numbers, 0 to 9. With nothing queued, a draw gives the minimum.
class BlackPearlWhirlPresenterTestsRandom final : public Commons::Stagebind::IRandom {
public:
    std::deque<int32_t> draws;
    int32_t Range(int32_t min, int32_t) override {
        if (draws.empty()) return min;
        const int32_t draw = draws.front();
        draws.pop_front();
        return draw;
    }
    float Range(float min, float) override { return min; }
};

// Notes where the shop was opened from and buys nothing, so the gems are unchanged afterwards.
class BlackPearlWhirlPresenterTestsGemShop final : public ::Brask::Tezra::Shop::IGemShopFactory {
public:
    std::vector<::Brask::Tezra::Shop::IAPScreenEntryPointType> opened;
    Runtime::Task<void> CreateAndShowGemShopAsync(::Brask::Tezra::Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
};

class BlackPearlWhirlPresenterTestsGemsBar final : public UI::IElementWithDependencies {
public:
    // An owner added twice is listed twice, and a removal takes out all its entries. An empty list
    // means that nothing holds the bar.
    std::vector<UI::DependencyOwner> owners;
    void AddDependency(UI::DependencyOwner owner, bool) override { owners.push_back(owner); }
    void RemoveDependency(UI::DependencyOwner owner, bool) override { std::erase(owners, owner); }
    bool HasDependency(const UI::DependencyOwner& owner) const override {
        return std::ranges::find(owners, owner) != owners.end();
    }
    void ToggleAllDependencies(bool, bool) override {}
};

// Gives the same wallet each time, so gems that a test sets between two taps count at the next
// one.
class BlackPearlWhirlPresenterTestsWallet final : public Commons::Persistence::IPersistentDataProvider<Player::Wallet> {
public:
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::shared_ptr<Player::Wallet> Value() const override { return wallet; }
};

class BlackPearlWhirlPresenterTestsLogger final : public Analytics::IAnalyticsLogger {
public:
    std::vector<Analytics::AnalyticsFields> spins;
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        if (name == "wheel_spins") spins.push_back(fields);
    }
    void LogPostInstall(const std::string&) override {}
};

// One screen with everything it needs. The constructor installs a delay scheduler for the whole
// program and the destructor removes it, so two of these must not be alive at once.
struct BlackPearlWhirlPresenterTestsWorld {
    WhirlWorld whirl;
    std::shared_ptr<BlackPearlWhirlPresenterTestsDelays> delays =
        std::make_shared<BlackPearlWhirlPresenterTestsDelays>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsView> view = std::make_shared<BlackPearlWhirlPresenterTestsView>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsRandom> random =
        std::make_shared<BlackPearlWhirlPresenterTestsRandom>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsGemShop> gemShop =
        std::make_shared<BlackPearlWhirlPresenterTestsGemShop>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsGemsBar> gemsBar =
        std::make_shared<BlackPearlWhirlPresenterTestsGemsBar>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsWallet> wallet =
        std::make_shared<BlackPearlWhirlPresenterTestsWallet>();
    std::shared_ptr<BlackPearlWhirlPresenterTestsLogger> logger =
        std::make_shared<BlackPearlWhirlPresenterTestsLogger>();
    std::shared_ptr<ScreenTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<ScreenTesting::RecordingRewardSystem>();
    std::shared_ptr<ScreenTesting::KeyTexts> texts = std::make_shared<ScreenTesting::KeyTexts>();
    // Declared after whirl, since members are initialized in this order and the controller is made
    // from it. The button tests pass this same instance on, so the button hears of the spins made
    // through it.
    std::shared_ptr<BlackPearlWhirlController> controller = whirl.MakeController();
    std::shared_ptr<BlackPearlWhirlPresenter> presenter;

    BlackPearlWhirlPresenterTestsWorld() {
        // Comes before the presenter is made, so that its waits go to the test's queue and not to
        // a real timer.
        Runtime::SetDelayScheduler(delays);
        auto bus = std::make_shared<GameStates::EventManager>();
        BlackPearlWhirlPresenter::Services services;
        services.View = view;
        services.Controller = controller;
        services.Localization = texts;
        services.RewardSystem = rewardSystem;
        services.GemWallet = std::make_shared<Core::Player::Wallets::PlayerGemWallet>(
            wallet,
            Core::Player::Wallets::WalletServices{std::make_shared<ScreenTesting::CountingStorage>(), bus,
                                                  std::make_shared<Core::Player::Wallets::WalletAnalytics>(bus)});
        services.GemsBar = gemsBar;
        services.GemShopFactory = gemShop;
        services.Analytics = std::make_shared<BlackPearlWhirlAnalytics>(logger, nullptr, nullptr);
        services.Random = random;
        presenter = std::make_shared<BlackPearlWhirlPresenter>(std::move(services));
    }
    // Cancels first, so that whatever watches the view's token can end while the scheduler is
    // still installed. Clearing the handlers then releases what they captured, which would
    // otherwise live as long as the view.
    ~BlackPearlWhirlPresenterTestsWorld() {
        view->destroyed.Cancel();
        view->spinHandler = nullptr;
        view->closeHandler = nullptr;
        Runtime::SetDelayScheduler(nullptr);
    }

    // A failed assertion returns from this method only; the calling test goes on.
    void Open() {
        auto shown = presenter->ShowAsync(BlackPearlWhirlEntryPoint::HatShop);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Calls the bound handler directly, even while the view has the button hidden, which is how a
    // tap on a turning wheel can be tried.
    Runtime::Task<void> Spin() { return view->spinHandler(); }
    std::vector<int32_t> Amounts() const {
        std::vector<int32_t> amounts;
        for (const auto& slot : view->slots) amounts.push_back(slot.Reward->Amount());
        return amounts;
    }
};

// Follows one free spin to its end: draw 8 picks the ninth slot, which pays 200, and the screen
// then refills all ten slots with doubled amounts, shows the price of 60 and the countdown, and
// claims the gems bar.
TEST(BlackPearlWhirlPresenterTest, TheFreeSpinHandsOutItsSlotAndTurnsTheScreenToThePaidWheel) {
    BlackPearlWhirlPresenterTestsWorld world;
    world.Open();
    EXPECT_TRUE(world.view->freeWheel);
    EXPECT_EQ(world.view->spinsLeft, "BlackPearlsWhirl-Button-FreeSpinsRemaining|1|1");
    EXPECT_EQ(world.view->rewardsIncreased, "BlackPearlsWhirl-SecondPopup-RewardsIncrease|2");
    EXPECT_FALSE(world.view->priceShown);
    EXPECT_FALSE(world.view->timerShown);
    EXPECT_TRUE(world.gemsBar->owners.empty());
    EXPECT_EQ(world.Amounts(), (std::vector<int32_t>{10, 10, 20, 20, 50, 50, 100, 100, 200, 400}));

    world.random->draws = {8};
    ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    EXPECT_EQ(world.view->spunOnto, std::vector<int32_t>{8});
    ASSERT_EQ(world.rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(world.rewardSystem->handouts[0].rewards.at(0)->Amount(), 200);
    EXPECT_EQ(world.rewardSystem->handouts[0].source, ScreenTesting::FakeRewardSource::BlackPearlWhirl);
    EXPECT_EQ(world.rewardSystem->handouts[0].renderQueue, -1);
    EXPECT_TRUE(world.rewardSystem->handouts[0].registers);

    EXPECT_EQ(world.view->calls.back(), "FreeToPaidTransition");
    EXPECT_FALSE(world.view->freeWheel);
    EXPECT_EQ(world.Amounts(), (std::vector<int32_t>{20, 20, 40, 40, 100, 100, 200, 200, 400, 800}));
    EXPECT_TRUE(world.view->priceShown);
    EXPECT_EQ(world.view->priceCost, 60);
    EXPECT_TRUE(world.view->timerShown);
    EXPECT_EQ(world.view->spinsLeft, "BlackPearlsWhirl-Button-PaidSpinsRemaining|5|5");
    EXPECT_EQ(world.gemsBar->owners.size(), 1u);
    EXPECT_TRUE(world.view->spinButtonShown);
    EXPECT_TRUE(world.view->backButtonShown);
}

TEST(BlackPearlWhirlPresenterTest, APaidSpinTakesItsGemsAndIsCountedBeforeTheWheelTurnsOrOpensTheGemShop) {
    BlackPearlWhirlPresenterTestsWorld world;
    // With the free spin used and dated now, no reset is due and the screen opens straight on the
    // paid wheel.
    world.whirl.data->value->FreeSpinCount = 1;
    world.whirl.data->value->LastSpinTime = world.whirl.clock->now;
    world.wallet->wallet->Gems = 59;
    world.Open();

    // One gem short of the price of 60, the tap opens the shop and ends there: nothing is taken,
    // counted or spun, and another tap may follow.
    ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    EXPECT_EQ(world.gemShop->opened, std::vector<::Brask::Tezra::Shop::IAPScreenEntryPointType>{
                                         ::Brask::Tezra::Shop::IAPScreenEntryPointType::BlackPearlWhirl});
    EXPECT_EQ(world.wallet->wallet->Gems, 59);
    EXPECT_EQ(world.whirl.data->value->PaidSpinCount, 0);
    EXPECT_TRUE(world.view->spunOnto.empty());
    EXPECT_TRUE(world.presenter->CanSpin());

    world.wallet->wallet->Gems = 60;
    // Holding the wheel lets the checks below see the state in mid-spin: exactly 60 gems were
    // enough, and a spin cut short here is already paid and counted.
    world.view->heldSpin = std::make_shared<Runtime::TaskCompletionSource<void>>();
    auto spin = world.Spin();
    EXPECT_EQ(world.wallet->wallet->Gems, 0);
    EXPECT_EQ(world.whirl.data->value->PaidSpinCount, 1);
    EXPECT_EQ(world.view->spunOnto.size(), 1u);
    EXPECT_FALSE(world.view->spinButtonShown);
    EXPECT_FALSE(world.view->backButtonShown);
    // A tap while the wheel turns starts nothing.
    ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    EXPECT_EQ(world.view->spunOnto.size(), 1u);
    world.view->heldSpin->SetResult();
    ASSERT_TRUE(spin.IsCompletedSuccessfully());
    // Still the one opening from before. The tap in mid-spin came with 0 gems and would have
    // opened the shop again had it reached the price check.
    EXPECT_EQ(world.gemShop->opened.size(), 1u);
    EXPECT_TRUE(world.view->spinButtonShown);
}

TEST(BlackPearlWhirlPresenterTest, TheLastPaidSpinClosesTheScreenAndLogsTheVisitOnce) {
    BlackPearlWhirlPresenterTestsWorld world;
    world.whirl.data->value->FreeSpinCount = 1;
    // Four of the five paid spins are used, so the next one is the last of the day.
    world.whirl.data->value->PaidSpinCount = 4;
    world.whirl.data->value->LastSpinTime = world.whirl.clock->now;
    world.wallet->wallet->Gems = 100;
    world.Open();
    // Taken before the spin, so that the wait is already under way when the screen closes.
    auto closed = world.presenter->WaitUntilClosedAsync();
    world.random->draws = {9};
    ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    ASSERT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(closed.Result());
    EXPECT_EQ(world.view->calls.back(), "Back");
    ASSERT_EQ(world.logger->spins.size(), 1u);
    // The last slot's 400 is doubled to 800. The event counts the spins of this visit, one in all
    // and one paid, not the five paid spins used that day.
    EXPECT_EQ(world.logger->spins[0].at("details"), "1;1;800");
    EXPECT_TRUE(world.gemsBar->owners.empty());
    // Closing a screen that has already closed still succeeds, but must not log the visit a second
    // time.
    ASSERT_TRUE(world.view->closeHandler().IsCompletedSuccessfully());
    EXPECT_EQ(world.logger->spins.size(), 1u);
}

TEST(BlackPearlWhirlPresenterTest, TheTurnOfTheDayBringsTheFreeWheelBackWithinASecond) {
    BlackPearlWhirlPresenterTestsWorld world;
    // One minute before the start hour of 05:00, so the free spin used now is soon due back.
    world.whirl.clock->now = At(10, 4, 59);
    world.Open();
    ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    ASSERT_FALSE(world.view->freeWheel);
    ASSERT_EQ(world.view->timer,
              "BlackPearlsWhirl-SecondPopup-FreeSpinsAvailableTimer|" +
                  UI::Components::TimeLabelTextProvider::Get(*world.texts, Runtime::TimeSpan::FromMinutes(1)));

    // A tick before the turn of the day must only start the next wait. If the loop ended here, the
    // second RunPending would find nothing to run and the free wheel would not return.
    world.delays->RunPending();
    EXPECT_FALSE(world.view->freeWheel);
    world.whirl.clock->now = At(10, 5);
    world.delays->RunPending();
    EXPECT_TRUE(world.view->freeWheel);
    EXPECT_EQ(world.view->calls.back(), "PaidToFreeTransition");
    // Back from 800 to 400, so the slots were generated anew for the free wheel.
    EXPECT_EQ(world.Amounts()[9], 400);
    EXPECT_FALSE(world.view->timerShown);
    EXPECT_FALSE(world.view->priceShown);
    EXPECT_TRUE(world.gemsBar->owners.empty());
    // The countdown loop ended with the paid wheel and left no delay behind.
    EXPECT_TRUE(world.delays->pending.empty());
}

// The hand-out fails after the spin was counted, and the count is not rolled back: 4 of 5 paid
// spins remain. The error is logged rather than passed on, so the tap's task still succeeds, and
// both buttons return so that the player can go on or leave.
TEST(BlackPearlWhirlPresenterTest, AFailedHandOutLeavesBothButtonsShownAndTheSpinCounted) {
    BlackPearlWhirlPresenterTestsWorld world;
    world.whirl.data->value->FreeSpinCount = 1;
    world.whirl.data->value->LastSpinTime = world.whirl.clock->now;
    world.wallet->wallet->Gems = 60;
    world.Open();
    world.rewardSystem->fail = true;
    {
        // Scoped to the tap, the one step that is meant to log an error.
        TestSupport::ExpectLoggedErrors expected;
        ASSERT_TRUE(world.Spin().IsCompletedSuccessfully());
    }
    EXPECT_EQ(world.whirl.data->value->PaidSpinCount, 1);
    EXPECT_TRUE(world.view->spinButtonShown);
    EXPECT_TRUE(world.view->backButtonShown);
    EXPECT_TRUE(world.presenter->CanSpin());
    EXPECT_EQ(world.view->spinsLeft, "BlackPearlsWhirl-Button-PaidSpinsRemaining|4|5");
}

TEST(BlackPearlWhirlPresenterTest, AConfigurationWithoutTenRewardsFailsBeforeTheScreenShows) {
    BlackPearlWhirlPresenterTestsWorld world;
    // Leaves nine rows. The presenter already exists at this point, so the failure shows that the
    // rewards are read when the screen opens.
    world.whirl.configuration->value.Rewards->pop_back();
    auto shown = world.presenter->ShowAsync(BlackPearlWhirlEntryPoint::HatShop);
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_THROW(shown.Wait(), Runtime::AggregateException);
    // Not even Show was reached, as the wheel has to be generated before anything appears.
    EXPECT_TRUE(world.view->calls.empty());
}

class BlackPearlWhirlPresenterTestsButtonView final : public IBlackPearlWhirlButtonView {
public:
    std::string label;
    bool enabled = false;
    UI::ClickAsyncDelegate click;
    Runtime::CancellationTokenSource destroyed;
    void SetLayer(std::shared_ptr<UI::UIInteractionLayer>) override {}
    void SetClickHandler(UI::ClickAsyncDelegate handler) override { click = std::move(handler); }
    void SetLabel(const std::string& text) override { label = text; }
    void SetButtonEnabled(bool value) override { enabled = value; }
    UI::INotificationBadgeView* BadgeView() override { return nullptr; }
    Runtime::CancellationToken DestroyCancellationToken() const override { return destroyed.Token(); }
};

class BlackPearlWhirlPresenterTestsConnection final : public Online::IConnectionChecker {
public:
    // Offline until a test says otherwise. The answer is ready at once, so a click does not wait
    // for it.
    bool connected = false;
    Runtime::Task<bool> CheckConnectionAsync(bool, bool, bool) override { return Runtime::FromResult(connected); }
};

// A spin changes the label at once through the controller's event, without a tick. The countdown
// loop is needed for the turn of the day, when nobody calls the controller.
TEST(BlackPearlWhirlButtonPresenterTest, TheButtonShowsTheSpinsLeftThenTheCountdownAndFollowsTheCounts) {
    BlackPearlWhirlPresenterTestsWorld world;
    auto view = std::make_shared<BlackPearlWhirlPresenterTestsButtonView>();
    auto connection = std::make_shared<BlackPearlWhirlPresenterTestsConnection>();
    int screens = 0;
    // The last argument replaces the whirl's own factory, so a click gets the world's presenter
    // and screens counts how often one was asked for.
    auto button = std::make_shared<BlackPearlWhirlButtonPresenter>(
        view, world.controller, world.texts, connection, nullptr, [&]() -> std::shared_ptr<BlackPearlWhirlPresenter> {
            ++screens;
            return world.presenter;
        });
    button->Initialize(nullptr);
    EXPECT_EQ(view->label, "BlackPearlsWhirl-Button-FreeSpinsRemaining|1|1");
    EXPECT_TRUE(view->enabled);

    world.controller->IncreaseSpinCount();
    EXPECT_EQ(view->label, "BlackPearlsWhirl-Button-PaidSpinsRemaining|5|5");
    for (int spin = 0; spin < 5; ++spin) world.controller->IncreaseSpinCount();
    EXPECT_FALSE(view->enabled);
    // The last spin was at the world's noon, and from there to 05:00 the next day is 17 hours.
    EXPECT_EQ(view->label, UI::Components::TimeLabelTextProvider::Get(*world.texts, Runtime::TimeSpan::FromHours(17)));

    // Without a connection the screen is not made.
    ASSERT_TRUE(view->click().IsCompletedSuccessfully());
    EXPECT_EQ(screens, 0);

    // The day's turn, seen by the countdown loop, brings the free spin back.
    world.whirl.clock->now = At(11, 5);
    world.delays->RunPending();
    EXPECT_TRUE(view->enabled);
    EXPECT_EQ(view->label, "BlackPearlsWhirl-Button-FreeSpinsRemaining|1|1");

    connection->connected = true;
    ASSERT_TRUE(view->click().IsCompletedSuccessfully());
    EXPECT_EQ(screens, 1);
    // The click's task is over while the screen is still open: Show was called, Back was not.
    EXPECT_EQ(world.view->calls, std::vector<std::string>{"Show"});

    button->Dispose();
    // This uses up the free spin, yet the label keeps its old text, since a disposed button no
    // longer listens.
    world.controller->IncreaseSpinCount();
    EXPECT_EQ(view->label, "BlackPearlsWhirl-Button-FreeSpinsRemaining|1|1");
    // The world's destructor winds up its own view only, so the button's view is cancelled and
    // released here.
    view->destroyed.Cancel();
    view->click = nullptr;
}

TEST(BlackPearlWhirlButtonPresenterTest, WithoutAScreenFactoryAClickMakesTheScreenWithTheWhirlsFactory) {
    BlackPearlWhirlPresenterTestsWorld world;
    auto view = std::make_shared<BlackPearlWhirlPresenterTestsButtonView>();
    auto connection = std::make_shared<BlackPearlWhirlPresenterTestsConnection>();
    // Offline, the click would end quietly before it reached the factory.
    connection->connected = true;
    auto button =
        std::make_shared<BlackPearlWhirlButtonPresenter>(view, world.controller, world.texts, connection, nullptr);
    button->Initialize(nullptr);
    // Without a UI core the whirl's factory refuses, naming what it needs.
    const auto core = ::ServiceLocator<UI::IUICore>::Service();
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
    // The click runs to its end while the locator is empty, and the core is put back before the
    // checks: an assertion that returned early would otherwise leave it missing for later tests.
    Runtime::Task<void> click = view->click();
    ::ServiceLocator<UI::IUICore>::SetService(core);
    ASSERT_TRUE(click.IsCompleted());
    try {
        click.Wait();
        ADD_FAILURE() << "the click made a screen without a UI core";
    } catch (const Runtime::AggregateException& error) {
        // Wait wraps the fault, so the inner exception is thrown again to check its type and
        // message.
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const Runtime::InvalidOperationException& inner) {
            EXPECT_NE(std::string(inner.what()).find("The black-pearl whirl needs the UI core"), std::string::npos)
                << inner.what();
        }
    }
    button->Dispose();
    view->destroyed.Cancel();
    view->click = nullptr;
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
