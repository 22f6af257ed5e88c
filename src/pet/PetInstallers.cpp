#include "pet/PetInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Hatchling::Wirework {

void HatchlingInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Hatchling::Wirework
