#pragma once
// Which card identifiers name the core and the guest birds, and which the spells. A stand-in until
// the flock subsystem brings its card names; it reads the identifiers of
// the shared configuration.

#include <string>

namespace Brask::Tezra::Flock {

class CardNames {
public:
    CardNames() = delete;
    static bool IsCoreBird(const std::string& identifier);
    static bool IsGuestBird(const std::string& identifier);
    // "Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck" or "BrandedDuck".
    static bool IsSpell(const std::string& identifier);
};

}  // namespace Brask::Tezra::Flock
