#pragma once
// Registers the scene components of the game commons helpers by name, for object templates
// (idempotent). Main thread, at start-up.

namespace Brask::Tezra::Commons {

void RegisterHelpersSceneComponents();

}  // namespace Brask::Tezra::Commons
