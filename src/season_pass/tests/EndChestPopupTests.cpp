// The end chest popup's flows over a recording view, and its confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/Locale.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/end_chest/EndChestPopup.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "season_pass/tests/PassPurchaseFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/InputActivation.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace PurchaseFakes;
using EndChest::EndChestPopupPresenter;
using EndChest::EndChestRewards;
using EndChest::ConfirmationPopup::ConfirmationPopupLauncher;
using EndChest::ConfirmationPopup::ConfirmationPresenter;
using EndChest::ConfirmationPopup::ConfirmationPresenterFactory;
using EndChest::ConfirmationPopup::IConfirmationView;

// Delays fire when the test says so.
class EndChestPopupTestsStepClock final : public Runtime::IDelayScheduler {
public:
    // Both the delay and the token are ignored: callbacks wait in order of arrival, and one whose
    // token was cancelled still runs on Fire.
    void Schedule(int64_t, std::function<void()> callback, Runtime::CancellationToken) override {
        due.push_back(std::move(callback));
    }
    // Runs until nothing is queued, so delays scheduled by a callback fire within the same call. A
    // callback that always schedules another would keep this looping forever.
    void Fire() {
        while (!due.empty()) {
            // The batch is moved out first because a callback may call Schedule, and growing the
            // vector being iterated would invalidate the loop. The clear() is needed since a
            // moved-from vector has no guaranteed content.
            auto now = std::move(due);
            due.clear();
            for (auto& callback : now) callback();
        }
    }
    std::vector<std::function<void()>> due;
};

// Installs the step clock as the shared delay scheduler for its lifetime. Two scopes must not
// overlap, since the first one destroyed would remove the scheduler the other relies on.
struct ClockScope {
    std::shared_ptr<EndChestPopupTestsStepClock> clock = std::make_shared<EndChestPopupTestsStepClock>();
    ClockScope() { Runtime::SetDelayScheduler(clock); }
    ~ClockScope() { Runtime::SetDelayScheduler(nullptr); }
};

// --- confirmation ---

class ConfirmView final : public IConfirmationView {
public:
    EndChest::ClickHandlerList& CloseButtonClicked() override { return m_close; }
    EndChest::ClickHandlerList& CollectButtonClicked() override { return m_collect; }
    void SetSeasonPoints(const std::string& text) override { points = text; }
    // Binds the buttons before suspending, so a test can click as soon as the launch call returns.
    // The showing ends only when BackAfterTweenAsync settles closed.
    Runtime::Task<void> ShowAsync() override {
        close = m_close.Bind();
        collect = m_collect.Bind();
        co_await closed.Task();
    }
    // The closing tween ends when the test says, or at once.
    Runtime::Task<void> BackAfterTweenAsync() override {
        // Counted before the optional pause, so a test can see that closing has begun while the
        // tween is still held.
        ++backs;
        if (holdTween) co_await tween.Task();
        // The Try form tolerates a source that is already settled, so a repeated closing does not
        // fail here.
        closed.TrySetResult(true);
    }
    // Set this before the click that closes the popup; it is read once, when the closing starts.
    bool holdTween = false;
    Runtime::TaskCompletionSource<bool> tween;
    std::string points;
    int backs = 0;
    Runtime::TaskCompletionSource<bool> closed;
    std::function<Runtime::Task<void>()> close;
    std::function<Runtime::Task<void>()> collect;

private:
    EndChest::ClickHandlerList m_close;
    EndChest::ClickHandlerList m_collect;
};

class ConfirmFactory final : public ConfirmationPresenterFactory {
public:
    std::unique_ptr<ConfirmationPresenter> Create() override {
        // Each launch gets a new view, so view points at the latest one and its backs count starts
        // again from zero.
        view = std::make_shared<ConfirmView>();
        return std::make_unique<ConfirmationPresenter>(view, std::make_shared<Frameworks::Localization::Locale>());
    }
    std::shared_ptr<ConfirmView> view;
};

