#include "player/sections/flock/config/CardsConfiguration.h"

#include <algorithm>

namespace Brask::Tezra::Flock {

Cards::BirdLevelDescription CardsConfiguration::GetBirdLevelDesc(int32_t level) const {
    constexpr int32_t TableLevels = 50;
    if (LevelDescriptions.empty()) return {level, 0};
    const auto last = static_cast<int32_t>(LevelDescriptions.size()) - 1;
    if (level <= TableLevels) return LevelDescriptions[static_cast<size_t>(std::clamp(level - 1, 0, last))];
    return {level, LevelDescriptions[static_cast<size_t>(last)].Tokens + (level - TableLevels) * TokensAfterLastLevelDescription};
}

}  // namespace Brask::Tezra::Flock
