/*
 * Moves a two-collider body in and out of gravity scale zones by calling the trigger callbacks and
 * RemoveFromZone by hand. Entry sets the body's gravity scale, adds an affectee component and
 * lists the body in a static list shared by the zones. The tests check when each of these is
 * undone, which does not happen at the same moment for all three.
 */
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class GravityScaleZoneTest : public DestructibleTest {
protected:
    // The list is static and outlives a test, so it is emptied here; otherwise bodies from one
    // test would still be listed in the next.
    ~GravityScaleZoneTest() override { GravityScaleZone::ClearGlobalGravityZoneList(); }

    GravityScaleZone* MakeZone(float scale, float zRotation = 0.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Zone");
        // Rotation sets the direction of pull: turning by 180 degrees about z takes down, (0, -1),
        // to up, (0, 1).
        object->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
        auto* zone = object->AddComponent<GravityScaleZone>();
        zone->m_scale = scale;
        return zone;
    }
    // A body with two colliders.
    Engine::Rigidbody2D* MakeBody(std::vector<Engine::Collider2D*>& colliders) {
        // Appends the box first and the circle second, so colliders[0] is the box. Both belong to
        // the one returned body.
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        colliders.push_back(object->AddComponent<Engine::BoxCollider2D>());
        colliders.push_back(object->AddComponent<Engine::CircleCollider2D>());
        return body;
    }
};

TEST_F(GravityScaleZoneTest, TwoCollidersOfOneBodyEnterOnceAndLeaveWithTheFirstExit) {
    GravityScaleZone* zone = MakeZone(-0.5f, 180.0f);
    std::vector<Engine::Collider2D*> colliders;
    Engine::Rigidbody2D* body = MakeBody(colliders);
    auto entries = Record<GravityZoneEnteredEventArgs>();
    auto exits = Record<GravityZoneExitEventArgs>();
    zone->OnTriggerEnter2D(*colliders[0]);
    // The zone counts bodies, not colliders, so the second collider brings no second entry event.
    zone->OnTriggerEnter2D(*colliders[1]);
    EXPECT_EQ(entries->size(), 1u);
    EXPECT_FLOAT_EQ(body->GravityScale(), -0.5f);
    auto* affectee = body->GetComponent<GravityZoneAffectee>();
    ASSERT_NE(affectee, nullptr);
    EXPECT_NEAR(affectee->GravityDirection().y, 1.0f, 1e-5f);  // a turned zone pulls up
    EXPECT_TRUE(GravityScaleZone::DoesGlobalGravityZoneListContainBody(body));

    // The first exit releases the body although its other collider has not left, and the scale
    // returns to 1.
    zone->OnTriggerExit2D(*colliders[0]);
    EXPECT_EQ(exits->size(), 1u);
    EXPECT_FLOAT_EQ(body->GravityScale(), 1.0f);
    EXPECT_FALSE(GravityScaleZone::DoesGlobalGravityZoneListContainBody(body));
    zone->OnTriggerExit2D(*colliders[1]);  // never a member now: announced all the same
    EXPECT_EQ(exits->size(), 2u);
    // The scale and the list are checked right after the exit, but the affectee's removal after a
    // frame.
    Frames(1);
    EXPECT_EQ(body->GetComponent<GravityZoneAffectee>(), nullptr);
}

TEST_F(GravityScaleZoneTest, NormalGravityReturnsOnlyOutsideEveryZoneAndARoomEndEmptiesTheList) {
    GravityScaleZone* first = MakeZone(0.5f);
    GravityScaleZone* second = MakeZone(2.0f);
    std::vector<Engine::Collider2D*> colliders;
    Engine::Rigidbody2D* body = MakeBody(colliders);
    first->OnTriggerEnter2D(*colliders[0]);
    // The zone entered last decides: 0.5 gives way to 2.
    second->OnTriggerEnter2D(*colliders[0]);
    EXPECT_FLOAT_EQ(body->GravityScale(), 2.0f);
    // The second zone still holds the body, so neither its scale of 2 nor its place in the list
    // may go.
    first->RemoveFromZone(body);
    EXPECT_FLOAT_EQ(body->GravityScale(), 2.0f);
    EXPECT_TRUE(GravityScaleZone::DoesGlobalGravityZoneListContainBody(body));
    Frames(1);
    EXPECT_EQ(body->GetComponent<GravityZoneAffectee>(), nullptr) << "gone on leaving any zone";

    // The body has not left the second zone, so it is the room's end that empties the list.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, nullptr));
    EXPECT_FALSE(GravityScaleZone::DoesGlobalGravityZoneListContainBody(body));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
