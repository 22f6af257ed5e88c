/*
 * Tests the daily quests panel on two levels: the presenter against a recording view, and the
 * shipped view made from its template on a popup stack. PanelRig builds the season, the player's
 * records, the cache, the badges and the presenter's services. Tests change the season or clock
 * first, then call Open, which starts the presenter and steps the routines it gave to the view,
 * and then read what the view recorded. The template tests take the season and services from the
 * same rig but let the factory make the presenter, and run engine frames instead.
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
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/quests/QuestRewards.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/screens/DailyQuestsPanel.h"
#include "season_pass/screens/DailyQuestsPanelView.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/tests/ScreenFakes.h"
#include "social/progress/FeatureTracking.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "engine/Resources.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace ScreenFakes;
using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;
using Screens::DailyQuestsPanelPresenter;
using Screens::QuestElement;

// Records what the presenter tells it and draws nothing. Routines wait in a list until a test
// steps them, so a test can look at the state between two steps.
class PanelView final : public Screens::IDailyQuestsPanelView {
public:
    void StartRoutine(Engine::Routine routine) override { routines.push_back(std::move(routine)); }
    Runtime::CancellationToken DestroyToken() override { return destroyed.Token(); }
    void SetTutorialPointerVisible(bool visible) override { pointer = visible; }
    void SetFinishAllButton(bool visible, bool interactable) override {
        buttonVisible = visible;
        buttonOn = interactable;
    }
    void SetBackButtonEnabled(bool enabled) override { back = enabled; }
    void SetDeviceBackBlocked(bool blocked) override { deviceBackBlocked = blocked; }
    void SetNoQuestsLabelVisible(bool visible) override { noQuestsText = visible; }
    // Stores a copy of the element as it was when added, so later state changes are read from the
    // presenter instead.
    void AddQuestItem(const QuestElement& quest) override { items.push_back(quest); }
    void SetRewardLayout(const std::string& name) override { layout = name; }
    void ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards) override { rewardSlots = rewards.size(); }
    void SetCounterLabel(const std::string& text) override { counter = text; }
    void ArrangeGrid() override { ++arranged; }
    void SetQuestsBadge(Badges::BadgeResolvers resolvers) override { badges = resolvers.size(); }
    void RefreshQuestsBadge() override { ++badgeRefreshes; }
    std::shared_ptr<UI::Components::ITimeLabelPresenter> QuestTimeLeftPresenter() override { return countdown; }
    // Finishes when the test completes `onTop`, which stands for the panel having become the
    // topmost popup. The cancellation token is ignored.
    Runtime::Task<void> WaitUntilOnTopAsync(Runtime::CancellationToken) override {
        ++topWaits;
        return onTop.Task();
    }
    // The advisor, closing and tab calls go into one list, so a test can check their order among
    // each other.
    void HideAdvisor() override { calls.push_back("hide advisor"); }
    void CloseWithTween() override { calls.push_back("close"); }
    void StartTabSwitch(bool toQuests) override { calls.push_back(toQuests ? "tab start quests" : "tab start"); }
    void FinishTabSwitch(bool toQuests) override { calls.push_back(toQuests ? "tab quests" : "tab other"); }

    // Steps every routine started so far, a few frames.
    void Frames(int n) {
        // The size is read again on each pass, so a routine started while another is being stepped
        // gets its first step in the same frame.
        for (int i = 0; i < n; ++i)
            for (size_t r = 0; r < routines.size(); ++r) routines[r].MoveNext();
    }

    std::vector<Engine::Routine> routines;
    Runtime::CancellationTokenSource destroyed;
    std::shared_ptr<Countdown> countdown = std::make_shared<Countdown>();
    Runtime::TaskCompletionSource<void> onTop;
    std::vector<QuestElement> items;
    std::vector<std::string> calls;
    std::string layout;
    std::string counter;
    // Several of these fields start at a value the tests do not expect after opening, such as 99
    // badges, the button on or the no-quests label visible. A presenter that never makes the call
    // therefore fails the check instead of passing by chance.
    size_t rewardSlots = 0;
    size_t badges = 99;
    int badgeRefreshes = 0;
    int arranged = 0;
    int topWaits = 0;
    bool pointer = true;
    bool buttonVisible = false;
    bool buttonOn = true;
    bool back = true;
    bool deviceBackBlocked = false;
    bool noQuestsText = true;
};

// Hands out a copy of `value` on each call, so a change to it is seen by the next Get and not by a
// configuration already taken.
class DailyQuestsPanelTestsConfigured final : public Configuration::ISeasonPassConfigurationProvider {
public:
    SeasonPassConfiguration Get() override { return value; }
    SeasonPassConfiguration value;
};

// Replaces the single claim alone, so claiming through it asks no server, updates no tiers and
// hands out no rewards. `confirm` is returned as it stands: empty, as it starts, it means the
// server confirmed nothing.
class DailyQuestsPanelTestsClaims final : public Screens::ClaimHandler {
public:
    using ClaimHandler::ClaimHandler;
    Runtime::Task<std::vector<Runtime::Guid>> ClaimQuestAsync(Runtime::Guid id, Runtime::CancellationToken) override {
        single.push_back(id);
        // The failure comes back as a faulted task and is not thrown from the call, so the
        // presenter meets it where it awaits the claim.
        if (fail)
            return Runtime::FromException<std::vector<Runtime::Guid>>(
                std::make_exception_ptr(Runtime::InvalidOperationException("claim failed")));
        return Runtime::FromResult(confirm);
    }
    std::vector<Runtime::Guid> single;
    std::vector<Runtime::Guid> confirm;
    bool fail = false;
};

// Keeps the sub-features alone, because the panel reports its quests tab as one.
class DailyQuestsPanelTestsTracking final : public Social::IFeatureAccessTrackingService {
public:
    void FeatureAccessed(const Analytics::FeatureType&) override {}
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override {
        subFeatures.push_back(feature.ToString());
    }
    void FeatureExited() override {}
    std::vector<std::string> subFeatures;
};

// Lies just below 21, where the ordinary daily quests start, so the rig can add any number of
// those without a clash until it reaches the epic quest 40.
constexpr int FINISH_ALL = 20;

// Daily quests 21.. (count 2 each) and the finish-all quest 20, listed first in the blueprint.
struct PanelRig {
    // Declaration order is construction order here: the cache needs the server and logger, the
    // states need the cache and navigator, and the badges need the states. Members that also
    // depend on the season's quests, such as `claims` and `presenter`, are left empty and filled
    // in the constructor.
    AnalyticsRig base;
    std::shared_ptr<ClaimServer> server = std::make_shared<ClaimServer>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            server, server, base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons,
                                                               std::make_shared<Section<SeasonPassData>>()),
            logger);
    std::shared_ptr<Quests::FeatureNavigator> navigator =
        std::make_shared<Quests::FeatureNavigator>(std::vector<std::shared_ptr<IOpenableFeature>>{});
    std::shared_ptr<Quests::QuestStateController> states =
        std::make_shared<Quests::QuestStateController>(base.seasons, cache, navigator, base.clock);
    std::shared_ptr<Badges::QuestNotificationBadgeProvider> badges =
        std::make_shared<Badges::QuestNotificationBadgeProvider>(states, base.seasons);
    std::shared_ptr<DailyQuestsPanelTestsConfigured> configuration =
        std::make_shared<DailyQuestsPanelTestsConfigured>();
    std::shared_ptr<TierScores> tiers = std::make_shared<TierScores>(base.seasons, base.clock);
    std::shared_ptr<Quests::QuestRewardsProvider> rewards = std::make_shared<Quests::QuestRewardsProvider>(
        std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{std::make_shared<AnyRewards>()},
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
        std::make_shared<RewardTesting::FactoryProvider>(RewardTesting::RecordingRewardFactory()));
    std::shared_ptr<Quests::QuestDescriptionLocalizer> descriptions =
        std::make_shared<Quests::QuestDescriptionLocalizer>(std::make_shared<UI::Tests::TableLocalization>(), nullptr,
                                                            nullptr, nullptr, logger);
    std::shared_ptr<DailyQuestsPanelTestsClaims> claims;
    std::shared_ptr<DailyQuestsPanelTestsTracking> tracking = std::make_shared<DailyQuestsPanelTestsTracking>();
    std::shared_ptr<PanelView> view = std::make_shared<PanelView>();
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    // Kept as a member so that the template tests can give the same services to the factory.
    DailyQuestsPanelPresenter::Services services;
    std::shared_ptr<DailyQuestsPanelPresenter> presenter;
    int claimedEvents = 0;
    Runtime::Connection claimedConnection;

    // `records` are (quest, counter, claimed) of the player.
    PanelRig(int dailyQuests, std::vector<std::tuple<int, int, bool>> records, bool withFinishAll = true) {
        // The finish-all quest needs a count of 1 and goes in first, so a panel that merely kept
        // the blueprint's order would show it at the top of the list.
        if (withFinishAll)
            season->Quests.push_back(Quest(FINISH_ALL, "CompleteAllDailyQuests", 1, SeasonPassQuestKind::Daily));
        for (int i = 0; i < dailyQuests; ++i)
            season->Quests.push_back(Quest(21 + i, "UseSpell", 2, SeasonPassQuestKind::Daily));
        // One finished or unfinished epic quest is in reach of all tests, to show that quests of
        // another kind stay out of the list and the badge.
        season->Quests.push_back(Quest(40, "UpgradeHats", 2, SeasonPassQuestKind::Epic));
        for (auto& quest : season->Quests) quest.RewardQuantity.Quantity = 10;
        base.seasons->SetBlueprints({season});
        std::vector<Quests::PlayerSeasonPassQuest> cached;
        int recordId = 60;
        // Record ids run from 60 in the order given, apart from the quest ids: {21, ...}, {22,
        // ...} become records 60 and 61. A quest without an entry has no record at all.
        for (auto [quest, counter, claimed] : records) cached.push_back(Record(recordId++, quest, counter, claimed));
        cache->SetQuests(cached);
        // Builds the badge list from the blueprints set above. A quest added to the season
        // afterwards is unknown to it, which one test uses to make the population fail.
        badges->Initialize();
        configuration->value.EnableOldQuestUI = true;
        claims = std::make_shared<DailyQuestsPanelTestsClaims>(
            season, tiers, base.claimer, std::make_shared<Quests::QuestClaimingController>(server, cache, logger),
            cache, std::make_shared<HeldResources>(), rewards);
        auto elements = std::make_shared<Screens::QuestElementFactory>(
            descriptions, states,
            std::make_shared<Quests::QuestProgressProvider>(
                std::vector<std::shared_ptr<IQuestProgressCalculator>>{}, base.seasons,
                std::make_shared<Quests::DefaultQuestProgressCalculator>(cache, base.seasons)),
            badges, rewards);
        // The values are matched to the fields of Services by position, so a new or moved field
        // there has to be followed here.
        services = DailyQuestsPanelPresenter::Services{
            cache,  states,   std::make_shared<Badges::DailyQuestLayoutHandler>(configuration),
            tiers,  elements, rewards,
            claims, badges,   tracking,
            logger};
        // The presenter is made but not started, which leaves a test free to change the season,
        // clock or claims before Open.
        presenter = std::make_shared<DailyQuestsPanelPresenter>(view, season, services);
        // The handler captures `this`, so a rig has to stay where it was built; tests pass it on
        // by reference or pointer.
        claimedConnection = presenter->QuestClaimed().Subscribe([this] { ++claimedEvents; });
    }

    // Init leaves the population to routines, and three rounds of steps are enough to finish it,
    // so tests can read the view right after this call.
    void Open() {
        presenter->Init();
        view->Frames(3);
    }

    // Turns ids back into quest numbers by trying IdOf on 0 to 99. A quest numbered 100 or higher
    // would be left out of the result without notice.
    std::vector<int> ItemIds() const {
        std::vector<int> ids;
        for (const auto& element : view->items)
            for (int n = 0; n < 100; ++n)
                if (element.Id == IdOf(n)) ids.push_back(n);
        return ids;
    }
};

// The season has daily quests 21 to 28, and the list stops at 26; the finish-all quest takes none
// of the six places. The badge is not cut in the same way: its nine resolvers are the eight daily
// quests and the finish-all one.
TEST(DailyQuestsPanel, ListsAtMostSixItemsWithoutTheFinishAllQuestAndShowsItsRewards) {
    // Eight daily quests and the finish-all one, which the blueprint lists first but the panel puts last.
    PanelRig rig(8, {});
    rig.Open();
    EXPECT_EQ(rig.ItemIds(), (std::vector<int>{21, 22, 23, 24, 25, 26}));
    ASSERT_TRUE(rig.presenter->FinishAllQuest());
    EXPECT_EQ(rig.presenter->FinishAllQuest()->Id, IdOf(FINISH_ALL));
    // The finish-all quest has its own reward of quantity 10 and no gems, so there is one reward
    // and one slot.
    EXPECT_EQ(rig.view->layout, "OneReward");
    EXPECT_EQ(rig.view->rewardSlots, 1u);
    EXPECT_FALSE(rig.view->noQuestsText);
    // The total is the number of listed items, 6, and not the eight daily quests of the season.
    EXPECT_EQ(rig.view->counter, "0/6");
    EXPECT_FALSE(rig.view->buttonOn);
    EXPECT_TRUE(rig.view->buttonVisible);
    EXPECT_EQ(rig.view->countdown->key, "Daily-Quest-Time-Remaining");
    EXPECT_EQ(rig.view->countdown->ends, (std::vector<DateTime>{At(28)}));
    EXPECT_EQ(rig.view->arranged, 1);
    // Daily resolvers only (the epic quest is left out), the quests tab reported once.
    EXPECT_EQ(rig.view->badges, 9u);
    EXPECT_EQ(rig.tracking->subFeatures, (std::vector<std::string>{"DailyQuests"}));
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"tab start quests", "tab quests"}));
}

TEST(DailyQuestsPanel, TwoOrMoreRewardsTakeTheTwoRewardsLayout) {
    PanelRig rig(2, {});
    // The gems come on top of the quest's own reward, which makes two. They are set before Open
    // because the rewards are read while the panel is populated.
    rig.season->GemRewardCompleteAllDailyQuests = 5;
    rig.Open();
    EXPECT_EQ(rig.view->layout, "TwoRewards");
    EXPECT_EQ(rig.view->rewardSlots, 2u);
}

TEST(DailyQuestsPanel, WithoutAFinishAllQuestOrAfterTheSeasonNothingIsListed) {
    // Three daily quests are in the season, yet without the finish-all quest none of them is
    // listed.
    PanelRig noFinishAll(3, {}, false);
    noFinishAll.Open();
    PanelRig ended(3, {});
    // The quests outlive the season here, so only the season's end keeps them off.
    for (auto& quest : ended.season->Quests) quest.EndTime = At(30);
    // Day 29 lies after the season's end on day 28 and before the quests' end on day 30.
    ended.base.clock->now = At(29);
    ended.Open();
    // A quest without an end time is never active, so its finish-all quest is not found either.
    PanelRig noEnd(3, {});
    for (auto& quest : noEnd.season->Quests)
        if (quest.GameActionId == "CompleteAllDailyQuests") quest.EndTime.reset();
    noEnd.Open();
    // All three rigs must end in the same empty state with nothing logged: having no quests to
    // show is a normal result, unlike the failure in the next test.
    for (PanelRig* rig : {&noFinishAll, &ended, &noEnd}) {
        EXPECT_TRUE(rig->view->items.empty());
        EXPECT_TRUE(rig->view->noQuestsText);
        EXPECT_FALSE(rig->view->buttonOn);
        EXPECT_TRUE(rig->view->countdown->ends.empty());
        EXPECT_TRUE(rig->view->counter.empty());
        EXPECT_EQ(rig->logger->Exceptions().size(), 0u);
    }
}

TEST(DailyQuestsPanel, AQuestTheBadgesDoNotKnowFailsThePopulationWhichIsLoggedAndListsNothing) {
    PanelRig rig(2, {});
    // Added after the badge list was built: making its element fails.
    rig.season->Quests.push_back(Quest(30, "UseSpell", 2, SeasonPassQuestKind::Daily));
    // Gives the seasons provider the changed season again, while the badges keep the list they
    // built in the rig's constructor.
    rig.base.seasons->SetBlueprints({rig.season});
    rig.Open();
    EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
    // Quests 21 and 22 come before the unknown quest 30 and could be made, but they must not reach
    // the view, so items are added only once all elements exist.
    EXPECT_TRUE(rig.view->items.empty()) << "nothing half built";
    EXPECT_TRUE(rig.view->noQuestsText);
    EXPECT_FALSE(rig.view->buttonOn);
    EXPECT_TRUE(rig.view->countdown->ends.empty());
}

TEST(DailyQuestsPanel, TheCounterCountsClaimableAndClaimedItemsAndTheButtonWaitsForAll) {
    // 21 claimable, 22 claimed, 23 started; 24 and 25 untouched; the finish-all quest claimable.
    PanelRig some(5, {{21, 2, false}, {22, 2, true}, {23, 1, false}, {FINISH_ALL, 1, false}});
    some.Open();
    // Quest 21 is claimable and 22 claimed, which makes 2; quest 23 stands at 1 of 2 and does not
    // count. The finish-all quest is claimable but is not an item, so it is in neither number.
    EXPECT_EQ(some.view->counter, "2/5");
    EXPECT_FALSE(some.view->buttonOn);

    PanelRig all(2, {{21, 2, false}, {22, 2, true}, {FINISH_ALL, 1, false}});
    all.Open();
    EXPECT_EQ(all.view->counter, "2/2");
    EXPECT_TRUE(all.view->buttonOn);

    // The items are finished as in the rig before, but the finish-all quest has no progress. The
    // button therefore needs both: all items finished and the finish-all quest claimable.
    PanelRig notYet(2, {{21, 2, false}, {22, 2, true}});
    notYet.Open();
    EXPECT_EQ(notYet.view->counter, "2/2");
    EXPECT_FALSE(notYet.view->buttonOn);
}

TEST(DailyQuestsPanel, ClaimingTheFinishAllQuestMarksItOnlyWhenTheServerConfirmsIt) {
    // `events` serves for two counts, the claimed signals and the additional badge refreshes,
    // which have to go together.
    struct Case {
        const char* name;
        bool fail;
        bool confirm;
        QuestState expected;
        int events;
    };
    // An unconfirmed claim still raises the signal and refreshes the badge, because the server
    // call itself succeeded; a failed call does neither.
    for (const Case& c : {Case{"confirmed", false, true, QuestState::Claimed, 1},
                          Case{"not confirmed", false, false, QuestState::Claimable, 1},
                          Case{"failed", true, false, QuestState::Claimable, 0}}) {
        SCOPED_TRACE(c.name);
        // The one item is already claimed and the finish-all quest is claimable, so the button is
        // on before the press in all three cases.
        PanelRig rig(1, {{21, 2, true}, {FINISH_ALL, 1, false}});
        rig.Open();
        // Tutorial mode is switched on to show how it ends: a claim that came back ends it,
        // confirmed or not, and a failed one leaves it on.
        rig.presenter->SetInTutorialMode(true);
        EXPECT_TRUE(rig.view->buttonOn);
        rig.claims->fail = c.fail;
        if (c.confirm) rig.claims->confirm = {IdOf(FINISH_ALL)};
        // Opening may already have refreshed the badge, so the check below compares with this
        // count and not with zero.
        int refreshes = rig.view->badgeRefreshes;
        auto claiming = rig.presenter->ClaimFinishAllAsync();
        // Holds for the failed case too: the presenter catches and logs the error, and its caller
        // sees a task that ended normally.
        ASSERT_TRUE(claiming.IsCompletedSuccessfully());
        EXPECT_EQ(rig.claims->single, (std::vector<Runtime::Guid>{IdOf(FINISH_ALL)}));
        EXPECT_EQ(rig.presenter->FinishAllQuest()->State, c.expected);
        EXPECT_EQ(rig.claimedEvents, c.events);
        EXPECT_EQ(rig.view->badgeRefreshes, refreshes + c.events);
        EXPECT_EQ(rig.presenter->IsTutorialActive(), c.fail);
        EXPECT_EQ(rig.logger->Exceptions().size(), c.fail ? 1u : 0u);
        // Claimed, failed or still claimable on the server's word: the button is off after a press
        // unless the quest is still claimable with every item finished.
        EXPECT_EQ(rig.view->buttonOn, !c.fail && !c.confirm);
    }
}

TEST(DailyQuestsPanel, TheCountdownClosesThePanelOnlyOnceItIsOnTop) {
    PanelRig rig(2, {});
    rig.Open();
    ASSERT_TRUE(rig.view->countdown->expired);
    // Calls the expiry handler by hand, so no time has to pass. The panel then waits to be on top,
    // and until then neither hides the advisor nor closes.
    rig.view->countdown->expired();
    rig.view->Frames(3);
    EXPECT_EQ(rig.view->topWaits, 1);
    EXPECT_EQ(rig.view->calls.size(), 2u);  // only the tab switch so far
    rig.view->onTop.SetResult();
    rig.view->Frames(1);
    // The advisor is hidden before the panel closes.
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"tab start quests", "tab quests", "hide advisor", "close"}));
    rig.presenter->TearDown();
    EXPECT_EQ(rig.view->countdown->stops, 1);
}

// Tutorial mode blocks two ways out, the panel's own back button and the device's back key, and
// leaving the mode must give both back.
TEST(DailyQuestsPanel, TutorialModeTakesTheBackButtonsAway) {
    PanelRig rig(1, {});
    rig.Open();
    rig.presenter->SetInTutorialMode(true);
    EXPECT_TRUE(rig.view->pointer);
    EXPECT_FALSE(rig.view->back);
    EXPECT_TRUE(rig.view->deviceBackBlocked);
    rig.presenter->SetInTutorialMode(false);
    EXPECT_FALSE(rig.view->pointer);
    EXPECT_TRUE(rig.view->back);
    EXPECT_FALSE(rig.view->deviceBackBlocked);
}

TEST(DailyQuestsPanel, TheNotificationShowsItsBadgeForClaimableDailyQuestsOnly) {
    // 21 claimable (daily), 40 claimable (epic): only the daily one counts.
    PanelRig daily(1, {{21, 2, false}, {40, 2, false}});
    // Quest 21 stands at 1 of 2 here, so the epic quest 40 is the one claimable quest and must not
    // light the badge.
    PanelRig epicOnly(1, {{21, 1, false}, {40, 2, false}});
    Engine::EngineLoop loop;
    std::vector<std::pair<PanelRig*, bool>> cases{{&daily, true}, {&epicOnly, false}};
    for (auto [rig, shown] : cases) {
        SCOPED_TRACE(shown ? "daily" : "epic only");
        Engine::GameObject* object = Engine::GameObject::Create("Notification");
        Engine::GameObject* badge = Engine::GameObject::Create("Badge");
        badge->Transform()->SetParent(object->Transform(), false);
        auto* widget = object->AddComponent<Badges::NotificationBadgeWidget>();
        widget->m_badge = badge;
        auto* notification = object->AddComponent<Screens::GUISeasonPassNotification>();
        // The widget and provider are both set before the loop's first step, after which the badge
        // is read.
        notification->notificationBadgeWidget = widget;
        notification->SetBadgeProvider(rig->badges);
        loop.Step(0.05);
        EXPECT_EQ(badge->ActiveSelf(), shown);
        // Every daily quest claimed since (the finish-all one too): the refresh puts the badge out.
        // (The cache merges by record id; the rig numbers records from 60.)
        rig->cache->SetQuests({Record(60, 21, 2, true), Record(70, FINISH_ALL, 1, true)});
        // Record 60 has replaced that of quest 21, and 70, an id not used before, has added one
        // for the finish-all quest. In the epic-only rig quest 40 is still claimable, and the
        // badge stays off all the same.
        notification->UpdateSeasonPassNotificationBadge();
        EXPECT_FALSE(badge->ActiveSelf());
        Engine::GameObject::Destroy(object);
    }
}

// The shipped panel, made from its template by the factory on a running popup stack.
class DailyQuestsPanelTemplate : public UI::Tests::UICoreTest {
protected:
    // The scene components are registered and the resource root is set before a test asks the
    // factory for the panel, which is made from a template among the assets.
    DailyQuestsPanelTemplate() {
        UI::RegisterUISceneComponents();
        Screens::RegisterDailyQuestsPanelSceneComponents();
        core->Initialize();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
    }
    // The service locator is shared beyond this fixture, so the core is taken out of it and a
    // later test does not find the old one.
    ~DailyQuestsPanelTemplate() override { ::ServiceLocator<UI::UICore>::SetService(nullptr); }

    // The presenter callback holds the rig by reference, so the rig must outlive its use. It reads
    // the season and services when called, which means changes made to the rig before Create still
    // count. The rig's own presenter with its recording view is not started in these tests.
    std::shared_ptr<Screens::DailyQuestsPanelFactory> Factory(PanelRig& rig) {
        Screens::DailyQuestsPanelFactory::Services services;
        services.PopupStack = std::make_shared<UI::PopupStackAdapter>(core->PopupStack());
        services.Presenter = [&rig] { return Screens::DailyQuestsPanelFactory::Opening{rig.season, rig.services}; };
        services.TimeLabels = std::make_shared<UI::Components::TimeLabelPresenterFactory>(
            rig.base.clock, std::make_shared<UI::Tests::TableLocalization>());
        services.Advisor = [this] { return advisor; };
        return std::make_shared<Screens::DailyQuestsPanelFactory>(std::move(services));
    }
    // A missing object counts as not active, so callers can pass a reference's Get without a null
    // check.
    static bool Active(const Engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
};

TEST_F(DailyQuestsPanelTemplate, TheFactoryOpensThePanelWithItsItemsAndGoingBackClosesIt) {
    // 21 claimable, 22 claimed, 23 untouched: three items, two of them finished.
    PanelRig rig(3, {{21, 2, false}, {22, 2, true}, {FINISH_ALL, 1, false}});
    // The factory is a temporary and is gone after this statement; the test's panel has to work
    // without it.
    std::shared_ptr<DailyQuestsPanelPresenter> presenter = Factory(rig)->Create();
    ASSERT_NE(presenter, nullptr);
    Run(60);
    auto* view = Engine::Object::FindObjectOfType<Screens::GUISeasonPassDailyQuests>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GameObject()->ActiveSelf()) << "shown";
    EXPECT_EQ(view->Presenter(), presenter.get());

    ASSERT_EQ(view->QuestItems().size(), 3u);
    for (const auto& item : view->QuestItems()) {
        ASSERT_NE(item.Get(), nullptr);
        EXPECT_TRUE(Active(item->GameObject()));
        EXPECT_EQ(item->Transform()->Parent(), view->m_questItemContainer.Get());
    }
    // The items are made from this template, which sits in the scene itself and would show up as a
    // fourth item if it were active.
    EXPECT_FALSE(Active(view->m_questItemTemplate->GameObject())) << "the template stays hidden";
    EXPECT_FALSE(Active(view->m_noDailyQuestsLabel->GameObject()));
    EXPECT_EQ(view->m_finishAllCounterLabel->Text(), "2/3");
    EXPECT_TRUE(Active(view->m_finishAllButton->GameObject()));
    // The finish-all quest is claimable, but quest 23 is untouched, so the button is shown and
    // disabled.
    EXPECT_FALSE(view->m_finishAllButton->IsEnabled()) << "one item is not finished";
    EXPECT_EQ(view->layoutSwitcher->ActiveLayout(), "OneReward");
    EXPECT_FALSE(Active(view->m_tutorialPointer.Get()));
    EXPECT_TRUE(Active(view->m_questsTab.Get()));
    EXPECT_TRUE(view->m_questTimeLeftLabel->GameObject()->ActiveSelf());

    // The same key is pressed twice, first in tutorial mode and then outside it, so the first
    // press failing to close the panel is due to the mode and not to the key.
    presenter->SetInTutorialMode(true);
    EXPECT_TRUE(Active(view->m_tutorialPointer.Get()));
    PressBack();
    Run(5);
    ASSERT_NE(Engine::Object::FindObjectOfType<Screens::GUISeasonPassDailyQuests>(true), nullptr)
        << "the back key is blocked in tutorial mode";
    presenter->SetInTutorialMode(false);

    PressBack();
    // Far more frames than after the blocked press, because this time the panel has to close
    // completely and its object has to be gone.
    Run(120);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Screens::GUISeasonPassDailyQuests>(true), nullptr) << "closed";
    EXPECT_GE(advisor->hides, 1) << "going back hides the advisor";
}

TEST_F(DailyQuestsPanelTemplate, AFinishedListTurnsTheButtonOnAndTwoRewardsFillBothSlots) {
    PanelRig rig(2, {{21, 2, false}, {22, 2, true}, {FINISH_ALL, 1, false}});
    // Adds a second reward to the quest's own, so the shipped layout has to switch and fill two
    // slots.
    rig.season->GemRewardCompleteAllDailyQuests = 5;
    std::shared_ptr<DailyQuestsPanelPresenter> presenter = Factory(rig)->Create();
    Run(60);
    auto* view = Engine::Object::FindObjectOfType<Screens::GUISeasonPassDailyQuests>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_finishAllCounterLabel->Text(), "2/2");
    EXPECT_TRUE(view->m_finishAllButton->IsEnabled());
    EXPECT_EQ(view->layoutSwitcher->ActiveLayout(), "TwoRewards");
    EXPECT_EQ(view->m_finishAllQuestaRewardContainer.size(), 2u) << "a slot for each reward";
    view->GameObject()->GetComponent<UI::IPopupView>()->Back();
    Run(5);
}

TEST_F(DailyQuestsPanelTemplate, WithoutACurrentSeasonNothingIsMade) {
    Screens::DailyQuestsPanelFactory::Services services;
    services.PopupStack = std::make_shared<UI::PopupStackAdapter>(core->PopupStack());
    // The return type is written out because the body only throws, and the compiler would
    // otherwise deduce void. The time labels and the advisor are left unset, as creation has to
    // stop before it needs them.
    services.Presenter = []() -> Screens::DailyQuestsPanelFactory::Opening {
        throw Runtime::InvalidOperationException("no season");
    };
    Screens::DailyQuestsPanelFactory factory(std::move(services));
    // The callback's exception reaches the caller of Create, and a few frames later there must
    // still be no panel in the scene.
    EXPECT_THROW(factory.Create(), Runtime::InvalidOperationException);
    Run(5);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Screens::GUISeasonPassDailyQuests>(true), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
