#pragma once
// The toolkit's sprite and texture widgets seen through the UI's image and
// texture interfaces. An adapter wraps the widget it is given; it reads
// through a handle, so using it after the widget is destroyed throws
// NullReferenceException. Main thread only.

#include "engine/scene/Ref.h"
#include "ui/core/EngineUIAdapters.h"

namespace Engine::Widgets {
class Sprite;
class Texture;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Toolkit {

class PanewareImageAdapter final : public IImage {
public:
    explicit PanewareImageAdapter(Engine::Widgets::Sprite* sprite);
    Engine::GameObject* SceneObject() const override;
    Engine::Color Color() const override;
    void SetColor(Engine::Color color) override;

private:
    Engine::Widgets::Sprite& Sprite() const;
    const Engine::Ref<Engine::Widgets::Sprite> m_sprite;
};

class PanewareTextureAdapter final : public ITexture {
public:
    explicit PanewareTextureAdapter(Engine::Widgets::Texture* texture);
    std::shared_ptr<Engine::Texture2D> MainTexture() const override;
    void SetMainTexture(std::shared_ptr<Engine::Texture2D> texture) override;
    int32_t Depth() const override;
    void SetDepth(int32_t depth) override;
    std::shared_ptr<Engine::Material> Material() const override;
    void SetMaterial(std::shared_ptr<Engine::Material> material) override;
    Engine::GameObject* SceneObject() const override;
    std::shared_ptr<Engine::Shader> Shader() const override;
    void SetShader(std::shared_ptr<Engine::Shader> shader) override;
    Engine::Color Color() const override;
    void SetColor(Engine::Color color) override;
    // The toolkit's pixel-perfect step of the widget.
    void MakePixelPerfect() override;
    // The smallest box around the widget's four world corners, grown from its
    // world centre.
    Engine::Bounds GetBounds() const override;

private:
    Engine::Widgets::Texture& Texture() const;
    const Engine::Ref<Engine::Widgets::Texture> m_texture;
};

}  // namespace Brask::Tezra::UI::Toolkit
