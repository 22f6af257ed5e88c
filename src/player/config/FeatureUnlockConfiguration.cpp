/*
 * Fills the built-in star-rank rewards and unlock levels, and finds the reward of one star rank by
 * scanning the bands in list order.
 */
#include "player/config/FeatureUnlockConfiguration.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Player {

namespace {

RewardDictionary Reward(const char* type, int32_t amount) {
    RewardDictionary reward;
    reward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
    reward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    return reward;
}

}  // namespace

FeatureUnlockConfiguration::FeatureUnlockConfiguration() {
    using FeatureUnlock::FeatureUnlock;
    // Ranks 2 to 7 earn 100 Feathers. The second band ends at the largest int32_t, so it has no
    // practical upper limit. Rank 1 lies in no band.
    StarRankRewards = {{2, 7, Reward("Feathers", 100)},
                       {8, std::numeric_limits<int32_t>::max(), Reward("PremiumGacha", 1)}};
    FeatureUnlockLevels.insert_or_assign("RezidEdUrereru", 9);
    FeatureUnlockLevels.insert_or_assign("DailyChallenge", 16);
    FeatureUnlockLevels.insert_or_assign("Arena", 29);
    FeatureUnlockLevels.insert_or_assign("AquilorsBootcamp", 38);
    FeatureUnlockLevels.insert_or_assign("Clans", 47);
    HistoricalStarRankUnlocks = {{3, FeatureUnlock::RezidEdUrereru},
                                 {4, FeatureUnlock::DailyChallenge},
                                 {5, FeatureUnlock::Arena},
                                 {6, FeatureUnlock::AquilorsBootcamp},
                                 {7, FeatureUnlock::Clans}};
}

std::optional<RewardDictionary> FeatureUnlockConfiguration::GetStarRankReward(int32_t starRank) const {
    // Bands read from JSON may overlap, and then list order decides. With the defaults, 7 stops at
    // the first band, 8 goes on to the second and 1 reaches nullopt.
    for (const StarRankRewardConfig& band : StarRankRewards) {
        if (band.MinStarRank <= starRank && starRank <= band.MaxStarRank) return band.RewardConfig;
    }
    return std::nullopt;
}

}  // namespace Brask::Tezra::Player
