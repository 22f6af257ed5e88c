/*
 * Builds texture sprites and accepts a null texture, which gives an empty name.
 */
#include "engine/rendering/TextureSprite.h"

#include "engine/ui/Texture2D.h"

namespace Engine {

// The base is initialised before m_texture, so the name is read before the pointer is moved away.
TextureSprite::TextureSprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
    : Sprite(texture ? texture->Name() : std::string()), m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot) {}

std::shared_ptr<TextureSprite> TextureSprite::FromWholeTexture(std::shared_ptr<Texture2D> texture) {
    const float width = texture ? static_cast<float>(texture->Width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->Height()) : 0.0f;
    return std::make_shared<TextureSprite>(std::move(texture), Rect(0.0f, 0.0f, width, height), Vector2(0.5f, 0.5f));
}

}  // namespace Engine
