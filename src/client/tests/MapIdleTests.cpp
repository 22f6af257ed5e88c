// A returning player left on the saga map, in the whole client as `tezra --frames N` runs it: the
// map goes on setting its music's volumes every frame, and the client's memory stays flat.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "client/tests/LaunchPlayTest.h"
#include "engine/audio/AudioSystem.h"
#include "runtime/di/LifetimeScope.h"

namespace {

using namespace Brask::Tezra;

class MapIdleTests : public ClientTests::LaunchPlayTest {
protected:
    MapIdleTests() : LaunchPlayTest("tezra-map-idle") {}

    // What the heap holds: its chunks in use and the blocks mapped for large allocations.
    static size_t HeapInUse() {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    }
};

TEST_F(MapIdleTests, AReturningPlayersClientKeepsItsMemoryFlatWhileTheMapIdles) {
    // A returning player: level zero and level 1 played, as `tezra --play-level 1` plays them.
    const Played played = PlayLevel(1);
    ASSERT_TRUE(played.Completed) << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);

    auto container = Launch();
    ASSERT_TRUE(container);
    for (int frame = 0; frame < 600 && Play::LandingNow() == Play::Landing::None; ++frame) Frame(1.0 / 60.0);
    ASSERT_EQ(Play::LandingNow(), Play::Landing::SagaMap);
    // The map's themes start and its music is set once a frame from then on.
    for (int frame = 0; frame < 600; ++frame) Frame(1.0 / 60.0);

    constexpr int kIdleFrames = 3000;
    const size_t before = HeapInUse();
    for (int frame = 0; frame < kIdleFrames; ++frame) Frame(1.0 / 60.0);
    const size_t after = HeapInUse();
    EXPECT_TRUE(Engine::AudioSystem::Postings().empty())
        << Engine::AudioSystem::Postings().size() << " postings kept by a client that reads none";
    // Less than 16 bytes a frame (the map's postings alone took about 300).
    EXPECT_LT(after > before ? after - before : 0, size_t{16} * kIdleFrames)
        << "the heap went from " << before << " to " << after << " bytes in " << kIdleFrames << " frames";
}

}  // namespace
