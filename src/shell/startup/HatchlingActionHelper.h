#pragma once
// Opens the pet bird's crib (its slingshot popup) for the start-up actions around the pet: the player
// is logged in again silently behind the connecting popup, the hatchling and its food are fetched,
// and the popup opens with the fetched hatchling. A login error or a ban closes the connecting popup
// and ends quietly; a failed request closes it and shows that request's server error (not awaited).
//
// The crib's operation is finished exactly once on every path: when the popup has exited (or was
// destroyed), when the login did not succeed, just before an error popup, or when a step throws
// (logged). ShowHatchlingCrib ends only once it is finished.
//
// Main thread only.

#include <memory>
#include <optional>

#include "engine/routines/Routine.h"
#include "saga/screens/HatchlingLauncher.h"

namespace Brask::Tezra::StartScreen {

class StartupParams;

class HatchlingActionHelper {
public:
    // `params` may be none; the crib does not read them. Without `services` the service locator's
    // are read when the crib opens.
    explicit HatchlingActionHelper(std::shared_ptr<StartScreen::StartupParams> params,
                                   std::optional<Hatchling::HatchlingLauncherServices> services = std::nullopt);

    std::shared_ptr<StartScreen::StartupParams> StartupParams;

    // Opens the crib; ends when the player has left it or the attempt failed. The routine holds what
    // it needs and may outlive the helper.
    Engine::Routine ShowHatchlingCrib();

private:
    std::optional<Hatchling::HatchlingLauncherServices> m_services;
};

}  // namespace Brask::Tezra::StartScreen
