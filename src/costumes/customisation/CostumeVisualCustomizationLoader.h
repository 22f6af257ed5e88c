#pragma once
// The visual customisations of a bird's equipped hat: the sprite parts of the part the local
// player has equipped on the bird, at the evolution tier the player owns (Basic when none), with
// the bird's up-to-date best hat. A bird wearing nothing has none.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/birds/BirdTemplates.h"

namespace Brask::Tezra::Costumes {

class CostumeController;
class IEvolutionController;

class ICostumeVisualCustomizationsLoader {
public:
    virtual ~ICostumeVisualCustomizationsLoader() = default;
    // Nothing when the bird wears no valid part.
    virtual std::optional<std::vector<Gameplay::Birds::BirdCustomization>> Load(const std::string& birdId) = 0;
};

class CostumeVisualCustomizationLoader final : public ICostumeVisualCustomizationsLoader {
public:
    // The costume controller gives the equipped part and builds the customisations.
    CostumeVisualCustomizationLoader(std::shared_ptr<IEvolutionController> evolution,
                                     std::shared_ptr<CostumeController> costumeController);

    std::optional<std::vector<Gameplay::Birds::BirdCustomization>> Load(const std::string& birdId) override;

private:
    std::shared_ptr<IEvolutionController> m_evolution;
    std::shared_ptr<CostumeController> m_costumeController;
};

}  // namespace Brask::Tezra::Costumes
