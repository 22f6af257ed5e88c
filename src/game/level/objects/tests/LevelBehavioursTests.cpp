#include <memory>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class LevelBehavioursTest : public DestructibleTest {};

TEST_F(LevelBehavioursTest, DieAfterTimeKillsOnceWithScoreAfterThirtySeconds) {
    Destructible* block = MakeDestructible(10.0f);
    block->GameObject()->AddComponent<DieAfterTime>();
    auto deaths = Record<DestructibleDiedEventArgs>();
    Frames(1495);  // 29.9 s
    EXPECT_TRUE(deaths->empty());
    Frames(10);
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_EQ(deaths->at(0).Sender, block);
    Frames(100);
    EXPECT_EQ(deaths->size(), 1u);
}

TEST_F(LevelBehavioursTest, APropsImpactWeighsTheOtherBodysMassAndSpeed) {
    struct Case {
        Engine::Vector2 parent, other;
        float mass, impact;
    };
    for (const Case& c : {Case{{0.0f, 0.0f}, {10.0f, 0.0f}, 2.0f, 2.0f}, Case{{0.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 0.0f},
                          Case{{3.0f, 0.0f}, {-1.0f, 0.0f}, 1.0f, 0.4f}}) {
        EXPECT_FLOAT_EQ(DestructibleProp::Impact(c.parent, c.other, c.mass), c.impact) << c.other.x;
    }
}

TEST_F(LevelBehavioursTest, APropHitHardEnoughDiesTheNextFrame) {
    Engine::GameObject* shelf = Engine::GameObject::Create("Shelf");
    shelf->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::GameObject* vase = Engine::GameObject::Create("Vase");
    vase->Transform()->SetParent(shelf->Transform(), false);
    auto* prop = vase->AddComponent<DestructibleProp>();
    prop->m_maxHealth = 3.0f;
    prop->m_armor = 0.5f;
    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    rock->Transform()->SetPosition({50.0f, 0.0f, 0.0f});
    auto* rockBody = rock->AddComponent<Engine::Rigidbody2D>();
    rockBody->SetMass(2.0f);
    Frames(1);
    Engine::Collision2D hit;
    hit.gameObject = rock;
    rockBody->SetVelocity({10.0f, 0.0f});
    prop->OnCollisionEnter2D(hit);  // impact 2, less armour 0.5
    EXPECT_FLOAT_EQ(prop->Health(), 1.5f);
    EXPECT_FALSE(prop->IsAboutToDie());
    prop->DealDamage(0.4f);  // swallowed by the armour
    EXPECT_FLOAT_EQ(prop->Health(), 1.5f);
    prop->OnCollisionEnter2D(hit);
    EXPECT_TRUE(prop->IsAboutToDie());
    Engine::Ref<Engine::GameObject> handle(vase);
    Frames(2);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LevelBehavioursTest, AHingeStretchedShorterThanTheDelaySurvivesAndLongerBreaks) {
    Engine::GameObject* anchorObject = Engine::GameObject::Create("Anchor");
    auto* anchorBody = anchorObject->AddComponent<Engine::Rigidbody2D>();
    anchorBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::GameObject* plank = Engine::GameObject::Create("Plank");
    plank->SetActive(false);
    auto* plankBody = plank->AddComponent<Engine::Rigidbody2D>();
    plankBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* joint = plank->AddComponent<Engine::HingeJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(anchorBody);
    plank->AddComponent<HingeJointBreaker>();
    plank->SetActive(true);
    Frames(10);
    ASSERT_NE(plank->GetComponent<HingeJointBreaker>(), nullptr);

    // The check runs every fifth frame and adds one frame time (0.02 s) each time. Stretched for
    // 8 checks, then back: the timer restarts, so 12 more stretched checks (0.24 s) leave it.
    plank->Transform()->SetPosition({1.0f, 0.0f, 0.0f});
    Frames(40);
    plank->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(10);
    plank->Transform()->SetPosition({1.0f, 0.0f, 0.0f});
    Frames(60);
    Engine::Ref<Engine::HingeJoint2D> handle(joint);
    ASSERT_NE(handle.Get(), nullptr);
    Frames(30);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LevelBehavioursTest, ALensFlareShowsItsOccluderOnTheFourthBlockedFrame) {
    Engine::GameObject* flare = Engine::GameObject::Create("Flare");
    flare->Transform()->SetPosition({5.0f, 5.0f, 10.0f});
    Engine::GameObject* occluder = Engine::GameObject::Create("Occluder");
    Engine::GameObject* tester = Engine::GameObject::Create("Tester");
    tester->AddComponent<Engine::Rigidbody2D>();
    auto* controller = tester->AddComponent<LensFlareVisibilityController>();
    controller->m_lensFlare = flare;
    controller->m_occluder = occluder;
    Frames(1);
    EXPECT_FALSE(occluder->ActiveSelf());
    EXPECT_FLOAT_EQ(occluder->Transform()->Position().z, 0.0f);
    EXPECT_FLOAT_EQ(tester->GetComponent<Engine::Rigidbody2D>()->GravityScale(), 0.0f);

    Engine::GameObject* wall = MakeWall();
    controller->OnTriggerEnter2D(*wall->GetComponent<Engine::Collider2D>());
    Frames(3);
    EXPECT_FALSE(occluder->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(occluder->ActiveSelf());
    controller->OnTriggerExit2D(*wall->GetComponent<Engine::Collider2D>());
    Frames(3);
    EXPECT_TRUE(occluder->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(occluder->ActiveSelf());
    // Half-way from the flare (depth 10) to the camera (depth -10): the depth plane.
    Frames(2);
    EXPECT_NEAR(tester->Transform()->Position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(tester->Transform()->Position().y, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
