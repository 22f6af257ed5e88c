#pragma once
// The equipped costumes as the run's birds and the card views read them, until the costumes
// subsystem replaces this with the costume controller over the costume manifest. Without the
// manifest no costume part can be loaded, so every bird wears none: its equipped part has an empty
// set, and a part's customization lists no attachment.
//
// Main thread only.

#include <string>
#include <tuple>

#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Costumes {

class NoCostumesWorn final : public IEquippedCostumeProvider {
public:
    using Interfaces = std::tuple<IEquippedCostumeProvider>;

    CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return CostumePartId{{}, birdId}; }
    CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId&) override { return {}; }
};

}  // namespace Brask::Tezra::Costumes
