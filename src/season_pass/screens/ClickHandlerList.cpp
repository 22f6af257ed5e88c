/*
 * Turns the registered handlers into a single delegate that runs a snapshot in order.
 */
#include "season_pass/screens/ClickHandlerList.h"

namespace Brask::Tezra::SeasonPass::Screens {

std::function<Runtime::Task<void>()> ClickHandlerList::Bind() const {
    std::vector<Handler> handlers;
    handlers.reserve(m_handlers.size());
    for (const auto& entry : m_handlers) handlers.push_back(entry.second);
    return [handlers = std::move(handlers)]() { return Run(handlers); };
}

// Taken by value so the coroutine frame owns the handlers across awaits; a throwing handler ends
// the run.
Runtime::Task<void> ClickHandlerList::Run(std::vector<Handler> handlers) {
    for (const Handler& handler : handlers) {
        if (handler) co_await handler();
    }
}

}  // namespace Brask::Tezra::SeasonPass::Screens
