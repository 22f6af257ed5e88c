#pragma once
// Selectable and Button of the canvas UI. A selectable shows its state
// (normal, highlighted, pressed, selected, disabled) by its transition: a
// tint of its target graphic, or a trigger of the Animator on its object.
// The animation transition resets the other state triggers and sets the
// state's trigger, and only names triggers the animator's controller has.
// A button raises OnClick when clicked while interactable.
//
// Pointer events come from the canvas event system (PointerEvents.h); the
// members that receive them are virtual so that kinds can change them.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
}

namespace Engine::UI {

enum class Transition : int32_t {
    None = 0,
    ColorTint = 1,
    SpriteSwap = 2,
    Animation = 3,
};
TEZRA_ENUM(Transition, None, ColorTint, SpriteSwap, Animation)

enum class SelectionState : int32_t {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4,
};
TEZRA_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    ~Selectable() override;

    bool Interactable() const noexcept { return m_interactable; }
    void SetInteractable(bool interactable);
    virtual bool IsInteractable() const { return m_interactable; }

    Transition GetTransition() const noexcept { return m_transition; }
    void SetTransition(Transition transition) noexcept { m_transition = transition; }
    const AnimationTriggers& GetAnimationTriggers() const noexcept { return m_animationTriggers; }
    void SetAnimationTriggers(AnimationTriggers triggers) { m_animationTriggers = std::move(triggers); }
    const ColorBlock& Colors() const noexcept { return m_colors; }
    void SetColors(ColorBlock colors) noexcept { m_colors = colors; }
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = Ref<Graphic>(graphic); }
    // The animator on its object, or null.
    Engine::Animator* GetAnimator() const;

    SelectionState CurrentSelectionState() const noexcept { return m_state; }
    bool IsPointerInside() const noexcept { return m_pointerInside; }
    bool IsPointerDown() const noexcept { return m_pointerDown; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_interactable", s.m_interactable);
        v("m_transition", s.m_transition);
        v("m_targetGraphic", s.m_targetGraphic);
        v("m_normalTrigger", s.m_animationTriggers.normalTrigger);
        v("m_highlightedTrigger", s.m_animationTriggers.highlightedTrigger);
        v("m_pressedTrigger", s.m_animationTriggers.pressedTrigger);
        v("m_selectedTrigger", s.m_animationTriggers.selectedTrigger);
        v("m_disabledTrigger", s.m_animationTriggers.disabledTrigger);
    }

protected:
    Selectable();
    void OnEnable() override;
    void OnDisable() override;

    // Works out the state from the flags and shows it.
    void EvaluateAndTransitionToSelectionState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Resets every state trigger (and the extra ones given) the animator
    // knows, then sets `trigger` when it knows it.
    void TriggerAnimation(const std::string& trigger, std::initializer_list<const std::string*> alsoReset = {});

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    AnimationTriggers m_animationTriggers;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    SelectionState m_state = SelectionState::Normal;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button();
    ~Button() override;

    Runtime::EventSource<>& OnClick() noexcept { return m_onClick; }
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Runtime::Event<> m_onClick;
};

}  // namespace Engine::UI
