#pragma once
// The feature-unlock popup of a level's feature-unlock pickup: shown on the UI core's full-screen
// popup stack, waited for until it has closed, then the end action (when one is given). One
// unlocker serves one pickup.
//
// Main thread only.

#include <functional>
#include <memory>

#include "saga/ports/social/FeatureUnlocker.h"
#include "saga/screens/GUIFeatureUnlockPopup.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Social {

class FeatureUnlocker final : public IFeatureUnlocker {
public:
    using Context = std::shared_ptr<Saga::GUIFeatureUnlockPopup::InitContext>;
    // Shows the popup with the context; completes once it has closed.
    using ShowPopup = std::function<Runtime::Task<void>(Context)>;

    // ArgumentNullException without a UI core.
    FeatureUnlocker(std::shared_ptr<Level::LevelProxy> proxy, Levels::LevelPickup pickup,
                    std::shared_ptr<UI::IUICore> uiCore);
    // An empty show makes UnlockFeature fail with InvalidOperationException.
    FeatureUnlocker(std::shared_ptr<Level::LevelProxy> proxy, Levels::LevelPickup pickup, ShowPopup show);

    // On the UI core: InvalidOperationException (from the task) when it has no popup stack or the
    // popup cannot be made.
    Runtime::Task<void> UnlockFeature(std::function<void()> onEndAction) override;

    const Context& InitContext() const { return m_context; }

private:
    Context m_context;
    ShowPopup m_show;
};

// Over the UI core of the service locator at each Create.
class FeatureUnlockerFactory final : public IFeatureUnlockerFactory {
public:
    std::shared_ptr<IFeatureUnlocker> Create(std::shared_ptr<Level::LevelProxy> level,
                                             Levels::LevelPickup pickup) override;
};

}  // namespace Brask::Tezra::Social
