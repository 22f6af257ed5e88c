/*
 * Tests the quest tab's presenter against recording doubles: which quests it lists and in what
 * order, how it locks the tab around a claim or an opened feature, and what it does when a claim
 * fails or is canceled. A shared rig wires real quest, badge and cache classes to a fake server,
 * clock and view, and the tests then change a double and call the presenter or an action stored in
 * a shown row. Results are read from the view's call log, its last list and its flags. The
 * presenter must be initialized before a test uses the rows or the claim-all callback, because the
 * view receives both at that point. The last test swaps the fake view for the real widget view and
 * builds the presenter through its factory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rewards/mapping/RewardMapper.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/quests/QuestRewards.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/screens/QuestTab.h"
#include "season_pass/screens/QuestTabView.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace ScreenFakes;
using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;
using Screens::QuestElement;
using Screens::QuestTabPresenter;

// Stands in for the screen by keeping what the presenter hands over. List, header and display
// calls leave a short text in one log, so a test can compare both the calls and their order. Lock
// flags and badge counts overwrite their previous value and are not logged.
class TabView final : public Screens::IQuestTabView {
public:
    Runtime::EventSource<>& ViewDestroyed() override { return destroyed; }
    Runtime::EventSource<>& DailyQuestsExpired() override { return expired; }
    // Only stores the routine; nothing here advances it until a test calls Step, which makes each
    // Step stand for one frame.
    void StartRoutine(Engine::Routine routine) override { routines.push_back(std::move(routine)); }
    void Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory>,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                    std::shared_ptr<Frameworks::Localization::ILocale>, std::vector<QuestElement> elements,
                    bool completed, Screens::ClaimAllCallback callback) override {
        // The log keeps only the completed flag of this call. The rows and the claim-all callback
        // are stored so that a test can trigger them as a player's tap would.
        calls.push_back(completed ? "init completed" : "init");
        shown = std::move(elements);
        claimAll = std::move(callback);
    }
    void SetTierHeader(SeasonPassQuestKind kind) override {
        calls.push_back(kind == SeasonPassQuestKind::Daily ? "header daily" : "header epic");
    }
    void DisplayQuests(SeasonPassQuestKind kind, bool ignoreAnimation) override {
        calls.push_back(std::string(kind == SeasonPassQuestKind::Daily ? "display daily" : "display epic") +
                        (ignoreAnimation ? " at once" : ""));
    }
    void Refresh(const std::vector<QuestElement>& elements, std::vector<int32_t>, int64_t points, int32_t,
                 bool) override {
        // Only the points go into the text, so 150 points read as "refresh 150". The other numbers
        // and the flag are dropped, and a test that needs them has to extend this double.
        calls.push_back("refresh " + std::to_string(points));
        shown = elements;
    }
    void SetQuestTabNotification(Badges::BadgeResolvers r) override { questBadges = r.size(); }
    void SetRewardsTabNotification(Badges::BadgeResolvers r) override { rewardBadges = r.size(); }
    void SetDailyQuestNotification(Badges::BadgeResolvers r) override { dailyBadges = r.size(); }
    void SetEpicQuestNotification(Badges::BadgeResolvers r) override { epicBadges = r.size(); }
    // The presenter reads back the value it last set, so the flag acts as real state between two
    // claims.
    bool IsClaimFlowActive() const override { return claimFlow; }
    void SetIsClaimFlowActive(bool active) override { claimFlow = active; }
    void SetInteraction(bool on) override { interactable = on; }
    void SetEventSystemInput(bool on) override { input = on; }
    void HideDailyQuestUI() override { calls.push_back("hide daily"); }

    // Steps every routine started once more.
    void Step() {
        // Routines are not removed from the list, so one started early in a test is advanced again
        // by each later Step.
        for (auto& routine : routines) routine.MoveNext();
    }

    Runtime::Event<> destroyed;
    Runtime::Event<> expired;
    std::vector<Engine::Routine> routines;
    std::vector<std::string> calls;
    std::vector<QuestElement> shown;
    Screens::ClaimAllCallback claimAll;
    // The start value 99 tells a setter that was not called apart from one that received an empty
    // set, which gives 0.
    size_t questBadges = 99, rewardBadges = 99, dailyBadges = 99, epicBadges = 99;
    // The three flags start in the unlocked state, so a test of unlocking also has to see them
    // flip while the work is pending, or it would pass without any lock.
    bool claimFlow = false;
    bool interactable = true;
    bool input = true;
};

class QuestTabTestsConfigured final : public Configuration::ISeasonPassConfigurationProvider {
public:
    // Returns a copy of the current value at each call, so a test can change the layout switch
    // after the rig is built and a later read picks it up.
    SeasonPassConfiguration Get() override { return value; }
    SeasonPassConfiguration value;
};

// A feature that answers for exactly one action id and stays open until the test completes its
// task.
class QuestTabTestsFeature final : public IOpenableFeature {
public:
    explicit QuestTabTestsFeature(std::string actionId) : m_actionId(std::move(actionId)) {}
    bool CanHandle(const std::string& actionId) override { return actionId == m_actionId; }
    Runtime::Task<void> OpenAsync() override {
        // Counts the call before handing out the task. Each call returns the task of the same
        // source, so once that is completed a further opening counts as closed at once.
        ++opened;
        return closed.Task();
    }
    int opened = 0;
    Runtime::TaskCompletionSource<void> closed;

private:
    std::string m_actionId;
};

// A badge resolver that is constantly off, filling the reward slot of the presenter's services.
class NoReward final : public Badges::INotificationBadgeStateResolver {
public:
    bool Resolve() override { return false; }
};

// The claims the tab asks for; the answer (or failure) is the test's.
class QuestTabTestsClaims final : public Screens::ClaimHandler {
public:
    using ClaimHandler::ClaimHandler;
    // The id is recorded before the outcome is chosen, so a failing claim still shows up in the
    // list. Failure wins over holding. By default the claim succeeds at once with an empty
    // confirmation, meaning that the server accepted none of the ids.
    Runtime::Task<std::vector<Runtime::Guid>> ClaimQuestAsync(Runtime::Guid id, Runtime::CancellationToken) override {
        single.push_back(id);
        // This is a plain function and not a coroutine, so the exception leaves the call itself
        // and no faulted task is returned. The presenter has to guard the call as well as the
        // wait.
        if (fail) throw Runtime::InvalidOperationException("claim failed");
        if (hold) return held.Task();
        return Runtime::FromResult(confirm);
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimQuestsAsync(std::vector<Runtime::Guid> ids,
                                                               Runtime::CancellationToken) override {
        // The whole batch is stored as one entry, which lets a test tell a claim with no ids (one
        // empty entry) from no claim at all (no entry). The hold switch has no effect here.
        many.push_back(ids);
        if (fail) throw Runtime::InvalidOperationException("claim failed");
        return Runtime::FromResult(confirm);
    }
    std::vector<Runtime::Guid> single;
    std::vector<std::vector<Runtime::Guid>> many;
    std::vector<Runtime::Guid> confirm;
    bool fail = false;
    bool hold = false;
    Runtime::TaskCompletionSource<std::vector<Runtime::Guid>> held;
};

// Builds the whole object graph for one test. Members are initialized in the order they are
// declared and many initializers use earlier ones: the cache needs the server and logger, the
// states need the cache, the badges need the states. Moving a member above something it uses would
// read an object not yet constructed.
struct QuestTabTestsTabRig {
    AnalyticsRig base;
    std::shared_ptr<ClaimServer> server = std::make_shared<ClaimServer>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            server, server, base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons,
                                                               std::make_shared<Section<SeasonPassData>>()),
            logger);
    std::shared_ptr<QuestTabTestsFeature> hats = std::make_shared<QuestTabTestsFeature>("UpgradeHats");
    std::shared_ptr<QuestTabTestsFeature> ads = std::make_shared<QuestTabTestsFeature>("WatchAd");
    // Just two action ids have a feature behind them. "UseSpell" and "CompleteAllDailyQuests" have
    // none, and the feature test relies on that for its locked case.
    std::shared_ptr<Quests::FeatureNavigator> navigator =
        std::make_shared<Quests::FeatureNavigator>(std::vector<std::shared_ptr<IOpenableFeature>>{hats, ads});
    std::shared_ptr<Quests::QuestStateController> states =
        std::make_shared<Quests::QuestStateController>(base.seasons, cache, navigator, base.clock);
    std::shared_ptr<Badges::QuestNotificationBadgeProvider> badges =
        std::make_shared<Badges::QuestNotificationBadgeProvider>(states, base.seasons);
    std::shared_ptr<QuestTabTestsConfigured> configuration = std::make_shared<QuestTabTestsConfigured>();
    std::shared_ptr<TierScores> tiers = std::make_shared<TierScores>(base.seasons, base.clock);
    std::shared_ptr<Quests::QuestRewardsProvider> rewards = std::make_shared<Quests::QuestRewardsProvider>(
        std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{std::make_shared<AnyRewards>()},
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
        std::make_shared<RewardTesting::FactoryProvider>(RewardTesting::RecordingRewardFactory()));
    std::shared_ptr<Quests::QuestDescriptionLocalizer> descriptions =
        std::make_shared<Quests::QuestDescriptionLocalizer>(std::make_shared<UI::Tests::TableLocalization>(), nullptr,
                                                            nullptr, nullptr, logger);
    // Null until the constructor body builds it, like the presenter further down.
    std::shared_ptr<QuestTabTestsClaims> claims;
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
    std::shared_ptr<TabView> view = std::make_shared<TabView>();
    // The second date is the end of the season. A clock set exactly to day 28 already counts as
    // ended, as the season-end test shows.
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    std::shared_ptr<QuestTabPresenter> presenter;
    int endChestUpdates = 0;

    QuestTabTestsTabRig() {
        // The third value is the amount a quest needs, matched against the third value of its
        // record below. Quest 13 needs 2 and has 2, so it is claimable; quest 11 needs 3 and has
        // 1, so it is merely started. Quests 10 and 12 have no record. The blueprint order 10 to
        // 15 differs from the expected display order on purpose of the sorting checks, and
        // position matters too: index 3 is quest 13.
        season->Quests = {Quest(10, "UpgradeHats", 5, SeasonPassQuestKind::Epic),
                          Quest(11, "UseSpell", 3, SeasonPassQuestKind::Daily),
                          Quest(12, "CompleteAllDailyQuests", 3, SeasonPassQuestKind::Daily),
                          Quest(13, "WatchAd", 2, SeasonPassQuestKind::Daily),
                          Quest(14, "UpgradeHats", 1, SeasonPassQuestKind::Epic),
                          Quest(15, "UseSpell", 1, SeasonPassQuestKind::DailyReplacement)};
        for (auto& quest : season->Quests) quest.RewardQuantity.Quantity = 10;
        season->Tiers.resize(2);
        for (int i = 0; i < 2; ++i) {
            season->Tiers[i].TierNumber = i + 1;
            season->Tiers[i].SeasonTierPointThreshold = 100;
        }
        base.seasons->SetBlueprints({season});
        // 13 claimable, 14 claimed, 11 started.
        cache->SetQuests({Record(91, 11, 1), Record(93, 13, 2), Record(94, 14, 1, true)});
        badges->Initialize();
        // These are the points that the tests later see as "refresh 150".
        tiers->scores = {150};
        // The base handler gets its full set of collaborators through the inherited constructor,
        // although both claim methods are replaced by the double.
        claims = std::make_shared<QuestTabTestsClaims>(
            season, tiers, base.claimer, std::make_shared<Quests::QuestClaimingController>(server, cache, logger),
            cache, std::make_shared<HeldResources>(), rewards);
        auto layout = std::make_shared<Badges::DailyQuestLayoutHandler>(configuration);
        auto elements = std::make_shared<Screens::QuestElementFactory>(
            descriptions, states,
            std::make_shared<Quests::QuestProgressProvider>(
                std::vector<std::shared_ptr<IQuestProgressCalculator>>{}, base.seasons,
                std::make_shared<Quests::DefaultQuestProgressCalculator>(cache, base.seasons)),
            badges, rewards);
        // The services are filled by position, so each entry, including the nulls, has to stay in
        // the order in which the struct declares its fields.
        presenter = std::make_shared<QuestTabPresenter>(
            view, season,
            QuestTabPresenter::Services{navigator, nullptr, cache, std::make_shared<HeldResources>(), descriptions,
                                        nullptr, base.clock, advisor, tiers, states, badges, elements, claims,
                                        std::make_shared<NoReward>(), layout, logger});
        // The callback captures the rig's address, so a rig must stay where it was constructed: a
        // copy or a moved one would leave the counter of the first object being updated.
        presenter->UpdateEndChestPoints = [this] { ++endChestUpdates; };
    }

    // Turns ids back into the small quest numbers by trying 0 to 99. An id outside that range is
    // skipped without notice, so new quests in the rig need a number below 100 to appear in the
    // result.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const auto& element : view->shown)
            for (int n = 0; n < 100; ++n)
                if (element.Id == IdOf(n)) ids.push_back(n);
        return ids;
    }
};

TEST(QuestTab, TheListLeadsWithDailyClaimableAndTheFinishAllQuestAndDropsReplacements) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    // Daily: 13 claimable, then 12 (finish-all) before 11; epic: 10, then 14 claimed.
    EXPECT_EQ(rig.ShownIds(), (std::vector<int>{13, 12, 11, 10, 14}));
    // The first display skips the animation, hence "at once".
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"init", "display daily at once"}));
}

TEST(QuestTab, TheOldLayoutListsEpicQuestsOnlyAndHidesTheDailyPart) {
    QuestTabTestsTabRig rig;
    // The presenter already exists here, so the switch has to take effect when the layout is asked
    // and not when it is built.
    rig.configuration->value.EnableOldQuestUI = true;
    rig.presenter->InitNotificationBadges();
    EXPECT_EQ(rig.view->dailyBadges, 0u);
    EXPECT_EQ(rig.view->epicBadges, 2u);
    EXPECT_EQ(rig.view->questBadges, 2u);
    EXPECT_EQ(rig.view->rewardBadges, 1u);
    rig.presenter->Initialize();
    EXPECT_EQ(rig.ShownIds(), (std::vector<int>{10, 14}));
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"init", "display epic at once", "hide daily"}));

    // The same presenter is asked again after the switch is turned back, which shows that the
    // earlier badge sets are replaced and not kept.
    rig.configuration->value.EnableOldQuestUI = false;
    rig.presenter->InitNotificationBadges();
    EXPECT_EQ(rig.view->questBadges, 6u);
    EXPECT_EQ(rig.view->dailyBadges, 3u);
}

TEST(QuestTab, AfterTheSeasonEndOnlyClaimableEpicQuestsAreListed) {
    QuestTabTestsTabRig rig;
    // Each of the three records fails or passes for a different reason: 10 is epic with 5 of 5 and
    // stays, 13 is claimable but daily, and 14 is epic but already claimed.
    rig.cache->SetQuests({Record(90, 10, 5), Record(93, 13, 2), Record(94, 14, 1, true)});
    rig.base.clock->now = At(28);
    rig.presenter->Initialize();
    EXPECT_EQ(rig.view->calls.front(), "init completed");
    EXPECT_EQ(rig.ShownIds(), (std::vector<int>{10}));
}

TEST(QuestTab, OneClaimLocksTheTabMarksOnlyConfirmedIdsAndFiresTheEndChestUpdateTwice) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    // Keeps the claim pending, so the locked state can be checked between the tap and the answer.
    rig.claims->hold = true;
    // A copy, because a refresh overwrites the stored list while the claim is being carried
    // through.
    QuestElement claimable = rig.view->shown.front();
    ASSERT_EQ(claimable.State, QuestState::Claimable);
    claimable.ClaimAction({});
    EXPECT_EQ(rig.claims->single, std::vector<Runtime::Guid>{IdOf(13)});
    EXPECT_FALSE(rig.view->interactable);
    EXPECT_FALSE(rig.view->input);
    EXPECT_TRUE(rig.view->claimFlow);
    // The rest of the claim runs inside this call, so the checks below need no frame step.
    rig.claims->held.SetResult({IdOf(13)});
    EXPECT_EQ(rig.endChestUpdates, 2);
    EXPECT_EQ(rig.view->shown.front().State, QuestState::Claimed);
    EXPECT_TRUE(rig.view->interactable);
    EXPECT_TRUE(rig.view->input);
    EXPECT_FALSE(rig.view->claimFlow);

    // Unconfirmed: the row keeps its state.
    QuestTabTestsTabRig other;
    other.presenter->Initialize();
    // With no hold and an empty confirmation, the whole claim is over when this line returns.
    other.view->shown.front().ClaimAction({});
    EXPECT_EQ(other.view->shown.front().State, QuestState::Claimable);
}

TEST(QuestTab, ClaimAllPassesTheClaimableIdsAndMarksOnlyWhatTheServerConfirmed) {
    QuestTabTestsTabRig rig;
    rig.cache->SetQuests({Record(90, 10, 5), Record(93, 13, 2), Record(94, 14, 1, true)});
    rig.presenter->Initialize();
    // The server confirms 10 but not 13, so a presenter that marked all requested ids would fail
    // the loop below.
    rig.claims->confirm = {IdOf(10)};
    Runtime::Task<void> all = rig.view->claimAll({});
    ASSERT_TRUE(all.IsCompleted());
    ASSERT_EQ(rig.claims->many.size(), 1u);
    // The ids follow the displayed order, daily 13 before epic 10, and not the order of the
    // records.
    EXPECT_EQ(rig.claims->many[0], (std::vector<Runtime::Guid>{IdOf(13), IdOf(10)}));
    for (const auto& element : rig.view->shown) {
        if (element.Id == IdOf(10)) {
            EXPECT_EQ(element.State, QuestState::Claimed);
        }
        if (element.Id == IdOf(13)) {
            EXPECT_EQ(element.State, QuestState::Claimable);
        }
    }

    // Nothing claimable: an empty claim, and the tab reloads.
    QuestTabTestsTabRig none;
    // Progress 0 of the 2 needed leaves quest 13 unclaimable, and no other quest has a record in
    // this set.
    none.cache->SetQuests({Record(93, 13, 0)});
    none.presenter->Initialize();
    Runtime::Task<void> empty = none.view->claimAll({});
    ASSERT_EQ(none.claims->many.size(), 1u);
    EXPECT_TRUE(none.claims->many[0].empty());
    EXPECT_EQ(none.view->calls.back(), "refresh 150");
}

TEST(QuestTab, AClaimThatThrowsLeavesTheTabInteractiveWithInputOnAndIsLogged) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    rig.claims->fail = true;
    rig.view->shown.front().ClaimAction({});
    // The second claim runs on the same tab after the first has failed, so it also exercises the
    // state the first one left behind. Each failure is logged once, which gives the two exceptions
    // expected at the end.
    Runtime::Task<void> all = rig.view->claimAll({});
    EXPECT_TRUE(all.IsCompleted());
    // The failure is absorbed by the presenter: the caller gets a task that completed normally.
    EXPECT_FALSE(all.IsFaulted());
    EXPECT_TRUE(rig.view->interactable);
    EXPECT_TRUE(rig.view->input);
    EXPECT_FALSE(rig.view->claimFlow);
    EXPECT_EQ(rig.logger->Exceptions().size(), 2u);
}

// A claim whose hand-out is canceled (the screen goes with the application) ends there: nothing is
// logged and the tab is not rebuilt under the objects being destroyed.
TEST(QuestTab, AClaimCanceledOnTheWayEndsWithoutRebuildingTheTabOrLogging) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    rig.claims->hold = true;
    rig.view->shown.front().ClaimAction({});
    ASSERT_EQ(rig.claims->single.size(), 1u);
    // Both counts are taken after the claim has started, so only what the cancellation triggers
    // can change them.
    const size_t calls = rig.view->calls.size();
    const int endChestUpdates = rig.endChestUpdates;
    rig.claims->held.SetCanceled();
    EXPECT_EQ(rig.view->calls.size(), calls) << "no refresh after the cancellation";
    EXPECT_EQ(rig.endChestUpdates, endChestUpdates);
    EXPECT_EQ(rig.logger->Exceptions().size(), 0u);
    EXPECT_FALSE(rig.view->claimFlow);
}

TEST(QuestTab, OpeningAFeatureLocksUntilItClosesAndWatchAdRefreshesAgainAFrameLater) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    QuestElement ad;
    for (const auto& element : rig.view->shown)
        if (element.GameActionId == "WatchAd") ad = element;
    // The new records leave out quest 13, the "WatchAd" quest, so it is no longer complete. The
    // refresh rebuilds the rows, and the row has to be looked up again to get the action that
    // belongs to the new state.
    rig.cache->SetQuests({Record(91, 11, 1), Record(94, 14, 1, true)});
    rig.presenter->Refresh(true);
    for (const auto& element : rig.view->shown)
        if (element.GameActionId == "WatchAd") ad = element;
    ad.OpenFeatureAction();
    ASSERT_EQ(rig.view->routines.size(), 1u);
    // The first step opens the feature and the routine then waits on its task, with the tab
    // locked.
    rig.view->Step();
    EXPECT_EQ(rig.ads->opened, 1);
    EXPECT_FALSE(rig.view->interactable);
    EXPECT_FALSE(rig.view->input);
    // Clearing the log here leaves only the refreshes that follow the closing. The next step
    // unlocks the tab and refreshes once; the step after that adds the second refresh.
    rig.view->calls.clear();
    rig.ads->closed.SetResult();
    rig.view->Step();
    EXPECT_TRUE(rig.view->interactable);
    EXPECT_EQ(rig.view->calls, std::vector<std::string>{"refresh 150"});
    rig.view->Step();
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"refresh 150", "refresh 150"}));

    // A feature nobody opens: the advisor tells, nothing locks.
    QuestElement chest = rig.view->shown.front();
    // Of the two "UseSpell" quests only 11 is listed, since 15 is a replacement, so the loop has a
    // single match.
    for (const auto& element : rig.view->shown)
        if (element.GameActionId == "UseSpell") chest = element;
    chest.OpenFeatureAction();
    rig.view->Step();
    ASSERT_EQ(rig.advisor->lines.size(), 1u);
    EXPECT_EQ(rig.advisor->lines[0].key, "Feature-Locked");
    EXPECT_TRUE(rig.view->interactable);
}

TEST(QuestTab, ExpiredDailyQuestsRebuildTheListAndSetTheDailyHeader) {
    QuestTabTestsTabRig rig;
    rig.presenter->Initialize();
    rig.view->calls.clear();
    rig.view->expired.Raise();
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"refresh 150", "header daily"}));
    rig.view->destroyed.Raise();
    // Cleared after the view is gone, so the check covers only the second expiry event.
    rig.view->calls.clear();
    rig.view->expired.Raise();
    EXPECT_TRUE(rig.view->calls.empty()) << "unsubscribed with the view";
}

// Hands out the one advisor it was given on every call, so the factory's presenter and the rig
// share the same object.
class AdvisoryBirds final : public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    explicit AdvisoryBirds(std::shared_ptr<Advisor> advisor) : advisor(std::move(advisor)) {}
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return advisor; }
    std::shared_ptr<Advisor> advisor;
};

TEST(QuestTab, TheFactorysPresenterFillsTheRealViewAndClaimsThroughTheSeasonsHandler) {
    // Declared first and therefore destroyed last, after the presenter and the rig.
    Engine::EngineLoop loop;
    QuestTabTestsTabRig rig;
    Engine::GameObject* tab = Engine::GameObject::Create("QuestTab");
    auto* view = tab->AddComponent<Screens::QuestTabView>();
    Engine::GameObject* container = Engine::GameObject::Create("Container");
    container->Transform()->SetParent(tab->Transform(), false);
    view->m_questContainer = container->AddComponent<Engine::UI::RectTransform>();
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    row->Transform()->SetParent(tab->Transform(), false);
    row->AddComponent<Engine::UI::RectTransform>();
    view->m_questElementWidgetTemplate = row->AddComponent<Screens::QuestElementWidget>();
    // The row serves as a template and is switched off itself; the widgets counted later are those
    // of the five listed quests.
    row->SetActive(false);

    Screens::QuestTabPresenterFactory::Services services;
    // Filled by position as in the rig. The advisor, element factory, claim handler and reward
    // resolver are null here; the element factory is set just below, and the factory's own
    // services supply sources for the others.
    services.Presenter = {rig.navigator,
                          nullptr,
                          rig.cache,
                          std::make_shared<HeldResources>(),
                          rig.descriptions,
                          nullptr,
                          rig.base.clock,
                          nullptr,
                          rig.tiers,
                          rig.states,
                          rig.badges,
                          nullptr,
                          nullptr,
                          nullptr,
                          std::make_shared<Badges::DailyQuestLayoutHandler>(rig.configuration),
                          rig.logger};
    services.Presenter.ElementFactory = std::make_shared<Screens::QuestElementFactory>(
        rig.descriptions, rig.states,
        std::make_shared<Quests::QuestProgressProvider>(
            std::vector<std::shared_ptr<IQuestProgressCalculator>>{}, rig.base.seasons,
            std::make_shared<Quests::DefaultQuestProgressCalculator>(rig.cache, rig.base.seasons)),
        rig.badges, rig.rewards);
    services.ClaimHandlers = std::make_shared<Screens::ClaimHandlerFactory>(
        rig.tiers, rig.base.claimer,
        std::make_shared<Quests::QuestClaimingController>(rig.server, rig.cache, rig.logger), rig.cache,
        std::make_shared<HeldResources>(), rig.rewards);
    services.AdvisoryBirds = std::make_shared<AdvisoryBirds>(rig.advisor);
    services.ClaimableRewards = std::make_shared<Premium>(rig.base);
    // Empty services are rejected in the constructor, and a missing view is rejected in Create,
    // before a presenter exists.
    EXPECT_THROW(Screens::QuestTabPresenterFactory({}), Runtime::ArgumentNullException);
    Screens::QuestTabPresenterFactory factory(services);
    EXPECT_THROW((void)factory.Create(nullptr, rig.season), Runtime::ArgumentNullException);

    std::shared_ptr<QuestTabPresenter> presenter = factory.Create(view, rig.season);
    presenter->Initialize();
    ASSERT_EQ(view->Widgets().size(), 5u);
    EXPECT_EQ(view->Widgets().front()->QuestId(), IdOf(13)) << "the list's order";
    EXPECT_EQ(view->SelectedKind(), SeasonPassQuestKind::Daily);

    // The claim goes through the handler made for the season and gives the real view back.
    Runtime::Task<void> claim = presenter->OnClaimQuestCallBack(rig.season->Quests[3], {});
    // One frame is run before the task is checked, since the real view is driven by the engine
    // loop.
    loop.Step(0.02);
    EXPECT_TRUE(claim.IsCompletedSuccessfully());
    ASSERT_EQ(rig.server->asked.size(), 1u);
    EXPECT_EQ(rig.server->asked[0], std::vector<Runtime::Guid>{IdOf(13)});
    EXPECT_FALSE(view->IsClaimFlowActive);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
