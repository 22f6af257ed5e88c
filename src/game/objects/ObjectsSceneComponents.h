#pragma once
// Registers the scene components of the pigs, hazards and level objects (with the game cameras,
// camera shake, cutscenes, auxiliary cameras, tap interaction and ambient props, pig scenarios,
// decorative visuals and the tap interactor they share) by the names templates use; and the pigs'
// random cycle offset as an animator state behaviour.

namespace Brask::Tezra::Gameplay {

void RegisterObjectsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
