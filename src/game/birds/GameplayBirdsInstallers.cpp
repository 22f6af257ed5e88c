#include "game/birds/GameplayBirdsInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Gameplay::Wirework {

void GameplayModifiersInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void AbilitiesInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void BirdsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void RuleBreakingInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void BehavioursInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Gameplay::Wirework
