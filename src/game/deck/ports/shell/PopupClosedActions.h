#pragma once
// What the bird unlock's key-gain actions use of the app shell's popup-closed actions, which
// builds on the game module: a popup flow, the conditions and actions checked after it, and the
// controller that runs them. Declared here in the owner's namespace; the controller is the least
// one the actions need until the shell brings its own.
//
// Main thread only.

#include <memory>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen {

class IPopupFlowWrapper {
public:
    virtual ~IPopupFlowWrapper() = default;
    // Shows the wrapped popup; ends when it has closed.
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
    std::shared_ptr<IPopupClosedActionCondition> Condition;
    std::shared_ptr<IPopupClosedAction> Action;
    bool ShouldBreakFlow = false;
};

struct PopupClosedActionConfiguration {
    std::vector<PopupClosedActionConfigurationEntry> PopupActions;
};

// Runs the flow, then each satisfied entry's action in order, stopping after one that breaks the flow.
class PopupClosedActionController final {
public:
    PopupClosedActionController(std::shared_ptr<IPopupFlowWrapper> popupFlow,
                                PopupClosedActionConfiguration configuration)
        : m_popupFlow(std::move(popupFlow)), m_configuration(std::move(configuration)) {}

    Runtime::Task<void> ShowPopupThenRunActions() {
        auto flow = m_popupFlow;
        auto entries = m_configuration.PopupActions;
        co_await flow->Run();
        for (const auto& entry : entries) {
            if (!entry.Condition || !entry.Condition->IsSatisfied()) continue;
            if (entry.Action) co_await entry.Action->Execute();
            if (entry.ShouldBreakFlow) break;
        }
    }

    const PopupClosedActionConfiguration& Configuration() const noexcept { return m_configuration; }

private:
    std::shared_ptr<IPopupFlowWrapper> m_popupFlow;
    PopupClosedActionConfiguration m_configuration;
};

}  // namespace Brask::Tezra::StartScreen
