// The tower button's press and countdown, the tutorial overlay's back-key block, and the leave
// popup's play-on, which continues only when the gems were taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "tower_of_fortune/widgets/TowerButtonPieces.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

// Checks the presenters behind the tower button, the tutorial overlay and the leave popup
// directly, with fake views and services and no frame loop. Their tasks are either complete from
// the start or completed by the launcher's `Exit`, so results can be read straight after each
// call. Tests steer the paths through plain fields: `playable` opens or closes the tower, while
// the wallet's gems and `fail` decide whether play-on is paid. The fakes log calls as strings or
// counts, and the tests compare those logs, often for order as well.
struct Controller final : IRezidEdUrereruController {
    bool HasFreeEntryAvailable() override { return false; }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool IsFeaturePlayable() override { return playable; }
    bool IsFeaturePlayable(std::string& reason) override {
        // Written only when the tower is closed; otherwise the caller's string is left as it was.
        if (!playable) reason = "Tower-Closed";
        return playable;
    }
    // Forwards, so the two answers and their reasons cannot differ in these tests.
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    bool playable = true;
};

// Stays open until `Exit`.
struct TowerButtonPiecesTestsLauncher final : IRezidEdUrereruLauncher {
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        m_operation = std::move(operation);
        return exited.Task();
    }
    // Needs an earlier `LaunchAsync` to have stored the operation. The tests check right after
    // this returns, so whatever waits on the launch has to react within the call.
    void Exit() {
        m_operation->MarkAsFinished();
        exited.SetResult();
    }
    int launches = 0;
    Runtime::TaskCompletionSource<void> exited;
    std::shared_ptr<Tezra::UI::AsyncOperation> m_operation;
};

struct TowerButtonPiecesTestsAdvisor final : StartScreen::IAdvisoryBirdPresenter {
    void Show(const std::string& key, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {
        said.push_back(key);
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side, const std::string& name,
                       std::optional<Engine::Vector3>) override {
        // Folds the arguments into one string so that a single comparison checks them all: a text
        // of "Tower-Closed" for 2 seconds on the left gives "Tower-Closed 2 left" and then the
        // name. The cast drops any fraction of a second.
        said.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + " " +
                       (side == StartScreen::AdvisorSide::Left ? "left " : "right ") + name);
    }
    void Hide() override { said.push_back("hide"); }
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> said;
};

// The shards date is a day later than the mania date, so choosing the earlier one would fail the
// second check. With neither date there is no countdown.
TEST(TowerButtonTest, CountdownPrefersEggShardsOverTowerMania) {
    const Runtime::DateTime mania = Runtime::DateTime(2027, 1, 1);
    const Runtime::DateTime shards = Runtime::DateTime(2027, 1, 2);
    EXPECT_EQ(ChooseTowerEventCountdown(mania, std::nullopt), mania);
    EXPECT_EQ(ChooseTowerEventCountdown(mania, shards), shards);
    EXPECT_EQ(ChooseTowerEventCountdown(std::nullopt, std::nullopt), std::nullopt);
}

TEST(TowerButtonTest, PressOpensThePlayableTowerElseTheAdvisorSaysWhy) {
    auto controller = std::make_shared<Controller>();
    auto launcher = std::make_shared<TowerButtonPiecesTestsLauncher>();
    auto advisor = std::make_shared<TowerButtonPiecesTestsAdvisor>();
    TowerButtonPresenter button(controller, launcher, advisor);

    auto operation = button.ButtonPressed(nullptr);
    EXPECT_EQ(launcher->launches, 1);
    EXPECT_FALSE(operation->HasFinished());  // busy until the tower has closed
    launcher->Exit();
    EXPECT_TRUE(operation->HasFinished());

    controller->playable = false;
    // A closed tower gives back an operation that is already finished, so the button is not left
    // busy, and the launch count stays at 1.
    EXPECT_TRUE(button.ButtonPressed(nullptr)->HasFinished());
    EXPECT_EQ(launcher->launches, 1);
    // The single entry also shows that the earlier press, with the tower open, made the advisor
    // say nothing.
    EXPECT_EQ(advisor->said, std::vector<std::string>{"Tower-Closed 2 left DarEzid"});
}

