#pragma once
// Texture: a widget that draws a whole texture (or the part UvRect() picks),
// with its own material and shader when it has them.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/widgets/BasicSprite.h"

namespace Engine {
class Texture2D;
}

namespace Engine::Widgets {

class Texture : public BasicSprite {
public:
    Texture();
    ~Texture() override;

    std::shared_ptr<Texture2D> MainTexture() const override { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Engine::Rect UvRect() const noexcept { return m_uvRect; }
    void SetUvRect(Engine::Rect rect);
    // Left, bottom, right, top in local units, for sliced drawing.
    Vector4 Border() const override { return m_border; }
    void SetBorder(Vector4 border);

    bool HasGeometry() const override;
    // Also takes the texture's size in pixels (even numbers) unless it is
    // tiled, or sliced with a border; nothing without a texture.
    void MakePixelPerfect() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BasicSprite::SceneFields(v, s);
        v("m_mainTexture", s.m_mainTexture);
        v("m_uvRect", s.m_uvRect);
        v("m_border", s.m_border);
    }

private:
    std::shared_ptr<Texture2D> m_mainTexture;
    Engine::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Vector4 m_border;
};

}  // namespace Engine::Widgets
