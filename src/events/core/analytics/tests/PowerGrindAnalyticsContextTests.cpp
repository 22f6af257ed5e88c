// The tower-climb event context: the floor each event is about, kept within the chapter, its
// label, the bird and chapter fields, the event's credit on currency changes, and what it sends
// when there is no floor to name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/core/analytics/PowerGrindAnalyticsContext.h"
#include "events/core/analytics/tests/PowerGrindAnalyticsTestSupport.h"
#include "runtime/Exception.h"

namespace {

using ::Brask::Tezra::Analytics::AnalyticsFields;
using namespace ::Brask::Tezra::PowerGrind::Analytics::Testing;
using ::Brask::Tezra::PowerGrind::BirdState;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindAnalyticsContext;

// The selected bird is red, whose chapter is second in the configuration and has six floors, with
// the boss on 5 and the bonus on 3. Yellow is there so that picking the first chapter or the first
// progress entry by mistake would give different values.
class PowerGrindAnalyticsContextTest : public ::testing::Test {
protected:
    PowerGrindAnalyticsContextTest() {
        configuration->BirdChapters = std::make_shared<std::vector<PowerGrindTestModels::Events::BirdChapter>>(
            std::vector<PowerGrindTestModels::Events::BirdChapter>{MakePowerGrindTestChapter("yellow", 2),
                                                                   MakePowerGrindTestChapter("red", 6, 5, 3)});
        // The chapter number is found by looking the bird up in the configuration, while the
        // floors come from this chapter held by the progression. Both must describe the same bird
        // for the expected values to hold.
        progression->chapter = (*configuration->BirdChapters)[1];
        progression->progression->SelectedBird = "red";
        SetBird(2, 3);
        birdStates->states = {{"yellow", BirdState::Locked}, {"red", BirdState::Started}};
    }

    // Replaces the whole progress list, so it also repairs a list that a test emptied. Only red's
    // numbers vary.
    void SetBird(int32_t level, int32_t lastPlayedLevel) {
        progression->progression->BirdProgressions = std::vector<::Brask::Tezra::Events::PowerGrindBirdProgression>{
            MakePowerGrindTestBirdProgression("yellow", 1, 0),
            MakePowerGrindTestBirdProgression("red", level, lastPlayedLevel)};
    }

    // The context changes the fields in place; taking them by value leaves the caller's set as it
    // was, so one set can be used for several calls. A new context is made each time, so nothing
    // carries over between events.
    AnalyticsFields Add(const std::string& eventName, AnalyticsFields fields = {}) {
        PowerGrindAnalyticsContext(progression, configuration, birdStates).AddContext(eventName, fields);
        return fields;
    }

    std::shared_ptr<PowerGrindTestModels::Events::PowerGrindEventConfiguration> configuration =
        std::make_shared<PowerGrindTestModels::Events::PowerGrindEventConfiguration>();
    std::shared_ptr<PowerGrindTestProgressionController> progression =
        std::make_shared<PowerGrindTestProgressionController>();
    std::shared_ptr<PowerGrindTestBirdStateProvider> birdStates = std::make_shared<PowerGrindTestBirdStateProvider>();
};

// Won, collected and completed actions, and a victory, name the level itself. A cooldown or a
// failed level names the floor after the last one played, 3 + 1 = 4. The remaining level events
// and the play action name the floor above the level, 2 + 1 = 3. Victory has two rows because at
// level 4 its answer would equal that of a failure; the row at level 2 separates them.
TEST_F(PowerGrindAnalyticsContextTest, TracksTheFloorEachEventIsAbout) {
    struct Case {
        const char* eventName;
        const char* key;
        const char* value;
        // Matters for popup_closed, which names the level before the run has started and the next
        // floor after. The gacha_opened and token_gained rows set it to show that they keep to the
        // level.
        bool hasStartedRun;
        int32_t level;
        int32_t lastPlayedLevel;
        const char* expected;
    };
    // Level 2 and last played 3 tell the three readings apart: the level (2), the one after the
    // last played (4) and the next (3).
    const std::vector<Case> cases = {
        {"event_action", "action", "level_won", false, 2, 3, "2"},
        {"event_action", "action", "collect", false, 2, 3, "2"},
        {"event_action", "action", "chapter_completed", false, 2, 3, "2"},
        {"event_action", "action", "event_completed", false, 2, 3, "2"},
        {"event_action", "action", "cooldown", false, 2, 3, "4"},
        {"event_action", "action", "play", false, 2, 3, "3"},
        {"popup_shown", "", "", false, 2, 3, "2"},
        {"popup_closed", "", "", false, 2, 3, "2"},
        {"popup_closed", "", "", true, 2, 3, "3"},
        {"level_finished", "level_outcome", "fail", false, 2, 3, "4"},
        {"level_finished", "level_outcome", "victory", false, 4, 3, "4"},
        {"level_finished", "level_outcome", "victory", false, 2, 3, "2"},
        {"level_finished", "level_outcome", "quit", false, 2, 3, "3"},
        {"level_finished", "", "", false, 2, 3, "3"},
        {"gacha_opened", "", "", true, 2, 3, "2"},
        {"token_gained", "", "", true, 2, 3, "2"},
        {"level_started", "", "", false, 2, 3, "3"},
        // Kept within the chapter's six floors.
        {"event_action", "action", "collect", false, 9, 3, "6"},
        {"gacha_opened", "", "", false, -3, 3, "1"},
        {"event_action", "action", "cooldown", false, 2, -5, "1"},
    };
    // The last rows go past both ends: level 9 is cut to 6, level -3 is raised to 1, and a last
    // played floor of -5 gives -4, which is raised to 1 as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eventName) + " " + c.value + " level " + std::to_string(c.level));
        SetBird(c.level, c.lastPlayedLevel);
        progression->progression->HasStartedRun = c.hasStartedRun;
        AnalyticsFields given;
        // An empty key marks a case without an extra field. The test looks at the first character,
        // so the table must use "" and not a null pointer.
        if (*c.key) given.Add(c.key, c.value);
        const AnalyticsFields fields = Add(c.eventName, given);
        // Stops the whole test, including the cases still to come, since the next line needs the
        // key to be there.
        ASSERT_TRUE(fields.Contains("level_id"));
        EXPECT_EQ(fields.at("level_id"), c.expected);
    }
}

