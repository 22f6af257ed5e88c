#pragma once
// Registers the scene components of the level objects (game cameras, camera shake, cutscenes,
// auxiliary cameras, tap interaction and ambient props, pig scenarios, decorative visuals, and the
// tap interactor they share) by name, for object templates; and the pigs' random cycle offset as
// an animator state behaviour.

namespace Brask::Tezra::Gameplay {

void RegisterObjectsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