// Covers both ways out of the confirmation: accepting runs the callback once and then closes,
// declining closes without running it.
TEST(EndChestConfirmation, AcceptRunsTheCallbackOnceBeforeClosingAndDeclineOnlyCloses) {
    auto factory = std::make_shared<ConfirmFactory>();
    ConfirmationPopupLauncher launcher(factory);

    int collected = 0;
    // Starts at -1 so that a callback that never ran cannot pass for one that ran before any
    // closing.
    int backsAtCollect = -1;
    Runtime::Task<void> accepted = launcher.LaunchAsync(12500, [&] {
        ++collected;
        backsAtCollect = factory->view->backs;
    });
    // Everything below dereferences the view, which exists only once the launcher has asked the
    // factory for a presenter.
    ASSERT_TRUE(factory->view);
    EXPECT_EQ(factory->view->points, "12,500");
    EXPECT_FALSE(accepted.IsCompleted()) << "showing lasts until the popup has closed";
    // Holding the tween keeps the popup closing while the second click arrives, the moment when a
    // double tap could run the callback twice.
    factory->view->holdTween = true;
    (void)factory->view->collect();
    (void)factory->view->collect();
    EXPECT_FALSE(accepted.IsCompleted());
    factory->view->tween.SetResult(true);
    EXPECT_TRUE(accepted.IsCompletedSuccessfully());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(backsAtCollect, 0) << "the callback runs before the closing tween";

    // The second launch replaces factory->view, so the backs count checked at the end is that of
    // the declined popup alone.
    Runtime::Task<void> declined = launcher.LaunchAsync(10, [&] { ++collected; });
    (void)factory->view->close();
    EXPECT_TRUE(declined.IsCompletedSuccessfully());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(factory->view->backs, 1);
}

// --- end chest popup ---

class BackKeys final : public UI::IBackButtonEventManager {
public:
    bool ShouldHandleInputEvents() const override { return on; }
    void SetShouldHandleInputEvents(bool value) override { on = value; }
    bool on = true;
};

// Counts how many holders currently keep input off. Instances must be owned by a shared_ptr,
// because shared_from_this throws without one.
struct InputSwitch final : UI::IUIInteractionProvider,
                           UI::IInputActivationContextHandler,
                           std::enable_shared_from_this<InputSwitch> {
    std::unique_ptr<UI::InputActivationContext> DisableUserInput() override {
        ++off;
        return std::make_unique<UI::InputActivationContext>(shared_from_this(), keys);
    }
    // The count is not touched here; it goes down only in ContextDisposed, so releasing input has
    // a single place that does the bookkeeping.
    void RestoreUserInput(UI::InputActivationContext& context) override { context.Dispose(); }
    // With two contexts outstanding off is 2, and interaction stays off until both have been
    // released.
    bool IsGUIInteractionOn() const override { return off == 0; }
    void ContextDisposed() override { --off; }
    std::shared_ptr<BackKeys> keys = std::make_shared<BackKeys>();
    int off = 0;
};

