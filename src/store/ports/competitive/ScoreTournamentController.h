#pragma once
// What the eagle shop uses of the daily score challenge's tournament controller: the id of the
// current season. The competitive subsystem implements it and puts it into the service locator.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Store::Competitive {

class IScoreTournamentController {
public:
    virtual ~IScoreTournamentController() = default;
    virtual int32_t CurrentSeasonId() const = 0;
};

}  // namespace Brask::Tezra::Store::Competitive
