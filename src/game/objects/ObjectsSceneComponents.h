#pragma once
// Registers the scene components of the pigs, hazards and level objects by the names templates use.

namespace Brask::Tezra::Gameplay {

void RegisterObjectsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
