#include "flock/FlockInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Flock::Wirework {

void SparklesInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void FlockPowerInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void BirdsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Flock::Wirework
