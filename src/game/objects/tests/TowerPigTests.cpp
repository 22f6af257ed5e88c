/*
 * Checks how a tower pig stacks copies of its templates above itself at start, keeps the column
 * balanced and lets go of pigs that are destroyed. MakeTower fills the template list, builds the
 * bottom pig inactive, activates it and runs one frame, after which PigsToBalance holds the column
 * from the bottom up. The bottom pig is entry 0, so two templates give three entries. Several
 * tests make a body kinematic so that only the effect they look at can move things.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/objects/pigs/TowerPig.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class TowerPigTest : public ObjectsTest {
protected:
    // An active pig template of radius 0.5 and that mass, far from everything (no gravity here).
    Engine::GameObject* Template(float mass = 1.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Stacked");
        // Active only when complete, so the pig's components find each other when they wake.
        object->SetActive(false);
        // The list grows with each template, so its size serves as the next free place: x = 500,
        // 510 and so on.
        object->Transform()->SetPosition({500.0f + 10.0f * static_cast<float>(templates.size()), 500.0f, 0.0f});
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(mass);
        // A sleeping body is no longer stepped by the physics, and these tests expect small forces
        // to act on pigs at rest.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        object->SetActive(true);
        templates.emplace_back(object);
        return object;
    }
    // Adds the given number of templates to those already listed, so a test can prepare its own
    // and pass 0. The configure function runs before activation because the column is built from
    // the settings found at start.
    TowerPig* MakeTower(int stacked, float mass = 1.0f, const std::function<void(TowerPig&)>& configure = {}) {
        for (int i = 0; i < stacked; ++i) Template(mass);
        Engine::GameObject* object = Engine::GameObject::Create("TowerPig");
        object->SetActive(false);
        object->Transform()->SetParent(room.root->Transform(), false);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(mass);
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        auto* tower = object->AddComponent<TowerPig>();
        tower->m_pigTowerTemplates = templates;
        if (configure) configure(*tower);
        object->SetActive(true);
        // Gives the tower its first frame, in which the column appears. Without it callers would
        // read an unfinished list.
        Frames(1);
        return tower;
    }
    // A box collider centred at (0, y), 4 wide and `height` high.
    Engine::BoxCollider2D* Box(float y, float height, bool gravityZone) {
        Engine::GameObject* object = Engine::GameObject::Create("Box");
        object->Transform()->SetPosition({0.0f, y, 0.0f});
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({4.0f, height});
        // A zone is a trigger, so it doesn't block pigs as a solid box would; it is the edge that
        // matters for the column.
        if (gravityZone) {
            box->SetIsTrigger(true);
            object->AddComponent<GravityScaleZone>();
        }
        return box;
    }
    static std::vector<float> Heights(const TowerPig* tower) {
        std::vector<float> heights;
        for (const auto& pig : tower->PigsToBalance()) heights.push_back(pig.body->Transform()->Position().y);
        return heights;
    }

    std::vector<Engine::Ref<Engine::GameObject>> templates;
};

TEST_F(TowerPigTest, TheColumnGrowsOneDiameterAtATimeUntilSomethingSolidOrAZoneEdge) {
    struct Case {
        const char* name;
        bool box;
        float y;
        float height;
        bool gravityZone;
        std::vector<float> heights;
    };
    // Pigs have radius 0.5 and stand 1 apart. In the third case the ceiling starts at 2.5, just
    // where a third pig at height 2 would reach. The zone above also starts at 2.5, so the column
    // stops at two. The last zone spans -1.1 to 3: a third pig tops out at 2.5, still inside,
    // while a fourth would span 2.5 to 3.5 and cross the edge.
    const Case cases[] = {
        {"open sky", false, 0.0f, 0.0f, false, {0.0f, 1.0f, 2.0f, 3.0f}},
        {"ceiling right above", true, 1.6f, 0.2f, false, {0.0f}},
        {"ceiling above the second", true, 2.6f, 0.2f, false, {0.0f, 1.0f}},
        {"zone edge above", true, 3.5f, 2.0f, true, {0.0f, 1.0f}},
        {"inside a zone", true, 0.95f, 4.1f, true, {0.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.box) Box(c.y, c.height, c.gravityZone);
        TowerPig* tower = MakeTower(3);
        std::vector<float> heights = Heights(tower);
        ASSERT_EQ(heights.size(), c.heights.size());
        for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], c.heights[i], 1e-3f) << i;
        // All cases share one scene, so boxes and pigs left behind would block the next column,
        // and old entries in the lists would add to it.
        for (auto* box : Engine::Object::FindObjectsOfType<Engine::BoxCollider2D>())
            Engine::Object::Destroy(box->GameObject());
        for (const auto& pig : tower->PigsToBalance()) Engine::Object::Destroy(pig.body->GameObject());
        templates.clear();
        objectsRoom.pigs.clear();
        // Destruction is carried out as the scene steps, so a frame must pass before the next case
        // builds.
        Frames(1);
    }
}

TEST_F(TowerPigTest, NoTemplatesGiveAColumnOfOne) {
    TowerPig* tower = MakeTower(0);
    ASSERT_EQ(tower->PigsToBalance().size(), 1u);
    // Balancing also has to cope with a column that has no pig above the bottom one.
    Frames(10);
    EXPECT_EQ(tower->PigsToBalance().size(), 1u);
}

TEST_F(TowerPigTest, StackedPigsJoinTheRoomTheRoomsParentAndShareTheBottomPigsMass) {
    TowerPig* tower = MakeTower(2, 3.0f, [](TowerPig& t) { t.m_normalizeMass = true; });
    ASSERT_EQ(tower->PigsToBalance().size(), 3u);
    // The bottom pig's mass of 3 is shared by the three pigs in the column: 3 / 3 = 1 each.
    for (const auto& pig : tower->PigsToBalance()) EXPECT_FLOAT_EQ(pig.body->Mass(), 1.0f);
    ASSERT_EQ(objectsRoom.pigs.size(), 2u);
    for (size_t i = 1; i < 3; ++i) {
        Engine::Rigidbody2D* body = tower->PigsToBalance()[i].body.Get();
        // The room's list gains only the stacked pigs, not the bottom one, so it runs one index
        // behind the column.
        EXPECT_EQ(objectsRoom.pigs[i - 1], body->GetComponent<Pig>());
        EXPECT_EQ(body->Transform()->Parent(), room.root->Transform());
        EXPECT_FLOAT_EQ(body->AngularDrag(), tower->m_angularDrag);
    }
}

TEST_F(TowerPigTest, PigsStackedFromInactiveTemplatesWake) {
    Template()->SetActive(false);
    Template()->SetActive(false);
    // No further templates are added: the two inactive ones above plus the bottom pig make three.
    TowerPig* tower = MakeTower(0);
    ASSERT_EQ(tower->PigsToBalance().size(), 3u);
    // Looks at the parents too, so a pig that is switched on under an inactive parent would fail.
    for (const auto& pig : tower->PigsToBalance()) EXPECT_TRUE(pig.body->GameObject()->ActiveInHierarchy());
}

TEST_F(TowerPigTest, AStackedPigIsPulledBackToItsRestingPointOnlyWhileItTouches) {
    TowerPig* tower = MakeTower(1, 1.0f, [](TowerPig& t) { t.m_springForce = 50.0f; });
    Engine::Rigidbody2D* bottom = tower->PigsToBalance()[0].body.Get();
    Engine::Rigidbody2D* top = tower->PigsToBalance()[1].body.Get();
    // Held fast so that the resting point, which depends on the bottom pig, stays at (0, 1) while
    // the top one is pulled.
    bottom->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    top->Transform()->SetPosition({0.3f, 1.1f, 0.0f});  // off its resting point (0, 1), still touching
    Frames(2);
    // The top pig is to the right of and above its resting point, so the pull is to the left and
    // down.
    EXPECT_LT(top->Velocity().x, 0.0f);
    EXPECT_LT(top->Velocity().y, 0.0f);
    top->Transform()->SetPosition({0.0f, 1.3f, 0.0f});  // 0.3 beyond touching
    // Lets the contact end first. The speed gained until then is wiped, and any speed found later
    // would come from a pull without contact.
    Frames(1);
    top->SetVelocity(Engine::Vector2::Zero());
    Frames(3);
    EXPECT_FLOAT_EQ(top->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(top->Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(top->AngularDrag(), 0.0f);
}

TEST_F(TowerPigTest, TheBalanceControllerStepsEveryPhysicsStepSoItsDerivativeSpansAStepWithoutTouching) {
    TowerPig* tower = MakeTower(1, 1.0f, [](TowerPig& t) {
        t.m_p = 10.0f;
        t.m_d = 100.0f;
    });
    Engine::Rigidbody2D* bottom = tower->PigsToBalance()[0].body.Get();
    Engine::Rigidbody2D* top = tower->PigsToBalance()[1].body.Get();
    bottom->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    // Kinematic for now, so the pig stays where it is put while the controller measures the error.
    top->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    top->Transform()->SetPosition({0.3f, 1.5f, 0.0f});  // 0.53 beyond touching: no torque, error -0.3
    Frames(2);                                          // the body takes up the transform's place in the next step
    // A reference into the column, so it shows the new values after later frames. It must not be
    // used once pigs join or leave.
    const ScalarPID& pid = tower->PigsToBalance()[1].pid;
    // The proportional part is 10 x -0.3 = -3, worked out although the pigs don't touch.
    EXPECT_NEAR(pid.ValueP(), -3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pid.I(), 0.0f);
    EXPECT_FLOAT_EQ(top->AngularVelocity(), 0.0f);

    top->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    top->Transform()->SetPosition({0.2f, 1.0f, 0.0f});  // touching, error -0.2
    // Of the 8 expected below, -2 is the proportional part and 10 the derivative, which is the
    // change of error, 0.1, times 100 without dividing by the step time. A controller that paused
    // while the pigs were apart would not have -0.3 as its last error.
    Frames(2);
    // 10 x -0.2 + 100 x (-0.2 - -0.3) = 8: the derivative remembers the step without contact.
    EXPECT_NEAR(pid.ValueP() + pid.ValueI() + pid.ValueD(), 8.0f, 1e-3f);
    EXPECT_GT(top->AngularVelocity(), 0.0f);
}

TEST_F(TowerPigTest, ADestroyedStackedPigLeavesTheColumnAndTheLastKickReachesTheRest) {
    TowerPig* tower = MakeTower(2);
    Engine::Rigidbody2D* middle = tower->PigsToBalance()[1].body.Get();
    // Fetched now because the tower's list can't be asked after the tower is destroyed.
    Engine::Rigidbody2D* top = tower->PigsToBalance()[2].body.Get();
    Engine::Object::Destroy(middle->GameObject());
    Frames(2);
    ASSERT_EQ(tower->PigsToBalance().size(), 2u);
    // The gap closes: the former third pig takes index 1.
    EXPECT_EQ(tower->PigsToBalance()[1].body.Get(), top);
    // Leaves the kick as the only source of the speed measured at the end.
    top->SetVelocity(Engine::Vector2::Zero());
    Engine::Object::Destroy(tower->GameObject());
    Frames(1);
    // Velocity times mass gives the impulse, so the check holds for other masses too. With mass 1
    // the pig leaves at speed 5.
    EXPECT_NEAR(top->Velocity().y * top->Mass(), 5.0f, 1e-3f);  // an impulse of the push upwards
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
