#include "ui/ports/flock/CardNames.h"

#include <array>
#include <string_view>

#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::Flock {

namespace {

template <class Names>
bool Contains(const std::string& identifier) {
    for (const std::string& name : Names::All()) {
        if (name == identifier) return true;
    }
    return false;
}

}  // namespace

bool CardNames::IsCoreBird(const std::string& identifier) {
    return Contains<GameServer::Common::CommonsConfig::BirdIdentifiers>(identifier);
}

bool CardNames::IsGuestBird(const std::string& identifier) {
    return Contains<GameServer::Common::CommonsConfig::GuestBirdIdentifiers>(identifier);
}

bool CardNames::IsSpell(const std::string& identifier) {
    static constexpr std::array<std::string_view, 6> kSpells{"Blizzard", "AquilorCaller", "PigInflater",
                                                             "Chili",    "MagicDuck",     "BrandedDuck"};
    for (std::string_view spell : kSpells) {
        if (spell == identifier) return true;
    }
    return false;
}

}  // namespace Brask::Tezra::Flock
