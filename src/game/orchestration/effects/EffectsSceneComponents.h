#pragma once
// Registers the visual-effect components by name (called by the run's scene-component registration).

namespace Brask::Tezra::Gameplay {

void RegisterEffectsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
