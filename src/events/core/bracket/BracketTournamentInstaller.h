#pragma once
// Registers the bracket tournament controller as itself and as
// IBracketTournamentController, and puts it into the service locator while the
// container lives (the events initializer initializes it).

#include <memory>
#include <optional>

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Runtime::DI {
class IContainerBuilder;
}
namespace Brask::Tezra::Player::BackendPlayers {
class IBackendPlayerFlockpowerController;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}

namespace Brask::Tezra::Events::Wirework {

void InstallBracketTournamentController(Runtime::DI::IContainerBuilder& builder);

// Sends the total flock power of the selected deck and the hidden flock power, each from a new
// calculator; the server's error when that failed. InvalidOperationException when either service
// is missing.
Runtime::Task<std::optional<Online::DetailedErrorResponse>> UploadBracketTournamentFlockPower(
    std::shared_ptr<Player::BackendPlayers::IBackendPlayerFlockpowerController> backend,
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators);

}  // namespace Brask::Tezra::Events::Wirework
