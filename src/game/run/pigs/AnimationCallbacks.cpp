/*
 * Turns the state of an animator into events for the rest of the game. Every second Update samples
 * the first layer, compares clip and loop count with the previous sample and announces new clips
 * and repeats. Events placed in clips arrive by name through ReceiveAnimationEvent and go to the
 * matching handler. MaySendEvents gates the announcements and the audio events, while effects and
 * point changes pass without it.
 */
#include "game/run/pigs/AnimationCallbacks.h"

#include <cmath>
#include <limits>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/orchestration/root/Game.h"
#include "game/run/AIControllerPig.h"
#include "runtime/Enum.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Run {

namespace {

// Seconds from the start of a loop in which a sample may announce. It must be longer than two
// frames because only every second one samples; at 60 frames per second the samples lie about
// 0.033 s apart.
constexpr float kLoopStartWindow = 0.1f;
constexpr float kModifiedPOIRadius = 20.0f;
constexpr float kModifiedPOIPower = 10.0f;
constexpr float kModifiedPOISeconds = 5.0f;
constexpr const char* kRunScene = "Run";

bool HasApplicationRoot() { return !Engine::Object::FindObjectsOfType<GameStates::Game>(true).empty(); }

}  // namespace

AnimationCallbacks::AnimationCallbacks() {
    RegisterInvokable("OnBecameVisible", [this] { SetEnabled(true); });
    RegisterInvokable("OnBecameInvisible", [this] { SetEnabled(false); });
}

void AnimationCallbacks::Awake() { m_animator = GetComponent<Engine::Animator>(); }

void AnimationCallbacks::Start() {
    if (!HasApplicationRoot()) return;
    auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
    if (machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::StartScreen) {
        m_parentPopup = FindParentPopup();
    }
}

UI::GUIFullscreenPopup* AnimationCallbacks::FindParentPopup() const {
    return GetComponentInParent<UI::GUIFullscreenPopup>(true);
}

bool AnimationCallbacks::MaySendEvents() {
    if (!HasApplicationRoot()) return false;
    // Looked up on each call, so a character moved into or out of a popup is judged by its present
    // parent.
    m_parentPopup = FindParentPopup();
    auto stack = ::ServiceLocator<UI::IFullScreenPopupStack>::Service();
    const bool anyOpen = stack && !stack->IsEmpty();
    UI::GUIFullscreenPopup* own = m_parentPopup.Get();
    if (own == nullptr) return !anyOpen;
    // Without a stack anyOpen is false, so the pointer is not used and a character inside a popup
    // stays quiet.
    return anyOpen && stack->IsOnTop(own);
}

void AnimationCallbacks::Update() {
    m_updateToggle = !m_updateToggle;
    if (m_updateToggle) Sample();
}

// Does not check whether sending is allowed; Sample asks MaySendEvents first.
void AnimationCallbacks::Announce(const std::string& name, bool looped) {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    AnimationChangedEventArgs changed;
    changed.SceneObject = GameObject();
    changed.CharacterName = m_characterName;
    changed.AnimationName = name;
    changed.PlaySoundsOffscreen = m_playSoundsOffscreen;
    changed.HasLooped = looped;
    bus->Send(changed);
}

