/*
 * Checks how pigs are chosen for a room's slots, either by weighted random draws from named lists
 * or by fixed ids on configured towers. For the draws, the fixture stores a list under "room" in a
 * counting loader, builds a provider from it with a seeded generator, and passes in slots paired
 * with an optional tower. Results are compared as ids, while load counts and the generator's next
 * value reveal how often each source was used. Expected draws come from a second generator with
 * the same seed, so one draw too many or too few is noticed. Configured towers need neither loader
 * nor generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/pigs/PigSlotIdProviders.h"

namespace Brask::Tezra::GameStates {
namespace {

using Level::PigSpecialCondition;
using Level::PigType;
using Objects::WeightedListData;
using Objects::WeightedPigListElement;
using Random = Commons::System::SystemRandom;

// Counts each request before the lookup, so a name without a list is counted as well and answered
// with null.
struct PigSlotIdProviderTestsCountingLoader final : Objects::IWeightedPigsListLoader {
    std::map<std::string, std::shared_ptr<WeightedListData>> lists;
    std::map<std::string, int> loads;
    std::shared_ptr<const WeightedListData> Load(const std::string& name) override {
        ++loads[name];
        auto found = lists.find(name);
        return found == lists.end() ? nullptr : found->second;
    }
};

// A limit of 0 means no limit, which is why filler pigs can repeat freely. The size is set to
// small so that the pig fits the fixture's slots; tests that need a misfit change the element
// afterwards.
WeightedPigListElement Pig(std::string id, int32_t weight, int32_t maxPerRoom = 0, int32_t maxPerLevel = 0) {
    WeightedPigListElement element;
    element.m_GUID = std::move(id);
    element.m_weight = weight;
    element.m_maxPerRoom = maxPerRoom;
    element.m_maxPerLevel = maxPerLevel;
    element.m_size = static_cast<int32_t>(Objects::PigSize::Small);
    return element;
}

class PigSlotIdProviderTests : public ::testing::Test {
protected:
    // Only root objects are recorded. Children go with their parent, so listing them too would
    // destroy them twice.
    void TearDown() override {
        for (auto* object : objects) Engine::Object::DestroyImmediate(object);
    }

    // A slot with a parent is left out of the cleanup list because the parent owns its lifetime;
    // the caller must record that parent, as the configured tower test does.
    Level::PigSlot* Slot(const std::string& name, Engine::Transform* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->Transform()->SetParent(parent);
        } else {
            objects.push_back(object);
        }
        return object->AddComponent<Level::PigSlot>();
    }

    // The pairs keep the tower's address and not a copy, so the tower must outlive them. With no
    // tower the slot draws from the room's own list.
    std::vector<PigTowerPair> Slots(int count, const Level::TowerSpawnData* tower = nullptr) {
        std::vector<PigTowerPair> pairs;
        for (int i = 0; i < count; ++i) pairs.push_back({tower, Slot("slot" + std::to_string(i))});
        return pairs;
    }

    // Each call replaces the list named "room" in the shared loader, so finish with one provider
    // before building the next. The earlier pairs are picks already made in the level and count
    // towards the level limits.
    PigSlotIdProvider Provider(std::vector<WeightedPigListElement> pigs, std::shared_ptr<Random> random,
                               std::vector<PigSlotAndIdPair> earlier = {}, bool help = false) {
        loader->lists["room"] = std::make_shared<WeightedListData>(WeightedListData{std::move(pigs)});
        return PigSlotIdProvider("room", std::move(earlier), help, loader, std::move(random));
    }

    static std::vector<std::string> IdsOf(const std::vector<PigSlotAndIdPair>& pairs) {
        std::vector<std::string> ids;
        for (const auto& pair : pairs) ids.push_back(pair.ID);
        return ids;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<PigSlotIdProviderTestsCountingLoader> loader =
        std::make_shared<PigSlotIdProviderTestsCountingLoader>();
    std::vector<Engine::GameObject*> objects;
};

// A medium slot takes size 3 but not 4, and a small one takes 1 but not 2. A slot's special
// condition admits pigs with no condition or the same one, and rejects a different one. A water
// slot needs a water pig.
TEST(PigFitTests, SizeConditionAndWaterMustFit) {
    struct Case {
        PigType slot;
        PigSpecialCondition slotCondition;
        bool slotWater;
        int32_t pigSize;
        PigSpecialCondition pigCondition;
        bool pigWater;
        bool fits;
    };
    const Case cases[] = {
        {PigType::Medium, PigSpecialCondition::None, false, 3, PigSpecialCondition::None, false, true},
        {PigType::Medium, PigSpecialCondition::None, false, 4, PigSpecialCondition::None, false, false},
        {PigType::Boss, PigSpecialCondition::None, false, 8, PigSpecialCondition::None, false, true},
        {PigType::Small, PigSpecialCondition::None, false, 2, PigSpecialCondition::None, false, false},
        {PigType::Small, PigSpecialCondition::ClearAbove, false, 1, PigSpecialCondition::None, false, true},
        {PigType::Small, PigSpecialCondition::ClearAbove, false, 1, PigSpecialCondition::ClearAbove, false, true},
        {PigType::Small, PigSpecialCondition::ClearAbove, false, 1, PigSpecialCondition::ClearAboveLeft, false, false},
        {PigType::Small, PigSpecialCondition::None, true, 1, PigSpecialCondition::None, false, false},
        {PigType::Small, PigSpecialCondition::None, true, 1, PigSpecialCondition::None, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(PigSlotIdProvider::CanPigFitInSlot(c.slot, c.slotCondition, c.slotWater, c.pigSize, c.pigCondition,
                                                     c.pigWater),
                  c.fits)
            << "case " << i;
    }
}

// Weights 1, 0 and 3 add up to 4. A roll of 0 falls in the first pig's share and rolls 1 to 3 in
// the third's, so the zero weight is passed over at the boundary, where an off-by-one comparison
// would pick it.
TEST_F(PigSlotIdProviderTests, TheDrawWalksTheWeightsInOrder) {
    std::set<int32_t> rollsSeen;
    for (int32_t seed = 0; seed < 64 && rollsSeen.size() < 4; ++seed) {
        // A separate generator with the same seed predicts the provider's first draw, so the
        // provider's own generator is still unused when it starts.
        const int32_t roll = Random(seed).Next(4);
        rollsSeen.insert(roll);
        auto provider = Provider({Pig("first", 1), Pig("zero", 0), Pig("third", 3)}, std::make_shared<Random>(seed));
        EXPECT_EQ(IdsOf(provider.GetPigIds(Slots(1))), (std::vector<std::string>{roll == 0 ? "first" : "third"}))
            << "roll " << roll;
    }
    // Makes sure the seeds tried really produced all four rolls; otherwise a boundary could go
    // untested without notice.
    EXPECT_EQ(rollsSeen.size(), 4u);
}

TEST_F(PigSlotIdProviderTests, TheGeneratorIsDrawnOncePerSlotWithACandidateOnly) {
    auto random = std::make_shared<Random>(1234);
    auto unfitting = Pig("large", 5);
    unfitting.m_size = static_cast<int32_t>(Objects::PigSize::Large);
    auto provider = Provider({unfitting}, random);
    EXPECT_TRUE(provider.GetPigIds(Slots(3)).empty());
    // Three slots without a fitting pig must leave the generator untouched, so its next value is
    // still the first one of the seed. A wasted draw would shift every later pick.
    EXPECT_EQ(random->Next(), Random(1234).Next());

    auto drawn = std::make_shared<Random>(99);
    auto fitting = Provider({Pig("small", 5)}, drawn);
    EXPECT_EQ(fitting.GetPigIds(Slots(2)).size(), 2u);
    // Two filled slots cost two draws, so the reference skips two values and the third must agree
    // on both sides.
    Random reference(99);
    reference.Next();
    reference.Next();
    EXPECT_EQ(drawn->Next(), reference.Next());
}

TEST_F(PigSlotIdProviderTests, RoomAndLevelLimitsHold) {
    // The heavy pig has weight 10 against 1 but may appear once per room. After its single pick
    // the filler takes the remaining slots, so all six are still filled.
    auto roomLimited = Provider({Pig("once", 10, 1), Pig("filler", 1)}, std::make_shared<Random>(5));
    const auto room = IdsOf(roomLimited.GetPigIds(Slots(6)));
    EXPECT_EQ(std::count(room.begin(), room.end(), "once"), 1);
    EXPECT_EQ(room.size(), 6u);

    auto* earlierSlot = Slot("earlier");
    // One of the two allowed picks was used earlier in the level, leaving one for four slots. The
    // other three produce no pair at all, not a pair with an empty id.
    auto levelLimited = Provider({Pig("twice", 10, 0, 2)}, std::make_shared<Random>(5), {{"twice", earlierSlot}});
    EXPECT_EQ(IdsOf(levelLimited.GetPigIds(Slots(4))), (std::vector<std::string>{"twice"}));

    auto golden = Pig("golden", 10, 0, 1);
    // The golden pig's level limit of 1 is already used up by the earlier pick. With help on, the
    // limit is lifted and all three slots get one; with help off, none does.
    golden.m_type = Objects::WeightedPigType::Golden;
    auto withHelp = Provider({golden}, std::make_shared<Random>(5), {{"golden", earlierSlot}}, true);
    EXPECT_EQ(withHelp.GetPigIds(Slots(3)).size(), 3u);
    auto withoutHelp = Provider({golden}, std::make_shared<Random>(5), {{"golden", earlierSlot}}, false);
    EXPECT_TRUE(withoutHelp.GetPigIds(Slots(3)).empty());
}

// The tower's list is requested once for each of its two slots, while the room's list is requested
// once in all. A tower that names no list falls back to the room's list, and the ids follow the
// order of the slots passed in.
TEST_F(PigSlotIdProviderTests, ATowerListIsLoadedForEachOfItsSlots) {
    loader->lists["tower"] = std::make_shared<WeightedListData>(WeightedListData{{Pig("towerPig", 1)}});
    Level::TowerSpawnData tower;
    tower.PigsList = "tower";
    Level::TowerSpawnData plain;
    auto provider = Provider({Pig("roomPig", 1)}, std::make_shared<Random>(3));
    std::vector<PigTowerPair> chosen = Slots(2, &tower);
    chosen.push_back({&plain, Slot("plain")});

    EXPECT_EQ(IdsOf(provider.GetPigIds(chosen)), (std::vector<std::string>{"towerPig", "towerPig", "roomPig"}));
    EXPECT_EQ(loader->loads["tower"], 2);
    EXPECT_EQ(loader->loads["room"], 1);
}

// Entries are matched to child slots by name, and only the first id of each counts, so "pigA2" is
// ignored. SlotB has an empty entry and Unlisted has none, and both are skipped. SlotC is entered
// before SlotA but is expected after it, so the order of insertion does not matter.
TEST_F(PigSlotIdProviderTests, ConfiguredTowersGiveTheFirstIdOfNonEmptyEntries) {
    auto* root = Engine::GameObject::Create("tower");
    objects.push_back(root);
    auto* a = Slot("SlotA", root->Transform());
    Slot("SlotB", root->Transform());
    auto* c = Slot("SlotC", root->Transform());
    Slot("Unlisted", root->Transform());
    Level::TowerSpawnData tower;
    tower.Transform = root->Transform();
    // The slot table is optional and must be created before it is written to. The second tower
    // leaves it unset and adds nothing, although it shares the same transform and slots.
    tower.PigSlots.emplace();
    (*tower.PigSlots)["SlotC"] = {"pigC"};
    (*tower.PigSlots)["SlotA"] = {"pigA", "pigA2"};
    (*tower.PigSlots)["SlotB"] = {};
    Level::TowerSpawnData unconfigured;
    unconfigured.Transform = root->Transform();

    const auto pairs = ConfigPigSlotIdProvider({tower, unconfigured}).GetPigIds();
    // Stops here on a wrong count, because the lines below index both pairs.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].ID, "pigA");
    EXPECT_EQ(pairs[0].Slot, a);
    EXPECT_EQ(pairs[1].ID, "pigC");
    EXPECT_EQ(pairs[1].Slot, c);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
