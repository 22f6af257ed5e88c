/*
 * Adds what two counter bars do beyond the shared template: the pearls bar ties a label tween and
 * a badge to its hat-shop state, and the tickets bar counts to amounts it is handed. Awake fills
 * in just the hat-shop services that are still unset, and Update then works from them and the
 * current state.
 */
#include "profile/info_bars/GUICounterBar.h"

#include <any>
#include <utility>

#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/screens/gacha/GachaController.h"
#include "ui/core/NotificationBadgeType.h"

namespace Brask::Tezra::Profile::InfoBars {

void GUITicketsBar::UpdateTickets(int32_t correctAmount, bool animate) {
    if (m_shownTickets == correctAmount) return;
    const int32_t from = m_shownTickets.value_or(0);
    m_shownTickets = correctAmount;
    // ShowAmount is used because UpdateAmount would drop a first 0 as already shown. Going from 3
    // to 5 with animation announces a change of 2.
    ShowAmount(from, correctAmount, animate);
}

void GUIPearlsBar::AddDependency(UI::DependencyOwner owner, bool animate, State state) {
    SetState(state);
    GUICounterBar::AddDependency(std::move(owner), animate);
}

void GUIPearlsBar::SetState(State state) {
    m_state = state;
    if (Engine::PlayTween* tween = m_hatShopLabelTween.Get()) tween->Play(state == State::HatShopEnabled);
}

void GUIPearlsBar::Awake() {
    if (!m_hatShop.badge) {
        if (UI::NotificationBadgeView* view = m_hatShopNotificationBadge.Get()) {
            if (auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service())
                m_hatShop.badge = factory->CreatePresenter(UI::NotificationBadgeType::HatShop, view, std::any());
            else
                Engine::Debug::LogWarning(
                    "[GUIPearlsBar] No badge presenter factory: the hat-shop badge stays as it is.");
        }
    }
    if (!m_hatShop.checkBlackBoxAvailable)
        m_hatShop.checkBlackBoxAvailable = [] {
            // Looked up at each call, so a controller registered after Awake is still found.
            if (auto gachas = ::ServiceLocator<Gachas::GachaController>::Service())
                gachas->CheckIfBlackBoxIsAvailable();
        };
    GUICounterBar::Awake();
}

void GUIPearlsBar::Update() {
    UI::INotificationBadgePresenter* badge = m_hatShop.badge.get();
    if (badge == nullptr) return;
    // Returning here also skips the black-box check while the hat shop is off.
    if (m_state == State::HatShopDisabled) {
        badge->HideNotification();
        return;
    }
    if (m_hatShop.checkBlackBoxAvailable) m_hatShop.checkBlackBoxAvailable();
    badge->UpdateVisibility(true);
}

std::shared_ptr<UI::UIOperation> GUITicketsBar::OnTicketShopPressed() {
    if (m_shop.showOutOfConsumables)
        m_shop.showOutOfConsumables("TicketBundle", "Arena-Tickets-Title", "Arena-Tickets-Message",
                                    "Arena-Tickets-Message2", Player::InventoryChangeType::ArenaTicket);
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::Profile::InfoBars
