/*
 * Drives the handler that dresses pickup markers and collects them, against a receiver that only
 * records its calls. A test places markers under one root object, lets the handler spawn visuals
 * for them, then calls the markers' trigger callback directly instead of simulating physics. The
 * settings map, the asset loader and the receiver are shared between fixture and handler, so a
 * test adjusts them before it makes the handler. Effects on the object tree are checked after a
 * step of the engine loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/RunPickups.h"
#include "game/level/tests/LevelTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Rewards = std::vector<PickupRewardQuantity>;

// Keeps one entry per call, so the size of a list tells how often the handler called and the order
// of its entries tells when.
class RecordingReceiver final : public IRunPickupCollectedHandler {
public:
    void InitRoom(const Rewards& rewardsInRoom) override { rooms.push_back(rewardsInRoom); }
    void OnPickupCollected(const RunPickupSettings& pickupData, Engine::Transform* pickupTransform) override {
        collected.push_back(pickupData.VisualPrefab);
        // Both settings entries use the same prefab path, so only the transform tells which marker
        // was collected. The pointers are not owned; they are compared before the step in which
        // the markers disappear.
        transforms.push_back(pickupTransform);
    }
    std::vector<Rewards> rooms;
    std::vector<std::string> collected;
    std::vector<Engine::Transform*> transforms;
};

constexpr const char* kCoin = "00000000-0000-0000-0000-0000000000c0";
constexpr const char* kGem = "00000000-0000-0000-0000-0000000000e0";

PickupRewardQuantity Quantity(const std::string& id, int32_t amount) {
    PickupRewardQuantity quantity;
    quantity.Id = GameServer::Common::Models::Rewards::RewardId(id);
    quantity.Quantity = amount;
    return quantity;
}

class RunPickupsTest : public ::testing::Test {
protected:
    RunPickupsTest() {
        // The JSON template below names its component by this string, so the two must match for
        // the visual to build.
        Engine::ComponentRegistry::Register<RunPickupVisual>("RunPickupVisual");
        loader->Add("Pickups/Coin", R"({"name": "CoinVisual", "components": [{"type": "RunPickupVisual"}]})");
        settings["coins"] = {"Pickups/Coin", {Quantity(kCoin, 10)}};
        settings["mixed"] = {"Pickups/Coin", {Quantity(kCoin, 5), Quantity(kGem, 1)}};
        root = Engine::GameObject::Create("Room");
    }
    // Markers become children of the root because the handler is given only that root to search.
    // The identifier is set after the component is added, and must be in place before SpawnPickups
    // looks it up in the settings.
    RunPickup* AddMarker(const std::string& id) {
        Engine::GameObject* object = Engine::GameObject::Create("Marker");
        object->Transform()->SetParent(root->Transform(), false);
        object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* marker = object->AddComponent<RunPickup>();
        marker->identifier = id;
        return marker;
    }
    // A non-trigger body stands for something solid such as a bird; a trigger body stands for
    // another zone.
    Engine::Collider2D* MakeBody(bool trigger) {
        auto* collider = Engine::GameObject::Create("Body")->AddComponent<Engine::CircleCollider2D>();
        collider->SetIsTrigger(trigger);
        return collider;
    }
    std::unique_ptr<RunPickupHandler> MakeHandler() {
        return std::make_unique<RunPickupHandler>(settings, loader, receiver);
    }

    // Declared first and so destroyed last, after the other members of the fixture.
    Engine::EngineLoop loop;
    std::shared_ptr<Level::Testing::TextAssetLoader> loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
    std::unordered_map<std::string, RunPickupSettings> settings;
    Engine::GameObject* root = nullptr;
};

TEST_F(RunPickupsTest, SpawningDressesKnownMarkersAndReportsTheRoomsRewards) {
    RunPickup* first = AddMarker("coins");
    RunPickup* second = AddMarker("coins");
    RunPickup* unknown = AddMarker("none");
    RunPickup* inactive = AddMarker("mixed");
    // Deactivated before spawning: its id is known, so only the inactive state can keep it from
    // being dressed.
    inactive->GameObject()->SetActive(false);
    auto handler = MakeHandler();
    handler->SpawnPickups(*root);

    ASSERT_EQ(receiver->rooms.size(), 1u);
    // Two "coins" markers with one reward each give 2 entries, not one merged entry of 20. The
    // inactive "mixed" marker would have raised the count to 4.
    EXPECT_EQ(receiver->rooms[0].size(), 2u) << "each marker adds the entry's rewards once";
    ASSERT_EQ(handler->AllPickups().size(), 2u);
    EXPECT_EQ(handler->AllPickups()[1].Id, "coins");
    ASSERT_NE(first->VisualInstance(), nullptr);
    EXPECT_EQ(first->VisualInstance()->Transform()->Parent(), first->Transform());
    EXPECT_NE(second->VisualInstance(), nullptr);
    EXPECT_EQ(unknown->VisualInstance(), nullptr);
    EXPECT_EQ(inactive->VisualInstance(), nullptr);
}

TEST_F(RunPickupsTest, CollectedRewardsComeInCollectionOrderAndEachMarkerCountsOnce) {
    RunPickup* coins = AddMarker("coins");
    RunPickup* mixed = AddMarker("mixed");
    auto handler = MakeHandler();
    handler->SpawnPickups(*root);
    Engine::Collider2D* bird = MakeBody(false);
    Engine::Collider2D* zone = MakeBody(true);

    coins->OnTriggerEnter2D(*zone);
    EXPECT_FALSE(coins->IsCollected()) << "another trigger zone collects nothing";
    coins->OnTriggerEnter2D(*bird);
    // The repeated touch must add nothing: with the touch of the other marker the receiver ends at
    // 2 calls, not 3.
    coins->OnTriggerEnter2D(*bird);
    mixed->OnTriggerEnter2D(*bird);
    ASSERT_EQ(receiver->collected.size(), 2u);
    EXPECT_EQ(receiver->transforms[0], coins->Transform());

    // Rewards stay separate per entry: 10 coins from the first marker, then 5 coins and 1 gem from
    // the second, in the order of its settings.
    const Rewards rewards = GetCollectedRewards(*handler);
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].Quantity, 10);
    EXPECT_EQ(rewards[1].Quantity, 5);
    EXPECT_EQ(rewards[2].Quantity, 1);
    EXPECT_EQ(rewards[2].Id, Quantity(kGem, 1).Id);

    loop.Step(0.02);
    EXPECT_TRUE(root->Transform()->ChildCount() == 0) << "collected markers disappear with their visuals";
}

// An id without settings has no reward to report, so the marker is flagged and removed but never
// enters the collected list.
TEST_F(RunPickupsTest, AMarkerWithoutSettingsStillDisappearsWhenTouched) {
    RunPickup* unknown = AddMarker("none");
    auto handler = MakeHandler();
    handler->SpawnPickups(*root);
    unknown->OnTriggerEnter2D(*MakeBody(false));
    EXPECT_TRUE(unknown->IsCollected());
    EXPECT_TRUE(handler->CollectedPickups().empty());
    loop.Step(0.02);
    EXPECT_EQ(root->Transform()->ChildCount(), 0);
}

TEST_F(RunPickupsTest, OnlyRelativeContentPathsAreLoadedAndTheRewardsStillCount) {
    ::TestSupport::ExpectLoggedErrors expected;
    settings["coins"].VisualPrefab = "../Pickups/Coin";
    settings["mixed"].VisualPrefab = "Pickups/Missing";
    RunPickup* escaping = AddMarker("coins");
    RunPickup* missing = AddMarker("mixed");
    auto handler = MakeHandler();
    handler->SpawnPickups(*root);
    EXPECT_EQ(escaping->VisualInstance(), nullptr);
    EXPECT_EQ(missing->VisualInstance(), nullptr);
    // The path with ".." is refused before the loader is asked; the merely missing one is
    // requested and fails there.
    EXPECT_EQ(loader->requests, std::vector<std::string>{"Pickups/Missing"});
    ASSERT_EQ(receiver->rooms.size(), 1u);
    // A failed visual does not cost the reward: 1 entry from "coins" and 2 from "mixed" make 3.
    EXPECT_EQ(receiver->rooms[0].size(), 3u);
    EXPECT_EQ(expected.Count(), 2);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
