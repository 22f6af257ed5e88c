#pragma once
// Events of the player state the UI hears on the event bus. The player state
// sends them; they are declared here, below both, so that one declaration
// serves the sender and the UI.

#include <cstdint>
#include <string>
#include <utility>

namespace Brask::Tezra::Player {

// Where the player started connecting to the social network.
enum class SocialEntryPointType : int32_t {
    PreLevelPopup = 0,
    ConnectToFacebookPopup = 1,
    RunCompletedScreen = 2,
    GiveGiftScreen = 3,
    FacebookIncentive = 4,
    ArenaUnlockedPopup = 5,
    ArenaLeaderBoard = 6,
    StartScreen = 7,
    SignInTab = 8,
};

struct ConnectedToFacebookEvent {
    ConnectedToFacebookEvent(std::string id, SocialEntryPointType entryPoint)
        : Id(std::move(id)), SocialEntryPointType(entryPoint) {}
    std::string Id;
    Player::SocialEntryPointType SocialEntryPointType;
};

}  // namespace Brask::Tezra::Player
