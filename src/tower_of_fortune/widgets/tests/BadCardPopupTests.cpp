// The bad-card popup: price and discount countdown, continue only on a taken payment, the gem shop
// on a lack of gems, and the outcomes reported through the callbacks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/ftue/BadCardFtue.h"
#include "tower_of_fortune/widgets/BadCardPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {
namespace {

namespace Psa = Compliance::PaymentServicesAct;

// A run with a discount of `duration` seconds that ends `duration` + 0.95 s after it starts.
struct Offer final : IBadCardContinueOffer {
    // Follows IsDiscountActive at the moment of the call, so a frozen discount keeps the cost at
    // 10 however far the clock moves.
    int32_t GetContinueCost() const override { return IsDiscountActive() ? discounted : regular; }
    int32_t GetDefaultContinueCost() const override { return regular; }
    void StartDiscountTimer(float extra) override {
        // Counts every request, even with the discount disabled, so the tests can tell a restart
        // from a discount that was left alone.
        ++starts;
        // The comma puts both assignments under the condition: a new start sets the end and also
        // lifts an earlier freeze. With 10 s and an extra of 0.95 s at time 0, endsAt is 10.95.
        if (enabled) endsAt = now + duration + extra, stopped = false;
    }
    // Stopping freezes the discount instead of ending it: endsAt stays as it is, and
    // IsDiscountActive then ignores the clock.
    void StopDiscountTimer() override { stopped = true; }
    bool IsDiscountActive() const override { return enabled && (stopped || now < endsAt); }
    // Not clamped, so it goes below zero once the clock has passed the end.
    float GetDiscountTimeLeftSeconds() const override { return endsAt - now; }
    float GetDiscountTimeSeconds() const override { return duration; }
    bool enabled = true, stopped = false;
    // The clock is a plain number moved by the fixture's Advance, so no test depends on real time.
    float duration = 10.0f, now = 0.0f, endsAt = -1.0f;
    int32_t regular = 20, discounted = 10, starts = 0;
};

// Keeps what the presenter last set, or the whole sequence for timers and triggers. The starting
// values are ones the tests can tell from a real call, such as -1 for a price that was never set.
struct BadCardPopupTestsView final : IBadCardPopupView {
    void SetForfeitEnabled(bool e) override { forfeitEnabled = e; }
    // Sets a flag of its own as well, so a test can tell this call from a plain
    // SetForfeitEnabled(false).
    void WhitenAndDisableForfeit() override { forfeitEnabled = false, forfeitWhite = true; }
    void SetContinueButtonState(ContinueButtonState s) override { state = s; }
    void SetPrice(int32_t g) override { price = g; }
    void SetOriginalPrice(int32_t g) override { original = g; }
    void SetDiscountShown(bool s) override { discountShown = s; }
    // Each drawn time is appended, so the size of the list is the number of draws and an unchanged
    // size means that no tick came.
    void SetDiscountTimer(float s) override { timers.push_back(s); }
    // Keeps the time drawn at the first warning and ignores later calls. It reads the last drawn
    // time, so the presenter has to draw a time before it asks for the warning colour.
    void SetDiscountTimerWarningColor() override { warningAt = warningAt ? warningAt : timers.back(); }
    void FireDiscountTrigger(const std::string& t) override { triggers.push_back(t); }
    void SetPigDetectorCharges(bool s, const std::string& t) override { chargesShown = s, chargesText = t; }
    bool forfeitEnabled = true, forfeitWhite = false, discountShown = false, chargesShown = false;
    ContinueButtonState state = ContinueButtonState::Disabled;
    int32_t price = -1, original = -1;
    std::optional<float> warningAt;
    std::vector<float> timers;
    std::vector<std::string> triggers;
    std::string chargesText;
};

struct BadCardPopupTestsFakePlayer final : Tezra::Player::IPlayerTransactions {
    std::shared_ptr<Tezra::Player::Wallet> GetWallet() override { return wallet; }
    Tezra::Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Tezra::Player::InventoryChangeType type,
                                                       const std::string&) override {
        // Recorded before the outcome is decided, so a refused withdrawal still shows up in the
        // list while the wallet stays untouched.
        withdrawals.push_back(amount);
        // Checked inside the fake, so every test that pays also verifies the reason given for the
        // withdrawal.
        EXPECT_EQ(type, Tezra::Player::InventoryChangeType::RezidEdUrereru);
        if (fail) return Tezra::Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Tezra::Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Tezra::Player::Wallet> wallet = std::make_shared<Tezra::Player::Wallet>();
    std::vector<int32_t> withdrawals;
    bool fail = false;
};

// Notes which entry point opened the shop and returns a finished task, so whatever the presenter
// does after the shop closes has already run when ContinuePressed returns.
struct BadCardPopupTestsGemShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        entryPoints.push_back(static_cast<int32_t>(entryPoint));
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> entryPoints;
};