// Turns the presenter's calls into strings the tests compare as a sequence. Unlike ConfirmView, it
// binds its buttons in Initialize, before the popup is shown.
class ChestView final : public EndChest::IEndChestPopupView {
public:
    EndChest::ClickHandlerList& CloseButtonClicked() override { return m_close; }
    EndChest::ClickHandlerList& ClaimButtonClicked() override { return m_claim; }
    EndChest::ClickHandlerList& UpgradeButtonClicked() override { return m_upgrade; }
    std::function<void()>& OnClaimFlowEnd() override { return claimFlowEnd; }
    void Initialize(std::shared_ptr<Frameworks::Localization::ILocale>,
                    std::shared_ptr<GameStates::IEventManager>) override {
        calls.push_back("init");
        close = m_close.Bind();
        claim = m_claim.Bind();
        upgrade = m_upgrade.Bind();
    }
    Runtime::Task<void> ShowAsync(bool updated) override {
        calls.push_back(updated ? "show(updated)" : "show");
        // Completes at once, so a finished ShowAsync does not mean the popup has closed; the
        // presenter has to keep its own task pending until a button or the view's token ends it.
        return Runtime::CompletedTask();
    }
    void UpdateRewardsContent(const EndChestRewards& rewards, bool unlocked, bool premium, bool canClaim) override {
        // Only differences from the plain state are spelled out. Amounts 1 and 2 with unlocked
        // false, premium false and canClaim true give "content 1f2p locked claimable".
        calls.push_back("content " + Amounts(rewards) + (unlocked ? "" : " locked") + (premium ? " premium" : "") +
                        (canClaim ? " claimable" : ""));
    }
    void UpdateScore(int32_t score) override { calls.push_back("score " + std::to_string(score)); }
    Runtime::Task<void> PlayCenterChestOpenAnimationAsync() override {
        calls.push_back("open");
        return Runtime::CompletedTask();
    }
    void PlayCenterChestDisabledAnimation() override { calls.push_back("disabled"); }
    Runtime::Task<void> PlayCenterChestGachaClosedAnimationAsync() override {
        calls.push_back("closed");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> StartLabelsAnimationAsync(const EndChestRewards& rewards, int32_t cached, int32_t latest,
                                                  bool premium) override {
        calls.push_back("count " + std::to_string(cached) + "->" + std::to_string(latest) + " " + Amounts(rewards) +
                        (premium ? " premium" : ""));
        // Sampled here because input is on again by the time the test can look. It reads the rig's
        // input switch, so input must be set before the popup opens.
        inputOffWhileCounting = input->off > 0;
        return Runtime::CompletedTask();
    }
    void SetRewardAmountsToZeroForTween() override { calls.push_back("zero"); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("back");
        return Runtime::CompletedTask();
    }
    UI::INotificationBadgeView* NotificationBadgeView() override { return nullptr; }
    // Cancelling gone stands for the view disappearing without any of its buttons being clicked.
    Runtime::CancellationToken GetViewCancellationToken() override { return gone.Token(); }
    Runtime::CancellationTokenSource gone;

    // Lists the first group with "f" and the second with "p", so 4 and 8 give "4f8p". Empty groups
    // add nothing, which is why an empty chest is recorded as "content " with a trailing space.
    static std::string Amounts(const EndChestRewards& rewards) {
        std::string text;
        for (const auto& reward : rewards.first) text += std::to_string(reward->Amount()) + "f";
        for (const auto& reward : rewards.second) text += std::to_string(reward->Amount()) + "p";
        return text;
    }

    std::shared_ptr<InputSwitch> input;
    std::vector<std::string> calls;
    // Handed out by reference, so a test can plug in a counter and see when the claim flow has
    // ended.
    std::function<void()> claimFlowEnd;
    bool inputOffWhileCounting = false;
    std::function<Runtime::Task<void>()> close;
    std::function<Runtime::Task<void>()> claim;
    std::function<Runtime::Task<void>()> upgrade;

private:
    EndChest::ClickHandlerList m_close;
    EndChest::ClickHandlerList m_claim;
    EndChest::ClickHandlerList m_upgrade;
};

class ChestPoints final : public EndChest::CollectedEndSeasonPointsProvider {
public:
    explicit ChestPoints(std::shared_ptr<Section<SeasonPassData>> data)
        : CollectedEndSeasonPointsProvider(nullptr, nullptr, nullptr, std::move(data)) {}
    // Answers the same points for whichever season is asked about, so the tests steer the
    // presenter through latest alone.
    int32_t GetPointsCollected(const Blueprints::SeasonPassBlueprint&) const override { return latest; }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override {
        ++refreshes;
        // Imitates the state after a claim, when no collected points are left. This is where the
        // "score 0" and the empty content after a successful claim come from.
        latest = 0;
        return Runtime::CompletedTask();
    }
    int32_t latest = 0;
    int refreshes = 0;
};

// Each chest quantity becomes a reward of that amount; the claim answers, or fails.
class ChestClaimer final : public EndChest::EndChestRewardsClaimer {
public:
    // The base class holds only null collaborators, so just the three overridden methods may be
    // used.
    ChestClaimer() : EndChestRewardsClaimer(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    // Quantities of zero or less yield no reward, so a score too low for a whole step ends up as
    // an empty list and not as a reward of 0.
    std::vector<Tezra::Rewards::RewardPtr> GetIRewardsFromRewardId(
        const std::vector<Blueprints::RewardQuantity>& quantities) const override {
        std::vector<Tezra::Rewards::RewardPtr> rewards;
        for (const auto& quantity : quantities)
            if (quantity.Quantity > 0)
                rewards.push_back(std::make_shared<DataReward>(RewardType::Feathers, quantity.Quantity,
                                                               Tezra::Rewards::RewardData{}));
        return rewards;
    }
    Runtime::Task<std::vector<Tezra::Rewards::RewardPtr>> ClaimEndChestAsync(Blueprints::SeasonPtr) override {
        // Counted before the failure check, so a refused claim is still visible as one attempt.
        ++claims;
        // Thrown from the call itself, as this is not a coroutine; awaiting the result is never
        // reached.
        if (fail) throw Runtime::InvalidOperationException("claim refused");
        // The claimed list is empty, yet the handout is still expected afterwards: the test counts
        // the call, not its rewards.
        return Runtime::FromResult(std::vector<Tezra::Rewards::RewardPtr>{});
    }
    Runtime::Task<void> ShowHandoutAsync(Blueprints::SeasonPtr, std::vector<Tezra::Rewards::RewardPtr>,
                                         Players::PlayerSeasonPass) override {
        ++handouts;
        return Runtime::CompletedTask();
    }
    bool fail = false;
    int claims = 0;
    int handouts = 0;
};

class ChestAnalytics final : public Reporting::IEndChestPopupAnalytics {
public:
    void LogPopupShown() override { log.push_back("shown"); }
    void LogPopupClosed(const std::string& action) override { log.push_back(action); }
    std::vector<std::string> log;
};

class Badge final : public Badges::INotificationBadgeStateResolver {
public:
    bool Resolve() override { return true; }
};

// Builds a whole purchase rig per request and keeps it, so the test can press the purchase popup's
// own buttons. A later request destroys the previous rig.
class EndChestPopupTestsPurchaseFactory final : public Screens::IPassPurchasePopupFactory {
public:
    std::shared_ptr<Screens::PassPurchasePresenter> Create(const std::string& entryPoint) override {
        entryPoints.push_back(entryPoint);
        rig = std::make_unique<PurchaseRig>(entryPoint);
        return rig->presenter;
    }
    std::unique_ptr<PurchaseRig> rig;
    std::vector<std::string> entryPoints;
};

// The clock comes first so that the step scheduler is installed before any other member is built
// and is removed only after they are all destroyed. Members below also feed later initialisers,
// such as data and base, so their order matters.
struct EndChestPopupTestsChestRig {
    ClockScope clock;
    AnalyticsRig base;
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<ChestView> view = std::make_shared<ChestView>();
    std::shared_ptr<InputSwitch> input = std::make_shared<InputSwitch>();
    std::shared_ptr<ChestPoints> points = std::make_shared<ChestPoints>(data);
    std::shared_ptr<ChestClaimer> claimer = std::make_shared<ChestClaimer>();
    std::shared_ptr<ScreenFakes::Premium> premium = std::make_shared<ScreenFakes::Premium>(base);
    std::shared_ptr<ChestAnalytics> analytics = std::make_shared<ChestAnalytics>();
    std::shared_ptr<ConfirmFactory> confirmations = std::make_shared<ConfirmFactory>();
    std::shared_ptr<EndChestPopupTestsPurchaseFactory> purchases =
        std::make_shared<EndChestPopupTestsPurchaseFactory>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            std::make_shared<NoServer>(), std::make_shared<NoServer>(), base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons, data), logger);
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(8), At(12));
    std::shared_ptr<EndChestPopupPresenter> presenter;

    // cached is the score recorded at an earlier opening and latest is the score collected now;
    // their difference decides whether the popup counts up.
    EndChestPopupTestsChestRig(int32_t cached, int32_t latest) {
        view->input = input;
        data->value->SeasonPassEndChestCachedScore = cached;
        points->latest = latest;
        // Only whole steps of 100 points count. A score of 450 gives 4 steps, so 4 x 1.0 = 4 free
        // and 4 x 2.0 = 8 premium, recorded as "4f8p"; 60 gives none.
        season->SeasonEndChestConstant = 100;
        // One chest: 1 per 100 points on the free track, 2 per 100 on the premium one.
        season->SeasonEndChests.resize(1);
        season->SeasonEndChests[0].FreeRewardId = RewardModels::RewardId(IdOf(801));
        season->SeasonEndChests[0].FreeMultiplier = 1.0;
        season->SeasonEndChests[0].PremiumRewardId = RewardModels::RewardId(IdOf(802));
        season->SeasonEndChests[0].PremiumMultiplier = 2.0;
        // Services is filled by position, so a new field there has to be matched at the same place
        // here.
        presenter = std::make_shared<EndChestPopupPresenter>(EndChestPopupPresenter::Services{
            view, season, std::make_shared<ConfirmationPopupLauncher>(confirmations), std::make_shared<Badge>(), points,
            claimer, premium, purchases, analytics, cache, std::make_shared<UI::Tests::PlainLocale>(), input, nullptr,
            logger});
    }

    // Returns the still pending task of the whole showing; its result later tells whether the pass
    // was bought.
    Runtime::Task<bool> Open(bool unlocked = true) {
        Runtime::Task<bool> open = presenter->InitializeAsync(unlocked);
        // Delays taken during opening wait in the step clock, so without this the flow could stop
        // partway and the assertions would see an unfinished opening.
        clock.clock->Fire();
        return open;
    }
};

