#pragma once
// The pet popup shows one state object at a time, each owning one panel of widgets. The base
// holds the popup's interaction layer and the panel's visuals, with the two-stage panel animation
// (the panel, then its buttons, each through the animator's bool "Hidden"). The offline state
// (no game-server player) shows its panel only.
//
// A state object is made for one showing and never reused. Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "pet/hatchling/ui/HatchlingPopupRules.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Hatchling {

// The widgets every state's panel has; the times are set on the scene objects.
class GUIHatchlingVisuals : public KXBehaviour {
public:
    // Posts the sound event after `delay` seconds of game time (nothing while this object sleeps).
    void PostSoundLater(std::string eventName, float delay);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("PanelAnimator", s.PanelAnimator);
        v("PanelAnimationTime", s.PanelAnimationTime);
        v("ButtonsAnimator", s.ButtonsAnimator);
        v("ButtonsAnimationTime", s.ButtonsAnimationTime);
    }

    Engine::Ref<Engine::Animator> PanelAnimator;
    float PanelAnimationTime = 0.0f;
    Engine::Ref<Engine::Animator> ButtonsAnimator;
    float ButtonsAnimationTime = 0.0f;
};

class GUIHatchlingOfflineVisuals : public GUIHatchlingVisuals {};

class GUIHatchlingPopupState {
public:
    static constexpr const char* HiddenParameter = "Hidden";
    static constexpr const char* PanelSlideIn = "Interface/HatchlingScreen/PanelSlideIn";
    static constexpr float PanelSlideInDelay = 0.15f;

    GUIHatchlingPopupState(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingVisuals* baseVisuals);
    virtual ~GUIHatchlingPopupState() = default;
    GUIHatchlingPopupState(const GUIHatchlingPopupState&) = delete;
    GUIHatchlingPopupState& operator=(const GUIHatchlingPopupState&) = delete;

    // The popup waits for these; the state object must outlive them.
    virtual Engine::Routine Show(PopupState previousState) = 0;
    virtual Engine::Routine Hide(PopupState incomingState) = 0;
    virtual void Setup(bool animated) = 0;
    virtual void Pause() {}
    virtual void Unpause() {}
    virtual void ToggleInteraction(bool enabled) { (void)enabled; }
    virtual void Tick() {}

protected:
    // Visible: the animator's object is activated first; hidden: deactivated after the wait.
    Engine::Routine PlayPanelAnimation(bool visible);
    Engine::Routine PlayButtonAnimation(bool visible);
    void PostSoundLater(const char* eventName, float delay);

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<GUIHatchlingVisuals> m_baseVisuals;

private:
    static Engine::Routine PlayAnimation(Engine::Ref<Engine::Animator> animator, float seconds, bool visible);
};

class GUIHatchlingOffline final : public GUIHatchlingPopupState {
public:
    GUIHatchlingOffline(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingOfflineVisuals* visuals);

    // Slide-in sound after 0.15 s, panel in, buttons in.
    Engine::Routine Show(PopupState previousState) override;
    // Panel out, buttons out.
    Engine::Routine Hide(PopupState incomingState) override;
    void Setup(bool animated) override { (void)animated; }
};

}  // namespace Brask::Tezra::Hatchling
