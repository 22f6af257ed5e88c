#include <gtest/gtest.h>

#include "player/sections/game/birds/RunSeed.h"

namespace Brask::Tezra::Game::Birds {
namespace {

// Reference values computed apart from this code from the mixing steps.
// "Tezra" and the two non-ASCII texts come out differently when the shifts do
// not fill with the sign, the last two also when bytes are hashed instead of
// UTF-16 units.
TEST(RunSeedTest, HashesTextsByTheirUtf16Units) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    for (const Case& c : {Case{"", 982451653}, Case{"a", 1052060296}, Case{"Tezra", 314942786},
                          Case{"caf\xC3\xA9", 1237446291}, Case{"\xF0\x9F\x98\x80", 1569894126}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunSeed::GetHashFromString(c.text), c.hash);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Game::Birds
