/*
 * Steps through a plan's actions, entering, updating and exiting them in turn while they share
 * named values. Update keeps going within one frame until an action reports InProgress; a non-null
 * m_currentExecuteAction means the current action still has to be entered. The list is the run's
 * own copy, so inserted actions leave the plan unchanged.
 */
#include "shell/tutorials/AutomationContext.h"

#include <typeinfo>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationPlan.h"

namespace Brask::Tezra::StartScreen {

AutomationContext::AutomationContext(const AutomationPlan& plan) : m_actionsToExecute(plan.Actions()) {
    if (!m_actionsToExecute.empty()) {
        m_currentAction = m_actionsToExecute.front();
        m_currentExecuteAction = m_currentAction;
    }
}

// Points into the map, whose entries stay in place: setting other keys leaves the pointer valid,
// while setting the same key changes the value behind it.
const AutomationValue* AutomationContext::Get(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : &found->second;
}

void AutomationContext::Set(const std::string& key, AutomationValue value) {
    m_properties.insert_or_assign(key, std::move(value));
}

bool AutomationContext::Update(float deltaTime) {
    while (m_currentAction) {
        // Held here: an action may insert or replace actions while it runs.
        std::shared_ptr<AutomationAction> action = m_currentAction;
        if (m_currentExecuteAction) {
            try {
                m_currentExecuteAction->Enter(*this);
                // Cleared only once Enter returns. If Enter throws, the action is still updated,
                // and while it stays in progress the next frame enters it again.
                m_currentExecuteAction.reset();
            } catch (const std::exception& error) {
                Engine::Debug::LogError("Unable to execute action " + AutomationAction::TypeName(*action));
                Engine::Debug::LogException(error);
            }
        }
        if (action->Update(deltaTime, *this) == AutomationAction::Status::InProgress) return true;
        action->Exit(*this);
        m_currentAction = GetNextAction();
        m_currentExecuteAction = m_currentAction;
    }
    return false;
}

std::shared_ptr<AutomationAction> AutomationContext::GetNextAction() {
    ++m_actionIndex;
    if (m_actionIndex >= m_actionsToExecute.size()) return nullptr;
    return m_actionsToExecute[m_actionIndex];
}

void AutomationContext::InsertInvokeActions(const std::vector<std::shared_ptr<AutomationAction>>& actions) {
    // With the cursor at 0 in [A, B], inserting [X, Y] gives [A, X, Y, B]. The min keeps the
    // position valid after Shutdown has emptied the list.
    const size_t at = std::min(m_actionIndex + 1, m_actionsToExecute.size());
    m_actionsToExecute.insert(m_actionsToExecute.begin() + static_cast<std::ptrdiff_t>(at), actions.begin(),
                              actions.end());
    if (InvokeActionsAdded) InvokeActionsAdded(InvokeActionAddedEventArgs{actions});
}

AutomationValue AutomationContext::Evaluate(const std::string& name) const {
    // A lone "$" asks for the empty key and so gives the empty value.
    if (!name.empty() && name.front() == '$') {
        const AutomationValue* value = Get(name.substr(1));
        return value ? *value : AutomationValue{};
    }
    return AutomationValue{name};
}

bool AutomationContext::TryEvaluate(const std::string& name, AutomationValue& value) const {
    if (!name.empty() && name.front() == '$') {
        if (const AutomationValue* found = Get(name.substr(1))) {
            value = *found;
            return true;
        }
    }
    value = AutomationValue{};
    return false;
}

void AutomationContext::Shutdown() {
    m_actionsToExecute.clear();
    // Exit is owed only to an action whose Enter completed; moving the pointer out first keeps a
    // nested Shutdown from exiting it twice.
    if (m_currentAction && !m_currentExecuteAction) {
        auto action = std::move(m_currentAction);
        m_currentAction.reset();
        action->Exit(*this);
    }
}

}  // namespace Brask::Tezra::StartScreen
