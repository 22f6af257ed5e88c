#pragma once
// The asynchronous click handlers of a season-pass view's button: presenters add theirs and remove
// them by the id they were given; a button that is bound takes a copy of the handlers present at
// that moment (later additions do not reach it) and runs them one after another, each awaited.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::SeasonPass::Screens {

class ClickHandlerList {
public:
    using Handler = std::function<Runtime::Task<void>()>;

    int32_t Add(Handler handler) {
        m_handlers.emplace_back(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Remove(int32_t id) {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const noexcept { return m_handlers.empty(); }
    void Clear() noexcept { m_handlers.clear(); }

    // The handlers present now, as one delegate that runs them in order.
    std::function<Runtime::Task<void>()> Bind() const;

    static Runtime::Task<void> Run(std::vector<Handler> handlers);

private:
    std::vector<std::pair<int32_t, Handler>> m_handlers;
    int32_t m_lastId = 0;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
