#pragma once
// The player's standing in the score tournament, as analytics reads it.

#include <cstdint>
#include <optional>

namespace Brask::Tezra::Competitive {

// Zero-based positions; none where the tournament response has no entry.
struct AquilorLeaderboardPositions {
    std::optional<int32_t> LocalLeaderboardPosition;
    std::optional<int32_t> LocalSeasonPosition;
    std::optional<int32_t> GlobalPosition;
};

class IAquilorStanding {
public:
    virtual ~IAquilorStanding() = default;
    // The frame level of the frame XP plus one; -1 without a frames configuration.
    virtual int32_t GetFrameLevel(int32_t frameXp) const = 0;
    // The frame XP held while season rewards are being claimed, else none.
    virtual std::optional<int32_t> FrameXpCache() const = 0;
    // None while the controller holds no tournament response.
    virtual std::optional<AquilorLeaderboardPositions> LeaderboardPositions() const = 0;
};

}  // namespace Brask::Tezra::Competitive
