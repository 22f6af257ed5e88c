#include "social/clans/ui/ClanSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "social/clans/ui/ClanInfoScreens.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Social {

void RegisterClanLobbySceneComponents() {
    Engine::ComponentRegistry::Register<GUIClanScreenHandler>("Social.GUIClanScreenHandler");
    Engine::ComponentRegistry::Register<GUIClanOverlayHandler>("Social.GUIClanOverlayHandler");
    Engine::ComponentRegistry::Register<GUIClanLobby>("Social.GUIClanLobby");
    Engine::ComponentRegistry::Register<GUIClanBrowser>("Social.GUIClanBrowser");
    Engine::ComponentRegistry::Register<GUIClanCreation>("Social.GUIClanCreation");
    Engine::ComponentRegistry::Register<GUIClanJoinAndCreateScreen>("Social.GUIClanJoinAndCreateScreen");
    Engine::ComponentRegistry::Register<GUIClanChestShopPopup>("Social.GUIClanChestShopPopup");
    Engine::ComponentRegistry::Register<GUIClanLeaveClanPopup>("Social.GUIClanLeaveClanPopup");
    // Opened through the popup stack by type: the UI configuration maps it to its template.
    (void)UI::TypeRef::Of<GUIClanLeaveClanPopup>();
}

}  // namespace Brask::Tezra::Social
