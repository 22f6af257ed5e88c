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
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
namespace RewardModels = GameServer::Common::Models::Rewards;

// Confirms the ids it is told to (all asked when none are named).
class ClaimServer final : public ApiGateway::IPlayerSeasonPassClient, public ApiGateway::IPlayerSeasonPassReader {
public:
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(Runtime::Guid,
                                                                                Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>> ids,
                                                               Runtime::CancellationToken) override {
        asked.push_back(ids.value_or(std::vector<Runtime::Guid>{}));
        if (refuse)
            return Runtime::FromException<Quests::ClaimQuestResponse>(
                std::make_exception_ptr(Runtime::InvalidOperationException("refused")));
        Quests::ClaimQuestResponse answer;
        answer.ClaimedQuestIds = confirm ? *confirm : asked.back();
        return Runtime::FromResult(answer);
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(Runtime::Guid, int32_t,
                                                                                  Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest) override {
        throw std::logic_error("not used");
    }
    std::vector<std::vector<Runtime::Guid>> asked;
    std::optional<std::vector<Runtime::Guid>> confirm;
    bool refuse = false;
};

// Scores read in turn (the last one repeats); records the milestone updates.
class TierScores final : public Tiers::SeasonPassTierController {
public:
    using SeasonPassTierController::SeasonPassTierController;
    int64_t GetCurrentSeasonScore(Tiers::PlayerResources&,
                                  const Players::PlayerSeasonPassCacheController&) const override {
        int64_t score = scores.at(std::min(reads, scores.size() - 1));
        ++reads;
        return score;
    }
    void UpdateMilestoneIndex(int64_t points, int32_t before) override { updates.push_back({points, before}); }
    std::vector<int64_t> scores{150, 260};
    mutable size_t reads = 0;
    std::vector<std::pair<int64_t, int32_t>> updates;
};

class AnyRewards final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(RewardModels::RewardId) override { return true; }
    Tezra::Rewards::RewardPtr CreateReward(RewardModels::RewardId, RewardModels::RewardSource,
                                           int32_t amount) override {
        return std::make_shared<Tezra::Rewards::BaseReward>(RewardModels::RewardType::Feathers, amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

struct ClaimRig {
    AnalyticsRig base;
    std::shared_ptr<ClaimServer> server = std::make_shared<ClaimServer>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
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
        season->Quests = {Quest(10, "OpenChest", 3), Quest(11, "UpgradeHats", 2)};
        season->Quests[0].RewardQuantity.Quantity = 4;
        season->Quests[1].RewardQuantity.Quantity = 7;
        season->Tiers.resize(3);
        for (int i = 0; i < 3; ++i) {
            season->Tiers[i].TierNumber = i + 1;
            season->Tiers[i].SeasonTierPointThreshold = 100;
        }
        base.seasons->SetBlueprints({season});
        cache->SetQuests({Record(90, 10, 3), Record(91, 11, 2), Record(92, 12, 1)});
        auto factory = std::make_shared<RewardTesting::RecordingRewardFactory>();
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
    EXPECT_EQ(handout.points, 150);
    EXPECT_EQ(handout.tier, 1);
}

TEST(ClaimHandler, AnIdMissingFromTheSeasonOrUnconfirmedIsClaimedAndCountedWithoutAHandout) {
    ClaimRig rig;
    Runtime::Task<std::vector<Runtime::Guid>> missing = rig.handler->ClaimQuestAsync(IdOf(12), {});
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(rig.server->asked, (std::vector<std::vector<Runtime::Guid>>{{IdOf(12)}}));
    EXPECT_EQ(rig.tiers->updates.size(), 1u);
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());

    rig.server->confirm = std::vector<Runtime::Guid>{};
    Runtime::Task<std::vector<Runtime::Guid>> refused = rig.handler->ClaimQuestAsync(IdOf(10), {});
    EXPECT_TRUE(refused.Result().empty());
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());
}

TEST(ClaimHandler, ClaimingSeveralHandsOutOnlyWhatTheServerConfirmedAndAlwaysRunsTheFlow) {
    ClaimRig rig;
    rig.server->confirm = std::vector<Runtime::Guid>{IdOf(11)};
    Runtime::Task<std::vector<Runtime::Guid>> claimed = rig.handler->ClaimQuestsAsync({IdOf(10), IdOf(11)}, {});
    EXPECT_EQ(claimed.Result(), std::vector<Runtime::Guid>{IdOf(11)});
    ASSERT_EQ(rig.base.claimer->questHandouts.size(), 1u);
    EXPECT_EQ(IdsOf(rig.base.claimer->questHandouts[0].rewards), std::vector<Runtime::Guid>{IdOf(11)});

    rig.server->confirm.reset();
    Runtime::Task<std::vector<Runtime::Guid>> none = rig.handler->ClaimQuestsAsync({}, {});
    ASSERT_TRUE(none.IsCompleted());
    ASSERT_EQ(rig.base.claimer->questHandouts.size(), 2u);
    EXPECT_TRUE(rig.base.claimer->questHandouts[1].rewards.empty());
}

TEST(ClaimHandler, AFailedServerClaimEndsWithItsErrorBeforeAnyUpdateOrHandout) {
    ClaimRig rig;
    rig.server->refuse = true;
    Runtime::Task<std::vector<Runtime::Guid>> claimed = rig.handler->ClaimQuestAsync(IdOf(10), {});
    EXPECT_TRUE(claimed.IsFaulted());
    (void)claimed.Exception();
    EXPECT_TRUE(rig.tiers->updates.empty());
    EXPECT_TRUE(rig.base.claimer->questHandouts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
