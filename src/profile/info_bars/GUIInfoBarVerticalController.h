#pragma once
// Lays out the bars of the player info panel one under the other: the bars
// that are visible (anchor value not exactly 1, so also while sliding) take
// the slots from the base downwards, and when their number changes every bar
// glides to its new slot on unscaled time.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "profile/info_bars/GUIInfoBar.h"

namespace Brask::Tezra::Profile::InfoBars {

struct BarVerticalInfo {
    bool WasActiveLastCheck = false;
    Engine::Ref<GUIInfoBar> m_bar;
    Engine::Ref<Engine::Transform> m_barVerticalMover;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bar", s.m_bar);
        v("m_barVerticalMover", s.m_barVerticalMover);
    }
};

class GUIInfoBarVerticalController : public KXBehaviour {
public:
    struct Settings {
        std::vector<BarVerticalInfo> bars;
        Engine::Vector3 base = Engine::Vector3(40.0f, -80.0f, 0.0f);
        int32_t step = 90;
        Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float duration = 0.0f;
    };
    void Configure(Settings settings);

    // The per-frame check; the panel also calls it after every state change.
    void UpdateBarsVerticalPositions();
    // A new base applies from the next bar that turns visible or the next
    // change in the number of visible bars.
    Engine::Vector3 GetBasePosition() const noexcept { return m_base; }
    void SetBasePosition(Engine::Vector3 position) noexcept { m_base = position; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bars", s.m_bars);
        v("m_base", s.m_base);
        v("m_step", s.m_step);
        v("m_animationCurve", s.m_animationCurve);
        v("m_duration", s.m_duration);
    }

private:
    Engine::Vector3 Slot(int32_t index) const;
    static bool IsVisible(const BarVerticalInfo& info);
    Engine::Routine Glide();

    std::vector<BarVerticalInfo> m_bars;
    Engine::Vector3 m_base = Engine::Vector3(40.0f, -80.0f, 0.0f);
    int32_t m_step = 90;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_duration = 0.0f;
    int32_t m_activeBarsLastCheck = 0;
};

}  // namespace Brask::Tezra::Profile::InfoBars
