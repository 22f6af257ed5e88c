/*
 * Decides whether a hat is put on and then announces it through the event manager. A worn hat goes
 * straight to the announcement, while one not worn must first pass the controller's best-hat test.
 */
#include "costumes/hat_shop/purchase/PostEvolutionHatAction.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/CostumeController.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

PostEvolutionHatAction::PostEvolutionHatAction(std::shared_ptr<Costumes::CostumeController> costumeController,
                                               std::shared_ptr<GameStates::IEventManager> eventManagerAdapter)
    : m_costumeController(std::move(costumeController)), m_eventManagerAdapter(std::move(eventManagerAdapter)) {
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
    if (!m_eventManagerAdapter) throw Runtime::ArgumentNullException("eventManagerAdapter");
}

void PostEvolutionHatAction::TryEquip(const Costumes::CostumePartId& costumePartId) {
    // This test comes first so that a worn hat is announced even when the bird owns a stronger
    // one.
    if (!m_costumeController->IsPartEquipped(costumePartId)) {
        // The return sits before both the equip and the send, so a refused hat leaves the costume
        // as it was.
        if (!m_costumeController->IsBestOwnedHat(costumePartId, true)) return;
        m_costumeController->Equip(costumePartId);
    }
    SendEventOnEquip(costumePartId);
}

void PostEvolutionHatAction::SendEventOnEquip(const Costumes::CostumePartId& costumePartId) {
    m_eventManagerAdapter->Send(Costumes::CostumeChangedEventArgs{costumePartId});
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
