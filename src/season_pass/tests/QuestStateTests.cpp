/*
 * Covers the life of a quest from its state and progress through claiming, rewards, analytics and
 * badges. One rig supplies a fixed clock, a season of blueprints and a player record cache, and
 * the controllers under test read that shared data, so a test sets the cache or moves the clock
 * and then asks again. Claims go to a fake server whose confirmed ids, not the requested ones,
 * decide what is marked and announced. Analytics handlers and badge providers must be initialised
 * before they react, and the tests often raise the events by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/analytics/QuestAnalytics.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/quests/QuestRewards.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Client::Quests::Claim::ButtonSource;
using Quests::QuestState;

// Confirms the claims it is told to; records what was asked.
class QuestStateTestsClaimServer final : public UnusedPassServer {
public:
    // The request is recorded before the refusal is considered, so failed claims show up in the
    // log too. An absent id list is stored as an empty one. The refusal is a faulted task, not an
    // exception thrown at the call, and a successful answer is whatever the test put in the
    // confirm list, regardless of what was asked.
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>> ids,
                                                               Runtime::CancellationToken) override {
        asked.push_back(ids.value_or(std::vector<Runtime::Guid>{}));
        if (refuse)
            return Runtime::FromException<Quests::ClaimQuestResponse>(
                std::make_exception_ptr(std::runtime_error("refused")));
        Quests::ClaimQuestResponse answer;
        answer.ClaimedQuestIds = confirm;
        return Runtime::FromResult(answer);
    }
    std::vector<std::vector<Runtime::Guid>> asked;
    std::vector<Runtime::Guid> confirm;
    bool refuse = false;
};

class QuestStateTestsFeature final : public IOpenableFeature {
public:
    explicit QuestStateTestsFeature(std::string actionId) : m_actionId(std::move(actionId)) {}
    // The comparison is exact and case-sensitive, and one instance covers a single action. Two
    // instances with the same action create the ambiguity that the navigator test needs.
    bool CanHandle(const std::string& actionId) override { return actionId == m_actionId; }
    Runtime::Task<void> OpenAsync() override {
        ++opened;
        return Runtime::CompletedTask();
    }
    int opened = 0;

private:
    std::string m_actionId;
};

// Reports 9 of 6 so that capping at the target becomes visible. Its action is in lower case while
// the blueprint says "WinHatAdventureLevel", so it is found only if the lookup ignores case.
class Calculator final : public IQuestProgressCalculator {
public:
    int32_t GetCurrentProgress(const std::string&) override { return 9; }
    int32_t GetTargetProgress(const std::string&) override { return 6; }
    std::string GetTargetGameAction() override { return "winhatadventurelevel"; }
};

// Wires the real cache, navigator and state controller over fakes. The members depend on those
// declared before them, so their order is also the construction order.
struct QuestStateTestsRig {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons =
        std::make_shared<Blueprints::SeasonalBlueprintProvider>(std::make_shared<NoBlueprintClients>(), clock,
                                                                std::make_shared<FakeDebugLogger>());
    std::shared_ptr<QuestStateTestsClaimServer> server = std::make_shared<QuestStateTestsClaimServer>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // The fake server fills two of the cache's constructor roles, and the same object is used by
    // the claiming tests, so they can steer it through the rig.
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            server, server, seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(clock, seasons,
                                                               std::make_shared<Section<SeasonPassData>>()),
            logger);
    std::shared_ptr<QuestStateTestsFeature> hats = std::make_shared<QuestStateTestsFeature>("UpgradeHats");
    std::shared_ptr<Quests::FeatureNavigator> navigator =
        std::make_shared<Quests::FeatureNavigator>(std::vector<std::shared_ptr<IOpenableFeature>>{hats});
    Quests::QuestStateController states{seasons, cache, navigator, clock};
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));

    QuestStateTestsRig() {
        // The third argument is the target: 5, 5 and 3. The only registered feature handles
        // "UpgradeHats", so quest 10 can be opened, while quests 11 and 12 have no feature to lead
        // to.
        season->Quests = {Quest(10, "UpgradeHats", 5), Quest(11, "OpenChest", 5), Quest(12, "WinHatAdventureLevel", 3)};
        seasons->SetBlueprints({season});
    }
};

TEST(QuestStateControllerTest, StatesFollowClaimedThenClaimableThenLockedThenStarted) {
    struct Case {
        const char* name;
        int quest;
        std::optional<Quests::PlayerSeasonPassQuest> record;
        QuestState expected;
    };
    // The rows fix the precedence. Quest 10 at 5 of 5 with the claimed flag is Claimed, not
    // Claimable. Quest 11 has no feature, yet at 5 of 5 it is Claimable, while at 4 of 5 it is
    // Locked and not NotReached. A record with counter 0 counts as New, just like no record.
    const std::vector<Case> cases = {
        {"no record, openable", 10, std::nullopt, QuestState::New},
        {"no record, no feature", 11, std::nullopt, QuestState::Locked},
        {"counter 0", 10, Record(90, 10, 0), QuestState::New},
        {"counter 1", 10, Record(90, 10, 1), QuestState::NotReached},
        {"at target", 10, Record(90, 10, 5), QuestState::Claimable},
        {"claimed", 10, Record(90, 10, 5, true), QuestState::Claimed},
        {"no feature, started", 11, Record(91, 11, 4), QuestState::Locked},
        {"no feature, at target", 11, Record(91, 11, 5), QuestState::Claimable},
    };
    for (const auto& c : cases) {
        QuestStateTestsRig rig;
        // For the rows without a record the cache still receives one, for quest 99, which is not
        // in the season. This tests a missing record in a filled cache instead of an empty cache.
        rig.cache->SetQuests(c.record ? std::vector<Quests::PlayerSeasonPassQuest>{*c.record}
                                      : std::vector<Quests::PlayerSeasonPassQuest>{Record(80, 99, 0)});
        EXPECT_EQ(rig.states.GetState(IdOf(c.quest)), c.expected) << c.name;
    }
    QuestStateTestsRig rig;
    // An id that no blueprint of the season carries is an error, unlike a known quest without a
    // record, which simply has a state.
    EXPECT_THROW(rig.states.GetState(IdOf(77)), Runtime::InvalidOperationException);
    // This overload takes the record from its caller, so it has to check that both sides name the
    // same quest. Here the record belongs to quest 11 and the blueprint is quest 10.
    auto another = Record(90, 11, 5);
    try {
        (void)rig.states.GetState(rig.season->Quests[0], &another);
        ADD_FAILURE() << "a record of another quest";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(Runtime::MessageOf(error), "You're trying to compare a quest blueprint " + IdOf(10).ToString() +
                                                 " that does not match the player quest " + IdOf(11).ToString());
    }
    // A counter of 6 against a target of 5 still counts as completed, so the comparison is "at
    // least" and not "equal". Completion says nothing about claiming, and a quest with no record
    // answers false instead of throwing.
    rig.cache->SetQuests({Record(90, 10, 6)});
    EXPECT_TRUE(rig.states.IsQuestCompleted(IdOf(10)));
    EXPECT_FALSE(rig.states.IsQuestClaimed(IdOf(10)));
    EXPECT_FALSE(rig.states.IsQuestCompleted(IdOf(11)));
}

TEST(QuestStateControllerTest, TheFeatureQuestionFailsForTwoFeaturesAndOpensTheOnlyOne) {
    QuestStateTestsRig rig;
    ASSERT_TRUE(rig.navigator->OpenFeatureAsync("UpgradeHats").IsCompletedSuccessfully());
    EXPECT_EQ(rig.hats->opened, 1);
    // A missing feature is reported through the returned task, so the call itself does not throw.
    // The stored exception is an aggregate, which is why the message is read from its inner
    // exception.
    auto missing = rig.navigator->OpenFeatureAsync("OpenChest");
    ASSERT_TRUE(missing.IsFaulted());
    try {
        std::rethrow_exception(missing.Exception());
    } catch (const Runtime::AggregateException& error) {
        EXPECT_EQ(Runtime::MessageOf(error.InnerException()), "No feature found for actionId: OpenChest");
    }
    // Two features for one action are already an error when asking whether it can be opened. An
    // action with no feature is a plain false at this point and fails only when it is opened.
    Quests::FeatureNavigator twice{{rig.hats, std::make_shared<QuestStateTestsFeature>("UpgradeHats")}};
    EXPECT_THROW(twice.CanOpenFeature("UpgradeHats"), Runtime::InvalidOperationException);
    EXPECT_FALSE(twice.CanOpenFeature("OpenChest"));
}

TEST(QuestProgressProviderTest, ProgressNeverExceedsTheTargetAndTheCalculatorIsChosenIgnoringCase) {
    QuestStateTestsRig rig;
    rig.cache->SetQuests({Record(90, 10, 7)});
    auto fallback = std::make_shared<Quests::DefaultQuestProgressCalculator>(rig.cache, rig.seasons);
    // Quest 10 has no calculator of its own and falls back to the cached counter: 7 capped at the
    // target 5 gives 5. Quest 12 matches the registered calculator, whose target 6 replaces the
    // blueprint's 3 and caps its progress of 9 at 6.
    Quests::QuestProgressProvider progress{{std::make_shared<Calculator>()}, rig.seasons, fallback};
    EXPECT_EQ(progress.GetQuestCurrentProgress(IdOf(10)), 5) << "7 of 5 shows 5";
    EXPECT_EQ(progress.GetQuestTargetProgress(IdOf(10)), 5);
    EXPECT_EQ(progress.GetQuestCurrentProgress(IdOf(11)), 0) << "no record";
    EXPECT_EQ(progress.GetQuestTargetProgress(IdOf(12)), 6) << "the registered calculator's target";
    EXPECT_EQ(progress.GetQuestCurrentProgress(IdOf(12)), 6);
    try {
        (void)progress.GetQuestTargetProgress(IdOf(77));
        ADD_FAILURE() << "unknown quest";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(Runtime::MessageOf(error), "Cannot find a quest of id " + IdOf(77).ToString());
    }
}

TEST(QuestClaimingControllerTest, OnlyConfirmedCachedQuestsAreMarkedAndAnnounced) {
    QuestStateTestsRig rig;
    rig.cache->SetQuests({Record(90, 10, 5), Record(91, 11, 5)});
    Quests::QuestClaimingController claims{rig.server, rig.cache, rig.logger};
    std::vector<Client::Quests::Claim::ClaimedQuests> announced;
    // The announcement is a callback slot that the test fills before claiming. It captures the
    // local list by reference, so the list must live as long as claims are made.
    claims.QuestClaimed = [&](const auto& claimed) { announced.push_back(claimed); };

    // The confirmation differs from the request in both directions: quest 11 is asked for but not
    // confirmed, and 55 is confirmed though the cache does not hold it. Only quest 10 lies in
    // both, so the result, the claimed flag and the announcement are limited to it.
    rig.server->confirm = {IdOf(10), IdOf(55)};
    auto all = claims.ClaimAsync(std::vector<Runtime::Guid>{IdOf(10), IdOf(11)}, {});
    ASSERT_TRUE(all.IsCompletedSuccessfully()) << "an unknown confirmed id does not fail the claim";
    EXPECT_EQ(all.Result(), std::vector<Runtime::Guid>{IdOf(10)});
    EXPECT_EQ(rig.server->asked.back(), (std::vector<Runtime::Guid>{IdOf(10), IdOf(11)}));
    // Read through the state controller, which shares the cache with the claiming controller, so
    // this shows that the claim was written to the cache and not just returned.
    EXPECT_TRUE(rig.states.GetPlayerQuest(IdOf(10))->Claimed);
    EXPECT_FALSE(rig.states.GetPlayerQuest(IdOf(11))->Claimed) << "not confirmed, not claimed";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].Guids, std::vector<Runtime::Guid>{IdOf(10)});
    EXPECT_EQ(announced[0].ButtonSource, ButtonSource::ClaimAll);
    EXPECT_EQ(rig.logger->Errors().size(), 1u) << "the unknown id is logged";

    rig.server->confirm = {IdOf(11)};
    // The overload decides the reported source: one id means ClaimSingle, a list means ClaimAll,
    // whatever the length of the confirmed list.
    ASSERT_TRUE(claims.ClaimAsync(IdOf(11), {}).IsCompletedSuccessfully());
    EXPECT_EQ(announced.back().ButtonSource, ButtonSource::ClaimSingle);

    rig.server->refuse = true;
    // The server's failure ends up in the returned task. The announcement count stays at the 2
    // made by the earlier claims.
    auto refused = claims.ClaimAsync(IdOf(10), {});
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(announced.size(), 2u) << "a failed claim announces nothing";
    (void)refused.Exception();
}

namespace RewardModels = GameServer::Common::Models::Rewards;

// Maps every reward id to a plain reward of its amount.
class PlainRewards final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(RewardModels::RewardId) override { return true; }
    Tezra::Rewards::RewardPtr CreateReward(RewardModels::RewardId, RewardModels::RewardSource source,
                                           int32_t amount) override {
        // The source is kept so the test can check that rewards are requested on behalf of the
        // season pass. The reward is made as Feathers whatever the id, which lets the test tell
        // mapped rewards from added gems by type alone.
        sources.push_back(source);
        return std::make_shared<Tezra::Rewards::BaseReward>(RewardModels::RewardType::Feathers, amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    std::vector<RewardModels::RewardSource> sources;
};

// Makes the gems it is asked for, without replacements; every other way of making a reward is
// not expected here.
class GemFactory final : public Tezra::Rewards::Testing::FakeRewardFactory,
                         public Tezra::Rewards::IRewardFactoryProvider {
public:
    GemFactory() {
        // Only the entry point that ignores event currency replacements is accepted. A gem bonus
        // requested through another one throws, so the choice of entry point is part of what is
        // tested.
        build = [](const Call& call) -> Tezra::Rewards::RewardPtr {
            if (call.entry != Entry::IgnoringEventCurrencyReplacements) throw Unexpected();
            return std::make_shared<Tezra::Rewards::BaseReward>(call.type, call.amount, "", "", "");
        };
        buildList = [](const std::vector<Tezra::Rewards::RewardData>&, RewardSource) -> Tezra::Rewards::RewardList {
            throw Unexpected();
        };
        merge = [](const Tezra::Rewards::RewardPtr&, const Tezra::Rewards::RewardPtr&) -> Tezra::Rewards::RewardPtr {
            throw Unexpected();
        };
        subtract = [](const Tezra::Rewards::RewardPtr&, int32_t) -> Tezra::Rewards::RewardPtr { throw Unexpected(); };
    }
    // The provider interface hands out shared ownership of this same object, which is taken from
    // the weak pointer below. If that pointer was never set, the result is null.
    std::shared_ptr<Tezra::Rewards::IRewardFactory> Get() override { return self.lock(); }
    void AddRewardMultipliers(std::shared_ptr<Tezra::Rewards::IRewardMultiplierProvider>) override {
        throw Unexpected();
    }
    void RemoveRewardMultipliers(const std::shared_ptr<Tezra::Rewards::IRewardMultiplierProvider>&) override {
        throw Unexpected();
    }
    static std::logic_error Unexpected() { return std::logic_error("not expected"); }

    // Weak because a shared pointer to itself would keep the object alive forever. The test has to
    // assign it after make_shared, since no owning pointer exists yet in the constructor.
    std::weak_ptr<GemFactory> self;
};

TEST(QuestRewardsProviderTest, TheAllDailyQuestsQuestAddsTheSeasonsGemsWhenItHasThem) {
    auto handler = std::make_shared<PlainRewards>();
    auto factory = std::make_shared<GemFactory>();
    factory->self = factory;
    Quests::QuestRewardsProvider rewards{
        std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{handler},
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
        factory};
    auto season = Season(1, At(1), At(28), At(30));
    season->Quests = {Quest(10, "CompleteAllDailyQuests", 3), Quest(11, "OpenChest", 3)};
    season->Quests[0].RewardQuantity.Quantity = 4;
    season->Quests[1].RewardQuantity.Quantity = 2;
    struct Case {
        const char* name;
        int quest;
        int32_t gems;
        std::vector<std::pair<RewardModels::RewardType, int32_t>> expected;
    };
    // Gems need both conditions: the season must have a bonus and the quest must be the
    // all-dailies one. With 20 gems, quest 10 yields 4 Feathers and then 20 HardCurrency, in that
    // order, while quest 11 yields just its 2 Feathers.
    const std::vector<Case> cases = {
        {"no gem bonus", 10, 0, {{RewardModels::RewardType::Feathers, 4}}},
        {"a gem bonus",
         10,
         20,
         {{RewardModels::RewardType::Feathers, 4}, {RewardModels::RewardType::HardCurrency, 20}}},
        {"another quest", 11, 20, {{RewardModels::RewardType::Feathers, 2}}},
    };
    for (const auto& c : cases) {
        // The season is passed on each call, so changing the field between cases is enough and the
        // provider needs no rebuilding.
        season->GemRewardCompleteAllDailyQuests = c.gems;
        std::vector<std::pair<RewardModels::RewardType, int32_t>> got;
        for (const auto& reward : rewards.GetRewards(*season, IdOf(c.quest)))
            got.emplace_back(reward->RewardType(), reward->Amount());
        EXPECT_EQ(got, c.expected) << c.name;
        // This question looks at the season alone, so it is also true in the last case, where the
        // quest itself earns no gems.
        EXPECT_EQ(Quests::QuestRewardsProvider::HasGemRewards(*season), c.gems > 0) << c.name;
    }
    EXPECT_EQ(handler->sources.back(), RewardModels::RewardSource::SeasonPass);
    // One entry after three cases: the factory was asked for gems only in the case that yields
    // them, and with the season pass as the source.
    EXPECT_EQ(factory->Sources(), std::vector<RewardModels::RewardSource>{RewardModels::RewardSource::SeasonPass});
}

// --- quest analytics ---

struct QuestAnalyticsRig {
    QuestStateTestsRig quests;
    std::shared_ptr<AnalyticsLogger> analytics = std::make_shared<AnalyticsLogger>();
    std::shared_ptr<Quests::QuestStateController> states =
        std::make_shared<Quests::QuestStateController>(quests.seasons, quests.cache, quests.navigator, quests.clock);
    std::shared_ptr<Quests::ServerSideQuestProcessor> serverSide = std::make_shared<Quests::ServerSideQuestProcessor>(
        quests.clock, quests.seasons, std::make_shared<Section<SeasonPassData>>());
    // The evaluator list is empty because the tests do not send game actions; they invoke the
    // processor's QuestUpdated callback themselves after arranging the cache.
    std::shared_ptr<Quests::QuestActionProcessor> processor = std::make_shared<Quests::QuestActionProcessor>(
        quests.server, std::vector<std::shared_ptr<IQuestActionEvaluator>>{}, quests.cache, quests.clock,
        quests.seasons, serverSide, quests.logger);
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(quests.seasons, quests.clock);

    QuestAnalyticsRig() {
        // The season was already given to the provider by the inner rig, and this daily quest is
        // added through the shared pointer afterwards. Its creation time is set because it becomes
        // the start time of a server-counted completion.
        quests.season->Quests.push_back(Quest(13, "WatchAd", 2, Blueprints::SeasonPassQuestKind::Daily));
        quests.season->Quests.back().SetCreatedAt(DateTime(2026, 2, 27, 18, 5, 9, Runtime::DateTimeKind::Utc));
    }
    // The events' own fields (the analytics services are not located here).
    std::vector<Sent> Events() const { return analytics->OwnEvents(); }
};

// Builds the expected claim event. The description tells how it was claimed: "button" for a claim
// of a list, "single" for one quest.
Sent Claimed(int quest, const char* kind, const char* description) {
    return {"season_pass_quest_claimed",
            {{"quest_id", IdOf(quest).ToString()}, {"details", kind}, {"description", description}}};
}

// Builds the expected completion event. The start time is text with the month first, so 2 March
// 2026 at half past seven is "03/02/2026 07:30:00".
Sent Completed(int quest, const char* kind, const char* startTime) {
    return {"season_pass_quest_completed",
            {{"quest_id", IdOf(quest).ToString()}, {"details", kind}, {"start_time", startTime}}};
}

TEST(SeasonPassQuestAnalyticsTest, OnlyConfirmedClaimsAreLoggedWithTheButtonThatClaimedThem) {
    QuestAnalyticsRig rig;
    rig.quests.cache->SetQuests({Record(90, 10, 5), Record(91, 11, 5), Record(92, 13, 2)});
    auto claims =
        std::make_shared<Quests::QuestClaimingController>(rig.quests.server, rig.quests.cache, rig.quests.logger);
    Reporting::SeasonPassQuestClaimingEventHandler handler{nullptr,          rig.analytics, rig.quests.seasons,
                                                           rig.quests.cache, rig.states,    claims};
    // Fills the controller's announcement callback, so it has to come before the first claim; a
    // claim made earlier would not be logged.
    handler.Initialize();

    rig.quests.server->confirm = {IdOf(10), IdOf(13)};
    ASSERT_TRUE(
        claims->ClaimAsync(std::vector<Runtime::Guid>{IdOf(10), IdOf(11), IdOf(13)}, {}).IsCompletedSuccessfully());
    rig.quests.server->confirm = {IdOf(11)};
    ASSERT_TRUE(claims->ClaimAsync(IdOf(11), {}).IsCompletedSuccessfully());
    // Quest 11 was part of the first request but not confirmed, so it is missing from the first
    // pair and appears only after its own claim. Events keep the order of the confirmed ids.
    const std::vector<Sent> expected = {Claimed(10, "Epic", "button"), Claimed(13, "Daily", "button"),
                                        Claimed(11, "Epic", "single")};
    EXPECT_EQ(rig.Events(), expected);

    // An announced id that the cache does not show as claimed is not logged; an unknown one raises.
    claims->QuestClaimed({{IdOf(12)}, ButtonSource::ClaimSingle});
    EXPECT_EQ(rig.Events().size(), 3u);
    EXPECT_THROW(claims->QuestClaimed({{IdOf(77)}, ButtonSource::ClaimAll}), Runtime::InvalidOperationException);
    handler.Dispose();
    // Disposing empties the callback, so the controller no longer refers to the handler.
    EXPECT_FALSE(claims->QuestClaimed);
}

TEST(SeasonPassQuestAnalyticsTest, CompletionsAreLoggedAtTheTargetAndMarkTheDailyToastOnce) {
    QuestAnalyticsRig rig;
    auto record = Record(92, 13, 1);
    // The player's record gets its own creation time, 2 March, distinct from the blueprint's 27
    // February. The start time in each later event then reveals which of the two was used.
    record.SetCreatedAt(DateTime(2026, 3, 2, 7, 30, 0, Runtime::DateTimeKind::Utc));
    rig.quests.cache->SetQuests({Record(90, 10, 4), record});
    Reporting::SeasonPassQuestCompletedEventHandler handler{nullptr,          rig.analytics, rig.quests.seasons,
                                                            rig.quests.cache, rig.states,    rig.processor,
                                                            rig.tiers,        rig.serverSide};
    handler.Initialize();

    // The counters are 4 of 5 and 1 of 2. An update alone is not a completion: the handler
    // compares against the target itself.
    rig.processor->QuestUpdated({IdOf(10), IdOf(13)});
    EXPECT_TRUE(rig.Events().empty()) << "both below their targets";
    EXPECT_FALSE(handler.IsDailyQuestCompleted());

    rig.quests.cache->SetQuests({Record(90, 10, 5), Record(92, 13, 2)});
    // Quest 13 is at its target in the cache as well, but it is not named in the update, so it
    // neither produces an event nor marks the toast. The announced ids drive the handler, not a
    // scan of the cache.
    rig.processor->QuestUpdated({IdOf(10)});
    EXPECT_FALSE(handler.IsDailyQuestCompleted()) << "an epic quest does not mark the toast";
    // Copying the earlier record keeps its creation time while the counter moves to the target of
    // 2.
    auto done = record;
    done.CounterValue = 2;
    rig.quests.cache->SetQuests({Record(90, 10, 6), done});
    rig.processor->QuestUpdated({IdOf(13), IdOf(10)});
    // The first entry stems from the previous update and the other two follow the order of the
    // announced ids. Quest 10's records were given no creation time, so their start prints as the
    // zero date.
    const std::vector<Sent> expected = {Completed(10, "Epic", "01/01/0001 00:00:00"),
                                        Completed(13, "Daily", "03/02/2026 07:30:00"),
                                        Completed(10, "Epic", "01/01/0001 00:00:00")};
    EXPECT_EQ(rig.Events(), expected) << "a quest past its target is logged again";
    EXPECT_TRUE(handler.IsDailyQuestCompleted());
    // Reading the flag also clears it, so a caller gets true once per completion and must act on
    // that answer.
    EXPECT_FALSE(handler.IsDailyQuestCompleted()) << "read once";

    // Day 29 lies past the season's end on day 28. The quest is still at its target, so it is the
    // date alone that silences the client-side path.
    rig.quests.clock->now = At(29);
    rig.processor->QuestUpdated({IdOf(10)});
    EXPECT_EQ(rig.Events().size(), 3u) << "nothing client-counted after the season's end";
    // Server-counted completions arrive through a separate callback that is not stopped by the
    // season's end. Although the cached record still says 2 March, the event carries the
    // blueprint's 27 February, and the daily toast is marked here too.
    rig.serverSide->ServerQuestCompleted()({IdOf(13)});
    ASSERT_EQ(rig.Events().size(), 4u) << "server-counted completions still are";
    EXPECT_EQ(rig.Events().back(), Completed(13, "Daily", "02/27/2026 18:05:09")) << "the blueprint's creation time";
    EXPECT_TRUE(handler.IsDailyQuestCompleted());

    // The handler listens to two sources, and disposing must release both callbacks.
    handler.Dispose();
    EXPECT_FALSE(rig.processor->QuestUpdated);
    EXPECT_FALSE(rig.serverSide->ServerQuestCompleted());
}

// --- quest badges ---

class QuestLayout final : public Configuration::ISeasonPassConfigurationProvider {
public:
    // Returns the current contents of the public field, so a test can change the layout after the
    // handler under test was built.
    SeasonPassConfiguration Get() override { return value; }
    SeasonPassConfiguration value;
};

TEST(QuestNotificationBadgeTest, AQuestLightsOnlyWhileActiveAndClaimable) {
    QuestStateTestsRig rig;
    rig.season->Quests[1].EndTime = At(9);  // an expired daily quest is no longer shown
    rig.season->Quests[1].Kind = Blueprints::SeasonPassQuestKind::Daily;
    // Each record isolates one reason: quest 10 is at its target and active, quest 11 is at its
    // target but expired, and quest 12 is active at 1 of 3.
    rig.cache->SetQuests({Record(90, 10, 5), Record(91, 11, 5), Record(92, 12, 1)});
    auto states = std::make_shared<Quests::QuestStateController>(rig.seasons, rig.cache, rig.navigator, rig.clock);
    Badges::QuestNotificationBadgeProvider badges{states, rig.seasons};
    EXPECT_EQ(badges.GetAll(), nullptr) << "nothing before Initialize";
    // Before initialisation the two accessors differ: the full list is simply null, while
    // selecting by kind throws.
    EXPECT_THROW(badges.GetQuestsByKind(Blueprints::SeasonPassQuestKind::Epic), Runtime::InvalidOperationException);
    badges.Initialize();
    // The expired quest gets a badge as well. Expiry is judged when a badge is resolved, not when
    // the list is built.
    ASSERT_EQ(badges.GetAll()->size(), 3u);
    EXPECT_TRUE(badges.Get(IdOf(10))->Resolve()) << "claimable and active";
    EXPECT_FALSE(badges.Get(IdOf(11))->Resolve()) << "claimable but expired";
    EXPECT_FALSE(badges.Get(IdOf(12))->Resolve()) << "not claimable";
    EXPECT_THROW(badges.Get(IdOf(77)), Runtime::InvalidOperationException);

    // Quest 11 was switched to daily above, so quests 10 and 12 remain, in season order.
    const Badges::QuestBadgeSelection epic = badges.GetQuestsByKind(Blueprints::SeasonPassQuestKind::Epic);
    ASSERT_EQ(epic.ToList().size(), 2u);
    EXPECT_EQ(epic.ToList()[1]->QuestId, IdOf(12));

    // A new season: the old list lights nothing, and an earlier selection keeps the old list.
    auto next = Season(2, At(1), At(28), At(30));
    next->Quests = {Quest(20, "UpgradeHats", 1)};
    // The badge for quest 10 can still be fetched after the season changes, because the list is
    // rebuilt only by Initialize. It resolves to false since its quest is not part of the new
    // season.
    rig.seasons->SetBlueprints({next});
    rig.cache->SetQuests({Record(93, 20, 1)});
    EXPECT_FALSE(badges.Get(IdOf(10))->Resolve());
    badges.Initialize();
    EXPECT_TRUE(badges.Get(IdOf(20))->Resolve());
    EXPECT_EQ(epic.ToList().size(), 2u) << "the season and the list it read at the call";
    // A fresh selection sees the single quest of the new season, while the one taken earlier keeps
    // its two.
    EXPECT_EQ(badges.GetQuestsByKind(Blueprints::SeasonPassQuestKind::Epic).ToResolvers().size(), 1u);
}

TEST(DailyQuestLayoutHandlerTest, TheOldLayoutFiltersByKindAndIsReadAtEveryCall) {
    auto configuration = std::make_shared<QuestLayout>();
    Badges::DailyQuestLayoutHandler layout{configuration};
    const std::vector<Blueprints::SeasonPassQuestBlueprint> quests = {
        Quest(1, "WatchAd", 1, Blueprints::SeasonPassQuestKind::Daily), Quest(2, "UpgradeHats", 1),
        Quest(3, "WatchAd", 1, Blueprints::SeasonPassQuestKind::Daily)};
    // With the old layout switched off the epic filter does not filter: the two daily quests pass
    // as well, giving 3.
    EXPECT_EQ(layout.FilterEpicQuest(quests).size(), 3u) << "the current layout passes every quest";
    // Changed through the shared configuration after the handler has already answered once. The
    // next answers must follow it, so the handler may not cache the flag.
    configuration->value.EnableOldQuestUI = true;
    EXPECT_TRUE(layout.IsOldQuestUIEnabled());
    ASSERT_EQ(layout.FilterEpicQuest(quests).size(), 1u);
    const auto daily = layout.FilterDailyQuest(quests);
    // Daily filtering drops quest 2 and keeps the order of the others, so quest 3 comes second.
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[1].Id(), IdOf(3));
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
