/*
 * Runs one flock pick from showing the popup to completing the caller's task. A selection only
 * stores the ids and asks the popup to close; the popup's exit event then settles the task. The
 * pending task source doubles as the busy flag, and Finish resets the shared state for both a
 * failed show and an exit.
 */
#include "competitive/pick_your_flock/PickYourFlockPopupLauncher.h"

#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "engine/Debug.h"
#include "flock/ports/competitive/PickYourFlockAnalytics.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Competitive::PickYourFlock {

PickYourFlockPopupLauncher::PickYourFlockPopupLauncher(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                       std::shared_ptr<Flock::IFlockPickerPopups> popups)
    : m_eventManager(std::move(eventManager)), m_popups(std::move(popups)) {
    // Only the popups are required here; the event manager is just passed on to the analytics
    // handler.
    if (!m_popups) throw Runtime::ArgumentNullException("popups");
}

Runtime::Task<std::vector<std::string>> PickYourFlockPopupLauncher::PickFlock(
    Run::EventRunType eventRunType, const PickYourFlockEventConfiguration& configuration) {
    if (m_pending) throw Runtime::InvalidOperationException("Pick operation is already in progress!");
    auto pending = std::make_shared<Runtime::TaskCompletionSource<std::vector<std::string>>>();
    // Set before the popup is shown, so a call to PickFlock made while it is being shown is
    // already rejected.
    m_pending = pending;
    m_pickedFlock.clear();

    Flock::IGUIFlockPickerPopup::InitContext context;
    context.AmountOfBirdsToPick = configuration.BirdCount;
    context.AnalyticsHandler = std::make_shared<PickYourFlockAnalyticsHandler>(m_eventManager, eventRunType);
    context.EventRunType = eventRunType;
    m_popup = m_popups->ShowFlockPickerPopup(std::move(context));
    if (!m_popup) {
        // Nothing can end this pick: fail it rather than leave it pending.
        Finish();
        // Goes through the local pointer, because Finish has just reset m_pending. The caller gets
        // a faulted task, not a thrown exception.
        pending->SetException(
            std::make_exception_ptr(Runtime::InvalidOperationException("The flock picker popup could not be shown")));
        return pending->Task();
    }
    m_selectionDone =
        m_popup->DoneSelectingBirds().Subscribe([this](const Flock::PickedCards& cards) { OnSelectionDone(cards); });
    m_exited = m_popup->PopupExited().Subscribe([this]() { OnPopupExited(); });
    return pending->Task();
}

// Replaces any earlier selection, so the last one before the exit counts. Null cards are skipped
// and the number of birds is not compared with the configured count.
void PickYourFlockPopupLauncher::OnSelectionDone(const Flock::PickedCards& cards) {
    m_pickedFlock.clear();
    for (const auto& card : cards)
        if (card) m_pickedFlock.push_back(card->CardTemplateIdentifier());
    // The lambda captures this local copy instead of reading m_popup, which Finish may reset while
    // the closing is still running.
    std::shared_ptr<Flock::IGUIFlockPickerPopup> popup = m_popup;
    if (popup) Utility::Async::AsyncHelper::ExecuteAsync([popup] { return popup->BackAfterTweenAsync(); });
}

void PickYourFlockPopupLauncher::OnPopupExited() {
    // Both values are taken out before Finish, which clears them. The task is settled last, so
    // code that reacts to it finds the launcher free for a new pick.
    std::shared_ptr<Runtime::TaskCompletionSource<std::vector<std::string>>> pending = m_pending;
    std::vector<std::string> picked = std::move(m_pickedFlock);
    Finish();
    if (!pending) return;
    // Also reached when a selection was made but held no usable card.
    if (picked.empty()) {
        Engine::Debug::LogError("Can't exit popup without picking the flock, something went wrong");
        pending->TrySetCanceled();
        return;
    }
    pending->TrySetResult(std::move(picked));
}

void PickYourFlockPopupLauncher::Finish() {
    m_selectionDone.Disconnect();
    m_exited.Disconnect();
    m_popup.reset();
    m_pickedFlock.clear();
    m_pending.reset();
}

}  // namespace Brask::Tezra::Competitive::PickYourFlock
