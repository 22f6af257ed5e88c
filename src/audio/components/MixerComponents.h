#pragma once
// Components of the audio content's hierarchy that help the mix:
// - MasterGroupComponentFinder: marks where the master group of the mix is.
// - DynamicMixerLookup: gives a preset authored without a group the master group of the nearest
//   finder among its parents, when it starts.
// - DynamicMixerCleanup: Cleanup lists the presets on its object and destroys those that change
//   nothing (volume 0 and pitch 1).
// - MiddlewareComponentCallback: announces on the bus when the audio component on its object
//   starts and stops playing (changes within one frame are not seen).
// - HatchlingEggAudio: the pet egg's animation sounds, quiet while another popup covers it.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/audio/AudioComponent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {
class AnimationCallbacks;
}

namespace Brask::Tezra::Audio {

class MasterGroupComponentFinder final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("MasterGroupComponent", s.MasterGroupComponent);
    }
    Engine::Ref<Engine::AudioGroup> MasterGroupComponent;
};

class DynamicMixerLookup final : public Engine::Behaviour {
public:
    Engine::AudioGroupPreset* Preset() const { return m_groupPreset.Get(); }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::AudioGroupPreset> m_groupPreset;
};

class DynamicMixerCleanup final : public Engine::Behaviour {
public:
    DynamicMixerCleanup();
    void Cleanup();
    std::vector<Engine::Ref<Engine::AudioGroup>> Components;
};

struct MiddlewareComponentCallbackEventArgs {
    MiddlewareComponentCallbackEventArgs(bool active, std::string callbackName)
        : Active(active), CallbackName(std::move(callbackName)) {}
    bool Active;
    std::string CallbackName;
};

class MiddlewareComponentCallback final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_callbackName", s.m_callbackName);
    }
    void SetCallbackName(std::string name) { m_callbackName = std::move(name); }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::AudioComponent> m_component;
    bool m_playing = false;
    std::string m_callbackName;
};

class HatchlingEggAudio final : public Engine::Behaviour {
public:
    HatchlingEggAudio();
    void Jump();
    void Land();
    void Shake();
    void ShakeLong();

protected:
    void Awake() override;

private:
    void Play(const char* eventName);
    Engine::Ref<Run::AnimationCallbacks> m_animationCallbacks;
};

}  // namespace Brask::Tezra::Audio
