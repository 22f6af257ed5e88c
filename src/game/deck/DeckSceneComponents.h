#pragma once

namespace Brask::Tezra::Gameplay {

// The card views, the in-run card panel and slots, and the hand, under the names templates write.
void RegisterDeckSceneComponents();

}  // namespace Brask::Tezra::Gameplay
