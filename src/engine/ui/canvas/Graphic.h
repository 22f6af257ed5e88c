#pragma once
// The drawn elements of the canvas UI, as state the game reads: Graphic (a
// colour, a material and whether pointers can hit it) and its kinds Image,
// RawImage (a texture) and Text. Each places itself with the RectTransform of
// its object, which it adds when it is made without one.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    ~Graphic() override;

    Engine::Color Color() const noexcept { return m_color; }
    void SetColor(Engine::Color color) noexcept { m_color = color; }
    bool RaycastTarget() const noexcept { return m_raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { m_raycastTarget = target; }
    const std::shared_ptr<Material>& GetMaterial() const noexcept { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    RectTransform* GetRectTransform();
    // The nearest canvas at or above it, or null.
    Canvas* GetCanvas() const;
    // Its rectangle in screen pixels (through its canvas's camera when the
    // canvas is not an overlay).
    Engine::Rect ScreenRect();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_color", s.m_color);
        v("m_raycastTarget", s.m_raycastTarget);
    }

protected:
    Graphic();
    void Awake() override;

private:
    Engine::Color m_color = Engine::Color::White();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
};

enum class ImageType : int32_t {
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
};
TEZRA_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

class Image : public Graphic {
public:
    ImageType Type() const noexcept { return m_type; }
    void SetType(ImageType type) noexcept { m_type = type; }
    // 0..1 (clamped), for filled images.
    float FillAmount() const noexcept { return m_fillAmount; }
    void SetFillAmount(float amount) noexcept;
    bool PreserveAspect() const noexcept { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) noexcept { m_preserveAspect = preserve; }
    // The name of the sprite shown; empty for none.
    const std::string& Sprite() const noexcept { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Graphic::SceneFields(v, s);
        v("m_type", s.m_type);
        v("m_fillAmount", s.m_fillAmount);
        v("m_preserveAspect", s.m_preserveAspect);
        v("m_sprite", s.m_sprite);
    }

private:
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    std::string m_sprite;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& Texture() const noexcept { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Engine::Rect UvRect() const noexcept { return m_uvRect; }
    void SetUvRect(Engine::Rect rect) noexcept { m_uvRect = rect; }
    // The rectangle takes the size of the texture's shown part in pixels;
    // nothing without a texture.
    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> m_texture;
    Engine::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

class Text : public Graphic {
public:
    const std::string& GetText() const noexcept { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int32_t FontSize() const noexcept { return m_fontSize; }
    void SetFontSize(int32_t size) noexcept { m_fontSize = size; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Graphic::SceneFields(v, s);
        v("m_text", s.m_text);
        v("m_fontSize", s.m_fontSize);
    }

private:
    std::string m_text;
    int32_t m_fontSize = 14;
};

}  // namespace Engine::UI
