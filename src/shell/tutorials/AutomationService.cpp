/*
 * Holds the current run and a growing list of actions to dispose. Execute starts a run, Update
 * drives it until it ends, and CleanupActions stops it and disposes what has been collected.
 */
#include "shell/tutorials/AutomationService.h"

#include "engine/Debug.h"

namespace Brask::Tezra::StartScreen {

std::shared_ptr<IAutomationPlan> AutomationService::Load(const std::string& json) { return AutomationPlan::Load(json); }

void AutomationService::Execute(std::shared_ptr<IAutomationPlan> plan) {
    auto automationPlan = std::dynamic_pointer_cast<AutomationPlan>(plan);
    if (!automationPlan) {
        Engine::Debug::LogError("AutomationService: a plan it did not load cannot run");
        return;
    }
    m_currentContext = std::make_shared<AutomationContext>(*automationPlan);
    // Inserted actions are not in the plan's own list, so without this callback the clean-up would
    // miss them.
    m_currentContext->InvokeActionsAdded = [this](const InvokeActionAddedEventArgs& e) {
        m_actionsToCleanup.insert(m_actionsToCleanup.end(), e.Actions.begin(), e.Actions.end());
    };
    m_actionsToCleanup.insert(m_actionsToCleanup.end(), automationPlan->Actions().begin(),
                              automationPlan->Actions().end());
}

void AutomationService::Update(float deltaTime) {
    // Held for the frame: an action may start another plan while it runs.
    std::shared_ptr<AutomationContext> context = m_currentContext;
    if (!context) return;
    if (!context->Update(deltaTime)) {
        context->Shutdown();
        // An action may have called Execute during this frame; the comparison keeps the new
        // context from being dropped with the old one.
        if (m_currentContext == context) m_currentContext.reset();
    }
}

void AutomationService::CleanupActions() {
    if (auto context = std::move(m_currentContext)) {
        m_currentContext.reset();
        // Comes before the disposal below, so a running action gets its Exit before its Dispose.
        context->Shutdown();
    }
    // Moved out so that actions added during a Dispose do not disturb the loop.
    auto actions = std::move(m_actionsToCleanup);
    m_actionsToCleanup.clear();
    for (const auto& action : actions) action->Dispose();
}

}  // namespace Brask::Tezra::StartScreen
