#pragma once
// The platform achievements section of the master configuration (key "AchievementsConfiguration"):
// one entry per achievement, its game id ("tezra_achievement_" and a two-digit number), its
// reward points and the target its kind reads. A new configuration holds the game's 42.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Progression {

struct AchievementSpecification {
    std::string Id;
    int32_t RewardPoints = 0;
    int32_t Amount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("RewardPoints", s.RewardPoints);
        v("Amount", s.Amount);
    }
};

// The game's achievements, in order.
std::vector<AchievementSpecification> BuiltInAchievementSpecs();

struct AchievementsConfiguration {
    std::vector<AchievementSpecification> AchievementsSpecs = BuiltInAchievementSpecs();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AchievementsSpecs", s.AchievementsSpecs);
    }
};

}  // namespace Brask::Tezra::Progression
