#pragma once
// The boosters of the coming run, as the room construction asks for them. Declared here for the
// saga map events (subsystem 17), which provide it; without one no booster is available.

#include <cstdint>

namespace Brask::Tezra::Saga {

enum class Booster : int32_t { BirdOnFire = 0, GoldenPig = 1, PigInflater = 2 };

class IBoosterProvider {
public:
    virtual ~IBoosterProvider() = default;
    // The booster is among those available for the coming run.
    virtual bool IsAvailable(Booster booster) = 0;
};

}  // namespace Brask::Tezra::Saga
