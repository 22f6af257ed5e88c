#pragma once
// Messages of the player profile.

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

}  // namespace Brask::Tezra::Profile
