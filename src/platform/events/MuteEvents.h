#pragma once
// The player's mute settings and the messages that report their changes. The
// device preferences keep the states (backend/config/PlatformHelpers.h).

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Platform {

enum class MusicMuteState : int32_t { UnMuted = 0, Muted = 1 };
TEZRA_ENUM(MusicMuteState, UnMuted, Muted)
enum class SfxMuteState : int32_t { UnMuted = 0, Muted = 1 };
TEZRA_ENUM(SfxMuteState, UnMuted, Muted)

// The options' music button was pressed; the state is the new one.
struct UserMuteMusicToggleEventArgs {
    MusicMuteState MuteState = MusicMuteState::UnMuted;
};

// The options' sound-effects button was pressed; the state is the new one.
struct UserMuteSfxToggleEventArgs {
    SfxMuteState MuteState = SfxMuteState::UnMuted;
};

// The mute controller applied a music setting the player chose.
class MuteMusicPlayerSettingChangedEventArgs {
public:
    explicit MuteMusicPlayerSettingChangedEventArgs(MusicMuteState muteState = MusicMuteState::UnMuted)
        : m_muteState(muteState) {}
    MusicMuteState MuteState() const { return m_muteState; }

private:
    MusicMuteState m_muteState;
};

// The mute controller applied a sound-effects setting the player chose.
class MuteSfxPlayerSettingChangedEventArgs {
public:
    explicit MuteSfxPlayerSettingChangedEventArgs(SfxMuteState muteState = SfxMuteState::UnMuted)
        : m_muteState(muteState) {}
    SfxMuteState MuteState() const { return m_muteState; }

private:
    SfxMuteState m_muteState;
};

}  // namespace Brask::Tezra::Platform
