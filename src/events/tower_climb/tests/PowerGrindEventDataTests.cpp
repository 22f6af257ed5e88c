/*
 * Checks the climb event's saved record, the floor lookups on its configuration and the bird
 * colours, with no controller involved. The record tests either change a plain PowerGrindEventData
 * through helper functions or pass it through PersistentEventData. That store holds text by event
 * id, hands out a typed record on TryGetEventData and turns it back into text on OnPreSave. The
 * configuration and colour tests build their input in memory and look up both known and unknown
 * birds.
 */
#include <gtest/gtest.h>

#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventConfigurationExtensions.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "player/sections/events/core/EventsPersistentData.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

using Events::PowerGrindEventData;

// A missing value differs from an empty one here: the progressions, stash and selected bird start
// with no value, while the exit histories and level attempts start as empty containers.
TEST(PowerGrindEventData, ANewRecordIsKeptUntilItsOwnerSetsAnExpiryAndHasNothingYet) {
    const PowerGrindEventData data;
    EXPECT_EQ(data.DeletionDate(), Runtime::DateTime::MaxValue());
    EXPECT_FALSE(data.BirdProgressions.has_value());
    EXPECT_FALSE(data.StashedRewards.has_value());
    EXPECT_FALSE(data.SelectedBird.has_value());
    EXPECT_TRUE(data.ForceExitHistories.empty());
    EXPECT_TRUE(data.LevelAttempts.empty());
}

