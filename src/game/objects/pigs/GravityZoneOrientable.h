#pragma once
// A behaviour that turns with the gravity zones its body enters: a balancer takes the zone's
// angle about the depth axis as its ideal angle, a pig the zone's up. Left is called once the
// body is in no zone any more. The level's gravity-scale zone calls it.
//
// Main thread only.

#include "engine/math/Vector.h"

namespace Brask::Tezra::Run {

class IGravityZoneOrientable {
public:
    virtual ~IGravityZoneOrientable() = default;
    virtual void EnterGravityZone(float zoneAngleDegrees, Engine::Vector2 zoneUp) = 0;
    virtual void LeaveGravityZones() = 0;
};

}  // namespace Brask::Tezra::Run
