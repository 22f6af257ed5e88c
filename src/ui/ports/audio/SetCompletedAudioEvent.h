#pragma once
// The audio cue of a completed or upgraded hat set, by name ("SetComplete", "Clear"), which the
// screens below the audio subsystem send on the event bus and its interface audio hears.

#include <string>

namespace Brask::Tezra::Audio {

struct SetCompletedAudioEventArgs {
    std::string EventName;
};

}  // namespace Brask::Tezra::Audio
