/*
 * Stateless adapters that translate each port's own types and forward the call. The manager is
 * looked up on every call and not stored, so an adapter may be built before a manager is installed
 * and follows a later replacement. The real work, such as the on-screen test and delays, happens
 * in the manager.
 */
#include "audio/manager/AudioManagerPorts.h"

#include "bootstrap/ports/audio/AudioManager.h"

namespace Brask::Tezra::Audio {

void ManagerMixerPresets::AddPreset(const std::string& presetName, int32_t duration) {
    // With MiddlewareAudioManager a duration of 0 or less sets no timer, so the preset stays until
    // RemovePreset.
    AudioManager::Instance()->AddPreset(presetName, static_cast<float>(duration));
}

void ManagerMixerPresets::RemovePreset(const std::string& presetName) {
    AudioManager::Instance()->RemovePreset(presetName);
}

void ManagerSoundBatchAudio::PostEvent(const std::string& eventName, SoundEventAction action, float parameter,
                                       Engine::GameObject* emitter) {
    // SetPan is the one action carried over; any other value becomes Play. The parameter is passed
    // on in both cases.
    const AudioEventAction mapped =
        action == SoundEventAction::SetPan ? AudioEventAction::SetPan : AudioEventAction::Play;
    AudioManager::Instance()->PostEvent(eventName, mapped, parameter, emitter);
}

void ManagerSoundBatchAudio::SetParameter(const std::string& eventName, const std::string& parameterName, float value,
                                          Engine::GameObject* emitter) {
    AudioManager::Instance()->SetParameter(eventName, parameterName, value, emitter);
}

bool ManagerSoundBatchAudio::IsOnScreen(Engine::Vector3 position, float margin) const {
    return AudioManager::Instance()->IsOnScreen(position, margin);
}

float ManagerSoundBatchAudio::PositionToPan(Engine::Vector3 position) const {
    return AudioManager::Instance()->PositionToPan(position);
}

void ManagerLevelAudio::PostEvent(const std::string& eventName, Engine::GameObject* sceneObject, AudioAction action) {
    // Stop is the one action carried over; any other value plays the event.
    const AudioEventAction mapped = action == AudioAction::Stop ? AudioEventAction::Stop : AudioEventAction::Play;
    AudioManager::Instance()->PostEvent(eventName, mapped, sceneObject);
}

void ManagerLevelAudio::StopMusic() { AudioManager::Instance()->StopMusic(); }

void ManagerEventPoster::PostEvent(const std::string& eventName) { AudioManager::Instance()->PostEvent(eventName); }

void ManagerEventPoster::PostEventAction(const std::string& eventName, AudioEventAction action) {
    // MiddlewareAudioManager::Post replaces a null object with the manager's own.
    AudioManager::Instance()->PostEvent(eventName, action, nullptr);
}

void ManagerEventPoster::PostEventActionWithValue(const std::string& eventName, AudioEventAction action,
                                                  std::optional<float> parameter, float delaySeconds) {
    // These posts have no place in the scene, so PlayOffScreen(true) skips the on-screen test. A
    // delay of 0 or less posts at once.
    AudioManager::Instance()->PostEvent(eventName, action, parameter, nullptr, PlayOffScreen(true),
                                        Delay(delaySeconds));
}

}  // namespace Brask::Tezra::Audio
