/*
 * Resolves a sprite by name in an atlas, and takes geometry, border and material from that lookup.
 * The setters ignore equal values and otherwise mark the widget as changed. Without a match there
 * is no geometry and the border is zero.
 */
#include "engine/ui/widgets/Sprite.h"

#include "engine/rendering/Material.h"
#include "engine/ui/widgets/Atlas.h"

namespace Engine::Widgets {

namespace {

// Rounds odd sizes up to even: 33 becomes 34, 34 stays.
int32_t SpriteEven(int32_t value) { return (value & 1) != 0 ? value + 1 : value; }

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

void Sprite::SetSpriteName(std::string name) {
    if (name == m_spriteName) return;
    bool wasValid = IsValid();
    m_spriteName = std::move(name);
    // HasGeometry follows IsValid, so the draw order is invalidated only when the new name gains
    // or loses a match.
    if (wasValid != IsValid()) InvalidateDrawOrder();
    MarkAsChanged();
}

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
    if (atlas == m_atlas) return;
    m_atlas = std::move(atlas);
    // KindMaterial comes from the atlas, so a swap invalidates the draw order even if the name
    // still resolves.
    InvalidateDrawOrder();
    MarkAsChanged();
}

const AtlasSprite* Sprite::GetAtlasSprite() const { return m_atlas ? m_atlas->GetSprite(m_spriteName) : nullptr; }

Vector4 Sprite::Border() const {
    const AtlasSprite* sprite = GetAtlasSprite();
    if (sprite == nullptr) return Vector4::Zero();
    return {static_cast<float>(sprite->borderLeft), static_cast<float>(sprite->borderBottom),
            static_cast<float>(sprite->borderRight), static_cast<float>(sprite->borderTop)};
}

std::shared_ptr<Material> Sprite::KindMaterial() const { return m_atlas ? m_atlas->Material() : nullptr; }

void Sprite::MakePixelPerfect() {
    const AtlasSprite* sprite = GetAtlasSprite();
    if (sprite == nullptr) return;
    Widget::MakePixelPerfect();
    if (Type() == SpriteType::Tiled) return;
    if (Type() == SpriteType::Simple || Type() == SpriteType::Filled || !sprite->HasBorder()) {
        SetDimensions(SpriteEven(sprite->width), SpriteEven(sprite->height));
    }
}

}  // namespace Engine::Widgets
