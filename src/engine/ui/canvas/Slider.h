#pragma once
// Slider: a value between MinValue() and MaxValue() (whole numbers when so
// set), shown by its fill rectangle, whose anchors span the normalised value
// along the slider's direction. Setting a value clamps it; a changed value
// raises OnValueChanged (SetValueWithoutNotify does not). A range of zero
// width reads normalised 0.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine::UI {

class RectTransform;

enum class SliderDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};
TEZRA_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Behaviour {
public:
    float MinValue() const noexcept { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const noexcept { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const noexcept { return m_direction; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* fill);

    float Value() const noexcept { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    Runtime::EventSource<float>& OnValueChanged() noexcept { return m_onValueChanged; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_fillRect", s.m_fillRect);
        v("m_direction", s.m_direction);
        v("m_minValue", s.m_minValue);
        v("m_maxValue", s.m_maxValue);
        v("m_wholeNumbers", s.m_wholeNumbers);
        v("m_value", s.m_value);
    }

protected:
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();

    Ref<RectTransform> m_fillRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Runtime::Event<float> m_onValueChanged;
};

}  // namespace Engine::UI
