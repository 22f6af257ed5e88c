#pragma once
// The costume attachments a bird shows on its card front: with an empty set
// those of the part the bird wears, else those of that set on the bird. A
// narrow stand-in until the run subsystem, above the UI, implements it;
// reached through the service locator (without one no costume is loaded).
//
// Main thread only.

#include <string>

#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Run {

class IBirdCustomizationProvider {
public:
    virtual ~IBirdCustomizationProvider() = default;
    virtual Costumes::CustomizationInfo GetCustomization(const std::string& birdId,
                                                         const std::string& overrideSetId) = 0;
};

}  // namespace Brask::Tezra::Run
