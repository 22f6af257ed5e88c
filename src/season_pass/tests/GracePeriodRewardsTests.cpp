#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "backend/vantor/ISessionManager.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Answers the ended season's pass record it is given.
class PreviousPassCache final : public Players::PlayerSeasonPassCacheController {
public:
    explicit PreviousPassCache(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                               std::shared_ptr<Commons::ServerTime::IServerTime> clock,
                               std::shared_ptr<NoServer> server = std::make_shared<NoServer>())
        : PlayerSeasonPassCacheController(server, server, seasons,
                                          std::make_shared<Quests::ServerSideQuestProcessor>(
                                              clock, seasons, std::make_shared<Section<SeasonPassData>>()),
                                          std::make_shared<Logger>()) {}
    Runtime::Task<Players::PlayerSeasonPass> GetPreviousPlayerSeasonPassAsync() override {
        return Runtime::FromResult(pass);
    }
    Players::PlayerSeasonPass pass;
};

// An end chest that is due or not, and whose claim answers the given rewards.
class EndChestFake final : public EndChest::EndChestRewardsClaimer {
public:
    EndChestFake() : EndChestRewardsClaimer(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    bool CanClaim(const Blueprints::SeasonPassBlueprint&, const Players::PlayerSeasonPass*) const override {
        return due;
    }
    Runtime::Task<std::vector<Tezra::Rewards::RewardPtr>> ClaimEndChestAsync(Blueprints::SeasonPtr season) override {
        claimed.push_back(season->Id());
        return Runtime::FromResult(rewards);
    }
    bool due = false;
    std::vector<Tezra::Rewards::RewardPtr> rewards;
    std::vector<Runtime::Guid> claimed;
};

struct GraceRig {
    AnalyticsRig base;
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<PreviousPassCache> cache = std::make_shared<PreviousPassCache>(base.seasons, base.clock);
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(base.seasons, base.clock);
    std::shared_ptr<SeasonConfiguration> configuration = std::make_shared<SeasonConfiguration>();
    std::shared_ptr<EndChestFake> chest = std::make_shared<EndChestFake>();
    std::shared_ptr<Blueprints::SeasonPassBlueprint> ended = Season(1, At(1), At(8), At(12));
    Grace::GracePeriodRewardsController controller{
        data,
        resources,
        cache,
        tiers,
        base.seasons,
        base.claimer,
        base.clock,
        chest,
        std::make_shared<Tiers::SeasonPassClaimableRewardsProvider>(base.seasons, cache, tiers, configuration,
                                                                    std::make_shared<OnlineSession>(), resources,
                                                                    std::make_shared<ObjectStore>())};

    GraceRig() {
        configuration->value.IsEnabled = true;
        ended->Tiers.resize(4);
        for (size_t i = 0; i < ended->Tiers.size(); ++i) {
            ended->Tiers[i].TierNumber = static_cast<int32_t>(i + 1);
            ended->Tiers[i].SeasonTierPointThreshold = 100;
        }
        base.seasons->SetBlueprints({ended, Season(2, At(9), At(28), At(30))});
        // The record's own id is not the season's.
        cache->pass.SetId(IdOf(500));
        cache->pass.SeasonId = IdOf(1);
    }
};

Tezra::Rewards::RewardPtr Gems(int32_t amount) {
    return std::make_shared<DataReward>(RewardType::HardCurrency, amount, Tezra::Rewards::RewardData{});
}

TEST(GracePeriodRewardsTest, TheClaimIsDueOnlyInAGracePeriodNotYetClaimed) {
    GraceRig rig;
    rig.base.clock->now = At(10);
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod()) << "ended, in grace, not claimed";
    rig.data->value->SeenGracePopupForSeasonId = IdOf(2).ToString();
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod()) << "another season's claim is recorded";
    rig.data->value->SeenGracePopupForSeasonId = IdOf(1).ToString();
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "already claimed, grace still runs";
    rig.data->value->SeenGracePopupForSeasonId.reset();
    rig.base.clock->now = At(13);
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "the grace period is over";
    rig.base.clock->now = At(5);
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "no season has ended";
}

