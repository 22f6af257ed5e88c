// The room loader and the slot filling: which pig slots are filled, the golden pig booster, the
// events of one room's construction, TNT rules, the tower list path, difficulty lowering, the
// floating budget, the room roots and a room that never appears.
#include <gtest/gtest.h>

#include "game/objects/pigs/Pig.h"

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/Time.h"
#include "game/birds/RunConfig.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/LevelOverrides.h"
#include "game/level/PigSlots.h"
#include "game/level/construction/RoomLoader.h"
#include "game/level/construction/SlotFilling.h"
#include "game/level/construction/Slots.h"
#include "game/level/construction/Tower.h"
#include "game/level/tests/ConstructionTestSupport.h"
#include "game/objects/pigs/WeightedPigList.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/run/RunProgress.h"
#include "game/tests/FakeRoom.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level::Testing {
namespace {

// A pig component of the given kind.
inline Run::Pig* RoomLoaderTestsAddPigOfType(Engine::GameObject* object, Run::PigType type) {
    switch (type) {
        case Run::PigType::Golden:
            return object->AddComponent<Run::GoldenPig>();
        case Run::PigType::Boss:
            return object->AddComponent<Run::BossPig>();
        // Every kind other than Golden and Boss ends up as a Grubling.
        default:
            return object->AddComponent<Run::Grubling>();
    }
}

using GameStates::PigSlotAndIdPair;

// Room double that keeps what the loader adds to it. `root` must be set before use, because
// `Transform` goes through it without a null check.
class LoaderRoom final : public Run::Testing::FakeRoom {
public:
    Engine::GameObject* root = nullptr;
    std::vector<Run::Pig*> pigs;
    std::vector<Run::Tower*> towers;
    int32_t tnt = 0;
    Engine::GameObject* SceneObject() const override { return root; }
    Engine::Transform* Transform() const override { return root->Transform(); }
    const std::vector<Run::Pig*>& Pigs() const override { return pigs; }
    void AddPig(Run::Pig* pig) override { pigs.push_back(pig); }
    void AddTower(Run::Tower* tower) override { towers.push_back(tower); }
    // Only the number of blocks is kept, not the blocks.
    void AddTntBlock(Run::TNTBlock*) override { ++tnt; }
};

// Keeps the two help flags that the loader passes on to the run, so that a test can read them
// back.
class LoaderRun final : public Run::Testing::FakeRun {
public:
    bool usingFewer = false;
    bool usingEasier = false;
    void SetIsUsingFewerFloatingTowers(bool value) override { usingFewer = value; }
    void SetIsUsingEasierTowers(bool value) override { usingEasier = value; }
};

// Returns tasks that are already complete, so the terrain adds no waiting of its own. The room
// itself comes from the `FindLoadedRoom` service.
class ImmediateTerrain final : public ILevelTerrainLoader {
public:
    Runtime::Task<> LoadAsync(std::string) override { return Runtime::CompletedTask(); }
    Runtime::Task<> UnloadAsync(std::string) override { return Runtime::CompletedTask(); }
    Runtime::Task<> UnloadTerrainBundlesAsync() override { return Runtime::CompletedTask(); }
};

// Gives the same list for any path. With a single element in it, a weighted draw can only yield
// "pig", so the tests know the slot pigs whatever the seed is.
class PigLists final : public Objects::IWeightedPigsListLoader {
public:
    std::shared_ptr<const Objects::WeightedListData> Load(const std::string&) override {
        auto list = std::make_shared<Objects::WeightedListData>();
        Objects::WeightedPigListElement element;
        element.m_GUID = "pig";
        element.m_weight = 1;
        element.m_size = 15;
        list->m_contents.push_back(element);
        return list;
    }
};

class Boosters final : public Saga::IBoosterProvider {
public:
    bool golden = false;
    // The flag switches the golden pig booster alone; any other booster is unavailable in both
    // states.
    bool IsAvailable(Saga::Booster booster) override { return booster == Saga::Booster::GoldenPig && golden; }
    bool HasAccessToFeature() override { return true; }
    std::vector<Saga::Booster> GetAvailableBoosters() override {
        return golden ? std::vector<Saga::Booster>{Saga::Booster::GoldenPig} : std::vector<Saga::Booster>{};
    }
    std::vector<Saga::Booster> GetAllBoosters() override { return {Saga::Booster::GoldenPig}; }
};

Engine::GameObject* SlotObject(Engine::Transform* parent, const std::string& name, bool always = false) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent, false);
    object->AddComponent<PigSlot>()->m_alwaysHasPig = always;
    return object;
}

