#include "ui/ports/flock/CardNames.h"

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

}  // namespace Brask::Tezra::Flock
