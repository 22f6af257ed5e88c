/*
 * Ties the clan user interface's component classes to the text names they are registered under, so
 * that they can be looked up by name. It keeps no state of its own; what it sets up lives in the
 * engine's component registry.
 */
#include "social/clans/ui/ClanSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "social/clans/ui/ClanEventViews.h"
#include "social/clans/ui/ClanInfoScreens.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanPopups.h"
#include "social/clans/ui/ClanRequestRows.h"
#include "social/clans/ui/GUIClanAvatar.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Social {

// Each entry pairs a class with a key made of "Social." and the class name. The key is a plain
// string, so renaming a class does not change it, and data that refers to the old key depends on
// it staying as it is. Call this before anything looks these components up by name.
void RegisterClanLobbySceneComponents() {
    Engine::ComponentRegistry::Register<GUIClanScreenHandler>("Social.GUIClanScreenHandler");
    Engine::ComponentRegistry::Register<GUIClanOverlayHandler>("Social.GUIClanOverlayHandler");
    Engine::ComponentRegistry::Register<GUIClanLobby>("Social.GUIClanLobby");
    Engine::ComponentRegistry::Register<GUIClanBrowser>("Social.GUIClanBrowser");
    Engine::ComponentRegistry::Register<GUIClanCreation>("Social.GUIClanCreation");
    Engine::ComponentRegistry::Register<GUIClanJoinAndCreateScreen>("Social.GUIClanJoinAndCreateScreen");
    Engine::ComponentRegistry::Register<GUIClanChestShopPopup>("Social.GUIClanChestShopPopup");
    Engine::ComponentRegistry::Register<GUIClanLeaveClanPopup>("Social.GUIClanLeaveClanPopup");
    Engine::ComponentRegistry::Register<GUIClanInfoScreen>("Social.GUIClanInfoScreen");
    Engine::ComponentRegistry::Register<GUIClanChooseName>("Social.GUIClanChooseName");
    Engine::ComponentRegistry::Register<GUIClanErrorPopup>("Social.GUIClanErrorPopup");
    Engine::ComponentRegistry::Register<GUIClanKickedOutPopup>("Social.GUIClanKickedOutPopup");
    Engine::ComponentRegistry::Register<GUIClanGenericYesNoPopup>("Social.GUIClanGenericYesNoPopup");
    Engine::ComponentRegistry::Register<GUIClanRequestJoinConfirmationPopup>(
        "Social.GUIClanRequestJoinConfirmationPopup");
    Engine::ComponentRegistry::Register<GUIClanRankInfo>("Social.GUIClanRankInfo");
    Engine::ComponentRegistry::Register<GUIClanRegionSelectionPopup>("Social.GUIClanRegionSelectionPopup");
    Engine::ComponentRegistry::Register<GUIClanRegionItem>("Social.GUIClanRegionItem");
    Engine::ComponentRegistry::Register<GUIClanAgeSelectionPopup>("Social.GUIClanAgeSelectionPopup");
    Engine::ComponentRegistry::Register<GUIClanAgeElement>("Social.GUIClanAgeElement");
    Engine::ComponentRegistry::Register<GUIClanSelectBadgePopup>("Social.GUIClanSelectBadgePopup");
    Engine::ComponentRegistry::Register<GUIClanBadgeIconsRow>("Social.GUIClanBadgeIconsRow");
    // The popup and its row are separate entries: the popup holds a list populator, and the rows
    // refer to their avatar and buttons through component references of their own.
    Engine::ComponentRegistry::Register<GUIClanRequestsPopup>("Social.GUIClanRequestsPopup");
    Engine::ComponentRegistry::Register<GUIClanRequestRow>("Social.GUIClanRequestRow");
    Engine::ComponentRegistry::Register<GUIClanAvatar>("Social.GUIClanAvatar");
    // The accept and reject buttons are registered one by one. Their shared base has a pure
    // virtual Send, so it cannot be instantiated and has no entry. A further kind of decision
    // button would need its own line here.
    Engine::ComponentRegistry::Register<GUIClanRequestAcceptButton>("Social.GUIClanRequestAcceptButton");
    Engine::ComponentRegistry::Register<GUIClanRequestRejectButton>("Social.GUIClanRequestRejectButton");
    Engine::ComponentRegistry::Register<GUIClanChatMessage>("Social.GUIClanChatMessage");
    Engine::ComponentRegistry::Register<GUIClanEventElement>("Social.GUIClanEventElement");
    Engine::ComponentRegistry::Register<GUIClanMoreInfoStreakboard>("Social.GUIClanMoreInfoStreakboard");
    // Opened through the popup stack by type: the UI configuration maps them to their templates.
    (void)UI::TypeRef::Of<GUIClanLeaveClanPopup>();
    (void)UI::TypeRef::Of<GUIClanSelectBadgePopup>();
}

}  // namespace Brask::Tezra::Social
