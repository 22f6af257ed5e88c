#pragma once
// Element: what widgets and panels share in the widget toolkit: an alpha that
// multiplies down the hierarchy, a rectangle with four world corners, and the
// edge midpoints other widgets anchor to.
//
// Corners always come in the order bottom-left, top-left, top-right,
// bottom-right. Values are computed from the transforms when read.

#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenTargets.h"

namespace Engine::Widgets {

class Element : public Behaviour, public IAlphaTarget {
public:
    ~Element() override;

    float Alpha() const override = 0;
    void SetAlpha(float alpha) override = 0;
    // Its alpha times the final alpha of the nearest element above it.
    float FinalAlpha() const;
    // The nearest element on an object above this one (inactive ones too), or null.
    Element* ParentElement() const;

    virtual std::array<Vector3, 4> LocalCorners() const = 0;
    virtual std::array<Vector3, 4> WorldCorners() const = 0;
    // The midpoints of the left, top, right and bottom edges, in the space of
    // `relativeTo` (world space when null).
    std::array<Vector3, 4> GetSides(const Engine::Transform* relativeTo) const;

    // To be called after the object moved to another parent, so that the
    // element binds to what is above it now.
    virtual void ParentHasChanged() {}

protected:
    Element();
};

}  // namespace Engine::Widgets
