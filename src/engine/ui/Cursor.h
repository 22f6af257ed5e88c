#pragma once
// The hardware cursor's image as the game last set it: the image's name (empty: the system's own
// pointer), its hot spot in image pixels and the mode. A headless client draws no pointer; the
// state is what a display would show.
//
// Main thread only.

#include <string>

#include "engine/math/Vector.h"

namespace Engine {

enum class CursorMode { Auto, ForceSoftware };

class Cursor {
public:
    Cursor() = delete;

    static void SetCursor(std::string image, Vector2 hotspot, CursorMode mode);
    static const std::string& Image();
    static Vector2 Hotspot();
    static CursorMode Mode();
};

}  // namespace Engine
