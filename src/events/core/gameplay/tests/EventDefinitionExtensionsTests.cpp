// The recipe of an event run from the server's run settings, its copy for a run of its own, and its
// configuration form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "events/core/gameplay/RoomEventDefinition.h"
#include "runtime/json/JsonRecord.h"
#include "bootstrap/ports/level/LevelJson.h"

namespace Brask::Tezra::Events {
namespace {

using Commons::System::MinMax;
namespace EventDefinitionExtensionsShared = GameServer::Common::Models::Shared;
using GameServer::Common::Range;
using GameServer::Common::Models::Events::GameplayModifierType;

// Builds one filled-in set of run settings and checks what becomes of it. ToEventDefinition turns
// the settings into a recipe, GetDeepCopy copies that recipe, and the last test reads a recipe
// straight from JSON without the settings. Neighbouring ranges hold different numbers, so a member
// copied from the wrong source shows as a wrong value. The function returns a fresh object by
// value, so the tests share no state and can run in any order.
EventDefinitionExtensionsShared::RunSettings EventDefinitionExtensionsTestsSettings() {
    EventDefinitionExtensionsShared::RunSettings settings;
    settings.LevelId = 99;
    settings.LinkedAdventureSettingsId = "adventure";
    settings.Themes = {"Bamboo", "Snow"};
    settings.TerrainSeeds = {1, -2};
    settings.ContentSeeds = {3};
    settings.PigList = "Pigs/Event";
    settings.NumRooms = Range<int32_t>(2, 4);
    settings.NumTNTsPerRoom = Range<int32_t>(0, 1);
    settings.Difficulty = Range<int32_t>(3, 7);
    settings.NumPigsPerRoom = Range<int32_t>(5, 8);
    settings.MaxNumFloatingTowers = Range<int32_t>(1, 2);
    settings.NumModulesPerRoom = {Range<int32_t>(1, 2), Range<int32_t>(3, 3)};
    settings.SpellsAllowed = true;
    settings.CardsRefillAllowed = true;
    settings.PickYourFlock = true;
    settings.PickYourFlockAmount = 3;
    settings.BaseSeed = 42;
    EventDefinitionExtensionsShared::ServerEventTerrainDefinition terrain;
    terrain.TerrainId = "B1";
    terrain.RoomEvent = EventDefinitionExtensionsShared::RoomEventConfig(
        EventDefinitionExtensionsShared::BossType::Brakkel, "boss", EventDefinitionExtensionsShared::Position(1, 2, 3));
    EventDefinitionExtensionsShared::TowerSlot slot;
    slot.Name = "A";
    slot.TowerGuid = "tower";
    slot.PigSlots = {{"p", {"pig"}}};
    terrain.Slots = {slot};
    settings.PredefinedTerrains = {terrain};
    settings.GameplayModifiers = {GameplayModifierType::LowGravity};
    settings.RestartAllowed = true;
    settings.ShuffleAllowed = true;
    settings.Pickups["coin"].VisualPrefab = "Pickups/Coin";
    settings.BossHealthOverride = 1.5f;
    return settings;
}

TEST(EventDefinitionExtensionsTest, TheRunSettingsBecomeTheRecipeUnderTheEventsId) {
    const EventDefinitionExtensionsShared::RunSettings settings = EventDefinitionExtensionsTestsSettings();
    // The id of the recipe comes from the second argument and not from the settings, whose LevelId
    // of 99 has no matching expectation below.
    auto definition = EventDefinitionExtensions::ToEventDefinition(settings, "event-guid");

    EXPECT_EQ(definition->EventId, "event-guid");
    EXPECT_EQ(definition->LinkedAdventureSettingsId, "adventure");
    EXPECT_EQ(definition->Themes, settings.Themes);
    // The second terrain seed is -2, so this also shows that a negative seed keeps its sign.
    EXPECT_EQ(definition->TerrainSeeds, settings.TerrainSeeds);
    EXPECT_EQ(definition->ContentSeeds, settings.ContentSeeds);
    EXPECT_EQ(definition->PigList, "Pigs/Event");
    EXPECT_EQ(definition->BaseSeed, 42);
    EXPECT_EQ(definition->NumRooms, MinMax(2, 4));
    EXPECT_EQ(definition->NumTNTsPerRoom, MinMax(0, 1));
    EXPECT_EQ(definition->Difficulty, MinMax(3, 7));
    EXPECT_EQ(definition->NumPigsPerRoom, MinMax(5, 8));
    EXPECT_EQ(definition->MaxNumFloatingTowers, MinMax(1, 2));
    // Order matters in this list, as the entry at an index belongs to the room of that index: 1 to
    // 2 for room 0 and 3 to 3 for room 1.
    EXPECT_EQ(definition->NumModulesPerRoom, (std::vector<MinMax>{{1, 2}, {3, 3}}));
    EXPECT_TRUE(definition->SpellsAllowed);
    EXPECT_TRUE(definition->CardsRefillAllowed);
    EXPECT_EQ(GetPickYourFlockAmount(*definition), 3);
    // This has to be an ASSERT: the lines below index element 0, which is undefined behaviour on
    // an empty vector, and an EXPECT would carry on into them.
    ASSERT_EQ(definition->PredefinedTerrains.size(), 1u);
    EXPECT_EQ(definition->PredefinedTerrains[0].TerrainId, "B1");
    EXPECT_EQ(definition->PredefinedTerrains[0].RoomEvent, settings.PredefinedTerrains[0].RoomEvent);
    ASSERT_EQ(definition->PredefinedTerrains[0].Slots.size(), 1u);
    EXPECT_EQ(definition->PredefinedTerrains[0].Slots[0].PigSlots, settings.PredefinedTerrains[0].Slots[0].PigSlots);
    EXPECT_EQ(definition->GameplayModifiers, settings.GameplayModifiers);
    EXPECT_TRUE(definition->RestartAllowed);
    EXPECT_TRUE(definition->ShuffleAllowed);
    // Checked with count first because at() throws on a missing key, which would end the test with
    // an exception in place of a plain failure.
    ASSERT_EQ(definition->RunPickupSettings.count("coin"), 1u);
    EXPECT_EQ(definition->RunPickupSettings.at("coin").VisualPrefab, "Pickups/Coin");
    EXPECT_EQ(definition->BossHealthOverride, 1.5f);

    // Server ranges that the settings leave out read 0 to 0: the recipe has them.
    auto plain = EventDefinitionExtensions::ToEventDefinition(EventDefinitionExtensionsShared::RunSettings(), "");
    // The range in the recipe is optional, and an empty optional never equals a value. The line
    // therefore passes only if the range is present and reads 0 to 0.
    EXPECT_EQ(plain->NumRooms, MinMax(0, 0));
    // Unlike the ranges, the boss health has no default number: without an override in the
    // settings it stays absent.
    EXPECT_FALSE(plain->BossHealthOverride.has_value());
}

TEST(EventDefinitionExtensionsTest, ADeepCopyLeavesOutTheAdventureRestartShufflePickupsAndBossHealth) {
    // The source must hold something other than the default in the five members the copy drops,
    // such as "adventure" and 1.5, or the checks below would pass even if they were carried.
    const auto source = EventDefinitionExtensions::ToEventDefinition(EventDefinitionExtensionsTestsSettings(), "id");
    const auto copy = EventDefinitionExtensions::GetDeepCopy(*source);

    EXPECT_TRUE(copy->LinkedAdventureSettingsId.empty());
    EXPECT_FALSE(copy->RestartAllowed);
    EXPECT_FALSE(copy->ShuffleAllowed);
    EXPECT_TRUE(copy->RunPickupSettings.empty());
    EXPECT_FALSE(copy->BossHealthOverride.has_value());

    // Everything else is carried.
    EventDefinition expected = *source;
    // The expectation starts as a full copy of the source and loses just the dropped members. A
    // member that GetDeepCopy forgets then shows as a difference, provided that it is serialized.
    expected.LinkedAdventureSettingsId.clear();
    expected.RestartAllowed = expected.ShuffleAllowed = false;
    expected.RunPickupSettings.clear();
    expected.BossHealthOverride.reset();
    // Comparing the JSON text covers the serialized members in one step and prints both recipes on
    // a failure.
    EXPECT_EQ(Runtime::Json::Serialize(*copy), Runtime::Json::Serialize(expected));
}

TEST(EventDefinitionExtensionsTest, AConfigurationReadsTheRecipeByMemberNamesWithRangesAsMinAndMax) {
    const auto definition = Runtime::Json::Deserialize<EventDefinition>(
        R"({"EventId": "arena-7", "Themes": ["Bamboo"], "TerrainSeeds": [4], "NumRooms": {"Min": 2, "Max": 3},
            "NumModulesPerRoom": [{"Min": 1, "Max": 1}], "PickYourFlock": true, "PickYourFlockAmount": 2})");
    EXPECT_EQ(definition.EventId, "arena-7");
    EXPECT_EQ(definition.Themes, std::vector<std::string>{"Bamboo"});
    EXPECT_EQ(definition.TerrainSeeds, std::vector<int32_t>{4});
    EXPECT_EQ(definition.NumRooms, MinMax(2, 3));
    EXPECT_EQ(definition.NumModulesPerRoom, std::vector<MinMax>{MinMax(1, 1)});
    // A range missing from the JSON is an empty optional, whereas ToEventDefinition fills a range
    // left out of the settings with 0 to 0. Code that reads recipes has to cope with both forms.
    EXPECT_FALSE(definition.NumPigsPerRoom.has_value()) << "a range the configuration lacks stays absent";
    EXPECT_EQ(GetPickYourFlockAmount(definition), 2);

    const auto roomEvent =
        Runtime::Json::Deserialize<RoomEventDefinition>(R"({"EventGuid": "boss", "BossPosition": {"x": 1, "y": 2}})");
    EXPECT_EQ(roomEvent.EventGuid, "boss");
    // The JSON gives no z, and the missing coordinate reads as 0.
    EXPECT_EQ(roomEvent.BossPosition, Engine::Vector3(1, 2, 0));
}

}  // namespace
}  // namespace Brask::Tezra::Events
