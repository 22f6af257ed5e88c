#pragma once
// What the profile frames read of the score tournament, which sits above the social features: the
// season running now. The competitive modes implement it.
//
// Main thread only.

#include <cstdint>
#include <optional>

namespace Brask::Tezra::Competitive {

class IScoreTournamentSeason {
public:
    virtual ~IScoreTournamentSeason() = default;
    // The id of the current season; none while the tournament knows no season.
    virtual std::optional<int32_t> CurrentSeasonId() const = 0;
};

}  // namespace Brask::Tezra::Competitive
