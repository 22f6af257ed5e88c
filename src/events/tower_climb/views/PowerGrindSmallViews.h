#pragma once
// The small views of the tower-climb event screen: the collect button, the bird-state label with
// its timer, one item of the chapter's total-reward grid, and the component that lets an animation
// drive a widget's anchor offsets.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Engine {
class Sprite;
}
namespace Brask::Tezra::Rewards::Screens {
class RewardContainer;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindCollectButtonView final : public KXBehaviour {
public:
    ::Brask::Tezra::UI::GUI::Button* Button() const;
    // Animated, not instant.
    void SetActive(bool isActive);
    void SetGreen();
    // The sprite the button had when it was created.
    void SetDefaultSprite();
    void SetEffectsActive(bool isActive);
    void PlayButtonAnimation();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
        v("buttonSprite", s.buttonSprite);
        v("greenSprite", s.greenSprite);
        v("effects", s.effects);
        v("glow", s.glow);
        v("buttonScaleTween", s.buttonScaleTween);
    }

    Engine::Ref<::Brask::Tezra::UI::GUI::Button> button;
    Engine::Ref<Engine::Widgets::Sprite2D> buttonSprite;
    // Not a template field: set with the button's art.
    std::shared_ptr<Engine::Sprite> greenSprite;
    Engine::Ref<Engine::GameObject> effects;
    Engine::Ref<Engine::GameObject> glow;
    Engine::Ref<Engine::ScaleTween> buttonScaleTween;

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::Sprite> m_originalSprite;
};

class PowerGrindBirdStateLabelView final : public KXBehaviour {
public:
    ::Brask::Tezra::UI::Components::TimeLabelView* TimeLabelView() const;
    // The presenter chooses both.
    void UpdateState(int32_t animationTrigger, const std::string& message);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("labelView", s.labelView);
        v("label", s.label);
        v("animator", s.animator);
    }

    Engine::Ref<::Brask::Tezra::UI::Components::TimeLabelView> labelView;
    Engine::Ref<Engine::Widgets::Label> label;
    Engine::Ref<Engine::Animator> animator;
};

class PowerGrindTotalRewardItemView final : public KXBehaviour {
public:
    // Fits the container's widget, its collider and the item's widget to the container's label
    // and art.
    void Resize(::Brask::Tezra::Rewards::Screens::RewardContainer& container);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardParent", s.rewardParent);
        v("uiWidget", s.uiWidget);
    }

    Engine::Ref<Engine::Transform> rewardParent;
    Engine::Ref<Engine::Widgets::Widget> uiWidget;
};

// Sets the absolute offsets of the left, right, bottom and top anchors of the widget on its own
// object to the four fields every frame, so that an animation of the fields moves the anchors.
// Does nothing while the object has no widget.
class GUIAnimatedAnchors final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("left", s.left);
        v("right", s.right);
        v("bottom", s.bottom);
        v("top", s.top);
    }

    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t top = 0;

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Widgets::Widget> m_widget;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
