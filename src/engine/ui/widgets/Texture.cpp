/*
 * Holds a texture, UV rectangle and border for a widget, marking it as changed only when a value
 * differs. Only a texture swap also invalidates the draw order.
 */
#include "engine/ui/widgets/Texture.h"

#include "engine/rendering/Material.h"
#include "engine/ui/Texture2D.h"

namespace Engine::Widgets {

namespace {

int32_t TextureEven(int32_t value) { return (value & 1) != 0 ? value + 1 : value; }

}  // namespace

Texture::Texture() = default;

Texture::~Texture() = default;

void Texture::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == m_mainTexture) return;
    m_mainTexture = std::move(texture);
    InvalidateDrawOrder();
    MarkAsChanged();
}

void Texture::SetUvRect(Engine::Rect rect) {
    if (rect == m_uvRect) return;
    m_uvRect = rect;
    MarkAsChanged();
}

void Texture::SetBorder(Vector4 border) {
    if (border.Equals(m_border)) return;
    m_border = border;
    MarkAsChanged();
}

// A material alone is enough to draw, even with no texture set.
bool Texture::HasGeometry() const { return m_mainTexture != nullptr || GetMaterial() != nullptr; }

void Texture::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    if (Type() == SpriteType::Tiled || !m_mainTexture) return;
    // A sliced texture with a border keeps its size, as it is meant to stretch; a 65 by 32 simple
    // one becomes 66 by 32.
    if (Type() == SpriteType::Simple || Type() == SpriteType::Filled || !HasBorder()) {
        SetDimensions(TextureEven(m_mainTexture->Width()), TextureEven(m_mainTexture->Height()));
    }
}

}  // namespace Engine::Widgets
