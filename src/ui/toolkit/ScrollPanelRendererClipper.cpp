/*
 * Feeds a scroll panel's clip rectangle to the materials of renderers that the panel does not clip
 * itself. Awake gathers the materials and passes them to Initialize, which caches the camera,
 * panel and property ids and swaps shaders once. From then on each Update recomputes the
 * rectangles and writes them to every stored material. Rectangles are passed between the methods
 * as x0, y0, x1, y1 packed into a Vector4.
 */
#include "ui/toolkit/ScrollPanelRendererClipper.h"

#include <algorithm>

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Toolkit {

// Matched as whole, case-sensitive names. A material whose shader is not listed keeps that shader
// but still receives both rectangles.
const std::array<std::string, 5> ScrollPanelRendererClipper::WhitelistedShaderNames = {
    "Ehczn Wxobyx/Transparent Texture Cutout",
    "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color",
    "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Grey",
    "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly",
    "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Stencil",
};

void ScrollPanelRendererClipper::Awake() {
    auto* scrollView = GameObject()->GetComponentInParent<Engine::Widgets::ScrollView>(true);
    if (scrollView == nullptr) {
        // Disabled before the throw, so Update does not keep running on a clipper that has no
        // panel.
        SetEnabled(false);
        throw Runtime::ArgumentException("No scroll view was found in the parents of the object " +
                                         GameObject()->Name());
    }
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (Engine::Renderer* renderer : GameObject()->GetComponentsInChildren<Engine::Renderer>()) {
        // Checked only at this moment: a renderer enabled later is not picked up.
        if (!renderer->Enabled()) continue;
        for (std::shared_ptr<Engine::Material>& material : renderer->Materials()) {
            // Empty slots are dropped here because the later loops dereference every entry without
            // a test.
            if (material) materials.push_back(std::move(material));
        }
    }
    Initialize(scrollView->GetPanel(), std::move(materials));
}

// Also usable directly, with a panel and materials chosen by the caller; the materials must not be
// null. The clipping shader has to be set beforehand, since the swap happens only inside this
// call.
void ScrollPanelRendererClipper::Initialize(Engine::Widgets::Panel* panel,
                                            std::vector<std::shared_ptr<Engine::Material>> materials) {
    m_uiCamera = Engine::Ref<Engine::Camera>(Engine::Camera::FindForLayer(Engine::LayerMask::NameToLayer("GUI")));
    m_clipRectId = Engine::Shader::PropertyToID("_RectCorners");
    m_softClipRectId = Engine::Shader::PropertyToID("_SoftClipRectCorners");
    m_panel = Engine::Ref<Engine::Widgets::Panel>(panel);
    m_materials = std::move(materials);
    InitializeMaterials();
}

bool ScrollPanelRendererClipper::CanReplaceShader(const Engine::Material& material) {
    const std::shared_ptr<Engine::Shader>& shader = material.GetShader();
    return shader != nullptr && std::find(WhitelistedShaderNames.begin(), WhitelistedShaderNames.end(),
                                          shader->Name()) != WhitelistedShaderNames.end();
}

// Leaves color untouched and answers false when the material has no such property; the flag tells
// RestoreShaderParameters whether the colour means anything.
bool ScrollPanelRendererClipper::GetColor(const Engine::Material& material, Engine::Color& color) {
    if (!material.HasProperty("_Color")) return false;
    color = material.GetColor("_Color");
    return true;
}

void ScrollPanelRendererClipper::RestoreShaderParameters(Engine::Material& material, int32_t renderQueue, bool hasColor,
                                                         Engine::Color color) {
    material.SetRenderQueue(renderQueue);
    if (hasColor) material.SetColor("_Color", color);
}

void ScrollPanelRendererClipper::InitializeMaterials() {
    for (const std::shared_ptr<Engine::Material>& material : m_materials) {
        // Queue and colour are read before the swap and written back after it, so the new shader's
        // own defaults do not replace them. Materials that keep their shader get the same values
        // back.
        const int32_t renderQueue = material->RenderQueue();
        Engine::Color color;
        const bool hasColor = GetColor(*material, color);
        // Without a clipping shader nothing is swapped, and the materials are still fed the
        // rectangles.
        if (m_clippingShader && CanReplaceShader(*material)) material->SetShader(m_clippingShader);
        RestoreShaderParameters(*material, renderQueue, hasColor, color);
    }
}

Engine::Vector4 ScrollPanelRendererClipper::GetPanelViewportCorners() const {
    const Engine::Widgets::Panel* panel = m_panel.Get();
    const Engine::Camera* camera = m_uiCamera.Get();
    if (panel == nullptr || camera == nullptr) return {};
    // Corners 0 and 2 are diagonal opposites, bottom left and top right, so these two are enough
    // to describe the rectangle.
    std::array<Engine::Vector3, 4> corners = panel->WorldCorners();
    Engine::Vector3 bottomLeft = camera->WorldToViewportPoint(corners[0]);
    Engine::Vector3 topRight = camera->WorldToViewportPoint(corners[2]);
    return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

// Converts the softness from panel units to viewport units by the ratio of the two sizes. A panel
// spanning 0.25 to 0.75 with a clip width of 400 and a softness of 20 gives 0.5 * 20 / 400 =
// 0.025.
Engine::Vector2 ScrollPanelRendererClipper::GetSoftClipViewPortOffset(Engine::Vector4 corners) const {
    const Engine::Widgets::Panel* panel = m_panel.Get();
    if (panel == nullptr) return {};
    Engine::Vector4 region = panel->FinalClipRegion();
    Engine::Vector2 softness = panel->ClipSoftness();
    // z and w hold the clip region's width and height; a zero size yields a zero offset instead of
    // a division by zero.
    float x = region.z != 0.0f ? (corners.z - corners.x) * softness.x / region.z : 0.0f;
    float y = region.w != 0.0f ? (corners.w - corners.y) * softness.y / region.w : 0.0f;
    return {x, y};
}

// Moves each edge inward by the offset: 0.25 to 0.75 with an offset of 0.025 becomes 0.275 to
// 0.725.
Engine::Vector4 ScrollPanelRendererClipper::GetSoftClipViewportCorners(Engine::Vector4 corners) const {
    Engine::Vector2 offset = GetSoftClipViewPortOffset(corners);
    return {corners.x + offset.x, corners.y + offset.y, corners.z - offset.x, corners.w - offset.y};
}

void ScrollPanelRendererClipper::SetMaterialClippingBounds() {
    // Once the panel or camera is gone, the materials keep the last rectangles they were given.
    if (!m_panel || !m_uiCamera) return;
    Engine::Vector4 corners = GetPanelViewportCorners();
    Engine::Vector4 soft = GetSoftClipViewportCorners(corners);
    // Both rectangles are computed once per call and shared by all materials, as they depend only
    // on the panel and the camera.
    for (const std::shared_ptr<Engine::Material>& material : m_materials) {
        material->SetVector(m_clipRectId, corners);
        material->SetVector(m_softClipRectId, soft);
    }
}

}  // namespace Brask::Tezra::UI::Toolkit
