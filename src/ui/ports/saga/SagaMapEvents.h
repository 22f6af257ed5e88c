#pragma once
// What the saga map sends on the event bus that the UI follows. Declared here, in the owner's
// namespace, so that the player info bar and the menu buttons below the saga map can listen.

#include <cstdint>

namespace Brask::Tezra::Saga {

// The avatar entered a level point on the map: the level's total number, its chapter's number
// and its number in that chapter (all 1-based).
struct AvatarMoveEventArgs {
    AvatarMoveEventArgs(int32_t newTotalLevelNumber, int32_t newChapterNumber, int32_t newLevelNumber)
        : NewTotalLevelNumber(newTotalLevelNumber),
          NewChapterNumber(newChapterNumber),
          NewLevelNumber(newLevelNumber) {}

    const int32_t NewTotalLevelNumber;
    const int32_t NewChapterNumber;
    const int32_t NewLevelNumber;
};

// The back-to-start button of the main menu should play its "Animate" animation.
struct AnimateSagaBackButtonEventArgs {};

}  // namespace Brask::Tezra::Saga
