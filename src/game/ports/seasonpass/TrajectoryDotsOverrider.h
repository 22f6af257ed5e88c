#pragma once
// What the trajectory line asks of the season pass: how many dots its line shows for the number a
// template asks for (the pass may lengthen the line). Declared here for the season pass, which
// puts one into the service locator; without one the template's number stands.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::SeasonPass {

class ITrajectoryMarkerDotsOverrider {
public:
    virtual ~ITrajectoryMarkerDotsOverrider() = default;
    virtual int32_t Get(int32_t numDots) const = 0;
};

}  // namespace Brask::Tezra::SeasonPass
