#pragma once
// Registers the scene components of the run's rooms (destructibles and their updater, room
// blocks, slides, room physics helpers and pickups) by name, for object templates.

namespace Brask::Tezra::Gameplay {

void RegisterRunSceneComponents();
// The run and its rooms, objectives, get-bird-back and score visuals (called by the above).
void RegisterRunCoreSceneComponents();

}  // namespace Brask::Tezra::Gameplay
