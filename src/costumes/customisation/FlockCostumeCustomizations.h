#pragma once
// The costume controller's customisations in the UI's form, for the UI's worn-hat and flock
// ports: the same parts as the deck's form, each with its joint, set, texture, material, order
// and hidden bones (no template: the parts are sprites).
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "game/birds/BirdTemplates.h"
#include "ui/ports/costumes/FlockCostumes.h"

namespace Brask::Tezra::Costumes {

class CostumeController;

class FlockCostumeCustomizations final : public IFlockCostumeProvider {
public:
    using Interfaces = std::tuple<IEquippedCostumeProvider, IFlockCostumeProvider>;
    using Dependencies = std::tuple<std::shared_ptr<CostumeController>>;

    explicit FlockCostumeCustomizations(std::shared_ptr<CostumeController> controller);

    CostumePartId GetEquippedPartForBird(const std::string& birdId) override;
    CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId& part) override;
    CustomizationInfo LoadPlayerNextCustomizationsFor(const CostumePartId& part) override;
    CustomizationInfo LoadPlayerPreviousCustomizationsFor(const CostumePartId& part) override;
    CustomizationInfo LoadMaxEvolutionCustomizationsFor(const CostumePartId& part) override;
    CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) override;
    bool IsPartOwned(const CostumePartId& part) override;

    static CustomizationInfo ToUI(const Gameplay::Birds::CustomizationInfo& info);

private:
    std::shared_ptr<CostumeController> m_controller;
};

}  // namespace Brask::Tezra::Costumes
