#include "player/sections/flock/config/CardsConfiguration.h"

#include <algorithm>
#include <cstdint>

namespace Brask::Tezra::Flock {

Cards::BirdLevelDescription CardsConfiguration::GetBirdLevelDesc(int32_t level) const {
    constexpr int32_t TableLevels = 50;
    if (CardLevelDescriptions.empty()) return {level, 0, 1.0f, 0};
    const auto last = static_cast<int32_t>(CardLevelDescriptions.size()) - 1;
    if (level <= TableLevels) return CardLevelDescriptions[static_cast<size_t>(std::clamp(level - 1, 0, last))];
    // 32-bit arithmetic that wraps rather than overflows.
    const auto extra =
        static_cast<uint32_t>(level - TableLevels) * static_cast<uint32_t>(TokensAfterLastLevelDescription);
    const Cards::BirdLevelDescription& base = CardLevelDescriptions[static_cast<size_t>(last)];
    return {
        level, static_cast<int32_t>(static_cast<uint32_t>(base.Tokens) + extra),
        base.DestructometerMultiplier + 0.05f * static_cast<float>(level - TableLevels),
        static_cast<int32_t>(static_cast<uint32_t>(base.ScoreMultiplier) + static_cast<uint32_t>(level - TableLevels))};
}

}  // namespace Brask::Tezra::Flock
