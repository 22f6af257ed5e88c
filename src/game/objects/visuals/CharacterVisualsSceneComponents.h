#pragma once

namespace Brask::Tezra::Gameplay {

// The character visual loaders under the names templates write. While the UI's own stand-ins of the
// variant and template loaders hold those two names (registered first), they keep them and only the
// prop loader is added; the UI's screens reach the loaders through those stand-ins until then.
void RegisterCharacterVisualsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
