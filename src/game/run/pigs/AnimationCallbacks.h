#pragma once
// Beside a character's animator: announces every new clip and every loop of a clip on the event
// bus for the character's sounds, takes the events clips fire by name ("OnAudioAnimationEvent",
// "ModifyPOI", "PlayEffect") and keeps a character quiet while another full-screen popup covers it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "game/run/AIControllerPig.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Gameplay::VFX {
class VisualEffect;
}  // namespace Brask::Tezra::Gameplay::VFX

namespace Brask::Tezra::Run {

class AIPointOfInterestManager;

struct AnimationChangedEventArgs {
    Engine::GameObject* SceneObject = nullptr;
    std::string CharacterName;
    std::string AnimationName;
    bool PlaySoundsOffscreen = false;
    bool HasLooped = false;
};

struct CustomAnimationAudioEventArgs {
    std::string EventName;
    Engine::GameObject* animatorObject = nullptr;
};

// A clip asked for the visual effect of a template at the character (SceneObject).
struct AnimationCallbackEffectEventArgs : GameStates::GameBaseEventArgs {
    AnimationCallbackEffectEventArgs(Engine::GameObject* sceneObject, Gameplay::VFX::VisualEffect* effect)
        : GameBaseEventArgs(sceneObject), VisualEffect(effect) {}
    // The template's visual-effect component.
    Gameplay::VFX::VisualEffect* VisualEffect = nullptr;
};

class AnimationCallbacks : public KXBehaviour, public Engine::IAnimationEventReceiver {
public:
    const std::string& CharacterName() const noexcept { return m_characterName; }
    bool PlaySoundsOffscreen() const noexcept { return m_playSoundsOffscreen; }

    // Switched off while the renderer on its object is invisible.
    AnimationCallbacks();

    void Awake() override;
    void Start() override;
    void Update() override;

    bool ReceiveAnimationEvent(const Engine::AnimationEvent& event) override;
    void OnAudioAnimationEvent(const Engine::AnimationEvent& event);
    void ModifyPOI(const Engine::AnimationEvent& event);
    // Sends AnimationCallbackEffectEventArgs when the event's object (an effect template) carries
    // a visual-effect component.
    void PlayEffect(const Engine::AnimationEvent& event);

    // Whether events may be sent now: the character is in no popup and none is open, or its own
    // popup is the topmost open one; never without the application root.
    bool MaySendEvents();

    AIPointOfInterestManager* POIManager = nullptr;
    Engine::Ref<Tezra::Run::AIController> AIController;
    std::string m_characterName;
    bool m_playSoundsOffscreen = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_characterName", s.m_characterName);
        v("m_playSoundsOffscreen", s.m_playSoundsOffscreen);
    }

private:
    void Sample();
    void Announce(const std::string& name, bool looped);
    UI::GUIFullscreenPopup* FindParentPopup() const;

    Engine::Ref<Engine::Animator> m_animator;
    const Engine::AnimationClip* m_lastAnimation = nullptr;
    const Engine::AnimationClip* m_currentAnimation = nullptr;
    int32_t m_lastLoopNumber = 0;
    Engine::Ref<UI::GUIFullscreenPopup> m_parentPopup;
    float m_lastNormalizedTime = 0.0f;
    std::string m_lastAnimationName;
    bool m_updateToggle = false;
    bool m_sameAnimationRetriggered = false;
};

}  // namespace Brask::Tezra::Run
