#pragma once
// Plays the more-hats tutorial: makes a step executor (its overlay locks interaction), plays the
// steps in order, switches the tutorial off once they have ended, and disposes the executor. A
// failing step is logged, leaves the tutorial switched on so that it may run again, and still
// releases the overlay and the lock; the launch's task then fails with the step's exception.
//
// Nothing here starts a launch: the hat shop screen makes the launcher from the factory with its
// widgets and calls Launch.
//
// Main thread only; one launch at a time (the lock is the UI coordinator's single lock).

#include <memory>
#include <vector>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::HatShop::Ftue {

class FtueMoreHatsController;
class IEquipHatViewItemsProvider;
class IIntroViewItemsProvider;

class FtueMoreHatsLauncher {
public:
    using Steps = std::vector<std::shared_ptr<::Brask::Tezra::Costumes::Ftue::IFtueStep>>;
    using ToolkitFactory = ::Brask::Tezra::Costumes::Ftue::FtueStepExecutor::ToolkitFactory;

    // ArgumentNullException for no controller. `createToolkit` empty: the overlay's template.
    FtueMoreHatsLauncher(std::shared_ptr<FtueMoreHatsController> controller, Steps steps,
                         ToolkitFactory createToolkit = {});

    // The launch does not need the launcher to outlive it.
    Runtime::Task<void> Launch();

private:
    std::shared_ptr<FtueMoreHatsController> m_controller;
    Steps m_steps;
    ToolkitFactory m_createToolkit;
};

class FtueMoreHatsLauncherFactory {
public:
    // ArgumentNullException for either missing.
    FtueMoreHatsLauncherFactory(std::shared_ptr<IIntroViewItemsProvider> introItems,
                                std::shared_ptr<FtueMoreHatsController> controller,
                                FtueMoreHatsLauncher::ToolkitFactory createToolkit = {});

    // The launcher with the one more-hats step over the intro's widgets and purchase-popup source,
    // the focused card's widgets and a new localisation adapter. ArgumentNullException for no card
    // widgets.
    std::shared_ptr<FtueMoreHatsLauncher> Create(std::shared_ptr<IEquipHatViewItemsProvider> equipItems);

private:
    std::shared_ptr<IIntroViewItemsProvider> m_introItems;
    std::shared_ptr<FtueMoreHatsController> m_controller;
    FtueMoreHatsLauncher::ToolkitFactory m_createToolkit;
};

}  // namespace Brask::Tezra::HatShop::Ftue
