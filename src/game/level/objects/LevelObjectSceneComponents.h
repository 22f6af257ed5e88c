#pragma once
// Registers the scene components of level objects (explosions, pig statues and their triggers, ...) under the
// names level templates use. Called once at start-up, before the first template is built.

namespace Brask::Tezra::Gameplay {

void RegisterLevelObjectSceneComponents();

}  // namespace Brask::Tezra::Gameplay