// The expected calls include a "shown" entry that the view does not record; the test adds it from
// the analytics side.
struct OpeningCase {
    const char* name;
    int32_t cached;
    int32_t latest;
    bool unlocked;
    bool premium;
    std::vector<std::string> calls;
};

// The score line uses the cached points, and so does the content when some exist: 300 cached and
// 450 latest show "3f6p" first and then count to "4f8p". With a cached score of 0 the content
// already holds the latest amounts, and "zero" resets them for the tween.
TEST(EndChestPopup, OpeningShowsTheOldPointsAndContentsThenCountsUpToTheNewOnes) {
    const OpeningCase cases[] = {
        {"nothing new", 450, 450, true, false, {"init", "score 450", "content 4f8p claimable", "show", "shown"}},
        {"first opening",
         0,
         450,
         true,
         false,
         {"init", "score 0", "content 4f8p claimable", "zero", "show(updated)", "shown", "count 0->450 4f8p"}},
        {"more since",
         300,
         450,
         true,
         false,
         {"init", "score 300", "content 3f6p claimable", "show(updated)", "shown", "count 300->450 4f8p"}},
        {"below the constant", 60, 60, true, false, {"init", "score 60", "content ", "show", "shown"}},
        {"tiers not all reached",
         120,
         120,
         false,
         false,
         {"init", "score 120", "content 1f2p locked claimable", "show", "shown", "disabled"}},
        {"premium owned",
         200,
         450,
         true,
         true,
         {"init", "score 200", "content 2f4p premium claimable", "show(updated)", "shown",
          "count 200->450 4f8p premium"}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case, built inside the loop, so the previous clock scope has ended before
        // the next one installs its scheduler.
        EndChestPopupTestsChestRig rig(c.cached, c.latest);
        rig.premium->owned = c.premium;
        // The analytics' shown line goes in the view's call list to keep the order visible.
        Runtime::Task<bool> open = rig.Open(c.unlocked);
        std::vector<std::string> calls = rig.view->calls;
        // The recorded text depends on whether there are new points, so the search has to use the
        // same comparison as the case.
        auto shown = std::find(calls.begin(), calls.end(), c.cached < c.latest ? "show(updated)" : "show");
        // Must stop the test here, because inserting after end() would be undefined behaviour.
        ASSERT_NE(shown, calls.end());
        calls.insert(shown + 1, "shown");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(rig.analytics->log, std::vector<std::string>{"shown"});
        // Recorded by the time the opening has run, so the next opening would find nothing new and
        // skip the counting.
        EXPECT_EQ(rig.data->value->SeasonPassEndChestCachedScore, c.latest) << "the latest points are recorded";
        EXPECT_EQ(rig.input->off, 0) << "input is back after the counting";
        EXPECT_FALSE(open.IsCompleted()) << "the popup stays open";
        // Without new points there is no counting, and the flag would just keep its initial false.
        if (c.cached < c.latest) {
            EXPECT_TRUE(rig.view->inputOffWhileCounting);
        }
        (void)rig.view->close();
        EXPECT_TRUE(open.IsCompletedSuccessfully()) << "back closes the popup";
    }
}

// The result tells the caller whether the pass was bought. Three ways out are covered: a purchase,
// the popup's own close button, and the view going away.
TEST(EndChestPopup, BuyingThePassClosesWithTrueAndBackClosesWithFalse) {
    {
        EndChestPopupTestsChestRig rig(450, 450);
        Runtime::Task<bool> open = rig.Open();
        Runtime::Task<void> upgrade = rig.view->upgrade();
        // The purchase rig exists only after the upgrade click has reached the factory, and the
        // lines below dereference it.
        ASSERT_TRUE(rig.purchases->rig);
        EXPECT_EQ(rig.purchases->entryPoints, std::vector<std::string>{"season_pass_end_chest"});
        EXPECT_FALSE(open.IsCompleted());
        (void)rig.purchases->rig->view->purchase();
        ASSERT_TRUE(open.IsCompletedSuccessfully());
        EXPECT_TRUE(open.Result());
        // A purchase is logged as "upgrade" in place of "closed", so one showing gives one closing
        // entry.
        EXPECT_EQ(rig.analytics->log, (std::vector<std::string>{"shown", "upgrade"}));
    }
    {
        EndChestPopupTestsChestRig rig(450, 450);
        Runtime::Task<bool> open = rig.Open();
        Runtime::Task<void> upgrade = rig.view->upgrade();
        (void)rig.purchases->rig->view->close();
        // Backing out of the purchase is not a decision about the chest, so the popup must remain
        // usable and still accept its own close click.
        EXPECT_FALSE(open.IsCompleted()) << "closing the purchase popup keeps the chest open";
        (void)rig.view->close();
        ASSERT_TRUE(open.IsCompletedSuccessfully());
        EXPECT_FALSE(open.Result());
        EXPECT_EQ(rig.analytics->log, (std::vector<std::string>{"shown", "closed"}));
        EXPECT_EQ(rig.view->calls.back(), "back");
    }
    {
        // Closed by the stack or the back key, not by its buttons: the popup's view goes.
        EndChestPopupTestsChestRig rig(450, 450);
        Runtime::Task<bool> open = rig.Open();
        EXPECT_FALSE(open.IsCompleted());
        // No button handler runs on this path, so the token is the only thing that can end the
        // showing. Without a reaction to it the caller would wait forever.
        rig.view->gone.Cancel();
        ASSERT_TRUE(open.IsCompletedSuccessfully());
        EXPECT_FALSE(open.Result());
    }
}

// Runs the same flow twice, differing only in whether the claimer throws, and checks that the
// popup is usable again either way.
TEST(EndChestPopup, AClaimRunsAfterTheConfirmationAndAFailingOneStillResetsThePopupAndIsLogged) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "claimed");
        EndChestPopupTestsChestRig rig(450, 450);
        rig.claimer->fail = fail;
        int resets = 0;
        // Set before opening, so it is in place whenever the flow reaches its end.
        rig.view->claimFlowEnd = [&] { ++resets; };
        Runtime::Task<bool> open = rig.Open();
        // Drops the opening calls so that the comparisons below hold only what the claim flow did.
        rig.view->calls.clear();
        Runtime::Task<void> click = rig.view->claim();
        ASSERT_TRUE(rig.confirmations->view);
        EXPECT_EQ(rig.confirmations->view->points, "450");
        EXPECT_EQ(rig.claimer->claims, 0) << "nothing before the player accepts";
        (void)rig.confirmations->view->collect();
        // Accepting alone does not finish the flow if it has delays to wait for; they run only
        // when the step clock is fired.
        rig.clock.clock->Fire();
        // Holds for the failing case too: the exception ends up in the logger and does not escape
        // through the click's task.
        EXPECT_TRUE(click.IsCompletedSuccessfully());
        EXPECT_EQ(rig.claimer->claims, 1);
        EXPECT_EQ(resets, 1) << "the buttons and back button come back";
        if (fail) {
            // The chest has opened before the failure shows, but nothing after the claim runs: no
            // closing animation, no refreshed score and no handout.
            EXPECT_EQ(rig.view->calls, std::vector<std::string>{"open"});
            EXPECT_EQ(rig.claimer->handouts, 0);
            EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
        } else {
            // After a successful claim the points are refreshed to 0, so the popup redraws with
            // "score 0" and a content entry without amounts or "claimable".
            EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"open", "closed", "score 0", "content "}));
            EXPECT_EQ(rig.claimer->handouts, 1);
            EXPECT_EQ(rig.points->refreshes, 1);
        }
        // The claim is logged as its own action even when it fails, and it is logged while the
        // popup is still open.
        EXPECT_EQ(rig.analytics->log, (std::vector<std::string>{"shown", "claim"}));
        (void)rig.view->close();
        EXPECT_TRUE(open.IsCompletedSuccessfully()) << "still closable";
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
