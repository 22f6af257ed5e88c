#pragma once
// Makes the clan lobby's screens, overlay and popups known to the templates under UI/Clans/.

namespace Brask::Tezra::Social {

void RegisterClanLobbySceneComponents();

}  // namespace Brask::Tezra::Social
