/*
 * Asks the player two yes-or-no questions on the tower screen and hands each answer back as a task
 * of bool. For the express start, the launcher reports the popup shown, the presenter withdraws
 * the ticket on accept and closes the view, and the launcher then reports the answer. For leaving,
 * the handler skips the question when its flag is off; otherwise the launcher builds a presenter,
 * which also takes the Android back button as a no. A presenter holds one completion source, so it
 * serves a single question.
 */
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"

#include <utility>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/Debug.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

namespace ExpressTicketConfirmationPopup {

ExpressTicketPurchaseHandler::ExpressTicketPurchaseHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                           std::shared_ptr<IExpressTicketWithdrawal> withdrawal,
                                                           std::shared_ptr<Player::IWallet> wallet)
    : m_eventManager(std::move(eventManager)), m_withdrawal(std::move(withdrawal)), m_wallet(std::move(wallet)) {}

bool ExpressTicketPurchaseHandler::Purchase(int32_t cost) {
    const Player::PurchaseStatus status = m_withdrawal->RequestTOFExpressTicketWithdrawal(
        cost, static_cast<int32_t>(Player::InventoryChangeType::EntryRezidEdUrereru), "");
    if (status != Player::PurchaseStatus::Success) {
        Engine::Debug::LogError(ERROR_MESSAGE);
        return false;
    }
    // The bar jumps to the wallet's count.
    const int32_t tickets = m_wallet->GetTOFExpressTickets();
    // Both values are the count read after the withdrawal: if the wallet then holds 4 tickets, the
    // event carries {4, 4}.
    m_eventManager->Send(Profile::UpdateTOFExpressTicketVisually{tickets, tickets});
    m_eventManager->Send(OnPurchaseWithTicketAudioEventArgs{PURCHASE_SOUND});
    return true;
}

