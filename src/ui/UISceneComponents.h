#pragma once
// Registers, by name, the components of the UI framework (and of the engine's
// widget toolkit) that object templates may name, and the types the UI
// configuration maps. Called once at start-up before the first scene is
// built (a second call changes nothing).

namespace Brask::Tezra::UI {

void RegisterUISceneComponents();

}  // namespace Brask::Tezra::UI
