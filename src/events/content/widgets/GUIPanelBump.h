#pragma once
// Raising a panel's drawing order on request: a PanelBumpEvent on the global event bus names the
// panel (by the identifier its GUIPanelBump carries) and either the render queue to raise it to or
// that the panel goes back to where it was.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"

namespace Engine::Widgets {
class Panel;
}

namespace Brask::Tezra::Events::Content {

struct PanelBumpEvent {
    PanelBumpEvent(std::string panelIdentifier, bool resetToPrevious, int32_t renderQueue)
        : PanelIdentifier(std::move(panelIdentifier)), RenderQueue(renderQueue), ResetToPrevious(resetToPrevious) {}

    std::string PanelIdentifier;
    int32_t RenderQueue = 0;
    bool ResetToPrevious = false;
};

// Hears PanelBumpEvent while enabled. A bump saves the panel's starting render queue and sets
// both that queue and the panel's depth to the event's queue; a reset gives the saved queue back
// (the queue stays as it is when nothing was saved) and sets the depth to the restore depth.
class GUIPanelBump : public KXBehaviour {
public:
    // The bus heard; the service locator's when none is set before the component is enabled.
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    void BumpPanel(const PanelBumpEvent& args);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_panelIdentifier", s.m_panelIdentifier);
        v("m_panel", s.m_panel);
        v("m_restoreDepth", s.m_restoreDepth);
    }

    std::string m_panelIdentifier;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    int32_t m_restoreDepth = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_handler;
    std::optional<int32_t> m_savedRenderQueue;
};

}  // namespace Brask::Tezra::Events::Content
