#pragma once
// The game server's player identifier: a value wrapping one GUID.

#include "runtime/Guid.h"

namespace Brask::Tezra::GameServer {

struct PlayerId {
    Runtime::Guid Value;

    bool operator==(const PlayerId&) const = default;
};

}  // namespace Brask::Tezra::GameServer
