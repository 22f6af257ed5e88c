#pragma once
// What the hat evolution step asks of the progression helpers: the slingshot upgrade overlay that
// presents an evolution's slingshot upgrade once it has been claimed. The progression helpers
// (above the costumes) implement it over their overlay view
// (progression/slingshot_upgrade/SlingshotUpgradeOverlayPresenter.h) and put the factory into the
// service locator; while none is there no overlay shows (logged).
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Costumes {
class CostumeSlingshotUpgradeController;
}

namespace Brask::Tezra::Progression {

class ISlingshotUpgradeOverlayPresenter {
public:
    virtual ~ISlingshotUpgradeOverlayPresenter() = default;
    // Presents the claimed evolution slingshot upgrade on the overlay; completes when it is over.
    virtual Runtime::Task<void> ClaimEvolutionSlingshotUpgrade() = 0;
};

class ISlingshotUpgradeOverlayPresenterFactory {
public:
    virtual ~ISlingshotUpgradeOverlayPresenterFactory() = default;
    // Creates the overlay view through the full-screen popup stack without showing it and builds
    // its presenter over the controller.
    virtual std::shared_ptr<ISlingshotUpgradeOverlayPresenter> Create(
        std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller) = 0;
};

}  // namespace Brask::Tezra::Progression
