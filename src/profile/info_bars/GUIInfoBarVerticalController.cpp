/*
 * Stacks the visible bars in list order, one slot each. A bar that has just become visible is put
 * straight into its slot, and a change in the number of visible bars starts one Glide that moves
 * the others from where they are to their new slots.
 */
#include "profile/info_bars/GUIInfoBarVerticalController.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"

namespace Brask::Tezra::Profile::InfoBars {

void GUIInfoBarVerticalController::Configure(Settings settings) {
    m_bars = std::move(settings.bars);
    m_base = settings.base;
    m_step = settings.step;
    m_animationCurve = std::move(settings.curve);
    m_duration = settings.duration;
}

Engine::Vector3 GUIInfoBarVerticalController::Slot(int32_t index) const {
    // With a step of 100, index 2 lies 200 under m_base on the y axis.
    return m_base + Engine::Vector3(0.0f, -1.0f, 0.0f) * static_cast<float>(m_step * index);
}

bool GUIInfoBarVerticalController::IsVisible(const BarVerticalInfo& info) {
    // A bar without its anchor cannot slide in, so it never takes a slot.
    const UI::AnimatedAnchor* anchor = info.m_bar ? info.m_bar->GetAnimatedAnchor() : nullptr;
    // A bar sliding out keeps its slot until its anchor is exactly at 1.
    return anchor != nullptr && anchor->Value != 1.0f;
}

void GUIInfoBarVerticalController::UpdateBarsVerticalPositions() {
    int32_t visible = 0;
    for (BarVerticalInfo& info : m_bars) {
        const bool active = IsVisible(info);
        const bool becameVisible = active && !info.WasActiveLastCheck;
        info.WasActiveLastCheck = active;
        if (becameVisible) {
            info.targetPosition = Slot(visible);
            if (info.m_barVerticalMover) info.m_barVerticalMover->SetLocalPosition(info.targetPosition);
        }
        if (active) ++visible;
    }
    if (visible == m_activeBarsLastCheck) return;
    m_activeBarsLastCheck = visible;
    int32_t index = 0;
    for (BarVerticalInfo& info : m_bars) {
        if (!info.WasActiveLastCheck) continue;
        // Starting from the current position lets an interrupted glide continue without a jump. If
        // B appears between A and C, B already stands in slot 1 and stays there, while C glides
        // from slot 1 to 2.
        if (info.m_barVerticalMover) info.startPosition = info.m_barVerticalMover->LocalPosition();
        info.targetPosition = Slot(index++);
    }
    // Two glides running together would write the same positions with different progress.
    StopAllCoroutines();
    StartCoroutine(Glide());
}

Engine::Routine GUIInfoBarVerticalController::Glide() {
    float t = 0.0f;
    const auto apply = [this](float at) {
        // The clamp cuts off any overshoot, and the curve has to reach 1 at its end for the bars
        // to arrive in their slots.
        const float k = std::clamp(m_animationCurve.Evaluate(at), 0.0f, 1.0f);
        for (BarVerticalInfo& info : m_bars)
            if (info.m_barVerticalMover)
                info.m_barVerticalMover->SetLocalPosition(info.startPosition +
                                                          (info.targetPosition - info.startPosition) * k);
    };
    while (t < 1.0f) {
        t = m_duration > 0.0f ? std::clamp(t + Engine::Time::UnscaledDeltaTime() / m_duration, 0.0f, 1.0f) : 1.0f;
        apply(t);
        co_yield nullptr;
    }
    apply(1.0f);
}

}  // namespace Brask::Tezra::Profile::InfoBars
