#pragma once
// What the run-end screens (run failed, run complete) use of the saga's energy display and
// wait-on-fail rule, which live above the run: the energy badge and the wait-on-fail button
// carried by a screen's template, the disabler that locks a next-level button the player cannot
// pay for, and the player info's saga energy bar. Declared here in the owner's namespace; the
// owner implements it and the composition root binds it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "ui/core/DependencyOwner.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

// Locks its button while the saga energy is short for its badge's level; letting it go unhooks
// it from the badge.
class IEnergyButtonDisabler {
public:
    virtual ~IEnergyButtonDisabler() = default;
};

class IRunEndSagaParts {
public:
    virtual ~IRunEndSagaParts() = default;
    // The saga energy feature is on.
    virtual bool IsSagaEnergyEnabled() = 0;
    // The wait-on-fail button under `screen` (if any) restarts its wait for that level.
    virtual void ResetWaitOnFail(Engine::GameObject* screen, int32_t totalLevelNumber) = 0;
    // The energy badge under `screen` (if any, the object itself included) shows what entering
    // that level costs.
    virtual void SetEnergyBadgeLevel(Engine::GameObject* screen, int32_t totalLevelNumber) = 0;
    // Over the energy badge under `badge` and `button`; one that locks nothing when there is no
    // badge or the feature is off.
    virtual std::unique_ptr<IEnergyButtonDisabler> CreateEnergyButtonDisabler(Engine::GameObject* badge,
                                                                              UI::GUI::Button* button) = 0;
    // The saga energy bar shows (animated) while `owner` depends on it, on the given layer.
    virtual void AddSagaEnergyBarDependency(UI::DependencyOwner owner,
                                            std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Nothing when `owner` holds no dependency.
    virtual void RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) = 0;
};

}  // namespace Brask::Tezra::Saga
