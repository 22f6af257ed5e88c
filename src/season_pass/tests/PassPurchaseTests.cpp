/*
 * Drives the purchase presenter through the rig: start it, call one of the callbacks the view
 * captured, then check what the fakes recorded. The task returned by InitializeAsync stands for
 * the whole showing, so it stays pending while the popup is on screen and completes when it is
 * closed, when a purchase attempt returns a status, or when the popup could not open. The fakes
 * answer at once unless told to hold, so effects can be checked directly after each call, without
 * waiting.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "flock/birds/Sparkles.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "season_pass/tests/PassPurchaseFakes.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/VipPassPurchaseController.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace ScreenFakes;
using namespace PurchaseFakes;
using Screens::PassPurchasePresenter;
namespace RewardModels = GameServer::Common::Models::Rewards;
using RewardModels::RewardType;

// Reduces rewards to type and amount, keeping their order. The list holds pointers, so comparing
// it directly would compare identities instead of contents.
std::vector<std::pair<RewardType, int32_t>> Totals(const Tezra::Rewards::RewardList& rewards) {
    std::vector<std::pair<RewardType, int32_t>> totals;
    for (const auto& reward : rewards) totals.emplace_back(reward->RewardType(), reward->Amount());
    return totals;
}

TEST(PassPurchase, OpeningFillsThePopupWithTheSeasonsTextsPriceAvatarAndFourTotals) {
    PurchaseRig rig;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    // Still pending because nothing has closed the popup; only the close at the end of the test
    // completes it.
    EXPECT_FALSE(shown.IsCompleted());
    // The trail is set after the view is opened, and each happens once.
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"open", "trail"}));
    EXPECT_EQ(rig.view->texts.HeaderLabelText, "Winter Pass");
    EXPECT_EQ(rig.view->texts.SubHeaderLabelText, "SeasonPass-Purchase-Popup-Main-Screen-Subtitle");
    // The trailing space belongs to the expected label; the store itself returns "$4.99" without
    // it.
    EXPECT_EQ(rig.view->offer.PriceLabelText, "$4.99 ");
    // "Value" is the table's text for "Generic-Value", and the presenter puts the factor in front
    // of it.
    EXPECT_EQ(rig.view->offer.OfferValueLabelText, "x2 Value");
    EXPECT_EQ(rig.view->avatarId, -1);
    EXPECT_EQ(rig.view->icon, "icon-pack2");
    EXPECT_EQ(rig.store->initializations, 1);
    // Summed per type, in the fixed order, zeros included (the chest's 0 pearls do not fail the mapping).
    EXPECT_EQ(Totals(rig.view->rewards), (std::vector<std::pair<RewardType, int32_t>>{{RewardType::HardCurrency, 1500},
                                                                                      {RewardType::RainbowFeathers, 0},
                                                                                      {RewardType::Feathers, 2000000},
                                                                                      {RewardType::BlackPearl, 0}}));

    // An ASSERT and not an EXPECT, because the lines after it index the list and must not run when
    // it is empty.
    ASSERT_EQ(rig.lifecycles.size(), 1u);
    EXPECT_EQ(rig.lifecycles[0].EntryPoint, Shop::IAPScreenEntryPointType::SeasonPassScreen);
    EXPECT_EQ(rig.lifecycles[0].Context, "SeasonPassPurchase");
    EXPECT_FALSE(rig.lifecycles[0].Exiting);
    EXPECT_FALSE(rig.lifecycles[0].Products.has_value());
    ASSERT_EQ(rig.popups->shown.size(), 1u);
    EXPECT_EQ(rig.popups->shown[0].Context, "SeasonPassPurchase");
    EXPECT_EQ(rig.popups->shown[0].EntryPoint, "start_screen");
    EXPECT_EQ(rig.popups->shown[0].Metadata, (Analytics::PopupMetadata{{"iap_product_id", "com.test.pass"}}));
    Runtime::Task<void> back = rig.view->close();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

// The popup reads the price only once the shops' check has started the store (a session that
// opened no shop has not); a check that fails or stops has shown its own notice, and the popup
// does not open.
TEST(PassPurchase, ThePriceIsReadOnlyAfterTheStoreCheckAndAFailedCheckOpensNoPopup) {
    PurchaseRig rig;
    // Keeps the check pending, so the state between asking and answering can be looked at.
    rig.storeCheck->held = true;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    EXPECT_EQ(rig.storeCheck->checks, 1);
    EXPECT_TRUE(rig.view->calls.empty()) << "not opened before the check answers";
    EXPECT_TRUE(rig.popups->shown.empty());
    // The presenter resumes inside this call, so the popup is already open on the next line.
    rig.storeCheck->Answer(true);
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"open", "trail"}));
    EXPECT_EQ(rig.view->offer.PriceLabelText, "$4.99 ");
    EXPECT_EQ(rig.popups->shown.size(), 1u);
    EXPECT_FALSE(shown.IsCompleted());
    Runtime::Task<void> back = rig.view->close();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());

    const struct {
        const char* name;
        // Chooses between the two ways a check can end badly: a cancelled task, or one that
        // answers false. Both must lead to the same result.
        bool cancelled;
    } failures[] = {{"failed", false}, {"stopped", true}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        PurchaseRig failed;
        failed.storeCheck->held = true;
        int closed = 0;
        auto onClosed = failed.presenter->OnPopupClosed().Subscribe([&] { ++closed; });
        Runtime::Task<void> showing = failed.presenter->InitializeAsync();
        if (failure.cancelled) failed.storeCheck->Cancel();
        else failed.storeCheck->Answer(false);
        // Even a cancelled check ends the showing normally, so whoever awaits it sees neither a
        // cancellation nor a fault.
        EXPECT_TRUE(showing.IsCompletedSuccessfully());
        EXPECT_EQ(failed.view->calls, (std::vector<std::string>{"back"})) << "never opened, taken off the stack";
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(failed.popups->shown.empty());
        // A popup that was not reported as shown must not be reported as closed either.
        EXPECT_TRUE(failed.popups->closed.empty());
        EXPECT_TRUE(failed.lifecycles.empty());
        // The presenter initialises the store only after a passed check.
        EXPECT_EQ(failed.store->initializations, 0);
        EXPECT_TRUE(failed.view->PurchaseButtonClicked().Empty()) << "disposed";
    }
}

// One purchase outcome: the status the store returns, the events expected in order, and the status
// expected in the closed report. "done" is a marker the test adds, not an event of the presenter.
struct PurchaseCase {
    const char* name;
    Player::PurchaseStatus status;
    std::vector<std::string> raised;
    const char* reported;
};

TEST(PassPurchase, AnyPurchaseAttemptCompletesTheShowingThenRaisesAndCloses) {
    const PurchaseCase cases[] = {
        {"success", Player::PurchaseStatus::Success, {"done", "success", "closed"}, "Success"},
        {"failed", Player::PurchaseStatus::Failed, {"done", "closed"}, "Closed"},
        {"pending", Player::PurchaseStatus::Pending, {"done", "closed"}, "Closed"},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseRig rig;
        rig.store->status = c.status;
        Runtime::Task<void> shown = rig.presenter->InitializeAsync();
        // Subscribing after the popup has opened is early enough, since both events wait for the
        // purchase below.
        std::vector<std::string> raised;
        auto onSuccess = rig.presenter->OnPurchaseSuccess().Subscribe([&] { raised.push_back("success"); });
        auto onClosed = rig.presenter->OnPopupClosed().Subscribe([&] {
            // Puts the marker in front if the showing is already complete when the closed event
            // arrives. For a success, the list goes from {"success"} to {"done", "success"} and
            // then gets "closed"; if the showing were still pending, "done" would be missing.
            if (shown.IsCompleted()) raised.insert(raised.begin(), "done");
            raised.push_back("closed");
        });
        Runtime::Task<void> bought = rig.view->purchase();
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(rig.view->calls.back(), "back");
        ASSERT_EQ(rig.popups->closed.size(), 1u);
        // A failed and a pending purchase are reported just as a plain close is; only success has
        // its own status.
        EXPECT_EQ(rig.popups->closed[0].Status, c.reported);
        EXPECT_EQ(rig.popups->closed[0].Details, "SeasonPassPurchase");
        EXPECT_TRUE(rig.view->PurchaseButtonClicked().Empty()) << "disposed";
    }
}

TEST(PassPurchase, UnderTheIapBlockOrAThrowingStoreThePopupStaysOpen) {
    PurchaseRig rig;
    // The block is checked before the store is reached: the purchase count stays 0, and the
    // advisor speaks one line instead.
    rig.payments->value.DisableAllInAppPurchases = true;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    Runtime::Task<void> blocked = rig.view->purchase();
    EXPECT_EQ(rig.store->purchases, 0);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(rig.advisors->advisor->lines.size(), 1u);

    // Lifting the block lets the second click get through to the store, which now throws.
    rig.payments->value.DisableAllInAppPurchases = false;
    rig.store->fail = true;
    Runtime::Task<void> failed = rig.view->purchase();
    // The store's exception reaches the caller of the click, while the showing stays pending and
    // no close is reported.
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(rig.popups->closed.empty());
    (void)failed.Exception();
    Runtime::Task<void> back = rig.view->close();
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "back still closes it";
}

TEST(PassPurchase, BackReportsClosedForTheEntryPointAndInfoOpensTheInfoPopup) {
    // Differs from the rig's default entry point, so the closed report below cannot match by
    // accident.
    PurchaseRig rig("season_pass_screen");
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    Runtime::Task<void> info = rig.view->info();
    EXPECT_EQ(rig.info->launched, (std::vector<std::string>{"SeasonPassPurchaseInfo|season_pass_purchase_info|"
                                                            "SeasonPass-Purchase-Information-Popup-Title"}));
    // The info popup opens on top; the purchase popup is still showing.
    EXPECT_FALSE(shown.IsCompleted());

    int closed = 0;
    auto onClosed = rig.presenter->OnPopupClosed().Subscribe([&] { ++closed; });
    Runtime::Task<void> back = rig.view->close();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(rig.popups->closed.size(), 1u);
    EXPECT_EQ(rig.popups->closed[0].Status, "Closed");
    EXPECT_EQ(rig.popups->closed[0].EntryPoint, "season_pass_screen");
}

TEST(PassPurchase, WithoutItsSparklePackThePopupStillOpensAndCloses) {
    PurchaseRig rig;
    // Makes both the icon read and the trail read fail.
    rig.assets->missing = true;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    ASSERT_FALSE(shown.IsFaulted());
    // The trail is still set although its template could not be read, so the order of calls is the
    // same as with the pack.
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"open", "trail"}));
    // The missing icon becomes an empty string, and the price and the store's initialisation are
    // unaffected.
    EXPECT_EQ(rig.view->icon, "");
    EXPECT_EQ(rig.view->offer.PriceLabelText, "$4.99 ");
    EXPECT_EQ(rig.store->initializations, 1);
    Runtime::Task<void> back = rig.view->close();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST(PassPurchase, WithoutACurrentSeasonThePopupClosesAgainAndReportsIt) {
    PurchaseRig rig;
    // Replaces the season the rig's constructor set, before the presenter looks for it.
    rig.base.seasons->SetBlueprints({});
    int closed = 0;
    // Has to be subscribed before InitializeAsync, because here the popup closes within that very
    // call.
    auto onClosed = rig.presenter->OnPopupClosed().Subscribe([&] { ++closed; });
    Runtime::Task<void> shown;
    {
        ::TestSupport::ExpectLoggedErrors expected("no current season");
        // Only this call runs inside the scope that expects the logged error; `shown` is declared
        // outside it so the task can still be checked afterwards.
        shown = rig.presenter->InitializeAsync();
    }
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"back"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rig.store->initializations, 0);
    // Without a season the rewards are an empty list, not an error.
    EXPECT_TRUE(rig.presenter->GetHighlightedRewards().empty());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
