#pragma once
// ScrollPanelRendererClipper: makes mesh and particle renderers inside a
// clipped toolkit scroll view respect the view's clip rectangle. When created
// it takes the materials of every active renderer at or below its object,
// swaps the shader of those whose shader is whitelisted for the clipping
// shader (keeping their render queue and "_Color"), and every frame hands
// them the panel's viewport rectangle as "_RectCorners" and that rectangle
// shrunk by the clip softness as "_SoftClipRectCorners", in the viewport
// coordinates of the camera that draws the "GUI" layer.
//
// Without a scroll view above it, it disables itself and raises
// ArgumentException. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
class Material;
class Shader;
}  // namespace Engine
namespace Engine::Widgets {
class Panel;
class ScrollView;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Toolkit {

class ScrollPanelRendererClipper : public Engine::Behaviour {
public:
    static const std::array<std::string, 5> WhitelistedShaderNames;

    void SetClippingShader(std::shared_ptr<Engine::Shader> shader) { m_clippingShader = std::move(shader); }
    void Initialize(Engine::Widgets::Panel* panel, std::vector<std::shared_ptr<Engine::Material>> materials);
    Engine::Widgets::Panel* GetScrollPanel() const { return m_panel.Get(); }
    const std::vector<std::shared_ptr<Engine::Material>>& GetAllMaterials() const noexcept { return m_materials; }
    static bool CanReplaceShader(const Engine::Material& material);
    // x0, y0, x1, y1 of the panel in the UI camera's viewport.
    Engine::Vector4 GetPanelViewportCorners() const;
    Engine::Vector4 GetSoftClipViewportCorners(Engine::Vector4 corners) const;
    Engine::Vector2 GetSoftClipViewPortOffset(Engine::Vector4 corners) const;
    void SetMaterialClippingBounds();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_clippingShader", s.m_clippingShader);
    }

protected:
    void Awake() override;
    void Update() override { SetMaterialClippingBounds(); }

private:
    void InitializeMaterials();
    static bool GetColor(const Engine::Material& material, Engine::Color& color);
    static void RestoreShaderParameters(Engine::Material& material, int32_t renderQueue, bool hasColor,
                                        Engine::Color color);

    std::shared_ptr<Engine::Shader> m_clippingShader;
    int32_t m_clipRectId = -1;
    int32_t m_softClipRectId = -1;
    std::vector<std::shared_ptr<Engine::Material>> m_materials;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Ref<Engine::Camera> m_uiCamera;
};

}  // namespace Brask::Tezra::UI::Toolkit
