// The tower slot randomizer: ring of fire and the floating budget, fixed towers, the per-run cache
// of chosen towers and the spawning order.
#include <gtest/gtest.h>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "game/level/TowerList.h"
#include "game/level/construction/Tower.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/level/tests/ConstructionTestSupport.h"
#include "game/tests/FakeRoom.h"
#include "player/config/TweakDataConfiguration.h"

namespace Brask::Tezra::Level::Testing {
namespace {

// Stands in for a room: it hands out the root object the test has filled with slots and notes each
// tower added, in order. It owns neither the root nor the towers.
class SlotRoom final : public Run::Testing::FakeRoom {
public:
    Engine::GameObject* root = nullptr;
    std::vector<Run::Tower*> added;
    Engine::GameObject* SceneObject() const override { return root; }
    void AddTower(Run::Tower* tower) override { added.push_back(tower); }
};

// Sets up one room, a short tower list and tower texts held in memory. Each test adds slots, runs
// a randomizer over room 0 and reads back which towers were chosen.
class TowerSlotRandomizerTest : public ConstructionTest {
protected:
    TowerSlotRandomizerTest() {
        Init("fixed:Towers/Fixed/Tower_Fixed.txt:Tower");
        for (const char* key : {"Towers/Floating/Tower_PI_F_FireRing", "Towers/Floating/F1", "Towers/Small/S1",
                                "Towers/Small/S2", "Towers/Small/S3", "Towers/Fixed/Tower_Fixed"}) {
            // Makes a tower text whose GUID is its own key, for example
            // {"m_GUID":"Towers/Small/S1"}, so a chosen tower can be recognised by its path. The
            // list entries below add .txt, which the keys leave out.
            resources->Add(key, std::string(R"({"m_GUID":")") + key + "\"}");
        }
        TowerList list;
        list.m_list = {Entry("Towers/Floating/F1.txt", TowerType::Floating),
                       Entry("Towers/Small/S1.txt", TowerType::Small), Entry("Towers/Small/S2.txt", TowerType::Small),
                       Entry("Towers/Small/S3.txt", TowerType::Small)};
        // Fixed seeds make the draws the same on every run. Randomizers made in one test share
        // this list, so a draw by one moves it on for the others.
        towerList =
            std::make_shared<TowerListManager>(false, RandomizeRunHelper::GenerateRandomsFromSeeds({11, 12}), list);
        sources.Resources = std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>(resources);
        sources.Paths = finder;
        sources.Tuning = tuning;
        room.root = Engine::GameObject::Create("Room 0");
        // The only room definition; AddSlot and the tests all use index 0.
        level.m_roomDefinitions->push_back(RoomDefinition());
        level.m_roomDefinitions->at(0).m_roomFilters.FloatingTowerTag = FloatingTowerTag::AllPigs;
    }

    static TowerListEntry Entry(const std::string& path, TowerType type) {
        TowerListEntry entry;
        entry.m_filePath = path;
        entry.m_type = type;
        return entry;
    }

    // Creates both halves of a slot: the scene object with its TowerSlot component and the entry
    // in the level definition. The name ties them together, so it must be the same in both. With
    // an empty GUID the randomizer picks a tower; a GUID such as "fixed" names one outright.
    TowerSlot* AddSlot(const std::string& name, TowerType type, float x, const std::string& guid = "") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetLocalPosition({x, 0.0f, 0.0f});
        auto* component = object->AddComponent<TowerSlot>();
        component->m_towerType = type;
        Slot slot;
        slot.m_name = name;
        slot.m_type = type;
        slot.m_towerGUID = guid;
        level.m_roomDefinitions->at(0).m_terrainSlots.m_slots.push_back(slot);
        return component;
    }

    // Lists the GUIDs in the order the randomizer will spawn them, so comparisons check order as
    // well as choice.
    std::vector<std::string> Chosen(TowerSlotRandomizer& randomizer) {
        std::vector<std::string> guids;
        for (const TowerSpawnData& record : randomizer.GetTowerToSpawnForRoom(0)) guids.push_back(record.Data->m_GUID);
        return guids;
    }

    // Randomizers made here get the same arguments; two of them differ only in what they have
    // cached and in how far the shared tower list has moved on.
    TowerSlotRandomizer Make() { return TowerSlotRandomizer(towerList, "Theme", {5}, sources); }

