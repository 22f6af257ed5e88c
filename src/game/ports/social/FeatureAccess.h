#pragma once
// What the game states report to and read of the clans and social subsystem, which builds
// on the game module: declared here, implemented there and put into the
// service locator.

#include <cstdint>
#include <optional>

#include "server/model/clans/Clan.h"

#include "analytics/core/FeatureType.h"

namespace Brask::Tezra::Social {

// Records that the player opened a feature.
class IFeatureAccessTracker {
public:
    virtual ~IFeatureAccessTracker() = default;
    virtual void TrackFeature(const Analytics::FeatureType& feature) = 0;
};

}  // namespace Brask::Tezra::Social

namespace Brask::Tezra::Social {

// The player's clan at start-up, sent once the systems are ready.
struct ClanStartupEventArgs {
    GameServer::Common::Models::Clans::Clan Clan;
};

class IClanController {
public:
    virtual ~IClanController() = default;
    // None when the player is in no clan.
    virtual const std::optional<GameServer::Common::Models::Clans::Clan>& Clan() const = 0;
};

}  // namespace Brask::Tezra::Social
