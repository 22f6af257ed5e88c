/*
 * Switches the button's faces and ties them to a currency bar and a countdown. The Init overloads
 * set the price, switch to the pay face, add the button to the currency's bar and remember the
 * currency; ActivatePlayMode and TearDown later release the bar of that remembered currency. The
 * longest overload also arms a countdown, which Update then runs frame by frame until the target
 * time is reached.
 */
#include "competitive/bracket/PlayOrPayButton.h"

#include <utility>

#include "bootstrap/localization/LocalizationStore.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "player/document/Wallet.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Competitive::Bracket {

// Callers test the result before using it, so for a currency without a bar both adding and
// removing the button do nothing.
Profile::IInfoBarView* CurrencyBar(Profile::IGUIPlayerInfo* playerInfo, CurrencyType currencyType) {
    if (playerInfo == nullptr) return nullptr;
    switch (currencyType) {
        case CurrencyType::Gems:
            return playerInfo->GemsBar();
        case CurrencyType::Tickets:
            return playerInfo->TicketsBar();
        case CurrencyType::BlackPearl:
            return playerInfo->PearlsBar();
        case CurrencyType::Food:
            return playerInfo->FoodBar();
        case CurrencyType::FreeBirdToken:
            return playerInfo->FreeBirdTokenBar();
        case CurrencyType::TOFExpressTicket:
            return playerInfo->TOFExpressTicketBar();
        case CurrencyType::TOFEntryTicket:
            return playerInfo->TOFEntryTicketsBar();
        // Eagle coins and stamps have no bar.
        default:
            return nullptr;
    }
}

void GUIPlayPayButton::SetServices(Services services) { m_services = std::move(services); }

// Looked up anew at each call and never stored, so the button holds no pointer to a player info
// that may go away.
Profile::IGUIPlayerInfo* GUIPlayPayButton::PlayerInfo() const {
    if (m_services.PlayerInfo) return m_services.PlayerInfo();
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->PlayerInfo() : nullptr;
}

Runtime::DateTime GUIPlayPayButton::DeviceNow() const {
    return m_services.DeviceNow ? m_services.DeviceNow() : Runtime::DateTime::UtcNow();
}

std::string GUIPlayPayButton::Text(const std::string& key) const {
    return m_services.Text ? m_services.Text(key) : Frameworks::Localization::LocalizationStore::Get(key, true);
}

void GUIPlayPayButton::ActivateButtonMode(ButtonModeType mode) {
    m_currentMode = mode;
    // Every entry is visited, not just the matching one, because the other face has to be switched
    // off too. An object listed under both faces ends up as the later entry leaves it.
    for (const ButtonMode& entry : m_buttonModes)
        for (const Engine::Ref<Engine::GameObject>& element : entry.elements)
            if (Engine::GameObject* object = element.Get()) object->SetActive(entry.modeType == mode);
}

void GUIPlayPayButton::ActivateBarDependency(CurrencyType currencyType) {
    if (Profile::IInfoBarView* bar = CurrencyBar(PlayerInfo(), currencyType)) {
        // The button is added only if the bar does not list it yet, so repeated Init calls for one
        // currency register it once.
        if (!bar->HasDependency(GameObject())) {
            if (m_services.AddBarDependency) m_services.AddBarDependency(*bar, GameObject());
            else bar->AddDependency(GameObject(), true);
        }
    }
    // Remembered even when no bar was found, because ActivatePlayMode and TearDown look the bar up
    // again from this value.
    m_currencyType = currencyType;
}

void GUIPlayPayButton::RemoveBarDependency(CurrencyType currencyType) {
    if (Profile::IInfoBarView* bar = CurrencyBar(PlayerInfo(), currencyType)) bar->RemoveDependency(GameObject(), true);
}

void GUIPlayPayButton::ActivatePlayMode() {
    RemoveBarDependency(m_currencyType);
    ActivateButtonMode(ButtonModeType::PlayMode);
}

