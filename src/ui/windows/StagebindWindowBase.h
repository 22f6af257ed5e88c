#pragma once
// StagebindWindowBase: the scene component windows of the framework derive
// from. The window manager hands it its event proxy when it initialises the
// window; from then on adding and removing handlers goes to that proxy (and
// before it raises InvalidOperationException). Show, hide and close go
// through the window manager. IsActive is the window object's own active
// flag, while the plugin shows and hides the object of RootCanvas; the two
// differ when the canvas sits on a child object.
//
// Templates set "RootCanvas" (required) and "Widgets", the widget components
// below the window (OnValidate collects every one of them).
//
// Main thread only (handlers may be added and removed from any thread).

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/windows/StagebindWidgetBase.h"
#include "ui/windows/WindowEventProxy.h"
#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

class StagebindWindowBase : public Engine::Behaviour, public virtual IWindow {
public:
    Engine::UI::Canvas* RootCanvas() const { return m_rootCanvas.Get(); }
    void SetRootCanvas(Engine::UI::Canvas* canvas) { m_rootCanvas = canvas; }
    const std::vector<Engine::Ref<StagebindWidgetBase>>& Widgets() const { return m_widgets; }
    void SetWidgets(std::vector<Engine::Ref<StagebindWidgetBase>> widgets) { m_widgets = std::move(widgets); }
    // Fills Widgets with every widget component below the window, inactive
    // ones included.
    void OnValidate();

    DeferrableEventToken AddHandler(WindowEvent event, WindowEventHandler handler) override;
    bool RemoveHandler(WindowEvent event, DeferrableEventToken token) override;
    bool IsActive() const override;
    void SetIsActive(bool active) override;
    Runtime::Task<> InitializeAsync(WindowManager* windowManager, std::shared_ptr<WindowEventProxy> proxy) override;
    Runtime::Task<> ShowAsync() override;
    Runtime::Task<> HideAsync() override;
    Runtime::Task<> CloseAsync() override;
    // The widgets that are still alive, in the order of Widgets.
    std::vector<IWidget*> Children() const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("RootCanvas", s.m_rootCanvas);
        v("Widgets", s.m_widgets);
    }

private:
    WindowEventProxy& Proxy() const;
    WindowManager& Manager() const;

    Engine::Ref<Engine::UI::Canvas> m_rootCanvas;
    std::vector<Engine::Ref<StagebindWidgetBase>> m_widgets;
    std::shared_ptr<WindowEventProxy> m_windowEventProxy;
    WindowManager* m_windowManager = nullptr;
};

}  // namespace Brask::Tezra::UI::Windows
