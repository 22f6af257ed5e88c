#include "progression/ProgressionInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Progression::Wirework {

void InfiniteHeartInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Progression::Wirework
