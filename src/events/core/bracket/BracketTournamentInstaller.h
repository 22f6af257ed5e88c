#pragma once
// Registers the bracket tournament controller and puts it into the service
// locator, initialized, while the container lives.

namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Events::Wirework {

void InstallBracketTournamentController(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Events::Wirework
