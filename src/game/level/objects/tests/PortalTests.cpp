#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/Portal.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class PortalTest : public DestructibleTest {
protected:
    Portal* MakePortal(Engine::Vector3 position, float zRotation = 0.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Portal");
        object->Transform()->SetPosition(position);
        object->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        return object->AddComponent<Portal>();
    }
    // A body at `position` moving with `velocity`; with `pig` it carries a common pig.
    Engine::Collider2D* MakeBody(Engine::Vector3 position, Engine::Vector2 velocity, bool pig = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        object->Transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        auto* collider = object->AddComponent<Engine::CircleCollider2D>();
        if (pig) {
            object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
            object->AddComponent<Grubling>();
        }
        object->SetActive(true);
        body->SetVelocity(velocity);
        return collider;
    }
    void WarmUp() { Frames(40); }
    static Engine::Vector3 PositionOf(Engine::Collider2D* collider) { return collider->Transform()->Position(); }
    static Engine::Vector2 VelocityOf(Engine::Collider2D* collider) {
        return collider->AttachedRigidbody()->Velocity();
    }
};

TEST_F(PortalTest, NothingIsTransferredDuringTheWarmUp) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* exit = MakePortal({10.0f, 0.0f, 0.0f});
    entry->m_connectedPortals = {exit};
    // Resting inside the entry: the physics reports it staying in the trigger every step.
    Engine::Collider2D* body = MakeBody({0.5f, 0.2f, 0.0f}, {0.0f, 0.0f});
    Frames(36);  // 0.72 s
    EXPECT_FALSE(entry->IsActivated());
    EXPECT_FLOAT_EQ(PositionOf(body).x, 0.5f);
    Frames(3);
    EXPECT_TRUE(entry->IsActivated());
    EXPECT_NEAR(PositionOf(body).x, 10.5f, 1e-4f);
}

TEST_F(PortalTest, ABodyComesOutAtTheSameLocalPlaceAtNoLessThanTheGlobalMinimumAndStaysOutWhileLeaving) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* exit = MakePortal({10.0f, 0.0f, 0.0f});
    entry->m_connectedPortals = {exit};
    exit->m_connectedPortals = {entry};
    WarmUp();
    std::vector<std::string> order;
    bus->RegisterHandler<PortalTeleportCompleteEventArgs>(
        std::function<void(const PortalTeleportCompleteEventArgs&)>([&](const auto&) { order.push_back("complete"); }));
    auto transfers = Record<PortalTeleportEventArgs>();
    bus->RegisterHandler<PortalTeleportEventArgs>(
        std::function<void(const PortalTeleportEventArgs&)>([&](const auto&) { order.push_back("transfer"); }));

    Engine::Collider2D* body = MakeBody({0.5f, 0.2f, 3.0f}, {0.0f, -5.0f});
    entry->OnTriggerEnter2D(*body);
    const Engine::Vector3 out = PositionOf(body);
    EXPECT_NEAR(out.x, 10.5f, 1e-4f);
    EXPECT_NEAR(out.y, 0.2f, 1e-4f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_NEAR(VelocityOf(body).y, 10.0f, 1e-4f) << "5 units/s turned outward and raised to 10";
    EXPECT_EQ(body->Transform()->Parent(), nullptr);
    EXPECT_EQ(body->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(body->Transform()->EulerAngles().z, 90.0f, 1e-3f) << "its x axis along the velocity";
    ASSERT_EQ(transfers->size(), 1u);
    EXPECT_EQ(transfers->front().OriginPortal, entry);
    EXPECT_EQ(transfers->front().DestinationPortal, exit);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "transfer"}));
    EXPECT_TRUE(exit->HasReceived(body->Transform()));

    exit->OnTriggerEnter2D(*body);
    exit->OnTriggerStay2D(*body);
    EXPECT_NEAR(PositionOf(body).x, 10.5f, 1e-4f) << "moving out at 10: not sent back";

    body->AttachedRigidbody()->SetVelocity({0.0f, 0.5f});
    exit->OnTriggerStay2D(*body);
    EXPECT_NEAR(PositionOf(body).x, 0.5f, 1e-4f) << "stalled inside the exit: transferred again";
    EXPECT_EQ(transfers->size(), 2u);
}

TEST_F(PortalTest, APortalWithoutConnectionsSendsBodiesBackOutOfItself) {
    Portal* lonely = MakePortal({0.0f, 0.0f, 0.0f});
    WarmUp();
    Engine::Collider2D* body = MakeBody({0.3f, 0.1f, 0.0f}, {2.0f, -20.0f});
    lonely->OnTriggerEnter2D(*body);
    EXPECT_NEAR(PositionOf(body).x, 0.3f, 1e-4f);
    EXPECT_NEAR(VelocityOf(body).x, 2.0f, 1e-4f) << "the along-surface velocity is kept";
    EXPECT_NEAR(VelocityOf(body).y, 20.0f, 1e-4f) << "the into-the-portal velocity turns outward";
}

