#include "pet/PetSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "ui/core/SerializableType.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "pet/hatchling/ui/GUIHatchlingPopupState.h"
#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"
#include "pet/hatchling/ui/GUIHatchlingStates.h"
#include "pet/hatchling/ui/HatchlingAnnouncementPopup.h"
#include "pet/hatchling/ui/GUIStartScreenHatchling.h"
#include "pet/shop/FoodShopScreens.h"

namespace Brask::Tezra::Hatchling {

void RegisterPetSceneComponents() {
    Engine::ComponentRegistry::Register<HatchlingVisualsHandler>("HatchlingVisualsHandler");
    Engine::ComponentRegistry::Register<HatchlingAnimationHandler>("HatchlingAnimationHandler");
    Engine::ComponentRegistry::Register<GUIHatchlingPopupAnimator>("GUIHatchlingPopupAnimator");
    Engine::ComponentRegistry::Register<GUIStartScreenHatchling>("GUIStartScreenHatchling");
    Engine::ComponentRegistry::Register<Announcement::HatchlingAnnouncementPopupView>("HatchlingAnnouncementPopupView");
    (void)UI::TypeRef::Of<Announcement::HatchlingAnnouncementPopupView>();
    Engine::ComponentRegistry::Register<GUIHatchlingOfflineVisuals>("GUIHatchlingOfflineVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingNamingVisuals>("GUIHatchlingNamingVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingHatchingVisuals>("GUIHatchlingHatchingVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingHatchedVisuals>("GUIHatchlingHatchedVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingSlingshotPopup>("GUIHatchlingSlingshotPopup");
    Engine::ComponentRegistry::Register<GUIFoodShopItem>("GUIFoodShopItem");
    Engine::ComponentRegistry::Register<GUIFoodShopGemItem>("GUIFoodShopGemItem");
    Engine::ComponentRegistry::Register<GUIFoodShopPopup>("GUIFoodShopPopup");
    Engine::ComponentRegistry::Register<GUIFoodBar>("GUIFoodBar");
    Engine::ComponentRegistry::Register<GUIHatchlingFoodGemShopPopup>("GUIHatchlingFoodGemShopPopup");
    // The UI configuration's template map names both popups by type.
    (void)UI::TypeRef::Of<GUIFoodShopPopup>();
    (void)UI::TypeRef::Of<GUIHatchlingFoodGemShopPopup>();
    (void)UI::TypeRef::Of<GUIHatchlingSlingshotPopup>();
}

}  // namespace Brask::Tezra::Hatchling
