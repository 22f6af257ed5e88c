#pragma once
// Feature code sees an engine image or raw image through interfaces of its
// own. An adapter wraps one element it is given; it reads through a handle,
// so using it after the element is destroyed throws NullReferenceException.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Graphic.h"

namespace Engine {
class GameObject;
class Material;
class Shader;
class Texture2D;
}  // namespace Engine

namespace Brask::Tezra::UI {

class IImage {
public:
    virtual ~IImage() = default;
    virtual Engine::GameObject* SceneObject() const = 0;
    virtual Engine::Color Color() const = 0;
    virtual void SetColor(Engine::Color color) = 0;
};

class ITexture {
public:
    virtual ~ITexture() = default;
    virtual std::shared_ptr<Engine::Texture2D> MainTexture() const = 0;
    virtual void SetMainTexture(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual int32_t Depth() const = 0;
    virtual void SetDepth(int32_t depth) = 0;
    virtual std::shared_ptr<Engine::Material> Material() const = 0;
    virtual void SetMaterial(std::shared_ptr<Engine::Material> material) = 0;
    virtual Engine::GameObject* SceneObject() const = 0;
    virtual std::shared_ptr<Engine::Shader> Shader() const = 0;
    virtual void SetShader(std::shared_ptr<Engine::Shader> shader) = 0;
    virtual Engine::Color Color() const = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void MakePixelPerfect() = 0;
    virtual Engine::Bounds GetBounds() const = 0;
};

class StagebindImageAdapter final : public IImage {
public:
    explicit StagebindImageAdapter(Engine::UI::Image* image);

    Engine::GameObject* SceneObject() const override;
    Engine::Color Color() const override;
    void SetColor(Engine::Color color) override;

private:
    Engine::Ref<Engine::UI::Image> m_image;
};

// Depth and Shader are only kept by the adapter; the raw image has neither.
class StagebindTextureAdapter final : public ITexture {
public:
    explicit StagebindTextureAdapter(Engine::UI::RawImage* rawImage);

    std::shared_ptr<Engine::Texture2D> MainTexture() const override;
    void SetMainTexture(std::shared_ptr<Engine::Texture2D> texture) override;
    int32_t Depth() const override { return m_depth; }
    void SetDepth(int32_t depth) override { m_depth = depth; }
    std::shared_ptr<Engine::Material> Material() const override;
    void SetMaterial(std::shared_ptr<Engine::Material> material) override;
    Engine::GameObject* SceneObject() const override;
    std::shared_ptr<Engine::Shader> Shader() const override { return m_shader; }
    void SetShader(std::shared_ptr<Engine::Shader> shader) override { m_shader = std::move(shader); }
    Engine::Color Color() const override;
    void SetColor(Engine::Color color) override;
    // The rectangle takes the texture's size in pixels; nothing without a texture.
    void MakePixelPerfect() override;
    // Centred on the raw image's world position, with half its rectangle's
    // width and height as extents and no depth.
    Engine::Bounds GetBounds() const override;

private:
    int32_t m_depth = 0;
    std::shared_ptr<Engine::Shader> m_shader;
    Engine::Ref<Engine::UI::RawImage> m_rawImage;
};

}  // namespace Brask::Tezra::UI
