// The tower's paid repick: when it is offered, its price, and the popup's presenter over fakes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/EngineLoop.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::Repick {
namespace {

namespace Spending = Compliance::PaymentServicesAct::UI::Spending;

// The visible cards come first and the hidden ones follow, so RepickTestsHand(1, 2) gives three
// cards of which only index 0 is visible.
Cards::CardList RepickTestsHand(int visible, int hidden = 0) {
    Cards::CardList cards;
    for (int i = 0; i < visible + hidden; ++i) {
        auto card = std::make_shared<Cards::RewardCard>();
        card->SetIsVisible(i < visible);
        cards.push_back(card);
    }
    return cards;
}

// The floor bounds are fixed at 2 and 8, and the test of the bounds relies on these two numbers.
// The price list is taken as given, without any check of its length.
TofEventRepickConfiguration Prices(std::vector<int32_t> prices, bool basedOnPig = false) {
    TofEventRepickConfiguration config;
    config.RepickGemPrice = std::move(prices);
    config.RepickPriceBasedOnPig = basedOnPig;
    config.RepickMinFloor = 2;
    config.RepickMaxFloor = 8;
    return config;
}

// Stands in for the popup: it notes the price of each launch and answers true with a task that is
// already complete, so the costs can be checked right after the call.
struct RecordingLauncher final : IRezidEdUrereruRepickPopupLauncher {
    std::vector<int32_t> costs;
    Runtime::Task<bool> LaunchAsync(int32_t repickCost) override {
        costs.push_back(repickCost);
        return Runtime::FromResult(true);
    }
};

TEST(RezidEdUrereruRepickerTest, FloorsBetweenBothBoundsIncludedAllowARepick) {
    const std::optional<TofEventRepickConfiguration> config = Prices({10});
    // Floors 1 and 9 lie one step outside the bounds, 2 and 8 exactly on them.
    EXPECT_FALSE(RezidEdUrereruRepicker::CanRepick(1, config));
    EXPECT_TRUE(RezidEdUrereruRepicker::CanRepick(2, config));
    EXPECT_TRUE(RezidEdUrereruRepicker::CanRepick(8, config));
    EXPECT_FALSE(RezidEdUrereruRepicker::CanRepick(9, config));
    // Floor 5 lies well inside the usual bounds, so it is the missing configuration alone that
    // refuses the repick.
    EXPECT_FALSE(RezidEdUrereruRepicker::CanRepick(5, std::nullopt));
}

// The index is the list's size minus the number of visible cards. With {30, 20, 10}, one visible
// card gives index 2 and the price 10, and three give index 0 and the price 30. Hidden cards do
// not count: the first hand holds three cards but pays as one.
TEST(RezidEdUrereruRepickerTest, ThePriceIsCountedFromTheEndOfTheListByVisibleCards) {
    auto launcher = std::make_shared<RecordingLauncher>();
    RezidEdUrereruRepicker repicker(launcher);
    const TofEventRepickConfiguration config = Prices({30, 20, 10});
    (void)repicker.HandleRepickAsync(RepickTestsHand(1, 2), 99, config);
    (void)repicker.HandleRepickAsync(RepickTestsHand(3), 99, config);
    // Based on the pig: the continue price, whatever the list says.
    (void)repicker.HandleRepickAsync(RepickTestsHand(2), 99, Prices({30, 20, 10}, true));
    EXPECT_EQ(launcher->costs, (std::vector<int32_t>{10, 30, 99}));
}

// The exception has to leave the call itself. The returned task is dropped, so a failure kept
// inside it would go unseen here and the case would end in ADD_FAILURE.
TEST(RezidEdUrereruRepickerTest, AListShorterThanTheVisibleCardsFailsBeforeAnyPopup) {
    auto launcher = std::make_shared<RecordingLauncher>();
    RezidEdUrereruRepicker repicker(launcher);
    struct Case {
        TofEventRepickConfiguration config;
        int visible;
        std::string message;
    };
    const std::vector<Case> cases{
        {Prices({30, 20, 10}), 4, "Can't call this with a number of visible cards of 4"},
        // Checked even when the price would be the continue price.
        {Prices({5}, true), 2, "Can't call this with a number of visible cards of 2"},
    };
    for (const Case& c : cases) {
        try {
            (void)repicker.HandleRepickAsync(RepickTestsHand(c.visible), 50, c.config);
            ADD_FAILURE() << "no failure for " << c.visible;
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // The launcher is shared by both cases, so an empty list shows that neither got as far as a
    // popup.
    EXPECT_TRUE(launcher->costs.empty());
}

// Zero visible cards would point at index 3 of a list of three, one past its end. The repicker
// answers false at once instead, without a popup and without an exception.
TEST(RezidEdUrereruRepickerTest, NoVisibleCardOffersNoRepick) {
    auto launcher = std::make_shared<RecordingLauncher>();
    RezidEdUrereruRepicker repicker(launcher);
    Runtime::Task<bool> answer = repicker.HandleRepickAsync(RepickTestsHand(0, 3), 50, Prices({30, 20, 10}));
    // Asserted and not merely expected, because the result is read on the next line and is there
    // only once the task has completed.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_TRUE(launcher->costs.empty());
}

// --- The popup's presenter ---

class RepickTestsFakeView final : public ITowerManiaRepickPopupView {
public:
    std::map<ListenerId, Listener> continuePressed;
    std::map<ListenerId, Listener> repickPressed;
    // Both buttons draw their ids from this one counter, so an id never stands for a listener of
    // each. It is raised before use, which makes 1 the first id handed out.
    ListenerId next = 0;
    // Stays empty until the presenter sets a price, so a price never shown differs from a price of
    // zero.
    std::optional<int32_t> cost;
    bool backBlocked = false;
    bool closed = false;
    int gemsBarShown = 0;
    int gemsBarHidden = 0;

    ListenerId AddOnContinuePressed(Listener listener) override {
        continuePressed[++next] = std::move(listener);
        return next;
    }
    void RemoveOnContinuePressed(ListenerId id) override { continuePressed.erase(id); }
    ListenerId AddOnRepickPressed(Listener listener) override {
        repickPressed[++next] = std::move(listener);
        return next;
    }
    void RemoveOnRepickPressed(ListenerId id) override { repickPressed.erase(id); }
    void RegisterClickDelegates() override {}
    void SetRepickCost(int32_t repickCost) override { cost = repickCost; }
    void DisableAndroidBackButton() override { backBlocked = true; }
    // There is no animation to wait for: the task is complete on return, and closing adds no delay
    // to the popup's answer.
    Runtime::Task<void> BackAfterTweenAsync() override {
        closed = true;
        return Runtime::CompletedTask();
    }
    void ShowGemsBar() override { ++gemsBarShown; }
    void HideGemsBar() override { ++gemsBarHidden; }

    // Takes the map by value on purpose. A listener may remove itself while it runs, which erases
    // it from the view's own map; looping over that map directly would leave the loop with an
    // invalid iterator.
    static void Press(std::map<ListenerId, Listener> listeners) {
        for (auto& entry : listeners) entry.second();
    }
    void PressRepick() { Press(repickPressed); }
    void PressContinue() { Press(continuePressed); }
};

struct RepickTestsFakePlayer final : Player::IPlayerTransactions {
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    // When set, this status is returned whatever the wallet holds, and the gems stay as they are.
    std::optional<Player::PurchaseStatus> forcedStatus;
    std::vector<std::string> withdrawals;
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string& details) override {
        // Noted before the outcome is known, so refused requests are listed too. The type is
        // written as its number, which gives texts such as "30 32 CardRepick".
        withdrawals.push_back(std::to_string(amount) + " " + std::to_string(static_cast<int>(type)) + " " + details);
        if (forcedStatus) return *forcedStatus;
        // Only a wallet below the amount is refused: 30 gems pay a price of 30 and leave 0.
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
};

// Keeps each question open until the test answers it, which lets a test act while the confirmation
// is still showing. The base gets null for both its arguments, and the override below uses
// neither.
struct FakeConfirmation final : Compliance::PaymentServicesAct::UI::ConfirmationHandler {
    FakeConfirmation() : ConfirmationHandler(nullptr, nullptr) {}
    std::vector<Runtime::TaskCompletionSource<bool>> asked;
    Runtime::Task<bool> ShowConfirmationAsync(std::shared_ptr<Spending::ConfirmationStrategyBase>, int32_t,
                                              int32_t) override {
        asked.emplace_back();
        return asked.back().Task();
    }
};

struct FakeGemShop final : Shop::IGemShopFactory {
    std::vector<Shop::IAPScreenEntryPointType> opened;
    // The shop counts as closed as soon as it is opened, so a presenter waiting for it can go on
    // within the same call.
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
};

struct FakePopupAnalytics final : Tezra::Analytics::IPopupAnalytics {
    std::vector<Tezra::Analytics::PopupShownContext> shown;
    std::vector<Tezra::Analytics::PopupClosedContext> closed;
    void LogPopupShown(const Tezra::Analytics::PopupShownContext& context) override { shown.push_back(context); }
    // The overloads taking plain values fail the test, so a presenter that reports through them
    // cannot pass unnoticed.
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE() << "the record form is expected"; }
    void LogPopupClosed(const Tezra::Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {
        ADD_FAILURE() << "the record form is expected";
    }
};

class RecordingBus final : public GameStates::IEventManager {
public:
    std::vector<std::pair<int32_t, int32_t>> gemUpdates;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The type is compared by address, and only a match makes the cast from the untyped
        // pointer valid. Other events are dropped without a trace.
        if (&type == &Runtime::TypeOf<Core::Player::Wallets::UpdateGemsVisually>()) {
            const auto* update = static_cast<const Core::Player::Wallets::UpdateGemsVisually*>(event);
            gemUpdates.emplace_back(update->From, update->To);
        }
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey) override {}
};

// Opens a popup that is already waiting for input. The loop is the first member, so it is built
// before the presenter and destroyed after it.
struct PopupFixture {
    Engine::EngineLoop loop;
    std::shared_ptr<RepickTestsFakeView> view = std::make_shared<RepickTestsFakeView>();
    std::shared_ptr<RepickTestsFakePlayer> player = std::make_shared<RepickTestsFakePlayer>();
    std::shared_ptr<FakeConfirmation> confirmation = std::make_shared<FakeConfirmation>();
    std::shared_ptr<FakeGemShop> gemShop = std::make_shared<FakeGemShop>();
    std::shared_ptr<FakePopupAnalytics> analytics = std::make_shared<FakePopupAnalytics>();
    std::shared_ptr<RecordingBus> bus = std::make_shared<RecordingBus>();
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> presenter;
    Runtime::Task<bool> answer;

    explicit PopupFixture(int32_t cost, int32_t gems) {
        // The wallet is filled before the presenter is built, and the presenter is initialised
        // before the wait begins. A test therefore starts with the popup set up and its answer
        // pending.
        player->wallet->Gems = gems;
        presenter = std::make_shared<RezidEdUrereruRepickPopupPresenter>(
            view, std::make_shared<Events::TowerMania::UI::TowerManiaRepickPopupAnalytics>(analytics), bus, player,
            confirmation, gemShop, cost);
        presenter->Initialize();
        answer = presenter->WaitForUserInputAndCloseAsync();
    }
    // Every wait ends: an unanswered confirmation is declined, and a popup still open at the end is
    // left through its continue button.
    ~PopupFixture() {
        // Confirmations go first: while one is open the button listeners are off, and pressing
        // continue would reach nobody. The decline brings them back. Questions already answered
        // are skipped, so each gets one result only.
        for (auto& asked : confirmation->asked) {
            if (!asked.Task().IsCompleted()) asked.SetResult(false);
        }
        if (!answer.IsCompleted()) view->PressContinue();
    }
    void Confirm(bool accepted) {
        // A failed assertion returns from this helper only, and the test itself carries on. The
        // answer goes to the newest question; older ones are left alone.
        ASSERT_FALSE(confirmation->asked.empty());
        confirmation->asked.back().SetResult(accepted);
    }
};

TEST(RezidEdUrereruRepickPopupTest, InitialisingShowsThePriceBlocksBackAndReportsTheShowing) {
    PopupFixture fixture(25, 100);
    EXPECT_EQ(fixture.view->cost, 25);
    EXPECT_TRUE(fixture.view->backBlocked);
    EXPECT_EQ(fixture.view->continuePressed.size(), 1u);
    EXPECT_EQ(fixture.view->repickPressed.size(), 1u);
    ASSERT_EQ(fixture.analytics->shown.size(), 1u);
    EXPECT_EQ(fixture.analytics->shown[0].Context, "tof_cardrepick_popup");
    // The price travels as text in the details, the same 25 that the view shows as a number.
    EXPECT_EQ(fixture.analytics->shown[0].Details, "25");
    EXPECT_FALSE(fixture.answer.IsCompleted());
}

TEST(RezidEdUrereruRepickPopupTest, AWalletOfExactlyThePricePaysAndEndsAtZero) {
    PopupFixture fixture(30, 30);
    fixture.view->PressRepick();
    fixture.Confirm(true);
    ASSERT_TRUE(fixture.answer.IsCompleted());
    EXPECT_TRUE(fixture.answer.Result());
    EXPECT_EQ(fixture.player->wallet->Gems, 0);
    EXPECT_EQ(fixture.player->withdrawals, (std::vector<std::string>{"30 32 CardRepick"}));
    // The event carries the gems before and after the payment, here from 30 to 0.
    EXPECT_EQ(fixture.bus->gemUpdates, (std::vector<std::pair<int32_t, int32_t>>{{30, 0}}));
    EXPECT_TRUE(fixture.view->closed);
    // A lower bound only: the bar may be hidden more than once on the way out.
    EXPECT_GE(fixture.view->gemsBarHidden, 1);
    ASSERT_EQ(fixture.analytics->closed.size(), 1u);
    EXPECT_EQ(fixture.analytics->closed[0].Status, "Success");
    EXPECT_EQ(fixture.analytics->closed[0].Details, "30");
    EXPECT_TRUE(fixture.gemShop->opened.empty());
}

// With 29 gems for a price of 30 the presenter goes to the shop without asking for a withdrawal,
// as the empty list shows. The wallet is thus compared with the price beforehand, and the shop
// visit does not resume the purchase by itself.
TEST(RezidEdUrereruRepickPopupTest, TooFewGemsOpenTheShopAndThePopupWaitsAgain) {
    PopupFixture fixture(30, 29);
    fixture.view->PressRepick();
    fixture.Confirm(true);
    EXPECT_EQ(fixture.gemShop->opened,
              (std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::CasinoCardRepickPopup}));
    EXPECT_TRUE(fixture.player->withdrawals.empty());
    EXPECT_FALSE(fixture.answer.IsCompleted());
    // Back from the shop: the buttons answer again.
    EXPECT_EQ(fixture.view->repickPressed.size(), 1u);
    fixture.view->PressContinue();
    ASSERT_TRUE(fixture.answer.IsCompleted());
    EXPECT_FALSE(fixture.answer.Result());
    EXPECT_EQ(fixture.analytics->closed.at(0).Status, "Closed");
}

// The wallet of 100 would cover the price, so only the forced status stands in the way. Pending is
// treated like Failed: no visual gem update, no closing report, and the shop opens. Each pass has
// its own fixture, whose destructor closes the popup left open.
TEST(RezidEdUrereruRepickPopupTest, AFailingWithdrawalGrantsNothingAndKeepsThePopup) {
    for (Player::PurchaseStatus status : {Player::PurchaseStatus::Failed, Player::PurchaseStatus::Pending}) {
        PopupFixture fixture(30, 100);
        fixture.player->forcedStatus = status;
        fixture.view->PressRepick();
        fixture.Confirm(true);
        EXPECT_FALSE(fixture.answer.IsCompleted());
        EXPECT_TRUE(fixture.bus->gemUpdates.empty());
        EXPECT_TRUE(fixture.analytics->closed.empty());
        EXPECT_EQ(fixture.gemShop->opened.size(), 1u);
        EXPECT_EQ(fixture.view->repickPressed.size(), 1u);
    }
}

TEST(RezidEdUrereruRepickPopupTest, ADoublePressStartsOneConfirmationAndADeclineWaitsAgain) {
    PopupFixture fixture(30, 100);
    // The first press takes the listeners of both buttons away, so the two presses after it find
    // empty maps. One question is therefore asked, and continue cannot close the popup behind it.
    RepickTestsFakeView::Press(fixture.view->repickPressed);
    fixture.view->PressRepick();  // the listeners are off: nothing happens
    fixture.view->PressContinue();
    EXPECT_EQ(fixture.confirmation->asked.size(), 1u);
    EXPECT_FALSE(fixture.answer.IsCompleted());
    fixture.Confirm(false);
    EXPECT_FALSE(fixture.answer.IsCompleted());
    EXPECT_TRUE(fixture.player->withdrawals.empty());
    fixture.view->PressRepick();
    // The second question is left open here; the fixture's destructor declines it and then leaves
    // the popup.
    EXPECT_EQ(fixture.confirmation->asked.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Repick
