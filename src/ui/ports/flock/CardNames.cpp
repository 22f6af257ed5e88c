/*
 * Sorts card identifiers into kinds: the two bird checks ask the lists in BirdLists.h, while the
 * spell check scans its own table.
 */
#include "ui/ports/flock/CardNames.h"

#include <array>
#include <string_view>

#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Flock {

bool CardNames::IsCoreBird(const std::string& identifier) { return CoreBirds::IsValidId(identifier); }

bool CardNames::IsGuestBird(const std::string& identifier) { return GuestBirds::IsValidId(identifier); }

bool CardNames::IsSpell(const std::string& identifier) {
    // The match is exact and case-sensitive: "Chili" is a spell, "chili" and an empty identifier
    // are not.
    static constexpr std::array<std::string_view, 6> kSpells{"Blizzard", "AquilorCaller", "PigInflater",
                                                             "Chili",    "MagicDuck",     "BrandedDuck"};
    for (std::string_view spell : kSpells) {
        if (spell == identifier) return true;
    }
    return false;
}

}  // namespace Brask::Tezra::Flock
