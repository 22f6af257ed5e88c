#pragma once
// Messages of the player profile.

#include <cstdint>
#include <optional>
#include <string>

namespace Brask::Tezra::Profile {

// The player's display name changed. `OldName` is none (or empty) for a first name.
struct PlayerNameChangedEventArgs {
    std::string NewName;
    std::optional<std::string> OldName;
};

// The nickname sound of the profile setup: a play state to enter, or none with AllowPlay false to
// end its loop.
struct NicknameAudioEventArgs {
    std::string PlayState;
    bool AllowPlay = false;
};

// The player profile popup opened (`Enabled`, with the number of the local player's core-bird and
// spell cards in `Flock`) or started to close (`Enabled` false, `Flock` 0); the nest-screen
// sounds follow it.
struct GUINestScreenEvent {
    bool Enabled = false;
    int32_t Flock = 0;
};

}  // namespace Brask::Tezra::Profile
