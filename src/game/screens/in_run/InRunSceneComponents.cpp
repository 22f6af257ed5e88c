/*
 * Ties the component classes of the in-run popups and the HUD action widgets to the name strings
 * they are found by. Popups go through RegisterPopup, which also creates their UI type reference,
 * while the widgets go to the component registry alone.
 */
#include "game/screens/in_run/InRunSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/in_run/GUIUnlockSpellPopup.h"
#include "game/screens/in_run/OutOfConsumablesPopup.h"
#include "game/screens/in_run/ReloadRoomPopup.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::RunScreens {

namespace {

// A popup the stack shows by its type: its name must be known before the template map is read.
template <class T>
void RegisterPopup(const char* name) {
    Engine::ComponentRegistry::Register<T>(name);
    (void)UI::TypeRef::Of<T>();
}

}  // namespace

void RegisterInRunSceneComponents() {
    using Engine::ComponentRegistry;
    // Class and string are paired by hand: renaming a class leaves its string as it is, and
    // changing a string breaks the match with templates that carry the old one.
    RegisterPopup<GUIReloadRoomPopup>("GUIReloadRoomPopup");
    RegisterPopup<GUIShuffleDeck>("GUIShuffleDeck");
    RegisterPopup<GUIReplaceCardWithSpell>("GUIReplaceCardWithSpell");
    RegisterPopup<GUIOutOfConsumablesPopup>("GUIOutOfConsumablesPopup");
    RegisterPopup<GUISpellSelectPopup>("GUISpellSelectPopup");
    RegisterPopup<GUIReloadRoomEffect>("GUIReloadRoomEffect");
    RegisterPopup<GUIUnlockSpellPopup>("GUIUnlockSpellPopup");
    // The remaining widgets are not shown by type through the popup stack, so they need no type
    // reference.
    ComponentRegistry::Register<GUIConsumableShopItem>("GUIConsumableShopItem");
    ComponentRegistry::Register<GUIConsumable>("GUIConsumable");
    ComponentRegistry::Register<GUISpellSelectLayout>("GUISpellSelectLayout");
    ComponentRegistry::Register<CardPanelHolder>("CardPanelHolder");
    ComponentRegistry::Register<GUIActionsPanel>("GUIActionsPanel");
    ComponentRegistry::Register<GUISpellSwapButtonController>("GUISpellSwapButtonController");
}

}  // namespace Brask::Tezra::RunScreens
