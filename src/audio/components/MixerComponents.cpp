/*
 * Supports the mix from within the scene: fills in missing preset groups, removes presets without
 * effect, reports playback changes and plays the egg's sounds. The components work independently,
 * apart from DynamicMixerLookup, which takes its group from a MasterGroupComponentFinder. Cleanup
 * and the egg's methods are invoked by their registered names, while the others run from Awake,
 * Start and Update.
 */
#include "audio/components/MixerComponents.h"

#include <sstream>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/pigs/AnimationCallbacks.h"

namespace Brask::Tezra::Audio {

void DynamicMixerLookup::Start() {
    Engine::AudioGroupPreset* preset = GameObject()->GetComponent<Engine::AudioGroupPreset>();
    if (preset == nullptr) {
        Engine::Debug::LogWarning("Couldn't find a GroupPreset attached to this object");
        return;
    }
    // Stored before the group check, so Preset() also returns a preset that already had its group.
    m_groupPreset = Engine::Ref<Engine::AudioGroupPreset>(preset);
    if (preset->Group() != nullptr) return;
    auto* finder = GameObject()->GetComponentInParent<MasterGroupComponentFinder>(true);
    if (finder != nullptr) preset->SetGroup(finder->MasterGroupComponent.Get());
}

DynamicMixerCleanup::DynamicMixerCleanup() { RegisterInvokable("Cleanup", &DynamicMixerCleanup::Cleanup); }

void DynamicMixerCleanup::Cleanup() {
    Engine::Debug::Log("Cleanup executed in " + GameObject()->Name());
    Engine::Debug::Log("Checking Components");
    for (Engine::AudioGroupPreset* preset : GameObject()->GetComponents<Engine::AudioGroupPreset>()) {
        const float volume = preset->CalculateVolume();
        const float pitch = preset->CalculatePitch();
        // The comparison is exact: volume 0 with pitch 1 is removed, while volume 0 with pitch 1.2
        // or volume -3 with pitch 1 stays.
        const bool changesSomething = volume != 0.0f || pitch != 1.0f;
        std::ostringstream line;
        line << (changesSomething ? "<color=cyan>" : "<color=red>") << GameObject()->Name() << ": "
             << (preset->Group() != nullptr ? preset->Group()->GameObject()->Name() : std::string("null"))
             << "volume  is " << volume << ", pitch is " << pitch << "</color>";
        Engine::Debug::Log(line.str());
        // Must come last, since the log line above still reads the preset's group.
        if (!changesSomething) DestroyImmediate(preset);
    }
}

void MiddlewareComponentCallback::Awake() {
    m_component = Engine::Ref<Engine::AudioComponent>(GameObject()->GetComponent<Engine::AudioComponent>());
}

void MiddlewareComponentCallback::Update() {
    const Engine::AudioComponent* component = m_component.Get();
    // No component counts as not playing, so losing it during playback still sends one inactive
    // event.
    const bool active = component != nullptr && component->IsPlaying();
    if (active == m_playing) return;
    // Recorded before the bus is looked up, so a change that finds no bus is not announced later.
    m_playing = active;
    if (auto bus = GameStates::EventManager::Instance()) {
        bus->Send(MiddlewareComponentCallbackEventArgs(active, m_callbackName));
    }
}

HatchlingEggAudio::HatchlingEggAudio() {
    RegisterInvokable("Jump", &HatchlingEggAudio::Jump);
    RegisterInvokable("Land", &HatchlingEggAudio::Land);
    RegisterInvokable("Shake", &HatchlingEggAudio::Shake);
    RegisterInvokable("ShakeLong", &HatchlingEggAudio::ShakeLong);
}

void HatchlingEggAudio::Awake() {
    m_animationCallbacks = Engine::Ref<Run::AnimationCallbacks>(GameObject()->GetComponent<Run::AnimationCallbacks>());
}

// Stays silent unless an AnimationCallbacks component was found in Awake and currently allows
// events.
void HatchlingEggAudio::Play(const char* eventName) {
    Run::AnimationCallbacks* callbacks = m_animationCallbacks.Get();
    if (callbacks == nullptr || !callbacks->MaySendEvents()) return;
    AudioManager::Instance()->PostEvent(eventName);
}

void HatchlingEggAudio::Jump() { Play("Animations/HatchlingEgg/Jump"); }
void HatchlingEggAudio::Land() { Play("Animations/HatchlingEgg/Land"); }
void HatchlingEggAudio::Shake() { Play("Animations/HatchlingEgg/Shake"); }
void HatchlingEggAudio::ShakeLong() { Play("Animations/HatchlingEgg/ShakeLong"); }

}  // namespace Brask::Tezra::Audio
