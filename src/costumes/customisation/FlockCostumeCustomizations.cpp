/*
 * Puts the costume controller behind the UI's interface. The part and ownership queries are passed
 * straight on, while each Load method also sends its result through ToUI, so callers see only the
 * UI's own types. No result is kept between calls.
 */
#include "costumes/customisation/FlockCostumeCustomizations.h"

#include <utility>

#include "costumes/CostumeController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

FlockCostumeCustomizations::FlockCostumeCustomizations(std::shared_ptr<CostumeController> controller)
    : m_controller(std::move(controller)) {
    // Checked once here, because the methods below use the controller without a null check.
    if (!m_controller) throw Runtime::ArgumentNullException("costumeController");
}

CostumePartId FlockCostumeCustomizations::GetEquippedPartForBird(const std::string& birdId) {
    return m_controller->GetEquippedPartForBird(birdId);
}

CustomizationInfo FlockCostumeCustomizations::LoadPlayerOwnedCustomizationsFor(const CostumePartId& part) {
    return ToUI(m_controller->LoadPlayerOwnedCustomizationsFor(part));
}

CustomizationInfo FlockCostumeCustomizations::LoadPlayerNextCustomizationsFor(const CostumePartId& part) {
    return ToUI(m_controller->LoadPlayerNextCustomizationsFor(part));
}

CustomizationInfo FlockCostumeCustomizations::LoadPlayerPreviousCustomizationsFor(const CostumePartId& part) {
    return ToUI(m_controller->LoadPlayerPreviousCustomizationsFor(part));
}

CustomizationInfo FlockCostumeCustomizations::LoadMaxEvolutionCustomizationsFor(const CostumePartId& part) {
    return ToUI(m_controller->LoadMaxEvolutionCustomizationsFor(part));
}

CustomizationInfo FlockCostumeCustomizations::LoadPlayerCustomizationAssets(const std::string& birdId) {
    return ToUI(m_controller->LoadPlayerCustomizationAssets(birdId));
}

bool FlockCostumeCustomizations::IsPartOwned(const CostumePartId& part) { return m_controller->IsPartOwned(part); }

// Static and free of controller state, so it can convert a result from elsewhere too. Parts keep
// their order, and an empty list stays empty while bestCostumeId is still carried over.
CustomizationInfo FlockCostumeCustomizations::ToUI(const Gameplay::Birds::CustomizationInfo& info) {
    CustomizationInfo ui;
    ui.bestCostumeId = info.bestCostumeId;
    ui.customizations.reserve(info.customizations.size());
    for (const Gameplay::Birds::BirdCustomization& part : info.customizations) {
        BirdCustomization converted;
        // The two structs name their fields differently (m_parentName becomes JointName,
        // spriteSortingOrder becomes SortingOrder), so the copy is written out by hand. A field
        // added to both types reaches the UI only if it gets a line here.
        converted.JointName = part.m_parentName;
        converted.CostumeId = part.costumeId;
        converted.SpriteTexture = part.spriteTexture;
        converted.SpriteMaterialOverride = part.spriteMaterialOverride;
        converted.SortingOrder = part.spriteSortingOrder;
        converted.BonesToHide = part.bonesToHide;
        ui.customizations.push_back(std::move(converted));
    }
    return ui;
}

}  // namespace Brask::Tezra::Costumes
