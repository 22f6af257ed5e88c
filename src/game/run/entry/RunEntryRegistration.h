#pragma once
// Puts the run entry point, the pre-run popup runner factory and the run systems' status into the
// container (singletons, the entry point also under IRunEntryPoint and in the service lookup).

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::GameStates {

void RegisterRunEntryServices(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::GameStates
