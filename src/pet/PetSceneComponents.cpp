#include "pet/PetSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/shop/FoodShopScreens.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Hatchling {

void RegisterPetSceneComponents() {
    Engine::ComponentRegistry::Register<HatchlingVisualsHandler>("HatchlingVisualsHandler");
    Engine::ComponentRegistry::Register<HatchlingAnimationHandler>("HatchlingAnimationHandler");
    Engine::ComponentRegistry::Register<GUIFoodShopItem>("GUIFoodShopItem");
    Engine::ComponentRegistry::Register<GUIFoodShopGemItem>("GUIFoodShopGemItem");
    Engine::ComponentRegistry::Register<GUIFoodShopPopup>("GUIFoodShopPopup");
    Engine::ComponentRegistry::Register<GUIFoodBar>("GUIFoodBar");
    Engine::ComponentRegistry::Register<GUIHatchlingFoodGemShopPopup>("GUIHatchlingFoodGemShopPopup");
    // The UI configuration's template map names both popups by type.
    (void)UI::TypeRef::Of<GUIFoodShopPopup>();
    (void)UI::TypeRef::Of<GUIHatchlingFoodGemShopPopup>();
}

}  // namespace Brask::Tezra::Hatchling
