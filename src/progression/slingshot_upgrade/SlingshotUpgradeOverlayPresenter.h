#pragma once
// The slingshot upgrade overlay's presenter: the start screen's claim of every unclaimed upgrade
// (one overlay, one animation per upgrade, each upgrade claimed just before its animation, the
// automatic claim marked done when the walk ends, also when it yields nothing) and the evolution
// reward screen's single, already claimed upgrade. A failing step is logged and the overlay is
// still closed; the task itself does not fail.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "costumes/ports/progression/SlingshotUpgradeOverlay.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Progression {

class ISlingshotUpgradeOverlayView;

class SlingshotUpgradeOverlayPresenter final : public ISlingshotUpgradeOverlayPresenter,
                                               public std::enable_shared_from_this<SlingshotUpgradeOverlayPresenter> {
public:
    // Raises ArgumentNullException without a view or a controller.
    SlingshotUpgradeOverlayPresenter(std::shared_ptr<ISlingshotUpgradeOverlayView> view,
                                     std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller);

    Runtime::Task<void> ClaimEvolutionSlingshotUpgrades();
    Runtime::Task<void> ClaimEvolutionSlingshotUpgrade() override;

private:
    Runtime::Task<void> CloseAsync();

    std::shared_ptr<ISlingshotUpgradeOverlayView> m_view;
    std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> m_controller;
};

// Makes the overlay on the UI core's full-screen popup stack, not shown, and its presenter.
class SlingshotUpgradeOverlayPresenterFactory final : public ISlingshotUpgradeOverlayPresenterFactory {
public:
    using Interfaces = std::tuple<ISlingshotUpgradeOverlayPresenterFactory>;
    using ViewMaker = std::function<std::shared_ptr<ISlingshotUpgradeOverlayView>()>;

    // The overlay of the service locator's UI core.
    SlingshotUpgradeOverlayPresenterFactory();
    explicit SlingshotUpgradeOverlayPresenterFactory(ViewMaker makeView);

    // Null (logged) when the overlay cannot be made or there is no controller.
    std::shared_ptr<SlingshotUpgradeOverlayPresenter> CreatePresenter(
        std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller);
    std::shared_ptr<ISlingshotUpgradeOverlayPresenter> Create(
        std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller) override {
        return CreatePresenter(std::move(controller));
    }

private:
    ViewMaker m_makeView;
};

}  // namespace Brask::Tezra::Progression
