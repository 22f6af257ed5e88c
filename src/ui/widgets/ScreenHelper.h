#pragma once
// Whether edge elements need an extra offset on a device whose safe area
// (notches, rounded corners) is smaller than its screen, from the engine's
// screen size and safe area in pixels; and the scene components that apply a
// template-given offset when they do.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::UI {

class ScreenHelper {
public:
    static constexpr float SIZE_THRESHOLD = 10.0f;
    static constexpr float POSITION_THRESHOLD = 5.0f;

    enum class SafeAreaEdge : int32_t { Default = 0, LeftEdge = 1, RightEdge = 2 };
    TEZRA_NESTED_ENUM(SafeAreaEdge, Default, LeftEdge, RightEdge)

    // The safe area is more than SIZE_THRESHOLD narrower or lower than the screen.
    static bool ShouldAddEdgeOffsets();
    // The safe area starts more than POSITION_THRESHOLD from the left edge.
    static bool ShouldAddLeftEdgeOffset();
    // The safe area ends more than POSITION_THRESHOLD before the right edge.
    static bool ShouldAddRightEdgeOffset();
    static bool ShouldAddEdgeOffsetsFromType(SafeAreaEdge safeAreaEdge);
};

// Each of these acts once, when it wakes, when its edge needs the offset and
// its target is set.

// Moves the target's local position by OffsetPosition.
class GUIPatchIphoneXTransform : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Transform", s.m_transform);
        v("OffsetPosition", s.m_offsetPosition);
        v("safeAreaEdge", s.m_safeAreaEdge);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> m_transform;
    Engine::Vector3 m_offsetPosition;
    ScreenHelper::SafeAreaEdge m_safeAreaEdge = ScreenHelper::SafeAreaEdge::Default;
};

// Moves the position tween's end position by Offset.
class GUIPatchIphoneXTweenPosition : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("TweenPosition", s.m_tweenPosition);
        v("Offset", s.m_offset);
        v("safeAreaEdge", s.m_safeAreaEdge);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::PositionTween> m_tweenPosition;
    Engine::Vector3 m_offset;
    ScreenHelper::SafeAreaEdge m_safeAreaEdge = ScreenHelper::SafeAreaEdge::Default;
};

// Moves the widget's left anchor by LeftOffset pixels.
class GUIPatchIphoneXUIWidget : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("UIWidget", s.m_widget);
        v("LeftOffset", s.m_leftOffset);
        v("safeAreaEdge", s.m_safeAreaEdge);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Widgets::Widget> m_widget;
    int32_t m_leftOffset = 0;
    ScreenHelper::SafeAreaEdge m_safeAreaEdge = ScreenHelper::SafeAreaEdge::Default;
};

}  // namespace Brask::Tezra::UI
