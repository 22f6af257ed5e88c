/*
 * Applies the presenter's and the animations' changes to widgets wired up in the scene. Parts that
 * a template leaves unset are mostly skipped, so one class can serve templates with fewer parts.
 * The collect button depends on order: Awake has to store the sprite before the button is first
 * turned green.
 */
#include "events/tower_climb/views/PowerGrindSmallViews.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/screens/RewardContainer.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

void PowerGrindCollectButtonView::Awake() {
    // Taken once, before SetGreen can replace the sprite. Stored any later, it could be the green
    // one, and SetDefaultSprite would have nothing to go back to.
    if (buttonSprite) m_originalSprite = buttonSprite->GetSprite2D();
}

::Brask::Tezra::UI::GUI::Button* PowerGrindCollectButtonView::Button() const { return button.Get(); }

void PowerGrindCollectButtonView::SetActive(bool isActive) {
    if (button) button->SetEnabled(isActive, false);
}

void PowerGrindCollectButtonView::SetGreen() {
    if (buttonSprite) buttonSprite->SetSprite2D(greenSprite);
}

void PowerGrindCollectButtonView::SetDefaultSprite() {
    if (buttonSprite) buttonSprite->SetSprite2D(m_originalSprite);
}

void PowerGrindCollectButtonView::SetEffectsActive(bool isActive) {
    if (effects) effects->SetActive(isActive);
    if (glow) glow->SetActive(isActive);
}

void PowerGrindCollectButtonView::PlayButtonAnimation() {
    if (buttonScaleTween) buttonScaleTween->PlayForward();
}

::Brask::Tezra::UI::Components::TimeLabelView* PowerGrindBirdStateLabelView::TimeLabelView() const {
    return labelView.Get();
}

void PowerGrindBirdStateLabelView::UpdateState(int32_t animationTrigger, const std::string& message) {
    if (animator) animator->SetTrigger(animationTrigger);
    if (label) label->SetText(message);
}

// Adds the title's printed width to the art's width and applies the sum to three objects. A
// missing title, or art without a widget, adds 0.
void PowerGrindTotalRewardItemView::Resize(::Brask::Tezra::Rewards::Screens::RewardContainer& container) {
    float width = 0.0f;
    if (container.m_title) width += container.m_title->PrintedSize().x;
    if (container.m_artProxy) {
        if (auto* art = container.m_artProxy->GameObject()->GetComponent<Engine::Widgets::Widget>())
            width += static_cast<float>(art->Width());
    }
    // The fraction is dropped: a title of 120.6 and art of 80 give 200.
    const auto w = static_cast<int32_t>(width);
    if (auto* widget = container.GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->SetWidth(w);
    if (uiWidget) {
        const float scale = rewardParent ? rewardParent->LocalScale().x : 1.0f;
        // The item gets half of the scaled width: 200 at a parent scale of 0.5 gives 50.
        uiWidget->SetWidth(static_cast<int32_t>(scale * static_cast<float>(w) * 0.5f));
    }
    if (auto* collider = container.GameObject()->GetComponent<Engine::BoxCollider>()) {
        const Engine::Vector3 size = collider->Size();
        // Only x follows the content; the collider keeps its height and depth.
        collider->SetSize(Engine::Vector3(static_cast<float>(w), size.y, size.z));
    }
}

void GUIAnimatedAnchors::Update() {
    // Looked up here and then kept; while none is found, the search repeats every frame, so a
    // widget added later is still picked up.
    if (!m_widget) m_widget = GameObject()->GetComponent<Engine::Widgets::Widget>();
    if (!m_widget) return;
    m_widget->LeftAnchor().absolute = left;
    m_widget->RightAnchor().absolute = right;
    m_widget->BottomAnchor().absolute = bottom;
    m_widget->TopAnchor().absolute = top;
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
