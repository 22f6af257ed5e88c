/*
 * Checks how points of interest enter and leave the room's manager, how they expire, and how
 * moving blocks and birds drive them. PigTestRoom steps the manager from its own Update, so timed
 * changes need Frames, while events sent on the bus are expected to take effect before Send
 * returns. Timed checks bracket the expected moment, at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/pigs/AIPointOfInterestVelocityControl.h"
#include "game/run/pigs/MovingBlockPOI.h"
#include "game/run/pigs/tests/PigTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using PointsOfInterestTest = PigTest;

TEST_F(PointsOfInterestTest, AResettingPointTurnsNeutralAfterItsTimeAndStaysSo) {
    // The lifetime is 2 s: after 95 frames (1.9 s) the point is unchanged, and after 105 frames
    // (2.1 s) it is neutral.
    AIPointOfInterest* poi = pigRoom->manager->SpawnPOI({}, AIPointOfInterestType::Joy, 20.0f, 10.0f, true, 2.0f);
    EXPECT_EQ(poi->GameObject()->Name(), "POI");
    EXPECT_TRUE(Listed(poi));
    Frames(95);  // 1.9 s
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::Joy);
    EXPECT_EQ(poi->Power(), 10.0f);
    Frames(10);
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::None);
    EXPECT_EQ(poi->Power(), 0.0f);
    EXPECT_FALSE(poi->WillReset());
    EXPECT_FALSE(poi->IsVisible());
    // A type set after the expiry must survive another second, which shows that the reset happens
    // once and does not repeat.
    poi->SetType(AIPointOfInterestType::Anger);
    Frames(50);
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::Anger);
}

TEST_F(PointsOfInterestTest, APointRegistersAtStartWhileItsRoomRunsOrWhenTheRoomIsActivated) {
    AIPointOfInterest* running = InRoom("Running", {})->AddComponent<AIPointOfInterest>();
    Frames(1);
    EXPECT_TRUE(Listed(running));

    // The state has to change before the next points are added, because a point looks at its room
    // when it starts. The one named Outside has no room above it and must stay unlisted even after
    // the activation.
    pigRoom->state = RoomState::NotStarted;
    AIPointOfInterest* waiting = InRoom("Waiting", {})->AddComponent<AIPointOfInterest>();
    AIPointOfInterest* outside = Engine::GameObject::Create("Outside")->AddComponent<AIPointOfInterest>();
    Frames(2);
    EXPECT_FALSE(Listed(waiting));
    EXPECT_FALSE(pigRoom->manager->IsActive());

    pigRoom->state = RoomState::Running;
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, pigRoom, nullptr));
    // Checked without stepping a frame, so the listing has to happen while the event is being
    // handled.
    EXPECT_TRUE(Listed(waiting));
    EXPECT_FALSE(Listed(outside));
    // A second activation must not list a point twice: the two entries are the running and the
    // waiting point.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, pigRoom, nullptr));
    EXPECT_EQ(pigRoom->manager->POIs().size(), 2u);

    // Destroying a point's object must also take it off the list; two frames pass before the list
    // is read again.
    Engine::Object::Destroy(running->GameObject());
    Frames(2);
    EXPECT_TRUE(pigRoom->manager->IsActive());
    EXPECT_EQ(pigRoom->manager->POIs().size(), 1u);
    EXPECT_TRUE(Listed(waiting));
}

TEST_F(PointsOfInterestTest, MovingBlocksShareOnePointThatFollowsThemWhileTheyMove) {
    std::vector<Engine::Rigidbody2D*> bodies;
    std::vector<MovingBlockPOISpawner*> spawners;
    // The blocks start 30 units apart, which makes the shared point's place easy to read: x = 15
    // while both move, x = 30 when only the second does.
    for (float x : {0.0f, 30.0f}) {
        Engine::GameObject* block = InRoom("Block", {x, 0.0f, 0.0f});
        auto* body = block->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        block->AddComponent<Engine::BoxCollider2D>();
        auto* spawner = block->AddComponent<MovingBlockPOISpawner>();
        spawner->m_spawnPOISpeed = 2.0f;
        bodies.push_back(body);
        spawners.push_back(spawner);
    }
    Frames(20);
    EXPECT_TRUE(pigRoom->manager->m_movingBlockPOIs.empty());

    // A speed of 3 is above the spawn speed of 2 set on both spawners.
    for (auto* body : bodies) body->SetVelocity({0.0f, 3.0f});
    Frames(20);
    ASSERT_EQ(pigRoom->manager->m_movingBlockPOIs.size(), 1u);
    MovingBlockPOI* poi = pigRoom->manager->m_movingBlockPOIs[0].Get();
    ASSERT_NE(poi, nullptr);
    EXPECT_EQ(spawners[0]->CurrentMovingBlockPOI(), poi);
    EXPECT_EQ(spawners[1]->CurrentMovingBlockPOI(), poi);
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::Fear);
    EXPECT_EQ(poi->Source(), AIPointOfInterestSource::Block);
    // Each moving block contributes 5: two give 10 here, and one gives 5 after the first block
    // stops.
    EXPECT_FLOAT_EQ(poi->Power(), 10.0f);
    EXPECT_NEAR(poi->Transform()->Position().x, 15.0f, 0.01f);
    // The blocks rise 0.06 units a frame, so the tolerance allows the point to trail them by about
    // three frames.
    EXPECT_NEAR(poi->Transform()->Position().y, bodies[0]->Transform()->Position().y, 0.2f);

    bodies[0]->SetVelocity({});
    Frames(20);
    EXPECT_EQ(spawners[0]->CurrentMovingBlockPOI(), nullptr);
    EXPECT_FLOAT_EQ(poi->Power(), 5.0f);
    EXPECT_NEAR(poi->Transform()->Position().x, 30.0f, 0.01f);

    // The point is expected to be destroyed once the last block stops. The Ref turns false when
    // that happens, whereas the raw pointer could no longer be used to find out.
    Engine::Ref<MovingBlockPOI> held(poi);
    bodies[1]->SetVelocity({});
    Frames(20);
    EXPECT_FALSE(held);
}

// Pairs the number of pigs killed before the bird stops with the reaction that the stop should
// raise.
class VelocityControlTest : public PigTest,
                            public ::testing::WithParamInterface<std::pair<int32_t, AIPointOfInterestType>> {};

TEST_P(VelocityControlTest, ABirdAtRestForASecondRaisesLaughterOrAngerForASecond) {
    const auto [pigsKilled, expected] = GetParam();
    // The bird is built inactive so that the curve is in place before its components wake; the
    // radius is then read before any frame has run.
    Engine::GameObject* bird = InRoom("Bird", {}, false);
    auto* body = bird->AddComponent<Engine::Rigidbody2D>();
    body->SetSleepingAllowed(false);
    bird->AddComponent<Engine::CircleCollider2D>();
    auto* poi = bird->AddComponent<AIPointOfInterest>();
    auto* control = bird->AddComponent<AIPointOfInterestVelocityControl>();
    // The curve maps speed 0 to radius 0 and speed 10 to radius 100, so a speed of 5 should give a
    // radius of 50.
    control->m_velocityRadiusCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 100.0f);
    bird->SetActive(true);
    EXPECT_EQ(poi->Radius(), 0.0f);

    body->SetVelocity({5.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(poi->Radius(), 50.0f, 1.0f);
    DestructibleDiedEventArgs died;
    died.Type = DestructibleType::Pig;
    for (int32_t i = 0; i < pigsKilled; ++i) bus->Send(died);
    // This death is sent in both cases and must not count as a pig: with no pigs killed, the bird
    // still has to raise Joy.
    died.Type = DestructibleType::Default;
    bus->Send(died);

    body->SetVelocity({});
    // The reaction starts between 0.9 s and 1.1 s at rest. It still holds at 2.0 s and has ended
    // by 2.2 s, so it lasts about one second.
    Frames(45);  // 0.9 s at rest
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::None);
    Frames(10);
    EXPECT_EQ(poi->Type(), expected);
    EXPECT_EQ(poi->Power(), 40.0f);
    EXPECT_EQ(poi->Radius(), 25.0f);
    Frames(45);
    EXPECT_EQ(poi->Type(), expected);
    Frames(10);
    // Only the type is cleared when the reaction ends; power and radius keep the values it set.
    EXPECT_EQ(poi->Type(), AIPointOfInterestType::None);
    EXPECT_EQ(poi->Power(), 40.0f);
    EXPECT_EQ(poi->Radius(), 25.0f);

    // By the curve, this speed would give a radius of 50. It stays at 25, so speed no longer
    // drives the radius after the reaction.
    body->SetVelocity({5.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(poi->Radius(), 25.0f);
}

INSTANTIATE_TEST_SUITE_P(PigsKilled, VelocityControlTest,
                         ::testing::Values(std::pair{0, AIPointOfInterestType::Joy},
                                           std::pair{1, AIPointOfInterestType::Anger}));

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
