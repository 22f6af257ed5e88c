/*
 * Two scoped int32_t enumerations without logic, each declared with fixed numbers and then listed
 * again by name in TEZRA_ENUM, so a change to a member belongs in both places. The two types do
 * not refer to each other.
 */
#pragma once
// The layouts of a reward container widget and the sizes of its art.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards {

// The explicit numbers hold wherever a line stands, so a new layout takes an unused number and the
// old ones keep theirs; renumbering would change the meaning of any integer already stored or
// cast. Related layouts are not adjacent: the sideways ones are 4, 6, 14 and 34, so test by name
// and not by range.
enum class RewardContainerType : int32_t {
    // Being zero, this is what a value-initialised RewardContainerType{} gives, not WithArt.
    WithArtAndHeaderNumber = 0,
    WithArtAndSideNumber = 1,
    WithArtAndLowerHeaderNumber = 2,
    WithArtAndLowerHeaderNumberNoCollider = 3,
    WithArtSidewaysAndSideNumber = 4,
    WithArtAndVeryLowHeaderNumber = 5,
    WithArtSidewaysAndSideNumberGreenColor = 6,
    WithArt = 7,
    WithArtAndSideNumberFurtherAway = 8,
    WithArtAndSmallSideNumber = 9,
    WithArtNoCollider = 10,
    WithArtAndTopLeftSideNumber = 11,
    WithArtAndTopLeftSideNumberWhiteText = 12,
    WithArtAndShrinkingSideNumber = 13,
    WithArtSidewaysAndSideNumberGreenColorCentered = 14,
    WithArtAndSideNumberThick = 15,
    WithArtAndLargerHeaderNumber = 16,
    WithArtAndLowerText = 17,
    WithArtAndShrinkingSideNumberFurtherAway = 18,
    WithArtAndShrinkingSideNumberFurtherAwayThick = 19,
    WithArtAndShrinkingSideNumberFurtherAwayThickBiggerNumber = 20,
    WithArtAndFlockpower = 21,
    WithArtAndFlockpowerMoreSpace = 22,
    WithArtAndSideNumberGreenColor = 23,
    WithArtAndLowerHeaderNumberGreenColor = 24,
    WithArtAndLowerHeaderNumberGreenColorLessSpace = 25,
    WithArtAndLowerHeaderNumberYellowColor = 26,
    WithArtAndLowerHeaderNumberRedColor = 27,
    WithArtAndLowerHeaderNumberWhiteBackground = 28,
    WithArtAndLowerHeaderNumberShadow = 29,
    WithArtAndLowerHeaderNumberShadowCostume = 30,
    WithArtAndLowerHeaderNumberKeyCostume = 31,
    WithArtAndHigherSpacingNumber = 32,
    WithArtAndLowerCloserHeaderNumber = 33,
    WithArtSidewaysAndSideNumberCentered = 34,
    WithArtAndLowerHeaderNumberLessSpace = 35,
    // The highest value; counting from 0 without gaps, that makes 37 layouts.
    Custom = 36,
};
// The same 37 names in declaration order. The macro is given names only, not the numbers above, so
// keep both lists in step when adding a layout.
TEZRA_ENUM(RewardContainerType, WithArtAndHeaderNumber, WithArtAndSideNumber, WithArtAndLowerHeaderNumber,
           WithArtAndLowerHeaderNumberNoCollider, WithArtSidewaysAndSideNumber, WithArtAndVeryLowHeaderNumber,
           WithArtSidewaysAndSideNumberGreenColor, WithArt, WithArtAndSideNumberFurtherAway, WithArtAndSmallSideNumber,
           WithArtNoCollider, WithArtAndTopLeftSideNumber, WithArtAndTopLeftSideNumberWhiteText,
           WithArtAndShrinkingSideNumber, WithArtSidewaysAndSideNumberGreenColorCentered, WithArtAndSideNumberThick,
           WithArtAndLargerHeaderNumber, WithArtAndLowerText, WithArtAndShrinkingSideNumberFurtherAway,
           WithArtAndShrinkingSideNumberFurtherAwayThick, WithArtAndShrinkingSideNumberFurtherAwayThickBiggerNumber,
           WithArtAndFlockpower, WithArtAndFlockpowerMoreSpace, WithArtAndSideNumberGreenColor,
           WithArtAndLowerHeaderNumberGreenColor, WithArtAndLowerHeaderNumberGreenColorLessSpace,
           WithArtAndLowerHeaderNumberYellowColor, WithArtAndLowerHeaderNumberRedColor,
           WithArtAndLowerHeaderNumberWhiteBackground, WithArtAndLowerHeaderNumberShadow,
           WithArtAndLowerHeaderNumberShadowCostume, WithArtAndLowerHeaderNumberKeyCostume,
           WithArtAndHigherSpacingNumber, WithArtAndLowerCloserHeaderNumber, WithArtSidewaysAndSideNumberCentered,
           WithArtAndLowerHeaderNumberLessSpace, Custom)

enum class Size : int32_t { Small = 0, Medium = 1, Large = 2 };
// Small is 0 and so what Size{} gives.
TEZRA_ENUM(Size, Small, Medium, Large)

}  // namespace Brask::Tezra::Rewards
