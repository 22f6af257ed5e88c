#pragma once
// Follow-up actions of a popup: a flow shows a popup (the gem shop, the mailbox) and ends when it
// has closed; the controller then runs, in order, the actions whose conditions hold, stopping after
// the first one that breaks the flow. A controller is built per opening, so its conditions can
// capture the state from before the popup opened.
//
// Main thread only.

#include <memory>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {

class IPopupFlowWrapper {
public:
    virtual ~IPopupFlowWrapper() = default;
    // Shows the wrapped popup; completes when it has closed.
    virtual Runtime::Task<void> Run() = 0;
};

class IPopupClosedActionCondition {
public:
    virtual ~IPopupClosedActionCondition() = default;
    virtual bool IsSatisfied() = 0;
};

class IPopupClosedAction {
public:
    virtual ~IPopupClosedAction() = default;
    virtual Runtime::Task<void> Execute() = 0;
};

struct PopupClosedActionConfigurationEntry {
    PopupClosedActionConfigurationEntry(std::shared_ptr<IPopupClosedActionCondition> condition,
                                        std::shared_ptr<IPopupClosedAction> action, bool shouldBreakFlow)
        : Condition(std::move(condition)), Action(std::move(action)), ShouldBreakFlow(shouldBreakFlow) {}

    // An entry without a condition is never satisfied; one without an action runs nothing.
    std::shared_ptr<IPopupClosedActionCondition> Condition;
    std::shared_ptr<IPopupClosedAction> Action;
    bool ShouldBreakFlow = false;
};

struct PopupClosedActionConfiguration {
    std::vector<PopupClosedActionConfigurationEntry> PopupActions;
};

class PopupClosedActionController final {
public:
    PopupClosedActionController(std::shared_ptr<IPopupFlowWrapper> popupFlow,
                                PopupClosedActionConfiguration configuration);

    // Faults with the first error of the flow, a condition or an action; the entries after it do
    // not run. The task keeps what it needs: the controller may go before it ends.
    Runtime::Task<void> ShowPopupThenRunActions();

    const PopupClosedActionConfiguration& Configuration() const noexcept { return m_configuration; }

private:
    std::shared_ptr<IPopupFlowWrapper> m_popupFlow;
    PopupClosedActionConfiguration m_configuration;
};

}  // namespace Brask::Tezra::UI
