/*
 * Stateless helpers: each result comes from the arguments and, for the bounds, from the transforms
 * and widgets they reach. Both spring functions share one decay model, counted in whole
 * milliseconds and capped at one second, and the vector SpringLerp takes its fraction from the
 * scalar one. SpringDampen also writes the reduced velocity back to its caller, ready for the next
 * step.
 */
#include "engine/ui/widgets/WidgetMath.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"

namespace Engine::Widgets {

Vector2 WidgetMath::GetPivotOffset(Pivot pivot) noexcept {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached by a value outside the nine names, such as one cast from an integer; it counts as
    // the centre.
    return {0.5f, 0.5f};
}

float WidgetMath::SpringLerp(float strength, float deltaTime) {
    if (deltaTime > 1.0f) deltaTime = 1.0f;
    int32_t milliseconds = Mathf::RoundToInt(deltaTime * 1000.0f);
    // A step under half a millisecond rounds to zero and moves nothing.
    if (milliseconds <= 0) return 0.0f;
    // Closing 0.1% of the remaining gap per unit of strength each
    // millisecond leaves (1 - 0.001 strength)^ms of it.
    float keep = std::pow(1.0f - 0.001f * strength, static_cast<float>(milliseconds));
    // Strength 10 over 0.1 seconds keeps 0.99^100, about 0.37 of the gap, so the answer is about
    // 0.63.
    return Mathf::Clamp01(1.0f - keep);
}

Vector3 WidgetMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 WidgetMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    if (deltaTime > 1.0f) deltaTime = 1.0f;
    float keepPerMillisecond = 1.0f - strength * 0.001f;
    int32_t milliseconds = Mathf::RoundToInt(deltaTime * 1000.0f);
    // The formula below needs a factor strictly between 0 and 1, as the logarithm of 1 is a zero
    // divisor and that of zero or less has no finite value. Strength 0 leaves the velocity alone;
    // strength 2000 stops it at once.
    if (milliseconds <= 0 || keepPerMillisecond <= 0.0f || keepPerMillisecond >= 1.0f) {
        if (keepPerMillisecond <= 0.0f) velocity = Vector3::Zero();
        return Vector3::Zero();
    }
    float keep = std::pow(keepPerMillisecond, static_cast<float>(milliseconds));
    // The integral of the decaying velocity over the interval, in the units
    // the toolkit's momentum is kept in.
    Vector3 covered = velocity * ((keep - 1.0f) / std::log(keepPerMillisecond));
    // Changed after the distance is computed, which needs the starting velocity. With velocity 100
    // and strength 9 over 0.1 seconds, about 40 remains and the answer is about 395.
    velocity = velocity * keep;
    return covered * 0.06f;
}

Vector2 WidgetMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    Vector2 offset;
    float contentX = maxRect.x - minRect.x;
    float contentY = maxRect.y - minRect.y;
    float areaX = maxArea.x - minArea.x;
    float areaY = maxArea.y - minArea.y;
    // Widens the area on both sides by the excess, so either end of the content may meet the
    // area's edge. Content 150 wide in an area 0..100 gets -50..150; lying at 10..160, it is moved
    // by -10.
    if (contentX > areaX) {
        float extra = contentX - areaX;
        minArea.x -= extra;
        maxArea.x += extra;
    }
    if (contentY > areaY) {
        float extra = contentY - areaY;
        minArea.y -= extra;
        maxArea.y += extra;
    }
    if (minRect.x < minArea.x) offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x) offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y) offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y) offset.y -= maxRect.y - maxArea.y;
    return offset;
}

Bounds WidgetMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                                 bool includeInactive) {
    if (content == nullptr || relativeTo == nullptr) return Bounds();
    bool found = false;
    Vector3 minimum;
    Vector3 maximum;
    Matrix4x4 toRelative = relativeTo->WorldToLocalMatrix();
    for (Widget* widget : content->GetComponentsInChildren<Widget>(includeInactive)) {
        // Catches widgets switched off on objects that are still active.
        if (!includeInactive && !widget->Enabled()) continue;
        for (const Vector3& corner : widget->WorldCorners()) {
            Vector3 point = toRelative.MultiplyPoint3x4(corner);
            // The first corner seeds both limits; starting from zero would pull the origin into
            // the box.
            if (!found) {
                minimum = maximum = point;
                found = true;
            } else {
                minimum = Vector3::Min(minimum, point);
                maximum = Vector3::Max(maximum, point);
            }
        }
    }
    // With no widget found, the box has no size and sits at the content's position.
    if (!found) return Bounds(relativeTo->InverseTransformPoint(content->Position()), Vector3::Zero());
    Bounds bounds;
    bounds.SetMinMax(minimum, maximum);
    return bounds;
}

}  // namespace Engine::Widgets
