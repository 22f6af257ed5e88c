#pragma once
// What alpha and colour tweens act on: a component on the tween's object that
// offers its alpha or its colour (widgets, panels). A widget toolkit class
// implements these to be tweened; the tween finds the first component of its
// object that does.

#include "engine/math/Color.h"

namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Engine::Color Color() const = 0;
    virtual void SetColor(Engine::Color color) = 0;
};

}  // namespace Engine
