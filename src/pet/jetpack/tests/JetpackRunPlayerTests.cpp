/*
 * Drives the jetpack bird, its sensors, its camera and its visual loader through a real engine
 * loop and checks what they report. The player tests share a fixture that wires the scene in its
 * constructor; a test may then adjust the configuration, calls Start to initialize the player, and
 * advances time with Frames. Collisions and taken pickups come back through subscriptions into
 * vectors that the tests read. Sensors are fired either through their engine callbacks or by
 * raising their event directly, so filtering in the sensor and reaction in the player can be
 * checked apart. A second fixture builds a small prefab for the tests of tinting, attachments and
 * hidden nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/jetpack/JetpackRunCamera.h"
#include "pet/jetpack/JetpackRunHatchlingVisualLoader.h"
#include "pet/jetpack/JetpackRunObstacles.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunSensors.h"
#include "pet/jetpack/tests/JetpackRunTestSupport.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

using JetpackRunPlayerTestsState = JetpackRunGameState;

// A bird in a world without gravity, stepped by the test at 50 frames a second: each frame the
// loop steps (fixed step with the forces, then physics), then the run's input and player updates.
struct PlayerFixture : ::testing::Test {
    PlayerFixture() {
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::Physics2D::SetGravity({0.0f, 0.0f});
        audio = RecordingJetpackAudio::Install();
        Engine::GameObject* bird = Engine::GameObject::Create("Bird");
        body = bird->AddComponent<Engine::Rigidbody2D>();
        bird->AddComponent<Engine::CircleCollider2D>();
        player = bird->AddComponent<JetpackRunPlayer>();

        Engine::GameObject* visual = Engine::GameObject::Create("Visual");
        visual->Transform()->SetParent(bird->Transform(), false);
        loader = visual->AddComponent<JetpackRunHatchlingVisualLoader>();
        // This sprite stands in the hierarchy under the loader, and the blink tests read its
        // enabled flag to see whether the bird is shown.
        Engine::GameObject* art = Engine::GameObject::Create("Art");
        art->Transform()->SetParent(visual->Transform(), false);
        renderer = art->AddComponent<Engine::SpriteRenderer>();
        player->m_visualLoader = loader;

        obstacleSensor = Child(bird, "Body")->AddComponent<JetpackRunObstacleSensor>();
        auto* sensorCollider = obstacleSensor->GameObject()->AddComponent<Engine::BoxCollider2D>();
        sensorCollider->SetIsTrigger(true);
        obstacleSensor->m_collider = sensorCollider;
        player->m_obstacleSensor = obstacleSensor;
        player->m_obstacleProximitySensor = Child(bird, "Near")->AddComponent<JetpackRunObstacleSensor>();
        pickupSensor = Child(bird, "Beak")->AddComponent<JetpackRunPickupSensor>();
        failPickupSensor = Child(bird, "Behind")->AddComponent<JetpackRunPickupSensor>();
        player->m_pickupSensor = pickupSensor;
        player->m_failPickupSensor = failPickupSensor;

        configuration.PlayerMass = 2.0f;
        // The linear curve makes the thruster factor equal to the seconds on the ramp, up to 1, so
        // expected values can be worked out by hand. The mass of 2 likewise enters the knock-back
        // numbers below.
        configuration.ThrusterCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        configuration.MinThrusterForce = 0.0f;
        configuration.MaxThrusterForce = 100.0f;
        // Both handlers write into fixture vectors. The connections are kept as members, because a
        // connection held only in a local would not outlive the constructor.
        collisions = player->Collision().Subscribe([this](Engine::Vector2 at) { collided.push_back(at); });
        pickups = player->PickupConsumed().Subscribe(
            [this](const PickupData& data, Engine::Vector2) { taken.push_back(data.PickupIndex); });
    }

    // Passing false keeps the child's local transform, so a new child sits at its parent's origin
    // and moves with it.
    static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Kept out of the constructor so that a test can first change the configuration or disturb the
    // bird. The step of zero seconds runs the loop once before the test's own frames begin.
    void Start() {
        player->Initialize(run, configuration);
        loop.Step(0.0);
    }

    // The default length equals the fixed step, so 50 frames make one second. Input is updated
    // before the player, so the player sees this frame's thruster state, while the forces that
    // follow from it act in the next loop step.
    void Frames(int32_t count, float seconds = 0.02f) {
        for (int32_t i = 0; i < count; ++i) {
            loop.Step(seconds);
            run.input.Update(run, *player->Transform());
            player->UpdatePlayer({});
        }
    }

    // Presses without ever releasing, so the touch stays down for the rest of the test.
    void Hold() { touches.PointerDown(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f}, 0); }

    // Collider and pickup share one object, since the tests hand the collider to a sensor, which
    // has to get from it to the pickup. The consumed flag is set up front so that a pickup taken
    // earlier can be staged.
    JetpackRunPickup* Pickup(int32_t index, bool consumed) {
        Engine::GameObject* object = Engine::GameObject::Create("Apple");
        object->AddComponent<Engine::CircleCollider2D>();
        auto* pickup = object->AddComponent<JetpackRunPickup>();
        auto data = std::make_shared<PickupData>();
        data->PickupIndex = index;
        data->IsConsumed = consumed;
        pickup->ItemData = data;
        return pickup;
    }

    // The loop is the first member, so it exists before the constructor body creates scene objects
    // and is destroyed after the other members.
    Engine::EngineLoop loop;
    Engine::ScriptedInput touches;
    RecordingJetpackAudio* audio = nullptr;
    FakeJetpackRun run;
    JetpackRunPlayerConfiguration configuration;
    Engine::Rigidbody2D* body = nullptr;
    JetpackRunPlayer* player = nullptr;
    JetpackRunHatchlingVisualLoader* loader = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
    JetpackRunObstacleSensor* obstacleSensor = nullptr;
    JetpackRunPickupSensor* pickupSensor = nullptr;
    JetpackRunPickupSensor* failPickupSensor = nullptr;
    std::vector<Engine::Vector2> collided;
    std::vector<int32_t> taken;
    // Declared after the vectors the handlers write to, so these connections are destroyed first.
    Runtime::Connection collisions;
    Runtime::Connection pickups;
};

TEST_F(PlayerFixture, InitializingPlacesTheBirdAndSetsItsBody) {
    // Velocity and position start out wrong on purpose; otherwise the checks could pass without
    // Initialize resetting anything.
    body->SetVelocity({3.0f, 4.0f});
    player->Transform()->SetPosition({5.0f, 6.0f, 7.0f});
    Start();
    EXPECT_EQ(player->Position(), Engine::Vector3(-80.0f, 0.0f, 290.0f));
    EXPECT_EQ(body->Velocity(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    EXPECT_TRUE(player->Initialized());
}

TEST_F(PlayerFixture, TheThrustRampCountsFromEnteringRunNotFromPressing) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Aim);
    Hold();
    // A full second of holding in Aim. If the ramp counted from the press, the factor would
    // already be at the end of the curve when Run begins.
    Frames(50);
    ASSERT_TRUE(run.input.IsThrusterEngaged());
    // No force outside Run.
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
    run.SetState(JetpackRunPlayerTestsState::Run);
    Frames(25);
    // 25 frames of 0.02 s are 0.5 s in Run, which the linear curve maps to 0.5. The tolerance
    // leaves room for about two frames of offset.
    EXPECT_NEAR(player->ThrusterFactor(), 0.5f, 0.05f);
    EXPECT_GT(body->Velocity().y, 0.0f);
}

TEST_F(PlayerFixture, LettingGoBrakesOnlyAClimbFasterThanTheThreshold) {
    // Set before Start, so that the player is initialized with these values.
    configuration.DownForceCompensationTheshhold = 5.0f;
    configuration.DownForceCompensationFactor = 10.0f;
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    struct Case {
        float climb;
        bool braked;
    };
    // With a threshold of 5, a climb of 3 is too slow to brake and 12 is braked. The fall at -8
    // shows that direction counts and not just speed. No gravity acts and nothing is pressed, so
    // an unbraked velocity must stay exactly as set.
    for (const Case& c : {Case{3.0f, false}, Case{-8.0f, false}, Case{12.0f, true}}) {
        player->SetYAxisVelocity(c.climb);
        Frames(1);
        if (c.braked) EXPECT_LT(body->Velocity().y, c.climb) << c.climb;
        else EXPECT_FLOAT_EQ(body->Velocity().y, c.climb) << c.climb;
    }
}

TEST_F(PlayerFixture, OnlyAMostlyHorizontalHitFromTheFrontKnocksBackButEveryHitCollides) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    // For the last case the impulse is 0.8 * 20 = 16 along (-0.8, 0.6), which is (-12.8, 9.6);
    // divided by the mass of 2 this gives (-6.4, 4.8). A negative x points back from something
    // ahead, and x must also outweigh y.
    struct Case {
        Engine::Vector2 vector;
        Engine::Vector2 velocity;
    };
    // mass 2: the velocity change is vector * (|x| * 20) / 2.
    const Case cases[] = {
        {{0.6f, 0.8f}, {0.0f, 0.0f}},    // from behind
        {{0.0f, -1.0f}, {0.0f, 0.0f}},   // from above
        {{-0.6f, 0.8f}, {0.0f, 0.0f}},   // front, mostly vertical
        {{-0.8f, 0.6f}, {-6.4f, 4.8f}},  // front, mostly horizontal
    };
    for (const Case& c : cases) {
        // Puts the bird back at rest, so that each case measures its own velocity change only.
        player->ResetPlayer(0.0f);
        collided.clear();
        obstacleSensor->RaiseTrigger({1.0f, 2.0f}, c.vector);
        EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-3f) << c.vector.x;
        EXPECT_NEAR(body->Velocity().y, c.velocity.y, 1e-3f) << c.vector.x;
        ASSERT_EQ(collided.size(), 1u);
        EXPECT_EQ(collided[0], Engine::Vector2(1.0f, 2.0f));
    }
    // Outside Run the hit still reports, without the knock-back.
    run.SetState(JetpackRunPlayerTestsState::Dead);
    player->ResetPlayer(0.0f);
    obstacleSensor->RaiseTrigger({0.0f, 0.0f}, {-1.0f, 0.0f});
    EXPECT_EQ(body->Velocity(), Engine::Vector2(0.0f, 0.0f));
    // The last case of the loop left one entry in the list, so this hit makes two.
    EXPECT_EQ(collided.size(), 2u);
}

// Counts how often the bird turns invisible over `seconds` sampled every millisecond, and the share
// of samples it is visible.
std::pair<int32_t, float> JetpackRunPlayerTestsBlinks(PlayerFixture& f, float seconds) {
    int32_t hides = 0;
    int32_t visible = 0;
    // Starts from the current state, so a bird that is already hidden is not counted as a new
    // hide; only a change from visible to hidden is.
    bool shown = f.renderer->Enabled();
    // Rounded instead of truncated, because a product such as 1.9f * 1000 may land just below the
    // whole number and lose a sample.
    const int32_t samples = static_cast<int32_t>(std::lround(seconds * 1000.0f));
    for (int32_t i = 0; i < samples; ++i) {
        f.Frames(1, 0.001f);
        if (shown && !f.renderer->Enabled()) ++hides;
        shown = f.renderer->Enabled();
        if (shown) ++visible;
    }
    return {hides, static_cast<float>(visible) / static_cast<float>(samples)};
}

TEST_F(PlayerFixture, AnImmortalBirdBlinksFasterInItsLastTwoSecondsAndThenIsWhole) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    // Of the 3 s, the first second blinks slowly and the last two fast. The samples below cover
    // 1.0 s and then 1.9 s, stopping 0.1 s short of the end so that the final switch back to
    // visible is not measured.
    player->TriggerPlayerImmortality(3.0f);
    EXPECT_FALSE(player->ObstacleSensorEnabled());
    const auto [slowHides, slowShare] = JetpackRunPlayerTestsBlinks(*this, 1.0f);
    // Five hides in a second is a cycle of about 0.2 s, and a visible share of 0.7 leaves the bird
    // hidden for about 0.06 s of it. The fast phase shortens the cycle but keeps the same share.
    EXPECT_NEAR(slowHides, 5, 1);
    EXPECT_NEAR(slowShare, 0.7f, 0.03f);
    const auto [fastHides, fastShare] = JetpackRunPlayerTestsBlinks(*this, 1.9f);
    EXPECT_NEAR(fastHides, 15, 1);
    EXPECT_NEAR(fastShare, 0.7f, 0.03f);
    // Ten frames add 0.2 s, which carries the clock past the remaining 0.1 s of immortality.
    Frames(10);
    EXPECT_TRUE(player->ObstacleSensorEnabled());
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(PlayerFixture, LeavingThePlayfieldCrashesOnlyWhileImmortal) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    // Outside the playfield but mortal: leaving it is not reported as a collision here.
    player->ResetPlayer(131.0f);
    Frames(1);
    EXPECT_TRUE(collided.empty());
    // A respawn hold has no end.
    player->TriggerPlayerImmortality(-1.0f);
    // Moving the bird does not end the immortality, so the same height that was ignored above now
    // collides.
    player->ResetPlayer(131.0f);
    Frames(1);
    ASSERT_EQ(collided.size(), 1u);
    // Still immortal but inside the lower edge, so the count stays at one. Together with -131 this
    // places that edge between 129 and 131 below the middle.
    player->ResetPlayer(-129.0f);
    Frames(1);
    EXPECT_EQ(collided.size(), 1u);
    player->ResetPlayer(-131.0f);
    Frames(1);
    EXPECT_EQ(collided.size(), 2u);
}

TEST_F(PlayerFixture, TakingAnAppleConsumesItOnceAndATakenOneTriggersNothing) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    JetpackRunPickup* apple = Pickup(4, false);
    JetpackRunPickup* taken4 = Pickup(5, true);
    auto* appleCollider = apple->GetComponent<Engine::CircleCollider2D>();
    auto* takenCollider = taken4->GetComponent<Engine::CircleCollider2D>();

    // The pickup that is already taken goes first, while both lists are still empty, so that a
    // reaction from either sensor would show.
    pickupSensor->OnTriggerEnter2D(*takenCollider);
    failPickupSensor->OnTriggerEnter2D(*takenCollider);
    EXPECT_TRUE(taken.empty());
    EXPECT_TRUE(audio->posted.empty());

    pickupSensor->OnTriggerEnter2D(*appleCollider);
    EXPECT_EQ(taken, std::vector<int32_t>{4});
    // The consumed flag is what stops the second round of overlaps further down, as the apple's
    // collider is still there to be hit.
    EXPECT_TRUE(apple->IsConsumed());
    // One apple posts two audio events, and the check on index 1 also fixes their order.
    ASSERT_EQ(audio->posted.size(), 2u);
    EXPECT_EQ(audio->posted[1].first, "CustomRun/JetPackRun/Pickups/Apples");
    // Taken now: neither sensor reacts again.
    pickupSensor->OnTriggerEnter2D(*appleCollider);
    failPickupSensor->OnTriggerEnter2D(*appleCollider);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_EQ(audio->posted.size(), 2u);

    // A missed apple outside Run is not reported.
    run.SetState(JetpackRunPlayerTestsState::Dead);
    // Raises the event directly with a fresh, untaken pickup, so the Dead state is the only thing
    // left that can keep the sound from being posted.
    failPickupSensor->RaiseTrigger(Pickup(6, false));
    EXPECT_EQ(audio->posted.size(), 2u);
}

TEST_F(PlayerFixture, AutoInputFiresPulsesOnlyBelowMinusTen) {
    Start();
    run.SetState(JetpackRunPlayerTestsState::Run);
    run.input.SetMode(JetpackRunInputMode::Auto);
    int32_t changes = 0;
    auto counted = run.input.ThrusterEngagedChanged().Subscribe([&changes](bool) { ++changes; });
    // The limit itself does not fire: at exactly -10 the thruster stays off for 0.6 s, and -10.5
    // engages it within one frame. Without gravity the bird remains at the height it is given.
    player->ResetPlayer(-10.0f);
    Frames(30);
    EXPECT_EQ(changes, 0);
    player->ResetPlayer(-10.5f);
    Frames(1);
    EXPECT_TRUE(run.input.IsThrusterEngaged());
    // Back above: the pulse runs out within 0.1 s.
    player->ResetPlayer(0.0f);
    // Three more frames bring the pulse to about 0.06 s, still under 0.1 s. The next three take it
    // to about 0.12 s, by which time it has ended.
    Frames(3);
    EXPECT_TRUE(run.input.IsThrusterEngaged());
    Frames(3);
    EXPECT_FALSE(run.input.IsThrusterEngaged());
    // One change for engaging and one for releasing, so a single pulse was fired.
    EXPECT_EQ(changes, 2);
    // Paused, nothing is read.
    run.paused = true;
    // Far below the limit, where an unpaused run would start a new pulse.
    player->ResetPlayer(-50.0f);
    Frames(5);
    EXPECT_FALSE(run.input.IsThrusterEngaged());
}

TEST_F(PlayerFixture, DeinitializingDropsEverySubscription) {
    Start();
    // The sensors can still raise their events afterwards; it is the player that must no longer be
    // listening. Run is entered so that both events arrive in the state where the other tests see
    // them handled.
    player->Deinitialize();
    run.SetState(JetpackRunPlayerTestsState::Run);
    obstacleSensor->RaiseTrigger({0.0f, 0.0f}, {-1.0f, 0.0f});
    pickupSensor->RaiseTrigger(Pickup(1, false));
    EXPECT_TRUE(collided.empty());
    EXPECT_TRUE(taken.empty());
}

TEST_F(PlayerFixture, TheObstacleSensorReportsOnlyObstaclesWithTheDirectionFromTheHit) {
    constexpr int32_t kLayer = 21;
    // The sensor goes by the layer's name, so the test gives a layer number that name before
    // putting the rock on it.
    Engine::LayerMask::SetLayerName(kLayer, "CustomRunObstacle");
    std::vector<std::pair<Engine::Vector2, Engine::Vector2>> hits;
    auto recorded = obstacleSensor->Trigger().Subscribe(
        [&hits](Engine::Vector2 at, Engine::Vector2 direction) { hits.emplace_back(at, direction); });
    obstacleSensor->Transform()->SetPosition({-80.0f, 0.0f, 290.0f});
    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    auto* rockCollider = rock->AddComponent<Engine::BoxCollider2D>();
    Engine::Collision2D contact;
    contact.gameObject = rock;
    contact.collider = rockCollider;
    Engine::ContactPoint2D point;
    // The sensor at (-80, 0) minus this point gives (-3, -4), of length 5, so the reported
    // direction is (-0.6, -0.8), pointing from the hit towards the sensor.
    point.point = {-77.0f, 4.0f};
    contact.contacts.push_back(point);

    // The rock is still on its initial layer, so neither kind of contact may be reported.
    obstacleSensor->OnCollisionEnter2D(contact);
    obstacleSensor->OnTriggerEnter2D(*rockCollider);
    EXPECT_TRUE(hits.empty());

    rock->SetLayer(kLayer);
    obstacleSensor->OnCollisionEnter2D(contact);
    // A collision without contact points is still reported, but with zero position and direction.
    // A trigger overlap carries no contact point either and gives the sensor's own position with a
    // zero direction.
    contact.contacts.clear();
    obstacleSensor->OnCollisionEnter2D(contact);
    obstacleSensor->OnTriggerEnter2D(*rockCollider);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].first, Engine::Vector2(-77.0f, 4.0f));
    EXPECT_NEAR(hits[0].second.x, -0.6f, 1e-5f);
    EXPECT_NEAR(hits[0].second.y, -0.8f, 1e-5f);
    EXPECT_EQ(hits[1], std::make_pair(Engine::Vector2(), Engine::Vector2()));
    EXPECT_EQ(hits[2], std::make_pair(Engine::Vector2(-80.0f, 0.0f), Engine::Vector2()));
    Engine::LayerMask::SetLayerName(kLayer, "");
}

TEST(JetpackRunCameraSize, WiderScreensSeeLessHeight) {
    // The size is 90 up to 4:3 and 72 from 16:9 on, with a straight line between them. Halfway,
    // the result is (90 + 72) / 2 = 81, while 1:1 and 21:9 show that the ends are held.
    struct Case {
        float aspect;
        float size;
    };
    for (const Case& c : {Case{21.0f / 9.0f, 72.0f}, Case{16.0f / 9.0f, 72.0f}, Case{4.0f / 3.0f, 90.0f},
                          Case{1.0f, 90.0f}, Case{(4.0f / 3.0f + 16.0f / 9.0f) / 2.0f, 81.0f}})
        EXPECT_NEAR(JetpackRunCamera::OrthographicSizeForAspect(c.aspect), c.size, 1e-3f) << c.aspect;
}

TEST_F(PlayerFixture, TheCameraTakesItsSizeFromTheScreenAndStartsAimingAtMinusThirty) {
    // 2520 by 1080 is 21:9, which gives 72; 1440 by 1080 further down is 4:3 and gives 90.
    Engine::Screen::SetResolution(2520, 1080);
    Engine::GameObject* rig = Engine::GameObject::Create("Rig");
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    auto* follow = rig->AddComponent<JetpackRunCamera>();
    follow->m_camera = camera;
    follow->m_player = player->Transform();
    // The vertical limit has to be set before Initialize; it is what holds the target at 20 while
    // the bird is at 100.
    configuration.MaxCameraYOffset = 20.0f;
    configuration.CameraSpeed = 1.0f;
    Start();
    follow->Initialize(run, configuration);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 72.0f);

    run.SetState(JetpackRunPlayerTestsState::Aim);
    Frames(1);
    follow->UpdateCamera();
    EXPECT_FLOAT_EQ(follow->Position().x, -30.0f);
    // Flying level, nothing moves it: the horizontal slide needs a vertical gap.
    run.SetState(JetpackRunPlayerTestsState::Run);
    follow->UpdateCamera();
    EXPECT_FLOAT_EQ(follow->Position().x, -30.0f);
    // Far above: the target is held at the offset limit and the camera eases toward it.
    player->ResetPlayer(100.0f);
    EXPECT_EQ(follow->TargetPosition(), Engine::Vector3(0.0f, 20.0f, follow->Position().z));
    // 400 frames are 8 s, enough to ease within one unit of the limit without passing it. The
    // camera is updated after the player in each frame, so it follows the position of that frame.
    for (int32_t i = 0; i < 400; ++i) {
        Frames(1);
        follow->UpdateCamera();
    }
    EXPECT_GT(follow->Position().y, 19.0f);
    EXPECT_LE(follow->Position().y, 20.0f);
    // With a vertical gap present, x has begun to slide from -30 towards the target's 0.
    EXPECT_GT(follow->Position().x, -30.0f);
    // A crash holds, a respawn returns to the middle.
    run.SetState(JetpackRunPlayerTestsState::Dead);
    // While Dead the target's height is the camera's own, so there is no vertical gap to close.
    EXPECT_FLOAT_EQ(follow->TargetPosition().y, follow->Position().y);
    run.SetState(JetpackRunPlayerTestsState::Respawn);
    EXPECT_FLOAT_EQ(follow->TargetPosition().y, 0.0f);

    Engine::Screen::SetResolution(1440, 1080);
    follow->Initialize(run, configuration);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 90.0f);
}

// The visual: a renderer with three materials, nodes "Back" and "Hat", and an animator.
struct VisualFixture : ::testing::Test {
    VisualFixture() {
        prefab = Engine::GameObject::Create("Pet");
        // An inactive template: the loader makes its own visual from it, and the tests look at
        // that one.
        prefab->SetActive(false);
        Engine::GameObject* mesh = Engine::GameObject::Create("Mesh");
        mesh->Transform()->SetParent(prefab->Transform(), false);
        auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
        std::vector<std::shared_ptr<Engine::Material>> materials;
        for (int32_t i = 0; i < 3; ++i) {
            auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Scenery"));
            // This grey differs from both table colours, so a slot that was not tinted can be
            // recognized.
            material->SetColor("_Color", Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
            materials.push_back(material);
        }
        renderer->SetSharedMaterials(materials);
        for (const char* name : {"Back", "Hat"}) {
            Engine::GameObject* node = Engine::GameObject::Create(name);
            node->Transform()->SetParent(mesh->Transform(), false);
        }
        loader = Engine::GameObject::Create("Loader")->AddComponent<JetpackRunHatchlingVisualLoader>();
        loader->m_hatchlingVisualPrefab = prefab;
        // Created from an empty byte list and then filled by hand, so these tests do not involve
        // the parsing of table data.
        table = std::make_shared<Hatchling::HatchlingMaterialOverrideData>("HatchlingLevelingOverride",
                                                                           std::vector<uint8_t>{});
        // Levels count from 1, so index 1 is level 2. It has two colours for three materials, and
        // level 1 keeps an empty entry.
        table->Levels.resize(2);
        table->Levels[1].MaterialColors = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
        loader->SetColourTable(table);
    }

    std::vector<Engine::Color> Colours() const {
        std::vector<Engine::Color> colours;
        // Passing true includes inactive objects, so the lookup does not depend on whether the
        // visual made from the inactive prefab was switched on.
        auto* renderer = loader->Visual()->GetComponentInChildren<Engine::Renderer>(true);
        for (const auto& material : renderer->Materials()) colours.push_back(material->GetColor("_Color"));
        return colours;
    }

    Engine::EngineLoop loop;
    Engine::GameObject* prefab = nullptr;
    JetpackRunHatchlingVisualLoader* loader = nullptr;
    std::shared_ptr<Hatchling::HatchlingMaterialOverrideData> table;
};

TEST_F(VisualFixture, ATableWithFewerColoursThanMaterialsTintsOnlyThoseItCovers) {
    // Level 2 reads Levels[1]: red goes to the first material, green to the second, and the third
    // has no colour to take.
    loader->Initialize(2);
    const Engine::Color grey(0.1f, 0.1f, 0.1f, 1.0f);
    EXPECT_EQ(Colours(), (std::vector<Engine::Color>{Engine::Color(1.0f, 0.0f, 0.0f, 1.0f),
                                                     Engine::Color(0.0f, 1.0f, 0.0f, 1.0f), grey}));
}

TEST_F(VisualFixture, ALevelWithoutAnEntryKeepsTheVisualsOwnColours) {
    // With two entries, level 0 falls before the first and level 3 after the last. Both must be
    // turned away rather than used as an index.
    for (int32_t level : {0, 3}) {
        auto* other = Engine::GameObject::Create("Loader")->AddComponent<JetpackRunHatchlingVisualLoader>();
        other->m_hatchlingVisualPrefab = prefab;
        other->SetColourTable(table);
        other->Initialize(level);
        // Colours() reads through the fixture's loader, so it has to point at the one just
        // initialized.
        loader = other;
        const Engine::Color grey(0.1f, 0.1f, 0.1f, 1.0f);
        EXPECT_EQ(Colours(), (std::vector<Engine::Color>{grey, grey, grey})) << level;
    }
}

TEST_F(VisualFixture, AttachmentsGoOnTheirNodesAndHiddenNodesStayScaledToZero) {
    JetpackRunHatchlingVisualLoader::Attachment pack;
    pack.NodeName = "Back";
    pack.Position = {1.0f, 2.0f, 3.0f};
    pack.Scale = {2.0f, 2.0f, 2.0f};
    JetpackRunHatchlingVisualLoader::Attachment lost;
    // The prefab has no node called "Tail", and none called "Crown" below; unknown names are
    // skipped without disturbing the valid ones.
    lost.NodeName = "Tail";
    loader->m_attachments = {pack, lost};
    loader->m_hiddenNodeNames = {"Hat", "Crown"};
    loader->Initialize(1);

    ASSERT_NE(loader->Visual(), nullptr);
    EXPECT_TRUE(loader->Visual()->Transform()->Parent() == loader->Transform());
    const auto renderers = loader->GameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
    // The prefab itself draws with a mesh renderer, so the single sprite renderer found must come
    // from the "Back" attachment, and the unplaced one has left nothing behind.
    ASSERT_EQ(renderers.size(), 1u);
    Engine::Transform* attached = renderers[0]->Transform();
    EXPECT_EQ(attached->Parent()->GameObject()->Name(), "Back");
    EXPECT_EQ(attached->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(attached->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    ASSERT_EQ(loader->HiddenNodes().size(), 1u);
    // Undoes the hiding the way an animation might. One loop step must bring the scale back to
    // zero, so hiding has to be applied again as frames pass and not just once at load.
    loader->HiddenNodes()[0]->SetLocalScale({1.0f, 1.0f, 1.0f});
    loop.Step(0.02);
    EXPECT_EQ(loader->HiddenNodes()[0]->LocalScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    // No animator: animation calls do nothing.
    loader->SetAnimationTrigger("Pull");
    loader->SetAnimationState("Jetpack", true);
    EXPECT_EQ(loader->Animator(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