TEST_F(PortalTest, FacingPortalsMirrorTheBodyThroughTheExitsCentre) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* exit = MakePortal({10.0f, 0.0f, 0.0f}, 180.0f);
    entry->m_connectedPortals = {exit};
    WarmUp();
    Engine::Collider2D* body = MakeBody({0.5f, 0.2f, 0.0f}, {3.0f, -20.0f});
    entry->OnTriggerEnter2D(*body);
    EXPECT_NEAR(PositionOf(body).x, 10.5f, 1e-4f);
    EXPECT_NEAR(PositionOf(body).y, 0.2f, 1e-4f);
    // The local velocity (3, -20) reversed in the exit's frame.
    EXPECT_NEAR(VelocityOf(body).x, 3.0f, 1e-4f);
    EXPECT_NEAR(VelocityOf(body).y, -20.0f, 1e-4f) << "along the exit's up direction";
}

TEST_F(PortalTest, APigLeavesOnTheExitsCentreLineUprightAndWithoutSpin) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* exit = MakePortal({10.0f, 0.0f, 0.0f});
    entry->m_connectedPortals = {exit};
    WarmUp();
    Engine::Collider2D* pig = MakeBody({0.5f, 0.7f, 0.0f}, {0.0f, -30.0f}, true);
    pig->AttachedRigidbody()->SetAngularVelocity(90.0f);
    entry->OnTriggerEnter2D(*pig);
    EXPECT_NEAR(PositionOf(pig).x, 10.5f, 1e-4f);
    EXPECT_NEAR(PositionOf(pig).y, 0.0f, 1e-4f);
    EXPECT_NEAR(pig->Transform()->EulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(pig->AttachedRigidbody()->AngularVelocity(), 0.0f);
}

TEST_F(PortalTest, ExitOptionsBoundAndStraightenTheSpeed) {
    struct Case {
        const char* name;
        void (*configure)(Portal&);
        Engine::Vector2 velocityIn;
        Engine::Vector2 expected;
    };
    const std::vector<Case> cases{
        {"minimum", [](Portal& p) { p.m_forceMinimumExitSpeed = true; }, {0.0f, -20.0f}, {0.0f, 50.0f}},
        {"maximum",
         [](Portal& p) {
             p.m_forceMaximumExitSpeed = true;
             p.m_maximumExitSpeed = 15.0f;
         },
         {0.0f, -30.0f},
         {0.0f, 15.0f}},
        {"straight", [](Portal& p) { p.m_forceStraightExitDirection = true; }, {30.0f, -40.0f}, {0.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
        Portal* exit = MakePortal({10.0f, 0.0f, 0.0f});
        entry->m_connectedPortals = {exit};
        c.configure(*exit);
        WarmUp();
        Engine::Collider2D* body = MakeBody({0.0f, 0.0f, 0.0f}, c.velocityIn);
        entry->OnTriggerEnter2D(*body);
        EXPECT_NEAR(VelocityOf(body).x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(VelocityOf(body).y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST_F(PortalTest, TheRealDestinationIsDrawnAmongTheConnections) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* upper = MakePortal({10.0f, 10.0f, 0.0f});
    Portal* lower = MakePortal({10.0f, -10.0f, 0.0f});
    entry->m_connectedPortals = {upper, lower};
    WarmUp();
    int32_t toUpper = 0;
    int32_t toLower = 0;
    for (int i = 0; i < 40; ++i) {
        Engine::Collider2D* body = MakeBody({0.0f, 0.0f, 0.0f}, {0.0f, -20.0f});
        entry->OnTriggerEnter2D(*body);
        toUpper += PositionOf(body).y > 5.0f;
        toLower += PositionOf(body).y < -5.0f;
    }
    EXPECT_EQ(toUpper + toLower, 40);
    EXPECT_GT(toUpper, 0);
    EXPECT_GT(toLower, 0);
}

class PortalTestsSoftBody final : public ISoftBodyPhysicsHandler {
public:
    bool teleportable = false;
    Engine::Rigidbody2D* original = nullptr;
    void OnHitBumperWithVelocity(Engine::Vector2) override {}
    Launchable* KillSoftBodyAndReturnLaunchable() override { return nullptr; }
    Engine::Rigidbody2D* ReturnOriginalRigidbody() override { return original; }
    bool CanBeTeleported() override { return teleportable; }
    Shootable* GetBaseShootable() override { return nullptr; }
    void SetShootableHasCollided(const Engine::Collision2D&) override {}
};

TEST_F(PortalTest, ASoftBodyPartSendsTheBirdsOriginalBodyOnlyWhenItMayBeTeleported) {
    Portal* entry = MakePortal({0.0f, 0.0f, 0.0f});
    Portal* exit = MakePortal({10.0f, 0.0f, 0.0f});
    entry->m_connectedPortals = {exit};
    WarmUp();
    Engine::Collider2D* bird = MakeBody({-40.0f, 0.0f, 0.0f}, {0.0f, -20.0f});
    Engine::Collider2D* part = MakeBody({0.2f, 0.0f, 0.0f}, {0.0f, -20.0f});
    PortalTestsSoftBody handler;
    handler.original = bird->AttachedRigidbody();
    part->GameObject()->AddComponent<SoftBodyPart>()->Init(&handler, nullptr);

    entry->OnTriggerEnter2D(*part);
    EXPECT_FLOAT_EQ(PositionOf(bird).x, -40.0f);
    EXPECT_FLOAT_EQ(PositionOf(part).x, 0.2f);
    handler.teleportable = true;
    entry->OnTriggerEnter2D(*part);
    EXPECT_NEAR(PositionOf(bird).x, -30.0f, 1e-3f) << "the bird's own body, at its place relative to the entry";
    EXPECT_FLOAT_EQ(PositionOf(part).x, 0.2f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
