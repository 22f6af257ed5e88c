#pragma once
// After a hat evolves: puts it on when it is its bird's best owned hat (running events counted) and
// tells the bus that the bird's hat changed. A hat already worn is announced again, so views show
// its new tier; a weaker hat is neither put on nor announced.
//
// Main thread only.

#include <memory>

#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class PostEvolutionHatAction {
public:
    // Raises ArgumentNullException for a missing collaborator.
    PostEvolutionHatAction(std::shared_ptr<Costumes::CostumeController> costumeController,
                           std::shared_ptr<GameStates::IEventManager> eventManagerAdapter);

    void TryEquip(const Costumes::CostumePartId& costumePartId);
    // Sends CostumeChangedEventArgs for the hat.
    void SendEventOnEquip(const Costumes::CostumePartId& costumePartId);

private:
    std::shared_ptr<Costumes::CostumeController> m_costumeController;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