TEST(PowerGrindEventData, AFilledRecordSavesAndReadsBackUnchanged) {
    Events::RegisterEventDataComponents();
    const Runtime::Guid id = Runtime::Guid::Parse("11111111-2222-4333-8444-555555555555");
    // Fills each field that a new record leaves empty, so a field lost on the way shows up below.
    // The gem id is spliced in at run time to match the test constant.
    const std::string text =
        R"({"HasStartedRun":true,"SelectedBird":"red","BirdProgressions":[{"LastPlayedLevel":1,"Level":2,)"
        R"("BirdId":"red","CooldownTimeStamp":"2026-03-01T13:00:00Z","IsFinished":false}],)"
        R"("StashedRewards":[{"Id":")" +
        kTowerClimbTestGems.Value().ToString() +
        R"(","Quantity":5}],"ForceExitHistories":[{"BirdId":"red","Level":1,"StashedRewards":[]}],)"
        R"("LevelAttempts":{"x-red-red-2":3}})";
    Events::PersistentEventData stored;
    stored.EventData.insert_or_assign(id.ToString(), text);
    std::shared_ptr<PowerGrindEventData> data;
    ASSERT_TRUE(stored.TryGetEventData(id, data));
    stored.OnPreSave(Runtime::DateTime(2026, 1, 1));
    const std::string saved = stored.EventData.at(id.ToString());

    Events::PersistentEventData reread;
    reread.EventData.insert_or_assign(id.ToString(), saved);
    std::shared_ptr<PowerGrindEventData> again;
    ASSERT_TRUE(reread.TryGetEventData(id, again));
    reread.OnPreSave(Runtime::DateTime(2026, 1, 1));
    // The second save is compared with the first, not with the handwritten text, whose layout need
    // not match. Since a field dropped by the first read would be missing from both saves, the
    // values are checked one by one below.
    EXPECT_EQ(reread.EventData.at(id.ToString()), saved);
    ASSERT_TRUE(again->BirdProgressions && again->StashedRewards);
    EXPECT_EQ(again->BirdProgressions->at(0).Level, 2);
    // The trailing Z in the text must be read as UTC, so 13:00 stays 13:00 whatever the machine's
    // time zone.
    EXPECT_EQ(again->BirdProgressions->at(0).CooldownTimeStamp,
              Runtime::DateTime(2026, 3, 1, 13, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(again->StashedRewards->at(0).Id, kTowerClimbTestGems.Value());
    EXPECT_EQ(again->ForceExitHistories.at(0).Level, 1);
    EXPECT_EQ(again->LevelAttempts.at("x-red-red-2"), 3);
    EXPECT_NE(saved.find(kTowerClimbTestGems.Value().ToString()), std::string::npos);

    // A record read with its lists missing saves them missing, not as nulls.
    const Runtime::Guid bare = Runtime::Guid::Parse("66666666-7777-4888-8999-aaaaaaaaaaaa");
    stored.EventData.insert_or_assign(bare.ToString(), R"({"HasStartedRun":false})");
    std::shared_ptr<PowerGrindEventData> empty;
    ASSERT_TRUE(stored.TryGetEventData(bare, empty));
    stored.OnPreSave(Runtime::DateTime(2026, 1, 1));
    const std::string bareText = stored.EventData.at(bare.ToString());
    // Searching for the word null as well catches a field written as a null under any other name.
    for (const char* key : {"SelectedBird", "BirdProgressions", "StashedRewards", "null"})
        EXPECT_EQ(bareText.find(key), std::string::npos) << key << " in " << bareText;
}

TEST(PowerGrindEventData, TheStashSumsOneRewardIdInTheFirstAdditionsPlace) {
    PowerGrindEventData data;
    // A missing stash is an error, not an invitation to create one: the list must exist before the
    // first addition.
    EXPECT_THROW(PowerGrindEventDataExtensions::AddRewardToStash(data, {kTowerClimbTestGems, 1}),
                 Runtime::InvalidOperationException);
    data.StashedRewards.emplace();
    PowerGrindEventDataExtensions::AddRewardToStash(data, {kTowerClimbTestFeathers, 10});
    PowerGrindEventDataExtensions::AddRewardToStash(data, {kTowerClimbTestGems, 2});
    PowerGrindEventDataExtensions::AddRewardToStash(data, {kTowerClimbTestFeathers, 5});
    // Feathers 10, gems 2, feathers 5 give two entries: the later 5 joins the first entry to make
    // 15, and gems stay second with 2.
    ASSERT_EQ(data.StashedRewards->size(), 2u);
    EXPECT_EQ(data.StashedRewards->at(0).Id, kTowerClimbTestFeathers.Value());
    EXPECT_EQ(data.StashedRewards->at(0).Quantity, 15);
    EXPECT_EQ(data.StashedRewards->at(1).Id, kTowerClimbTestGems.Value());
    EXPECT_EQ(data.StashedRewards->at(1).Quantity, 2);
    EXPECT_EQ(PersistentRewardQuantityExtensions::ToRewardQuantity(data.StashedRewards->at(0)),
              TowerClimbTestQuantity(kTowerClimbTestFeathers, 15));
}

TEST(PowerGrindEventData, TheSelectedProgressionIsCreatedOnceWithItsList) {
    PowerGrindEventData data;
    data.SelectedBird = "red";
    // The result refers to the entry inside the record's list, so the level written through it is
    // what the second call reads. That call adds no entry, which keeps the reference valid; adding
    // one could move the list's storage.
    Events::PowerGrindBirdProgression& first = PowerGrindProgressionExtensions::GetSelectedBirdProgression(data);
    first.Level = 3;
    ASSERT_TRUE(data.BirdProgressions.has_value());
    EXPECT_EQ(data.BirdProgressions->size(), 1u);
    EXPECT_EQ(first.BirdId, "red");
    EXPECT_EQ(first.CooldownTimeStamp, Runtime::DateTime::MinValue());
    EXPECT_EQ(PowerGrindProgressionExtensions::GetSelectedBirdProgression(data).Level, 3);
    EXPECT_EQ(data.BirdProgressions->size(), 1u);
}

TEST(PowerGrindEventConfiguration, FloorsAndBossesAreFoundByBirdAndLevel) {
    const auto event = MakeTowerClimbTestEvent(
        {MakeTowerClimbTestChapter("red", {{1.0f, {}, false}, {1.0f, {}, true}, {2.0f, {}, false}})});
    const auto& configuration = *event->Configuration();
    struct Case {
        const char* bird;
        int32_t level;
        bool found;
        bool boss;
    };
    // Levels count from zero, so with three floors level 2 is the last and level 3 finds nothing.
    // Bird ids are case-sensitive, and a failed lookup counts as no boss instead of throwing.
    for (const Case& c : {Case{"red", 0, true, false}, Case{"red", 1, true, true}, Case{"red", 2, true, false},
                          Case{"red", 3, false, false}, Case{"blue", 0, false, false}, Case{"Red", 1, false, false}}) {
        SCOPED_TRACE(std::string(c.bird) + " " + std::to_string(c.level));
        EXPECT_EQ(PowerGrindEventConfigurationExtensions::GetCurrentFloor(configuration, c.bird, c.level).has_value(),
                  c.found);
        EXPECT_EQ(PowerGrindEventConfigurationExtensions::GetRewards(configuration, c.bird, c.level).has_value(),
                  c.found);
        EXPECT_EQ(PowerGrindEventConfigurationExtensions::IsBossLevel(configuration, c.bird, c.level), c.boss);
    }
    EXPECT_EQ(PowerGrindEventConfigurationExtensions::GetRewards(configuration, "red", 2)->Multiplier, 2.0f);
    // Asking for the whole floor list of an unknown bird throws, unlike the single-floor lookups
    // above, which return an empty result.
    EXPECT_THROW(PowerGrindEventConfigurationExtensions::GetFloors(configuration, "blue"),
                 Runtime::InvalidOperationException);
}

TEST(PowerGrindVisualsConfig, ABirdWithoutOverrideIsOpaqueWhite) {
    PowerGrindVisualsConfig config;
    PowerGrindVisualConfig red;
    red.BirdId = "red";
    red.Color = Engine::Color(0.5f, 0.25f, 0.0f, 1.0f);
    config.Overrides.push_back(red);
    const Engine::Color found = config.GetColor("red");
    // Halves and quarters are exact in binary floating point, so plain equality works without a
    // tolerance.
    EXPECT_EQ(found.r, 0.5f);
    EXPECT_EQ(found.g, 0.25f);
    const Engine::Color other = config.GetColor("blue");
    EXPECT_EQ(other.r, 1.0f);
    EXPECT_EQ(other.g, 1.0f);
    EXPECT_EQ(other.b, 1.0f);
    EXPECT_EQ(other.a, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
