#pragma once
// The pre-run boosters that the winning streak of the saga map grants, as the level objects ask
// for them. The saga map's streak (subsystem 17) implements the provider and binds it in the
// service locator; without one no booster is available.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

enum class BoosterType : int32_t { BirdOnFire = 0, GoldenPig = 1, PigInflater = 2 };
TEZRA_ENUM(BoosterType, BirdOnFire, GoldenPig, PigInflater)

class IBoosterProvider {
public:
    virtual ~IBoosterProvider() = default;
    virtual bool IsBoosterAvailable(BoosterType booster) const = 0;
};

}  // namespace Brask::Tezra::Saga
