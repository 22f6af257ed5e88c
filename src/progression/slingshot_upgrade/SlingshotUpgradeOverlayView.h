#pragma once
// The full-screen overlay on which slingshot upgrades are played: the slingshot level-up
// animator runs one upgrade sequence per PlayAnimationOverlay. Show completes when the popup has
// opened, Close when its close tween has ended (the popup is then destroyed). A wait that the
// overlay's destruction leaves open is cancelled, so no presenter waits for ever.
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "flock/power/PowerChangeAnimators.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Progression {

using SlingshotUpgradeType = BuildYourDeck::SlingshotUpgradeType;

class ISlingshotUpgradeOverlayView {
public:
    virtual ~ISlingshotUpgradeOverlayView() = default;
    virtual Runtime::Task<void> PlayAnimationOverlay(SlingshotUpgradeType upgradeType) = 0;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> Close() = 0;
};

class SlingshotUpgradeOverlayView : public UI::GUIFullscreenPopup, public ISlingshotUpgradeOverlayView {
public:
    // Without an animator an upgrade plays nothing and completes at once (logged).
    Runtime::Task<void> PlayAnimationOverlay(SlingshotUpgradeType upgradeType) override;
    using UI::GUIFullscreenPopup::Show;
    Runtime::Task<void> Show() override;
    Runtime::Task<void> Close() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_slingshotLevelupAnimator", s.m_slingshotLevelupAnimator);
    }

    Engine::Ref<BuildYourDeck::GUISlingshotLevelupAnimator> m_slingshotLevelupAnimator;

protected:
    void OnDestroy() override;

private:
    Engine::Routine PlayRoutine(SlingshotUpgradeType upgradeType, Runtime::TaskCompletionSource<void> done);

    std::vector<Runtime::TaskCompletionSource<void>> m_pending;
};

// Registers the overlay by name for its template.
void RegisterSlingshotUpgradeComponents();

}  // namespace Brask::Tezra::Progression
