#pragma once
// On tablet-shaped screens (the aspect ratios a template lists as supported)
// a canvas scales to match the screen's width; on every other screen its
// scaler keeps what the template set. Decided once, when the component wakes.
//
// Main thread only.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Canvas.h"

namespace Brask::Tezra::UI {

class IpadCanvasScalerHandler : public Engine::Behaviour {
public:
    // Width by height, as pairs.
    void SetSupportedAspectRatios(std::vector<Engine::Vector2> ratios) { m_supportedAspectRatios = std::move(ratios); }
    void SetCanvasScaler(Engine::UI::CanvasScaler* scaler) { m_canvasScaler = scaler; }

    // Whether two ratios are equal within a millionth of the larger one (and
    // never closer than 8 times the smallest normal float).
    static bool AreApproximatelyEqual(float a, float b);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("supportedAspectRatios", s.m_supportedAspectRatios);
        v("canvasScaler", s.m_canvasScaler);
    }

protected:
    void Awake() override;

private:
    std::vector<Engine::Vector2> m_supportedAspectRatios;
    Engine::Ref<Engine::UI::CanvasScaler> m_canvasScaler;
};

}  // namespace Brask::Tezra::UI
