#include "player/controller/StarRankCalculator.h"

#include <cmath>
#include <limits>

#include "runtime/Numeric.h"

namespace Brask::Tezra::Player {

int32_t StarRankCalculator::GetStarsRequiredForNextStarRank(int32_t rank) const {
    return Runtime::WrappingAdd(m_starsRequiredForFirstLevelUp,
                                Runtime::WrappingMul(m_starIncreaseForEachLevel, rank - 1));
}

int32_t StarRankCalculator::GetTotalStarsRequiredForStarRank(int32_t rank) const {
    const int32_t a = rank - 1;
    const float increase = static_cast<float>(m_starIncreaseForEachLevel);
    const float squared = static_cast<float>(a) * static_cast<float>(a);
    const float increaseTimesA = static_cast<float>(Runtime::WrappingMul(m_starIncreaseForEachLevel, a));
    const float firstTimesRank = static_cast<float>(Runtime::WrappingMul(m_starsRequiredForFirstLevelUp, rank));
    const float total = (squared * increase) * 0.5f + (increaseTimesA * 0.5f + firstTimesRank);
    // Totals beyond the int range stay at its ends, so the rank search walks
    // down past them instead of taking an overflowed value.
    return Runtime::SaturatingCast<int32_t>(total);
}

int32_t StarRankCalculator::CalculateStarRank(int32_t totalStars) const {
    // A negative total (an edited save) would search below rank 0 without
    // end; it counts as no stars.
    if (totalStars < 0) return 1;
    const int32_t start = static_cast<int32_t>(std::fabs(std::sqrt(static_cast<float>(totalStars))));
    for (int32_t r = start; r > 0; --r) {
        if (GetTotalStarsRequiredForStarRank(r) <= totalStars) return r + 1;
    }
    return 1;
}

}  // namespace Brask::Tezra::Player
