/*
 * Fills the component registry with the pet's scene components: each call ties a C++ type to the
 * string by which scenes and templates name it. One function does it all in a single pass, first
 * the hatchling and food shop types, then the jetpack run's types. It keeps no state of its own
 * and returns nothing, so its whole effect lies in the registry and in the type references. Four
 * popup types also get a type reference besides their string key.
 */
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
#include "pet/jetpack/JetpackRun.h"
#include "pet/jetpack/JetpackRunController.h"
#include "pet/jetpack/JetpackRunEndScreens.h"
#include "pet/jetpack/JetpackRunHUDEffects.h"
#include "pet/jetpack/JetpackRunEndScreenViews.h"
#include "pet/jetpack/JetpackRunHUDs.h"
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunTheme.h"

namespace Brask::Tezra::Hatchling {

// Needs to run before a scene or template that names one of these components is read. Nothing here
// guards against a second call, which would repeat each registration.
void RegisterPetSceneComponents() {
    // The type and the string are independent arguments: the compiler checks the type but not the
    // spelling of the key. Renaming a class therefore leaves its key as it was, and changing a key
    // also means changing the data that uses it.
    Engine::ComponentRegistry::Register<HatchlingVisualsHandler>("HatchlingVisualsHandler");
    Engine::ComponentRegistry::Register<HatchlingAnimationHandler>("HatchlingAnimationHandler");
    Engine::ComponentRegistry::Register<GUIHatchlingPopupAnimator>("GUIHatchlingPopupAnimator");
    Engine::ComponentRegistry::Register<GUIStartScreenHatchling>("GUIStartScreenHatchling");
    // The key drops the Announcement namespace, so a type with the same short name in another
    // namespace would need a different key. The type reference that follows discards its result
    // and is made only for the call's effect.
    Engine::ComponentRegistry::Register<Announcement::HatchlingAnnouncementPopupView>("HatchlingAnnouncementPopupView");
    (void)UI::TypeRef::Of<Announcement::HatchlingAnnouncementPopupView>();
    Engine::ComponentRegistry::Register<GUIHatchlingOfflineVisuals>("GUIHatchlingOfflineVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingNamingVisuals>("GUIHatchlingNamingVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingHatchingVisuals>("GUIHatchlingHatchingVisuals");
    Engine::ComponentRegistry::Register<GUIHatchlingHatchedVisuals>("GUIHatchlingHatchedVisuals");
    // The type reference for this popup is taken further down, among the jetpack run's entries.
    // Keep both calls in step when the popup is replaced or removed.
    Engine::ComponentRegistry::Register<GUIHatchlingSlingshotPopup>("GUIHatchlingSlingshotPopup");
    Engine::ComponentRegistry::Register<GUIFoodShopItem>("GUIFoodShopItem");
    Engine::ComponentRegistry::Register<GUIFoodShopGemItem>("GUIFoodShopGemItem");
    Engine::ComponentRegistry::Register<GUIFoodShopPopup>("GUIFoodShopPopup");
    Engine::ComponentRegistry::Register<GUIFoodBar>("GUIFoodBar");
    Engine::ComponentRegistry::Register<GUIHatchlingFoodGemShopPopup>("GUIHatchlingFoodGemShopPopup");
    // The UI configuration's template map names both popups by type.
    (void)UI::TypeRef::Of<GUIFoodShopPopup>();
    (void)UI::TypeRef::Of<GUIHatchlingFoodGemShopPopup>();
    // The jetpack run's minigame scene and templates.
    namespace Jetpack = Pet::Jetpack;
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunObstacle>("JetpackRunObstacle");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunObstacleVariationSlot>("JetpackRunObstacleVariationSlot");
    // This key is also the beginning of the slot's key above, yet the two stand for different
    // types. Swapping the strings would still compile and bind scene data to the wrong class.
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunObstacleVariation>("JetpackRunObstacleVariation");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunPickup>("JetpackRunPickup");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunRecordIndicator>("JetpackRunRecordIndicator");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunCollisionImpact>("JetpackRunCollisionImpact");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunTeleportEffect>("JetpackRunTeleportEffect");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunLauncher>("JetpackRunLauncher");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunLevelItemSpawner>("JetpackRunLevelItemSpawner");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunLevelItemDespawner>("JetpackRunLevelItemDespawner");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunTheme>("JetpackRunTheme");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunThemeLayer>("JetpackRunThemeLayer");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunPlayer>("JetpackRunPlayer");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunObstacleSensor>("JetpackRunObstacleSensor");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunPickupSensor>("JetpackRunPickupSensor");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunHatchlingVisualLoader>("JetpackRunHatchlingVisualLoader");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunCamera>("JetpackRunCamera");
    (void)UI::TypeRef::Of<GUIHatchlingSlingshotPopup>();
    Engine::ComponentRegistry::Register<Jetpack::JetpackRun>("JetpackRun");
    Engine::ComponentRegistry::Register<Jetpack::JetpackRunController>("JetpackRunController");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunResetTransition>("GUIJetpackRunResetTransition");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunPickupTrailEffect>("GUIJetpackRunPickupTrailEffect");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunRecordEffect>("GUIJetpackRunRecordEffect");
    // Unlike its neighbours, this key carries no JetpackRun prefix, so it is the one here most
    // easily claimed by an unrelated component.
    Engine::ComponentRegistry::Register<Jetpack::FPSCounter>("FPSCounter");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunFtueHUD>("GUIJetpackRunFtueHUD");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunStandardHUD>("GUIJetpackRunStandardHUD");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunRespawnPopup>("GUIJetpackRunRespawnPopup");
    Engine::ComponentRegistry::Register<Jetpack::GUIJetpackRunRewardScreen>("GUIJetpackRunRewardScreen");
}

}  // namespace Brask::Tezra::Hatchling
