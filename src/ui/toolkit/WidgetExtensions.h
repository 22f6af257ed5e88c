#pragma once
// Components and operations the screens use on top of the widget toolkit.
//
// - UICurvedLabel bends its glyph quads along a curve over the text's width:
//   each quad is rotated by the curve's slope between its left and right
//   edges and lifted by the curve at its centre (times the text's width).
// - UILabelTweensExtensions: colour and number tweens of a label on the
//   engine's value tweens; the label is untouched before the first update.
// - UIGridAlignment centres an incomplete last line of a grid and scales the
//   cells by the child count after every reposition.
// - UIWidgetsDarkener multiplies recorded widget colours; the records never
//   change, so a multiplier of 1 restores them.
// - UIWidgetRefresher marks a widget changed every frame.
// - SpriteAnimation may repeat frames by a per-frame count.
// - GUISwipeUpAction reports an upward swipe that stayed mostly vertical.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "engine/ui/widgets/SpriteAnimation.h"
#include "runtime/Event.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Widget.h"

namespace Engine::Widgets {
class Atlas;
class Grid;
class Widget;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::UI::Toolkit {

class UICurvedLabel : public Engine::Widgets::Label {
public:
    void SetCurvature(Engine::AnimationCurve curve) {
        mCurvature = std::move(curve);
        InvalidateGeometry();
    }
    void SetCurveOffset(float offset) {
        mCurveOffset = offset;
        InvalidateGeometry();
    }

    static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, float angle);
    static Engine::Vector3 MoveInDirection(Engine::Vector3 point, float radian, float length);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Engine::Widgets::Label::SceneFields(v, s);
        v("mCurvature", s.mCurvature);
        v("mCurveOffset", s.mCurveOffset);
    }

protected:
    void OnFillGeometry(std::vector<Engine::Vector3>& vertices) const override;

private:
    Engine::AnimationCurve mCurvature = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float mCurveOffset = 0.0f;
};

struct UILabelTweensExtensions {
    static Engine::Tweening::Tween DOColor(Engine::Widgets::Label* label, Engine::Color color, float duration,
                                           Engine::AnimationCurve ease, float delay = 0.0f);
    static Engine::Tweening::Tween DOColor(Engine::Widgets::Label* label, Engine::Color color, float duration,
                                           float delay);
    // Counts from oldAmount to newAmount; each update writes the locale's text
    // of the value, then "/" and the maximum's text when one is given.
    static Engine::Tweening::Tween DOText(Engine::Widgets::Label* label, int32_t oldAmount, int32_t newAmount,
                                          float duration, float delay,
                                          std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                          std::optional<int32_t> maxAmount = std::nullopt);
};

class UIGridAlignment : public Engine::Behaviour {
public:
    void SetGrid(Engine::Widgets::Grid* grid);
    void SetScalePerChildCount(std::vector<float> scales) { scalePerChildCount = std::move(scales); }
    void AlignElements();
    void SetScale(const std::vector<Engine::Transform*>& elements) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("grid", s.grid);
        v("scalePerChildCount", s.scalePerChildCount);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Widgets::Grid> grid;
    std::vector<float> scalePerChildCount;
    Runtime::Connection m_reposition;
};

class UIWidgetsDarkener : public Engine::Behaviour {
public:
    void SetTargetWidgets(std::vector<Engine::Widgets::Widget*> widgets);
    void SetAffectAlpha(bool affect) noexcept { m_affectAlpha = affect; }
    void Initialize();
    void AddWidgets(const std::vector<Engine::Widgets::Widget*>& widgets);
    void SetAllChildrenWidgets();
    void ApplyDarkening(float multiplier);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_targetWidgets", s.m_targetWidgets);
        v("m_affectAlpha", s.m_affectAlpha);
    }

protected:
    void Awake() override { Initialize(); }

private:
    using Record = std::pair<Engine::Ref<Engine::Widgets::Widget>, Engine::Color>;
    void ApplyDarkeningToWidget(const Record& record, float multiplier) const;
    void Add(Engine::Widgets::Widget* widget);

    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_targetWidgets;
    bool m_affectAlpha = false;
    std::optional<std::vector<Record>> m_widgetsAndStartingColors;
    std::optional<float> m_currentAppliedColorMultiplier;
};

class UIWidgetRefresher : public Engine::Behaviour {
public:
    void SetWidget(Engine::Widgets::Widget* widget) { m_widget = Engine::Ref<Engine::Widgets::Widget>(widget); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_widget", s.m_widget);
    }

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Widgets::Widget> m_widget;
};

struct UISpriteAnimationFrameTiming {
    std::string name;
    int32_t count = 1;
};

class SpriteAnimation : public Engine::Widgets::SpriteAnimation {
public:
    std::shared_ptr<Engine::Widgets::Atlas> Atlas();
    void SetAtlas(std::shared_ptr<Engine::Widgets::Atlas> atlas);
    std::vector<UISpriteAnimationFrameTiming>& CustomFrames() noexcept { return mCustomFrameTimings; }
    void SetCustomFrameTimes(bool custom) noexcept { mCustomFrameTimes = custom; }

    void RebuildSpriteList() override;
    void TezraCustomRebuildSpriteList(const Engine::Widgets::Atlas& atlas);

private:
    bool mCustomFrameTimes = false;
    std::vector<UISpriteAnimationFrameTiming> mCustomFrameTimings;
};

class GUISwipeUpAction : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    static constexpr float SWIPE_THRESHOLD = 6.0f;

    std::function<void()> OnSwipeUp;
    void SetSwipeCollider(Engine::Collider* collider) { swipeUpCollider = Engine::Ref<Engine::Collider>(collider); }
    void SetSwipeColliderEnabled(bool enabled);

    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;

private:
    Engine::Vector2 m_startTouch;
    bool m_isSwiping = false;
    Engine::Ref<Engine::Collider> swipeUpCollider;
};

}  // namespace Brask::Tezra::UI::Toolkit
