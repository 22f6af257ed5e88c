#pragma once
// Layers over a whole hierarchy of scene objects.
//
// Threads: main thread only.

#include <cstdint>

namespace Engine {

class GameObject;

// Puts `root` and every object under it, inactive ones included, in `layer`. A layer outside 0..31
// throws ArgumentOutOfRangeException before any object changes; a null root does nothing.
void SetLayerRecursively(GameObject* root, int32_t layer);

}  // namespace Engine
