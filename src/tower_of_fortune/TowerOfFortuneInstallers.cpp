#include "tower_of_fortune/TowerOfFortuneInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

void RezidEdUrereruInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
