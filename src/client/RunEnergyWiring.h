#pragma once
// The run's energy rule as the player state takes it: the game's own rule (which run types cost
// energy when they start) over the saga energy and infinite hearts as far as they are built.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

// Registers the game's CanLoseEnergyProviderFactory as the player state's energy-rule factory,
// with the read-only infinite hearts and the saga energy it asks for.
class RunEnergyWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