void GUIPlayPayButton::ActivatePaymentMode() { ActivateButtonMode(ButtonModeType::PayMode); }

void GUIPlayPayButton::InitAndActivatePaymentMode(int32_t cost, std::shared_ptr<Player::IWallet> wallet,
                                                  CurrencyType currencyType) {
    if (Shops::UI::GUIPriceLabel* price = m_priceLabel.Get())
        price->Init(cost, std::move(wallet), currencyType, true, true);
    ActivateButtonMode(ButtonModeType::PayMode);
    // Comes after the face switch, which would turn the timer on again if its object is among the
    // pay face's elements.
    if (Engine::Widgets::Label* timer = m_timerLabel.Get()) timer->GameObject()->SetActive(false);
    ActivateBarDependency(currencyType);
}

void GUIPlayPayButton::InitAndActivatePaymentMode(int32_t cost, std::shared_ptr<Player::IWallet> wallet,
                                                  CurrencyType currencyType, Runtime::TimeSpan targetTimeForCountdown,
                                                  const std::string& timerTextLocalizationKey,
                                                  const std::string& timeOutTextLocalizationKey,
                                                  std::function<void()> onTimerEndAction) {
    if (Shops::UI::GUIPriceLabel* price = m_priceLabel.Get())
        price->Init(cost, std::move(wallet), currencyType, true, true);
    ActivateButtonMode(ButtonModeType::PayMode);
    ActivateBarDependency(currencyType);
    // A fixed end time is stored instead of a running remainder, so uneven frames add no drift: 90
    // seconds started at 12:00:00 give 12:01:30, and an Update at 12:00:30 finds 60 seconds left.
    m_targetTime = DeviceNow() + targetTimeForCountdown;
    m_localizedTimerText = Text(timerTextLocalizationKey);
    m_localizedTimeOutText = timeOutTextLocalizationKey.empty() ? std::string() : Text(timeOutTextLocalizationKey);
    m_onTimerEndAction = std::move(onTimerEndAction);
    m_updateTimer = true;
}

void GUIPlayPayButton::InitAndActivatePaymentMode(int32_t price, std::shared_ptr<Player::Wallet> wallet,
                                                  RezidEdUrereru::Ports::PlayPayCurrency currency) {
    // The currency is converted by number, so both enums must keep the same values for the same
    // currencies. The wallet's cast to IWallet selects the overload without a countdown.
    InitAndActivatePaymentMode(price, std::shared_ptr<Player::IWallet>(std::move(wallet)),
                               static_cast<CurrencyType>(static_cast<int32_t>(currency)));
}

void GUIPlayPayButton::RemoveDependency(CurrencyType currencyType) { RemoveBarDependency(currencyType); }

void GUIPlayPayButton::TearDown() {
    // On the play face there is nothing left to release, as ActivatePlayMode has already done it.
    if (m_currentMode == ButtonModeType::PayMode) RemoveBarDependency(m_currencyType);
}

void GUIPlayPayButton::Update() {
    if (!m_updateTimer) return;
    m_timeLeft = m_targetTime - DeviceNow();
    Engine::Widgets::Label* timer = m_timerLabel.Get();
    // Exactly zero counts as over, so a zero or negative time span ends at the first Update. A
    // missing label only skips the text; the end action still runs.
    if (m_timeLeft.TotalSeconds() > 0.0) {
        if (timer) timer->SetText(m_localizedTimerText + " " + UI::GUIHelper::GetDesignedStringForOffer(m_timeLeft));
        return;
    }
    if (timer) timer->SetText(m_localizedTimeOutText);
    m_updateTimer = false;
    // Taken out first, so an action that starts a new countdown keeps its own.
    std::function<void()> onEnd = std::move(m_onTimerEndAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_onTimerEndAction = nullptr;
    if (onEnd) onEnd();
}

void RegisterPlayOrPayButtonSceneComponents() {
    Engine::ComponentRegistry::Register<GUIPlayPayButton>("GUIPlayPayButton");
}

}  // namespace Brask::Tezra::Competitive::Bracket
