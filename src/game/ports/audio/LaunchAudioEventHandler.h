#pragma once
// What the launch asks of the audio event handler: applying the stored music and sound mute
// states, and the chapters' own menu music events. The audio event hub implements it.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/IEnumerator.h"

namespace Brask::Tezra::Audio {

class ILaunchAudioEventHandler {
public:
    virtual ~ILaunchAudioEventHandler() = default;
    // A frame routine that applies the stored mute states.
    virtual std::shared_ptr<Engine::IEnumerator> InitAudioMute() = 0;
    // The chapters' menu music events, in chapter order, duplicates kept.
    virtual void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) = 0;
};

}  // namespace Brask::Tezra::Audio
