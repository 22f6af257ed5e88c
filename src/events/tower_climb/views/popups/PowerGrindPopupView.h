#pragma once
// What the tower climb's popup components share: the popup side they are given when the popup
// stack initialises them, the popup's show and closing tween through it, and their buttons bound
// on the popup's interaction layer to one of the view's own members, for as long as the view
// lives (a press after the view is gone does nothing).
//
// Main thread only.

#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::PowerGrind::UI {

class PowerGrindPopupView : public KXBehaviour {
protected:
    // Null before KeepPopup and after ForgetPopup.
    Tezra::UI::IPopupView* PopupView() const { return m_popupView; }
    void KeepPopup(Tezra::UI::IPopupView& popupView) { m_popupView = &popupView; }
    void ForgetPopup() { m_popupView = nullptr; }

    // The popup's show. InvalidOperationException with `notInitialised` without a popup.
    Runtime::Task<bool> ShowPopupAsync(const char* notInitialised);
    // The popup's show; nothing without a popup.
    Runtime::Task<void> ShowKeptPopupAsync();
    // The popup's closing tween; a finished task without a popup.
    Runtime::Task<void> CloseTweenAsync();
    // The closing tween (none without a popup), then `callback` when set. The callback is taken
    // at the call: the popup, and this view, may be gone once the tween has ended.
    Runtime::Task<void> CloseThen(std::function<void()> callback);

    // The button's click, on the popup's interaction layer, runs `action` on this view.
    template <class View>
    void BindClick(Tezra::UI::GUI::Button& button, Tezra::UI::IPopupView& popupView,
                   Runtime::Task<void> (View::*action)()) {
        Engine::Ref<View> self(static_cast<View*>(this));
        button.SetClickAsyncDelegate(
            popupView.GetInteractionLayer(),
            [self, action]() -> Runtime::Task<void> {
                if (View* view = self.Get()) return (view->*action)();
                return Runtime::CompletedTask();
            },
            popupView.GetUICoordinator());
    }

private:
    Tezra::UI::IPopupView* m_popupView = nullptr;
};

}  // namespace Brask::Tezra::PowerGrind::UI
