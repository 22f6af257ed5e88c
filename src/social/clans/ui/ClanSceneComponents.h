#pragma once
// Makes the clan lobby's screens, overlay, popups and views known to the templates under UI/Clans/.

namespace Brask::Tezra::Social {

void RegisterClanLobbySceneComponents();

}  // namespace Brask::Tezra::Social
