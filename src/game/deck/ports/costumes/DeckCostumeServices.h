#pragma once
// What the run deck's bird power and card initialisation use of the costume controller, which
// builds on the game module: the best owned hat set of a bird, the score multipliers of its parts
// and the costume assets a card shows. Declared here in the owner's namespace under a name of its
// own; the costume controller implements it.
//
// Main thread only.

#include <string>

#include "game/birds/BirdTemplates.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/costumes/CostumeScoreBoost.h"

namespace Brask::Tezra::Costumes {

class IDeckCostumeController {
public:
    virtual ~IDeckCostumeController() = default;
    // The set id of the bird's best owned hat (event multipliers counted or not); empty for none.
    virtual std::string GetBestOwnedHatSet(const std::string& birdId, bool useEventMultiplier) = 0;
    virtual float GetScoreMultiplierForCostumePart(const CostumePartId& partId, bool includeEvent) = 0;
    // The sum of the running costume events' multipliers over the bird's owned parts.
    virtual float GetActiveEventsMultiplier(const std::string& birdId) = 0;
    // A running event raises the score of that part.
    virtual bool IsScoreBoosted(const CostumePartId& partId) = 0;
    virtual Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) = 0;
    virtual Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId& partId) = 0;
};

}  // namespace Brask::Tezra::Costumes
