#pragma once
// Registers the pig behaviour's scene components by name.

namespace Brask::Tezra::Gameplay {

void RegisterPigSceneComponents();

}  // namespace Brask::Tezra::Gameplay
