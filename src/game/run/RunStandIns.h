#pragma once
// The stand-in for the run entry point that the early tutorial launch asks for.
// Start-up only uses it on the way into the first tutorial run, which the
// launch flow's stand-ins never take; it raises NotSupportedException if
// it is called all the same. The run subsystem replaces it with the real
// service.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/run/RunServices.h"
#include "game/ports/saga/EnergyServices.h"

namespace Brask::Tezra::Run {

class StandInRunEntryPoint final : public IRunEntryPoint {
public:
    using Interfaces = std::tuple<IRunEntryPoint>;

    void PlayFtueRun(std::shared_ptr<const StartRunInfo> startRunInfo,
                     Runtime::Task<bool> pendingInitialization) override;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Saga {

// Until the saga energy subsystem (17) brings its controller: saga energy is disabled, so no level
// costs anything and charging does nothing.
class StandInEnergyController final : public IEnergyController {
public:
    using Interfaces = std::tuple<IEnergyController>;
    void DeductEnergyForLevel(int32_t) override {}
};

}  // namespace Brask::Tezra::Saga
