#include "competitive/CompetitiveInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Competitive::Wirework {

void ScoreTournamentInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Competitive::Wirework
