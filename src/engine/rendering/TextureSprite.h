#pragma once
// A sprite cut from a texture: the rectangle of the texture it shows, in
// pixels, and its pivot as a fraction of that rectangle.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"

namespace Engine {

class Texture2D;

class TextureSprite final : public Sprite {
public:
    TextureSprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot);

    // The whole texture, pivoted at its centre, named like the texture.
    static std::shared_ptr<TextureSprite> FromWholeTexture(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& Texture() const noexcept { return m_texture; }
    Rect TextureRect() const noexcept { return m_rect; }
    Vector2 Pivot() const noexcept { return m_pivot; }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
};

}  // namespace Engine
