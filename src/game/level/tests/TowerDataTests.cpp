/*
 * Parses tower documents from JSON text and checks the resulting data field by field. The cases
 * run from an empty object, through a document that leaves out fields in most record types, to
 * input that must be refused. Missing or null lists come out empty and missing vectors come out as
 * zero, so code that uses a tower has to expect a zero scale or rotation. Text goes straight to
 * the parser, while an asset goes through GetTowerData, which refuses null and otherwise gives the
 * same result.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "commons/assets/Asset.h"
#include "game/level/PigSlots.h"
#include "game/level/TowerData.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"

namespace Brask::Tezra::Level {
namespace {

// The pig slots of a built room take the asset's condition as it is.
static_assert(std::is_same_v<decltype(PigSlot::m_pigSpecialCondition), decltype(PigSlotData::m_specialCondition)>);

TEST(TowerDataTest, AnEmptyDocumentIsASmallEmptyTower) {
    TowerData tower = TowerLoader::ParseTowerData("{}");
    EXPECT_EQ(tower.m_type, TowerType::Small);
    EXPECT_EQ(tower.m_difficulty, 0);
    EXPECT_TRUE(tower.m_blocks.empty());
    EXPECT_TRUE(tower.m_props.empty());
    EXPECT_TRUE(tower.m_pigSlots.empty());
    EXPECT_TRUE(tower.m_pigsData.empty());
    EXPECT_TRUE(tower.m_tntSlots.empty());
    EXPECT_TRUE(tower.m_towerJoints.empty());
}

// Each list mixes given and omitted fields, so one document shows both the reading and the
// defaults. The unknown field `extra` is ignored.
TEST(TowerDataTest, ReadsEveryRecordWithItsDefaults) {
    TowerData tower = TowerLoader::ParseTowerData(R"({
        "m_GUID": "t1", "m_type": 2, "m_chapters": [1, 3], "m_difficulty": 4, "m_tags": null,
        "m_blocks": [{"m_GUID": "b", "m_position": {"x": 1.5, "y": -2}, "m_health": -3, "extra": true}],
        "m_pigsData": [{"m_GUID": "p1", "m_healthOverride": -0.5}, {"m_GUID": "p2"}, {"m_healthOverride": -1}],
        "m_pigSlots": [{"m_name": "PigSlot", "m_type": 3, "m_specialCondition": 2, "m_alwaysHasPig": true}],
        "m_props": [{"m_GUID": "pr", "m_scale": {"x": 1, "y": 1, "z": 1}}, {"m_GUID": "pr2"}],
        "m_tntSlots": [{"m_name": "TNT", "m_rotation": {"x": 0, "y": 0, "z": 0.7, "w": 0.7}}],
        "m_towerJoints": [{"m_jointType": "HingeJoint", "m_useLimits": true, "m_minLimit": -30, "m_maxLimit": 30,
                           "m_anchor": {"x": 0.5, "y": 0.25}}]
    })");
    // 2 names no tower type; the number is kept.
    EXPECT_EQ(static_cast<int32_t>(tower.m_type), 2);
    EXPECT_EQ(tower.m_chapters, (std::vector<int32_t>{1, 3}));
    // A null list is read as an empty one, not refused.
    EXPECT_TRUE(tower.m_tags.empty());

    ASSERT_EQ(tower.m_blocks.size(), 1u);
    // Parts of a vector that are left out are zero: only x and y were given here.
    EXPECT_EQ(tower.m_blocks[0].m_position, Engine::Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_FLOAT_EQ(tower.m_blocks[0].m_health, -3.0f);
    // A missing rotation is the all-zero quaternion.
    EXPECT_EQ(tower.m_blocks[0].m_rotation.w, 0.0f);

    ASSERT_EQ(tower.m_pigsData.size(), 3u);
    // The value -1 means no override, and a missing value counts the same. Being negative is not
    // the criterion, since -0.5 is still an override.
    EXPECT_TRUE(tower.m_pigsData[0].HasHealthOverride());
    EXPECT_FALSE(tower.m_pigsData[1].HasHealthOverride());
    EXPECT_FALSE(tower.m_pigsData[2].HasHealthOverride());

    ASSERT_EQ(tower.m_pigSlots.size(), 1u);
    EXPECT_EQ(tower.m_pigSlots[0].m_type, PigSlotSize::Boss);
    EXPECT_EQ(tower.m_pigSlots[0].m_specialCondition, PigSpecialCondition::ClearAboveLeft);

    EXPECT_TRUE(tower.m_pigSlots[0].m_alwaysHasPig);
    EXPECT_FALSE(tower.m_pigSlots[0].m_isUnderWater);

    EXPECT_EQ(tower.m_props[0].m_scale, Engine::Vector3(1.0f, 1.0f, 1.0f));
    // A missing scale is zero, not one.
    EXPECT_EQ(tower.m_props[1].m_scale, Engine::Vector3());
    EXPECT_FLOAT_EQ(tower.m_tntSlots[0].m_rotation.z, 0.7f);
    EXPECT_FLOAT_EQ(tower.m_tntSlots[0].m_rotation.w, 0.7f);

    ASSERT_EQ(tower.m_towerJoints.size(), 1u);
    EXPECT_EQ(tower.m_towerJoints[0].m_jointType, "HingeJoint");
    EXPECT_FLOAT_EQ(tower.m_towerJoints[0].m_minLimit, -30.0f);
    EXPECT_EQ(tower.m_towerJoints[0].m_anchor, Engine::Vector2(0.5f, 0.25f));
}

// Covers text that is not JSON, empty or cut off, and valid JSON with the wrong kind of value: a
// number for a list, a word for a number, a number for a vector.
TEST(TowerDataTest, RefusesWhatIsNoTower) {
    EXPECT_THROW(TowerLoader::GetTowerData(nullptr), Runtime::InvalidOperationException);
    for (const char* text :
         {"", "[", "{\"m_blocks\": 3}", "{\"m_difficulty\": \"hard\"}", "{\"m_blocks\": [{\"m_position\": 5}]}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TowerLoader::ParseTowerData(text), Runtime::Exception);
    }
    // The asset holds just the two bytes of an empty object with no terminating zero, so its
    // length has to be respected.
    auto asset = ::Brask::Frameworks::Assets::TextAsset::Create("T", std::vector<uint8_t>{'{', '}'});
    EXPECT_EQ(TowerLoader::GetTowerData(asset).m_type, TowerType::Small);
}

}  // namespace
}  // namespace Brask::Tezra::Level
