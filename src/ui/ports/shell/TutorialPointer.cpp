/*
 * Shows the tutorial hand and moves it by one of two routes. PlacePointerAtTransform keeps a
 * target whose position LateUpdate copies frame by frame; PositionPointer drops that target and
 * sets a fixed position. Both activate the object first and pass the state on to the hand's
 * animator. Initialize has to run before them to fetch the widget and the tween; while those refs
 * are null, the steps that need them are skipped.
 */
#include "ui/ports/shell/TutorialPointer.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::StartScreen {

void TutorialPointer::Initialize() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
    m_pointingTween = Engine::Ref<Engine::PositionTween>(GameObject()->GetComponentInChildren<Engine::PositionTween>());
    SetVisible(false);
}

void TutorialPointer::PlayPointerAnimationState(PointerAnimationState state) {
    // Stored before the animator check, so State() and a later replay know the request even if
    // there is no animator to play it.
    m_state = state;
    Engine::Animator* animator = m_pointerAnimator.Get();
    if (!animator) return;
    switch (state) {
        case PointerAnimationState::Tap:
            animator->Play("HandTest", 0, 0.0f);
            break;
        case PointerAnimationState::Swipe:
            animator->Play("Swipe", 0, 0.0f);
            break;
        case PointerAnimationState::ZIV_A:
            break;
    }
}

void TutorialPointer::PlayPointerAnimationState() { PlayPointerAnimationState(m_state); }

void TutorialPointer::PlayPointingTween(bool play) {
    Engine::PositionTween* tween = m_pointingTween.Get();
    if (!tween) return;
    tween->ResetToBeginning();
    // Factor 0 puts the hand on the tween's start even when `play` is false and the tween is
    // disabled next.
    tween->Sample(0.0f, false);
    tween->SetEnabled(play);
    if (play) tween->PlayForward();
}

bool TutorialPointer::Visible() const { return GameObject()->ActiveSelf(); }

void TutorialPointer::SetVisible(bool visible) { GameObject()->SetActive(visible); }

void TutorialPointer::PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                              float scale, bool anim) {
    if (!Visible()) SetVisible(true);
    m_target = Engine::Ref<Engine::Transform>(target);
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetAnchor(target);
    Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    Transform()->SetLocalScale({scale, scale, scale});
    PlayPointerAnimationState(state);
    m_animating = anim;
    if (!anim) {
        if (Engine::Animator* animator = m_pointerAnimator.Get()) {
            animator->SetEnabled(false);
            for (Engine::SpriteRenderer* sprite :
                 animator->GameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
                if (sprite->GameObject()->Name() == "Tap") sprite->GameObject()->SetActive(false);
            }
        }
    }
    // Takes over the target's position within this call; otherwise the hand would show at its old
    // place until the engine's next LateUpdate.
    LateUpdate();
}

void TutorialPointer::PositionPointer(Engine::Vector3 position, float rotation, PointerAnimationState state) {
    if (!Visible()) SetVisible(true);
    // A target left here would make the next LateUpdate overwrite the position set below. The
    // scale is not touched: after a placement at scale 2 the hand stays at 2.
    m_target = {};
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->ResetAnchors();
    Transform()->SetPosition(position);
    Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    PlayPointerAnimationState(state);
    m_animating = true;
}

void TutorialPointer::ScalePointer(Engine::Vector3 scale) { Transform()->SetLocalScale(scale); }

void TutorialPointer::LateUpdate() {
    // An unset or destroyed target reads as null, and the hand then stays where it last was.
    if (Engine::Transform* target = m_target.Get()) Transform()->SetPosition(target->Position());
}

}  // namespace Brask::Tezra::StartScreen
