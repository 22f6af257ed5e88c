#pragma once
// Turns a star total into the player's star rank and a rank into its star
// thresholds. Each rank needs `starIncreasePerLevel` more stars than the one
// before; leaving rank 1 needs `starsToLevelUpFirstTime`.

#include <cstdint>

namespace Brask::Tezra::Player {

struct StarRankInfo {
    int32_t Rank = 0;
};

class StarRankCalculator {
public:
    StarRankCalculator(int32_t starsToLevelUpFirstTime, int32_t starsIncreasePerLevelToLevelUp)
        : m_starsRequiredForFirstLevelUp(starsToLevelUpFirstTime),
          m_starIncreaseForEachLevel(starsIncreasePerLevelToLevelUp) {}

    // The stars between rank `rank` and rank `rank + 1`.
    int32_t GetStarsRequiredForNextStarRank(int32_t rank) const;
    // The total stars that rank `rank + 1` requires, in single precision and
    // truncated, as stored totals were always computed.
    int32_t GetTotalStarsRequiredForStarRank(int32_t rank) const;
    // 1 for 0 stars (and for a negative total); the search starts at the
    // square root of the total.
    int32_t CalculateStarRank(int32_t totalStars) const;

private:
    int32_t m_starsRequiredForFirstLevelUp;
    int32_t m_starIncreaseForEachLevel;
};

}  // namespace Brask::Tezra::Player
