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

}  // namespace Brask::Tezra::Profile
