#pragma once
// The bracket tournament opponent on the HUD: picture and season frame, name and score. The
// competitive modes' bracket avatar component implements it; the HUD talks to whichever component
// on its bracket-opponent object does.
//
// Main thread only.

#include <memory>
#include <string>

namespace Brask::Tezra::GameServer::Common::Models::Players {
struct PlayerProfile;
}

namespace Brask::Tezra::Competitive {

class IBracketTournamentAvatar {
public:
    virtual ~IBracketTournamentAvatar() = default;
    // `scoreText`: the score already written as a number of the current language.
    virtual void SetPlayer(std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player,
                           const std::string& scoreText) = 0;
};

}  // namespace Brask::Tezra::Competitive