// Turns all four calls into lines of one log, so a single comparison covers their order, their
// values and the absence of further calls.
struct BadCardPopupTestsAnalytics final : Tezra::Analytics::IPopupAnalytics {
    void LogPopupShown(const Tezra::Analytics::PopupShownContext& c) override {
        log.push_back("shown " + c.Context.value_or("") + " " + c.Details.value_or("") + Fields(c.Metadata));
    }
    void LogPopupShown(const std::string& context, int32_t cost) override {
        log.push_back("shown " + context + " " + std::to_string(cost));
    }
    void LogPopupClosed(const Tezra::Analytics::PopupClosedContext& c) override {
        log.push_back("closed " + c.Context.value_or("") + " " + c.Details.value_or("") + " " + c.Status.value_or("") +
                      Fields(c.Metadata));
    }
    // Puts a space before each pair, so the result can be appended directly and missing metadata
    // adds nothing. A product id of gems_bundle_1 gives " iap_product_id=gems_bundle_1".
    static std::string Fields(const std::optional<Tezra::Analytics::PopupMetadata>& metadata) {
        std::string text;
        for (const auto& [key, value] : metadata.value_or(Tezra::Analytics::PopupMetadata{}))
            text += " " + key + "=" + value;
        return text;
    }
    void LogPopupClosed(const std::string& context, int32_t cost, const std::string& status) override {
        log.push_back("closed " + context + " " + std::to_string(cost) + " " + status);
    }
    std::vector<std::string> log;
};

// The payment-services consent is not in force: every purchase runs at once.
struct NoConsent final : Psa::PaymentServiceActFeatureChecker {
    NoConsent() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return false; }
};

// A tutorial that runs until `finished` is set.
struct Tutorial final : Ftue::IBadCardFtue {
    Runtime::Task<void> Execute() override {
        ++runs;
        return finished.Task();
    }
    Runtime::TaskCompletionSource<void> finished;
    int runs = 0;
};

// Hands out a waiting tutorial once: the exchange leaves null behind, so nothing is pending until
// a test sets next again.
struct Ftues final : Ftue::IBadCardFtueProvider {
    bool IsThereFtuePending() override { return next != nullptr; }
    std::shared_ptr<Ftue::IBadCardFtue> GetNextFtue() override { return std::exchange(next, nullptr); }
    std::shared_ptr<Ftue::IBadCardFtue> next;
};

// Drives the presenter alone, with a recording view and fake services, and counts its callbacks.
// Tests change the offer, wallet or player first and then call Init, which reads them.
class BadCardPopupTest : public ::testing::Test {
protected:
    BadCardPopupTest() {
        // The two handlers turn bus events into plain lists: gem bar changes as from and to pairs,
        // and shop openings as floors.
        bus->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
            [this](const Core::Player::Wallets::UpdateGemsVisually& e) {
                gemBar.push_back({e.From, e.To});
            });
        bus->RegisterHandler<TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs>(
            [this](const TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs& e) {
                shopFloors.push_back(e.Floor);
            });
        // Made after all the fakes exist, as Services takes them by position. The false switches
        // the tutorials off; the last entry counts how often the tutorial step reports its end.
        presenter = std::make_unique<BadCardPopupPresenter>(
            view,
            Services{offer, player, bus, shop, analytics,
                     std::make_shared<Psa::UI::ConfirmationHandlerFactory>(std::make_shared<NoConsent>(), nullptr),
                     false, ftues, [this] { ++ftueDone; }});
        presenter->ContinueCallback = [this] { ++continues; };
        presenter->ForfeitCallback = [this] { ++forfeits; };
        presenter->VideoCallback = [this] { ++videos; };
    }
    // Steps both the run's clock and the popup's frames.
    void Advance(float seconds, float frame = 0.05f) {
        // The small slack absorbs float rounding. 1.3 s at 0.05 s must give 26 steps, but a sum
        // that lands just under 1.3 would otherwise add a 27th and could bring on a tick too
        // early.
        for (float t = 0; t < seconds - 1e-4f; t += frame) {
            // The run's clock moves first, so Update sees the discount as it stands at the end of
            // the frame.
            offer->now += frame;
            presenter->Update(frame);
        }
    }
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<Offer> offer = std::make_shared<Offer>();
    std::shared_ptr<BadCardPopupTestsView> view = std::make_shared<BadCardPopupTestsView>();
    std::shared_ptr<BadCardPopupTestsFakePlayer> player = std::make_shared<BadCardPopupTestsFakePlayer>();
    std::shared_ptr<BadCardPopupTestsGemShop> shop = std::make_shared<BadCardPopupTestsGemShop>();
    std::shared_ptr<BadCardPopupTestsAnalytics> analytics = std::make_shared<BadCardPopupTestsAnalytics>();
    // Held by pointer so that a test can replace the presenter or destroy it in the middle of an
    // operation.
    std::unique_ptr<BadCardPopupPresenter> presenter;
    std::shared_ptr<Ftues> ftues = std::make_shared<Ftues>();
    int ftueDone = 0;
    int continues = 0, forfeits = 0, videos = 0;
    std::vector<std::pair<int32_t, int32_t>> gemBar;
    std::vector<int32_t> shopFloors;
};

