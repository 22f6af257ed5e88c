#pragma once
// What the server configuration and server notification controllers read of the player state:
// the region of the player logged in to the game server (none while nobody is), and the tweak
// data's daily score challenge switch. The player state implements them (the composition root
// adapts its controllers). Main thread only.

#include <optional>
#include <string>

namespace Brask::Tezra::Player {

class ILoggedInPlayerRegion {
public:
    virtual ~ILoggedInPlayerRegion() = default;
    // The logged-in player's region id (the empty text when that player has
    // none: such a player gets the default region, not the device's);
    // none without a logged-in player.
    virtual std::optional<std::string> LoggedInPlayerRegionId() = 0;
};

class IDailyScoreChallengeSwitch {
public:
    virtual ~IDailyScoreChallengeSwitch() = default;
    virtual bool DailyScoreChallengeEnabled() = 0;
};

}  // namespace Brask::Tezra::Player
