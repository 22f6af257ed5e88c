/*
 * Checks the zones that act on bodies passing through them: vortices, wind tunnels and water. The
 * force formulas are called directly with chosen points, while entering and leaving are simulated
 * by calling the trigger methods on bodies placed far from the zones. That keeps the physics
 * engine from raising triggers of its own, so the listings and events come from the test's calls
 * alone. Frames are run where a zone has to push bodies or where destroyed components have to
 * disappear. Room events on the bus make vortices and tunnels register with the room, and the end
 * of a room makes a tunnel remove itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/props/Prop.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/orchestration/events/GameEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class ForceZoneTest : public ObjectsTest {
protected:
    // Zones listen for these events on the bus. The room passed here is the one whose vortex and
    // tunnel lists the tests read afterwards.
    void RoomEvent(GameStates::GameRoomEventType type) {
        bus->Send(GameStates::GameRoomEventArgs(type, &objectsRoom, nullptr));
    }

    // A tunnel of 4 x 10 at `at`, pushing up by a constant 5 per unit of depth's curve.
    WindTunnel* MakeTunnel(Vector3 at, bool cone = false, bool gravityZone = false) {
        Engine::GameObject* object = Engine::GameObject::Create("WindTunnel");
        // Inactive until the collider, the optional gravity zone and the settings are in place, so
        // the tunnel wakes with all of them present.
        object->SetActive(false);
        object->Transform()->SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({4.0f, 10.0f});
        box->SetIsTrigger(true);
        if (gravityZone) object->AddComponent<GravityScaleZone>();
        auto* tunnel = object->AddComponent<WindTunnel>();
        tunnel->m_isConeShaped = cone;
        tunnel->m_isMultiplyingWithMass = true;
        // The curve is flat, so the push does not change with depth anywhere from -10 to 10 and
        // the expected forces depend only on mass and cone.
        tunnel->m_powerCurve = Engine::AnimationCurve::Constant(-10.0f, 10.0f, 5.0f);
        object->SetActive(true);
        return tunnel;
    }

    // A dynamic body of mass 2 with two circle colliders, far from the zones' own areas.
    Engine::Rigidbody2D* MakeBody(Vector3 at) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        object->Transform()->SetPosition(at);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(2.0f);
        // A sleeping body would be left out of the simulation, and its velocity would tell nothing
        // about the zone.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>();
        Engine::GameObject* second = Engine::GameObject::Create("Second");
        // The child's collider belongs to the parent's body because the child has no body itself.
        // This gives one body that can enter a zone twice.
        second->Transform()->SetParent(object->Transform(), false);
        second->AddComponent<Engine::CircleCollider2D>();
        return body;
    }
    // Gives the colliders on the body's own object and on its children together, so a body from
    // MakeBody yields two.
    static std::vector<Engine::Collider2D*> CollidersOf(Engine::Rigidbody2D* body) {
        std::vector<Engine::Collider2D*> colliders;
        body->GetAttachedColliders(colliders);
        return colliders;
    }
};

TEST_F(ForceZoneTest, AVortexPullsInsideItsRadiusAndPushesOutBeyondIt) {
    Engine::GameObject* parent = Engine::GameObject::Create("VortexRoot");
    // The vortex sits at local zero under a moved parent, so a centre taken from the local
    // position would stay (0, 0) and fail the check for (10, 20).
    parent->Transform()->SetPosition({10.0f, 20.0f, 0.0f});
    Engine::GameObject* object = Engine::GameObject::Create("Vortex");
    object->SetActive(false);
    object->Transform()->SetParent(parent->Transform(), false);
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(4.0f);
    auto* vortex = object->AddComponent<Vortex>();
    object->SetActive(true);
    EXPECT_EQ(vortex->Centre(), Vector2::Zero());
    // The centre is taken when the room's fundamentals are loaded, and the vortex joins the room's
    // list in the same step. Before that it reads zero.
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded);
    ASSERT_EQ(objectsRoom.vortexes, std::vector<Vortex*>{vortex});
    EXPECT_EQ(vortex->Centre(), Vector2(10.0f, 20.0f));

    struct Case {
        float x;
        Vector2 force;  // on mass 0.5 with the default pull of 20
    };
    // The numbers fit pull x mass x (radius - distance), directed at the centre. With 20 x 0.5 =
    // 10 and radius 4, distance 1 gives 30 inwards and distance 6 gives 20 outwards. The force is
    // zero on the rim, and zero at the centre, where there is no direction.
    for (const Case& c : {Case{10.0f, {0.0f, 0.0f}}, Case{14.0f, {0.0f, 0.0f}}, Case{11.0f, {-30.0f, 0.0f}},
                          Case{16.0f, {20.0f, 0.0f}}}) {
        // The y of 20 is level with the centre, so the force has no y part.
        const Vector2 force = vortex->CalculateForceVector(c.x, 20.0f, 0.5f);
        EXPECT_NEAR(force.x, c.force.x, 1e-4f) << c.x;
        EXPECT_NEAR(force.y, c.force.y, 1e-4f) << c.x;
    }
}

TEST_F(ForceZoneTest, ATunnelsPushFollowsDepthConeAndMass) {
    WindTunnel* plain = MakeTunnel({0.0f, 0.0f, 0.0f});
    WindTunnel* cone = MakeTunnel({0.0f, 0.0f, 0.0f}, true);
    // The points are in the tunnel's own space. A cone widens with depth: its limit is y / height
    // + 1, so at y = 5 in a tunnel 10 high it is 1.5, compared with |x| / 4.
    struct Case {
        Vector3 local;
        float plainUp;
        float coneUp;
    };
    // Mass 3, curve 5: 15 up wherever it is not cut off.
    for (const Case& c : {Case{{3.9f, 0.0f, 0.0f}, 15.0f, 15.0f},      // |x| / width 0.975 <= 0 + 1
                          Case{{4.1f, 0.0f, 0.0f}, 15.0f, 0.0f},       // 1.025 > 0 + 1
                          Case{{-7.0f, 5.0f, 0.0f}, 15.0f, 0.0f},      // 1.75 > 0.5 + 1
                          Case{{-5.0f, 5.0f, 0.0f}, 15.0f, 15.0f}}) {  // 1.25 <= 0.5 + 1
        EXPECT_FLOAT_EQ(plain->CalculateForceVector(c.local, 3.0f).y, c.plainUp) << c.local.x;
        EXPECT_FLOAT_EQ(cone->CalculateForceVector(c.local, 3.0f).y, c.coneUp) << c.local.x;
    }
    // The result is in world space. A quarter turn takes local up to the left, so 5 x mass 1
    // becomes (-5, 0).
    plain->Transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    const Vector2 turned = plain->CalculateForceVector({0.0f, 1.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(turned.x, -5.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-4f);
    // The formula itself returns zero when the tunnel is disabled, so a direct caller gets no push
    // either.
    plain->SetEnabled(false);
    EXPECT_EQ(plain->CalculateForceVector({0.0f, 1.0f, 0.0f}, 1.0f), Vector2::Zero());
}

TEST_F(ForceZoneTest, ATunnelListsABodyOnceAndADisabledOneDoesNotPush) {
    WindTunnel* tunnel = MakeTunnel({0.0f, 0.0f, 0.0f});
    Engine::Rigidbody2D* body = MakeBody({50.0f, 50.0f, 0.0f});
    Engine::Rigidbody2D* still = MakeBody({60.0f, 50.0f, 0.0f});
    // A kinematic body is listed and announced like a dynamic one, but forces do not move it.
    still->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    std::vector<Engine::Rigidbody2D*> pushed;
    auto connection = tunnel->OnWindTunnelPush().Subscribe([&](Engine::Rigidbody2D* b) { pushed.push_back(b); });
    for (Engine::Collider2D* collider : CollidersOf(body)) tunnel->OnTriggerEnter2D(*collider);
    tunnel->OnTriggerEnter2D(*CollidersOf(still)[0]);
    // Three trigger calls leave two entries, because the second collider of the first body finds
    // it already listed.
    EXPECT_EQ(tunnel->BodyCount(), 2);
    EXPECT_EQ(pushed, (std::vector<Engine::Rigidbody2D*>{body, still}));

    Frames(5);
    EXPECT_GT(body->Velocity().y, 0.0f);  // pushed once per step, 5 x 2 up
    // The force is 5 x mass 2 = 10, and dividing by the mass again leaves 5 units of speed per
    // second, applied over five steps.
    EXPECT_NEAR(body->Velocity().y, 10.0f / 2.0f * 5.0f * Engine::Time::FixedDeltaTime(), 0.2f);
    EXPECT_EQ(still->Velocity(), Vector2::Zero());

    const float speed = body->Velocity().y;
    tunnel->SetEnabled(false);
    // Disabling stops the push but keeps the list, as the count after the exit below shows. The
    // speed stays exactly the same, so neither gravity nor drag acts on this body.
    Frames(5);
    EXPECT_FLOAT_EQ(body->Velocity().y, speed);

    // One collider leaving removes the body, although its other collider has not left. What
    // remains is the kinematic body.
    tunnel->OnTriggerExit2D(*CollidersOf(body)[1]);
    EXPECT_EQ(tunnel->BodyCount(), 1);
}

TEST_F(ForceZoneTest, AVortexListsABodyPerColliderAndALeavingColliderDropsThemAll) {
    Engine::GameObject* object = Engine::GameObject::Create("Vortex");
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(4.0f);
    auto* vortex = object->AddComponent<Vortex>();
    Engine::Rigidbody2D* body = MakeBody({50.0f, 50.0f, 0.0f});
    auto sounds = Record<VortexAudioEvent>();
    for (Engine::Collider2D* collider : CollidersOf(body)) vortex->OnTriggerEnter2D(*collider);
    // Unlike the tunnel, the vortex adds an entry for each collider, so this body is listed twice.
    EXPECT_EQ(vortex->BodyCount(), 2);
    Frames(1);
    // One audio event for each entry, and both name the same body.
    EXPECT_EQ(sounds->size(), 2u);
    EXPECT_EQ(sounds->front().rb, body);
    EXPECT_EQ(sounds->front().go, object);
    EXPECT_FALSE(sounds->front().RemoveBody);
    // Removal goes by body and not by collider, so a single exit clears both entries.
    vortex->OnTriggerExit2D(*CollidersOf(body)[0]);
    EXPECT_EQ(vortex->BodyCount(), 0);
}

TEST_F(ForceZoneTest, AGravityZoneTunnelMarksItsBodiesAndUnmarksThemWhenItGoes) {
    WindTunnel* tunnel = MakeTunnel({0.0f, 0.0f, 0.0f}, false, true);
    ASSERT_TRUE(tunnel->IsGravityZoneTunnel());
    Engine::Rigidbody2D* leaving = MakeBody({50.0f, 50.0f, 0.0f});
    Engine::Rigidbody2D* staying = MakeBody({60.0f, 50.0f, 0.0f});
    tunnel->OnTriggerEnter2D(*CollidersOf(leaving)[0]);
    tunnel->OnTriggerEnter2D(*CollidersOf(staying)[0]);
    // Entering puts this component on the body itself. It points back at the tunnel and reports
    // the push for the body's mass: 5 x 2 = 10 up.
    auto* mark = staying->GetComponent<WindTunnelAffectee>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Tunnel(), tunnel);
    EXPECT_NEAR(mark->GetWindTunnelEffect().y, 10.0f, 1e-4f);
    tunnel->OnTriggerExit2D(*CollidersOf(leaving)[0]);
    // The mark is removed by a destruction that takes effect with the frame, so it can't be
    // checked right after the exit.
    Frames(1);
    EXPECT_EQ(leaving->GetComponent<WindTunnelAffectee>(), nullptr);

    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded);
    EXPECT_EQ(objectsRoom.windTunnels, std::vector<WindTunnel*>{tunnel});
    // Kept because the tunnel component is about to be destroyed and can't be asked for its object
    // afterwards.
    Engine::GameObject* tunnelObject = tunnel->GameObject();
    // The end of the room takes the mark off a body that never left the tunnel.
    RoomEvent(GameStates::GameRoomEventType::RoomCompleted);
    Frames(1);
    EXPECT_EQ(staying->GetComponent<WindTunnelAffectee>(), nullptr);
    EXPECT_EQ(tunnelObject->GetComponent<WindTunnel>(), nullptr);  // the component goes, its object stays
}

// Adds a water zone with its own multiplier and drag for wood, meat and birds. The values differ
// between the groups, so using the wrong group's setting would show in the resulting mass or drag.
class WaterTest : public ForceZoneTest {
protected:
    WaterTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Water");
        // Far from the bodies, which are placed around (50, 50), so they enter only when a test
        // calls the trigger method.
        object->Transform()->SetPosition({-200.0f, -200.0f, 0.0f});
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        water = object->AddComponent<Water>();
        water->m_woodMassMultiplier = 2.0f;
        water->m_woodDragIncrease = 1.0f;
        water->m_meatMassMultiplier = 3.0f;
        water->m_meatDragIncrease = 0.5f;
        water->m_meatAngularDragIncrease = 0.25f;
        water->m_shootableMassMultiplier = 4.0f;
        water->m_shootableDragIncrease = 2.0f;
    }
    Water* water = nullptr;
};

TEST_F(WaterTest, APropFallingInTakesItsDamageAtOnceAndEveryBodyIsSoakedByItsMaterial) {
    auto entered = Record<WaterEnteredEventArgs>();
    Destructible* prop = MakeDestructible(5000.0f, 1.0f, {50.0f, 50.0f, 0.0f}, "Barrel");
    // This component is what costs the barrel health on entry: 5000 falls to 4000. The pig below
    // has none and keeps its 5000.
    prop->GameObject()->AddComponent<Prop>();
    Destructible* pig = MakeDestructible(5000.0f, 1.0f, {60.0f, 50.0f, 0.0f}, "Pig");
    pig->m_destructibleMaterial = DestructibleMaterial::Meat;
    Destructible* metal = MakeDestructible(5000.0f, 1.0f, {70.0f, 50.0f, 0.0f}, "Girder");
    metal->m_destructibleMaterial = DestructibleMaterial::Metal;
    // Lets the new components start before the water works on them.
    Frames(1);

    water->OnTriggerEnter2D(*prop->GetComponent<Engine::Collider2D>());
    EXPECT_FLOAT_EQ(prop->Health(), 4000.0f);
    EXPECT_TRUE(prop->IsUnderWater);
    auto* propBody = prop->GetComponent<Engine::Rigidbody2D>();
    // The barrel was given no material and gets the wood settings: mass 1 x 2 = 2 and drag 0 + 1 =
    // 1.
    EXPECT_FLOAT_EQ(propBody->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(propBody->Drag(), 1.0f);

    water->OnTriggerEnter2D(*pig->GetComponent<Engine::Collider2D>());
    auto* pigBody = pig->GetComponent<Engine::Rigidbody2D>();
    EXPECT_FLOAT_EQ(pig->Health(), 5000.0f);
    EXPECT_FLOAT_EQ(pigBody->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(pigBody->Drag(), 0.5f);
    // Mass is multiplied but drag is added, so the body's starting angular drag of 0.05 becomes
    // 0.3.
    EXPECT_FLOAT_EQ(pigBody->AngularDrag(), 0.05f + 0.25f);

    // Metal has no setting of its own. The mass stays at 1, yet the entry is still announced,
    // which makes three events.
    water->OnTriggerEnter2D(*metal->GetComponent<Engine::Collider2D>());
    EXPECT_FLOAT_EQ(metal->GetComponent<Engine::Rigidbody2D>()->Mass(), 1.0f);

    ASSERT_EQ(entered->size(), 3u);
    EXPECT_EQ(entered->front().Destructible, prop);
    EXPECT_EQ(entered->front().Water, water);
    EXPECT_EQ(entered->front().SceneObject, prop->GameObject());

    // Leaving takes back both kinds of change, the factor on the mass and the amount added to the
    // drag.
    water->OnTriggerExit2D(*pig->GetComponent<Engine::Collider2D>());
    EXPECT_FALSE(pig->IsUnderWater);
    EXPECT_FLOAT_EQ(pigBody->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(pigBody->AngularDrag(), 0.05f);
}

TEST_F(WaterTest, ABirdIsWeighedDownOnlyAfterItsFirstHitAndLeavingRestoresIt) {
    auto exits = Record<WaterExitEventArgs>();
    Shootable* fresh = MakeBird({50.0f, 50.0f, 0.0f});
    Shootable* used = MakeBird({60.0f, 50.0f, 0.0f});
    Frames(1);
    // This flag alone decides whether the water weighs a bird down. The other bird is also marked
    // as under water but keeps its mass of 1 and its drag of 0.
    used->HasCollidedWithDamageCollider = true;
    // Any layer other than 0 would do, since the check is that the water moves the used bird to
    // layer 0.
    used->GameObject()->SetLayer(8);
    auto* freshBody = fresh->GetComponent<Engine::Rigidbody2D>();
    auto* usedBody = used->GetComponent<Engine::Rigidbody2D>();

    water->OnTriggerEnter2D(*fresh->GetComponent<Engine::Collider2D>());
    water->OnTriggerEnter2D(*used->GetComponent<Engine::Collider2D>());
    EXPECT_TRUE(fresh->IsUnderWater);
    EXPECT_FLOAT_EQ(freshBody->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(freshBody->Drag(), 0.0f);
    EXPECT_TRUE(used->IsUnderWater);
    EXPECT_FLOAT_EQ(usedBody->Mass(), 4.0f);
    EXPECT_FLOAT_EQ(usedBody->Drag(), 2.0f);
    EXPECT_EQ(used->GameObject()->Layer(), 0);

    // Only the used bird leaves, so there is one exit event, and its mass goes from 4 back to 1.
    water->OnTriggerExit2D(*used->GetComponent<Engine::Collider2D>());
    EXPECT_FALSE(used->IsUnderWater);
    EXPECT_FLOAT_EQ(usedBody->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(usedBody->Drag(), 0.0f);
    ASSERT_EQ(exits->size(), 1u);
    EXPECT_EQ(exits->front().Shootable, used);
}

TEST_F(WaterTest, TriggerCollidersAreIgnored) {
    auto entered = Record<WaterEnteredEventArgs>();
    Shootable* bird = MakeBird({50.0f, 50.0f, 0.0f});
    auto* collider = bird->GetComponent<Engine::Collider2D>();
    collider->SetIsTrigger(true);
    water->OnTriggerEnter2D(*collider);
    // The exit is called too, since both trigger methods have to accept a trigger collider without
    // touching the bird.
    water->OnTriggerExit2D(*collider);
    EXPECT_TRUE(entered->empty());
    EXPECT_FALSE(bird->IsUnderWater);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
