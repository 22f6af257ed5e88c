/*
 * Exercises the choice of towers from a catalogue, from parsing the list to filtering by type,
 * difficulty and tags and drawing one at random. Listing functions return exactly what fits the
 * conditions, while GetTowerWithConditions widens the difficulty range when nothing does and
 * returns an empty path if that fails too. Random picks share a seeded generator, so the order and
 * number of draws decide the later results. The last test covers how a slot's tag filters combine
 * with those of its room.
 */
#include <gtest/gtest.h>

#include "game/level/TowerList.h"
#include "game/level/tests/LevelTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {
namespace {

TowerListEntry Entry(const std::string& path, TowerType type, int32_t difficulty, std::vector<std::string> tags = {}) {
    TowerListEntry entry;
    entry.m_filePath = path;
    entry.m_type = type;
    entry.m_difficulty = difficulty;
    entry.m_tags = std::move(tags);
    return entry;
}

// Builds a manager over the given entries with a single generator made from `seed`, so a test can
// repeat its sequence.
TowerListManager Manager(std::vector<TowerListEntry> entries, int32_t seed = 5, bool unique = false) {
    TowerList list;
    list.m_list = std::move(entries);
    return TowerListManager(unique, RandomizeRunHelper::GenerateRandomsFromSeeds({seed}), std::move(list));
}

TEST(TowerListTest, ReadsTheCatalogue) {
    TowerList list = TowerListManager::ParseTowerList(
        R"({"m_list":[{"m_filePath":"Towers/Small/A.txt","m_type":0,"m_chapters":[1],"m_difficulty":2,"m_tags":["x"]},
                      {"m_filePath":"Towers/Floating/F.txt","m_type":3,"m_tags":null}],"other":1})");
    ASSERT_EQ(list.m_list.size(), 2u);
    EXPECT_EQ(list.m_list[0].m_difficulty, 2);
    EXPECT_EQ(list.m_list[1].m_type, TowerType::Floating);
    EXPECT_TRUE(list.m_list[1].m_tags.empty());
    // The floating entry sorts first although its type number is the higher one, 3 against 0.
    EXPECT_LT(list.m_list[1].Compare(list.m_list[0]), 0);

    Testing::TextAssetLoader loader;
    loader.Add("ReferenceFiles/TowerList", R"({"m_list":[{"m_filePath":"T.txt"}]})");
    TowerListManager manager(false, {}, TowerListManager::TowerListPath, &loader);
    // An entry with only a path counts as a Small tower of difficulty 0, so the range 0 to 0 finds
    // it. Listing draws nothing, which is why no generators are needed.
    EXPECT_EQ(manager.GetTowerListWithCondition(TowerType::Small, MinMax(0, 0), {}, {}).size(), 1u);
    // The loader has no asset under this path, and a missing catalogue is an error, not an empty
    // list.
    EXPECT_THROW(TowerListManager(false, {}, TowerListManager::StaticTowerListPath, &loader),
                 Runtime::InvalidOperationException);
    EXPECT_THROW(TowerListManager::ParseTowerList(R"({"m_list":[{"m_difficulty":"x"}]})"), Runtime::Exception);
}

// Shows the range growing in both directions: 3 to 4 reaches up to a tower of grade 5, and 2 to 2
// reaches down to grade 0. The plain listing with a range that misses the tower stays empty.
TEST(TowerListTest, WidensTheDifficultyStepByStep) {
    // The Medium tower has a fitting difficulty of 4, but the type is never relaxed, so the Small
    // tower of grade 5 wins.
    TowerListManager hard = Manager({Entry("Hard", TowerType::Small, 5), Entry("Medium", TowerType::Medium, 4)});
    EXPECT_EQ(hard.GetTowerWithConditions(TowerType::Small, MinMax(3, 4), {}, {}, 0), "Hard");
    EXPECT_TRUE(hard.GetTowerListWithCondition(TowerType::Small, MinMax(3, 4), {}, {}).empty());

    TowerListManager easy = Manager({Entry("Easy", TowerType::Small, 0)});
    EXPECT_TRUE(easy.GetTowerListWithCondition(TowerType::Small, MinMax(1, 3), {}, {}).empty());
    EXPECT_EQ(easy.GetTowerWithConditions(TowerType::Small, MinMax(2, 2), {}, {}, 0), "Easy");
    // Five steps never reach a tower of another type or past grade 5.
    EXPECT_EQ(easy.GetTowerWithConditions(TowerType::Large, MinMax(2, 2), {}, {}, 0), "");
    TowerListManager beyond = Manager({Entry("Six", TowerType::Small, 6)});
    EXPECT_EQ(beyond.GetTowerWithConditions(TowerType::Small, MinMax(0, 5), {}, {}, 0), "");
}

