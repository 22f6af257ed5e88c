#pragma once
// A sprite cut from a texture: the texture it shows, the part of it in pixels and the pivot as a
// fraction of that part ((0.5, 0.5) is the centre). The sprite shares its texture.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Commons::Assets {

struct TextureSprite {
    std::shared_ptr<Engine::Texture2D> Texture;
    Engine::Rect Rect;
    Engine::Vector2 Pivot;
};

}  // namespace Brask::Tezra::Commons::Assets