// Fields already present are overwritten: level_id goes from 99 to 3, the floor above level 2, and
// floor 3 is the bonus one. The chapter id is the position in the configuration counted from one,
// so red is 2. The status lists all birds as name:state pairs joined by semicolons, not just the
// selected one.
TEST_F(PowerGrindAnalyticsContextTest, StampsTheBirdChapterLabelAndEveryBirdsState) {
    AnalyticsFields given{{"context", "Shop"}, {"level_id", "99"}};
    const AnalyticsFields fields = Add("currency_change", given);
    const AnalyticsFields expected{{"context", "PowerGrind"},
                                   {"level_id", "3"},
                                   {"event_bird_id", "red"},
                                   {"event_chapter_id", "2"},
                                   {"level_type", "Event_PowerGrind"},
                                   {"level_label", "Bonus"},
                                   {"event_bird_status", "yellow:Locked;red:Started"}};
    EXPECT_EQ(fields, expected);

    // The event claims the context for currency and deck changes; a level start keeps the "Shop"
    // it came with.
    EXPECT_EQ(Add("deck_updated", given).at("context"), "PowerGrind");
    EXPECT_EQ(Add("level_started", given).at("context"), "Shop");

    SetBird(5, 4);  // the room event of floor 5 makes it the boss
    EXPECT_EQ(Add("gacha_opened").at("level_label"), "Boss");
    // Floor 1 is neither the boss nor the bonus floor, so it takes the plain label.
    SetBird(1, 0);
    EXPECT_EQ(Add("gacha_opened").at("level_label"), "Normal");
}

// Whatever part of the data is missing, the floor and its label are dropped together and nothing
// is thrown. The bird, the level type and the bird states do not depend on the floor and must
// still be written.
TEST_F(PowerGrindAnalyticsContextTest, LeavesOutTheFloorWhenThereIsNoneToName) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"chapter without floors", [this] { progression->chapter = MakePowerGrindTestChapter("red", 0); }},
        {"chapter with no floor map", [this] { progression->chapter->Floors.reset(); }},
        {"no chapter for the bird", [this] { progression->chapter.reset(); }},
        {"no progress of the bird",
         [this] {
             // The list exists but holds no entry for red, which is a different path from having
             // no list at all.
             progression->progression->BirdProgressions =
                 std::vector<::Brask::Tezra::Events::PowerGrindBirdProgression>{
                     MakePowerGrindTestBirdProgression("yellow", 1, 0)};
         }},
        {"no progress list", [this] { progression->progression->BirdProgressions.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the case before took away. Without these two lines the gaps would add up,
        // and a later case could pass because of an earlier one.
        progression->chapter = (*configuration->BirdChapters)[1];
        SetBird(2, 3);
        c.arrange();
        AnalyticsFields fields;
        // A failed level reads the last played floor, so the outcome is given to send the lookup
        // through the bird's progress.
        ASSERT_NO_THROW(fields = Add("level_finished", AnalyticsFields{{"level_outcome", "fail"}}));
        EXPECT_FALSE(fields.Contains("level_id"));
        EXPECT_FALSE(fields.Contains("level_label"));
        EXPECT_EQ(fields.at("event_bird_id"), "red");
        EXPECT_EQ(fields.at("level_type"), "Event_PowerGrind");
        EXPECT_EQ(fields.at("event_bird_status"), "yellow:Locked;red:Started");
    }
}

// Chapters are counted from one, which leaves 0 free to mean that the bird was not found. Blue has
// no progress entry either, so there is no floor to name.
TEST_F(PowerGrindAnalyticsContextTest, ABirdOutsideTheConfigurationHasChapterZero) {
    progression->progression->SelectedBird = "blue";
    const AnalyticsFields fields = Add("gacha_opened");
    EXPECT_EQ(fields.at("event_bird_id"), "blue");
    EXPECT_EQ(fields.at("event_chapter_id"), "0");
    EXPECT_FALSE(fields.Contains("level_id"));
}

// One service is null in each line, so each check in the constructor is exercised by itself.
TEST_F(PowerGrindAnalyticsContextTest, RefusesAMissingService) {
    EXPECT_THROW(PowerGrindAnalyticsContext(nullptr, configuration, birdStates), Runtime::ArgumentNullException);
    EXPECT_THROW(PowerGrindAnalyticsContext(progression, nullptr, birdStates), Runtime::ArgumentNullException);
    EXPECT_THROW(PowerGrindAnalyticsContext(progression, configuration, nullptr), Runtime::ArgumentNullException);
}

}  // namespace
