/*
 * Looks a card up through the player data controller; an unset or destroyed controller gives null.
 */
#include "player/PlayerStandIns.h"

#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Player {

std::shared_ptr<Cards::Card> PlayerDataCardLookup::GetCard(const std::string& identifier) {
    auto controller = Controller.lock();
    return controller ? controller->GetCard(identifier) : nullptr;
}

}  // namespace Brask::Tezra::Player