// Required tags must all be present, and a repeated one changes nothing. For exclusion a single
// match is enough to reject the tower.
TEST(TowerListTest, TagTests) {
    const TowerListEntry untagged = Entry("U", TowerType::Small, 0);
    const TowerListEntry tagged = Entry("T", TowerType::Small, 0, {"A", "B"});
    EXPECT_TRUE(TowerListManager::ContainsTags(untagged, {}));
    EXPECT_FALSE(TowerListManager::ContainsTags(untagged, {"A"}));
    EXPECT_TRUE(TowerListManager::ContainsTags(tagged, {"A", "B", "A"}));
    EXPECT_FALSE(TowerListManager::ContainsTags(tagged, {"A", "C"}));
    EXPECT_TRUE(TowerListManager::ExcludesTags(untagged, {"A"}));
    EXPECT_FALSE(TowerListManager::ExcludesTags(tagged, {"C", "B"}));
    EXPECT_TRUE(TowerListManager::ExcludesTags(tagged, {"C"}));
}

// Two floating towers differ in their NoPigs tag, and a ground tower must never appear. Their
// difficulties of 5 and 0 play no part.
TEST(TowerListTest, FloatingTowersFollowThePigTag) {
    TowerListManager manager = Manager({Entry("Empty", TowerType::Floating, 5, {"NoPigs"}),
                                        Entry("Full", TowerType::Floating, 0), Entry("Ground", TowerType::Small, 0)});
    auto paths = [&](FloatingTowerTag filter, FloatingTowerTag random) {
        std::vector<std::string> result;
        for (const auto& entry : manager.GetFloatingTowerListWithCondition(1, 0, filter, random)) {
            result.push_back(entry.m_filePath);
        }
        return result;
    };
    using Tag = FloatingTowerTag;
    // A definite filter decides alone, and the second tag is ignored. It counts only when the
    // filter is Random, and if it is Random as well, the result is the same as for AllPigs.
    EXPECT_EQ(paths(Tag::AllPigs, Tag::NoPigs), std::vector<std::string>{"Full"});
    EXPECT_EQ(paths(Tag::NoPigs, Tag::AllPigs), std::vector<std::string>{"Empty"});
    EXPECT_EQ(paths(Tag::Random, Tag::NoPigs), std::vector<std::string>{"Empty"});
    EXPECT_EQ(paths(Tag::Random, Tag::Random), std::vector<std::string>{"Full"});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(manager.GetFloatingTowerWithConditions(1, i, Tag::AllPigs, Tag::NoPigs), "Full");
}

TEST(TowerListTest, PicksDrawFromTheRoomsGeneratorOnlyWhenThereIsAChoice) {
    std::vector<TowerListEntry> entries;
    for (int i = 0; i < 7; ++i) entries.push_back(Entry("T" + std::to_string(i), TowerType::Small, 0));
    // Uniqueness is on, yet each expected pick is drawn from all seven towers: a tower that was
    // used does not shrink the range of the next draw.
    TowerListManager manager = Manager(entries, 99, true);
    // A second generator with the same seed predicts the picks, which works only while both make
    // the same calls in the same order.
    Commons::System::SystemRandom reference(99);
    std::vector<std::string> expected;
    for (int room = 0; room < 3; ++room) expected.push_back("T" + std::to_string(reference.Next(0, 7)));

    std::vector<std::string> picked;
    // Three rooms share the run's one generator; an empty match between them draws nothing.
    picked.push_back(manager.GetTowerWithConditions(TowerType::Small, MinMax(0, 0), {}, {}, 0));
    // No Medium tower exists at any difficulty, so this returns an empty path. A draw here would
    // shift the sequence and change the picks that follow.
    EXPECT_EQ(manager.GetTowerWithConditions(TowerType::Medium, MinMax(0, 0), {}, {}, 1), "");
    picked.push_back(manager.GetTowerWithConditions(TowerType::Small, MinMax(0, 0), {}, {}, 1));
    picked.push_back(manager.GetTowerWithConditions(TowerType::Small, MinMax(0, 0), {}, {}, 2));
    EXPECT_EQ(picked, expected);
    // Three successful picks are recorded; the empty result in between is not.
    EXPECT_EQ(manager.UsedTowers().m_list.size(), 3u);
}

// A slot's own list takes the place of the room's list of the same kind, and tags the slot names
// on one side are removed from the room's list on the other.
TEST(SlotFiltersTest, MergesTheSlotsFiltersWithTheRooms) {
    RoomDefinition room;
    room.m_roomFilters.Tags = std::vector<std::string>{"B"};
    room.m_roomFilters.ExcludedTags = std::vector<std::string>{"A"};
    Slot slot;
    slot.m_tagFilter = {"A"};
    SlotFilters filters(room, slot);
    // The slot wants A, so the room's B is dropped and A also leaves the room's exclusions, which
    // leaves them empty.
    EXPECT_EQ(filters.Tags, std::vector<std::string>{"A"});
    EXPECT_TRUE(filters.ExcludeTags.empty());

    Slot excluding;
    excluding.m_excludedTagFilter = {"B"};
    SlotFilters reduced(room, excluding);
    // The reverse case: the slot excludes B, which removes it from the room's wanted tags and
    // replaces the room's exclusion of A.
    EXPECT_TRUE(reduced.Tags.empty());
    EXPECT_EQ(reduced.ExcludeTags, std::vector<std::string>{"B"});

    // The braces matter, because with parentheses this line would declare a function instead of an
    // object.
    SlotFilters none{RoomDefinition(), Slot()};
    EXPECT_TRUE(none.Tags.empty());
    EXPECT_TRUE(none.ExcludeTags.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Level
