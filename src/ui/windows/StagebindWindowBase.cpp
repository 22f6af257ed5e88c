/*
 * Splits a window's work in three: show, hide and close go to the manager, handler changes go to
 * the event proxy, and activity and the child list are answered from the scene itself.
 * InitializeAsync supplies the manager and proxy together and must run first. Before that, Proxy
 * and Manager throw directly out of the call instead of faulting a task, because no method here is
 * a coroutine.
 */
#include "ui/windows/StagebindWindowBase.h"

#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "ui/windows/WindowManager.h"

namespace Brask::Tezra::UI::Windows {

// Clearing first makes a repeated call rebuild the list instead of listing each widget twice.
void StagebindWindowBase::OnValidate() {
    m_widgets.clear();
    for (StagebindWidgetBase* widget : GameObject()->GetComponentsInChildren<StagebindWidgetBase>(true)) {
        m_widgets.emplace_back(widget);
    }
}

WindowEventProxy& StagebindWindowBase::Proxy() const {
    if (!m_windowEventProxy) {
        throw Runtime::InvalidOperationException("The window has not been initialised by a window manager.");
    }
    return *m_windowEventProxy;
}

WindowManager& StagebindWindowBase::Manager() const {
    if (m_windowManager == nullptr) {
        throw Runtime::InvalidOperationException("The window has not been initialised by a window manager.");
    }
    return *m_windowManager;
}

DeferrableEventToken StagebindWindowBase::AddHandler(WindowEvent event, WindowEventHandler handler) {
    return Proxy().Add(event, std::move(handler));
}

bool StagebindWindowBase::RemoveHandler(WindowEvent event, DeferrableEventToken token) {
    return Proxy().Remove(event, token);
}

bool StagebindWindowBase::IsActive() const { return GameObject()->ActiveSelf(); }

void StagebindWindowBase::SetIsActive(bool active) { GameObject()->SetActive(active); }

// Completes synchronously. The manager awaits this before its post-initialization callback, so
// that callback can already add handlers.
Runtime::Task<> StagebindWindowBase::InitializeAsync(WindowManager* windowManager,
                                                     std::shared_ptr<WindowEventProxy> proxy) {
    m_windowManager = windowManager;
    m_windowEventProxy = std::move(proxy);
    return Runtime::CompletedTask();
}

Runtime::Task<> StagebindWindowBase::ShowAsync() { return Manager().ShowAsync(this); }

Runtime::Task<> StagebindWindowBase::HideAsync() { return Manager().HideAsync(this); }

Runtime::Task<> StagebindWindowBase::CloseAsync() { return Manager().CloseAsync(this); }

std::vector<IWidget*> StagebindWindowBase::Children() const {
    std::vector<IWidget*> children;
    children.reserve(m_widgets.size());
    for (const auto& widget : m_widgets) {
        // A reference whose widget is gone is skipped: three entries with one destroyed widget
        // give two pointers.
        if (widget) children.push_back(widget.Get());
    }
    return children;
}

}  // namespace Brask::Tezra::UI::Windows
