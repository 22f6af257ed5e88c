/*
 * Checks the popup's rules as plain functions, mostly through tables of input and expected output,
 * with no engine loop, server or fixture. Time is passed in as an argument, so the results do not
 * depend on when the tests run. The cases sit mainly on the edges: the shortest and longest name,
 * an empty time range, the last level.
 */
#include <gtest/gtest.h>

#include "pet/hatchling/ui/HatchlingPopupRules.h"

namespace Brask::Tezra::Hatchling {
namespace {

// The fixed "now" from which the time tests count forwards and backwards.
const Runtime::DateTime HatchlingPopupRulesTestsNoon{2024, 3, 10, 12, 0, 0};

TEST(HatchlingPopupRulesTests, PetStatesMapToPopupStates) {
    const struct {
        PetState pet;
        // Matters for a dead pet only: until its death has been seen the popup shows Dead,
        // afterwards it goes back to Naming for the next one.
        bool deathSeen;
        PopupState popup;
    } cases[] = {
        {PetState::Unknown, false, PopupState::Naming},    {PetState::None, false, PopupState::Naming},
        {PetState::Hatching, false, PopupState::Hatching}, {PetState::Hatchable, false, PopupState::Hatching},
        {PetState::Hungry, false, PopupState::Hungry},     {PetState::Fed, false, PopupState::Happy},
        {PetState::Sad, false, PopupState::Starving},      {PetState::Dying, false, PopupState::Starving},
        {PetState::Dead, false, PopupState::Dead},         {PetState::Dead, true, PopupState::Naming},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPopupStateFromHatchlingState(c.pet, c.deathSeen), c.popup) << static_cast<int>(c.pet);
}

// Validity is checked on the normalized name, not on the typed one. The rows put the limits at 3
// and 15 units.
TEST(HatchlingPopupRulesTests, NamesAreTrimmedStrippedOfEmojiAndCheckedInUtf16Units) {
    const struct {
        const char* typed;
        // Trimming comes before the emoji are removed, so a space that stood behind a leading
        // emoji survives and counts: " Bob" has 4 units.
        const char* sent;
        bool valid;
    } cases[] = {
        {"Bo", "Bo", false},
        {"Bob", "Bob", true},
        {"  Bob  ", "Bob", true},
        {"Abcdefghijklmno", "Abcdefghijklmno", true},       // 15
        {"Abcdefghijklmnop", "Abcdefghijklmnop", false},    // 16
        {"\xF0\x9F\x98\x80 \xF0\x9F\x98\x80", " ", false},  // only emoji and a space
        {"Bo\xF0\x9F\x98\x80"
         "b",
         "Bob", true},                                     // emoji in the middle goes
        {"\xF0\x9F\x98\x80 Bob", " Bob", true},            // the space after a leading emoji stays
        {"\xC3\xA9l\xC3\xA9", "\xC3\xA9l\xC3\xA9", true},  // 3 units of the basic plane, 5 bytes
        {"", "", false},
    };
    for (const auto& c : cases) {
        const std::string sent = NormalizeHatchlingName(c.typed);
        EXPECT_EQ(sent, c.sent) << c.typed;
        EXPECT_EQ(IsNameValid(sent), c.valid) << c.typed;
    }
}

// At 10 gems an hour, half an hour costs 5. It is the price that gets rounded up, not the hours,
// which would make it 10.
TEST(HatchlingPopupRulesTests, TheDazozPriceRoundsTheHoursLeftUp) {
    EXPECT_EQ(
        DazozCost(HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromMinutes(30), HatchlingPopupRulesTestsNoon, 10),
        5);
    // One second is worth 10 / 3600 of a gem, and any fraction rounds up to a whole one.
    EXPECT_EQ(
        DazozCost(HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromSeconds(1), HatchlingPopupRulesTestsNoon, 10),
        1);
    EXPECT_EQ(DazozCost(HatchlingPopupRulesTestsNoon, HatchlingPopupRulesTestsNoon, 10), 0);
    // Accepts a negative result too, so whoever uses the price has to treat everything up to 0 as
    // free.
    EXPECT_LE(
        DazozCost(HatchlingPopupRulesTestsNoon - Runtime::TimeSpan::FromMinutes(5), HatchlingPopupRulesTestsNoon, 10),
        0)
        << "time over: free";
}

// Meals eaten are held between 0 and the total, so 7 of 5 reads as 5/5.
TEST(HatchlingPopupRulesTests, TheMealBarNeverOverflowsAndALevelWithoutMealsIsFull) {
    EXPECT_EQ(FoodProgressText(7, 5), "5/5");
    EXPECT_EQ(FoodProgressText(-1, 5), "0/5");
    EXPECT_FLOAT_EQ(FoodProgressShare(2, 4), 0.5f);
    // Zero meals would mean dividing 0 by 0; such a level counts as full instead.
    EXPECT_FLOAT_EQ(FoodProgressShare(0, 0), 1.0f);
    EXPECT_EQ(FoodProgressText(0, 0), "0/0");
}

TEST(HatchlingPopupRulesTests, TheMeterWalksThroughItsRangesAndARangeOfNoLengthReadsEmpty) {
    PetRecord pet;
    // Three ranges follow each other: -30 to +30 minutes around noon, +30 to +90, and a last one
    // that starts and ends at +90. The share is what is left of a range, 1 at its start and 0 at
    // its end, so noon reads 0.5 in the first.
    pet.LastFedTime = HatchlingPopupRulesTestsNoon - Runtime::TimeSpan::FromMinutes(30);
    pet.FeedAgainTime = HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromMinutes(30);
    pet.GracePeriodStartTime = HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromMinutes(90);
    pet.DeathTime = HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromMinutes(90);

    const MeterReading fed = ReadMeter(pet, PetState::Fed, HatchlingPopupRulesTestsNoon);
    EXPECT_EQ(fed.Range, 0);
    EXPECT_FLOAT_EQ(fed.Share, 0.5f);
    EXPECT_STREQ(fed.StatusKey, "Hatchling-Happy");
    const MeterReading hungry =
        ReadMeter(pet, PetState::Sad, HatchlingPopupRulesTestsNoon + Runtime::TimeSpan::FromMinutes(30));
    EXPECT_EQ(hungry.Range, 1);
    EXPECT_FLOAT_EQ(hungry.Share, 1.0f);
    EXPECT_STREQ(hungry.StatusKey, "Hatchling-Hungry");
    // A range without length would divide by zero; it reads as used up.
    const MeterReading dying = ReadMeter(pet, PetState::Dying, HatchlingPopupRulesTestsNoon);
    EXPECT_EQ(dying.Range, 2);
    EXPECT_FLOAT_EQ(dying.Share, 0.0f) << "grace start equals death time";
    EXPECT_STREQ(ReadMeter(pet, PetState::Dead, HatchlingPopupRulesTestsNoon).StatusKey, "Hatchling-Starving");

    // Range i runs from checkpoint i down to i + 1. A share of 0.25 in range 1 stands at -80 +
    // 0.25 * 40 = -70.
    const std::vector<float> checkpoints{0.0f, -40.0f, -80.0f, -120.0f};
    EXPECT_FLOAT_EQ(MeterArrowY(checkpoints, 1, 1.0f), -40.0f) << "a full share stands at the start";
    EXPECT_FLOAT_EQ(MeterArrowY(checkpoints, 1, 0.25f), -70.0f);
    // A share below 0 is held at the end of the range, so the arrow cannot leave the meter.
    EXPECT_FLOAT_EQ(MeterArrowY(checkpoints, 2, -3.0f), -120.0f);
    EXPECT_FLOAT_EQ(MeterArrowY(checkpoints, 3, 0.5f), -120.0f) << "no checkpoint after the last";
}

TEST(HatchlingPopupRulesTests, TheLevelUpButtonFollowsLevelCutoffAndMissingMeals) {
    PetRecord pet;
    // Five levels make level 5 the last, which has nothing left to level up to.
    pet.Config.HatchlingLevels.resize(5);
    pet.Config.GemCostPerMeal = 10;
    pet.Config.FastFeedLevelCutoff = 3;
    // With one of four meals eaten, three are missing at 10 gems each, hence the cost of 30. At
    // the cutoff that cost is still computed, though no price is shown and the button is disabled.
    pet.TotalFeedCountForLevel = 4;
    const struct {
        int32_t level;
        int32_t fed;
        LevelButtonStatus expected;
    } cases[] = {
        {5, 0, {false, false, 0, false, false}},  // the last level: hidden
        {2, 1, {true, true, 30, true, false}},    // below the cutoff: priced
        {3, 1, {true, false, 30, false, false}},  // at the cutoff with meals missing: disabled
        {4, 4, {true, false, 0, true, true}},     // all meals eaten: free and glowing
    };
    for (const auto& c : cases) {
        pet.Level = c.level;
        pet.TimesFedForLevel = c.fed;
        const LevelButtonStatus status = GetLevelButtonStatus(pet);
        EXPECT_EQ(status.Visible, c.expected.Visible) << c.level;
        // The other fields of a hidden button are not part of the rule, so they go unchecked.
        if (!c.expected.Visible) continue;
        EXPECT_EQ(status.PriceShown, c.expected.PriceShown) << c.level;
        EXPECT_EQ(status.Cost, c.expected.Cost) << c.level;
        EXPECT_EQ(status.Enabled, c.expected.Enabled) << c.level;
        EXPECT_EQ(status.Glow, c.expected.Glow) << c.level;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
