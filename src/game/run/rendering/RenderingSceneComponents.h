#pragma once
// Registers the scene rendering, lighting, camera-follower, mesh-tool and
// weather components by name (called by the run's scene-component registration).

namespace Brask::Tezra::Gameplay {

void RegisterRunRenderingSceneComponents();

}  // namespace Brask::Tezra::Gameplay
