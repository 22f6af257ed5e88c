/*
 * Shows the branded-spell pay-off and reports through a callback whether its banner was clicked.
 * If the popup cannot be shown, the callback gets false before the call returns; otherwise a
 * detached task waits for the closing and then calls it. The exit handler and that task share one
 * flag, which carries the answer past the popup's own life.
 */
#include "events/content/branded/BrandedRunScreens.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/content/branded/BrandedPopups.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::Branded {

UI::IFullScreenPopupStack* BrandedServiceLocatorPopupStack() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

namespace {

// Takes its parameters by value because the coroutine outlives the call that started it.
// Cancellation counts as not clicked, whatever the flag held; any other exception leaves without
// calling onClosed.
Runtime::Task<void> BrandedRunScreensPayOffClosed(Runtime::Task<void> closed, std::shared_ptr<bool> clicked,
                                                  std::function<void(bool)> onClosed) {
    try {
        co_await closed;
    } catch (const Runtime::OperationCanceledException&) {
        *clicked = false;
    }
    if (onClosed) onClosed(*clicked);
}

}  // namespace

BrandedRunScreens::BrandedRunScreens(std::shared_ptr<Run::IRunScreens> inner, PopupStackSource popupStack)
    : m_inner(std::move(inner)), m_popupStack(std::move(popupStack)) {
    if (!m_inner) throw Runtime::ArgumentNullException("inner");
    // An empty source means the service locator's stack. The source is called at each showing, so
    // the stack need not exist when this object is built.
    if (!m_popupStack) m_popupStack = &BrandedServiceLocatorPopupStack;
}

void BrandedRunScreens::ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) {
    UI::IFullScreenPopupStack* stack = m_popupStack();
    GUIBrandedSpellPayOffPopup* popup = nullptr;
    if (stack != nullptr) {
        try {
            popup = stack->ShowTemplate<GUIBrandedSpellPayOffPopup>(GUIBrandedSpellPayOffPopup::TemplatePath);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogWarning("The branded-spell pay-off could not be shown: " + error.Message());
        }
    }
    if (popup == nullptr) {
        Engine::Debug::LogWarning("The branded-spell pay-off is not shown.");
        if (onClosed) onClosed(false);
        return;
    }
    // The answer is taken when the popup exits (before its waiters hear of it); a popup destroyed
    // without exiting answers false.
    auto clicked = std::make_shared<bool>(false);
    // A Ref instead of the raw pointer, so the handler can tell when the popup no longer exists
    // and then leaves the flag false.
    Engine::Ref<GUIBrandedSpellPayOffPopup> handle(popup);
    popup->Exited.Add(
        [handle, clicked] {
            if (GUIBrandedSpellPayOffPopup* closed = handle.Get()) *clicked = closed->BannerClicked();
        },
        true);
    // Started after the exit handler is added, so that the flag is filled in before the waiting
    // task reads it.
    Runtime::Forget(BrandedRunScreensPayOffClosed(popup->WaitUntilClosedAsync(), clicked, std::move(onClosed)));
}

}  // namespace Brask::Tezra::Events::Branded
