#pragma once
// The master configuration's feature unlocks: the saga levels that unlock
// features, the star ranks that unlock them historically, and the rewards of
// star ranks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/document/FeatureUnlock.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Player {

// One reward as a dictionary with the keys "RewardType" (a member name) and "Amount".
using RewardDictionary = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

struct StarRankRewardConfig {
    int32_t MinStarRank = 0;
    int32_t MaxStarRank = 0;
    RewardDictionary RewardConfig;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinStarRank", s.MinStarRank);
        v("MaxStarRank", s.MaxStarRank);
        v("RewardConfig", s.RewardConfig);
    }
};

struct StarRankUnlock {
    int32_t StarRank = 0;
    FeatureUnlock::FeatureUnlock FeatureUnlock = FeatureUnlock::FeatureUnlock::RezidEdUrereru;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StarRank", s.StarRank);
        v("FeatureUnlock", s.FeatureUnlock);
    }
};

class FeatureUnlockConfiguration {
public:
    FeatureUnlockConfiguration();

    std::vector<StarRankRewardConfig> StarRankRewards;
    bool ShowNextStarRankReward = false;
    // Saga level by FeatureUnlock member name.
    Runtime::OrderedDictionary<std::string, int32_t> FeatureUnlockLevels;
    std::vector<StarRankUnlock> HistoricalStarRankUnlocks;
    bool ForcedFtueEnabled = false;
    bool StayOnSagaMapAfterUnlock = false;
    bool WaitForClickAfterUnlock = false;

    // The reward of the first band holding the rank (both ends included);
    // none when no band does.
    std::optional<RewardDictionary> GetStarRankReward(int32_t starRank) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StarRankRewards", s.StarRankRewards);
        v("ShowNextStarRankReward", s.ShowNextStarRankReward);
        v("FeatureUnlockLevels", s.FeatureUnlockLevels);
        v("HistoricalStarRankUnlocks", s.HistoricalStarRankUnlocks);
        v("ForcedFtueEnabled", s.ForcedFtueEnabled);
        v("StayOnSagaMapAfterUnlock", s.StayOnSagaMapAfterUnlock);
        v("WaitForClickAfterUnlock", s.WaitForClickAfterUnlock);
    }
};

}  // namespace Brask::Tezra::Player
