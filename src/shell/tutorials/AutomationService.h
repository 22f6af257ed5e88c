#pragma once
// Runs one automation plan at a time: the tutorial director loads a plan and hands it over, the
// application root advances it every frame, and a clean-up disposes every action of the plans
// started since the last one (inserted ones included). A new plan replaces a running one without
// shutting it down.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/ports/shell/RootServices.h"
#include "game/ports/shell/StateServices.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"

namespace Brask::Tezra::StartScreen {

class AutomationService final : public IAutomationService, public IAutomationPlans {
public:
    using Interfaces = std::tuple<IAutomationService, IAutomationPlans>;

    std::shared_ptr<IAutomationPlan> Load(const std::string& json) override;
    void Execute(std::shared_ptr<IAutomationPlan> plan) override;
    void Update(float deltaTime) override;
    void CleanupActions() override;

    AutomationContext* CurrentContext() const { return m_currentContext.get(); }
    size_t ActionsToCleanup() const { return m_actionsToCleanup.size(); }

private:
    std::shared_ptr<AutomationContext> m_currentContext;
    std::vector<std::shared_ptr<AutomationAction>> m_actionsToCleanup;
};

}  // namespace Brask::Tezra::StartScreen
