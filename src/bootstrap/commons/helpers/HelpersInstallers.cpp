#include "bootstrap/commons/helpers/HelpersInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Assets::Wirework {

void AssetsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Commons::Assets::Wirework
