#pragma once
// Sent by the level loader once a room has been built.

#include <cstdint>

namespace Brask::Tezra::Run {

struct ConstructionCompletedEventArgs {
    // The pigs built, golden pigs included.
    int32_t TotalPigs = 0;
    // TotalPigs without the golden pigs.
    int32_t RealPigs = 0;
};

}  // namespace Brask::Tezra::Run
