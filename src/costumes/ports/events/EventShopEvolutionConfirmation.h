#pragma once
// The event shop's evolution confirmation content, as the hat shop's direct evolution purchase
// shows it: one mannequin per evolution tier of a hat, each dressed in the part, the target tier
// marked and the others darkened, each with a flock-power multiplier text. Owned by the events
// subsystem (the currency event's shop), which is above the costumes; that shop's content is not
// built, so this declaration stands in for it and the composition root binds the factory.
//
// Main thread only. The content lives inside the popup it was made for and goes with it.

#include <memory>
#include <string>

#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Events {

class IEventShopEvolutionConfirmationView {
public:
    virtual ~IEventShopEvolutionConfirmationView() = default;

    // Shows the mannequin of `mannequinTier` dressed in the part at that tier, marked as the
    // target when both tiers are equal and darkened otherwise.
    virtual void ActivateMannequinComponent(
        const ::Brask::Tezra::Costumes::CostumePartId& part,
        ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier mannequinTier,
        const std::string& flockPowerMultiplierText,
        ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier targetTier) = 0;
    // Hides the flock-power text of that tier's mannequin.
    virtual void HideEvolutionFlockpower(
        ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) = 0;
};

class IEventShopEvolutionConfirmationViewFactory {
public:
    virtual ~IEventShopEvolutionConfirmationViewFactory() = default;

    // The content under `parent` (a transform of the popup), drawn from `renderQueue` up.
    virtual std::shared_ptr<IEventShopEvolutionConfirmationView> Create(Engine::Transform* parent,
                                                                        int32_t renderQueue) = 0;
};

}  // namespace Brask::Tezra::Events
