#include "player/sections/game/birds/RunSeed.h"

#include "runtime/text/Utf.h"

namespace Brask::Tezra::Game::Birds {

namespace {

// Shifts right filling with the sign, on the bits of a 32-bit signed value.
uint32_t ShiftSigned(uint32_t x) { return static_cast<uint32_t>(static_cast<int32_t>(x) >> 16); }

}  // namespace

int32_t RunSeed::GetHashFromString(std::string_view text) {
    uint32_t h = 982451653u;
    for (char16_t c : Runtime::Utf8ToUtf16(text)) {
        uint32_t x = h + static_cast<uint32_t>(c);
        x ^= ShiftSigned(x);
        x *= 73244475u;
        x ^= ShiftSigned(x);
        x *= 73244475u;
        h = x ^ ShiftSigned(x);
    }
    return static_cast<int32_t>(h);
}

}  // namespace Brask::Tezra::Game::Birds