struct BackKey final : IBlockAndroidButton {
    bool BlockAndroidBackButton() const override { return blocked; }
    void SetBlockAndroidBackButton(bool value) override { blocked = value; }
    bool blocked = false;
};

// All four calls share one log, so the tests can check their order against each other and not just
// that they happened.
struct OverlayView final : ITowerTutorialOverlayView {
    void ToggleRealButton(bool fake) override { log.push_back(fake ? "fake" : "real"); }
    void ShowPointer() override { log.push_back("pointer"); }
    void HidePointer() override { log.push_back("no pointer"); }
    void Close() override { log.push_back("close"); }
    std::vector<std::string> log;
};

class TowerTutorialOverlayTest : public ::testing::Test {
protected:
    std::shared_ptr<OverlayView> view = std::make_shared<OverlayView>();
    // The presenter gets this by reference and releases it when destroyed, so it has to outlive
    // each presenter; those are locals of the test bodies.
    BackKey backKey;
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<TowerButtonPiecesTestsLauncher> launcher = std::make_shared<TowerButtonPiecesTestsLauncher>();
    std::shared_ptr<TowerButtonPiecesTestsAdvisor> advisor = std::make_shared<TowerButtonPiecesTestsAdvisor>();
};

TEST_F(TowerTutorialOverlayTest, BlocksTheBackKeyUntilTheTowerHasExited) {
    TowerTutorialOverlayPresenter overlay(view, backKey, controller, launcher, advisor);
    overlay.Start();
    overlay.OnIntroPlayed();
    EXPECT_TRUE(backKey.blocked);
    // The press is finished although the tower is still open, unlike the plain button's, which
    // stays busy until the exit. Here the blocked back key lasts until then.
    EXPECT_TRUE(overlay.OnTowerButtonPressed()->HasFinished());
    EXPECT_EQ(launcher->launches, 1);
    EXPECT_TRUE(backKey.blocked);
    launcher->Exit();
    EXPECT_FALSE(backKey.blocked);
    // `Start` swaps in the copy and the end of the intro brings the pointer. The pointer then goes
    // and the real button returns before the overlay closes.
    EXPECT_EQ(view->log, (std::vector<std::string>{"fake", "pointer", "no pointer", "real", "close"}));
    EXPECT_EQ(advisor->said, (std::vector<std::string>{"Tower-Of-Fortune-Unlocked-Message1", "hide"}));
}

TEST_F(TowerTutorialOverlayTest, ReleasesTheBackKeyOnANotPlayableTowerAndOnDestruction) {
    controller->playable = false;
    {
        TowerTutorialOverlayPresenter overlay(view, backKey, controller, launcher, advisor);
        // Pressed without `Start`, so the release cannot depend on the intro having run.
        overlay.OnTowerButtonPressed();
        EXPECT_FALSE(backKey.blocked);
        // Both presenters in this test share the view and its log, so only the last entry is
        // compared.
        EXPECT_EQ(view->log.back(), "close");
        EXPECT_EQ(advisor->said.back(), "Tower-Closed 2 left DarEzid");
    }
    {
        TowerTutorialOverlayPresenter overlay(view, backKey, controller, launcher, advisor);
        // The block begins in the constructor, before `Start`.
        EXPECT_TRUE(backKey.blocked);
    }
    // Checked after the scope has ended, so only the destructor can have released the key.
    EXPECT_FALSE(backKey.blocked);
}

struct LeaveView final : ILeaveTowerView {
    // The cost appears in the text only with play-on, so "leave, stay" says nothing about the
    // amount passed.
    void ShowButtons(bool playOn, int32_t cost) override {
        buttons = playOn ? "leave, play on for " + std::to_string(cost) : "leave, stay";
    }
    // Completes at once, so the callbacks that follow a close run before the presenter's call
    // returns.
    Runtime::Task<void> CloseAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    std::string buttons;
    int closed = 0;
};

