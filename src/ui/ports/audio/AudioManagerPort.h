#pragma once
// What the UI posts to the audio manager by name: a named sound event with
// the play action. The audio subsystem binds its manager here when it starts
// (and unbinds it when it stops); until then nothing is bound and posts are
// dropped, as they are when the audio manager does not exist.
//
// Main thread only.

#include <memory>
#include <string>

namespace Brask::Tezra::Audio {

class IAudioEventPoster {
public:
    virtual ~IAudioEventPoster() = default;
    virtual void PostEvent(const std::string& eventName) = 0;
};

class AudioManagerPort {
public:
    AudioManagerPort() = delete;

    static void Bind(std::shared_ptr<IAudioEventPoster> manager);
    // Posts to the bound manager; false when none is bound.
    static bool PostEvent(const std::string& eventName);
};

}  // namespace Brask::Tezra::Audio
