#pragma once
// The daily challenge's and the Grunthar panic's current streak.

#include <cstdint>

namespace Brask::Tezra::Events {

class IEventStreaks {
public:
    virtual ~IEventStreaks() = default;
    virtual int32_t DailyChallengeStreakIndex() const = 0;
    virtual int32_t GruntharPanicStreakIndex() const = 0;
};

}  // namespace Brask::Tezra::Events
