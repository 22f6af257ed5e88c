#pragma once
// The arithmetic the widget toolkit shares: pivots, spring easing, keeping a
// rectangle inside an area, and the bounds of the widgets under an object.

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "runtime/Enum.h"

namespace Engine {
class Transform;
}

namespace Engine::Widgets {

// The nine points of a rectangle a widget can be placed by.
enum class Pivot : int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};
TEZRA_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

struct WidgetMath {
    // Where the pivot lies in its rectangle: x 0 (left) to 1 (right), y 0
    // (bottom) to 1 (top).
    static Vector2 GetPivotOffset(Pivot pivot) noexcept;
    // The fraction of the way a spring of `strength` closes in `deltaTime`
    // seconds (at most one second counts), stepping in milliseconds.
    static float SpringLerp(float strength, float deltaTime);
    static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
    // Lets `velocity` decay as a spring of `strength` does over `deltaTime`
    // (at most one second counts) and answers the distance it covers meanwhile.
    static Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);
    // The offset that moves the rectangle minRect..maxRect inside the area;
    // a rectangle larger than the area along an axis may move within the
    // difference.
    static Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);
    // The box of every widget at or below `content` (active ones, including
    // inactive objects when asked), in the space of `relativeTo`. An empty box
    // at the origin when there is none.
    static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                                bool includeInactive = false);
};

}  // namespace Engine::Widgets
