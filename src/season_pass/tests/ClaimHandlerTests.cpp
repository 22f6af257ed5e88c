/*
 * Checks a quest claim from the server call through the tier update to the reward handout.
 * ClaimRig joins the real claim handler, claiming controller and quest cache to fakes that record
 * what reaches them, and the tests read those records afterwards. The fakes answer at once, so
 * claims are expected to be complete on return and no loop is stepped. What the server confirms is
 * set through `confirm`: left unset, the first test gets back the id it asked for, while an empty
 * list confirms nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rewards/mapping/RewardMapper.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestRewards.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/screens/QuestElements.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using ScreenFakes::AnyRewards;
using ScreenFakes::ClaimServer;
using ScreenFakes::TierScores;
namespace RewardModels = GameServer::Common::Models::Rewards;

// Members are built in the order they are declared, and the initializers of `cache` and `tiers`
// use `base`, `server` and `logger`, so those three have to stay above them.
struct ClaimRig {
    AnalyticsRig base;
    std::shared_ptr<ClaimServer> server = std::make_shared<ClaimServer>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // One ClaimServer fills two of the cache's parameters, so what a test sets on `server` holds
    // for both roles.
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            server, server, base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons,
                                                               std::make_shared<Section<SeasonPassData>>()),
            logger);
    std::shared_ptr<TierScores> tiers = std::make_shared<TierScores>(base.seasons, base.clock);
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    std::shared_ptr<Screens::ClaimHandler> handler;

    ClaimRig() {
        // The two quests get different reward quantities, 4 and 7, so the amount in a handout
        // tells which quest it came from.
        season->Quests = {Quest(10, "OpenChest", 3), Quest(11, "UpgradeHats", 2)};
        season->Quests[0].RewardQuantity.Quantity = 4;
        season->Quests[1].RewardQuantity.Quantity = 7;
        season->Tiers.resize(3);
        // A threshold counts the points of its own tier, not a running total: 150 points use up
        // the first 100 and leave 50 in the second tier, which is index 1.
        for (int i = 0; i < 3; ++i) {
            season->Tiers[i].TierNumber = i + 1;
            season->Tiers[i].SeasonTierPointThreshold = 100;
        }
        base.seasons->SetBlueprints({season});
        // The counters equal the needed counts of quests 10 and 11, so both are finished. Quest 12
        // has a record but is not in the season, which the missing-id test relies on.
        cache->SetQuests({Record(90, 10, 3), Record(91, 11, 2), Record(92, 12, 1)});
        auto factory = RewardTesting::RecordingRewardFactory();
        handler = std::make_shared<Screens::ClaimHandler>(
            season, tiers, base.claimer, std::make_shared<Quests::QuestClaimingController>(server, cache, logger),
            cache, std::make_shared<HeldResources>(),
            std::make_shared<Quests::QuestRewardsProvider>(
                std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
                    std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{
                        std::make_shared<AnyRewards>()},
                    std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
                std::make_shared<RewardTesting::FactoryProvider>(factory)));
    }
};

// Keeps the order of the handout, so comparing the result also checks the order of the quests.
std::vector<Runtime::Guid> IdsOf(const EndChest::QuestRewards& rewards) {
    std::vector<Runtime::Guid> ids;
    for (const auto& entry : rewards) ids.push_back(entry.first);
    return ids;
}

TEST(ClaimHandler, OneClaimUpdatesTheMilestoneFromTheScoreBeforeAndHandsOutTheQuestsRewards) {
    ClaimRig rig;
    Runtime::Task<std::vector<Runtime::Guid>> claimed = rig.handler->ClaimQuestAsync(IdOf(10), {});
    ASSERT_TRUE(claimed.IsCompleted());
    EXPECT_EQ(claimed.Result(), std::vector<Runtime::Guid>{IdOf(10)});
    // 150 points before: tier index 1 of thresholds 100, 100, 100; 260 after the claim.
    EXPECT_EQ(rig.tiers->updates, (std::vector<std::pair<int64_t, int32_t>>{{260, 1}}));
    ASSERT_EQ(rig.base.claimer->questHandouts.size(), 1u);
    const auto& handout = rig.base.claimer->questHandouts[0];
    EXPECT_EQ(IdsOf(handout.rewards), std::vector<Runtime::Guid>{IdOf(10)});
    ASSERT_EQ(handout.rewards[0].second.size(), 1u);
    EXPECT_EQ(handout.rewards[0].second[0]->Amount(), 4);
    // The handout carries the score from before the claim, 150 points at tier index 1, and not the
    // 260 given to the tier update.
    EXPECT_EQ(handout.points, 150);
    EXPECT_EQ(handout.tier, 1);
}

TEST(ClaimHandler, AnIdMissingFromTheSeasonOrUnconfirmedIsClaimedAndCountedWithoutAHandout) {
    ClaimRig rig;
    // The id is known to the cache but not to the season: the server is still asked and the tiers
    // are still updated, and only the handout is dropped.
    Runtime::Task<std::vector<Runtime::Guid>> missing = rig.handler->ClaimQuestAsync(IdOf(12), {});
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(rig.server->asked, (std::vector<std::vector<Runtime::Guid>>{{IdOf(12)}}));
    EXPECT_EQ(rig.tiers->updates.size(), 1u);
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());

    // An empty list, unlike an unset one, makes the server confirm nothing, so the claim succeeds
    // with an empty result.
    rig.server->confirm = std::vector<Runtime::Guid>{};
    Runtime::Task<std::vector<Runtime::Guid>> refused = rig.handler->ClaimQuestAsync(IdOf(10), {});
    EXPECT_TRUE(refused.Result().empty());
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());
}

TEST(ClaimHandler, ClaimingSeveralHandsOutOnlyWhatTheServerConfirmedAndAlwaysRunsTheFlow) {
    ClaimRig rig;
    // Two ids are asked for and one is confirmed, so quest 10 must be missing from both the result
    // and the handout.
    rig.server->confirm = std::vector<Runtime::Guid>{IdOf(11)};
    Runtime::Task<std::vector<Runtime::Guid>> claimed = rig.handler->ClaimQuestsAsync({IdOf(10), IdOf(11)}, {});
    EXPECT_EQ(claimed.Result(), std::vector<Runtime::Guid>{IdOf(11)});
    ASSERT_EQ(rig.base.claimer->questHandouts.size(), 1u);
    EXPECT_EQ(IdsOf(rig.base.claimer->questHandouts[0].rewards), std::vector<Runtime::Guid>{IdOf(11)});

    // With no ids at all the handout still runs, with an empty reward list. A single claim without
    // rewards skips it, as the test above shows. The count reaches 2 because the rig still holds
    // the first handout.
    rig.server->confirm.reset();
    Runtime::Task<std::vector<Runtime::Guid>> none = rig.handler->ClaimQuestsAsync({}, {});
    ASSERT_TRUE(none.IsCompleted());
    ASSERT_EQ(rig.base.claimer->questHandouts.size(), 2u);
    EXPECT_TRUE(rig.base.claimer->questHandouts[1].rewards.empty());
}

TEST(ClaimHandler, AFailedServerClaimEndsWithItsErrorBeforeAnyUpdateOrHandout) {
    ClaimRig rig;
    // The server call comes first in the flow, so its failure must leave the score and the rewards
    // untouched.
    rig.server->refuse = true;
    Runtime::Task<std::vector<Runtime::Guid>> claimed = rig.handler->ClaimQuestAsync(IdOf(10), {});
    EXPECT_TRUE(claimed.IsFaulted());
    (void)claimed.Exception();
    EXPECT_TRUE(rig.tiers->updates.empty());
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