struct Player final : Tezra::Player::IPlayerTransactions {
    std::shared_ptr<Tezra::Player::Wallet> GetWallet() override { return wallet; }
    Tezra::Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Tezra::Player::InventoryChangeType,
                                                       const std::string&) override {
        // Refuses before touching the wallet, so a failed withdrawal leaves the balance alone. A
        // low balance is not refused here; the presenter has to notice that itself.
        if (fail) return Tezra::Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Tezra::Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Tezra::Player::Wallet> wallet = std::make_shared<Tezra::Player::Wallet>();
    bool fail = false;
};

struct TowerButtonPiecesTestsGemShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        // One entry for each opening, so the list shows both how often the shop was opened and
        // from where.
        entryPoints.push_back(static_cast<int32_t>(entryPoint));
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> entryPoints;
};

class LeaveTowerTest : public ::testing::Test {
protected:
    // Runs `Init`, so the view already has its buttons when this returns. The callbacks are left
    // for the test to set on the returned presenter.
    LeaveTowerPresenter Make(bool playOn) {
        LeaveTowerPresenter popup(view, bus, {playOn, 30, player, shop});
        popup.Init();
        return popup;
    }
    std::shared_ptr<LeaveView> view = std::make_shared<LeaveView>();
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<TowerButtonPiecesTestsGemShop> shop = std::make_shared<TowerButtonPiecesTestsGemShop>();
};

TEST_F(LeaveTowerTest, ShowsStayOrPlayOnAndLeavesAfterClosing) {
    Make(false);
    EXPECT_EQ(view->buttons, "leave, stay");
    auto popup = Make(true);
    EXPECT_EQ(view->buttons, "leave, play on for 30");
    int left = 0;
    // Adds the number of closes at the moment of leaving: 1 if the popup closed first, 0 if the
    // callback came too early.
    popup.LeaveCallback = [&] { left += view->closed; };
    popup.Leave();
    EXPECT_EQ(left, 1);  // after the close
}

TEST_F(LeaveTowerTest, PlayOnContinuesOnlyWhenTheGemsWereTaken) {
    std::vector<std::pair<int32_t, int32_t>> bar;
    // Records the balance before and after from each event, so an empty list means that the gem
    // display was never told to change.
    bus->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
        [&](const Core::Player::Wallets::UpdateGemsVisually& e) {
            bar.push_back({e.From, e.To});
        });
    auto popup = Make(true);
    int continues = 0;
    popup.ContinueCallback = [&] { ++continues; };

    player->wallet->Gems = 29;  // too few
    popup.ContinueRezidEdUrereru();
    player->wallet->Gems = 30;
    player->fail = true;  // enough, but the withdrawal is refused
    popup.ContinueRezidEdUrereru();
    EXPECT_EQ(continues, 0);
    // Neither failed attempt closes the popup, which is what lets the third one succeed on the
    // same presenter.
    EXPECT_EQ(view->closed, 0);
    // One opening for each failed attempt: 29 gems against a cost of 30, then the refused
    // withdrawal.
    EXPECT_EQ(shop->entryPoints, (std::vector<int32_t>{9, 9}));
    EXPECT_TRUE(bar.empty());

    player->fail = false;
    popup.ContinueRezidEdUrereru();
    EXPECT_EQ(player->wallet->Gems, 0);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(view->closed, 1);
    // Exactly one event, from 30 to 0, sent only for the attempt that paid.
    EXPECT_EQ(bar, (std::vector<std::pair<int32_t, int32_t>>{{30, 0}}));
}

// The bus only carries the change of the gem display, so without one the payment, the close and
// the continue must still happen.
TEST_F(LeaveTowerTest, APaidPlayOnWithoutAnEventBusStillContinues) {
    LeaveTowerPresenter popup(view, nullptr, {true, 30, player, shop});
    popup.Init();
    int continues = 0;
    popup.ContinueCallback = [&] { ++continues; };
    player->wallet->Gems = 30;
    popup.ContinueRezidEdUrereru();
    EXPECT_EQ(player->wallet->Gems, 0);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(view->closed, 1);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
