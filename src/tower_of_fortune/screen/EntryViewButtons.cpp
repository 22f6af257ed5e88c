// The tower screen's entry buttons: their set-up, the periodic refresh of their look, price and
// handler, the free-entry countdown and the free-play badge.
#include <string>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/text/Format.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;

// Null when no player controller is wired in, so the ticket counts taken from the result fall back
// to zero and the price falls back to gems.
std::shared_ptr<Brask::Tezra::Player::Wallet> EntryView::Wallet() const {
    return m_services.Player ? m_services.Player->GetWallet() : nullptr;
}

// Hours are unpadded while minutes and seconds take two digits: 1 hour, 5 minutes and 9 seconds
// gives "1:05:09".
std::string EntryView::FreeEntryCountdown(Runtime::TimeSpan untilOpen) {
    return Runtime::Format("{0:0}:{1:00}:{2:00}", untilOpen.Hours(), untilOpen.Minutes(), untilOpen.Seconds());
}

// Takes a pointer to one of the screen's entry handlers, so InitButtons and UpdateButtons can
// change what a press does without repeating the layer and the coordinator. Enabling the inner
// button here also undoes the disabling that UpdateButtons does when nothing can be entered.
// Without a play button or its inner button nothing happens.
void EntryView::BindPlayPress(Runtime::Task<void> (EntryView::*handler)()) {
    Tower::Ports::PlayPayButton* play = m_playButton.Get();
    TezraUI::GUI::Button* inner = play ? play->InnerButton() : nullptr;
    if (!inner) return;
    inner->SetClickAsyncDelegate(
        GetInteractionLayer(), [this, handler] { return (this->*handler)(); }, GetUICoordinator());
    inner->SetEnabled(true);
}

// Gives the play button its price, currency and wallet, then hands over to UpdateButtons, which
// switches modes without passing a price. The disabled-press delegate has to be set here because
// UpdateButtons relies on it once it disables the inner button.
void EntryView::InitButtons() {
    Tower::Ports::PlayPayButton* play = m_playButton.Get();
    if (!play) return;
    play->GameObject()->SetActive(true);
    if (TezraUI::GUI::Button* inner = play->InnerButton())
        inner->SetDisabledClickDelegate(GetInteractionLayer(), [this] { return OnDisabledInfoButtonPressed(); });
    std::shared_ptr<Brask::Tezra::Player::Wallet> wallet = Wallet();
    const Tower::RezidEdUrereruConfiguration master =
        m_services.ReadConfiguration ? m_services.ReadConfiguration() : m_config;
    const bool express = wallet && wallet->TOFExpressTickets > 0;
    play->Transform()->SetLocalPosition(express ? m_playButtonRightPosition : m_playButtonMiddlePosition);
    // With no wallet or 0 entry tickets the price is in gems; from 1 ticket on, an entry ticket is
    // asked for instead.
    if (!wallet || wallet->TOFEntryTickets < 1) {
        play->InitAndActivatePaymentMode(master.BuyEntryGemCost, wallet, Tower::Ports::PlayPayCurrency::Gems);
        BindPlayPress(&EntryView::OnBuyButtonPressed);
    } else {
        play->InitAndActivatePaymentMode(ENTRY_TICKETS_NEEDED, wallet, Tower::Ports::PlayPayCurrency::TOFEntryTicket);
        BindPlayPress(&EntryView::OnBuyButtonEntryTicketPressed);
    }
    if (express) {
        if (TezraUI::GUI::Button* button = m_expressButton.Get())
            button->SetClickAsyncDelegate(
                GetInteractionLayer(), [this] { return OnBuyButtonExpressTicketPressed(); }, GetUICoordinator());
        // Keeps UpdateButtons from binding the express press again at each refresh.
        m_expressBound = true;
    }
    UpdateButtons();
}

void EntryView::UpdateButtons() {
    const bool playable = m_services.Controller && m_services.Controller->IsFeaturePlayable();
    const bool freeEntry = m_services.Controller && m_services.Controller->HasFreeEntryAvailable();
    const bool canBuy = m_config.CanBuyEntry;
    std::shared_ptr<Brask::Tezra::Player::Wallet> wallet = Wallet();
    const int32_t expressTickets = wallet ? wallet->TOFExpressTickets : 0;
    const int32_t entryTickets = wallet ? wallet->TOFEntryTickets : 0;
    Tower::Ports::PlayPayButton* play = m_playButton.Get();

    if (TezraUI::GUI::Button* express = m_expressButton.Get()) {
        const bool shown = playable && expressTickets > 0;
        express->GameObject()->SetActive(shown);
        if (shown && !m_expressBound) {
            // Tickets gained while the screen is open: bind and place as at set-up.
            express->SetClickAsyncDelegate(
                GetInteractionLayer(), [this] { return OnBuyButtonExpressTicketPressed(); }, GetUICoordinator());
            m_expressBound = true;
            if (play) play->Transform()->SetLocalPosition(m_playButtonRightPosition);
        }
        if (!shown && play) play->Transform()->SetLocalPosition(m_playButtonMiddlePosition);
    }

    if (play) {
        // Free entry is tested before buying, so a player who has one is not charged even when
        // CanBuyEntry is set.
        if (playable && freeEntry) {
            play->ActivatePlayMode();
            BindPlayPress(&EntryView::OnPlayButtonPressed);
        } else if (playable && canBuy) {
            // The handler follows the ticket count of this refresh, so after the last entry ticket
            // is gone the next refresh binds the gem purchase.
            BindPlayPress(entryTickets < 1 ? &EntryView::OnBuyButtonPressed
                                           : &EntryView::OnBuyButtonEntryTicketPressed);
            play->ActivatePaymentMode();
        } else if (TezraUI::GUI::Button* inner = play->InnerButton()) {
            // Nothing can be entered now: the press tells why instead of buying an entry.
            inner->SetEnabled(false);
        }
    }

    if (Engine::Widgets::Label* label = m_freeEntryLabel.Get()) {
        label->GameObject()->SetActive(!freeEntry);
        if (!freeEntry) {
            // Without a controller the span is empty and the countdown reads "0:00:00".
            const Runtime::TimeSpan untilOpen =
                m_services.Controller ? m_services.Controller->TimeUntilTowerIsOpened() : Runtime::TimeSpan();
            label->SetText(Runtime::Format("{0} {1}", Localize("Arena-Screen-Ticket-Missing-Message"),
                                           FreeEntryCountdown(untilOpen)));
        }
    }
    UpdateFreePlayNotificationBadge();
}

// Spaces out the refreshes: m_delta is loaded with m_updateFrequence and counted down by frame
// time. With 1.0 and frames of 0.25 seconds, four frames bring it to 0 and the fifth refreshes.
void EntryView::Update() {
    if (m_delta <= 0.0f) {
        m_delta = m_updateFrequence;
        UpdateButtons();
    } else {
        // Unscaled time keeps the refreshes coming when game time is slowed or stopped.
        m_delta -= Engine::Time::UnscaledDeltaTime();
    }
}

void EntryView::CreateBadgePresenter() {
    // Without a factory the presenter is not set, and UpdateFreePlayNotificationBadge does nothing
    // while it is null.
    if (m_services.CreateFreePlayBadgePresenter)
        m_badgePresenter = m_services.CreateFreePlayBadgePresenter(m_playNotificationBadge.Get());
}

void EntryView::UpdateFreePlayNotificationBadge() {
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility(true);
}
