#pragma once
// What the UI posts to the audio manager by name: a named sound event with
// the play action. The audio subsystem binds its manager here when it starts
// (and unbinds it when it stops); until then nothing is bound and posts are
// dropped, as they are when the audio manager does not exist.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/audio/AudioEventAction.h"

namespace Brask::Tezra::Audio {

class IAudioEventPoster {
public:
    virtual ~IAudioEventPoster() = default;
    virtual void PostEvent(const std::string& eventName) = 0;
    // A manager that knows no actions plays on Play and drops the others.
    virtual void PostEventAction(const std::string& eventName, AudioEventAction action) {
        if (action == AudioEventAction::Play) PostEvent(eventName);
    }
    // With the action's value (a volume, a pitch) and a delay in seconds; a manager that takes
    // neither posts the action alone at once.
    virtual void PostEventActionWithValue(const std::string& eventName, AudioEventAction action,
                                          std::optional<float> parameter, float delaySeconds) {
        (void)parameter;
        (void)delaySeconds;
        PostEventAction(eventName, action);
    }
};

class AudioManagerPort {
public:
    AudioManagerPort() = delete;

    static void Bind(std::shared_ptr<IAudioEventPoster> manager);
    // Posts to the bound manager; false when none is bound.
    static bool PostEvent(const std::string& eventName);
    static bool PostEventAction(const std::string& eventName, AudioEventAction action);
    static bool PostEventAction(const std::string& eventName, AudioEventAction action, std::optional<float> parameter,
                                float delaySeconds);
};

}  // namespace Brask::Tezra::Audio
