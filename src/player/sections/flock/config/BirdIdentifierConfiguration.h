#pragma once
// A section of the master configuration (key "BirdIdentifierConfiguration"): the released birds, in
// the display and deck order used everywhere. Keys it does not declare are ignored.

#include <vector>

#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Flock {

struct BirdIdentifierConfiguration {
    // Seven core birds, then five guests.
    std::vector<GameServer::Common::Models::Costumes::BirdId> ReleasedBirds{
        {"DarEzid", GameServer::Common::Models::Costumes::BirdType::Core},
        {"ZoruDevu", GameServer::Common::Models::Costumes::BirdType::Core},
        {"VudariZizu", GameServer::Common::Models::Costumes::BirdType::Core},
        {"DazizOvev", GameServer::Common::Models::Costumes::BirdType::Core},
        {"PurpleBird", GameServer::Common::Models::Costumes::BirdType::Core},
        {"RadirEvar", GameServer::Common::Models::Costumes::BirdType::Core},
        {"BrumbleBird", GameServer::Common::Models::Costumes::BirdType::Core},
        {"PinkBird", GameServer::Common::Models::Costumes::BirdType::Guest},
        {"GreenBird", GameServer::Common::Models::Costumes::BirdType::Guest},
        {"OrangeBird", GameServer::Common::Models::Costumes::BirdType::Guest},
        {"SnortleyBird", GameServer::Common::Models::Costumes::BirdType::Guest},
        {"LyssaBird", GameServer::Common::Models::Costumes::BirdType::Guest},
    };

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ReleasedBirds", s.ReleasedBirds);
    }
};

}  // namespace Brask::Tezra::Flock
