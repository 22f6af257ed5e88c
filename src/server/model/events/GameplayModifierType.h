#pragma once
// Gameplay modifiers of runs. Always written as member names, whatever the
// settings.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

enum class GameplayModifierType : int32_t { BiggerBirds = 0, LowGravity = 1 };
TEZRA_ENUM_WITH(GameplayModifierType, ::Runtime::EnumOptions::JsonAsName, BiggerBirds, LowGravity)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
