#pragma once
// What the locked-bird advice uses of the feather-meter event, which builds on the game
// module: whether its event runs now for a bird. Declared here in the owner's namespace; the live
// event content implements it.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Events {

class IFeatherMeterEvents {
public:
    virtual ~IFeatherMeterEvents() = default;
    virtual bool IsEventRunningFor(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Events
