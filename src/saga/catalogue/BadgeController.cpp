/*
 * Keeps badge counts in a name-keyed map on the player's progress. The player forms fetch the
 * current progress once and hand it to the progress forms, which hold the counting rules.
 */
#include "saga/catalogue/BadgeController.h"

#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"

namespace Brask::Tezra::Saga {

int32_t BadgeController::NumBadges(const Player::PlayerProgress& progress, const std::string& name) {
    // Looked up with find, so asking for an unknown name adds no entry to the map.
    auto found = progress.Badges.find(name);
    return found == progress.Badges.end() ? 0 : found->second;
}

void BadgeController::AddBadges(Player::PlayerProgress& progress, const std::string& name, int32_t count) {
    // A missing name counts as 0, so adding 3 stores 3 for a new badge and 5 where 2 were held.
    progress.Badges.insert_or_assign(name, NumBadges(progress, name) + count);
}

void BadgeController::SetNumBadges(Player::PlayerProgress& progress, const std::string& name, int32_t count) {
    progress.Badges.insert_or_assign(name, count);
}

int32_t BadgeController::NumBadges(Player::PlayerController& player, const std::string& name) {
    auto progress = player.GetProgress();
    return progress ? NumBadges(*progress, name) : 0;
}

void BadgeController::AddBadges(Player::PlayerController& player, const std::string& name, int32_t count) {
    if (auto progress = player.GetProgress()) AddBadges(*progress, name, count);
}

void BadgeController::SetNumBadges(Player::PlayerController& player, const std::string& name, int32_t count) {
    if (auto progress = player.GetProgress()) SetNumBadges(*progress, name, count);
}

}  // namespace Brask::Tezra::Saga
