#pragma once
// The stand-in of the saga energy controller.

#include <cstdint>
#include <tuple>

#include "game/ports/saga/EnergyServices.h"

namespace Brask::Tezra::Saga {

// Until the saga energy subsystem brings its controller: saga energy is disabled, so no level
// costs anything and charging does nothing.
class StandInEnergyController final : public IEnergyController {
public:
    using Interfaces = std::tuple<IEnergyController>;
    void DeductEnergyForLevel(int32_t) override {}
};

}  // namespace Brask::Tezra::Saga
