/*
 * Swaps the drawn sprite; since HasGeometry depends on it being set, each real change also
 * invalidates the draw order.
 */
#include "engine/ui/widgets/Sprite2D.h"

#include "engine/rendering/Renderer.h"

namespace Engine::Widgets {

Sprite2D::Sprite2D() = default;

Sprite2D::~Sprite2D() = default;

void Sprite2D::SetSprite2D(std::shared_ptr<Engine::Sprite> sprite) {
    if (sprite == m_sprite2D) return;
    m_sprite2D = std::move(sprite);
    InvalidateDrawOrder();
    MarkAsChanged();
}

}  // namespace Engine::Widgets
