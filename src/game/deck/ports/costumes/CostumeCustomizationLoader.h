#pragma once
// What the deck screens' bird cards use of the costume loader, which builds on the game
// module: the parts of one hat set at an evolution tier, for no user in particular and without
// refreshing the bird's best costume. Declared here in the owner's namespace; the costumes
// subsystem implements it.
//
// Main thread only.

#include "game/birds/BirdTemplates.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Costumes {

class ICostumeCustomizationLoader {
public:
    virtual ~ICostumeCustomizationLoader() = default;
    virtual Gameplay::Birds::CustomizationInfo LoadCustomizations(
        const CostumePartId& partId, GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) = 0;
};

}  // namespace Brask::Tezra::Costumes
