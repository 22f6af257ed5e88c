#pragma once
// WindowManager: creates windows through its back end, keeps one event proxy
// per window it created, and runs the fixed sequences of show, hide and close
// with the window's lifecycle events between the steps, awaiting every
// handler and its deferrals. It checks no order of calls and keeps no stack:
// showing twice runs the show sequence twice, and every CreateWindowAsync
// makes a new window.
//
// A window's proxy goes when the window is closed (once the back end has
// closed it, also when a closing event fails); raising an event of a
// window without a proxy (never created here, or closed) fails with
// KeyNotFoundException. A failing step faults the returned task and the
// steps after it do not run.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "ui/windows/WindowEventProxy.h"
#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

class WindowManager {
public:
    using Dependencies = std::tuple<std::shared_ptr<IWindowManagerPlugin>>;
    using PostInitialization = std::function<void(IWindow*)>;
    // Whether the back end's window is of the type asked for.
    using WindowTypeCheck = bool (*)(const IWindow* window);

    explicit WindowManager(std::shared_ptr<IWindowManagerPlugin> windowManagerPlugin);
    virtual ~WindowManager() = default;

    // The window the plugin made, initialised: its InitializeAsync, then the
    // callback, then Initialized, then InitializeAsync of its visible
    // children. The plugin's window must be a TWindow: InvalidCastException
    // before any of those steps (the window gets no proxy).
    template <class TWindow>
    Runtime::Task<TWindow*> CreateWindowAsync(PostInitialization postInitialization = {}) {
        return CastWindow<TWindow>(
            CreateWindowAsync(Runtime::TypeOf<TWindow>(), std::move(postInitialization), &IsWindowOf<TWindow>));
    }
    // `isWindowType` may be null (any window will do).
    virtual Runtime::Task<IWindow*> CreateWindowAsync(const Runtime::TypeInfo& windowType,
                                                      PostInitialization postInitialization,
                                                      WindowTypeCheck isWindowType);

    virtual Runtime::Task<> ShowAsync(IWindow* window);
    virtual Runtime::Task<> HideAsync(IWindow* window);
    virtual Runtime::Task<> CloseAsync(IWindow* window);

    // Whether the window has a proxy here.
    bool Manages(const IWindow* window) const { return m_windowEventProxies.contains(window); }

protected:
    Runtime::Task<> InitializeVisibleChildrenAsync(IWindow* window);
    Runtime::Task<> ShowVisibleChildrenAsync(IWindow* window);
    static Runtime::Task<> RunOnVisibleChildrenAsync(IWindow* window,
                                                     const std::function<Runtime::Task<>(IWidget&)>& action);
    Runtime::Task<> RaiseWindowEventAsync(IWindow* window, WindowEvent event);
    Runtime::Task<> RaiseWindowEventsAsync(IWindow* window, std::vector<WindowEvent> events);

private:
    template <class TWindow>
    static bool IsWindowOf(const IWindow* window) {
        return dynamic_cast<const TWindow*>(window) != nullptr;
    }
    template <class TWindow>
    static Runtime::Task<TWindow*> CastWindow(Runtime::Task<IWindow*> creation) {
        IWindow* window = co_await creation;
        auto* typed = dynamic_cast<TWindow*>(window);
        if (typed == nullptr) throw Runtime::InvalidCastException();
        co_return typed;
    }

    std::unordered_map<const IWindow*, std::shared_ptr<WindowEventProxy>> m_windowEventProxies;
    std::shared_ptr<IWindowManagerPlugin> m_windowManagerPlugin;
};

}  // namespace Brask::Tezra::UI::Windows
