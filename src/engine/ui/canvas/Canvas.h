#pragma once
// Canvas and CanvasScaler: the root of a canvas-UI tree and how it scales.
//
// A root canvas (no canvas above it) in screen-space overlay mode covers the
// screen: its object stands at the screen's centre, scaled by ScaleFactor(),
// so one canvas unit is ScaleFactor() pixels and its rectangle is the screen
// size divided by that factor. In the other modes the canvas keeps its own
// transform and rectangle. The canvas applies this, and re-places every
// rectangle below it, when enabled and in each LateUpdate.
//
// CanvasScaler, on the canvas's object, sets the scale factor in its Update:
// ConstantPixelSize uses its own ScaleFactor(); ScaleWithScreenSize compares
// the screen with the reference resolution and, matching width or height,
// blends the two ratios logarithmically by MatchWidthOrHeight() (0: width,
// 1: height); Expand takes the smaller ratio and Shrink the larger.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "runtime/Enum.h"

namespace Engine::UI {

class RectTransform;

enum class RenderMode : int32_t {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};
TEZRA_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const noexcept { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    float ScaleFactor() const noexcept { return m_scaleFactor; }
    // Above 0; anything else is ignored.
    void SetScaleFactor(float factor);
    int32_t SortingOrder() const noexcept { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) noexcept { m_sortingOrder = order; }
    // The camera of a screen-space camera or world-space canvas.
    Engine::Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Engine::Camera* camera);

    // The part of the screen it covers, in pixels.
    Engine::Rect PixelRect() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform();

    // Applies the placement now (see the header comment).
    void UpdateLayout();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_renderMode", s.m_renderMode);
        v("m_scaleFactor", s.m_scaleFactor);
        v("m_sortingOrder", s.m_sortingOrder);
        v("m_worldCamera", s.m_worldCamera);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateLayout(); }

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    float m_scaleFactor = 1.0f;
    int32_t m_sortingOrder = 0;
    Ref<Engine::Camera> m_worldCamera;
};

enum class ScaleMode : int32_t {
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
    ConstantPhysicalSize = 2,
};
TEZRA_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)

enum class ScreenMatchMode : int32_t {
    MatchWidthOrHeight = 0,
    Expand = 1,
    Shrink = 2,
};
TEZRA_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode() const noexcept { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode) noexcept { m_scaleMode = mode; }
    float ScaleFactor() const noexcept { return m_scaleFactor; }
    void SetScaleFactor(float factor) noexcept { m_scaleFactor = factor; }
    Vector2 ReferenceResolution() const noexcept { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) noexcept { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const noexcept { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) noexcept { m_screenMatchMode = mode; }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const noexcept { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) noexcept { m_matchWidthOrHeight = match; }
    // Dots per inch the physical mode assumes for its units (96).
    float DefaultSpriteDpi() const noexcept { return m_defaultSpriteDpi; }

    // The factor its settings give for the current screen.
    float ComputeScaleFactor() const;
    // Hands the factor to the canvas now.
    void Handle();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_uiScaleMode", s.m_scaleMode);
        v("m_scaleFactor", s.m_scaleFactor);
        v("m_referenceResolution", s.m_referenceResolution);
        v("m_screenMatchMode", s.m_screenMatchMode);
        v("m_matchWidthOrHeight", s.m_matchWidthOrHeight);
    }

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }

private:
    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_defaultSpriteDpi = 96.0f;
};

}  // namespace Engine::UI