void AnimationCallbacks::Sample() {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr || animator->LayerCount() == 0) return;
    // Both pointers move on even when no clip is found, so a clip that returns after a gap counts
    // as new.
    m_lastAnimation = m_currentAnimation;
    m_currentAnimation = nullptr;
    for (const Engine::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) {
        if (info.clip != nullptr) {
            m_currentAnimation = info.clip;
            break;
        }
    }
    if (m_currentAnimation == nullptr) return;
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The whole part of the normalized time counts finished loops and the fraction is the position
    // within one. Infinity cannot be converted to an integer, hence the fixed minimum; positive
    // infinity then fails the window test.
    const int32_t loop = std::isinf(t) ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(std::floor(t));
    // Converts the fraction to seconds: t = 3.05 with a 1.5 s clip gives 0.05 * 1.5 = 0.075, which
    // is inside the window.
    const bool nearLoopStart = (t - static_cast<float>(loop)) * m_currentAnimation->length < kLoopStartWindow;
    if (nearLoopStart) {
        const std::string& name = m_currentAnimation->name;
        if (m_currentAnimation != m_lastAnimation) {
            if (MaySendEvents()) {
                if (GameObject()->Scene().Name() != kRunScene) {
                    if (!(name == "idle2" && m_lastAnimationName == "HatLevel")) Announce(name, false);
                    // Stored even when the announcement was held back, so idle2 is muted only
                    // directly after HatLevel.
                    m_lastAnimationName = name;
                } else if (name != "Idle2" && name != "idle2") {
                    Announce(name, false);
                }
            }
            m_sameAnimationRetriggered = false;
        } else if (loop > m_lastLoopNumber || m_sameAnimationRetriggered) {
            if (MaySendEvents()) Announce(name, true);
            m_sameAnimationRetriggered = false;
        } else if (t < m_lastNormalizedTime) {
            m_sameAnimationRetriggered = true;
        }
        m_lastNormalizedTime = t;
    }
    // Updated outside the window too, so the comparison above is with the previous sample, not
    // with the last announcement.
    m_lastLoopNumber = loop;
}

bool AnimationCallbacks::ReceiveAnimationEvent(const Engine::AnimationEvent& event) {
    if (event.functionName == "OnAudioAnimationEvent") {
        OnAudioAnimationEvent(event);
        return true;
    }
    if (event.functionName == "ModifyPOI") {
        ModifyPOI(event);
        return true;
    }
    if (event.functionName == "PlayEffect") {
        PlayEffect(event);
        return true;
    }
    // False means the name is unknown here. A known name returns true even if its handler then
    // drops the event.
    return false;
}

void AnimationCallbacks::PlayEffect(const Engine::AnimationEvent& event) {
    // The event can carry any kind of object; one that is not a game object ends up as a null
    // effect and sends nothing.
    auto* effectTemplate = dynamic_cast<Engine::GameObject*>(event.objectParameter.Get());
    VisualEffect* effect = effectTemplate != nullptr ? effectTemplate->GetComponent<VisualEffect>() : nullptr;
    if (effect == nullptr) return;
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    bus->Send(AnimationCallbackEffectEventArgs(GameObject(), effect));
}

void AnimationCallbacks::OnAudioAnimationEvent(const Engine::AnimationEvent& event) {
    if (!MaySendEvents()) return;
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    CustomAnimationAudioEventArgs audio;
    audio.EventName = event.stringParameter;
    audio.animatorObject = GameObject();
    bus->Send(audio);
}

void AnimationCallbacks::ModifyPOI(const Engine::AnimationEvent& event) {
    // Needs both a manager set from outside and the controller that AIController::Start stores
    // here.
    if (POIManager == nullptr || event.stringParameter.empty()) return;
    ::Brask::Tezra::Run::AIController* controller = AIController.Get();
    if (controller == nullptr) return;
    AIPointOfInterestType type = AIPointOfInterestType::None;
    // The clip gives the type by name; an unknown name is logged and leaves the point as it was.
    if (!Runtime::EnumTryParse(event.stringParameter, type)) {
        Engine::Debug::LogWarning("ModifyPOI on '" + GameObject()->Name() + "' names no point type: '" +
                                  event.stringParameter + "'.");
        return;
    }
    // Values left at 0 fall back to defaults: a float of 0 with an integer of 3 gives radius 20
    // and power 3.
    const float radius = event.floatParameter > 0.0f ? event.floatParameter : kModifiedPOIRadius;
    const float power = event.intParameter >= 1 ? static_cast<float>(event.intParameter) : kModifiedPOIPower;
    controller->ModifyOutsidePOI(type, radius, power, true, kModifiedPOISeconds);
}

}  // namespace Brask::Tezra::Run
