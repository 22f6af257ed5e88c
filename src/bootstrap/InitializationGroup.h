#pragma once
// The start-up phases, in running order. The names are also the keys of the
// group times in the start-up report.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Bootstrap {

enum class InitializationGroup : int32_t {
    None = 0,
    EarlyInitialization = 1,
    PlayerAuthentication = 2,
    ContentDelivery = 3,
    GameSingletonInitialization = 4,
    LateInitialization = 5,
};
TEZRA_ENUM(InitializationGroup, None, EarlyInitialization, PlayerAuthentication, ContentDelivery,
           GameSingletonInitialization, LateInitialization)

}  // namespace Brask::Tezra::Bootstrap
