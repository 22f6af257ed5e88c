#pragma once
// Root: the top object of a widget-toolkit UI. It scales its object so that
// one local unit is one pixel of a virtual screen ActiveHeight() pixels high,
// seen by an orthographic camera of size 1 placed under it; everything below
// is laid out in those units. The scale is applied when the root starts and
// every frame after.
//
// Scaling: Flexible keeps the screen's own height, within the minimum and
// maximum; Constrained fits the manual width and height to the screen as the
// fit flags say (width, height, both: the whole design stays visible, none:
// the design fills the screen); ConstrainedOnMobiles is Constrained on
// mobile platforms and Flexible elsewhere.

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"

namespace Engine::Widgets {

enum class Scaling : int32_t {
    Flexible = 0,
    Constrained = 1,
    ConstrainedOnMobiles = 2,
};
TEZRA_ENUM(Scaling, Flexible, Constrained, ConstrainedOnMobiles)

class Root : public Behaviour {
public:
    Scaling GetScaling() const noexcept { return m_scaling; }
    void SetScaling(Scaling scaling) noexcept { m_scaling = scaling; }
    int32_t ManualWidth() const noexcept { return m_manualWidth; }
    void SetManualWidth(int32_t width) noexcept { m_manualWidth = width; }
    int32_t ManualHeight() const noexcept { return m_manualHeight; }
    void SetManualHeight(int32_t height) noexcept { m_manualHeight = height; }
    int32_t MinimumHeight() const noexcept { return m_minimumHeight; }
    void SetMinimumHeight(int32_t height) noexcept { m_minimumHeight = height; }
    int32_t MaximumHeight() const noexcept { return m_maximumHeight; }
    void SetMaximumHeight(int32_t height) noexcept { m_maximumHeight = height; }
    bool FitWidth() const noexcept { return m_fitWidth; }
    void SetFitWidth(bool fit) noexcept { m_fitWidth = fit; }
    bool FitHeight() const noexcept { return m_fitHeight; }
    void SetFitHeight(bool fit) noexcept { m_fitHeight = fit; }

    // The height of the virtual screen in local units.
    int32_t ActiveHeight() const;
    // Local units per screen pixel.
    float PixelSizeAdjustment() const;
    // Applies the scale now.
    void UpdateScale();

    // The nearest root at or above the transform, or null.
    static Root* Find(const Engine::Transform* transform);
    // Makes a root object (no parent, layer "GUI") with a Root and a Panel,
    // and under it an object "Camera" with an orthographic camera that draws
    // the "GUI" layer and the toolkit's EventSystem.
    static Root* CreateRoot(std::string name = "UI Root");

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scaling", s.m_scaling);
        v("m_manualWidth", s.m_manualWidth);
        v("m_manualHeight", s.m_manualHeight);
        v("m_minimumHeight", s.m_minimumHeight);
        v("m_maximumHeight", s.m_maximumHeight);
        v("m_fitWidth", s.m_fitWidth);
        v("m_fitHeight", s.m_fitHeight);
    }

protected:
    void Start() override { UpdateScale(); }
    void Update() override { UpdateScale(); }

private:
    Scaling m_scaling = Scaling::Flexible;
    int32_t m_manualWidth = 1280;
    int32_t m_manualHeight = 720;
    int32_t m_minimumHeight = 320;
    int32_t m_maximumHeight = 1536;
    bool m_fitWidth = false;
    bool m_fitHeight = true;
};

}  // namespace Engine::Widgets
