#include "costumes/CostumesInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Costumes::Wirework {

void HatShopInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void CostumesInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Costumes::Wirework