// A regular cost of 0 with the discount off gives the free button, and continuing works with an
// empty wallet.
TEST_F(BadCardPopupTest, TutorialTowerContinuesForFreeWithSuccess) {
    offer->enabled = false;
    offer->regular = 0;
    player->wallet->Gems = 0;
    // The last value marks the tutorial tower, which also locks the forfeit button.
    presenter->Init({false, 3, 0, true});
    EXPECT_FALSE(view->forfeitEnabled);
    EXPECT_EQ(view->state, ContinueButtonState::Free);
    EXPECT_TRUE(presenter->ContinuePressed()->HasFinished());
    // The free continue still goes through the withdrawal, with an amount of 0, so it shares the
    // path of a paid one.
    EXPECT_EQ(player->withdrawals, std::vector<int32_t>{0});
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(analytics->log.back(), "closed tof_badcard_popup 0 Success");
}

// With the discount off, 3 s pass the moments where ticks would fall, yet nothing is drawn. An
// original price of -1 shows that the setter was never called.
TEST_F(BadCardPopupTest, DiscountOffShowsNoCountdownAndNoTick) {
    offer->enabled = false;
    presenter->Init({});
    Advance(3.0f);
    EXPECT_FALSE(view->discountShown);
    EXPECT_TRUE(view->timers.empty());
    EXPECT_EQ(view->original, -1);
    EXPECT_EQ(view->price, 20);
    EXPECT_EQ(view->state, ContinueButtonState::GemCost);
    EXPECT_FALSE(presenter->IsDiscountTimerActive());
}

// Follows one countdown from set-up to its end on a clock that reads 1.3, 1.4, 6.4, 10.4, 11.0 and
// finally 14.0 s.
TEST_F(BadCardPopupTest, CountdownWarnsEndsAndThenShowsTheRegularPrice) {
    presenter->Init({});
    EXPECT_EQ(offer->starts, 1);
    ASSERT_EQ(view->timers, std::vector<float>{10.0f});  // the full time first
    EXPECT_EQ(view->original, 20);
    EXPECT_EQ(view->price, 10);
    Advance(1.3f);
    EXPECT_EQ(view->timers.size(), 1u);  // the first tick comes 1.35 s after set-up
    Advance(0.1f);
    ASSERT_EQ(view->timers.size(), 2u);
    // The displayed time is the run's time left less 0.65 s, here 10.95 - 1.4 - 0.65 = 8.9. The
    // tolerance is a little over one 0.05 s frame, since the tick may fall a frame earlier.
    EXPECT_NEAR(view->timers.back(), 10.95f - 1.4f - 0.65f, 0.06f);
    // Ticks at 1.35 + n: the shown time first drops to 5 s or less at the tick 6.35 s in.
    Advance(5.0f);
    ASSERT_TRUE(view->warningAt);
    EXPECT_LE(*view->warningAt, 5.0f);
    EXPECT_GT(*view->warningAt, 3.9f);
    // The trigger that ends the discount belongs to the displayed time reaching zero, so the
    // warning alone must not fire it.
    EXPECT_TRUE(view->triggers.empty());
    // The shown time reaches 0 at 10.3 s; the tick at 10.35 s ends it while the run's discount
    // still runs until 10.95 s.
    Advance(4.0f);  // t = 10.4
    EXPECT_EQ(view->triggers, std::vector<std::string>{"EndDiscount"});
    EXPECT_FALSE(presenter->IsDiscountTimerActive());
    // The countdown is over for the player, but the run still grants the discount, so the lower
    // price has to stay until the run's own end.
    EXPECT_EQ(view->price, 10);
    Advance(0.6f);  // t = 11.0
    // The price follows the run's discount past 10.95 s even though the ticks have stopped, so the
    // presenter keeps checking the offer in Update.
    EXPECT_EQ(view->price, 20);
    const size_t drawn = view->timers.size();
    Advance(3.0f);
    EXPECT_EQ(view->timers.size(), drawn);  // no tick after the end
}

