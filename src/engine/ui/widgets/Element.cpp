/*
 * Works out alpha and edge midpoints from the hierarchy on each call, with nothing cached, so the
 * results follow any change of parent or transform.
 */
#include "engine/ui/widgets/Element.h"

#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::Widgets {

Element::Element() = default;

Element::~Element() = default;

Element* Element::ParentElement() const {
    Engine::Transform* parent = Transform()->Parent();
    // The search starts at the parent, since starting here would find this element itself and
    // FinalAlpha would never end.
    return parent != nullptr ? parent->GetComponentInParent<Element>(true) : nullptr;
}

float Element::FinalAlpha() const {
    float alpha = Alpha();
    for (const Element* above = ParentElement(); above != nullptr; above = above->ParentElement()) {
        // Alphas of 0.5, 0.8 and 0.5 up the chain give 0.2.
        alpha *= above->Alpha();
    }
    return alpha;
}

std::array<Vector3, 4> Element::GetSides(const Engine::Transform* relativeTo) const {
    std::array<Vector3, 4> corners = WorldCorners();
    // With corners running bottom-left, top-left, top-right, bottom-right, the pairs 0-1, 1-2, 2-3
    // and 0-3 are the left, top, right and bottom edges.
    std::array<Vector3, 4> sides = {(corners[0] + corners[1]) * 0.5f, (corners[1] + corners[2]) * 0.5f,
                                    (corners[2] + corners[3]) * 0.5f, (corners[0] + corners[3]) * 0.5f};
    if (relativeTo != nullptr) {
        Matrix4x4 toRelative = relativeTo->WorldToLocalMatrix();
        for (Vector3& side : sides) side = toRelative.MultiplyPoint3x4(side);
    }
    return sides;
}

}  // namespace Engine::Widgets
