#pragma once
// Readings of a tower-climb configuration shared by the event's screens and the analytics.

#include <cstdint>
#include <string>

namespace Brask::Tezra::GameServer::Common::Models::Events {
class PowerGrindEventConfiguration;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindEventConfigurationExtensions {
public:
    // True when the chapter of `birdId` has a floor numbered `level` + 1 whose run settings list a
    // predefined terrain that carries a room event; false otherwise, also when the bird, the
    // floor or its run settings are missing.
    static bool IsBossLevel(const GameServer::Common::Models::Events::PowerGrindEventConfiguration& configuration,
                            const std::string& birdId, int32_t level);
};

}  // namespace Brask::Tezra::PowerGrind
