#pragma once
// The game server's player identifier: a value wrapping one GUID. Its text is
// the GUID's hyphenated lower-case form (36 characters); two ids are equal,
// and hash alike, when their GUIDs are. Made from a GUID as PlayerId{guid}.

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/Guid.h"

namespace Brask::Tezra::GameServer {

struct PlayerId {
    Runtime::Guid Value;

    std::string ToString() const { return Value.ToString(); }
    int32_t GetHashCode() const { return Value.GetHashCode(); }
    bool operator==(const PlayerId&) const = default;
};

}  // namespace Brask::Tezra::GameServer

template <>
struct std::hash<Brask::Tezra::GameServer::PlayerId> {
    size_t operator()(const Brask::Tezra::GameServer::PlayerId& id) const noexcept {
        return std::hash<Runtime::Guid>()(id.Value);
    }
};
