/*
 * Checks how level definitions are edited, copied, stored as JSON and reached through proxies. A
 * LevelDefinition keeps its rooms, pickups and difficulty behind shared pointers, so many checks
 * compare pointers to tell a shared part from a copied one. The cloner writes a level to its
 * stored form and reads it back, which separates those parts but loses whatever isn't stored. A
 * LevelProxy stands in front of a definition, answers from metadata before loading, and loads
 * through its loader once. The metadata collection turns a chapter and an offset into one flat
 * index.
 */
#include <gtest/gtest.h>

#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {
namespace {

// Only the terrain is set. Its name serves as the identity of the room when the order is checked.
RoomDefinition Room(const std::string& terrain) {
    RoomDefinition room;
    room.m_terrain = terrain;
    return room;
}

// Reduces the rooms to their names, so that one comparison covers both the order and the number of
// rooms.
std::vector<std::string> Terrains(const LevelDefinition& level) {
    std::vector<std::string> names;
    for (const auto& room : *level.m_roomDefinitions) names.push_back(room.m_terrain);
    return names;
}

TEST(LevelDefinitionTest, EditsItsRoomList) {
    LevelDefinition level;
    *level.m_roomDefinitions = {Room("A"), Room("B"), Room("C")};
    // The room is taken out first and then put in at the target, so the target index refers to the
    // shortened list: A, B, C becomes B, C and then B, C, A.
    level.MoveRoom(0, 2);
    EXPECT_EQ(Terrains(level), (std::vector<std::string>{"B", "C", "A"}));
    // Index 10 lies beyond the 3 rooms, and the room is added at the end. InsertRoom accepts such
    // an index, while MoveRoom and RemoveRoom throw.
    level.InsertRoom(10, Room("D"));
    level.InsertRoom(1, Room("E"));
    EXPECT_EQ(Terrains(level), (std::vector<std::string>{"B", "E", "C", "A", "D"}));
    level.RemoveRoom(0);
    level.AddRoom();
    EXPECT_EQ(level.NumRooms(), 5);
    // A room made by AddRoom isn't blank: it starts with 9 as its number of pigs.
    EXPECT_EQ(level.m_roomDefinitions->back().m_numOfPig, 9);
    // With 5 rooms the valid indexes are 0 to 4, so 5 is the first one refused.
    EXPECT_THROW(level.MoveRoom(0, 5), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(level.RemoveRoom(5), Runtime::ArgumentOutOfRangeException);

    level.AddDefaultPickUp();
    ASSERT_EQ(level.m_pickups->size(), 1u);
    EXPECT_EQ(level.m_pickups->front().Type, LevelPickupType::Token);
    EXPECT_EQ(level.m_pickups->front().Count, 500);
    level.RemovePickUp(0);
    EXPECT_TRUE(level.m_pickups->empty());
}

TEST(LevelDefinitionTest, KindsOfLevelAndRun) {
    LevelDefinition level;
    EXPECT_FALSE(level.IsBossLevel());
    level.m_runType = RunType::Boss;
    EXPECT_TRUE(level.IsBossLevel());
    // The run type is still Boss here, so a level can be a boss level and a gate level at once.
    // LevelProxy::GetLevelType has to pick one.
    level.m_minCardLevel = 1;
    EXPECT_TRUE(level.IsGateLevel());

    for (RunType type : {RunType::Daily, RunType::DailyBoss, RunType::DailyPro, RunType::DailyProBoss}) {
        EXPECT_TRUE(RunTypeExtensions::IsDailyChallenge(type));
    }
    for (RunType type : {RunType::Normal, RunType::ScoreLevel, RunType::HuntLevel, RunType::Event}) {
        EXPECT_FALSE(RunTypeExtensions::IsDailyChallenge(type));
    }
}

TEST(LevelDefinitionTest, TheCopyConstructorSharesRoomsPickupsAndDifficulty) {
    LevelDefinition level;
    level.ID = "L1";
    level.m_pigList = "Pigs";
    level.m_targetScore = 5;
    *level.m_roomDefinitions = {Room("A")};
    // The empty ShareRooms tag selects this constructor over the plain copy, which keeps every
    // field.
    LevelDefinition copy(level, LevelDefinition::ShareRooms{});
    EXPECT_EQ(copy.ID, "L1");
    EXPECT_EQ(copy.m_targetScore, 5);
    EXPECT_EQ(copy.m_pigList, "");  // not among the copied facts
    // These compare pointers. Both levels use the same room list, so a room added through one
    // shows up in the other.
    EXPECT_EQ(copy.m_roomDefinitions, level.m_roomDefinitions);
    EXPECT_EQ(copy.m_pickups, level.m_pickups);
    EXPECT_EQ(copy.m_difficulty, level.m_difficulty);
}

TEST(LevelDefinitionTest, APlainCopyKeepsEveryField) {
    LevelDefinition level;
    level.Name = "Level001";
    level.m_pigList = "Pigs";
    level.MaxFloatingTowerCount = 2;
    level.m_minHuntObjectsPerRoom = 1;
    level.m_maxHuntObjectsPerRoom = 3;
    level.m_bossHasHealthOverride = true;
    level.m_bossHealthOverride = 50.0f;
    level.m_backgroundResourcePath = "Backgrounds/Run";
    LevelDefinitionCollection collection;
    collection.Levels.push_back(level);
    // Copying the collection copies its vector and with it each level through the plain copy
    // constructor, so m_pigList survives here although ShareRooms drops it.
    const LevelDefinitionCollection copy = collection;
    const LevelDefinition& kept = copy.Levels.front();
    EXPECT_EQ(kept.Name, "Level001");
    EXPECT_EQ(kept.m_pigList, "Pigs");
    EXPECT_EQ(kept.MaxFloatingTowerCount, 2);
    EXPECT_EQ(kept.m_minHuntObjectsPerRoom, 1);
    EXPECT_EQ(kept.m_maxHuntObjectsPerRoom, 3);
    EXPECT_TRUE(kept.m_bossHasHealthOverride);
    EXPECT_EQ(kept.m_bossHealthOverride, 50.0f);
    EXPECT_EQ(kept.m_backgroundResourcePath, "Backgrounds/Run");
}

TEST(LevelDefinitionTest, ClonesAreDeepExceptForPigSlots) {
    Slot slot;
    slot.m_name = "TowerSlot";
    slot.m_tagFilter = {"A"};
    (*slot.pigSlots)["PigSlot"] = {"g1"};
    TerrainSlots slots({slot});
    TerrainSlots clone = slots.Clone();
    clone.m_slots[0].m_name = "Other";
    clone.m_slots[0].m_tagFilter.push_back("B");
    EXPECT_EQ(slots.m_slots[0].m_name, "TowerSlot");
    EXPECT_EQ(slots.m_slots[0].m_tagFilter, std::vector<std::string>{"A"});
    // The name and the tags are separate after cloning, but the pig slots are still one shared
    // map, so a change made through the clone reaches the original too.
    EXPECT_EQ(clone.m_slots[0].pigSlots, slots.m_slots[0].pigSlots);

    RoomFilter filter;
    filter.ExcludedTags = std::vector<std::string>{"X"};
    RoomFilter filterClone = filter.Clone();
    // A tag list that was never set stays unset in the clone and doesn't turn into an empty list.
    EXPECT_FALSE(filterClone.Tags.has_value());
    filterClone.ExcludedTags->push_back("Y");
    EXPECT_EQ(filter.ExcludedTags->size(), 1u);

    ChapterDefinition chapter(Setting::Forest);
    chapter.ChapterNumber = 4;
    chapter.LevelFileNames = {"L1"};
    auto chapterClone = chapter.Clone();
    chapterClone->LevelFileNames.push_back("L2");
    EXPECT_EQ(chapterClone->ChapterNumber, 4);
    EXPECT_EQ(chapterClone->Setting, Setting::Forest);
    EXPECT_EQ(chapter.LevelFileNames.size(), 1u);
}

TEST(LevelDefinitionTest, TheClonerGoesThroughTheStoredForm) {
    LevelDefinition level;
    level.ID = "L7";
    level.m_runType = RunType::ScoreLevel;
    level.m_backgroundResourcePath = "Backgrounds/Run";
    level.m_difficulty->Max = 3;
    RoomDefinition room = Room("Forest_01");
    room.m_roomEventPosition = Engine::Vector3(1.0f, 2.0f, 3.0f);
    room.m_terrainSlots.m_slots.resize(1);
    (*room.m_terrainSlots.m_slots[0].pigSlots)["PigSlot"] = {"g1", "g2"};
    room.m_roomFilters.Tags = std::vector<std::string>{"T"};
    level.m_roomDefinitions->push_back(room);
    level.AddDefaultPickUp();

    std::shared_ptr<LevelDefinition> clone = LevelDefinitionCloner::Clone(level);
    EXPECT_EQ(clone->ID, "L7");
    EXPECT_EQ(clone->m_runType, RunType::ScoreLevel);
    // The background path was set on the original but isn't part of the stored form, so it is lost
    // on the way.
    EXPECT_FALSE(clone->m_backgroundResourcePath.has_value());
    EXPECT_EQ(clone->m_difficulty->Max, 3);
    // The values are equal but the objects differ, so the clone can be changed without touching
    // the original level. The same holds for the rooms and for the pig slots, which
    // TerrainSlots::Clone would share.
    EXPECT_NE(clone->m_difficulty, level.m_difficulty);
    ASSERT_EQ(clone->NumRooms(), 1);
    EXPECT_NE(clone->m_roomDefinitions, level.m_roomDefinitions);
    const RoomDefinition& cloned = clone->m_roomDefinitions->front();
    EXPECT_EQ(cloned.m_terrain, "Forest_01");
    EXPECT_EQ(cloned.m_roomEventPosition, Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ((*cloned.m_terrainSlots.m_slots[0].pigSlots)["PigSlot"], (std::vector<std::string>{"g1", "g2"}));
    EXPECT_NE(cloned.m_terrainSlots.m_slots[0].pigSlots, room.m_terrainSlots.m_slots[0].pigSlots);
    EXPECT_EQ(cloned.m_roomFilters.Tags, std::vector<std::string>{"T"});
    EXPECT_FALSE(cloned.m_roomFilters.ExcludedTags.has_value());
    ASSERT_EQ(clone->m_pickups->size(), 1u);
    EXPECT_EQ(clone->m_pickups->front().Count, 500);
    // The written form: numbers for enumerations, "\r\n" line ends.
    const std::string text = LevelDefinitionJson::Write(level);
    EXPECT_NE(text.find("\"m_runType\": 8"), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST(LevelDefinitionTest, ReadsMissingAndNullArraysAsEmpty) {
    // A null array reads as an empty list, the unknown key is ignored, and fields that are absent
    // keep their defaults, such as 10000 for the target score. Pickup type 6 is Token.
    LevelDefinition level = LevelDefinitionJson::Read(
        R"({"ID":"L","m_roomDefinitions":null,"m_pickups":[{"Type":6,"Count":2}],"unknown":1})");
    EXPECT_EQ(level.ID, "L");
    EXPECT_EQ(level.NumRooms(), 0);
    EXPECT_EQ(level.m_targetScore, 10000);
    EXPECT_EQ(level.m_numberOfFailsBeforeGettingExtraTNT, 10);
    ASSERT_EQ(level.m_pickups->size(), 1u);
    EXPECT_EQ(level.m_pickups->front().Type, LevelPickupType::Token);

    LevelDefinition rooms = LevelDefinitionJson::Read(R"({"m_roomDefinitions":[{"m_terrainSlots":{"m_slots":null},
        "m_roomFilters":{"Tags":null}}]})");
    ASSERT_EQ(rooms.NumRooms(), 1);
    EXPECT_EQ(rooms.m_roomDefinitions->front().MaxFloatingTowersCount, -1);
    EXPECT_TRUE(rooms.m_roomDefinitions->front().m_terrainSlots.m_slots.empty());
    // Only null or a missing key counts as empty. An object where an array belongs is an error and
    // throws.
    EXPECT_THROW(LevelDefinitionJson::Read(R"({"m_roomDefinitions":{}})"), Runtime::Exception);
}

// Load builds a new definition on every call, so getting the same pointer twice from a proxy
// proves that it kept the first one.
class CountingLoader final : public ILevelDefinitionLoader {
public:
    std::shared_ptr<LevelDefinition> Load() override {
        ++loads;
        auto level = std::make_shared<LevelDefinition>();
        level->m_recommendedFlockPower = 40;
        return level;
    }
    void Dispose() override { ++disposals; }
    int loads = 0;
    int disposals = 0;
};

TEST(LevelProxyTest, LoadsOnceAndTellsTheLevelKind) {
    LevelDefinitionMetadata metadata;
    metadata.ID = "L3";
    metadata.MinCardLevel = 3;
    metadata.DiffSpike = true;
    auto loader = std::make_shared<CountingLoader>();
    LevelProxy proxy(metadata, loader);
    EXPECT_EQ(proxy.LevelIdentifier(), "L3");
    // A minimum card level of 3 makes this a gate level, and that comes before the difficulty
    // spike, so the level doesn't count as hard.
    EXPECT_EQ(proxy.GetLevelType(), LevelType::GateLevel);
    EXPECT_FALSE(proxy.IsHardLevel());
    // The flock power comes from the definition and not from the metadata, so asking before
    // LoadDefinition throws.
    EXPECT_THROW(proxy.GetRecommendedFlockPower(), Runtime::InvalidOperationException);
    auto first = proxy.LoadDefinition();
    EXPECT_EQ(proxy.LoadDefinition(), first);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(proxy.GetRecommendedFlockPower(), 40);
    proxy.Dispose();
    EXPECT_EQ(loader->disposals, 1);

    struct Case {
        RunType run;
        BossType boss;
        int32_t minCardLevel;
        bool spike;
        LevelType expected;
    };
    // The spike alone gives a hard level. A boss type gives a boss level even on a daily run. A
    // daily run ignores both the card level and the spike and stays normal. A score run comes
    // before the gate that its card level of 2 would otherwise give.
    for (const Case& c : {Case{RunType::Normal, BossType::None, 0, true, LevelType::HardLevel},
                          Case{RunType::Daily, static_cast<BossType>(1), 0, false, LevelType::BossLevel},
                          Case{RunType::Daily, BossType::None, 2, true, LevelType::Normal},
                          Case{RunType::ScoreLevel, BossType::None, 2, false, LevelType::ScoreLevel},
                          Case{RunType::Normal, BossType::None, 0, false, LevelType::Normal}}) {
        auto level = std::make_shared<LevelDefinition>();
        level->m_runType = c.run;
        level->m_bossType = c.boss;
        level->m_minCardLevel = c.minCardLevel;
        level->m_difficultySpikeFlag = c.spike;
        EXPECT_EQ(LevelProxy(level).GetLevelType(), c.expected);
    }
}

TEST(LevelProxyTest, AnOverrideRebuildsTheMetadata) {
    auto level = std::make_shared<LevelDefinition>();
    level->ID = "A";
    LevelProxy proxy(level);
    proxy.Dispose();  // no loader: nothing to do
    EXPECT_FALSE(proxy.Metadata().GetFirstOrDefaultPickup().has_value());
    auto other = std::make_shared<LevelDefinition>();
    other->ID = "B";
    other->AddDefaultPickUp();
    // The override replaces the definition and also rebuilds the metadata from it. Otherwise the
    // ID would still read "A" and the pickup would be missing.
    proxy.SetOverride(other);
    EXPECT_EQ(proxy.LoadDefinition(), other);
    EXPECT_EQ(proxy.Metadata().ID, "B");
    // The metadata points to the same pickup list as the level, not to a copy.
    EXPECT_EQ(proxy.Metadata().Pickups, other->m_pickups);
    EXPECT_EQ(proxy.Metadata().GetFirstOrDefaultPickup()->Count, 500);
}

TEST(LevelProxyMetadataCollectionTest, FindsALevelByChapterOffset) {
    LevelProxyMetadataCollection collection;
    for (int i = 0; i < 30; ++i) {
        LevelDefinitionMetadata metadata;
        metadata.ID = "L" + std::to_string(i);
        collection.Metadata.push_back(metadata);
    }
    // Each entry is the flat index at which a chapter starts. Chapter 1 with offset 3 is 10 + 3,
    // so it gives L13.
    collection.ChapterIndexOffset = {0, 10, 25};
    EXPECT_EQ(collection.GetMetadata(2, 0).ID, "L25");
    EXPECT_EQ(collection.GetMetadata(1, 3).ID, "L13");
    // There are three offsets, so 2 is the last valid chapter. In the next check 25 + 5 is 30, one
    // past the last index of 29.
    EXPECT_THROW(collection.GetMetadata(3, 0), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(collection.GetMetadata(2, 5), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(LevelProxyMetadataCollection::GetAssetPath(), "ReferenceFiles/Levels/LevelMetadata");
}

}  // namespace
}  // namespace Brask::Tezra::Level