    std::shared_ptr<TextAssetLoader> resources = std::make_shared<TextAssetLoader>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tuning =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<TowerListManager> towerList;
    TowerAssetSources sources;
    SlotRoom room;
    LevelDefinition level;
    ChapterDefinition chapter;
    MinMax difficulty;
};

TEST_F(TowerSlotRandomizerTest, TheRingOfFireTakesTheFirstFloatingSlotAndTheBudgetLimitsTheRest) {
    level.m_roomDefinitions->at(0).m_roomFilters.RingOfFire = true;
    AddSlot("F_A", TowerType::Floating, 1.0f);
    AddSlot("F_B", TowerType::Floating, 2.0f);
    AddSlot("F_C", TowerType::Floating, 3.0f);
    TowerSlotRandomizer randomizer = Make();
    // The budget of 2 includes the ring: F_A takes the ring, F_B takes F1 and F_C is left empty.
    randomizer.RandomizeForRoom(room, 2, chapter, level, difficulty);
    const std::vector<std::string> expected = {"Towers/Floating/Tower_PI_F_FireRing", "Towers/Floating/F1"};
    EXPECT_EQ(Chosen(randomizer), expected);
    EXPECT_EQ(randomizer.GetTowerToSpawnForRoom(0)[0].Transform->GameObject()->Name(), "F_A");
    EXPECT_EQ(randomizer.GetTowerToSpawnForRoom(0)[1].Transform->GameObject()->Name(), "F_B");
}

TEST_F(TowerSlotRandomizerTest, RemovedFloatingTowersLeaveRandomSlotsEmptyButBuildFixedOnes) {
    tuning->RemoveFloatingTowers = true;
    AddSlot("F_A", TowerType::Floating, 1.0f);
    AddSlot("F_B", TowerType::Floating, 2.0f, "fixed");
    AddSlot("Missing", TowerType::Small, 3.0f);
    // Renames only the definition, so it points at an object the scene does not have. Such a slot
    // is skipped without raising.
    level.m_roomDefinitions->at(0).m_terrainSlots.m_slots.back().m_name = "NoSuchObject";
    TowerSlotRandomizer randomizer = Make();
    // The budget of 3 would cover both floating slots, so F_A stays empty because of the tuning
    // flag and not for want of budget.
    randomizer.RandomizeForRoom(room, 3, chapter, level, difficulty);
    EXPECT_EQ(Chosen(randomizer), std::vector<std::string>{"Towers/Fixed/Tower_Fixed"});
}

TEST_F(TowerSlotRandomizerTest, AReloadedRoomRepeatsItsCachedTowers) {
    for (int i = 0; i < 3; ++i) AddSlot("S" + std::to_string(i), TowerType::Small, float(i));
    TowerSlotRandomizer randomizer = Make();
    randomizer.RandomizeForRoom(room, 0, chapter, level, difficulty);
    const std::vector<std::string> first = Chosen(randomizer);
    ASSERT_EQ(first.size(), 3u);
    // Drops the towers waiting to spawn but must keep the cache, or the last check could not hold.
    randomizer.Clear();
    for (int i = 0; i < 1; ++i) towerList->GetTowerWithConditions(TowerType::Small, difficulty, {}, {}, 0);
    // The control: with no cache it draws again from the shared list and gets different towers.
    // Without it, a match at the end might only mean that the list had not moved.
    TowerSlotRandomizer uncached = Make();
    uncached.RandomizeForRoom(room, 0, chapter, level, difficulty);
    ASSERT_NE(Chosen(uncached), first);  // the tower list's draws have moved on
    randomizer.RandomizeForRoom(room, 0, chapter, level, difficulty);
    EXPECT_EQ(Chosen(randomizer), first);
}

TEST_F(TowerSlotRandomizerTest, TowersSpawnLowestXFirstEachAfterTheOneBeforeLoaded) {
    // Added in the opposite order to their x, so spawning in definition order would fail.
    AddSlot("Right", TowerType::Small, 40.0f, "fixed");
    AddSlot("Left", TowerType::Small, 10.0f, "fixed");
    TowerSlotRandomizer randomizer = Make();
    randomizer.RandomizeForRoom(room, 0, chapter, level, difficulty);
    randomizer.LoadTowersForRoom(room, false);
    // The leftmost tower is added to the room within the call, and the second waits until the
    // first has loaded.
    EXPECT_FALSE(randomizer.TowersLoaded());
    ASSERT_EQ(room.added.size(), 1u);
    EXPECT_EQ(room.added[0]->Transform()->Parent()->GameObject()->Name(), "Left");
    // Ends after 10 frames, so a tower that never loads fails the next check instead of looping
    // forever.
    for (int i = 0; i < 10 && !randomizer.TowersLoaded(); ++i) Frames(1);
    EXPECT_TRUE(randomizer.TowersLoaded());
    ASSERT_EQ(room.added.size(), 2u);
    EXPECT_EQ(room.added[1]->Transform()->Parent()->GameObject()->Name(), "Right");
    randomizer.EnableTowerPhysicsForRoom(0);
}

TEST(TowerSlotTest, SlotSizesFollowTheType) {
    Engine::EngineLoop loop;
    auto* slot = Engine::GameObject::Create("Slot")->AddComponent<TowerSlot>();
    slot->m_towerType = TowerType::Large;
    EXPECT_EQ(slot->GetSlotSize(), Engine::Vector2(28.5f, 50.0f));
    slot->m_towerType = TowerType::NoTower;
    // A slot for no tower has zero size.
    EXPECT_EQ(slot->GetSlotSize(), Engine::Vector2());
    // The split is at one half, and 0.5 itself falls on the AllPigs side.
    EXPECT_EQ(TowerSlotRandomizer::FloatingTagForSample(0.49), FloatingTowerTag::NoPigs);
    EXPECT_EQ(TowerSlotRandomizer::FloatingTagForSample(0.5), FloatingTowerTag::AllPigs);
}

}  // namespace
}  // namespace Brask::Tezra::Level::Testing
