#pragma once
// ProgressBar: a value from 0 to 1 shown by a foreground widget: a filled
// sprite fills that much, any other widget draws that part of its rectangle
// (DrawRegion), in the bar's fill direction. With a number of steps above 1
// the value snaps to the nearest step. OnChange is raised when the shown
// value changes.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine::Widgets {

enum class ProgressFillDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};
TEZRA_ENUM(ProgressFillDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class ProgressBar : public Behaviour {
public:
    ProgressBar();
    ~ProgressBar() override;

    // The shown value (after snapping to steps).
    float Value() const;
    // Clamped to 0..1.
    void SetValue(float value);
    int32_t NumberOfSteps() const noexcept { return m_numberOfSteps; }
    void SetNumberOfSteps(int32_t steps);
    ProgressFillDirection FillDirection() const noexcept { return m_fillDirection; }
    void SetFillDirection(ProgressFillDirection direction);
    Widget* Foreground() const { return m_foreground.Get(); }
    void SetForeground(Widget* widget);

    // Shows the value on the foreground now.
    virtual void ForceUpdate();

    Runtime::EventSource<>& OnChange() noexcept { return m_onChange; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_value", s.m_value);
        v("m_numberOfSteps", s.m_numberOfSteps);
        v("m_fillDirection", s.m_fillDirection);
        v("m_foreground", s.m_foreground);
    }

protected:
    void Start() override { ForceUpdate(); }

private:
    float m_value = 1.0f;
    int32_t m_numberOfSteps = 0;
    ProgressFillDirection m_fillDirection = ProgressFillDirection::LeftToRight;
    Ref<Widget> m_foreground;
    Runtime::Event<> m_onChange;
};

}  // namespace Engine::Widgets
