/*
 * Tests obstacles and pickups directly, with a fake spawner in place of the real one, so that
 * positions and variation requests can be predicted. The fixture builds an obstacle with four
 * variation slots and, on request, a sway pivot, and supplies matching slot data. Each test spawns
 * items from data and a seed, then updates, recycles or consumes them and reads the resulting
 * transforms and active flags. Placement, variations and motion must follow from data, seed and
 * run distance alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "pet/jetpack/JetpackRunObstacles.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// Hands out new variations, one object each, and keeps what comes back.
class JetpackRunObstaclesTestsFakeObstacleSpawner final : public IJetpackRunObstacleSpawner {
public:
    // The height of 10 is deliberately not 0, so a test can tell whether the spawner's height was
    // added to the item's own.
    Engine::Vector3 SpawnPosition() const override { return {150.0f, 10.0f, 0.0f}; }
    bool HasObstacleVariations() const override { return types > 0; }
    int32_t ObstacleVariationTypeCount() const override { return types; }
    int32_t MinVariationsPerObstacle() const override { return min; }
    int32_t MaxVariationsPerObstacle() const override { return max; }
    // Does not pool: each call makes a new object, and the log of types lets a test count the
    // requests.
    JetpackRunObstacleVariation* GetObstacleVariation(int32_t type) override {
        auto* variation = Engine::GameObject::Create("Variation")->AddComponent<JetpackRunObstacleVariation>();
        variation->VariationTypeIndex = type;
        requested.push_back(type);
        return variation;
    }
    // Only notes the pointer; the variation is neither destroyed nor moved.
    void RecycleObstacleVariation(JetpackRunObstacleVariation* variation) override { recycled.push_back(variation); }

    // The defaults allow variations. Setting `types` or `max` to 0 turns them off, which the
    // motion tests do to leave only the bare obstacle.
    int32_t types = 3;
    int32_t min = 1;
    int32_t max = 4;
    std::vector<int32_t> requested;
    std::vector<JetpackRunObstacleVariation*> recycled;
};

struct ObstacleFixture : ::testing::Test {
    // The engine loop is a member and still exists while this body runs. Destroying a root takes
    // its slots and art with it, so only roots are listed.
    ~ObstacleFixture() override {
        for (Engine::GameObject* object : objects) Engine::Object::DestroyImmediate(object);
    }

    JetpackRunObstacle* MakeObstacle(bool withPivot) {
        auto* root = Engine::GameObject::Create("Obstacle");
        objects.push_back(root);
        auto* obstacle = root->AddComponent<JetpackRunObstacle>();
        // Pairs of bit masks, first orientation, then layer. A slot can accept several of either,
        // such as the 3 in the second row, which covers both orientations.
        const int32_t flags[][2] = {{1, 1 | 2}, {3, 4}, {2, 16 | 32}, {1, 1}};
        float y = 0.0f;
        for (const auto& [orientation, layers] : flags) {
            auto* slotObject = Engine::GameObject::Create("Slot");
            slotObject->Transform()->SetParent(root->Transform(), false);
            // `y` is raised before use, so the slots stand at 5, 10, 15 and 20. The distinct
            // heights identify the slot a variation was put in.
            slotObject->Transform()->SetLocalPosition({0.0f, y += 5.0f, 0.0f});
            auto* slot = slotObject->AddComponent<JetpackRunObstacleVariationSlot>();
            slot->m_orientation = orientation;
            slot->m_layerAvailibility = layers;
            obstacle->m_variationSlots.emplace_back(slot);
        }
        // The pivot sits one level down, below the art, so finding it takes a search deeper than
        // the direct children.
        if (withPivot) {
            auto* art = Engine::GameObject::Create("Art");
            art->Transform()->SetParent(root->Transform(), false);
            auto* pivot = Engine::GameObject::Create("SwayPivot");
            pivot->Transform()->SetParent(art->Transform(), false);
        }
        return obstacle;
    }

    static std::shared_ptr<ObstacleData> Data(ObstacleOrientation orientation, ObstacleLayer layer, int32_t seed) {
        auto data = std::make_shared<ObstacleData>();
        data->ItemSeed = seed;
        data->Orientation = orientation;
        data->Layer = layer;
        data->ObstacleIndex = 4;
        // With the offset of 2 the item's own height is -28. Adding the fake spawner's position
        // gives x = 170 and y = -18 at spawn.
        data->SpawnPosition = {20.0f, -30.0f};
        data->SpawnPositionYOffset = 2.0f;
        data->SpawnRotation = 10.0f;
        data->SpawnScale = 1.5f;
        return data;
    }

    Engine::EngineLoop loop;
    std::vector<Engine::GameObject*> objects;
    JetpackRunObstaclesTestsFakeObstacleSpawner spawner;
};

TEST_F(ObstacleFixture, ATopObstacleIsTheBottomArtFlippedAtItsLayersDepth) {
    JetpackRunObstacle* top = MakeObstacle(false);
    top->SpawnItem(spawner, Data(ObstacleOrientation::Top, ObstacleLayer::Middle, 5), nullptr, RunState{});
    EXPECT_EQ(top->GameObject()->Name(), "Obstacle Top [4]");
    const Engine::Vector3 at = top->Transform()->Position();
    EXPECT_FLOAT_EQ(at.x, 170.0f);
    EXPECT_FLOAT_EQ(at.y, -18.0f);
    EXPECT_FLOAT_EQ(at.z, 400.0f);
    // The negative x scale works together with the half turn in the next check. A point (1, 2) is
    // mirrored to (-1, 2) and then turned to (1, -2), so the art is flipped top to bottom but not
    // left to right.
    EXPECT_EQ(top->Transform()->LocalScale(), Engine::Vector3(-1.5f, 1.5f, 1.0f));
    // The half turn of 180 plus the generated 10.
    EXPECT_NEAR(top->Transform()->EulerAngles().z, 190.0f, 1e-3f);

    for (const auto& [layer, z] : {std::pair{ObstacleLayer::Front, 300.0f}, std::pair{ObstacleLayer::Back, 500.0f}}) {
        JetpackRunObstacle* bottom = MakeObstacle(false);
        bottom->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, layer, 5), nullptr, RunState{});
        EXPECT_FLOAT_EQ(bottom->Transform()->Position().z, z);
        EXPECT_EQ(bottom->Transform()->LocalScale(), Engine::Vector3(1.5f, 1.5f, 1.0f));
        EXPECT_NEAR(bottom->Transform()->EulerAngles().z, 10.0f, 1e-3f);
    }
}

TEST_F(ObstacleFixture, TheSameSeedGivesTheSameVariationsAndLeftAndInFrontWinForBothWaySlots) {
    auto describe = [](const JetpackRunObstacle& obstacle) {
        std::vector<std::vector<float>> placed;
        for (const auto& variation : obstacle.Variations()) {
            const Engine::Transform* t = variation->Transform();
            // Records the height of the parent slot, the depth, the facing and the type, in that
            // order; the checks below address them by index.
            placed.push_back({t->Parent()->LocalPosition().y, t->LocalPosition().z, t->LocalScale().x,
                              static_cast<float>(variation->VariationTypeIndex)});
        }
        return placed;
    };
    JetpackRunObstacle* a = MakeObstacle(false);
    a->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 77), nullptr, RunState{});
    JetpackRunObstacle* b = MakeObstacle(false);
    b->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 77), nullptr, RunState{});
    const auto placed = describe(*a);
    // Both obstacles use seed 77 but get separate variation objects, so the comparison is by value
    // and not by pointer.
    EXPECT_EQ(placed, describe(*b));
    ASSERT_FALSE(placed.empty());
    ASSERT_LE(placed.size(), 3u);  // up to max - 1, of the three slots valid in front
    // Starts above any slot, so the first variation passes the comparison.
    float previousY = 1e9f;
    for (const auto& v : placed) {
        EXPECT_LT(v[0], previousY);  // highest slot first
        previousY = v[0];
        EXPECT_EQ(v[2], 1.0f);  // facing left, also on the slot valid both ways
        EXPECT_LT(v[1], 0.0f);  // in front, also on the slot valid in front and behind
        EXPECT_LT(v[3], 2.0f);  // the last variation template is never drawn
    }

    // Recycling returns them and switches the slots off.
    a->RecycleItem(spawner);
    // Only the first obstacle is recycled, so the count covers its variations and not those of the
    // second.
    EXPECT_EQ(spawner.recycled.size(), placed.size());
    EXPECT_TRUE(a->Variations().empty());
}

TEST_F(ObstacleFixture, NoVariationsWithAMaximumOfZeroOrWhenNoSlotTakesTheLayer) {
    // The minimum is still 1 here, so the maximum of 0 has to win.
    spawner.max = 0;
    JetpackRunObstacle* none = MakeObstacle(false);
    none->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 3), nullptr, RunState{});
    EXPECT_TRUE(none->Variations().empty());
    spawner.max = 4;
    JetpackRunObstacle* middle = MakeObstacle(false);
    // Only the second slot takes the middle layer.
    middle->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Middle, 3), nullptr, RunState{});
    EXPECT_LE(middle->Variations().size(), 1u);
    // Nothing may be requested without a place for it, since a surplus variation would never be
    // handed back. The log also covers the first obstacle, which must have added no entry.
    EXPECT_EQ(spawner.requested.size(), middle->Variations().size());
}

TEST_F(ObstacleFixture, ABobStaysExactBeforeItsStartAndMovesTheSameForTheSameSeed) {
    ObstacleBobBehaviour bob;
    bob.MinBobSpeed = 0.01f;
    bob.MaxBobSpeed = 0.02f;
    bob.MinBobAmmount = 5.0f;
    bob.MaxBobAmmount = 10.0f;
    bob.BobStartDistance = 500.0f;
    bob.BobRampUpDistance = 100.0f;
    spawner.types = 0;
    JetpackRunObstacle* a = MakeObstacle(false);
    JetpackRunObstacle* b = MakeObstacle(false);
    a->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 9), &bob, RunState{0, 300, 0});
    b->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 9), &bob, RunState{0, 300, 0});
    // Only the first obstacle is updated here. The second skips this frame and still has to match
    // later, so the height must depend on the run distance and not on the number of updates.
    a->UpdateItem(RunState{0.0f, 499.0f, 3.0f});
    EXPECT_EQ(a->Transform()->Position().y, -28.0f);  // generated height, without the spawner's
    // The third value of the run state is the distance moved in this frame: 170 - 3 = 167.
    EXPECT_FLOAT_EQ(a->Transform()->Position().x, 167.0f);
    bool moved = false;
    // The samples at 520, 557 and 594 fall within the ramp of 100 after the start at 500, and the
    // later ones beyond it.
    for (float d = 520.0f; d < 900.0f; d += 37.0f) {
        a->UpdateItem(RunState{0.0f, d, 0.0f});
        b->UpdateItem(RunState{0.0f, d, 0.0f});
        EXPECT_EQ(a->Transform()->Position().y, b->Transform()->Position().y);
        // Adding 28 leaves just the bob, which may not exceed the largest amount of 10.
        EXPECT_LE(std::abs(a->Transform()->Position().y + 28.0f), 10.0f);
        // Collected over all samples, because a wave can pass through its middle at any one of
        // them.
        moved = moved || a->Transform()->Position().y != -28.0f;
    }
    EXPECT_TRUE(moved);
}

TEST_F(ObstacleFixture, SwayTurnsThePivotAndWithoutOneNeitherSwayNorBobActs) {
    ObstacleSwayAndBobBehaviour both;
    // Equal minimum and maximum fix the speed, and the amount likewise, whatever the seed draws.
    both.MinSwaySpeed = both.MaxSwaySpeed = 0.05f;
    both.MinSwayAmmount = both.MaxSwayAmmount = 20.0f;
    both.SwayRampUpDistance = 1.0f;
    both.MinBobSpeed = both.MaxBobSpeed = 0.05f;
    both.MinBobAmmount = both.MaxBobAmmount = 8.0f;
    both.BobRampUpDistance = 1.0f;
    spawner.types = 0;

    JetpackRunObstacle* bare = MakeObstacle(false);
    bare->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 9), &both, RunState{0, 300, 0});
    bare->UpdateItem(RunState{0.0f, 333.0f, 0.0f});
    // The bob values are set just as for the other obstacle, yet the height stays at -28: in the
    // combined behaviour a missing pivot stops the bob as well.
    EXPECT_EQ(bare->Transform()->Position().y, -28.0f);

    JetpackRunObstacle* pivoted = MakeObstacle(true);
    pivoted->SpawnItem(spawner, Data(ObstacleOrientation::Bottom, ObstacleLayer::Front, 9), &both, RunState{0, 300, 0});
    pivoted->UpdateItem(RunState{0.0f, 333.0f, 0.0f});
    const Engine::Transform* pivot = pivoted->Transform()->Find("Art/SwayPivot");
    // Stops the test if the lookup fails, as the next check reads through the pointer.
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(pivot->LocalRotation(), Engine::Quaternion::Identity());
    EXPECT_NE(pivoted->Transform()->Position().y, -28.0f);
}

TEST_F(ObstacleFixture, APickupShowsItsLookAndConsumingATakenOneChangesNothing) {
    auto* root = Engine::GameObject::Create("Pickup");
    objects.push_back(root);
    auto* pickup = root->AddComponent<JetpackRunPickup>();
    Engine::GameObject* looks[3];
    for (auto*& look : looks) {
        look = Engine::GameObject::Create("Look");
        look->Transform()->SetParent(root->Transform(), false);
    }
    pickup->m_unconsumedState = looks[0];
    pickup->m_consumedState = looks[1];
    pickup->m_consumeEffect = looks[2];

    auto data = std::make_shared<PickupData>();
    data->IsConsumed = true;
    data->SpawnPosition = {5.0f, 6.0f};
    // All three looks exist beforehand, so spawning has to switch off the ones that do not apply,
    // including the effect.
    pickup->SpawnItem(spawner, data, RunState{});
    EXPECT_FALSE(looks[0]->ActiveSelf());
    EXPECT_TRUE(looks[1]->ActiveSelf());
    EXPECT_FALSE(looks[2]->ActiveSelf());
    // The spawner's position plus the data's: 150 + 5 and 10 + 6, at the pickup's own depth.
    EXPECT_EQ(pickup->Transform()->Position(), Engine::Vector3(155.0f, 16.0f, 295.0f));
    pickup->Consume();
    EXPECT_FALSE(looks[2]->ActiveSelf());  // no effect for an apple already taken

    // Spawns the same object a second time, as happens with a pooled pickup. The looks left from
    // the consumed state have to be reset from the data.
    data->IsConsumed = false;
    pickup->SpawnItem(spawner, data, RunState{});
    EXPECT_TRUE(looks[0]->ActiveSelf());
    // Now the change is a real one, so the look switches and the effect comes on, in contrast to
    // the call above.
    pickup->Consume();
    EXPECT_TRUE(pickup->IsConsumed());
    EXPECT_FALSE(looks[0]->ActiveSelf());
    EXPECT_TRUE(looks[1]->ActiveSelf());
    EXPECT_TRUE(looks[2]->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
