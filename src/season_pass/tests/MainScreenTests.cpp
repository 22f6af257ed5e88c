/*
 * Drives the rewards tab and the main screen of the season pass through fake views and services,
 * and checks the order of view calls, the rewards handed out and the player document. The fakes
 * append their calls to string lists that a test compares whole. Tasks finish at once unless a
 * test holds one open through a completion source, which lets it stop a flow midway, close the
 * screen and then let the wait end. The tab and the screen share the view's input switch and
 * reward-flow flag. One test between the two groups covers merging two copies of the document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tests/TaskTestSupport.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/main_screen/MainScreen.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/tests/PassPurchaseFakes.h"
#include "season_pass/tests/ScreenFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using PurchaseFakes::PurchaseRig;
using namespace MainScreen;
using Runtime::Guid;

// Records what the tab presenter does to its view. Initialising, refreshing, the input switch, the
// flow flag and the popups go into `calls` in order; the premium track's delays and states have
// lists of their own and do not show up there.
class RewardsView final : public IRewardsTabView {
public:
    bool IsRewardFlowActive() const override { return flowActive; }
    // The flag is shared state: the tab raises it for a claim, and the main screen reads it at the
    // season's end to decide whether it has to wait.
    void SetIsRewardFlowActive(bool active) override {
        flowActive = active;
        calls.push_back(active ? "flow on" : "flow off");
    }
    void SetEventSystemInput(bool enabled) override {
        input = enabled;
        calls.push_back(enabled ? "input on" : "input off");
    }
    void Initialize(const std::vector<Tiers::RewardTierElement>&, int64_t, const std::vector<Guid>&, bool premium,
                    bool lastTier, bool chests, Badges::BadgeResolvers,
                    std::shared_ptr<Frameworks::Localization::ILocale>) override {
        // The flags print as 0 or 1, so a plain tab without premium logs "init premium=0 last=0
        // chests=0".
        calls.push_back("init premium=" + std::to_string(premium) + " last=" + std::to_string(lastTier) +
                        " chests=" + std::to_string(chests));
    }
    // Keeps the delay and drops the callback, so nothing that depends on the end of the animation
    // runs in these tests.
    void TriggerVipTrackUnlockSequence(AnimationCallback, float delay) override { vipDelays.push_back(delay); }
    void SetVipRewardGroupsToUnlockState(RewardWidgetState state) override { groupStates.push_back(state); }
    Runtime::Task<void> ShowEventCompletePopup() override {
        calls.push_back("complete");
        return Runtime::CompletedTask();
    }
    Runtime::CancellationToken GetViewCancellationToken() override { return {}; }
    void Refresh(const std::vector<Guid>& claimed, int64_t, int32_t milestone, bool claimAll, bool unlock) override {
        calls.push_back("refresh claimed=" + std::to_string(claimed.size()) + " m=" + std::to_string(milestone) +
                        " all=" + std::to_string(claimAll) + " unlock=" + std::to_string(unlock));
    }
    void SetRewardsTabNotification(Badges::BadgeResolvers) override {}
    void GoToEndChest() override { calls.push_back("go to chest"); }

    bool flowActive = false;
    bool input = true;
    std::vector<std::string> calls;
    std::vector<float> vipDelays;
    std::vector<RewardWidgetState> groupStates;
};

// Plays the cache and the server at once. `claimed` is what the client has cached and
// `serverClaimed` is what the server holds; a successful RefreshCacheAsync copies the second over
// the first. While `serverClaimed` is unset, both sides read as `claimed`.
class Source final : public IRewardsTabSource {
public:
    std::vector<Guid> ClaimedRewards() override { return claimed; }
    int64_t SeasonPoints() override { return points; }
    int32_t MilestoneIndex(int64_t) override { return milestone; }
    bool IsPremiumAvailable() override { return premium; }
    // Either the plain flag or a list of ids makes the tab claimable, so tests that do not care
    // about ids can set just the flag.
    bool HasClaimableRewards() override { return claimable || !claimableIds.empty(); }
    std::vector<Guid> ClaimableRewards() override { return claimableIds; }
    Runtime::Task<std::optional<std::vector<Guid>>> TryReadServerClaimsAsync(Runtime::CancellationToken) override {
        ++reads;
        // An empty optional means "could not read", which the presenter must keep apart from an
        // empty list, meaning "read, and nothing is claimed".
        if (readFails) return Runtime::FromResult(std::optional<std::vector<Guid>>());
        return Runtime::FromResult(std::optional<std::vector<Guid>>(serverClaimed ? *serverClaimed : claimed));
    }
    void SaveDocument() override {
        ++saves;
        // Runs inside the save, so the hook sees the document exactly as it is written at that
        // moment.
        if (onSave) onSave();
    }
    std::vector<Tiers::RewardTierElement> TierElements() override {
        // Elements with default values; only their number matters. With the default of three,
        // milestone 3 means the last tier is reached.
        return std::vector<Tiers::RewardTierElement>(tiers);
    }
    int32_t TotalSeasonRewardsCount() override { return total; }
    // The order models a request that reaches the server while its answer gets lost: the server's
    // claims change first, then reads may start to fail, and only then does the call throw.
    // Because of the co_return this is a coroutine, so the exception ends up in the task and not
    // at the call.
    Runtime::Task<std::vector<Guid>> ClaimAllAsync() override {
        ++claims;
        // Freezes the number of saves at the moment of the request, which shows whether the record
        // was saved before it.
        savesAtClaim = saves;
        if (serverAfterClaim) serverClaimed = *serverAfterClaim;
        // Switched on only here, so reads made before the request still succeed.
        if (readFailsAfterClaim) readFails = true;
        if (claimFails) throw std::runtime_error("claim refused");
        co_return newIds;
    }
    Runtime::Task<void> ShowHandoutAsync(int32_t, bool, std::vector<Guid> ids) override {
        handedOut = ids;
        // `handedOut` holds the last hand-out alone, while this list grows over all of them; a
        // reward given twice would appear in it twice.
        given.insert(given.end(), ids.begin(), ids.end());
        ++handouts;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> RefreshCacheAsync(Runtime::CancellationToken) override {
        // Counted before the failure, so `refreshes` holds attempts and not successes. Without a
        // co_return this is a plain function, and the throw below leaves the call itself before a
        // task exists.
        ++refreshes;
        if (readFails) throw std::runtime_error("read failed");
        if (serverClaimed) claimed = *serverClaimed;
        return Runtime::CompletedTask();
    }
    bool IsSeasonOver() override { return seasonOver; }
    bool TryBlockIap() override { return iapBlocked; }
    Runtime::Task<bool> LaunchEndChestAsync(bool) override { return Runtime::FromResult(chestBought); }
    Runtime::EventSource<>& ReachedLastTier() override { return lastTier; }

    std::vector<Guid> claimed, newIds, handedOut, claimableIds;
    // Every id handed out, over all hand-outs.
    std::vector<Guid> given;
    // What the server holds claimed, read into `claimed` at each refresh when set.
    std::optional<std::vector<Guid>> serverClaimed;
    // What the server holds claimed once a claim reached it (whatever became of its answer).
    std::optional<std::vector<Guid>> serverAfterClaim;
    std::function<void()> onSave;
    bool readFailsAfterClaim = false;
    // -1 for `savesAtClaim` means no claim request was sent.
    int reads = 0, saves = 0, claims = 0, savesAtClaim = -1;
    // One switch for both kinds of read, the server's claims and the refresh of the cache.
    bool readFails = false;
    int handouts = 0;
    int64_t points = 0;
    int32_t milestone = 0, total = 0;
    size_t tiers = 3;
    bool premium = false, claimable = false, claimFails = false, seasonOver = false, iapBlocked = false,
         chestBought = false;
    int refreshes = 0;
    Runtime::Event<> lastTier;
};

// Owns the rig behind the popup it made last, so a test can act on the popup's view through `rig`.
// A second Create would replace that rig and destroy the earlier one.
class MainScreenTestsPurchaseFactory final : public Screens::IPassPurchasePopupFactory {
public:
    std::shared_ptr<Screens::PassPurchasePresenter> Create(const std::string& entryPoint) override {
        entryPoints.push_back(entryPoint);
        rig = std::make_unique<PurchaseRig>(entryPoint);
        return rig->presenter;
    }
    std::unique_ptr<PurchaseRig> rig;
    std::vector<std::string> entryPoints;
};

// The presenter is built in Make and not in the constructor, so a test can first change the source
// or put another document in `data`.
struct MainScreenTestsTabRig {
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(7, At(1), At(28), At(30));
    std::shared_ptr<RewardsView> view = std::make_shared<RewardsView>();
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<MainScreenTestsPurchaseFactory> purchases = std::make_shared<MainScreenTestsPurchaseFactory>();
    std::shared_ptr<SeasonPassData> data = std::make_shared<SeasonPassData>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<RewardsTabPresenter> presenter;
    int pointUpdates = 0;

    explicit MainScreenTestsTabRig(bool chests = false) {
        // One end chest is enough for the tab to have chests; its content stays at the defaults.
        if (chests) season->SeasonEndChests.resize(1);
        // The end-chest hint counts as seen unless a test says otherwise, which keeps "go to
        // chest" out of the logs of unrelated tests.
        data->HasSeenEndChestFtue = true;
    }
    RewardsTabPresenter& Make() {
        presenter = std::make_shared<RewardsTabPresenter>(
            RewardsTabPresenter::Services{view, source, purchases, data, nullptr, nullptr, nullptr, logger}, season);
        // Subscribing is what connects the view's callbacks that the tests call, such as OnRefresh
        // and the purchase button.
        presenter->Subscribe();
        // Captures the rig's address, so a rig must not be copied or moved after this call.
        presenter->UpdateEndChestPoints = [this] { ++pointUpdates; };
        return *presenter;
    }
    std::string SeasonId() const { return season->Id().ToString(); }
};

// The unlock is shown by Initialize and once more by the first refresh. Only the refresh writes
// the season to the document, so the second refresh reports unlock=0.
TEST(RewardsTab, TheChestUnlockPlaysInInitializeAndTheFirstRefreshWhichRecordsIt) {
    MainScreenTestsTabRig rig(true);
    rig.source->milestone = 3;  // every tier reached
    // With the hint unseen, Initialize ends by going to the chest and marks the hint as seen.
    rig.data->HasSeenEndChestFtue = false;
    rig.Make().Initialize();
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"init premium=0 last=1 chests=1",
                                                         "refresh claimed=0 m=3 all=0 unlock=1", "go to chest"}));
    EXPECT_FALSE(rig.data->UnlockedEndChestForSeasonId) << "Initialize does not record the unlock";
    EXPECT_TRUE(rig.data->HasSeenEndChestFtue);
    // Cleared so that the next comparison holds only what the two refreshes add.
    rig.view->calls.clear();
    rig.view->OnRefresh();
    rig.view->OnRefresh();
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"refresh claimed=0 m=3 all=0 unlock=1",
                                                         "refresh claimed=0 m=3 all=0 unlock=0"}));
    EXPECT_EQ(rig.data->UnlockedEndChestForSeasonId, rig.SeasonId());
    // Reaching the last tier clears the stored season, so the unlock counts as not yet shown.
    rig.source->lastTier.Raise();
    EXPECT_FALSE(rig.data->UnlockedEndChestForSeasonId) << "reaching the last tier again replays it";
    EXPECT_EQ(rig.pointUpdates, 3);
}

// The season's id in the document is what limits the animation to one showing. The three blocks
// cover opening with premium, buying on the tab, and a blocked purchase.
TEST(RewardsTab, ThePremiumUnlockPlaysOncePerSeasonOnOpeningOrAfterBuying) {
    {
        MainScreenTestsTabRig rig;
        rig.source->premium = true;
        rig.Make().Initialize();
        // Opening the tab uses a delay of 1.5, and a purchase made on the tab uses 0.5, as the
        // next block shows; the two paths can be told apart by that number.
        EXPECT_EQ(rig.view->vipDelays, std::vector<float>{1.5f});
        EXPECT_EQ(rig.data->SeenVipTrackAnimationForSeasonId, rig.SeasonId());
        MainScreenTestsTabRig again;
        again.source->premium = true;
        // Set before Make, since the presenter takes the document when it is built. Sharing it
        // stands for opening the tab again in the same season.
        again.data = rig.data;
        again.Make().Initialize();
        EXPECT_TRUE(again.view->vipDelays.empty());
        // The track goes straight to its unlocked state, without an animation.
        EXPECT_EQ(again.view->groupStates, std::vector<RewardWidgetState>{RewardWidgetState::Unlocked});
    }
    {
        // Bought on the tab: the tab listens to the popup before it waits on it.
        MainScreenTestsTabRig rig;
        rig.Make().Initialize();
        rig.view->OnGetSeasonPassButtonClicked();
        // Asserted because the lines below go through this pointer.
        ASSERT_TRUE(rig.purchases->rig);
        EXPECT_EQ(rig.purchases->entryPoints, std::vector<std::string>{"season_pass_screen"});
        EXPECT_TRUE(rig.presenter->HasOpenPurchasePopup());
        rig.view->OnGetSeasonPassButtonClicked();
        // While the first popup is open the press is ignored; a second Create would also have
        // destroyed the rig the open popup belongs to.
        EXPECT_EQ(rig.purchases->entryPoints.size(), 1u) << "a second press while the popup is open";
        (void)rig.purchases->rig->view->purchase();
        // Exactly one entry: opening without premium played nothing, so this one comes from the
        // purchase.
        EXPECT_EQ(rig.view->vipDelays, std::vector<float>{0.5f});
        EXPECT_EQ(rig.data->SeenVipTrackAnimationForSeasonId, rig.SeasonId());
        EXPECT_FALSE(rig.presenter->HasOpenPurchasePopup()) << "the button works again";
    }
    {
        MainScreenTestsTabRig rig;
        rig.source->iapBlocked = true;
        rig.Make().Initialize();
        rig.view->OnGetSeasonPassButtonClicked();
        // The block is checked before the popup is made, so the factory is not called at all.
        EXPECT_TRUE(rig.purchases->entryPoints.empty());
    }
}

// Compares the whole log of one press in four outcomes. The flow flag goes off in each of them,
// and the completion popup comes after the flow has ended and input is back.
TEST(RewardsTab, ClaimAllRefreshesShowsTheCompletionLastAndRestoresInputOnEveryPath) {
    struct Case {
        const char* name;
        bool fails, seasonOver;
        int32_t total;
        std::vector<std::string> calls;
    };
    // Two rewards are claimed in the successful rows. With a total of 9 the season is not complete
    // and the log ends at "input on"; with a total of 2 all are claimed, so input goes off again
    // around the popup. Once the season is over the tab neither refreshes nor touches the input.
    const std::vector<Case> cases = {
        {"claimed", false, false, 9, {"flow on", "refresh claimed=2 m=2 all=0 unlock=0", "flow off", "input on"}},
        {"season complete",
         false,
         false,
         2,
         {"flow on", "refresh claimed=2 m=2 all=0 unlock=0", "flow off", "input on", "input off", "complete",
          "input on"}},
        {"season over", false, true, 9, {"flow on", "flow off"}},
        {"claim fails", true, false, 9, {"flow on", "flow off", "input on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenTestsTabRig rig;
        rig.source->milestone = 2;
        rig.Make().Initialize();
        // Drops the entries of Initialize, so the lists above start at the press.
        rig.view->calls.clear();
        rig.source->claimFails = c.fails;
        rig.source->seasonOver = c.seasonOver;
        rig.source->total = c.total;
        rig.source->newIds = {IdOf(1), IdOf(2)};
        // A refused claim leaves the server's claims as they were.
        if (!c.fails) rig.source->claimed = {IdOf(1), IdOf(2)};
        Runtime::Task<void> flow = rig.presenter->OnClaimAllRewardsButtonClicked();
        // A refused claim must not fault the button's task; the presenter catches the exception
        // and logs it once.
        ASSERT_TRUE(flow.IsCompletedSuccessfully());
        EXPECT_EQ(rig.view->calls, c.calls);
        EXPECT_FALSE(rig.view->flowActive);
        EXPECT_EQ(rig.logger->Exceptions().size(), c.fails ? 1u : 0u);
        if (!c.fails) {
            EXPECT_EQ(rig.source->handedOut, rig.source->newIds);
        }
    }
}

// Tier 1 (IdOf(1)) was claimed and handed out in an earlier session; tier 2 (IdOf(2)) is reached
// and claimed at the press. Whatever becomes of the claim's answer, of the reads and of the
// device, a reward is handed out once when the server granted it and never otherwise.
TEST(RewardsTab, ATierClaimIsHandedOutOnceWhateverBecomesOfItsAnswer) {
    // How the app comes back. BeforeASave starts from the document as it was last written,
    // AfterASave goes on with the live one, and None ends the row after the press.
    enum class Restart { None, BeforeASave, AfterASave };
    // Filled by position, so the order of these fields is the order of the values in each row. The
    // four flags after `serverBefore` are easy to swap by mistake, because the compiler accepts
    // any order.
    struct Case {
        const char* name;
        // The cached pass is empty (its read at start-up failed): every reached tier looks claimable.
        bool emptyCache;
        // What the server holds claimed before the press, and whether the claim grants tier 2.
        std::vector<Guid> serverBefore;
        bool grants;
        // The claim's answer is lost, the read after it fails, the read before it fails.
        bool answerLost, readAfterFails, readBeforeFails;
        // Whether a new tab is opened after the press, and over which document.
        Restart restart;
        std::vector<Guid> givenAtThePress, givenAfterTheRestart;
        // The claim requests sent, and the pending record left in the document at the end.
        int claims;
        // Empty in each row: whether the claim was granted, refused or not sent at all, no id may
        // stay pending once the row is done.
        std::vector<std::string> pendingLeft;
        // The answer comes from a retry after an attempt that got through: it names nothing.
        bool retryAnswers = false;
    };
    const std::string two = IdOf(2).ToString();
    // The press reads the server's claims, records the reached ids the server does not hold yet,
    // sends the claim and reads again. In "answer lost" the record is {2}, the second read is {1,
    // 2}, and 2 goes out. If that second read fails too, the record stays and the next tab hands
    // out 2. With an empty cache both tiers look open: a server holding {1, 2} leaves nothing to
    // record, and one holding {1} leaves 2. "killed before a save" hands out 2 again, because the
    // stored document still has the record.
    const std::vector<Case> cases = {
        {"claim ok", false, {IdOf(1)}, true, false, false, false, Restart::AfterASave, {IdOf(2)}, {}, 1, {}},
        {"answer lost", false, {IdOf(1)}, true, true, false, false, Restart::AfterASave, {IdOf(2)}, {}, 1, {}},
        {"answer lost, not granted", false, {IdOf(1)}, false, true, false, false, Restart::AfterASave, {}, {}, 1, {}},
        {"answer and the read after lost, then a restart",
         false,
         {IdOf(1)},
         true,
         true,
         true,
         false,
         Restart::AfterASave,
         {},
         {IdOf(2)},
         1,
         {}},
        {"claim ok, killed before a save",
         false,
         {IdOf(1)},
         true,
         false,
         false,
         false,
         Restart::BeforeASave,
         {IdOf(2)},
         {IdOf(2)},
         1,
         {}},
        {"empty cache, both tiers claimed earlier",
         true,
         {IdOf(1), IdOf(2)},
         false,
         false,
         false,
         false,
         Restart::AfterASave,
         {},
         {},
         1,
         {}},
        {"empty cache, both claimed earlier, answer lost",
         true,
         {IdOf(1), IdOf(2)},
         false,
         true,
         false,
         false,
         Restart::AfterASave,
         {},
         {},
         1,
         {}},
        {"empty cache, tier 2 claimed now, answer lost",
         true,
         {IdOf(1)},
         true,
         true,
         false,
         false,
         Restart::AfterASave,
         {IdOf(2)},
         {},
         1,
         {}},
        {"the read before the claim fails", false, {IdOf(1)}, true, false, false, true, Restart::None, {}, {}, 0, {}},
        {"an attempt got through, its retry answers nothing",
         false,
         {IdOf(1)},
         true,
         false,
         false,
         false,
         Restart::AfterASave,
         {IdOf(2)},
         {},
         1,
         {},
         true},
        {"an attempt got through, its retry answers nothing, the read after fails",
         false,
         {IdOf(1)},
         true,
         false,
         true,
         false,
         Restart::AfterASave,
         {},
         {IdOf(2)},
         1,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenTestsTabRig rig;
        rig.source->claimed = c.emptyCache ? std::vector<Guid>{} : std::vector<Guid>{IdOf(1)};
        // The claimable ids are the reached tiers the cache does not show as claimed, so an empty
        // cache offers tier 1 again although the server holds it.
        rig.source->claimableIds = c.emptyCache ? std::vector<Guid>{IdOf(1), IdOf(2)} : std::vector<Guid>{IdOf(2)};
        rig.source->serverClaimed = c.serverBefore;
        // The server's state after the request, granted or not; it also fills the cache of the
        // restarted tab further down.
        std::vector<Guid> serverAfter = c.serverBefore;
        if (c.grants) serverAfter.push_back(IdOf(2));
        rig.source->serverAfterClaim = serverAfter;
        rig.source->claimFails = c.answerLost;
        // The answer names tier 2 only if it was granted and the answer is not that of a retry. In
        // the retry rows the server's claims are the only sign of the grant.
        rig.source->newIds = c.grants && !c.retryAnswers ? std::vector<Guid>{IdOf(2)} : std::vector<Guid>{};
        // In place before the tab is built, so the read before the claim fails as well and no
        // request may go out.
        rig.source->readFails = c.readBeforeFails;
        // The document as last written to the device.
        SeasonPassData saved;
        // Stands for the device's storage: two fields copied at each save. Changes the presenter
        // makes afterwards stay in memory and are lost in a BeforeASave restart.
        rig.source->onSave = [&] {
            saved.TierRewardClaimsPendingForSeasonId = rig.data->TierRewardClaimsPendingForSeasonId;
            saved.TierRewardClaimsPending = rig.data->TierRewardClaimsPending;
        };
        rig.Make().Initialize();
        rig.source->readFailsAfterClaim = c.readAfterFails;
        Runtime::Task<void> press = rig.presenter->OnClaimAllRewardsButtonClicked();
        ASSERT_TRUE(press.IsCompletedSuccessfully());
        EXPECT_EQ(rig.source->given, c.givenAtThePress);
        EXPECT_EQ(rig.source->claims, c.claims);
        EXPECT_FALSE(rig.view->flowActive);
        // Input must be back whatever the outcome, or the player would be left with a screen that
        // ignores touches.
        EXPECT_TRUE(rig.view->input);
        if (c.claims > 0) {
            // Saving first means that an app killed during the request still knows which ids to
            // look for at its next start.
            EXPECT_EQ(rig.source->savesAtClaim, 1) << "the record is saved before the claim goes out";
            // The one row pair with an empty record is the empty cache against a server that
            // already holds both tiers. In all other rows that send a claim, tier 2 is new to the
            // server and is recorded alone, even when the cache offered tier 1 too.
            EXPECT_EQ(saved.TierRewardClaimsPending, c.emptyCache && !c.grants && c.serverBefore.size() == 2
                                                         ? std::vector<std::string>{}
                                                         : std::vector<std::string>{two})
                << "an id the server held claimed before is never recorded";
        }
        // The read before the claim failed, so nothing was recorded or sent and there is nothing
        // to settle later.
        if (c.restart == Restart::None) {
            EXPECT_EQ(rig.data->TierRewardClaimsPending, c.pendingLeft);
            continue;
        }

        // The restart: a new tab over the document as the device holds it, the server's claims
        // read into the cache, nothing left to claim.
        MainScreenTestsTabRig restarted;
        if (c.restart == Restart::AfterASave) {
            // Shares the live document, including the settling done after the last save.
            restarted.data = rig.data;
        } else {
            // Takes only the record over; the other fields of the new rig's document keep their
            // initial values.
            restarted.data->TierRewardClaimsPendingForSeasonId = saved.TierRewardClaimsPendingForSeasonId;
            restarted.data->TierRewardClaimsPending = saved.TierRewardClaimsPending;
        }
        // `serverClaimed` stays unset here, so the cache and the server's reads both show this
        // list.
        restarted.source->claimed = serverAfter;
        // Opening the tab settles what is left: a stored {2} against the claims {1, 2} hands out
        // 2, while a stored {2} against {1} is dropped with nothing handed out.
        restarted.Make().Initialize();
        EXPECT_EQ(restarted.source->given, c.givenAfterTheRestart) << "settled at the tab's opening";
        EXPECT_EQ(restarted.data->TierRewardClaimsPending, c.pendingLeft);
        EXPECT_FALSE(restarted.view->flowActive);
        EXPECT_TRUE(restarted.view->input);
        // Nothing is claimable any more and the record is empty, so `given` must keep its content.
        ASSERT_TRUE(restarted.presenter->OnClaimAllRewardsButtonClicked().IsCompletedSuccessfully());
        EXPECT_EQ(restarted.source->given, c.givenAfterTheRestart) << "a press after it hands out nothing more";
    }
}

// A claim recorded in another season (one left unsettled when its season ended) is never handed
// out against this season's tiers, even when the server holds the id claimed: it stays for the
// grace-period claim of its season; a claim of this season meanwhile is recorded beside it and
// hands out what its answer names.
TEST(RewardsTab, AClaimRecordedInAnotherSeasonIsLeftForItsOwnSeason) {
    MainScreenTestsTabRig rig;
    // Any text that differs from this rig's season id will do; the record belongs to the season
    // named here and not to the one on screen.
    rig.data->TierRewardClaimsPendingForSeasonId = "another-season";
    rig.data->TierRewardClaimsPending = {IdOf(2).ToString()};
    // The cache and the server both hold id 2 as claimed. By the ids alone it would look ready to
    // hand out, so only the season's id holds it back.
    rig.source->claimed = {IdOf(2)};
    rig.source->serverClaimed = {IdOf(2)};
    rig.Make().Initialize();
    EXPECT_TRUE(rig.source->given.empty());
    // A foreign record is not even a reason to ask the server when the tab opens.
    EXPECT_EQ(rig.source->reads, 0);
    EXPECT_EQ(rig.data->TierRewardClaimsPendingForSeasonId, "another-season");
    EXPECT_EQ(rig.data->TierRewardClaimsPending, std::vector<std::string>{IdOf(2).ToString()});
    EXPECT_EQ(rig.view->calls.back(), "refresh claimed=1 m=0 all=0 unlock=0");

    // Now this season has a claim of its own. The server goes from {2} to {2, 3}, and the answer
    // names 3.
    rig.source->claimableIds = {IdOf(3)};
    rig.source->newIds = {IdOf(3)};
    rig.source->serverAfterClaim = std::vector<Guid>{IdOf(2), IdOf(3)};
    ASSERT_TRUE(rig.presenter->OnClaimAllRewardsButtonClicked().IsCompletedSuccessfully());
    // Exactly one entry: id 2 is claimed before and after the request and must not slip in with 3.
    EXPECT_EQ(rig.source->given, std::vector<Guid>{IdOf(3)});
    // Settling this season's claim removes only its own record, and the two plain fields still
    // show the other season's.
    EXPECT_EQ(rig.data->TierRewardClaimsPendingForSeasonId, "another-season");
    EXPECT_EQ(rig.data->TierRewardClaimsPending, std::vector<std::string>{IdOf(2).ToString()});
}

// Two copies of the document unite their pending claims season by season (a claim either device
// has not settled is settled after the merge).
TEST(SeasonPassDataTest, AMergeUnitesThePendingClaimsOfASeason) {
    auto local = std::make_shared<SeasonPassData>();
    local->TierRewardClaimsPendingForSeasonId = "s1";
    local->TierRewardClaimsPending = {"a", "b"};
    auto remote = std::make_shared<SeasonPassData>();
    remote->TierRewardClaimsPendingForSeasonId = "s1";
    // "b" is in both copies and appears once in the result: {a, b} and {b, c} give {a, b, c}, with
    // the local ids first.
    remote->TierRewardClaimsPending = {"b", "c"};
    local->Resolve(remote);
    EXPECT_EQ(local->TierRewardClaimsPending, (std::vector<std::string>{"a", "b", "c"}));

    // A copy with an empty record says nothing about the pending claims, so merging it must not
    // clear them.
    local->Resolve(std::make_shared<SeasonPassData>());
    EXPECT_EQ(local->TierRewardClaimsPendingForSeasonId, "s1") << "a copy without a record keeps this one's";
    EXPECT_EQ(local->TierRewardClaimsPending, (std::vector<std::string>{"a", "b", "c"}));

    // Holds three seasons: s2 in the plain fields, s1 and s3 through the setter. The merge must
    // match the records by season id and not by where they are kept.
    auto other = std::make_shared<SeasonPassData>();
    other->TierRewardClaimsPendingForSeasonId = "s2";
    other->TierRewardClaimsPending = {"d"};
    other->SetTierRewardClaimsPending("s1", {"e"});
    other->SetTierRewardClaimsPending("s3", {"f"});
    local->Resolve(other);
    EXPECT_EQ(local->SeasonsWithTierRewardClaimsPending(), (std::vector<std::string>{"s1", "s2", "s3"}));
    // The ids of s1 join across the two places: {a, b, c} from the plain fields here and {e} set
    // beside s2 in the other copy.
    EXPECT_EQ(local->TierRewardClaimsPendingOf("s1"), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(local->TierRewardClaimsPendingOf("s2"), std::vector<std::string>{"d"}) << "another copy's season kept";
    EXPECT_EQ(local->TierRewardClaimsPendingOf("s3"), std::vector<std::string>{"f"});
}

// --- main screen ---

class MainView final : public IMainScreenView {
public:
    IRewardsTabView& RewardsTabView() override { return rewards; }
    void PlayEnterAnimation() override { calls.push_back("enter"); }
    void SetupButtonCallbacks() override { calls.push_back("buttons"); }
    void SetBackButtonEnabled(bool enabled) override { backEnabled = enabled; }
    void SetButtonsVisibility(bool visible) override { buttonsVisible = visible; }
    // The token of `alive`, which Destroy cancels, so whatever the presenter started with it
    // learns that the view is gone.
    Runtime::CancellationToken GetViewCancellationToken() override { return alive.Token(); }
    Runtime::Task<void> SetSeasonalDecorations(std::string left, std::string, std::string) override {
        calls.push_back("decorations " + left);
        // Done at once by default; with a completion source set, the opening stops here until the
        // test ends the fade-in.
        return decorationsShown ? decorationsShown->Task() : Runtime::CompletedTask();
    }
    void SetSeasonTitle(const std::string& text) override { calls.push_back("title " + text); }
    // As the scene's toggles do: the starting one runs its begin, then its final callback.
    void SetupTabs(bool isRewardTabDefault) override {
        calls.push_back(isRewardTabDefault ? "tabs rewards" : "tabs quests");
        Switch(isRewardTabDefault);
    }
    void Switch(bool toRewards) {
        // Bound by reference, so each callback is looked up when it is called. The checks matter
        // because the presenter clears callbacks when it is disposed.
        auto& begin = toRewards ? OnRewardsToggleActiveBegin : OnQuestToggleActiveBegin;
        if (begin) begin();
        auto& done = toRewards ? OnRewardsToggleActive : OnQuestsToggleActive;
        if (done) done();
    }
    void SetEndSeasonPoints(int32_t points) override { endPoints = points; }
    // Passed on to the rewards view, so the screen and the tab act on one flag and a test needs to
    // read only `rewards.input`.
    void SetEventSystemInput(bool enabled) override { rewards.SetEventSystemInput(enabled); }

    // The view's object destroyed, as its scene's end destroys it: it tells the presenter.
    // Its cancellation token is cancelled first, as the scene's view does.
    void Destroy() {
        destroyed = true;
        alive.Cancel();
        // Checked first, as a view without a presenter has no handler here.
        if (ViewDisposed) ViewDisposed();
    }

    // Part of this object, so it stays readable after Destroy, which only marks the view as gone.
    RewardsView rewards;
    Runtime::CancellationTokenSource alive;
    std::vector<std::string> calls;
    // When set, the decorations' fade-in runs until it completes.
    std::optional<Runtime::TaskCompletionSource<void>> decorationsShown;
    bool destroyed = false;
    bool backEnabled = true;
    bool buttonsVisible = true;
    std::optional<int32_t> endPoints;
};

// Writes to a log it does not own. Both tabs get the same one, so the order of calls across the
// two can be compared in a single list.
class Tab final : public IMainScreenTab {
public:
    explicit Tab(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void InitNotificationBadges() override { m_log.push_back(m_name + " badges"); }
    void Initialize() override { m_log.push_back(m_name + " init"); }
    void Refresh() override { m_log.push_back(m_name + " refresh"); }
    // Kept so that a test can call it as the tab would, and can see it cleared when the screen is
    // disposed.
    void SetUpdateEndChestPoints(std::function<void()> callback) override { update = std::move(callback); }
    std::function<void()> update;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class Reminder final : public Screens::IDailyReminderPresenter {
public:
    Runtime::Task<void> InitializeAsync() override {
        // The count goes up when the popup opens; the returned task ends only when the test
        // completes `closed`, so the flow stays at the open popup until then.
        ++shown;
        return closed.Task();
    }
    Runtime::Task<void> Destroy() override {
        ++destroyed;
        return Runtime::CompletedTask();
    }
    Runtime::TaskCompletionSource<void> closed;
    int shown = 0, destroyed = 0;
};

// A launch is the last step of the season-end flow, so the count tells whether the flow ran to its
// end.
class Launcher final : public Screens::ISeasonPassLauncher {
public:
    void Launch() override { ++launches; }
    int launches = 0;
};

// Builds the screen with its services replaced. The services read the rig's switches when they are
// called, so a test can change most of them after Make, for example to hold only the refresh at
// the season's end.
struct ScreenRig {
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(7, At(1), At(28), At(30));
    std::shared_ptr<MainView> view = std::make_shared<MainView>();
    // Declared before the two tabs, which keep a reference to it.
    std::vector<std::string> tabs;
    std::shared_ptr<Tab> rewardsTab = std::make_shared<Tab>("rewards", tabs);
    std::shared_ptr<Tab> questTab = std::make_shared<Tab>("quests", tabs);
    std::shared_ptr<Reminder> reminder = std::make_shared<Reminder>();
    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
    std::shared_ptr<ScreenFakes::BackButton> back = std::make_shared<ScreenFakes::BackButton>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    // Kept here as well as given to the screen, so a test can end the season by calling `expired`
    // itself.
    std::shared_ptr<ScreenFakes::Countdown> countdown = std::make_shared<ScreenFakes::Countdown>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<SeasonPassData> data = std::make_shared<SeasonPassData>();
    bool skinFound = true;
    // When set, the skin lookup runs until it completes.
    std::optional<Runtime::TaskCompletionSource<std::optional<Assets::SeasonSkinConfiguration>>> skinLookup;
    bool titleFails = false;
    int refreshes = 0;
    // When set, the cache's refresh runs until it completes; the view's cancellation ends it.
    std::optional<Runtime::TaskCompletionSource<void>> refreshUnderWay;
    // How a cancelled refresh ends: quietly, as the cache's does, or raising its cancellation.
    bool refreshRaisesItsCancellation = false;
    Runtime::CancellationTokenRegistration refreshCancellation;
    std::shared_ptr<MainScreenPresenter> presenter;

    ScreenRig() {
        season->SkinAsset = "winter";
        // The hint counts as seen, so the starting tab is the quest tab unless a test asks for
        // something else.
        data->HasSeenEndChestFtue = true;
    }
    MainScreenPresenter& Make(bool forcedQuestTab = false, bool rewardTabDefault = false, bool premium = false) {
        MainScreenPresenter::Services services;
        services.View = view;
        services.RewardsTab = rewardsTab;
        services.QuestTab = questTab;
        services.DailyReminderPresenter = reminder;
        services.SeasonPassLauncher = launcher;
        services.BackButtonHandler = back;
        services.ServerTime = clock;
        // As the screen's own: no timer view once the view is gone.
        services.MakeTimer = [this] {
            // The one countdown is handed out at each call while the view exists; the null
            // afterwards is what a late opening would meet.
            return view->destroyed ? nullptr : std::shared_ptr<UI::Components::ITimeLabelPresenter>(countdown);
        };
        services.FindSkin = [this](std::string) -> Runtime::Task<std::optional<Assets::SeasonSkinConfiguration>> {
            // The held lookup comes first and wins over `skinFound`; its result is whatever the
            // test sets later.
            if (skinLookup) return skinLookup->Task();
            if (!skinFound) return Runtime::FromResult(std::optional<Assets::SeasonSkinConfiguration>());
            Assets::SeasonSkinConfiguration skin;
            skin.LeftDecoration = "left";
            return Runtime::FromResult(std::optional<Assets::SeasonSkinConfiguration>(skin));
        };
        services.Title = [this] {
            // Thrown from the call itself, so the failure hits the opening at its first step,
            // before the view shows anything.
            if (titleFails) throw std::runtime_error("no title");
            return std::string("Winter");
        };
        services.EndSeasonPoints = [] { return std::optional<int32_t>(1200); };
        // Finishes at once unless `refreshUnderWay` is set. When it is, the task ends through the
        // token, which ties the refresh to the life of the view.
        services.RefreshCache = [this](Runtime::CancellationToken token) {
            ++refreshes;
            if (!refreshUnderWay) return Runtime::CompletedTask();
            // Uses the Try variants because the source may already be complete when the token is
            // cancelled.
            refreshCancellation = token.Register([this, token] {
                if (refreshRaisesItsCancellation) refreshUnderWay->TrySetCanceled(token);
                else refreshUnderWay->TrySetResult();
            });
            return refreshUnderWay->Task();
        };
        services.Logger = logger;
        // The evaluator gets the same document as the rig, so what a test marks as seen there can
        // change the starting tab.
        presenter = std::make_shared<MainScreenPresenter>(
            services, season, StartingTabEvaluator(forcedQuestTab, rewardTabDefault, premium, data, season));
        // Has to come before the opening: setting up the tabs runs the toggle callbacks at once,
        // and without a handler no tab would be initialised.
        presenter->SubscribeCallbacks();
        return *presenter;
    }
    // Opens the screen with one wait of its opening held: the skin lookup, or the decorations'
    // fade-in; the opening stays under way until the test ends that wait.
    Runtime::Task<void> OpenHeld(bool duringTheSkinLookup) {
        // The wait is put in place before the opening starts, since InitializeAsync runs straight
        // on until it meets something unfinished.
        if (duringTheSkinLookup) skinLookup.emplace();
        else view->decorationsShown.emplace();
        return Make().InitializeAsync();
    }
};

// The rules apply in a fixed order, and the first that fits decides: forced quests, rewards by
// default, an unseen premium unlock, an unseen end-chest hint, and otherwise quests.
TEST(MainScreen, TheStartingTabFollowsTheForcedQuestTabThenTheUnseenUnlocksThenTheDefault) {
    struct Case {
        const char* name;
        bool forced, rewardDefault, premium, seenVip, seenFtue;
        bool questTab;
    };
    // In the first row everything but `forced` speaks for the rewards tab, and quests still win.
    // The third and fourth rows differ only in `seenVip`, which flips the result; the last two do
    // the same for `seenFtue`.
    const std::vector<Case> cases = {
        {"forced beats the default", true, true, true, false, false, true},
        {"default", false, true, false, true, true, false},
        {"unseen premium unlock", false, false, true, false, true, false},
        {"premium unlock seen", false, false, true, true, true, true},
        {"unseen end-chest hint", false, false, false, true, false, false},
        {"nothing", false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto season = Season(7, At(1), At(28), At(30));
        auto data = std::make_shared<SeasonPassData>();
        // Seen is stored as the season's id, so a mark left by another season would not count.
        if (c.seenVip) data->SeenVipTrackAnimationForSeasonId = season->Id().ToString();
        data->HasSeenEndChestFtue = c.seenFtue;
        EXPECT_EQ(StartingTabEvaluator(c.forced, c.rewardDefault, c.premium, data, season).ShouldSpawnQuestTab(),
                  c.questTab);
    }
}

TEST(MainScreen, StartsInOrderAndATabInitialisesOnceAndNotAfterTheSeasonEnd) {
    ScreenRig rig;
    Runtime::Task<void> start = rig.Make(true).InitializeAsync();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(rig.view->calls,
              (std::vector<std::string>{"title Winter", "decorations left", "enter", "buttons", "tabs quests"}));
    EXPECT_EQ(rig.countdown->key, "SeasonPass-Main-Screen-Time");
    // The countdown runs to the season's end at 28 and not to the end of its grace period at 30.
    EXPECT_EQ(rig.countdown->ends, std::vector<Runtime::DateTime>{At(28)});
    // Rewards, quests, rewards again: the first visit to the rewards tab logs an init and a
    // refresh, and each later visit to either tab logs a refresh only.
    rig.view->Switch(true);
    rig.view->Switch(false);
    rig.view->Switch(true);
    EXPECT_EQ(rig.tabs, (std::vector<std::string>{"quests badges", "quests init", "quests refresh", "rewards init",
                                                  "rewards refresh", "quests refresh", "rewards refresh"}));
    // The callback given to the tab leads to the points service, whose fixed 1200 must arrive at
    // the view.
    rig.rewardsTab->update();
    EXPECT_EQ(rig.view->endPoints, 1200);
    rig.view->rewards.OnPlayAnimation(true);
    EXPECT_FALSE(rig.view->buttonsVisible);

    ScreenRig over;
    over.Make().InitializeAsync().Wait();
    // Past the season's end at 28. The switch then does nothing to the rewards tab, so the log
    // keeps just the quest tab's opening entries.
    over.clock->now = At(29);
    over.view->Switch(true);
    EXPECT_EQ(over.tabs, (std::vector<std::string>{"quests badges", "quests init", "quests refresh"}));
}

TEST(MainScreen, AMissingSkinLeavesAWorkingScreenAndOtherFailuresGoBack) {
    ScreenRig rig;
    // The lookup succeeds but finds nothing. The screen logs an error, leaves out the decorations
    // and goes on with the remaining steps.
    rig.skinFound = false;
    ASSERT_TRUE(rig.Make().InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"title Winter", "enter", "buttons", "tabs quests"}));
    EXPECT_EQ(rig.logger->Errors(),
              std::vector<std::string>{"Could not find the configuration for the season skin winter"});
    // The handler set on the countdown is the sign that the timer was started.
    EXPECT_TRUE(rig.countdown->expired) << "the timer runs";
    rig.view->OnBackButtonClicked();
    EXPECT_EQ(rig.back->executions, 1) << "the way back works";

    ScreenRig failing;
    failing.titleFails = true;
    // The task still completes normally: the presenter catches the failure, logs it and goes back
    // by itself.
    ASSERT_TRUE(failing.Make().InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(failing.logger->Exceptions().size(), 1u);
    EXPECT_EQ(failing.back->executions, 1) << "back to the start screen";
}

TEST(MainScreen, AScreenClosedWhileItOpensEndsItsOpeningQuietly) {
    // A skin that was found, so an opening that went on would set the decorations. Their absence
    // from the log is then due to the close and not to a missing skin.
    const auto skin = [] {
        Assets::SeasonSkinConfiguration found;
        found.LeftDecoration = "left";
        return std::optional<Assets::SeasonSkinConfiguration>(found);
    };
    struct Case {
        const char* name;
        // The opening's wait that the view's destruction meets.
        bool duringTheSkinLookup;
        std::vector<std::string> viewCalls;
    };
    // Each list ends at the step the opening was waiting in or had just passed; the enter
    // animation, the buttons and the tabs must not follow.
    const std::vector<Case> cases = {
        {"during the skin lookup", true, {"title Winter"}},
        {"during the decorations' fade-in", false, {"title Winter", "decorations left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig rig;
        Runtime::Task<void> start = rig.OpenHeld(c.duringTheSkinLookup);
        ASSERT_FALSE(start.IsCompleted());
        // The view goes first and the wait ends afterwards, so the opening resumes on a screen
        // that is already closed.
        rig.view->Destroy();
        if (c.duringTheSkinLookup) rig.skinLookup->SetResult(skin());
        else rig.view->decorationsShown->SetResult();
        // Checked right after the wait ends, with no time passing in between: the rest of the
        // opening runs inside SetResult.
        EXPECT_TRUE(start.IsCompletedSuccessfully());
        EXPECT_EQ(rig.view->calls, c.viewCalls) << "nothing more is set up on the closed screen";
        EXPECT_TRUE(rig.countdown->ends.empty()) << "no countdown starts";
        EXPECT_EQ(rig.logger->Exceptions().size(), 0u);
        EXPECT_EQ(rig.logger->Errors(), std::vector<std::string>{});
        EXPECT_EQ(rig.back->executions, 0) << "the way the player went stands";
        EXPECT_EQ(rig.tabs, std::vector<std::string>{});
    }
}

// A wait of the opening failing after the screen closed: logged, and no trip back from wherever
// the player went; the same failure on the open screen still goes back.
TEST(MainScreen, AnOpeningFailureAfterTheScreenClosedIsOnlyLogged) {
    struct Case {
        const char* name;
        bool duringTheSkinLookup;
        bool closed;
        int backs;
    };
    // The last row is the counterpart: the same failure on a screen that is still open goes back
    // once, which shows that the close is what makes the difference.
    const std::vector<Case> cases = {
        {"the skin lookup, after the close", true, true, 0},
        {"the decorations' fade-in, after the close", false, true, 0},
        {"the skin lookup, on the open screen", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig rig;
        Runtime::Task<void> start = rig.OpenHeld(c.duringTheSkinLookup);
        ASSERT_FALSE(start.IsCompleted());
        if (c.closed) rig.view->Destroy();
        auto failure = std::make_exception_ptr(std::runtime_error("bundle gone"));
        if (c.duringTheSkinLookup) rig.skinLookup->SetException(failure);
        else rig.view->decorationsShown->SetException(failure);
        // The caller sees a normal end in all three rows; the failure shows only in the logger and
        // in the back count.
        EXPECT_TRUE(start.IsCompletedSuccessfully());
        EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
        EXPECT_EQ(rig.back->executions, c.backs);
    }
}

TEST(MainScreen, TwoBackClicksSendOneStateChange) {
    ScreenRig rig;
    rig.Make().InitializeAsync().Wait();
    // A copy of the handler, taken before the first click. It can still be called even if the
    // presenter has cleared the view's own by then, like a click already on its way.
    auto click = rig.view->OnBackButtonClicked;
    rig.view->OnBackButtonClicked();
    // The handler may be gone after the first click, and calling an empty std::function throws.
    if (rig.view->OnBackButtonClicked) rig.view->OnBackButtonClicked();
    click();
    EXPECT_EQ(rig.back->executions, 1);
    EXPECT_FALSE(rig.view->backEnabled);
}

TEST(MainScreen, TheSeasonEndShowsTheReminderOrWaitsForTheRewardFlowThenLeaves) {
    // Delays run on a clock the test moves by hand. It has to exist before the flow starts, so
    // that the flow's waits end up on it.
    Runtime::Testing::ScopedDelayScheduler delays;
    {
        ScreenRig rig;
        rig.Make().InitializeAsync().Wait();
        // Plays the season's end. Everything up to the open reminder runs inside this call, so the
        // checks can follow directly.
        rig.countdown->expired();
        EXPECT_EQ(rig.reminder->shown, 1);
        EXPECT_TRUE(rig.view->rewards.flowActive);
        // The popup fails instead of closing. The flow logs it, gives the reward-flow flag back
        // and still goes on to the refresh and the launch.
        rig.reminder->closed.SetException(std::make_exception_ptr(std::runtime_error("popup failed")));
        EXPECT_FALSE(rig.view->rewards.flowActive) << "released on the failing path too";
        EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
        EXPECT_EQ(rig.refreshes, 1);
        EXPECT_EQ(rig.launcher->launches, 1);
        EXPECT_TRUE(rig.view->rewards.input);
    }
    {
        ScreenRig rig;
        rig.Make().InitializeAsync().Wait();
        // A claim is under way, with its flag up and input off, at the moment the season ends.
        rig.view->rewards.flowActive = true;
        rig.view->rewards.input = false;
        rig.countdown->expired();
        EXPECT_EQ(rig.reminder->shown, 0) << "no reminder during a claim flow";
        // After the first 100 ms the flag is still up, so the flow waits for another round.
        delays->Advance(Runtime::TimeSpan::FromMilliseconds(100).Ticks());
        EXPECT_EQ(rig.launcher->launches, 0);
        rig.view->rewards.flowActive = false;
        // The flag is down now, and the next check lets the flow go on to the refresh and the
        // launch.
        delays->Advance(Runtime::TimeSpan::FromMilliseconds(100).Ticks());
        EXPECT_EQ(rig.refreshes, 1);
        EXPECT_EQ(rig.launcher->launches, 1);
        EXPECT_TRUE(rig.view->rewards.input);
    }
}

// The player leaves the screen (back, while input is on) during the season-end flow: the flow ends
// there, without a launch that would bring the player back into the season that ended.
TEST(MainScreen, AScreenClosedDuringTheSeasonEndFlowEndsItThere) {
    Runtime::Testing::ScopedDelayScheduler delays;
    // The point at which the flow is held when the view is destroyed; the two refresh entries
    // differ in how the cancelled refresh ends.
    enum class Waiting { Refresh, RefreshRaisingItsCancellation, RewardFlow, Reminder };
    struct Case {
        const char* name;
        Waiting at;
        int refreshes;
    };
    const std::vector<Case> cases = {
        {"during the refresh, which ends quietly", Waiting::Refresh, 1},
        {"during the refresh, which raises its cancellation", Waiting::RefreshRaisingItsCancellation, 1},
        {"while it waits for the rewards tab's reward flow", Waiting::RewardFlow, 0},
        {"while the reminder is open", Waiting::Reminder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig rig;
        rig.Make().InitializeAsync().Wait();
        const bool duringTheRefresh = c.at == Waiting::Refresh || c.at == Waiting::RefreshRaisingItsCancellation;
        // Set after the opening and before the expiry, since the refresh looks at it when it is
        // called.
        if (duringTheRefresh) rig.refreshUnderWay.emplace();
        rig.refreshRaisesItsCancellation = c.at == Waiting::RefreshRaisingItsCancellation;
        // With the flag up the flow polls and does not show the reminder.
        if (c.at == Waiting::RewardFlow) rig.view->rewards.flowActive = true;
        rig.countdown->expired();
        // The reminder row leaves the popup open. The refresh rows close it, which moves the flow
        // on to the held refresh.
        if (c.at == Waiting::Reminder) ASSERT_EQ(rig.reminder->shown, 1);
        else if (duringTheRefresh) rig.reminder->closed.SetResult();
        // Confirms that the flow really stands at the intended wait; otherwise the checks after
        // the close could pass for the wrong reason.
        ASSERT_EQ(rig.refreshes, duringTheRefresh ? 1 : 0);
        ASSERT_EQ(rig.launcher->launches, 0);

        // Cancels the view's token first, and in the refresh rows that alone ends the refresh.
        rig.view->Destroy();
        // What the flow waited for ends after the close.
        if (c.at == Waiting::RewardFlow) rig.view->rewards.flowActive = false;
        if (c.at == Waiting::Reminder) rig.reminder->closed.SetResult();
        // Two steps of 100 ms, as many as the open screen needed above to get from a raised flag
        // to the launch, so a flow that was still alive would show itself here.
        delays->Advance(Runtime::TimeSpan::FromMilliseconds(100).Ticks());
        delays->Advance(Runtime::TimeSpan::FromMilliseconds(100).Ticks());

        EXPECT_EQ(rig.launcher->launches, 0) << "no launch from the closed screen";
        EXPECT_EQ(rig.back->executions, 0) << "the way the player went stands";
        // Rows held before the refresh keep it at 0: the close ends the flow there, and no refresh
        // is made for a screen that is gone.
        EXPECT_EQ(rig.refreshes, c.refreshes);
        EXPECT_EQ(rig.logger->Exceptions().size(), 0u) << "the close is no failure";
    }
}

TEST(MainScreen, DisposingUnhooksTheViewAndDestroysTheReminder) {
    ScreenRig rig;
    rig.Make().InitializeAsync().Wait();
    // Calls the handler directly and not through Destroy, so the view's token stays uncancelled
    // and the effects below come from the disposal alone.
    rig.view->ViewDisposed();
    EXPECT_EQ(rig.reminder->destroyed, 1);
    EXPECT_EQ(rig.countdown->stops, 1);
    // An empty std::function tests as false: neither the view nor the tab may still hold a
    // callback into the presenter.
    EXPECT_FALSE(rig.view->OnBackButtonClicked);
    EXPECT_FALSE(rig.rewardsTab->update);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
