/*
 * Runs each window operation as an awaited sequence of back end calls and lifecycle events. The
 * map from window to event proxy is the shared state: creation fills it, each raise looks the
 * window up in it, and closing erases the entry. Child widgets take part only in creation and
 * showing, and only those visible when that step starts. Hiding and closing make no calls on the
 * children.
 */
#include "ui/windows/WindowManager.h"

#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::UI::Windows {

namespace {

// Called inside coroutines, so the exception reaches the caller through the task.
void CheckWindow(const IWindow* window) {
    if (window == nullptr) throw Runtime::ArgumentNullException("window");
}

}  // namespace

WindowManager::WindowManager(std::shared_ptr<IWindowManagerPlugin> windowManagerPlugin)
    : m_windowManagerPlugin(std::move(windowManagerPlugin)) {
    if (!m_windowManagerPlugin) throw Runtime::ArgumentNullException("windowManagerPlugin");
}

Runtime::Task<IWindow*> WindowManager::CreateWindowAsync(const Runtime::TypeInfo& windowType,
                                                         PostInitialization postInitialization,
                                                         WindowTypeCheck isWindowType) {
    IWindow* window = co_await m_windowManagerPlugin->CreateWindowAsync(windowType);
    CheckWindow(window);
    if (isWindowType != nullptr && !isWindowType(window)) throw Runtime::InvalidCastException();
    auto proxy = std::make_shared<WindowEventProxy>();
    // Registered before the window is initialised because RaiseWindowEventAsync finds handlers
    // through this map; without the entry, raising Initialized would fail with
    // KeyNotFoundException.
    m_windowEventProxies[window] = proxy;
    co_await window->InitializeAsync(this, proxy);
    // Runs before Initialized is raised, so handlers added in the callback still receive that
    // event.
    if (postInitialization) postInitialization(window);
    co_await RaiseWindowEventAsync(window, WindowEvent::Initialized);
    co_await InitializeVisibleChildrenAsync(window);
    co_return window;
}

Runtime::Task<> WindowManager::ShowAsync(IWindow* window) {
    CheckWindow(window);
    // Raised before the back end is touched: a window without a proxy, or a failing Activating
    // handler, ends the sequence with nothing shown.
    co_await RaiseWindowEventAsync(window, WindowEvent::Activating);
    co_await m_windowManagerPlugin->ShowWindowAsync(window);
    co_await RaiseWindowEventAsync(window, WindowEvent::Activated);
    co_await ShowVisibleChildrenAsync(window);
}

Runtime::Task<> WindowManager::HideAsync(IWindow* window) {
    CheckWindow(window);
    co_await RaiseWindowEventAsync(window, WindowEvent::Deactivating);
    co_await m_windowManagerPlugin->HideWindowAsync(window);
    // Raised once the back end has finished hiding, so Deactivating handlers run before the window
    // goes and Deactivated handlers after.
    co_await RaiseWindowEventAsync(window, WindowEvent::Deactivated);
}

Runtime::Task<> WindowManager::CloseAsync(IWindow* window) {
    CheckWindow(window);
    co_await m_windowManagerPlugin->CloseWindowAsync(window);
    std::vector<WindowEvent> closing{WindowEvent::Closing, WindowEvent::Deactivating, WindowEvent::Deactivated,
                                     WindowEvent::Closed};
    // A closed window is gone for the manager too: its handlers (and whatever
    // they hold) go with the proxy, also when one of them fails.
    try {
        co_await RaiseWindowEventsAsync(window, closing);
    } catch (...) {
        m_windowEventProxies.erase(window);
        throw;
    }
    // The success path erases here, after the last event, because every raise in the sequence
    // still needs the map entry.
    m_windowEventProxies.erase(window);
}

Runtime::Task<> WindowManager::InitializeVisibleChildrenAsync(IWindow* window) {
    auto initialize = [](IWidget& widget) { return widget.InitializeAsync(); };
    // The lambda becomes a temporary std::function that lives until this call returns. That is
    // long enough, because RunOnVisibleChildrenAsync is no coroutine and invokes the action for
    // every child before returning.
    return RunOnVisibleChildrenAsync(window, initialize);
}

Runtime::Task<> WindowManager::ShowVisibleChildrenAsync(IWindow* window) {
    auto show = [](IWidget& widget) { return widget.ShowAsync(); };
    return RunOnVisibleChildrenAsync(window, show);
}

Runtime::Task<> WindowManager::RunOnVisibleChildrenAsync(IWindow* window,
                                                         const std::function<Runtime::Task<>(IWidget&)>& action) {
    // The children visible now, before any action runs (one may change
    // another's visibility).
    std::vector<IWidget*> visible;
    for (IWidget* child : window->Children()) {
        if (child != nullptr && child->IsVisible()) visible.push_back(child);
    }
    std::vector<Runtime::Task<>> running;
    running.reserve(visible.size());
    // Every action is called before any task is awaited, so the children's work can overlap and no
    // child may rely on an earlier one having finished. With no visible children, WhenAll gets an
    // empty list.
    for (IWidget* child : visible) running.push_back(action(*child));
    return Runtime::WhenAll(std::move(running));
}

Runtime::Task<> WindowManager::RaiseWindowEventAsync(IWindow* window, WindowEvent event) {
    auto found = m_windowEventProxies.find(window);
    if (found == m_windowEventProxies.end()) {
        // Returned as a faulted task, not thrown, so a missing proxy surfaces at the await like a
        // failing handler.
        return Runtime::FromException(
            std::make_exception_ptr(Runtime::KeyNotFoundException("The given key was not present in the dictionary.")));
    }
    // The proxy stays alive for the raise even if the window closes meanwhile.
    std::shared_ptr<WindowEventProxy> proxy = found->second;
    Runtime::Task<> raise = proxy->Handlers(event).RaiseAsync(*window);
    return raise;
}

// Raises strictly one after another, and a failure stops the rest: if Deactivating fails,
// Deactivated and Closed are not raised. The list is taken by value so that the coroutine owns it
// across its suspensions.
Runtime::Task<> WindowManager::RaiseWindowEventsAsync(IWindow* window, std::vector<WindowEvent> events) {
    for (WindowEvent event : events) co_await RaiseWindowEventAsync(window, event);
}

}  // namespace Brask::Tezra::UI::Windows
