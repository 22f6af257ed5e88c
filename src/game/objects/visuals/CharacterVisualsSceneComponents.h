#pragma once

namespace Brask::Tezra::Gameplay {

// The character visual loaders under the names templates write; the UI's screens reach the variant
// and template loaders through the interfaces they implement.
void RegisterCharacterVisualsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
