#pragma once
// The audio manager as the lower modules' ports see it, each call going to the manager installed
// at that moment (AudioManager::Instance(), the silent manager when none is):
// - IMixerPresets (a launched bird's mid-air preset; its number is the preset's duration),
// - ISoundBatchAudio (the level's destruction sounds),
// - ILevelAudio (level objects' sounds and stopping the music),
// - IAudioEventPoster (the UI's posts by name).
//
// Main thread only.

#include <string>

#include "game/objects/ports/LevelObjectPorts.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/audio/SoundBatchPorts.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Audio {

class ManagerMixerPresets final : public IMixerPresets {
public:
    void AddPreset(const std::string& presetName, int32_t duration) override;
    void RemovePreset(const std::string& presetName) override;
};

class ManagerSoundBatchAudio final : public ISoundBatchAudio {
public:
    void PostEvent(const std::string& eventName, SoundEventAction action, float parameter,
                   Engine::GameObject* emitter) override;
    void SetParameter(const std::string& eventName, const std::string& parameterName, float value,
                      Engine::GameObject* emitter) override;
    bool IsOnScreen(Engine::Vector3 position, float margin) const override;
    float PositionToPan(Engine::Vector3 position) const override;
};

class ManagerLevelAudio final : public ILevelAudio {
public:
    void PostEvent(const std::string& eventName, Engine::GameObject* sceneObject, AudioAction action) override;
    void StopMusic() override;
};

class ManagerEventPoster final : public IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override;
    void PostEventAction(const std::string& eventName, AudioEventAction action) override;
    void PostEventActionWithValue(const std::string& eventName, AudioEventAction action, std::optional<float> parameter,
                                  float delaySeconds) override;
};

}  // namespace Brask::Tezra::Audio
