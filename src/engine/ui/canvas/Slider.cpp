/*
 * Keeps a value between two limits and mirrors it in the anchors of a fill rectangle. Value and
 * limit setters pass through Set, which clamps, stores, redraws and then notifies, so handlers
 * find the anchors already current.
 */
#include "engine/ui/canvas/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine::UI {

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    // Set returns early when the value still fits, yet the filled share has changed: at value 5 in
    // 0..10, a new maximum of 20 moves it from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fillRect = fill;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // The limits may be given in either order, so they are sorted before clamping.
    float low = std::fmin(m_minValue, m_maxValue);
    float high = std::fmax(m_minValue, m_maxValue);
    float clamped = Mathf::Clamp(value, low, high);
    return m_wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, value)); }

void Slider::Set(float value, bool notify) {
    float clamped = Clamped(value);
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    if (notify) m_onValueChanged.Raise(m_value);
}

void Slider::OnEnable() {
    // Assigned directly, not through Set, so a loaded value is brought into range without raising
    // the event.
    m_value = Clamped(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (!m_fillRect) return;
    bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    float share = NormalizedValue();
    float& low = horizontal ? anchorMin.x : anchorMin.y;
    float& high = horizontal ? anchorMax.x : anchorMax.y;
    // A reversed direction moves the low edge instead of the high one: share 0.25 from right to
    // left spans x 0.75 to 1.
    if (reversed) {
        low = 1.0f - share;
    } else {
        high = share;
    }
    m_fillRect->SetAnchorMin(anchorMin);
    m_fillRect->SetAnchorMax(anchorMax);
}

}  // namespace Engine::UI
