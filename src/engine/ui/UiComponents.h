#pragma once
// Registers the components of the input layer, the widget toolkit and the
// canvas UI with ComponentRegistry, so that object templates can name them.
// The engine's own kinds keep their plain names ("Camera", "BoxCollider");
// the toolkit's are written "Widgets.<Name>" and the canvas UI's
// "UI.<Name>", so that they never take a name the game's own components
// use. Calling it again does nothing.

namespace Engine {

void RegisterUiComponents();

}  // namespace Engine
