/*
 * Ties the component classes of the gacha shop, its popup, its buttons and its tutorial to the
 * text names under which the engine's component registry knows them.
 */
#include "rewards/screens/gacha/GachaShopComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "rewards/screens/gacha/GUIGachaShopItem.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"

namespace Brask::Tezra::Gacha::UI {

void RegisterGachaShopComponents() {
    // The string is the registered name and is independent of the C++ type. Renaming a class
    // therefore needs no change to the string, whereas changing the string also changes the name
    // that templates have to use.
    Engine::ComponentRegistry::Register<GachaButton>("GachaButton");
    Engine::ComponentRegistry::Register<GUIGachaBundleOverCardPanel>("GUIGachaBundleOverCardPanel");
    Engine::ComponentRegistry::Register<GUIRepeatableGacha>("GUIRepeatableGacha");
    Engine::ComponentRegistry::Register<GUIGachaShopItem>("GUIGachaShopItem");
    Engine::ComponentRegistry::Register<GUIGachasPopup>("GUIGachasPopup");
    Engine::ComponentRegistry::Register<GUILegendaryGachaLocalization>("GUILegendaryGachaLocalization");
    Engine::ComponentRegistry::Register<GUIGachasPopupButton>("GUIGachasPopupButton");
    Engine::ComponentRegistry::Register<GUIGachaTutorial>("GUIGachaTutorial");
}

}  // namespace Brask::Tezra::Gacha::UI
