#pragma once
// The second-generation window framework as the window manager sees it:
// widgets with a deferrable lifecycle, containers of widgets, windows with
// their seven lifecycle events, and the back end that makes and shows them.
//
// Ownership: windows and widgets are scene components owned by their scene
// objects; pointers handed around are for use within the call (or until the
// window is closed). Main thread only, except that handlers may be added and
// removed from any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "ui/windows/DeferrableEvent.h"

namespace Brask::Tezra::UI::Windows {

class IWidget;
class IWindow;
class WindowEventProxy;
class WindowManager;

enum class WidgetEvent : int32_t { Initialized = 0, Shown = 1, Hidden = 2, Destroyed = 3 };
TEZRA_ENUM(WidgetEvent, Initialized, Shown, Hidden, Destroyed)

enum class WindowEvent : int32_t {
    Initialized = 0,
    Activating = 1,
    Activated = 2,
    Deactivating = 3,
    Deactivated = 4,
    Closing = 5,
    Closed = 6,
};
TEZRA_ENUM(WindowEvent, Initialized, Activating, Activated, Deactivating, Deactivated, Closing, Closed)

using WidgetHandlerList = DeferrableHandlerList<IWidget>;
using WidgetEventHandler = WidgetHandlerList::Handler;
using WindowHandlerList = DeferrableHandlerList<IWindow>;
using WindowEventHandler = WindowHandlerList::Handler;

class IWidgetLifecycle {
public:
    virtual ~IWidgetLifecycle() = default;
    virtual DeferrableEventToken AddHandler(WidgetEvent event, WidgetEventHandler handler) = 0;
    virtual bool RemoveHandler(WidgetEvent event, DeferrableEventToken token) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool visible) = 0;
};

class IWidget : public virtual IWidgetLifecycle {
public:
    virtual Runtime::Task<> InitializeAsync() = 0;
    virtual Runtime::Task<> ShowAsync() = 0;
    virtual Runtime::Task<> HideAsync() = 0;
    virtual Runtime::Task<> DestroyAsync() = 0;
};

class IWidgetContainer {
public:
    virtual ~IWidgetContainer() = default;
    virtual std::vector<IWidget*> Children() const = 0;
};

class IWindow : public virtual IWidgetContainer {
public:
    virtual DeferrableEventToken AddHandler(WindowEvent event, WindowEventHandler handler) = 0;
    virtual bool RemoveHandler(WindowEvent event, DeferrableEventToken token) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    // The manager that created the window and the proxy of its events; the
    // window keeps both for the rest of its life.
    virtual Runtime::Task<> InitializeAsync(WindowManager* windowManager, std::shared_ptr<WindowEventProxy> proxy) = 0;
    virtual Runtime::Task<> ShowAsync() = 0;
    virtual Runtime::Task<> HideAsync() = 0;
    virtual Runtime::Task<> CloseAsync() = 0;
};

// The back end that makes windows and puts them on and off the screen.
class IWindowManagerPlugin {
public:
    virtual ~IWindowManagerPlugin() = default;
    // A new window of `windowType` (the type the caller asked for; the
    // manager casts the answer to it).
    virtual Runtime::Task<IWindow*> CreateWindowAsync(const Runtime::TypeInfo& windowType) = 0;
    virtual Runtime::Task<> ShowWindowAsync(IWindow* window) = 0;
    virtual Runtime::Task<> HideWindowAsync(IWindow* window) = 0;
    virtual Runtime::Task<> CloseWindowAsync(IWindow* window) = 0;
};

}  // namespace Brask::Tezra::UI::Windows
