/*
 * Turns a click into a task that first asks the offline block, if one is registered, and then runs
 * one showing to its end.
 */
#include "events/content/event_button/EventStartupActionButton.h"

#include <memory>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::Content {

EventStartupActionButton::EventStartupActionButton(std::function<Engine::Routine()> show) : m_show(std::move(show)) {
    if (!m_show) throw Runtime::ArgumentNullException("show");
}

Runtime::Task<void> EventStartupActionButton::OnButtonClickedAsync(StartScreen::StartupActionContext*) {
    // The copy lives in the coroutine frame, so the showing can still start if this object is gone
    // after the wait on TryBlock.
    std::function<Engine::Routine()> show = m_show;
    if (std::shared_ptr<UI::OfflineAccessBlock> block = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        if (co_await block->TryBlock()) co_return;
    }
    co_await RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(show()));
}

}  // namespace Brask::Tezra::Events::Content
