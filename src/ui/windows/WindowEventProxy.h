#pragma once
// The handler lists of one window's seven lifecycle events, which the window
// manager raises and the window's add and remove operations forward to.
// Owned by the window manager (shared with the window it belongs to).

#include <array>

#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

class WindowEventProxy {
public:
    static const WindowEventHandler& NullEventHandler() { return WindowHandlerList::NullEventHandler(); }

    WindowHandlerList& Handlers(WindowEvent event);
    const WindowHandlerList& Handlers(WindowEvent event) const;

    DeferrableEventToken Add(WindowEvent event, WindowEventHandler handler) {
        return Handlers(event).Add(std::move(handler));
    }
    bool Remove(WindowEvent event, DeferrableEventToken token) { return Handlers(event).Remove(token); }

    WindowHandlerList::Handlers InitializedHandler() const { return Handlers(WindowEvent::Initialized).Current(); }
    WindowHandlerList::Handlers ActivatingHandler() const { return Handlers(WindowEvent::Activating).Current(); }
    WindowHandlerList::Handlers ActivatedHandler() const { return Handlers(WindowEvent::Activated).Current(); }
    WindowHandlerList::Handlers DeactivatingHandler() const { return Handlers(WindowEvent::Deactivating).Current(); }
    WindowHandlerList::Handlers DeactivatedHandler() const { return Handlers(WindowEvent::Deactivated).Current(); }
    WindowHandlerList::Handlers ClosingHandler() const { return Handlers(WindowEvent::Closing).Current(); }
    WindowHandlerList::Handlers ClosedHandler() const { return Handlers(WindowEvent::Closed).Current(); }

private:
    std::array<WindowHandlerList, 7> m_lists;
};

}  // namespace Brask::Tezra::UI::Windows
