/*
 * Turns pointer events into a visual state for a control and raises a button's click. The pointer
 * and lifecycle handlers only update two flags, pointer down and pointer inside, and then have the
 * state worked out afresh from them and from whether the control is interactable. The resulting
 * state is shown as a tint on the target graphic or as an animator trigger, depending on the
 * transition chosen. Clicks take a separate path and don't depend on the visual state.
 */
#include "engine/ui/canvas/Button.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Graphic.h"

namespace Engine::UI {

namespace {

// The type is compared as well as the name, so a parameter of another kind that shares the name
// doesn't count. An empty name means no trigger is configured.
bool Knows(const Engine::Animator& animator, const std::string& trigger) {
    if (trigger.empty()) return false;
    std::vector<AnimatorControllerParameter> parameters = animator.Parameters();
    return std::any_of(parameters.begin(), parameters.end(), [&trigger](const AnimatorControllerParameter& parameter) {
        return parameter.type == AnimatorControllerParameterType::Trigger && parameter.name == trigger;
    });
}

}  // namespace

Selectable::Selectable() = default;

Selectable::~Selectable() = default;

Engine::Animator* Selectable::GetAnimator() const { return GetComponent<Engine::Animator>(); }

void Selectable::SetInteractable(bool interactable) {
    // Setting the same value again must not replay the transition, which would fire the animator
    // trigger once more.
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    m_pointerDown = false;
    m_pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

// Forgets the pointer, since its exit or release may never reach a disabled control. The state is
// set directly without a transition, so the graphic keeps its last look until OnEnable works the
// state out again.
void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    m_state = SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    m_pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

// The order of the tests sets the priority: disabled, pressed, highlighted, normal. A control
// pressed and then left by the pointer therefore stays Pressed until the release, and goes to
// Highlighted if the pointer is back inside by then. Selected is never chosen here.
void Selectable::EvaluateAndTransitionToSelectionState() {
    SelectionState state = SelectionState::Normal;
    if (!IsInteractable()) {
        state = SelectionState::Disabled;
    } else if (m_pointerDown) {
        state = SelectionState::Pressed;
    } else if (m_pointerInside) {
        state = SelectionState::Highlighted;
    }
    m_state = state;
    // The state is recorded even while the control is inactive; only its display is skipped.
    if (IsActiveAndEnabled()) DoStateTransition(state, false);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    switch (m_transition) {
        case Transition::ColorTint: {
            Graphic* graphic = m_targetGraphic.Get();
            if (graphic == nullptr) return;
            Color tint = m_colors.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    tint = m_colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    tint = m_colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    tint = m_colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    tint = m_colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    tint = m_colors.disabledColor;
                    break;
            }
            // The multiplier applies to the tint of every state, including Disabled.
            graphic->SetColor(tint * m_colors.colorMultiplier);
            return;
        }
        case Transition::Animation: {
            const AnimationTriggers& triggers = m_animationTriggers;
            switch (state) {
                case SelectionState::Normal:
                    TriggerAnimation(triggers.normalTrigger);
                    break;
                case SelectionState::Highlighted:
                    TriggerAnimation(triggers.highlightedTrigger);
                    break;
                case SelectionState::Pressed:
                    TriggerAnimation(triggers.pressedTrigger);
                    break;
                case SelectionState::Selected:
                    TriggerAnimation(triggers.selectedTrigger);
                    break;
                case SelectionState::Disabled:
                    TriggerAnimation(triggers.disabledTrigger);
                    break;
            }
            return;
        }
        // Neither of these changes anything on screen; the state is still recorded by the caller.
        case Transition::None:
        case Transition::SpriteSwap:
            return;
    }
}

void Selectable::TriggerAnimation(const std::string& trigger, std::initializer_list<const std::string*> alsoReset) {
    Engine::Animator* animator = GetAnimator();
    // Without an active animator and a controller there are no parameters to look up or set.
    if (animator == nullptr || !animator->IsActiveAndEnabled() || !animator->Controller()) return;
    const AnimationTriggers& triggers = m_animationTriggers;
    // Clears all five triggers first, because one that no animation transition has used up stays
    // set and could fire later. If Highlighted is followed at once by Pressed, only the pressed
    // trigger is left. Knows skips names the controller doesn't define, so a controller may
    // support just some of the states.
    for (const std::string* name : {&triggers.normalTrigger, &triggers.highlightedTrigger, &triggers.pressedTrigger,
                                    &triggers.selectedTrigger, &triggers.disabledTrigger}) {
        if (Knows(*animator, *name)) animator->ResetTrigger(*name);
    }
    for (const std::string* name : alsoReset) {
        if (name != nullptr && Knows(*animator, *name)) animator->ResetTrigger(*name);
    }
    // Has to come after the resets, since the wanted trigger is normally among the names just
    // cleared.
    if (Knows(*animator, trigger)) animator->SetTrigger(trigger);
}

Button::Button() = default;

Button::~Button() = default;

void Button::OnPointerClick(const PointerEventData&) {
    // Tested at the moment of the click, so a button made non-interactable between press and
    // release raises nothing.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Raise();
}

}  // namespace Engine::UI
