// Badge counters and the card multiplier record.

#include <gtest/gtest.h>

#include "player/document/PlayerProgress.h"
#include "player/ports/flock/BirdPowerServices.h"
#include "saga/catalogue/BadgeController.h"

namespace Brask::Tezra::Saga {
namespace {

// Each badge id has its own count, and an id never written reads as 0. AddBadges takes negative
// amounts without a floor: 3 plus -5 leaves -2, so a caller that needs a non-negative count has to
// check for itself.
TEST(BadgeControllerTests, CountsStartAtZeroAddWithoutClampingAndCanBeSet) {
    Player::PlayerProgress progress;
    EXPECT_EQ(BadgeController::NumBadges(progress, "PVPArenaGoldBadge"), 0);
    BadgeController::AddBadges(progress, "PVPArenaGoldBadge", 3);
    EXPECT_EQ(BadgeController::NumBadges(progress, "PVPArenaGoldBadge"), 3);
    BadgeController::AddBadges(progress, "PVPArenaGoldBadge", -5);
    EXPECT_EQ(BadgeController::NumBadges(progress, "PVPArenaGoldBadge"), -2);
    BadgeController::SetNumBadges(progress, "PVPArenaSilverBadge", 7);
    EXPECT_EQ(BadgeController::NumBadges(progress, "PVPArenaSilverBadge"), 7);
    EXPECT_EQ(BadgeController::NumBadges(progress, "PVPArenaBronzeBadge"), 0);
}

TEST(BadgeControllerTests, TheCardMultiplierTotalIsLevelPlusBonus) {
    // 5 plus 12 gives 17. The extra parentheses keep the comma inside the braces from splitting
    // the macro's arguments.
    EXPECT_EQ((CardMultiplierInfo{5, 12}.Total()), 17);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
