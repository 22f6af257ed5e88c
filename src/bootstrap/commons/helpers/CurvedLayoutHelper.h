#pragma once
// Lays elements out along a curve that fans out from a local origin: each step bends by the curve
// amount and tilts by the rotation amount. A grid lays out its two halves with opposite signs so
// that they mirror each other. Angles in degrees; distances in local units. Main thread.

#include <vector>

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Commons::UI::GridCurve {

class CurvedLayoutHelper {
public:
    CurvedLayoutHelper() = delete;
    // `isEven`: the whole row has an even count, so the first step is half a distance and the
    // running angles start half a step back. Sets local positions (depth kept) and absolute
    // rotations about z.
    static void CurveElements(const std::vector<Engine::Transform*>& elements, float curveAmount,
                              float rotationPerElement, float distance, bool isEven);
    // Resets every child (height 0, no rotation) and curves the two halves of `children`,
    // mirrored; with an odd count the middle child keeps its reset place.
    static void CurveChildren(const std::vector<Engine::Transform*>& children, float curveAmount, float elementRotation,
                              float distance);
};

}  // namespace Brask::Tezra::Commons::UI::GridCurve
