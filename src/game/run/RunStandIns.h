#pragma once
// Stand-ins for the run services that the early tutorial launch asks for.
// Start-up only uses them on the way into the first tutorial run, which the
// launch flow's stand-ins never take; each raises NotSupportedException if
// it is called all the same. The run subsystem replaces them with the real
// services.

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

class StandInRunSeedContainer final : public IRunSeedContainer {
public:
    using Interfaces = std::tuple<IRunSeedContainer>;

    RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t index) override;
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
