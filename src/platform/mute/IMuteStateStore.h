#pragma once
// Where the player's mute choices are kept across launches (the device preferences).
// Reading a state never written answers UnMuted; writing one stores it at once.
//
// Main thread only.

#include "platform/events/MuteEvents.h"

namespace Brask::Tezra::Platform {

class IMuteStateStore {
public:
    virtual ~IMuteStateStore() = default;
    virtual MusicMuteState GetMusicMuteState() const = 0;
    virtual void SetMusicMuteState(MusicMuteState state) = 0;
    virtual SfxMuteState GetSfxMuteState() const = 0;
    virtual void SetSfxMuteState(SfxMuteState state) = 0;
};

}  // namespace Brask::Tezra::Platform
