#pragma once
// What the visual bird flock asks of the costume controller beyond the worn
// hat: attachments at other evolution tiers, the outfit worn now and
// ownership. A narrow stand-in until the costumes subsystem, above the
// UI, implements it; reached through the service locator, may be absent.
//
// Main thread only.

#include <string>

#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Costumes {

class IFlockCostumeProvider : public IEquippedCostumeProvider {
public:
    virtual CustomizationInfo LoadPlayerNextCustomizationsFor(const CostumePartId& part) = 0;
    virtual CustomizationInfo LoadPlayerPreviousCustomizationsFor(const CostumePartId& part) = 0;
    virtual CustomizationInfo LoadMaxEvolutionCustomizationsFor(const CostumePartId& part) = 0;
    // The bird's currently equipped outfit.
    virtual CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) = 0;
    virtual bool IsPartOwned(const CostumePartId& part) = 0;
};

}  // namespace Brask::Tezra::Costumes