TEST(PigSlotFillingTest, EveryTowerGetsOnePigAndEveryAlwaysSlotOneBeyondTheRequest) {
    Engine::EngineLoop loop;
    Engine::GameObject* first = Engine::GameObject::Create("First");
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    // The third slot of this tower is its always slot. The test later reaches the same slot by
    // index 2 to clear the mark.
    for (int i = 0; i < 4; ++i) SlotObject(first->Transform(), "A" + std::to_string(i), i == 2);
    for (int i = 0; i < 4; ++i) SlotObject(second->Transform(), "B" + std::to_string(i));
    TowerSpawnData one;
    one.Transform = first->Transform();
    TowerSpawnData two;
    two.Transform = second->Transform();
    RandomizePigSlots slots({3}, {4}, nullptr);
    struct Case {
        std::vector<TowerSpawnData> towers;
        int32_t requested;
        size_t chosen;
    };
    // The first row shows that the result can exceed the request: 1 is asked for and 2 are chosen.
    // In the second row the 3 guaranteed slots count towards the 5, which leaves 2 to draw. In the
    // last row the two towers have only 8 slots, so 99 is cut to 8.
    const Case cases[] = {
        {{one}, 1, 2},       // the always slot and the one guaranteed slot
        {{one, two}, 5, 5},  // 3 guaranteed (2 + 1 always), 2 of the pooled 5
        {{one, two}, 0, 0},  // nothing requested: no slots at all
        {{one, two}, 99, 8},
    };
    // Only the number is compared, because which of the pooled slots are taken is left to the
    // draw.
    for (const Case& c : cases) EXPECT_EQ(slots.GetPigSlotsToBeFilled(c.towers, c.requested).size(), c.chosen);
    std::vector<GameStates::PigTowerPair> chosen = slots.GetPigSlotsToBeFilled({one}, 1);
    EXPECT_TRUE(std::any_of(chosen.begin(), chosen.end(), [](const auto& p) { return p.PigSlot->m_alwaysHasPig; }));

    // Two towers without always slots and 6 pooled slots: 2 guaranteed plus 3 from the pool.
    first->GetComponentsInChildren<PigSlot>()[2]->m_alwaysHasPig = false;
    EXPECT_EQ(slots.GetPigSlotsToBeFilled({one, two}, 5).size(), 5u);
    TowerSpawnData noPigs = two;
    // Takes the second tower out completely, both its guaranteed pig and its pooled slots. Only
    // the 4 slots of the first tower remain for a request of 5.
    noPigs.NoPigs = true;
    EXPECT_EQ(slots.GetPigSlotsToBeFilled({one, noPigs}, 5).size(), 4u);
}

TEST(PigSlotFillingTest, TheBoosterGoldenPigReplacesTheFirstPairUnlessOneIsGolden) {
    // Made-up addresses are enough here, because the slots are only passed along and compared and
    // are not dereferenced.
    PigSlot* a = reinterpret_cast<PigSlot*>(0x10);
    PigSlot* b = reinterpret_cast<PigSlot*>(0x20);
    // The first pair is removed and its slot goes to a golden pair added at the end: (x, a), (y,
    // b) becomes (y, b), (golden, a). The slots in use stay the same, but their order changes.
    auto forced = RandomizedLevelLoader::GetUpdatedListWithForcedGoldenPig({{"x", a}, {"y", b}});
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(forced[0].ID, "y");
    EXPECT_EQ(forced[1].ID, RandomizedLevelLoader::kSmallGoldenPigGuid);
    EXPECT_EQ(forced[1].Slot, a);
    // The second pair already has the ID of a golden pig, so nothing is replaced and "x" stays in
    // front.
    auto kept =
        RandomizedLevelLoader::GetUpdatedListWithForcedGoldenPig({{"x", a}, {"0e9b47c4431f00b45913b4eed542fe88", b}});
    EXPECT_EQ(kept[0].ID, "x");
    // Without pairs there is no slot to hand over, so no golden pig is added.
    EXPECT_TRUE(RandomizedLevelLoader::GetUpdatedListWithForcedGoldenPig({}).empty());
}

