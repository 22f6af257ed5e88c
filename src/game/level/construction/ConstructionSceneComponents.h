#pragma once
// Registers the scene components of room construction (towers, tower slots, pig and TNT slots,
// health overrides, props) and the engine's 2D bodies and colliders under the names terrain
// scenes and object templates use. Called once at start-up, before the first template is built.

namespace Brask::Tezra::Gameplay {

void RegisterConstructionSceneComponents();

}  // namespace Brask::Tezra::Gameplay
