/*
 * Looks the event up first and touches the popups only when one is found, so a hat without an
 * adventure leaves the screen as it was. After that the order is fixed: close the popups, wait for
 * their tween, then run the event's button action and wait for it. Execute and ExecuteAsync share
 * this one path and differ only in who observes the result.
 */
#include "social/mailbox/GoToAdventurePopup.h"

#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::GoTo::Actions {

namespace {

// Holds what it touches by value: the action may be gone before the popups have closed.
Runtime::Task<void> GoToAdventurePopupOpen(std::shared_ptr<IAdventureHatEvents> adventures,
                                           Costumes::CostumePartId partId,
                                           std::shared_ptr<StartScreen::IActionHandleEventFactory> actionFactory,
                                           std::shared_ptr<UI::IUICore> uiCore) {
    Events::LiveEventPtr event;
    // A lookup that answers true but leaves the event null counts as not found.
    if (!adventures->TryGetAvailableEvent(partId, event) || event == nullptr) co_return;
    // Without a stack there is nothing to close, and the action still runs.
    if (UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack()) {
        Runtime::Task<void> closing = stack->BackAllAfterTweenAsync();
        co_await closing;
    }
    // Made only after the wait. If the factory has no action for the event, the task faults with
    // the popups already closed.
    std::shared_ptr<StartScreen::IEventButtonAction> action = actionFactory->GetActionHandleEvent(*event);
    if (action == nullptr)
        throw Runtime::InvalidOperationException("The hat adventure " + event->Id().ToString() +
                                                 " has no event button action.");
    Runtime::Task<void> opened = action->OnButtonClickedAsync(nullptr);
    co_await opened;
}

}  // namespace

GoToAdventurePopup::GoToAdventurePopup(std::shared_ptr<IAdventureHatEvents> adventures, Costumes::CostumePartId partId,
                                       std::shared_ptr<StartScreen::IActionHandleEventFactory> actionFactory,
                                       std::shared_ptr<UI::IUICore> uiCore)
    : m_adventures(std::move(adventures)),
      m_partId(std::move(partId)),
      m_actionFactory(std::move(actionFactory)),
      m_uiCore(std::move(uiCore)) {
    // The members are tested, not the parameters, which have been moved from by now.
    if (!m_adventures) throw Runtime::ArgumentNullException("adventureHatEventProvider");
    if (!m_actionFactory) throw Runtime::ArgumentNullException("actionHandleEventFactory");
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

void GoToAdventurePopup::Execute() { Utility::Async::AsyncHelper::Forget(ExecuteAsync()); }

Runtime::Task<void> GoToAdventurePopup::ExecuteAsync() {
    return GoToAdventurePopupOpen(m_adventures, m_partId, m_actionFactory, m_uiCore);
}

}  // namespace Brask::Tezra::GoTo::Actions