TEST(RoomLoaderRulesTest, TowerListPathDifficultyLowering) {
    auto battle = std::make_shared<GameStates::StartEventRunInfo>();
    // Battle and ScoreEvent use the static tower list. Streak, a plain run info that is no event,
    // and a null pointer all use the ordinary one.
    battle->EventType = Run::EventRunType::Battle;
    EXPECT_EQ(RandomizedLevelLoader::GetTowerListPath(battle.get()), std::string("ReferenceFiles/TowerListStatic.txt"));
    battle->EventType = Run::EventRunType::ScoreEvent;
    EXPECT_EQ(RandomizedLevelLoader::GetTowerListPath(battle.get()), std::string("ReferenceFiles/TowerListStatic.txt"));
    battle->EventType = Run::EventRunType::Streak;
    EXPECT_EQ(RandomizedLevelLoader::GetTowerListPath(battle.get()), std::string("ReferenceFiles/TowerList.txt"));
    Run::StartRunInfo plain;
    EXPECT_EQ(RandomizedLevelLoader::GetTowerListPath(&plain), std::string("ReferenceFiles/TowerList.txt"));
    EXPECT_EQ(RandomizedLevelLoader::GetTowerListPath(nullptr), std::string("ReferenceFiles/TowerList.txt"));
    struct Case {
        MinMax in, out;
    };
    // Each bound drops by one but stops at 1, and a bound that is already 0 stays there: {3, 5}
    // becomes {2, 4}, {1, 1} is unchanged, and {0, 3} becomes {0, 2}.
    const Case cases[] = {{{0, 3}, {0, 2}}, {{1, 1}, {1, 1}}, {{3, 5}, {2, 4}}};
    for (const Case& c : cases) {
        MinMax lowered = RandomizedLevelLoader::LowerDifficulty(c.in, 1);
        EXPECT_EQ(lowered.Min, c.out.Min);
        EXPECT_EQ(lowered.Max, c.out.Max);
    }
}

TEST(RoomLoaderRulesTest, TheFloatingBudgetFallsBackAndIsAdjusted) {
    struct Case {
        int32_t room, level, chapter;
        bool fewer, extra;
        int32_t budget;
    };
    // The room's value is used first, then the level's, then the chapter's, with -1 meaning not
    // set. A 0 is a real value: in the first row the room's 0 beats the level's 5. In the third
    // row the level's 2 is lowered to 1, and in the last the room's 2 plus 3 gives 5.
    const Case cases[] = {
        {0, 5, 5, true, true, 3},      // fewer leaves 0 alone, extra adds 3
        {-1, -1, 4, false, false, 4},  // both -1: the chapter's
        {-1, 2, 4, true, false, 1},
        {2, 7, 7, false, true, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomizedLevelLoader::FloatingTowerBudget(c.room, c.level, c.chapter, c.fewer, c.extra), c.budget);
    }
}

