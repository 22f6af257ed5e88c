#pragma once
// The view side of a popup as a presenter-based screen sees it: showing and
// closing, the back button, the render depth and the interaction layer. The
// dialog base (GUIPopup) implements it; a view keeps the one it is handed.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {

class IPopupView {
public:
    virtual ~IPopupView() = default;

    // True once the open animation ended; false when the popup closed first.
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Closes the popup at once and ends its life.
    virtual void Back() = 0;
    // Binds the back button to `handler` on the popup's layer.
    virtual void SetBackClickAsyncDelegate(ClickAsyncDelegate handler) = 0;
    virtual void SetBackButtonActive(bool active) = 0;
    // Through the button's own enabling (animated, not instant).
    virtual void SetBackButtonEnabled(bool enable) = 0;
    // The popup's starting render queue and depth.
    virtual int32_t GetRenderQueue() const = 0;
    virtual std::shared_ptr<UICoordinator> GetUICoordinator() const = 0;
    virtual std::shared_ptr<UIInteractionLayer> GetInteractionLayer() const = 0;
};

}  // namespace Brask::Tezra::UI
