#pragma once
// What the HUD announces of a PvP opponent's cards: a card turned back and a card played (its
// card template identifier). The interface audio listens to both.

#include <string>

namespace Brask::Tezra::RunScreens {

struct PvpOpponentCardBackEventArgs {};

struct PvpOpponentCardPlayedEventArgs {
    std::string CardIdentifier;
};

}  // namespace Brask::Tezra::RunScreens