// 5 gems do not cover the price of 10, so the shop opens instead of a payment, and the player
// keeps the discounted price for a later try.
TEST_F(BadCardPopupTest, LackingGemsFreezesTheDiscountAndOpensTheShop) {
    player->wallet->Gems = 5;
    presenter->Init({false, 7, 0, false});
    Advance(2.0f);
    const size_t drawn = view->timers.size();
    EXPECT_TRUE(presenter->ContinuePressed()->HasFinished());  // once the shop has closed
    // The balance is compared before anything is withdrawn, so a shortage never reaches the player
    // service.
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(shop->entryPoints, std::vector<int32_t>{9});
    // The event carries the floor given to Init.
    EXPECT_EQ(shopFloors, std::vector<int32_t>{7});
    EXPECT_EQ(view->triggers, std::vector<std::string>{"StopTimer"});
    Advance(20.0f);  // long past the discount's end
    EXPECT_EQ(view->timers.size(), drawn);
    // 22 s in, the end at 10.95 s is long past; only the freeze made when the shop opened keeps
    // the cost at 10.
    EXPECT_EQ(offer->GetContinueCost(), 10);
    EXPECT_EQ(view->price, 10);
}

TEST_F(BadCardPopupTest, AFailedWithdrawalDoesNotContinue) {
    // 50 gems are plenty, so the refusal comes from the withdrawal itself and not from the balance
    // check.
    player->wallet->Gems = 50;
    player->fail = true;
    presenter->Init({});
    presenter->ContinuePressed();
    EXPECT_EQ(player->withdrawals, std::vector<int32_t>{10});
    EXPECT_EQ(continues, 0);
    // The gem bar hears only of gems really taken. The refused payment leads to the shop, just as
    // a shortage does, and logs no closing because the popup stays open.
    EXPECT_TRUE(gemBar.empty());
    EXPECT_EQ(shop->entryPoints, std::vector<int32_t>{9});
    EXPECT_EQ(analytics->log, std::vector<std::string>{"shown tof_badcard_popup 10"});
}

TEST_F(BadCardPopupTest, PaidContinueTellsTheGemBar) {
    player->wallet->Gems = 12;
    presenter->Init({false, 1, 2, false});
    EXPECT_TRUE(view->chargesShown);
    EXPECT_EQ(view->chargesText, "+2");
    presenter->ContinuePressed();
    // The event carries the balance before and after the payment: 12, then 12 - 10 = 2.
    EXPECT_EQ(gemBar, (std::vector<std::pair<int32_t, int32_t>>{{12, 2}}));
    EXPECT_EQ(player->wallet->Gems, 2);
    EXPECT_EQ(continues, 1);
}

TEST_F(BadCardPopupTest, ForfeitAndVideoOutcomes) {
    presenter->Init({true, 1, 0, false});
    EXPECT_FALSE(view->chargesShown);
    // The text is set even for no charges; it is the shown flag that hides it.
    EXPECT_EQ(view->chargesText, "+0");
    // A video that was not watched to its end changes nothing: there is no callback and, as the
    // log below shows, no closing either.
    presenter->OnWatchedVideoAd(false);
    EXPECT_EQ(videos, 0);
    presenter->OnWatchedVideoAd(true);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(presenter->ForfeitPressed()->HasFinished());
    EXPECT_EQ(forfeits, 1);
    // The watched video closes with Success and the forfeit with Closed, both at the price that
    // applied when they happened.
    EXPECT_EQ(analytics->log,
              (std::vector<std::string>{"shown tof_badcard_popup 10", "closed tof_badcard_popup 10 Success",
                                        "closed tof_badcard_popup 10 Closed"}));
}

