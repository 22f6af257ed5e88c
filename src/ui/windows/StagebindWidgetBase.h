#pragma once
// StagebindWidgetBase: the scene component widgets of the window framework
// derive from. Its visibility is its object's own active flag. Initialized is
// raised (and awaited) by InitializeAsync; Shown, Hidden and Destroyed are
// raised whenever the component is enabled, disabled or destroyed, whoever
// causes it, and nobody awaits them: a handler that fails is logged.
//
// Main thread only (handlers may be added and removed from any thread).

#include <array>

#include "engine/scene/Behaviour.h"
#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

class StagebindWidgetBase : public Engine::Behaviour, public virtual IWidget {
public:
    static const WidgetEventHandler& NullEventHandler() { return WidgetHandlerList::NullEventHandler(); }

    Runtime::Task<> InitializeAsync() override;
    Runtime::Task<> ShowAsync() override;
    Runtime::Task<> HideAsync() override;
    // Destroys the widget's object at the end of the frame.
    Runtime::Task<> DestroyAsync() override;

    DeferrableEventToken AddHandler(WidgetEvent event, WidgetEventHandler handler) override;
    bool RemoveHandler(WidgetEvent event, DeferrableEventToken token) override;
    bool IsVisible() const override;
    void SetIsVisible(bool visible) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    WidgetHandlerList& Handlers(WidgetEvent event);
    void RaiseUnawaited(WidgetEvent event);

    std::array<WidgetHandlerList, 4> m_events;
};

}  // namespace Brask::Tezra::UI::Windows
