#pragma once
// Sprite: a widget that draws one named sprite of an atlas with the atlas's
// material (or the widget's own; see Widget.h for the shader swap).

#include <memory>
#include <string>

#include "engine/ui/widgets/BasicSprite.h"

namespace Engine::Widgets {

class Atlas;
struct AtlasSprite;

class Sprite : public BasicSprite {
public:
    Sprite();
    ~Sprite() override;

    const std::string& SpriteName() const noexcept { return m_spriteName; }
    void SetSpriteName(std::string name);
    const std::shared_ptr<Atlas>& GetAtlas() const noexcept { return m_atlas; }
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    // The atlas's sprite of that name, or null.
    const AtlasSprite* GetAtlasSprite() const;
    // It has an atlas and the atlas has the sprite.
    bool IsValid() const { return GetAtlasSprite() != nullptr; }

    Vector4 Border() const override;
    bool HasGeometry() const override { return IsValid(); }
    // Also takes the sprite's size (even numbers) unless the sprite is tiled,
    // or sliced with a border.
    void MakePixelPerfect() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BasicSprite::SceneFields(v, s);
        v("m_spriteName", s.m_spriteName);
        v("m_atlas", s.m_atlas);
    }

protected:
    std::shared_ptr<Material> KindMaterial() const override;

private:
    std::string m_spriteName;
    std::shared_ptr<Atlas> m_atlas;
};

}  // namespace Engine::Widgets