TEST(GracePeriodRewardsTest, NothingClaimedShowsNothingButRecordsTheSeason) {
    GraceRig rig;
    rig.data->value->HasUnClaimedRewards = true;
    auto flow = rig.controller.TriggerRewardsClaimFlow();
    ASSERT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(rig.base.claimer->claimedSeasons, std::vector<Runtime::Guid>{IdOf(1)});
    EXPECT_TRUE(rig.base.claimer->handouts.empty());
    EXPECT_EQ(rig.base.claimer->askedTier, -1) << "no tier rewards are built";
    EXPECT_EQ(rig.data->value->SeenGracePopupForSeasonId, IdOf(1).ToString());
    EXPECT_FALSE(rig.data->value->HasUnClaimedRewards);
    EXPECT_TRUE(rig.chest->claimed.empty()) << "no chest was due";
}

TEST(GracePeriodRewardsTest, TierAndChestRewardsGoOutTogetherWithTheEndedSeasonsPremiumTrack) {
    GraceRig rig;
    rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(IdOf(1))] = 1;
    rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(IdOf(1))] = 250;
    rig.base.claimer->claimedNow = {IdOf(70), IdOf(71)};
    auto tierReward = Gems(10);
    rig.base.claimer->tierRewards = {
        {tierReward, std::make_shared<Tezra::Rewards::SeasonPassRewardSource>(RewardSource::SeasonPass, 1, true)}};
    rig.chest->due = true;
    auto chestReward = Gems(300);
    rig.chest->rewards = {chestReward};

    ASSERT_TRUE(rig.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
    EXPECT_EQ(rig.base.claimer->askedTier, 2) << "250 points reach two tiers of 100";
    EXPECT_TRUE(rig.base.claimer->askedPremium) << "the premium resource of the record's SeasonId";
    EXPECT_EQ(rig.base.claimer->askedIds, (std::vector<Runtime::Guid>{IdOf(70), IdOf(71)}));
    EXPECT_EQ(rig.base.claimer->askedSkipped, std::set<RewardType>{RewardType::Sparkles});
    EXPECT_EQ(rig.chest->claimed, std::vector<Runtime::Guid>{IdOf(1)});
    ASSERT_EQ(rig.base.claimer->handouts.size(), 1u) << "one hand-out";
    const EndChest::RewardHandout& handout = rig.base.claimer->handouts[0];
    ASSERT_EQ(handout.size(), 2u);
    EXPECT_EQ(handout[0].first, tierReward) << "tier rewards first";
    EXPECT_EQ(handout[1].first, chestReward);
    EXPECT_EQ(handout[1].second->Source(), RewardSource::SeasonPassEndChest);
    EXPECT_EQ(handout[1].second->Details(), "4") << "the season's tier count";
    EXPECT_EQ(handout[1].second->Context(), "paid");

    // Only a chest, without the premium pass: no tier rewards are built.
    GraceRig chestOnly;
    chestOnly.chest->due = true;
    chestOnly.chest->rewards = {chestReward};
    ASSERT_TRUE(chestOnly.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
    EXPECT_EQ(chestOnly.base.claimer->askedTier, -1);
    ASSERT_EQ(chestOnly.base.claimer->handouts.size(), 1u);
    ASSERT_EQ(chestOnly.base.claimer->handouts[0].size(), 1u);
    EXPECT_EQ(chestOnly.base.claimer->handouts[0][0].second->Context(), "free");
}

TEST(GracePeriodRewardsTest, AFailedServerClaimLeavesTheClaimDue) {
    GraceRig rig;
    rig.base.clock->now = At(10);
    rig.base.claimer->claimFails = true;
    auto flow = rig.controller.TriggerRewardsClaimFlow();
    ASSERT_TRUE(flow.IsFaulted());
    (void)flow.Exception();
    EXPECT_FALSE(rig.data->value->SeenGracePopupForSeasonId.has_value());
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod());
    EXPECT_TRUE(rig.base.claimer->handouts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
