#pragma once
// Sprite2D: a widget that draws a stand-alone sprite (an Engine::Sprite, as a
// sprite renderer does) instead of a named sprite of an atlas.

#include <memory>

#include "engine/ui/widgets/BasicSprite.h"

namespace Engine {
class Sprite;
}

namespace Engine::Widgets {

class Sprite2D : public BasicSprite {
public:
    Sprite2D();
    ~Sprite2D() override;

    const std::shared_ptr<Engine::Sprite>& GetSprite2D() const noexcept { return m_sprite2D; }
    void SetSprite2D(std::shared_ptr<Engine::Sprite> sprite);

    bool HasGeometry() const override { return m_sprite2D != nullptr; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BasicSprite::SceneFields(v, s);
        v("m_sprite2D", s.m_sprite2D);
    }

private:
    std::shared_ptr<Engine::Sprite> m_sprite2D;
};

}  // namespace Engine::Widgets
