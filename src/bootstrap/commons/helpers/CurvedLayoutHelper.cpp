/*
 * Places transforms step by step along an arc, each position built on the one before, starting
 * from the local origin. CurveChildren flattens a row, splits it into halves and walks each half
 * outwards with opposite signs, which mirrors the shape.
 */
#include "bootstrap/commons/helpers/CurvedLayoutHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Commons::UI::GridCurve {

void CurvedLayoutHelper::CurveElements(const std::vector<Engine::Transform*>& elements, float curveAmount,
                                       float rotationPerElement, float distance, bool isEven) {
    Engine::Vector3 position;
    // With 10 degrees an even row runs through 5, 15, 25 and an odd row through 10, 20, 30, since
    // the loop adds a full step before using the angle.
    float curveAngle = isEven ? -curveAmount / 2.0f : 0.0f;
    float rotation = isEven ? -rotationPerElement / 2.0f : 0.0f;
    const float direction = curveAmount >= 0.0f ? -1.0f : 1.0f;
    for (size_t i = 0; i < elements.size(); ++i) {
        curveAngle += curveAmount;
        // In an even row the two innermost elements each stand half a distance from the origin, so
        // the gap between them is about one distance.
        const float step = (i == 0 && isEven) ? distance / 2.0f : distance;
        const double radians = curveAngle * std::numbers::pi / 180.0;
        const Engine::Vector3 tangent(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)),
                                      0.0f);
        const float depth = elements[i]->LocalPosition().z;
        // For an even row with curve amount 10 and distance 100, the first left element lands near
        // (-49.8, -4.4) and the first right one, with amount -10, near (49.8, -4.4).
        position =
            Engine::Vector3(position.x + direction * step * tangent.x, position.y + direction * step * tangent.y, 0.0f);
        elements[i]->SetLocalPosition(Engine::Vector3(position.x, position.y, depth));
        rotation += rotationPerElement;
        elements[i]->SetRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, rotation)));
    }
}

void CurvedLayoutHelper::CurveChildren(const std::vector<Engine::Transform*>& children, float curveAmount,
                                       float elementRotation, float distance) {
    // Clears the height and tilt left by an earlier curve, which the middle child of an odd row
    // would otherwise keep.
    for (auto* child : children) {
        const auto p = child->LocalPosition();
        child->SetLocalPosition(Engine::Vector3(p.x, 0.0f, p.z));
        child->SetLocalRotation(Engine::Quaternion::Identity());
    }
    const size_t half = children.size() / 2;
    std::vector<Engine::Transform*> left(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(half));
    // CurveElements works from the middle outwards, but the left half is stored outermost first.
    std::reverse(left.begin(), left.end());
    std::vector<Engine::Transform*> right(children.end() - static_cast<std::ptrdiff_t>(half), children.end());
    const bool isEven = children.size() % 2 == 0;
    CurveElements(left, curveAmount, elementRotation, distance, isEven);
    CurveElements(right, -curveAmount, -elementRotation, distance, isEven);
}

}  // namespace Brask::Tezra::Commons::UI::GridCurve
