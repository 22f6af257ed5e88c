#pragma once
// An amount of one resource: the unit in which costs, rewards, deposits,
// withdrawals and the resource bodies of the game server are given. The
// amount may be negative; only its users give the sign a meaning.

#include <cstdint>
#include <string>

#include "runtime/json/JsonFwd.h"

namespace Brask::Game::Commons::Resources {

struct ResourceQuantity {
    // Compared exactly: identifiers that differ in letter case name different resources.
    std::string ResourceId;
    int32_t Quantity = 0;

    bool operator==(const ResourceQuantity&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ResourceId", s.ResourceId);
        v("Quantity", s.Quantity);
    }
};
TEZRA_JSON_RECORD(ResourceQuantity);

}  // namespace Brask::Game::Commons::Resources
