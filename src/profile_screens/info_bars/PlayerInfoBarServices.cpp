/*
 * Reaches the player info panel's bars on behalf of reward code, through a source callable that is
 * asked for the panel on each call instead of a stored panel pointer. One class finds the energy
 * bar, the other routes a particle flight to the bar of a currency. Both narrow the general bar
 * views with dynamic_cast, so a bar lacking the needed interface is treated like an absent one.
 */
#include "profile_screens/info_bars/PlayerInfoBarServices.h"

#include <memory>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "profile/info_bars/GUICounterBar.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Profile {

IGUIPlayerInfo* LocatedPlayerInfo() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    return uiCore ? uiCore->PlayerInfo() : nullptr;
}

PlayerInfoEnergyBarProvider::PlayerInfoEnergyBarProvider(PlayerInfoSource playerInfo)
    : m_playerInfo(std::move(playerInfo)) {}

// The caller gets a borrowed pointer to the present panel's bar; ask again for each use rather
// than keeping it, since the panel can be replaced.
IEnergyBar* PlayerInfoEnergyBarProvider::EnergyBar() {
    IGUIPlayerInfo* info = m_playerInfo ? m_playerInfo() : nullptr;
    return info ? dynamic_cast<IEnergyBar*>(info->EnergyBar()) : nullptr;
}

PlayerInfoCurrencyBarParticles::PlayerInfoCurrencyBarParticles(PlayerInfoSource playerInfo)
    : m_playerInfo(std::move(playerInfo)) {}

void PlayerInfoCurrencyBarParticles::SendParticles(CurrencyBar bar, Engine::Vector3 from, int32_t amount,
                                                   float duration) {
    IGUIPlayerInfo* info = m_playerInfo ? m_playerInfo() : nullptr;
    if (info == nullptr) return;
    // Stays null unless a case below finds a bar; the cast after the switch then yields null and
    // nothing is sent.
    IInfoBarView* target = nullptr;
    switch (bar) {
        case CurrencyBar::Gems:
            // Gems and saga energy have particle methods on their own view interfaces, so they
            // send here and return. The other bars share the cast at the end.
            if (IGemsBarView* gems = info->GemsBar()) gems->SendGemsParticles(from, amount, duration);
            return;
        case CurrencyBar::Food:
            target = info->FoodBar();
            break;
        case CurrencyBar::FreeBirdTokens:
            target = info->FreeBirdTokenBar();
            break;
        case CurrencyBar::TOFExpressTickets:
            target = info->TOFExpressTicketBar();
            break;
        case CurrencyBar::TOFEntryTickets:
            target = info->TOFEntryTicketsBar();
            break;
        case CurrencyBar::SagaEnergy:
            if (ISagaEnergyBarView* saga = info->SagaEnergyBarView())
                saga->SendSagaEnergyParticles(from, amount, duration);
            return;
        case CurrencyBar::EventCurrency:
            // The panel holds no event-currency bar: the event's own screens show theirs.
            return;
    }
    if (auto* particles = dynamic_cast<InfoBars::IParticleTargetBar*>(target))
        particles->SendParticles(from, amount, duration);
}

}  // namespace Brask::Tezra::Profile
