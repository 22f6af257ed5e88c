/*
 * Turns the popup's callbacks and coroutines into tasks that a presenter can await. Each wait gets
 * a completion source, with one copy stored in m_pending and another completed by the popup's
 * callback, event or routine. The copies share one state, so OnDestroy can cancel through
 * m_pending whatever is still open.
 */
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayView.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Progression {

Runtime::Task<void> SlingshotUpgradeOverlayView::PlayAnimationOverlay(SlingshotUpgradeType upgradeType) {
    if (m_slingshotLevelupAnimator.Get() == nullptr) {
        Engine::Debug::LogError("[SlingshotUpgradeOverlayView] No slingshot animator: the upgrade is not played.");
        return Runtime::CompletedTask();
    }
    Runtime::TaskCompletionSource<void> done;
    m_pending.push_back(done);
    StartCoroutine(PlayRoutine(upgradeType, done));
    return done.Task();
}

Engine::Routine SlingshotUpgradeOverlayView::PlayRoutine(SlingshotUpgradeType upgradeType,
                                                         Runtime::TaskCompletionSource<void> done) {
    // Looked up again because the reference may have emptied since the check in
    // PlayAnimationOverlay; the task then completes without playing.
    if (auto* animator = m_slingshotLevelupAnimator.Get()) co_yield animator->PlayUpgradeSequence(upgradeType);
    done.TrySetResult();
}

Runtime::Task<void> SlingshotUpgradeOverlayView::Show() {
    Runtime::TaskCompletionSource<void> done;
    m_pending.push_back(done);
    GUIFullscreenPopup::Show([done]() mutable { done.TrySetResult(); });
    return done.Task();
}

Runtime::Task<void> SlingshotUpgradeOverlayView::Close() {
    Runtime::TaskCompletionSource<void> done;
    m_pending.push_back(done);
    // Subscribed before the close starts, so that an exit raised during BackAfterTween is not
    // missed.
    Exited.Add([done]() mutable { done.TrySetResult(); });
    BackAfterTween();
    return done.Task();
}

void SlingshotUpgradeOverlayView::OnDestroy() {
    // The list is emptied before the cancelling, so code resumed by a cancellation cannot change
    // the vector being walked. Sources that have finished are still in the list; for them
    // TrySetCanceled changes nothing.
    for (Runtime::TaskCompletionSource<void>& pending : std::exchange(m_pending, {})) pending.TrySetCanceled();
    UI::GUIFullscreenPopup::OnDestroy();
}

void RegisterSlingshotUpgradeComponents() {
    Engine::ComponentRegistry::Register<SlingshotUpgradeOverlayView>("SlingshotUpgrade.SlingshotUpgradeOverlayView");
    (void)UI::TypeRef::Of<SlingshotUpgradeOverlayView>();
}

}  // namespace Brask::Tezra::Progression
