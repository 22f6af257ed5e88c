#pragma once
// Registers, by name, the components of the UI framework that object
// templates may name. Called once at start-up before the first scene is
// built (a second call changes nothing).

namespace Brask::Tezra::UI {

void RegisterUISceneComponents();

}  // namespace Brask::Tezra::UI
