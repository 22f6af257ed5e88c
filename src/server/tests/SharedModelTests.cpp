// Run settings and the small shared records beside them.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/runs/Color.h"
#include "server/model/runs/RoomEventConfig.h"
#include "server/model/runs/RunSettings.h"
#include "server/model/runs/ServerEventTerrainDefinition.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Shared;

// Equality has to hold for a config whose position contains NaN, which plain float comparison
// would deny.
TEST(RoomEventConfigTest, ComparesByValueWithNaNEqualToItself) {
    // NaN == NaN is false for floats, so comparing members with == alone would make a config
    // differ from its own copy.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RoomEventConfig boss(BossType::Grunthar, "abc", Position(1, nan, 3));
    struct Case {
        const char* label;
        RoomEventConfig other;
        bool equal;
    };
    // Each unequal row differs from boss in exactly one member, so a failing label names the
    // member that the comparison overlooks. The "number for NaN" row makes sure that NaN matches
    // NaN only and is not treated as a wildcard.
    const Case cases[] = {
        {"same members", RoomEventConfig(BossType::Grunthar, "abc", Position(1, nan, 3)), true},
        {"other x", RoomEventConfig(BossType::Grunthar, "abc", Position(1.5f, nan, 3)), false},
        {"number for NaN", RoomEventConfig(BossType::Grunthar, "abc", Position(1, 0, 3)), false},
        {"other z", RoomEventConfig(BossType::Grunthar, "abc", Position(1, nan, -3)), false},
        {"other asset", RoomEventConfig(BossType::Grunthar, "abd", Position(1, nan, 3)), false},
        {"other boss", RoomEventConfig(BossType::Kolvex, "abc", Position(1, nan, 3)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(boss == c.other, c.equal) << c.label;
    // The two zeros differ in their sign bit but are equal as floats; a bitwise comparison,
    // tempting as a way to handle NaN, would fail here.
    EXPECT_EQ(Position(0.0f, 1, 2), Position(-0.0f, 1, 2));
}

TEST(RoomEventConfigTest, TextForm) {
    // Floats take their short form: 1 has no decimal point, and -0.1f does not show its binary
    // rounding error.
    EXPECT_EQ(
        RoomEventConfig(BossType::Grunthar, "abc", Position(1, 2.5f, -0.1f)).ToString(),
        "RoomEventConfig { Boss = Grunthar, EventPrefabGuid = abc, Position = Position { X = 1, Y = 2.5, Z = -0.1 } }");
    // A boss value without a name falls back to its number, 9. Empty text leaves nothing between
    // "= " and the comma.
    EXPECT_EQ(RoomEventConfig(static_cast<BossType>(9), "", Position(std::numeric_limits<float>::quiet_NaN(), 0, 0))
                  .ToString(),
              "RoomEventConfig { Boss = 9, EventPrefabGuid = , Position = Position { X = NaN, Y = 0, Z = 0 } }");
}

TEST(RunSettingsTest, NewSettingsAreWrittenWithEmptyTerrainsAndZeroRanges) {
    const std::string json = Runtime::Json::Serialize(RunSettings(), WireJsonSettings);
    EXPECT_NE(json.find(R"("PredefinedTerrains":[])"), std::string::npos) << json;
    // A range nobody has set is still written, with both bounds 0. The name is searched for
    // together with its value, so a range with any other default fails and is named in the
    // message.
    for (const char* range : {"NumRooms", "NumTNTsPerRoom", "Difficulty", "NumPigsPerRoom", "NumGoldenPigsPerRoom",
                              "MaxNumFloatingTowers"}) {
        EXPECT_NE(json.find(std::string("\"") + range + R"(":{"MinValue":0,"MaxValue":0})"), std::string::npos)
            << range;
    }
    // The unset override leaves no key, which keeps "no override" distinct from an override of 0.
    EXPECT_EQ(json.find("BossHealthOverride"), std::string::npos);
}

TEST(RunSettingsTest, ReadsTerrainsModifiersAndPickups) {
    // GameplayModifiers deliberately mixes a name and a number, as reading accepts both forms.
    const auto settings = Runtime::Json::Deserialize<RunSettings>(
        R"({"NumRooms":{"MinValue":2,"MaxValue":4},"GameplayModifiers":["LowGravity",0],)"
        R"("RunModifiers":[{"Type":"OrderCards","Data":"a,b"}],"BossHealthOverride":0.5,)"
        R"("PredefinedTerrains":[{"TerrainId":"t1","RoomEvent":{"Boss":"Brakkel","EventPrefabGuid":"p",)"
        R"("Position":{"X":1,"Y":2,"Z":3}},"Slots":[{"Name":"s","TowerGuid":"g","PigSlots":{"p1":["small"]}}]}],)"
        R"("Pickups":{"gem":{"VisualPrefab":"v","RewardQuantities":[{"Id":{"Value":"00000000-0000-0000-0000-000000000002"},"Quantity":3}]}}})",
        WireJsonSettings);
    EXPECT_EQ(settings.NumRooms, Range<int32_t>(2, 4));
    // The number 0 in the body reads as BiggerBirds; list order is kept.
    EXPECT_EQ(settings.GameplayModifiers,
              (std::vector<Models::Events::GameplayModifierType>{Models::Events::GameplayModifierType::LowGravity,
                                                                 Models::Events::GameplayModifierType::BiggerBirds}));
    ASSERT_EQ(settings.RunModifiers.size(), 1u);
    EXPECT_EQ(settings.RunModifiers[0].Data, std::optional<std::string>("a,b"));
    EXPECT_EQ(settings.BossHealthOverride, std::optional<float>(0.5f));
    ASSERT_EQ(settings.PredefinedTerrains.size(), 1u);
    // Comparing with an optional makes a missing room event a plain mismatch, with no dereference
    // of an empty value.
    EXPECT_EQ(settings.PredefinedTerrains[0].RoomEvent,
              std::optional<RoomEventConfig>(RoomEventConfig(BossType::Brakkel, "p", Position(1, 2, 3))));
    EXPECT_EQ(settings.PredefinedTerrains[0].Slots[0].PigSlots.at("p1"), std::vector<std::string>{"small"});
    EXPECT_EQ(settings.Pickups.at("gem").RewardQuantities.at(0).Quantity, 3);

    // Gameplay modifiers are names even under settings that write numbers.
    Runtime::Json::JsonSettings numbers = WireJsonSettings;
    // Changed on a copy, so the shared wire settings stay as they are for other tests.
    numbers.Enums = Runtime::Json::JsonEnumHandling::Numbers;
    const std::string json = Runtime::Json::Serialize(settings, numbers);
    // Both modifiers come out as names, including the one that was read from 0.
    EXPECT_NE(json.find(R"("GameplayModifiers":["LowGravity","BiggerBirds"])"), std::string::npos) << json;
    // Shows that the number setting really is in force: Brakkel is written as 2. Without this, the
    // check above would also pass if the setting did nothing.
    EXPECT_NE(json.find(R"("Boss":2)"), std::string::npos) << json;
}

TEST(ServerEventTerrainDefinitionTest, CloneHasItsOwnSlots) {
    ServerEventTerrainDefinition terrain;
    terrain.TerrainId = "t";
    terrain.RoomEvent = RoomEventConfig(BossType::Wumpett, "e", Position(0, 1, 0));
    terrain.Slots.push_back(TowerSlot{"s", "g", {{"p", {"small"}}}});

    ServerEventTerrainDefinition clone = terrain.Clone();
    // The clone is changed at two depths: here its slot list, then a list inside the map of a slot
    // both terrains had. A copy sharing either level would show the change in the original.
    clone.Slots.push_back(TowerSlot{"s2", "g2", {}});
    // "p" already exists, so the index operator returns the copied list and "large" joins "small"
    // there.
    clone.Slots[0].PigSlots["p"].push_back("large");

    EXPECT_EQ(terrain.Slots.size(), 1u);
    EXPECT_EQ(terrain.Slots[0].PigSlots.at("p"), std::vector<std::string>{"small"});
    EXPECT_EQ(clone.TerrainId, "t");
    EXPECT_EQ(clone.RoomEvent, terrain.RoomEvent);
    // Cloning a terrain without a room event must not create a default one.
    EXPECT_FALSE(ServerEventTerrainDefinition().Clone().RoomEvent.has_value());
}

TEST(ColorTest, NewColourIsOpaqueBlack) {
    // Alpha comes first in the initializer as in the JSON, so {255, 0, 0, 0} is opaque black and
    // not red.
    EXPECT_EQ(Color(), (Color{255, 0, 0, 0}));
    EXPECT_EQ(Runtime::Json::Serialize(Color(), WireJsonSettings), R"({"A":255,"R":0,"G":0,"B":0})");
}

}  // namespace
