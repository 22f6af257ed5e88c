#pragma once
// Registers, by name, every component of the client that object templates may
// name. The application calls it once before the first scene is built; a
// second call changes nothing.

namespace Brask::Tezra::Bootstrap {

void RegisterSceneComponents();

}  // namespace Brask::Tezra::Bootstrap
