/*
 * Keeps the fraction as it was set and snaps it only when it is read, so a later change of the
 * number of steps starts again from the unsnapped value. The setters compare or store their input
 * and then push the result to the foreground through ForceUpdate. Listeners of the change event
 * run after that, so they find the foreground already up to date.
 */
#include "engine/ui/widgets/ProgressBar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/widgets/BasicSprite.h"

namespace Engine::Widgets {

ProgressBar::ProgressBar() = default;

ProgressBar::~ProgressBar() = default;

float ProgressBar::Value() const {
    // N steps give N - 1 intervals, both ends included. With 5 steps, 0.6 * 4 = 2.4 rounds to 2
    // and shows as 0.5. One step would divide by zero, so it counts as no snapping.
    if (m_numberOfSteps > 1) {
        float steps = static_cast<float>(m_numberOfSteps - 1);
        return Mathf::Round(m_value * steps) / steps;
    }
    return m_value;
}

void ProgressBar::SetValue(float value) {
    value = Mathf::Clamp01(value);
    if (value == m_value) return;
    float before = Value();
    m_value = value;
    // The new fraction is stored even when it snaps to the same step; only the redraw and the
    // event are skipped.
    if (before == Value()) return;
    ForceUpdate();
    m_onChange.Raise();
}

void ProgressBar::SetNumberOfSteps(int32_t steps) {
    if (steps == m_numberOfSteps) return;
    float before = Value();
    m_numberOfSteps = steps;
    ForceUpdate();
    if (before != Value()) m_onChange.Raise();
}

void ProgressBar::SetFillDirection(ProgressFillDirection direction) {
    m_fillDirection = direction;
    ForceUpdate();
}

void ProgressBar::SetForeground(Widget* widget) {
    m_foreground = Ref<Widget>(widget);
    ForceUpdate();
}

void ProgressBar::ForceUpdate() {
    Widget* foreground = m_foreground.Get();
    if (foreground == nullptr) return;
    float value = Value();
    bool horizontal =
        m_fillDirection == ProgressFillDirection::LeftToRight || m_fillDirection == ProgressFillDirection::RightToLeft;
    bool inverted =
        m_fillDirection == ProgressFillDirection::RightToLeft || m_fillDirection == ProgressFillDirection::TopToBottom;
    auto* sprite = dynamic_cast<BasicSprite*>(foreground);
    if (sprite != nullptr && sprite->Type() == SpriteType::Filled) {
        // Other fill directions stay as the sprite has them and only the amount changes.
        if (sprite->GetFillDirection() == Engine::Widgets::FillDirection::Horizontal ||
            sprite->GetFillDirection() == Engine::Widgets::FillDirection::Vertical) {
            sprite->SetFillDirection(horizontal ? Engine::Widgets::FillDirection::Horizontal
                                                : Engine::Widgets::FillDirection::Vertical);
            sprite->SetInvert(inverted);
        }
        sprite->SetFillAmount(value);
        return;
    }
    switch (m_fillDirection) {
        case ProgressFillDirection::LeftToRight:
            foreground->SetDrawRegion({0.0f, 0.0f, value, 1.0f});
            break;
        case ProgressFillDirection::RightToLeft:
            // The region is given as left, bottom, right, top: a value of 0.25 keeps 0.75 to 1.
            foreground->SetDrawRegion({1.0f - value, 0.0f, 1.0f, 1.0f});
            break;
        case ProgressFillDirection::BottomToTop:
            foreground->SetDrawRegion({0.0f, 0.0f, 1.0f, value});
            break;
        case ProgressFillDirection::TopToBottom:
            foreground->SetDrawRegion({0.0f, 1.0f - value, 1.0f, 1.0f});
            break;
    }
}

}  // namespace Engine::Widgets
