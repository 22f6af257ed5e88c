#pragma once
// Registers the scene components of the run's rooms (destructibles and their updater, room
// blocks, slides, room physics helpers and pickups) by name, for object templates.

namespace Brask::Tezra::Gameplay {

void RegisterRunSceneComponents();

}  // namespace Brask::Tezra::Gameplay
