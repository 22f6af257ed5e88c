#pragma once
// One run of an automation plan: the named values the actions share and the cursor over the
// actions. Update runs every action that finishes at once within the frame and stops at the first
// that reports InProgress.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/tutorials/AutomationAction.h"

namespace Brask::Tezra::StartScreen {

class AutomationPlan;

struct InvokeActionAddedEventArgs {
    std::vector<std::shared_ptr<AutomationAction>> Actions;
};

class AutomationContext {
public:
    explicit AutomationContext(const AutomationPlan& plan);

    // The value under the key; null for an empty key or a missing entry.
    const AutomationValue* Get(const std::string& key) const;
    bool Contains(const std::string& key) const { return Get(key) != nullptr; }
    void Set(const std::string& key, AutomationValue value);

    // True while the plan still runs.
    bool Update(float deltaTime);
    void Shutdown();
    std::shared_ptr<AutomationAction> GetNextAction();
    // The actions run right after the current one, before the rest of the plan.
    void InsertInvokeActions(const std::vector<std::shared_ptr<AutomationAction>>& actions);

    // "$key": the value under key (empty when absent); any other name: the name as a text.
    AutomationValue Evaluate(const std::string& name) const;
    // "$key" with a value under key: that value and true; otherwise false.
    bool TryEvaluate(const std::string& name, AutomationValue& value) const;

    std::function<void(const InvokeActionAddedEventArgs&)> InvokeActionsAdded;

    const std::shared_ptr<AutomationAction>& CurrentAction() const { return m_currentAction; }

private:
    std::map<std::string, AutomationValue, std::less<>> m_properties;
    std::vector<std::shared_ptr<AutomationAction>> m_actionsToExecute;
    size_t m_actionIndex = 0;
    std::shared_ptr<AutomationAction> m_currentAction;
    std::shared_ptr<AutomationAction> m_currentExecuteAction;
};

}  // namespace Brask::Tezra::StartScreen
