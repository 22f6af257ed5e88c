#pragma once
// The real audio manager, over the engine's audio layer (engine/audio/AudioSystem.h), and its music
// manager.
//
// Postings: the name, the action, the parameter and the object (the manager's own when none) make
// one record. Stop and Resume take the latest paused record of the name off the paused list; Pause
// adds one. With a delay the record waits in a routine on real time (so also while the game's time
// scale is 0); the first delayed posting of a name while none is pending is the one an Ignore can
// cancel (a second one started meanwhile cannot be). Ignore without delay cancels that routine and
// posts a stop-all. A record is heard when its object is on screen (both edges included) or it may
// play off screen; refused sounds are not kept.
//
// Music and ambience play one event at a time. Timed preset removals and filter fades wait in game
// time. On returning to the foreground every still-paused record is posted again as unpause.
//
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Audio {

class MusicManager final : public Engine::Behaviour {
public:
    // After `delay` seconds of unscaled frame time: the named music plays (the current one is
    // stopped first), or, when it is the current one, resumes.
    void Play(std::string musicEventName, float delay);
    void Stop();
    void Pause();
    void Resume();
    const std::string& CurrentPlayingEventName() const noexcept { return m_currentPlayingEventName; }

private:
    Engine::Routine PlayDelayed(std::string musicEventName, float delay);

    std::string m_currentPlayingEventName;
};

class MiddlewareAudioManager final : public AudioManager {
public:
    static constexpr const char* kComponentPrefix = "AudioManager_Master_";
    static constexpr const char* kFilterPreset = "RezidEdUrereru";
    // Loaded when the manager wakes while the audio layer has no bank yet.
    static constexpr const char* kSoundBank = "Audio/SoundBank";

    struct Record {
        std::string eventName;
        Engine::AudioAction action = Engine::AudioAction::Play;
        EventParameter parameter;
        Engine::Ref<Engine::GameObject> parent;
    };

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_smoothPan", s.m_smoothPan);
    }

    void PlayMusic(EventName musicEventName, float delay) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool IsOnScreen(Engine::Vector3 position, float padding) const override;
    void SetParameter(EventName eventName, const std::string& parameterName, float newValue,
                      Engine::GameObject* gameObject) override;
    float PositionToPan(Engine::Vector3 position) const override;
    void AddPreset(const std::string& presetName, float duration) override;
    void RemovePreset(const std::string& presetName) override;
    void PlayAmbience(EventName ambienceEventName) override;
    void StopAmbience() override;
    void SetFilterState(const std::string& pathName, bool active, float hiPass, float loPass) override;
    void LoadAndAddAssetFromResources(const std::string& templateName, const std::string& path) override;
    void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) override;
    void UnloadAsset(const std::string& path) override;
    Engine::AudioComponent* GetMiddlewareComponent(const std::string& path) const override;

    const std::vector<Record>& PausedEvents() const noexcept { return m_pausedEvents; }
    bool HasPendingDelay(const std::string& eventName) const { return m_pendingDelays.contains(eventName); }
    Engine::AudioListener* Listener() const { return m_audioListener.Get(); }
    MusicManager* Music() const { return m_musicManager.Get(); }
    const std::string& CurrentAmbienceEventName() const noexcept { return m_currentAmbienceEventName; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void Post(EventName eventName, AudioEventAction action, EventParameter parameter, Engine::GameObject* gameObject,
              PlayOffScreen offScreen, Delay delay) override;

private:
    static void PostRecord(const Record& record, bool playOffScreen);
    Engine::Routine PostEventAfterDelay(Record record, bool playOffScreen, float delay);
    static Engine::Routine RemovePresetAfter(std::string presetName, float duration);
    static Engine::Routine SetFilterAfterTime(Engine::Ref<Engine::GameObject> filters, bool active, float hiPass,
                                              float loPass);

    float m_smoothPan = 25.0f;
    Engine::Ref<MusicManager> m_musicManager;
    std::string m_currentAmbienceEventName;
    Engine::Ref<Engine::AudioListener> m_audioListener;
    std::vector<Record> m_pausedEvents;
    std::map<std::string, Engine::Coroutine> m_pendingDelays;
};

// Registers "MiddlewareAudioManager" and "MusicManager" for the audio manager's object template.
void RegisterAudioManagerSceneComponents();

}  // namespace Brask::Tezra::Audio
