#pragma once
// The id of a live event as the live-events core passes it around: one GUID.
// Declared here because the gateway's event clients take it; the live-events
// core (above the server module) uses it from here.

#include <cstddef>
#include <functional>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Events {

struct EventId {
    Runtime::Guid Value;

    bool operator==(const EventId&) const = default;

    // An identifier: {"Value": ...} or the bare GUID text, as the settings say.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Value);
    }
};
TEZRA_JSON_RECORD(EventId);

}  // namespace Brask::Tezra::Events

template <>
struct std::hash<Brask::Tezra::Events::EventId> {
    size_t operator()(const Brask::Tezra::Events::EventId& id) const noexcept {
        return std::hash<Runtime::Guid>()(id.Value);
    }
};