TEST_F(BadCardPopupTest, ActiveTutorialsKeepTheDiscountAndTheToolkitGoesWhenTheTutorialEnds) {
    // Tutorials off: the discount restarts, and the toolkit goes at once.
    presenter->Init({});
    EXPECT_EQ(offer->starts, 1);
    EXPECT_EQ(ftueDone, 1);

    auto tutorial = std::make_shared<Tutorial>();
    ftues->next = tutorial;
    ftueDone = 0;
    // A second presenter on the same offer and view, now with tutorials on. It needs no
    // confirmation factory because this test never presses continue.
    BadCardPopupPresenter popup(
        view, Services{offer, player, bus, shop, analytics, nullptr, true, ftues, [this] { ++ftueDone; }});
    popup.Init({});
    // Still the one start made by the first presenter; a second would mean that the tutorial had
    // reset the discount.
    EXPECT_EQ(offer->starts, 1);
    EXPECT_EQ(tutorial->runs, 1);
    EXPECT_FALSE(view->forfeitWhite);  // only the free-gem tutorial locks forfeit
    EXPECT_EQ(ftueDone, 0);
    // Completing the task resumes the waiting presenter within this call, so the count is already
    // 1 on the next line.
    tutorial->finished.SetResult();
    EXPECT_EQ(ftueDone, 1);

    // Both tutorials seen: still active, so the discount is not restarted; nothing runs.
    ftueDone = 0;
    // The provider gave its only tutorial to the previous presenter, so this one finds none
    // pending and reports the end straight from Init.
    BadCardPopupPresenter later(
        view, Services{offer, player, bus, shop, analytics, nullptr, true, ftues, [this] { ++ftueDone; }});
    later.Init({});
    EXPECT_EQ(offer->starts, 1);
    EXPECT_EQ(ftueDone, 1);
}

// Update goes on being called after Hide, so the single draw, made by Init, shows that hiding
// itself ends the ticks.
TEST_F(BadCardPopupTest, HidingStopsTheCountdown) {
    presenter->Init({});
    presenter->Hide();
    Advance(3.0f);
    EXPECT_EQ(view->timers.size(), 1u);
}

// The spending confirmation is in force and waits for the player's answer.
struct Consent final : Psa::PaymentServiceActFeatureChecker {
    Consent() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return true; }
};

// Shows nothing and drops the handlers it is given; it is there because the confirmation presenter
// is built around a view.
struct QuietConfirmationView final : Psa::UI::Spending::IConfirmationView {
    void SetPriceText(int32_t, bool) override {}
    void SetRewardText(const std::string&) override {}
    void SetRewardQuantityText(int32_t) override {}
    void SetButtonText(const std::string&) override {}
    void CreateIcon(const std::string&) override {}
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> CloseAsync() override { return Runtime::CompletedTask(); }
    void SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetDisposeHandler(std::function<void()>) override {}
};

struct PendingConfirmation final : Psa::UI::Spending::ConfirmationPresenter {
    PendingConfirmation() : ConfirmationPresenter(std::make_shared<QuietConfirmationView>(), nullptr) {}
    // Replaces the real dialog with a task that stays open until the test sets the answer, which
    // leaves the purchase hanging in between.
    Runtime::Task<bool> ShowAsync(int32_t, std::shared_ptr<Psa::UI::Spending::ConfirmationStrategyBase>,
                                  int32_t) override {
        return answer.Task();
    }
    Runtime::TaskCompletionSource<bool> answer;
};

// Remembers the confirmation it made last, the only way for a test to reach the one the presenter
// asked for.
struct PendingConfirmations final : Psa::UI::IConfirmationPresenterFactory {
    std::shared_ptr<Psa::UI::Spending::ConfirmationPresenter> Create() override {
        last = std::make_shared<PendingConfirmation>();
        return last;
    }
    std::shared_ptr<PendingConfirmation> last;
};

