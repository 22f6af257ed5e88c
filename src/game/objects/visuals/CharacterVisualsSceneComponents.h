#pragma once

namespace Brask::Tezra::Gameplay {

// The character visual loaders under the names templates write. The UI's own stand-ins of the variant
// and template loaders hold those two names in a process that registers the UI's components, so this
// is called where they are not registered (until the UI reaches these loaders through an interface).
void RegisterCharacterVisualsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
