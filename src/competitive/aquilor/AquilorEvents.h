#pragma once
// Messages of the score tournament's lobby.

namespace Brask::Tezra::Competitive {

// The tournament lobby was entered.
struct AQBLobbyEnteredEventArgs {};

// The daily score challenge's shop in the lobby was entered.
struct EnteredDailyScoreChallengeShopEventArgs {};

}  // namespace Brask::Tezra::Competitive
