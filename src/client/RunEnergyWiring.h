#pragma once
// The run's energy rule as the player state takes it: the game's own rule (which run types cost
// energy when they start) over the saga energy and infinite hearts as far as they are built; and
// the saga energy under the ports its users below the saga reach it by.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

// Registers the game's CanLoseEnergyProviderFactory as the player state's energy-rule factory,
// with the read-only infinite hearts and the saga energy it asks for, the saga energy's ports and
// the level facts by total level number (ILevelInfoProvider).
class RunEnergyWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
