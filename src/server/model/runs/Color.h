#pragma once
// A colour of the server model, one byte per channel; a new one is opaque
// black.

#include <cstdint>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

struct Color {
    uint8_t A = 255;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;

    bool operator==(const Color& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("A", s.A);
        v("R", s.R);
        v("G", s.G);
        v("B", s.B);
    }
};
TEZRA_JSON_RECORD(Color);

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
