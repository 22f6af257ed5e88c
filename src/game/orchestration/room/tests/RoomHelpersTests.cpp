/*
 * Checks small room helpers one at a time: joint breaking, mass from collider and density, the
 * block highlight, pickups, the camera-dependent click area and two stress-test components. A test
 * builds its objects in the scene of the shared destructible fixture, sends bus events or calls
 * the component directly, steps frames and reads the resulting state. Destroyed objects are
 * watched through Engine::Ref, which tests false once its target is gone, and a frame is stepped
 * first so that the destruction takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Application.h"
#include "engine/physics/Joint2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "engine/ui/Collider.h"
#include "game/orchestration/room/AutoResizedClickArea.h"
#include "game/orchestration/room/DestructibleBlockHighlighter.h"
#include "game/orchestration/room/Pickup.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/orchestration/room/StressTestComponents.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/ScriptedInput.h"
#include "game/run/RunPackEvents.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class RoomHelpersTest : public DestructibleTest {
protected:
    // The stress-test components set the process-wide frame rate.
    ~RoomHelpersTest() override { Engine::Application::SetTargetFrameRate(m_frameRate); }
    // Read while the fixture is constructed, before a test body adds any component, so the
    // destructor puts back the rate from before the test.
    int32_t m_frameRate = Engine::Application::TargetFrameRate();
};

// The radius of 0.2 is small against the 3 to 5 units between the bodies placed by the tests, so
// they do not touch and contacts cannot disturb the results.
Engine::Rigidbody2D* Body(const std::string& name, Engine::Vector3 position) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetPosition(position);
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
    return object->AddComponent<Engine::Rigidbody2D>();
}

TEST_F(RoomHelpersTest, BreakingTheJointsOfABodyTakesItsOwnAndThoseConnectedToIt) {
    JointKiller killer(bus);
    Engine::Rigidbody2D* held = Body("Held", {0.0f, 0.0f, 0.0f});
    Engine::Rigidbody2D* anchor = Body("Anchor", {3.0f, 0.0f, 0.0f});
    Engine::Rigidbody2D* other = Body("Other", {6.0f, 0.0f, 0.0f});
    // The four joints cover the cases: the hinge is held's own, the spring belongs to another body
    // but connects to held, the distance joint links two other bodies, and the fixed joint is
    // destroyed before the killer runs.
    auto* hinge = held->GameObject()->AddComponent<Engine::HingeJoint2D>();
    hinge->SetConnectedBody(anchor);
    auto* spring = other->GameObject()->AddComponent<Engine::SpringJoint2D>();
    spring->SetConnectedBody(held);
    auto* unrelated = other->GameObject()->AddComponent<Engine::DistanceJoint2D>();
    unrelated->SetConnectedBody(anchor);
    auto* goneElsewhere = anchor->GameObject()->AddComponent<Engine::FixedJoint2D>();
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
    // Activating the same room twice must not list a joint twice: four entries are expected, not
    // eight.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
    ASSERT_EQ(killer.Joints().size(), 4u);  // each once
    // The raw pointers cannot tell whether their joints still exist, so these references are taken
    // while the joints are alive.
    Engine::Ref<Engine::Joint2D> hingeRef = hinge;
    Engine::Ref<Engine::Joint2D> springRef = spring;
    Engine::Ref<Engine::Joint2D> unrelatedRef = unrelated;
    // Destroyed behind the killer's back, which leaves a dead entry in its list. The next walk has
    // to cope with it and drop it.
    Engine::Object::Destroy(goneElsewhere);
    Frames(1);

    killer.BreakAllJointsForBody(held);
    Frames(1);
    EXPECT_FALSE(hingeRef);
    EXPECT_FALSE(springRef);
    EXPECT_TRUE(unrelatedRef);
    // The spring and the joint destroyed elsewhere left the list; the hinge stays until the next
    // walk finds it gone.
    std::vector<Engine::Joint2D*> listed;
    for (const auto& ref : killer.Joints()) listed.push_back(ref.Get());
    // One of the two remaining entries is the dead hinge, which yields null, and the other is the
    // unrelated joint.
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), unrelated), listed.end());
}

TEST_F(RoomHelpersTest, PhysicsSettingsWeighABlockByItsColliderAndDensity) {
    struct Case {
        bool box;
        Engine::Vector3 scale;
        float density;
        float mass;
    };
    // Mass is scaled area times density. The box is (2.0 x 1.5) x (1.0 x 1.0) = 3.0, times 3.0
    // gives 9.0. The circle's radius is 0.5 x 2.0 = 1.0, so its area is pi; the y scale of 5.0
    // must not enter.
    const Case cases[] = {
        {true, {1.5f, 1.0f, 1.0f}, 3.0f, 9.0f},
        {false, {2.0f, 5.0f, 1.0f}, 1.0f, std::numbers::pi_v<float>},  // local x scale only
    };
    for (const Case& c : cases) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        // The object stays inactive while it is put together, so the settings are complete when
        // activation makes them take effect.
        object->SetActive(false);
        object->Transform()->SetLocalScale(c.scale);
        // Differs from both expected masses, so a calculation that did not run would show.
        object->AddComponent<Engine::Rigidbody2D>()->SetMass(1.0f);
        if (c.box) {
            // The trigger is added first, so a search that simply took the first box collider
            // would weigh the wrong one.
            object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);  // triggers do not count
            object->AddComponent<Engine::BoxCollider2D>()->SetSize({2.0f, 1.0f});
        } else {
            object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        }
        auto* destructible = object->AddComponent<Destructible>();
        auto* settings = object->AddComponent<PhysicsSettings>();
        settings->m_calcMass = true;
        settings->m_density = c.density;
        object->SetActive(true);
        EXPECT_NEAR(object->GetComponent<Engine::Rigidbody2D>()->Mass(), c.mass, 1e-5f);
        // Destructible keeps a mass of its own, which must agree with the calculated one and not
        // with the 1.0 set at the start.
        EXPECT_NEAR(destructible->OriginalMass, c.mass, 1e-5f);
    }
}

TEST_F(RoomHelpersTest, TheHighlightPulsesForTwoSecondsWhileABirdSitsInTheSlingshot) {
    auto shader = std::make_shared<Engine::Shader>("Blocks");
    auto wood = std::make_shared<Engine::Material>(shader);
    auto rock = std::make_shared<Engine::Material>(shader);
    auto ice = std::make_shared<Engine::Material>(shader);
    // Black is the base colour, so the red channel read below is the pulse itself, and a return to
    // exact black shows that the highlight was undone.
    for (const auto& material : {wood, rock, ice}) material->SetColor("_Color", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    DestructibleBlockHighlighter highlighter(bus, wood, rock, ice);
    Shootable* bird = MakeBird({0.0f, -30.0f, 0.0f});
    bird->m_materialsToHighlight = {DestructibleMaterial::Wood, DestructibleMaterial::Ice};
    bus->Send(ActivateSlingshotEventArgs(nullptr, bird));
    float peak = 0.0f;
    float peakAt = 0.0f;
    bool negativeInSecondHalf = false;
    float elapsed = 0.0f;
    // 210 steps of 0.01 make 2.1 seconds, just past the end of the pulse.
    for (int32_t frame = 0; frame < 210; ++frame) {
        loop.Step(0.01);
        // The argument must not drive the pulse: counted as elapsed time, 123 would end a
        // two-second highlight on the first call. The time has to come from the stepped loop.
        highlighter.Update(123.0f);
        elapsed += 0.01f;
        const float v = wood->GetColor("_Color").r;
        // The strict comparison keeps the first of equally high peaks, so a matching peak in the
        // second cycle does not move peakAt.
        if (v > peak) {
            peak = v;
            peakAt = elapsed;
        }
        // The pulse repeats every second, with its high point at 0.25 and negative values in the
        // second half. The window from 0.55 to 0.95 keeps clear of the zero crossings, and the
        // 1.95 limit keeps clear of the end of the highlight.
        if (std::fmod(elapsed, 1.0f) > 0.55f && std::fmod(elapsed, 1.0f) < 0.95f && elapsed < 1.95f) {
            negativeInSecondHalf = negativeInSecondHalf || v < 0.0f;
            EXPECT_LT(v, 0.0f) << elapsed;
        }
    }
    EXPECT_NEAR(peak, 0.4f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.25f, 0.011f);
    // Guards against a window that was never entered, in which case the check inside the loop
    // would pass without testing anything.
    EXPECT_TRUE(negativeInSecondHalf);
    EXPECT_EQ(rock->GetColor("_Color").r, 0.0f);              // not in the bird's list
    EXPECT_TRUE(highlighter.MaterialsToHighlight().empty());  // over after 2 s
    EXPECT_EQ(wood->GetColor("_Color"), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));

    // The second round is cut short after 0.1 seconds. Firing must empty the list and restore the
    // colour by itself, since no Update follows it.
    bus->Send(ActivateSlingshotEventArgs(nullptr, bird));
    loop.Step(0.1);
    highlighter.Update(0.0f);
    bus->Send(FireSlingshotEventArgs{});
    EXPECT_TRUE(highlighter.MaterialsToHighlight().empty());
    EXPECT_EQ(ice->GetColor("_Color"), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(RoomHelpersTest, APickupIsCollectedOnceBySolidCollidersOnly) {
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    Engine::GameObject* object = Engine::GameObject::Create("Pickup");
    object->Transform()->SetPosition({0.0f, 10.0f, 0.0f});
    object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* pickup = object->AddComponent<Pickup>();
    int32_t collected = 0;
    pickup->OnCollected = [&](Pickup*) { ++collected; };
    auto packs = Record<GiftPackCollectedEventArgs>();
    Frames(1);
    // The pickup bobs around the height it was placed at, by at most 0.3 units. The expected value
    // uses the same scaled clock, read after the frame.
    EXPECT_NEAR(object->Transform()->Position().y, 10.0f + 0.3f * std::sin(2.0f * Engine::Time::ScaledTime()), 1e-4f);

    Engine::GameObject* triggerObject = Engine::GameObject::Create("Zone");
    auto* zone = triggerObject->AddComponent<Engine::BoxCollider2D>();
    zone->SetIsTrigger(true);
    // Contacts are delivered by hand instead of through overlapping bodies, which fixes their
    // number and order exactly.
    pickup->OnTriggerEnter2D(*zone);
    EXPECT_FALSE(pickup->IsCollected);

    Engine::GameObject* solidObject = Engine::GameObject::Create("Bird");
    auto* solid = solidObject->AddComponent<Engine::CircleCollider2D>();
    // Taken before the collection, because the raw pointer must not be used once the object is
    // destroyed.
    Engine::Ref<Engine::GameObject> ref = object;
    pickup->OnTriggerEnter2D(*solid);
    pickup->OnTriggerEnter2D(*solid);  // a second contact in the same frame
    EXPECT_TRUE(pickup->IsCollected);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(packs->size(), 1u);
    // Destruction takes effect with the frame, so the object was still there for the second
    // contact and IsCollected has to turn that contact away.
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RoomHelpersTest, AClickAreaGrowsAsTheCameraMovesAwayInStepsOfMoreThanEightUnits) {
    Engine::GameObject* object = Engine::GameObject::Create("Click");
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    auto* area = object->AddComponent<AutoResizedClickArea>();
    area->m_scaleFactor = 0.1f;
    area->m_debugMode = true;
    Frames(1);  // camera at z -10: 0.1 x 0.5 x 10 = 0.5, not above the original
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.5f);
    struct Step {
        float cameraZ;
        float radius;
    };
    // The order matters, as each step starts from the radius and camera position left by the one
    // before. The factor applies to the original radius of 0.5, not the current one: at -20 that
    // gives 0.1 x 0.5 x 20 = 1.0, while the current 10.0 would give 20. At -400 the product is 20,
    // cut to 10.
    for (const Step& s : {Step{-17.0f, 0.5f},    // moved 7: no resize
                          Step{-40.0f, 2.0f},    // 0.1 x 0.5 x 40
                          Step{-44.0f, 2.0f},    // moved 4 since the last resize
                          Step{-400.0f, 10.0f},  // capped
                          Step{-20.0f, 1.0f},    // closer again: shrinks
                          Step{-2.0f, 1.0f}}) {  // below the original: the radius stays
        mainCamera->Transform()->SetPosition({0.0f, 0.0f, s.cameraZ});
        Frames(1);
        EXPECT_FLOAT_EQ(sphere->Radius(), s.radius) << s.cameraZ;
    }
    ASSERT_NE(area->DebugSphere(), nullptr);
    // The debug sphere only shows the area. With its collider on, it could take clicks meant for
    // the real one.
    EXPECT_FALSE(area->DebugSphere()->GetComponent<Engine::SphereCollider>()->Enabled());
    EXPECT_EQ(area->DebugSphere()->Transform()->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(RoomHelpersTest, TheStressTestPushesEveryBodyOnlyWhileTheMouseIsHeld) {
    Engine::Rigidbody2D* a = Body("A", {0.0f, 0.0f, 0.0f});
    Engine::Rigidbody2D* b = Body("B", {5.0f, 0.0f, 0.0f});
    auto* force = Engine::GameObject::Create("Stress")->AddComponent<BlockForce>();
    // Two frames without a press come first, so any speed measured later is due to the push.
    Frames(2);
    EXPECT_EQ(a->Velocity(), Engine::Vector2::Zero());
    Engine::ScriptedInput input;
    // Scripted input is placed by absolute frame number. The press lasts from this frame until
    // three frames later, and the two frames stepped below fall inside it.
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerDown(frame, {10.0f, 10.0f});
    input.PointerUp(frame + 3, {10.0f, 10.0f});
    Frames(2);
    EXPECT_GT(a->Velocity().Magnitude(), 0.0f);
    EXPECT_GT(b->Velocity().Magnitude(), 0.0f);
    // Only the length of the force is checked, not its direction. The tolerance covers rounding in
    // a vector scaled up to 5000.
    EXPECT_NEAR(force->m_force.Magnitude(), 5000.0f, 0.5f);
}

TEST_F(RoomHelpersTest, TheRenderStressTestCirclesRenderedObjectsButNotTexts) {
    Engine::GameObject* mesh = Engine::GameObject::Create("Mesh");
    mesh->AddComponent<Engine::MeshRenderer>();
    mesh->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* text = Engine::GameObject::Create("Text");
    text->AddComponent<Engine::MeshRenderer>();
    auto* stress = Engine::GameObject::Create("Stress")->AddComponent<MeshRendererVSSprite>();
    Frames(3);
    // The feed is read after the last frame, so it is the angle that placed the object: a circle
    // of radius 0.1 around the origin.
    const float feed = stress->m_feed;
    EXPECT_GT(feed, 0.0f);
    const Engine::Vector3 p = mesh->Transform()->Position();
    EXPECT_NEAR(p.x, 0.1f * std::cos(feed), 1e-5f);
    EXPECT_NEAR(p.y, 0.1f * std::sin(feed), 1e-5f);
    // The origin does not lie on that circle, so an object still there cannot have been moved.
    EXPECT_EQ(text->Transform()->Position(), Engine::Vector3::Zero());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
