/*
 * Implements the shared base of the selection popups and the clan league introduction. Both pass
 * their showing to a popup view handed in through Initialize, and both turn button clicks into
 * runs of awaitable handler lists. Without a popup view the base's ShowAsync only sets up its
 * grid, and the introduction's only fires its animator trigger. The rating picker, the league
 * picker and the enlist popup throw from their own operations.
 */
#include "social/clans/ClanLeagueViews.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Social {

// The list is taken by value, so the coroutine owns its handlers and a change to the source list
// during an await cannot disturb the loop. When a handler throws, the later ones are not called.
Runtime::Task<void> AsyncClickHandlers::Run(std::vector<Handler> handlers) {
    for (Handler& handler : handlers) co_await handler();
}

void BaseSelectionView::Initialize(std::shared_ptr<UI::IPopupView> popupView) {
    m_popupView = std::move(popupView);
    if (m_popupView) m_popupView->SetBackClickAsyncDelegate([this] { return OnCloseButtonClicked(); });
}

void BaseSelectionView::OnCenter(Engine::GameObject*) {}

Runtime::Task<void> BaseSelectionView::OnCloseButtonClicked() {
    if (!CloseButtonClicked.Empty()) {
        // The task is dropped, not awaited, so a handler may still be waiting for something when
        // the click already counts as complete.
        Runtime::Task<void> raised = AsyncClickHandlers::Run(CloseButtonClicked.Handlers());
        (void)raised;
    }
    return Runtime::CompletedTask();
}

Runtime::Task<void> BaseSelectionView::ShowAsync() {
    SetupGrid();
    if (!m_popupView) co_return;
    co_await m_popupView->ShowAsync();
}

void BaseSelectionView::SetupGrid() {
    if (grid) grid->Reposition();
    if (gridCenteredChild) {
        if (CurrentTransform) gridCenteredChild->CenterOn(CurrentTransform.Get());
        // Subscribed after CenterOn, so an event raised inside that call does not reach OnCenter.
        m_centered =
            gridCenteredChild->OnCenter().Subscribe([this](Engine::GameObject* centered) { OnCenter(centered); });
    }
}

void BaseSelectionView::OnDestroy() {
    // Disconnected first, so no centring event calls into this component while Disposed runs or
    // afterwards.
    m_centered.Disconnect();
    if (Disposed) Disposed();
}

void RatingSelectionView::Initialize(std::vector<ClanLeague>, int32_t) { throw Runtime::NotImplementedException(); }
void RatingSelectionView::OnCenter(Engine::GameObject*) { throw Runtime::NotImplementedException(); }
Runtime::Task<int32_t> RatingSelectionView::ShowAsync() { throw Runtime::NotImplementedException(); }
Runtime::Task<void> RatingSelectionView::CloseAsync() { throw Runtime::NotImplementedException(); }

void LeagueSelectionView::Initialize(std::vector<ClanLeague>, std::string) { throw Runtime::NotImplementedException(); }
void LeagueSelectionView::OnCenter(Engine::GameObject*) { throw Runtime::NotImplementedException(); }
Runtime::Task<std::string> LeagueSelectionView::ShowAsync() { throw Runtime::NotImplementedException(); }
Runtime::Task<void> LeagueSelectionView::CloseAsync() { throw Runtime::NotImplementedException(); }

Runtime::Task<void> ClanLeagueIntroView::InitializeAsync(bool isClanPart) {
    // Kept for ShowAsync, which picks its trigger by it; without this call the flag stays false
    // and the trigger for players without a clan is used.
    m_isClanPart = isClanPart;
    if (goButton) {
        // The handlers as they stand now: later additions do not reach the button.
        std::vector<AsyncClickHandlers::Handler> handlers = GoButtonClickedAsync.Handlers();
        goButton->SetClickAsyncDelegate(
            m_popupView ? m_popupView->GetInteractionLayer() : nullptr,
            [handlers]() { return AsyncClickHandlers::Run(handlers); },
            m_popupView ? m_popupView->GetUICoordinator() : nullptr);
    }
    if (layoutClanPart) layoutClanPart->SetActive(isClanPart);
    if (layoutNotClanPart) layoutNotClanPart->SetActive(!isClanPart);
    return Runtime::CompletedTask();
}

Runtime::Task<void> ClanLeagueIntroView::ShowAsync() {
    if (m_popupView) co_await m_popupView->ShowAsync();
    if (animator) animator->SetTrigger(m_isClanPart ? clanPartAnimationName : notClanPartAnimationName);
}

Runtime::Task<void> ClanLeagueIntroView::BackAfterTweenAsync() {
    if (!m_popupView) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void ClanBattleEnlistPopupView::Initialize() { throw Runtime::NotImplementedException(); }

}  // namespace Brask::Tezra::Social