// Sets up a chapter, a level of two equal rooms and the loader's services. Tests change `tuning`,
// `config` or `boosters` first, then call `MakeLoader` and `LoadFirstRoom`, and only then load
// towers and spawn content.
class RoomLoaderTest : public ConstructionTest {
protected:
    RoomLoaderTest() {
        // Each line gives an ID, a path and a kind. Two IDs lead to Pigs/Gold.json, and both are
        // listed as Grubling; what makes that pig golden is the component that `MakePig` puts on
        // the prefab.
        Init(
            "plank:Blocks/Plank.json:Wood\npig:Pigs/Pig.json:Grubling\n"
            "gold:Pigs/Gold.json:Grubling\n4baab8aae825a4807936383fcfd3880e:Pigs/Gold.json:Grubling\n"
            "057a39abe90060c4c9fd7cfff4506f94:Boxes/TNT.json:Explosives\n"
            "c731b685dec4fe843b9182e41ece01e4:Boxes/Empty.json:Explosives\n"
            "t1:Towers/Small/Tower_S_1.txt:Tower");
        prefabs->MakeBlock("Blocks/Plank.json", "Plank");
        MakePig("Pigs/Pig.json", "Pig", Run::PigType::Grubling);
        MakePig("Pigs/Gold.json", "GoldenPig", Run::PigType::Golden);
        prefabs->MakeBlock("Boxes/TNT.json", "TNT")->AddComponent<Run::TNTBlock>();
        prefabs->MakeBlock("Boxes/Empty.json", "Empty");
        // An EXPECT and not an ASSERT, because the fatal macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(pool->LoadPersistentResourcesTask().IsCompletedSuccessfully());
        // The list is empty, so the tower in these tests comes from the GUID on the room's slot
        // and not from a draw. The resource keys have no extension, although the paths in the
        // table above end in .txt.
        resources->Add("ReferenceFiles/TowerList", R"({"m_list":[]})");
        // The tests count on the contents of this tower: two planks give two block events, two pig
        // slots and one fixed golden pig give three pigs, and the single TNT slot limits a room to
        // one TNT block.
        resources->Add("Towers/Small/Tower_S_1", R"({"m_GUID":"t1",
            "m_blocks":[{"m_GUID":"plank","m_position":{"x":0,"y":0,"z":0}},
                        {"m_GUID":"plank","m_position":{"x":0,"y":2,"z":0}}],
            "m_pigSlots":[{"m_name":"PigSlot","m_position":{"x":0,"y":3,"z":0}},
                          {"m_name":"PigSlot2","m_position":{"x":0,"y":4,"z":0}}],
            "m_pigsData":[{"m_GUID":"gold","m_position":{"x":1,"y":1,"z":0},
                           "m_connectedBlockPosition":{"x":10000,"y":0,"z":0}}],
            "m_tntSlots":[{"m_name":"TNTSlot","m_position":{"x":2,"y":0,"z":0}}]})");
        // The test of the harder chapter start sets its threshold to this same number.
        chapter->ChapterNumber = 3;
        chapter->PigList = "Pigs";
        auto level = std::make_shared<LevelDefinition>();
        level->ID = "Level001";
        RoomDefinition room;
        room.m_terrain = "Terrain_1";
        // Equal to the number of pig slots in the tower, so both slots are filled and the draw has
        // nothing to leave out.
        room.m_numOfPig = 2;
        room.m_numOfTNT = 1;
        Slot slot;
        // The same name as the slot object created under each room root below.
        slot.m_name = "TowerSlot";
        slot.m_towerGUID = "t1";
        room.m_terrainSlots.m_slots.push_back(slot);
        // Pushed twice to give the level two equal rooms, one for each entry in `rooms`.
        level->m_roomDefinitions->push_back(room);
        level->m_roomDefinitions->push_back(room);
        levelDefinition = level;
        for (LoaderRoom* r : {&rooms[0], &rooms[1]}) {
            // Carries the name that the room definition gives as its terrain.
            r->root = Engine::GameObject::Create("Terrain_1");
            Engine::GameObject* towerSlot = Engine::GameObject::Create("TowerSlot");
            towerSlot->Transform()->SetParent(r->root->Transform(), false);
            towerSlot->AddComponent<TowerSlot>();
        }
        services.Towers.Resources = resources;
        services.Towers.Paths = finder;
        services.Towers.Tuning = tuning;
        services.PigLists = std::make_shared<PigLists>();
        services.Terrain = std::make_shared<ImmediateTerrain>();
        services.Prefabs = prefabs;
        services.Boosters = boosters;
        services.Events = bus;
        // Hands out `rooms[0]` and then `rooms[1]`, whatever name is asked for, and null after
        // that or when `roomsAppear` is off. The counter belongs to the fixture, so a second
        // loader in the same test receives the second room.
        services.FindLoadedRoom = [this](const std::string&) -> Run::IRoom* {
            if (!roomsAppear || nextRoom >= 2) return nullptr;
            return &rooms[nextRoom++];
        };
        // A constant in place of a random draw keeps the result repeatable.
        services.GachaDraw = [] { return 0.0f; };
        Record<PigConstructionStartedEventArgs>("pigs-started");
        Record<PigSpawnedEventArgs>("pig");
        Record<ConstructionCompletedEventArgs>("completed");
        // A second handler for the same event: the one above notes the time, this one keeps the
        // counts and the pig.
        bus->RegisterHandler<PigSpawnedEventArgs>(
            std::function<void(const PigSpawnedEventArgs&)>([this](const PigSpawnedEventArgs& e) {
                spawned.push_back({e.Count, e.RealPigCount});
                spawnedPigs.push_back(e.Pig);
            }));
    }

    // Makes a prefab with a body and health and adds the pig component last, once the others are
    // on the object.
    void MakePig(const std::string& path, const std::string& name, Run::PigType type) {
        Engine::GameObject* pig = prefabs->Make(path, name);
        pig->AddComponent<Engine::Rigidbody2D>();
        pig->AddComponent<Run::Destructible>()->m_maxHealth = 10.0f;
        RoomLoaderTestsAddPigOfType(pig, type);
    }

    template <class T>
    void Record(std::string name) {
        bus->RegisterHandler<T>(std::function<void(const T&)>([this, name](const T&) {
            // Writes name@frame/hundredths of a second; a pig at frame 12 and 0.24 s becomes
            // "pig@12/24". Adding 0.5 rounds to the nearest hundredth, since the cast alone would
            // turn 0.0999 s into 9 and not 10.
            events.push_back(name + "@" + std::to_string(Engine::Time::FrameCount()) + "/" +
                             std::to_string(static_cast<int>(Engine::Time::TimeSinceLevelLoad() * 100.0f + 0.5f)));
        }));
    }

    // Builds a fresh run info with a fixed seed each time, so two loaders in one test start from
    // equal input.
    std::unique_ptr<RandomizedLevelLoader> MakeLoader() {
        auto info = std::make_shared<Run::StartRunInfo>();
        info->ChapterSettings = chapter;
        info->RandomizationSeeds = {Run::RunSeed(7)};
        return std::make_unique<RandomizedLevelLoader>(info, config, services);
    }

    // Runs the load for at most five frames and returns the room given to the callback, or null if
    // it was not called. The callback writes to a local variable, so the load has to finish before
    // this function returns.
    Run::IRoom* LoadFirstRoom(RandomizedLevelLoader& loader) {
        Run::IRoom* loaded = nullptr;
        Engine::GameObject* runObject = Engine::GameObject::Create("Run");
        Runtime::Task<void> load = loader.Load(&run, runObject->Transform(), chapter, levelDefinition,
                                               [&loaded](Run::IRoom* room) { loaded = room; });
        for (int i = 0; i < 5 && !load.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(load.IsCompletedSuccessfully());
        return loaded;
    }

    std::shared_ptr<TextAssetLoader> resources = std::make_shared<TextAssetLoader>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tuning =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>();
    std::shared_ptr<ChapterDefinition> chapter = std::make_shared<ChapterDefinition>();
    std::shared_ptr<const LevelDefinition> levelDefinition;
    std::shared_ptr<Run::RunConfig> config = std::make_shared<Run::RunConfig>();
    RoomLoaderServices services;
    LoaderRun run;
    LoaderRoom rooms[2];
    int nextRoom = 0;
    bool roomsAppear = true;
    std::vector<std::pair<int32_t, int32_t>> spawned;
    std::vector<Run::Pig*> spawnedPigs;
};

