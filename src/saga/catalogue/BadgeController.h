#pragma once
// The badge counters of the player's progress, by badge name. Nothing here saves the player
// document; that is the caller's. The player-controller forms act on its current progress and
// do nothing (0 for a count) while it has none. Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Player {
class PlayerController;
class PlayerProgress;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Saga {

class BadgeController {
public:
    BadgeController() = delete;

    // 0 for a name never stored.
    static int32_t NumBadges(const Player::PlayerProgress& progress, const std::string& name);
    // Adds `count` to the stored count; a negative count lowers it, below 0 if so asked.
    static void AddBadges(Player::PlayerProgress& progress, const std::string& name, int32_t count);
    static void SetNumBadges(Player::PlayerProgress& progress, const std::string& name, int32_t count);

    static int32_t NumBadges(Player::PlayerController& player, const std::string& name);
    static void AddBadges(Player::PlayerController& player, const std::string& name, int32_t count);
    static void SetNumBadges(Player::PlayerController& player, const std::string& name, int32_t count);
};

}  // namespace Brask::Tezra::Saga
