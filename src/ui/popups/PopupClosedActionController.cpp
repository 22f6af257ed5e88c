/*
 * Awaits a popup flow to its end, then walks the configured entries in one coroutine that owns
 * copies of the flow pointer and the entries, taken as by-value parameters.
 */
#include "ui/popups/PopupClosedActionController.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::UI {

namespace {

Runtime::Task<void> RunFlowThenActions(std::shared_ptr<IPopupFlowWrapper> popupFlow,
                                       std::vector<PopupClosedActionConfigurationEntry> entries) {
    co_await popupFlow->Run();
    for (const PopupClosedActionConfigurationEntry& entry : entries) {
        if (!entry.Condition || !entry.Condition->IsSatisfied()) continue;
        if (entry.Action) co_await entry.Action->Execute();
        // Reached only when the condition held, with or without an action: of three entries, a
        // satisfied second one with this flag set leaves the third's condition unasked.
        if (entry.ShouldBreakFlow) break;
    }
}

}  // namespace

PopupClosedActionController::PopupClosedActionController(std::shared_ptr<IPopupFlowWrapper> popupFlow,
                                                         PopupClosedActionConfiguration configuration)
    : m_popupFlow(std::move(popupFlow)), m_configuration(std::move(configuration)) {
    if (!m_popupFlow) throw Runtime::ArgumentNullException("popupFlow");
}

Runtime::Task<void> PopupClosedActionController::ShowPopupThenRunActions() {
    return RunFlowThenActions(m_popupFlow, m_configuration.PopupActions);
}

}  // namespace Brask::Tezra::UI
