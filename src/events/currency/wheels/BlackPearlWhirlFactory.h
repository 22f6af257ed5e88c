#pragma once
// Builds the black-pearl whirl screen from the game's services: the service locator's whirl
// controller, the popup created on the UI core's full-screen popup stack (hidden, initialised with
// its popup view), a gem wallet over the player document's wallet section and the gems bar of the
// player info.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlPresenter;

class BlackPearlWhirlFactory {
public:
    // Raises InvalidOperationException when a service it needs is missing or the popup cannot be
    // made.
    std::shared_ptr<BlackPearlWhirlPresenter> Create();
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
