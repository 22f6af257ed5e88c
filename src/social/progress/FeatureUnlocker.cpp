/*
 * Shows one popup and runs a callback after it closes, as a chain of coroutines. Both constructors
 * end in a single show function, so UnlockFeature runs the same way over the UI core or a supplied
 * function.
 */
#include "social/progress/FeatureUnlocker.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Social {

namespace {

// Takes the UI core by value, so the coroutine keeps it alive while it waits.
Runtime::Task<void> FeatureUnlockerShowOnStack(std::shared_ptr<UI::IUICore> uiCore, FeatureUnlocker::Context context) {
    UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("No popup stack to show the feature unlock on.");
    Saga::GUIFeatureUnlockPopup* popup = stack->Show<Saga::GUIFeatureUnlockPopup>(std::move(context));
    if (popup == nullptr) throw Runtime::InvalidOperationException("The feature-unlock popup could not be made.");
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    co_await closed;
}

// Holds what it uses by value: the unlocker may go before the popup has closed.
Runtime::Task<void> FeatureUnlockerRun(FeatureUnlocker::ShowPopup show, FeatureUnlocker::Context context,
                                       std::function<void()> onEndAction) {
    Runtime::Task<void> closed = show(std::move(context));
    co_await closed;
    // Reached only if the wait succeeds; an exception from showing or closing skips the end
    // action.
    if (onEndAction) onEndAction();
}

}  // namespace

FeatureUnlocker::FeatureUnlocker(std::shared_ptr<Level::LevelProxy> proxy, Levels::LevelPickup pickup,
                                 std::shared_ptr<UI::IUICore> uiCore)
    : FeatureUnlocker(std::move(proxy), std::move(pickup), ShowPopup()) {
    if (!uiCore) throw Runtime::ArgumentNullException("uiCore");
    // Captures the UI core and not this, so a copy of the function can outlive the unlocker.
    m_show = [uiCore](Context context) { return FeatureUnlockerShowOnStack(uiCore, std::move(context)); };
}

FeatureUnlocker::FeatureUnlocker(std::shared_ptr<Level::LevelProxy> proxy, Levels::LevelPickup pickup, ShowPopup show)
    : m_context(std::make_shared<Saga::GUIFeatureUnlockPopup::InitContext>()), m_show(std::move(show)) {
    m_context->Pickup = std::move(pickup);
    m_context->LevelProxy = std::move(proxy);
}

Runtime::Task<void> FeatureUnlocker::UnlockFeature(std::function<void()> onEndAction) {
    // This is not a coroutine, so the exception leaves the call itself and not the returned task.
    if (!m_show) throw Runtime::InvalidOperationException("The feature unlocker has no popup to show.");
    // The function is copied and the context shared, so the members remain usable afterwards.
    return FeatureUnlockerRun(m_show, m_context, std::move(onEndAction));
}

std::shared_ptr<IFeatureUnlocker> FeatureUnlockerFactory::Create(std::shared_ptr<Level::LevelProxy> level,
                                                                 Levels::LevelPickup pickup) {
    // If the locator yields a null UI core, the constructor throws and no unlocker is returned.
    return std::make_shared<FeatureUnlocker>(std::move(level), std::move(pickup),
                                             ::ServiceLocator<UI::IUICore>::Service());
}

}  // namespace Brask::Tezra::Social
