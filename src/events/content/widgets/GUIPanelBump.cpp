/*
 * Subscribes to the event bus on enable and unsubscribes on disable, so a disabled component
 * misses bumps and resets alike. The saved queue outlives both.
 */
#include "events/content/widgets/GUIPanelBump.h"

#include <functional>

#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Panel.h"

namespace Brask::Tezra::Events::Content {

void GUIPanelBump::OnEnable() {
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The handler key doubles as the subscribed flag and prevents a second registration.
    if (!m_events || m_handler) return;
    m_handler = m_events->RegisterHandler<PanelBumpEvent>(
        std::function<void(const PanelBumpEvent&)>([this](const PanelBumpEvent& args) { BumpPanel(args); }));
}

void GUIPanelBump::OnDisable() {
    if (m_events && m_handler) m_events->RemoveHandler<PanelBumpEvent>(*m_handler);
    m_handler.reset();
}

void GUIPanelBump::BumpPanel(const PanelBumpEvent& args) {
    if (args.PanelIdentifier != m_panelIdentifier) return;
    Engine::Widgets::Panel* panel = m_panel.Get();
    if (panel == nullptr) return;
    if (args.ResetToPrevious) {
        // A reset without a bump before it keeps the queue: there is nothing to go back to.
        if (m_savedRenderQueue) panel->SetStartingRenderQueue(*m_savedRenderQueue);
        panel->SetDepth(m_restoreDepth);
        return;
    }
    // Saved anew on each bump, so a reset undoes the latest one: 3200 bumped to 4000, then 4500,
    // returns to 4000.
    m_savedRenderQueue = panel->StartingRenderQueue();
    panel->SetStartingRenderQueue(args.RenderQueue);
    panel->SetDepth(args.RenderQueue);
}

}  // namespace Brask::Tezra::Events::Content