TEST_F(RoomLoaderTest, OneRoomSendsItsConstructionEventsInOrder) {
    auto loader = MakeLoader();
    Run::IRoom* room = LoadFirstRoom(*loader);
    ASSERT_EQ(room, &rooms[0]);
    // The root of the room at index 0 is called "Room 1".
    EXPECT_EQ(rooms[0].root->Transform()->Parent()->GameObject()->Name(), "Room 1");
    loader->LoadTowersAsync(*room, false);
    for (int i = 0; i < 20 && !loader->TowersLoaded(); ++i) Frames(1);
    ASSERT_TRUE(loader->TowersLoaded());
    // Passed by reference. The loader clears it during the call, so the caller sees at once that
    // it has been used up.
    bool gacha = true;
    // Read before spawning starts, so that the start of the pigs can be tied to exactly the next
    // frame.
    const int32_t spawnFrame = Engine::Time::FrameCount();
    loader->SpawnContent(*room, 0, *levelDefinition, gacha);
    EXPECT_FALSE(gacha);
    for (int i = 0; i < 100 && !loader->ContentSpawned(); ++i) Frames(1);
    ASSERT_TRUE(loader->ContentSpawned());
    loader->EnablePhysics(*room);

    // Two blocks, then the pigs: two slot pigs and the tower's golden pig, 0.1 s apart.
    ASSERT_EQ(events.size(), 2u + 1u + 3u + 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(events[0].rfind("block:", 0), 0u);
    EXPECT_EQ(events[1].rfind("block:", 0), 0u);
    EXPECT_EQ(events[2].rfind("pigs-started@" + std::to_string(spawnFrame + 1), 0), 0u) << events[2];
    // Takes the number behind the slash, the time in hundredths of a second.
    auto centis = [](const std::string& e) { return std::stoi(e.substr(e.find('/') + 1)); };
    // 0.1 s of game time, to the next frame of 0.02 s.
    for (int i : {4, 5}) {
        // Events 3, 4 and 5 are the three pigs, so the two passes measure the two gaps between
        // them.
        EXPECT_GE(centis(events[i]) - centis(events[i - 1]), 10);
        EXPECT_LE(centis(events[i]) - centis(events[i - 1]), 12);
    }
    EXPECT_EQ(events[6].rfind("completed", 0), 0u);
    // Each pair is `Count` and `RealPigCount`. The golden pig comes last and raises only the first
    // number, hence {3, 2}.
    const std::vector<std::pair<int32_t, int32_t>> counts = {{1, 1}, {2, 2}, {3, 2}};
    EXPECT_EQ(spawned, counts);
    EXPECT_EQ(rooms[0].pigs.size(), 3u);
    EXPECT_EQ(spawnedPigs, rooms[0].pigs);  // each event carries the pig it announces
    EXPECT_EQ(rooms[0].towers.size(), 1u);
    EXPECT_EQ(rooms[0].tnt, 1);
    // Holds the two slot pigs only. The golden pig fixed in the tower is in the room's list of
    // three but not in this one.
    EXPECT_EQ(loader->PigsSpawnedInLevel().size(), 2u);
}

TEST_F(RoomLoaderTest, TheBoosterTurnsOneSlotPigOfRoomZeroGoldenAndNoMoreOnceOneIsGolden) {
    boosters->golden = true;
    auto loader = MakeLoader();
    Run::IRoom* room = LoadFirstRoom(*loader);
    loader->LoadTowersAsync(*room, true);
    Frames(2);
    bool gacha = false;
    loader->SpawnContent(*room, 0, *levelDefinition, gacha);
    for (int i = 0; i < 100 && !loader->ContentSpawned(); ++i) Frames(1);
    // The booster turns one slot pig golden; the tower's fixed golden pig is not among the pairs.
    ASSERT_EQ(loader->PigsSpawnedInLevel().size(), 2u);
    // At index 1 because the golden pair is added at the end, after the replaced first pair has
    // been taken out.
    EXPECT_EQ(loader->PigsSpawnedInLevel()[1].ID, RandomizedLevelLoader::kSmallGoldenPigGuid);
    // Feeding the result back in changes nothing, because one of its pairs is golden now.
    auto again = RandomizedLevelLoader::GetUpdatedListWithForcedGoldenPig(loader->PigsSpawnedInLevel());
    EXPECT_EQ(again[0].ID, loader->PigsSpawnedInLevel()[0].ID);
}

TEST_F(RoomLoaderTest, ANeverCompletedLevelAtTheHarderChapterGetsNoTnt) {
    // Equal to the fixture's chapter number, so the threshold is already met at this chapter and
    // not only above it.
    tuning->HarderFirstTimeExperienceChapterStart = 3;
    // Extra TNT that must not get through while the level has not been completed; the same value
    // counts in the second half of the test.
    config->NumberOfExtraTNTFromFailedRunAttemps = 2;
    auto loader = MakeLoader();
    Run::IRoom* room = LoadFirstRoom(*loader);
    loader->LoadTowersAsync(*room, true);
    Frames(2);
    bool gacha = false;
    loader->SpawnContent(*room, 1, *levelDefinition, gacha);
    EXPECT_EQ(rooms[0].tnt, 0);

    // Completed before: 1 + 2 + the room's 1, in the tower's one TNT slot.
    config->HasCompletedLevel = true;
    // The fixture's room counter has moved on, so this loader gets `rooms[1]`, whose TNT count is
    // still zero.
    auto second = MakeLoader();
    Run::IRoom* other = LoadFirstRoom(*second);
    ASSERT_EQ(other, &rooms[1]);
    second->LoadTowersAsync(*other, true);
    Frames(2);
    second->SpawnContent(*other, 1, *levelDefinition, gacha);
    // The sum asks for 4, but one slot can take only one block. No frame has run since
    // `SpawnContent`, so TNT is placed within that call and not spread over later frames.
    EXPECT_EQ(rooms[1].tnt, 1);
}

TEST_F(RoomLoaderTest, ATntBoxThatCannotBeLoadedIsLoggedAndTheOtherSlotsStillGetTheirBoxes) {
    // Created before the failure happens, so that the logged error counts as expected and does not
    // fail the test.
    TestSupport::ExpectLoggedErrors expected("Box asset was not loaded!");
    // Only the TNT template is removed. The empty box can still be built, which lets the test tell
    // a failed slot from a filled one.
    prefabs->templates.erase("Boxes/TNT.json");
    Engine::Transform* root = rooms[0].root->Transform();
    Engine::GameObject* slots[] = {
        TNTSlotUtil::CreateTNTSlot("TNTSlot", {0.0f, 0.0f, 0.0f}, {}, root, false),
        TNTSlotUtil::CreateTNTSlot("TNTSlot", {3.0f, 0.0f, 0.0f}, {}, root, false),
    };
    RandomizeTNTSlots tnt({5});
    // Asks for one TNT in two slots: one slot tries the missing box and logs the error, and the
    // other gets an empty box. The failure must not leave this call as an exception, or the
    // remaining slots would be skipped.
    EXPECT_NO_THROW(tnt.Randomize(1, root, rooms[0]));
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_EQ(rooms[0].tnt, 0);
    int boxes = 0;
    // Summed over both slots, because the draw decides which of them was meant for the TNT.
    for (Engine::GameObject* slot : slots) boxes += slot->Transform()->ChildCount();
    EXPECT_EQ(boxes, 1);  // the empty box of the slot that takes no TNT
}

TEST_F(RoomLoaderTest, TheSecondRoomRootIsAlsoRoomOneAndTheHelpFlagsReachTheRun) {
    config->ShouldUseFewerFloatingTowers = true;
    config->ShouldUseExtraFloatingTowers = true;
    config->ShouldLowerDifficulty = true;
    // Declared before the loader, which is given its address, so it is destroyed after the loader.
    Run::RunProgress progress;
    auto loader = MakeLoader();
    loader->SetRunProgress(&progress);
    LoadFirstRoom(*loader);
    Runtime::Task<void> next = loader->LoadTerrainAsync(1, 800.0f, nullptr, false, false);
    Frames(2);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(rooms[1].root->Transform()->Parent()->GameObject()->Name(), "Room 1");
    // The two roots share a name but are different objects, so a root cannot be identified by its
    // name.
    EXPECT_NE(rooms[1].root->Transform()->Parent(), rooms[0].root->Transform()->Parent());
    EXPECT_TRUE(run.usingFewer);
    EXPECT_TRUE(run.usingEasier);
    // One entry for each of the two rooms loaded, the first by `Load` and the second by
    // `LoadTerrainAsync`.
    EXPECT_EQ(progress.DifficultyRooms.size(), 2u);
    loader->CleanupLevel();
}

TEST_F(RoomLoaderTest, ARoomThatNeverAppearsFaultsLoadAfterFiveLooks) {
    roomsAppear = false;
    auto loader = MakeLoader();
    Engine::GameObject* runObject = Engine::GameObject::Create("Run");
    Runtime::Task<void> load = loader->Load(&run, runObject->Transform(), chapter, levelDefinition, nullptr);
    // The limit of 1000 frames ends the loop even if the load does not complete; the assertion
    // after it then fails and the test does not hang.
    int frames = 0;
    while (!load.IsCompleted() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(load.IsFaulted());
    // Slightly under the full 5 s, which leaves room for rounding in the frame steps.
    EXPECT_GT(frames * kFrame, 4.9);  // five looks, each followed by a wait of 1 s
    try {
        // The task holds the exception as a pointer, and rethrowing it is the way to look at its
        // type. The outer layer is the task's AggregateException, and the inner one carries the
        // message with the terrain's name. An exception of another type would pass both handlers
        // and fail the test.
        std::rethrow_exception(load.Exception());
    } catch (const Runtime::AggregateException& error) {
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const Runtime::Exception& inner) {
            EXPECT_EQ(inner.Message(), "Did not find loaded room in scene. Looking for 'Terrain_1'.\n");
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::Level::Testing
