#pragma once
// Registers the pet's scene components by their names, for the scene and template readers.

namespace Brask::Tezra::Hatchling {

void RegisterPetSceneComponents();

}  // namespace Brask::Tezra::Hatchling
