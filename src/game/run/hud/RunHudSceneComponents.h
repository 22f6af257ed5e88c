#pragma once
// Registers the scene components of the run HUD's widgets and in-run popups by name, for object
// templates.

namespace Brask::Tezra::Gameplay {

void RegisterRunHudSceneComponents();

}  // namespace Brask::Tezra::Gameplay
