/*
 * Keeps the cursor settings in one function-local static that SetCursor replaces whole, so the
 * image, hot spot and mode read back stem from the same call.
 */
#include "engine/ui/Cursor.h"

#include <utility>

namespace Engine {
namespace {

struct CursorState {
    std::string image;
    Vector2 hotspot;
    CursorMode mode = CursorMode::Auto;
};

CursorState& State() {
    static CursorState state;
    return state;
}

}  // namespace

void Cursor::SetCursor(std::string image, Vector2 hotspot, CursorMode mode) {
    State() = CursorState{std::move(image), hotspot, mode};
}

const std::string& Cursor::Image() { return State().image; }

Vector2 Cursor::Hotspot() { return State().hotspot; }

CursorMode Cursor::Mode() { return State().mode; }

}  // namespace Engine