ExpressTicketConfirmationPopupPresenter::ExpressTicketConfirmationPopupPresenter(
    std::shared_ptr<IExpressTicketConfirmationPopupView> view,
    std::shared_ptr<IExpressTicketPurchaseHandler> purchaseHandler, std::shared_ptr<Player::IWallet> wallet,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor)
    : m_view(std::move(view)),
      m_purchaseHandler(std::move(purchaseHandler)),
      m_wallet(std::move(wallet)),
      m_advisoryBirdPresenter(std::move(advisor)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {
    // The view is handed a raw pointer, which the destructor clears again. The view must not be
    // null here; the null checks further down are for one dropped by OnViewDestroyed.
    m_view->SetPresenter(this);
}

ExpressTicketConfirmationPopupPresenter::~ExpressTicketConfirmationPopupPresenter() {
    if (m_view) m_view->SetPresenter(nullptr);
}

// The task belongs to the presenter's one completion source, so a call after the question was
// answered gets the old answer back. With the view already gone the answer is false at once.
Runtime::Task<bool> ExpressTicketConfirmationPopupPresenter::ShowAsync() {
    auto source = m_taskCompletionSource;
    if (m_view) {
        m_view->AddButtonListeners();
        m_view->SetPlayCost(*m_wallet, COST);
        m_view->Show();
    } else {
        Complete(false);
    }
    return source->Task();
}

Runtime::Task<void> ExpressTicketConfirmationPopupPresenter::Accept() {
    if (!m_purchaseHandler->Purchase(COST)) {
        // The advisor is optional; without one a failed purchase leaves only the handler's log
        // entry.
        if (m_advisoryBirdPresenter) {
            m_advisoryBirdPresenter->Show(ADVISOR_MESSAGE_KEY, ADVISOR_DELAY, StartScreen::AdvisorSide::Right,
                                          "DarEzid", std::nullopt);
        }
        co_return;
    }
    // The presenter may be destroyed while the close tween runs, so what is needed after the
    // co_await is copied into locals and no member is read from there on.
    auto source = m_taskCompletionSource;
    if (auto view = m_view) {
        view->RemoveBarDependency();
        Runtime::Task<void> close = view->BackAfterTweenAsync();
        co_await close;
    }
    if (!source->Task().IsCompleted()) source->TrySetResult(true);
}

// The view closes first and the answer follows, so whoever awaits ShowAsync goes on only after the
// popup's tween. As in Accept, locals carry the work past the co_await.
Runtime::Task<void> ExpressTicketConfirmationPopupPresenter::Reject() {
    auto source = m_taskCompletionSource;
    if (auto view = m_view) {
        view->RemoveBarDependency();
        Runtime::Task<void> close = view->BackAfterTweenAsync();
        co_await close;
    }
    source->TrySetResult(false);
}

void ExpressTicketConfirmationPopupPresenter::OnViewDestroyed() {
    // The view is dropped before the answer is set: if the waiter resumes and releases this
    // presenter, the destructor finds no view and does not call into one that is being destroyed.
    m_view.reset();
    Complete(false);
}

void ExpressTicketConfirmationPopupPresenter::Complete(bool result) { m_taskCompletionSource->TrySetResult(result); }

ExpressTicketConfirmationLauncher::ExpressTicketConfirmationLauncher(
    std::shared_ptr<ExpressTicketConfirmationPopupPresenter> presenter,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_presenter(std::move(presenter)), m_eventManagerAdapter(std::move(eventManager)) {}

Runtime::Task<bool> ExpressTicketConfirmationLauncher::OpenConfirmationPopup() {
    // Local copies keep the presenter and the event manager alive until the answer arrives, even
    // if the launcher goes first.
    auto presenter = m_presenter;
    auto events = m_eventManagerAdapter;
    // Sent before ShowAsync, which can answer immediately, so the shown event still precedes the
    // closed one.
    events->Send(::Brask::Tezra::UI::PopupShownEvent(ANALYTICS_POPUP_ID, "", ANALYTICS_ENTRY_POINT));
    Runtime::Task<bool> answer = presenter->ShowAsync();
    const bool accepted = co_await answer;
    events->Send(
        ::Brask::Tezra::UI::PopupClosedEvent(ANALYTICS_POPUP_ID, accepted ? "yes" : "no", "", ANALYTICS_ENTRY_POINT));
    co_return accepted;
}

}  // namespace ExpressTicketConfirmationPopup

namespace ExitConfirmationPopup {

ExitConfirmationPopupPresenter::ExitConfirmationPopupPresenter(std::shared_ptr<IExitConfirmationPopupView> view,
                                                               std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_view(std::move(view)),
      m_eventManagerAdapter(std::move(eventManager)),
      m_resultTcs(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {
    // The handler captures a bare this, so it must be removed before the presenter dies; the
    // destructor sees to that through TearDown.
    m_backKey = m_eventManagerAdapter->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
        [this](const GameStates::AndroidBackButtonPressedEventArgs&) {
            // A denial that finishes at once can end the launcher that owns this presenter, so only
            // an unfinished one is kept (and then this presenter is still alive).
            Runtime::Task<void> denial = DeniedExitAsync();
            if (!denial.IsCompleted()) m_pendingDenial = std::move(denial);
        });
}

ExitConfirmationPopupPresenter::~ExitConfirmationPopupPresenter() {
    // Must come before TearDown, which resets m_view. After an earlier TearDown there is no view
    // left and the second run finds no key to remove.
    if (m_view) m_view->SetPresenter(nullptr);
    TearDown();
}

void ExitConfirmationPopupPresenter::Show() {
    if (m_view) m_view->Show();
}

// Accepting and denying share one completion source, and TrySetResult keeps the first result, so a
// back press that overlaps an accept cannot change an answer already given.
Runtime::Task<void> ExitConfirmationPopupPresenter::AcceptExitAsync() {
    auto source = m_resultTcs;
    if (auto view = m_view) {
        Runtime::Task<void> close = view->ClosePopup();
        co_await close;
    }
    source->TrySetResult(true);
}

Runtime::Task<void> ExitConfirmationPopupPresenter::DeniedExitAsync() {
    auto source = m_resultTcs;
    if (auto view = m_view) {
        Runtime::Task<void> close = view->ClosePopup();
        co_await close;
    }
    source->TrySetResult(false);
}

Runtime::Task<bool> ExitConfirmationPopupPresenter::IsExitAcceptedAsync() { return m_resultTcs->Task(); }

void ExitConfirmationPopupPresenter::TearDown() {
    m_view.reset();
    if (m_backKey) {
        m_eventManagerAdapter->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backKey);
        m_backKey.reset();
    }
    // Gone without an answer: the player stays.
    m_resultTcs->TrySetResult(false);
}

Runtime::Task<bool> ExitConfirmationPopupLauncher::ShowAsync() {
    // A new presenter for each call, since each can answer just once. This coroutine holds it
    // until the answer is in.
    std::shared_ptr<ExitConfirmationPopupPresenter> presenter = m_factory();
    presenter->Show();
    Runtime::Task<bool> answer = presenter->IsExitAcceptedAsync();
    co_return co_await answer;
}

Runtime::Task<bool> ExitConfirmationPopupHandler::ShouldQuitAsync() {
    // The launcher is not touched on this path, so it matters only when the flag is on.
    if (!m_showExitConfirmationPopup) return Runtime::FromResult(true);
    return m_launcher->ShowAsync();
}

}  // namespace ExitConfirmationPopup

}  // namespace Brask::Tezra::RezidEdUrereru::UI