TEST_F(BadCardPopupTest, AConfirmationAcceptedAfterThePopupHasGoneBuysNothing) {
    auto confirmations = std::make_shared<PendingConfirmations>();
    // Replaces the fixture's presenter with one whose purchases need consent. The callbacks
    // belonged to the old one, so the continue callback has to be set again.
    presenter = std::make_unique<BadCardPopupPresenter>(
        view,
        Services{offer, player, bus, shop, analytics,
                 std::make_shared<Psa::UI::ConfirmationHandlerFactory>(std::make_shared<Consent>(), confirmations),
                 false, ftues, nullptr});
    presenter->ContinueCallback = [this] { ++continues; };
    player->wallet->Gems = 100;
    presenter->Init({false, 3, 0, false});
    auto operation = presenter->ContinuePressed();
    ASSERT_TRUE(confirmations->last);
    // The wallet has enough gems, so only the unanswered confirmation holds the operation back.
    EXPECT_FALSE(operation->HasFinished());

    // The popup goes away while the confirmation is still open; the test keeps its own hold on the
    // operation and on the confirmation.
    presenter.reset();
    confirmations->last->PurchaseAccepted();
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_EQ(player->wallet->Gems, 100);
    EXPECT_EQ(continues, 0);
    // The operation must end even though nothing was bought, or whoever waits for it would wait
    // for ever.
    EXPECT_TRUE(operation->HasFinished());
    // Completes the task that was left open, after the checks, so that no waiting code is left
    // behind.
    confirmations->last->answer.SetResult(true);
}

// Stands in for the store's strip: hasBundle decides whether Show finds something to sell, and
// reloads counts the refreshes asked for after the shop.
struct Bundle final : IBadCardGemBundle {
    bool Show() override {
        ++shows;
        return hasBundle;
    }
    std::map<std::string, std::optional<std::string>> Metadata() const override {
        return {{"iap_product_id", std::string("gems_bundle_1")}};
    }
    void Reload() override { ++reloads; }
    bool hasBundle = true;
    int shows = 0, reloads = 0;
};

TEST_F(BadCardPopupTest, AShownBundleReportsTheShopScreenAndItsProductAndReloadsAfterTheShop) {
    std::vector<std::string> lifecycle;
    // Registered before Init, since the enter event is sent from there and would otherwise be
    // missed.
    bus->RegisterHandler<Shop::ShopScreenLifecycleEventArgs>([&](const Shop::ShopScreenLifecycleEventArgs& e) {
        lifecycle.push_back(std::string(e.Exiting ? "exit " : "enter ") +
                            std::to_string(static_cast<int32_t>(e.EntryPoint)) + " " + e.ActiveBundleInfo);
    });
    auto bundle = std::make_shared<Bundle>();
    // The bundle has to be set before Init, which decides by its Show whether the popup also
    // counts as a shop screen.
    presenter->SetGemBundle(bundle);
    player->wallet->Gems = 0;
    presenter->Init({false, 3, 0, false});
    const std::string entry = std::to_string(static_cast<int32_t>(Shop::IAPScreenEntryPointType::CasinoBadCardPopup));
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"enter " + entry + " gems_bundle_1"}));
    EXPECT_EQ(analytics->log, (std::vector<std::string>{"shown tof_badcard_popup 10 iap_product_id=gems_bundle_1"}));

    presenter->ContinuePressed();  // too few gems: the shop, then the bundles again
    EXPECT_EQ(bundle->reloads, 1);
    player->wallet->Gems = 50;
    // With 50 gems the second press pays. Only this one sends the exit event and logs the closing,
    // so the earlier trip to the shop left the screen open.
    presenter->ContinuePressed();
    EXPECT_EQ(lifecycle.back(), "exit " + entry + " gems_bundle_1");
    EXPECT_EQ(analytics->log.back(), "closed tof_badcard_popup 10 Success iap_product_id=gems_bundle_1");
}

TEST_F(BadCardPopupTest, WithoutABundleNoShopScreenEventsAndNoExtraFields) {
    int lifecycle = 0;
    bus->RegisterHandler<Shop::ShopScreenLifecycleEventArgs>(
        [&](const Shop::ShopScreenLifecycleEventArgs&) { ++lifecycle; });
    auto bundle = std::make_shared<Bundle>();
    // A bundle object is present but has nothing to show, which must act just like having none: no
    // enter or exit events and no product in the log.
    bundle->hasBundle = false;
    presenter->SetGemBundle(bundle);
    player->wallet->Gems = 0;
    presenter->Init({false, 3, 0, false});
    presenter->ContinuePressed();
    presenter->ForfeitPressed();
    EXPECT_EQ(lifecycle, 0);
    // The continue press did open the shop, as the wallet is empty, but there is no shown bundle
    // to refresh afterwards.
    EXPECT_EQ(bundle->reloads, 0);
    // The press that led to the shop adds no line; only the forfeit closes the popup.
    EXPECT_EQ(analytics->log,
              (std::vector<std::string>{"shown tof_badcard_popup 10", "closed tof_badcard_popup 10 Closed"}));
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup
