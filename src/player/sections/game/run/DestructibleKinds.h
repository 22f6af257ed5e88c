#pragma once
// The kinds and materials of the run's destructibles. Declared here because master-configuration
// sections of the birds name them; the run's destructibles (game/run/) use them from here.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class DestructibleType : int32_t {
    Default = 0,
    Pig = 1,
    Bird = 2,
    TNTBox = 3,
    Balloon = 4,
    Roof = 5,
    NoScore = 6,
    GeyserPlug = 7,
};
TEZRA_ENUM(DestructibleType, Default, Pig, Bird, TNTBox, Balloon, Roof, NoScore, GeyserPlug)

enum class DestructibleMaterial : int32_t {
    Wood = 0,
    Rock = 1,
    Ice = 2,
    StaticBlock = 3,
    Meat = 4,
    Boss = 5,
    Metal = 6,
};
TEZRA_ENUM(DestructibleMaterial, Wood, Rock, Ice, StaticBlock, Meat, Boss, Metal)

}  // namespace Brask::Tezra::Run
