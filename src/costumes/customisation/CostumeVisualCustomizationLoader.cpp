/*
 * Joins two sources to dress a bird: the costume controller says which part it wears, the
 * evolution controller which tier of that part is owned. Load then gives both answers back to the
 * costume controller, which builds the sprite parts.
 */
#include "costumes/customisation/CostumeVisualCustomizationLoader.h"

#include <utility>

#include "costumes/CostumeController.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

CostumeVisualCustomizationLoader::CostumeVisualCustomizationLoader(std::shared_ptr<IEvolutionController> evolution,
                                                                   std::shared_ptr<CostumeController> costumeController)
    : m_evolution(std::move(evolution)), m_costumeController(std::move(costumeController)) {
    if (!m_evolution) throw Runtime::ArgumentNullException("evolutionController");
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
}

std::optional<std::vector<Gameplay::Birds::BirdCustomization>> CostumeVisualCustomizationLoader::Load(
    const std::string& birdId) {
    const CostumePartId equipped = m_costumeController->GetEquippedPartForBird(birdId);
    // A part id needs both its set and its bird. With either empty the answer is nullopt, which a
    // caller can tell from a worn part with an empty list.
    if (equipped.SetId.empty() || equipped.BirdId.empty()) return std::nullopt;
    CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
    // Set again on failure, so the tier is Basic whatever the call left in its out parameter.
    if (!m_evolution->TryGetOwnedEvolution(equipped, tier)) tier = CostumeEvolutionTier::Basic;
    return m_costumeController->LoadCustomizationsFor(equipped, tier, nullptr, true).customizations;
}

}  // namespace Brask::Tezra::Costumes
