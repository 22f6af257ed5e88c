// The orange bird's inflating soft body: its ring, its activation, popping, and what level objects
// do to it through its physics handler.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/OrangeBirdAbility.h"
#include "game/birds/tests/PowerTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/Launcher.h"
#include "game/level/objects/PolymorphBlast.h"
#include "game/level/objects/SmallBehaviours.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// The bird's collision audio, which the audio module gives; here it only counts what it hears.
class CollisionAudio final : public KXBehaviour, public ISoftBodyCollisionAudio {
public:
    void OnInflate() override { ++inflations; }
    void OnInflatedCollision(const Engine::Collision2D&) override { ++collisions; }
    int32_t inflations = 0;
    int32_t collisions = 0;
};

// Builds orange birds whose rings are made from one part template. The tests call physics
// callbacks by hand and let time pass with Frames, where one frame lasts 0.02 s.
class OrangeBirdTest : public PowerTest {
protected:
    static constexpr int32_t kPartLayer = 9;

    // The parts of one ring do not collide with each other.
    OrangeBirdTest() {
        // This setting belongs to the physics world, not to the fixture, which is why the
        // destructor switches the collision back on.
        Engine::Physics2D::IgnoreLayerCollision(kPartLayer, kPartLayer, true);
        partTemplate = Engine::GameObject::Create("Part");
        partTemplate->SetActive(false);
        partTemplate->SetLayer(kPartLayer);
        auto* body = partTemplate->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(0.1f);
        body->SetSleepingAllowed(false);
        // The ability takes its initial part radius from this collider, and the ring test expects
        // the same 0.2.
        partTemplate->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
        partTemplate->AddComponent<SoftBodyPart>();
    }

    ~OrangeBirdTest() override { Engine::Physics2D::IgnoreLayerCollision(kPartLayer, kPartLayer, false); }

    // An orange bird, fired at `velocity`, whose ring has been generated.
    OrangeBirdAbility* OrangeBird(Shootable*& bird, float activationDelay = 0.0f,
                                  Engine::Vector2 velocity = {0.0f, 0.0f}, bool drawn = false) {
        OrangeBirdAbility* power =
            BirdWithPower<OrangeBirdAbility>(bird, [&](Engine::GameObject& object, OrangeBirdAbility& orange) {
                orange.partPrefab = partTemplate->GetComponent<SoftBodyPart>();
                orange.m_timeToActivateAfterCollision = activationDelay;
                orange.m_explosion = object.AddComponent<Explosion>();
                object.AddComponent<CollisionAudio>();
                if (drawn) AddRendering(object);
            });
        // The ring is generated in this frame and the launch comes after it, so a test can use
        // Parts() as soon as this returns.
        Frames(1);
        bird->InitAfterSpawnedInMidair(velocity);
        return power;
    }

    void Hit(Shootable* bird) {
        // The block lies far off at x = 40 and the callback is called by hand, so the hit comes
        // exactly when the test wants it and does not depend on a real contact.
        Engine::Rigidbody2D* block = Body({40.0f, 0.0f, 0.0f}, Engine::RigidbodyType2D::Static);
        bird->OnCollisionEnter2D(HitBy(block->GetComponent<Engine::Collider2D>()));
    }

    // Mirrors the ring across the vertical line through its centre, which turns it inside out.
    static void Mirror(OrangeBirdAbility* power) {
        // The mean x of the parts is the mirror line, so the ring stays where it is and a second
        // call turns it the right way round again.
        float cx = 0.0f;
        for (const auto& part : power->Parts()) cx += part.rigidBody.Get()->Position().x;
        cx /= static_cast<float>(power->Parts().size());
        for (const auto& part : power->Parts()) {
            Engine::Rigidbody2D* body = part.rigidBody.Get();
            Engine::Vector2 p = body->Position();
            // With the centre at 1, a part at 1.5 goes to 0.5. The order of the parts in the list
            // stays, so their direction around the ring flips from counter-clockwise to clockwise.
            Engine::Vector3 at(2.0f * cx - p.x, p.y, 0.0f);
            // Transform and body are both moved, so that they agree on the new place before the
            // next physics step.
            body->Transform()->SetPosition(at);
            body->SetPosition({at.x, at.y});
            // The sideways velocity is mirrored as well; otherwise the parts would keep moving as
            // in the old ring and distort the mirrored one.
            body->SetVelocity({-body->Velocity().x, body->Velocity().y});
        }
    }

    // A drawing with a fan of 21 vertices, a mesh renderer and an outline on children.
    static void AddRendering(Engine::GameObject& object) {
        auto* rendering = object.AddComponent<OrangeBirdAbilityRendering>();
        auto fan = std::make_shared<Engine::Mesh>("Fan");
        std::vector<Engine::Vector3> vertices(21);
        std::vector<Engine::Vector2> uvs;
        std::vector<int32_t> triangles;
        // Each vertex carries its own index as u, which lets a test check that the copy keeps the
        // coordinates in order.
        for (int32_t i = 0; i < 21; ++i) uvs.emplace_back(static_cast<float>(i), 0.0f);
        // Vertex 0 is the hub. The modulo closes the fan: i = 20 gives {0, 20, 1}, and 20
        // triangles make 60 indices.
        for (int32_t i = 1; i <= 20; ++i) triangles.insert(triangles.end(), {0, i, i % 20 + 1});
        fan->SetVertices(vertices);
        fan->SetUv(uvs);
        fan->SetTriangles(triangles);
        rendering->m_originalMesh = fan;
        Engine::GameObject* mesh = Engine::GameObject::Create("Mesh");
        mesh->Transform()->SetParent(object.Transform(), false);
        rendering->m_meshFilter = mesh->AddComponent<Engine::MeshFilter>();
        rendering->m_meshRenderer = mesh->AddComponent<Engine::MeshRenderer>();
        Engine::GameObject* outline = Engine::GameObject::Create("Outline");
        outline->Transform()->SetParent(object.Transform(), false);
        rendering->m_outlineRenderer = outline->AddComponent<Engine::LineRenderer>();
    }

    Engine::GameObject* partTemplate = nullptr;
};

TEST_F(OrangeBirdTest, TheRingIsTwentyPartsOnASmallCircleWithRopesAndThreeSpringRings) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird);
    Engine::GameObject* container = power->Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "SoftBody");
    EXPECT_FALSE(container->ActiveSelf());
    ASSERT_EQ(power->Parts().size(), 20u);
    EXPECT_FLOAT_EQ(power->m_initialPartRadius, 0.2f) << "taken from the part template";
    // Neighbours on a circle of radius 0.5 are 2 * 0.5 * sin(9 degrees), about 0.156 apart. The
    // rope length below is 0.156 * 3.1416 * 8, about 3.93, so a rope stays slack until the ring
    // has grown a lot.
    float d01 = Engine::Vector3::Distance(power->Parts()[0].rigidBody.Get()->Transform()->Position(),
                                          power->Parts()[1].rigidBody.Get()->Transform()->Position());
    for (size_t i = 0; i < 20; ++i) {
        Engine::GameObject* part = power->Parts()[i].rigidBody.Get()->GameObject();
        EXPECT_EQ(part->Name(), "BodyPart" + std::to_string(i + 1));
        EXPECT_EQ(part->Transform()->Parent(), container->Transform());
        // Part i sits at i twentieths of a full turn around (0, 0.5): part 5 is at (0, 1) and part
        // 15 at the container's origin.
        float theta = static_cast<float>(i) / 20.0f * 6.2831853f;
        Engine::Vector3 at = part->Transform()->LocalPosition();
        EXPECT_NEAR(at.x, 0.5f * std::cos(theta), 1e-4f);
        EXPECT_NEAR(at.y, 0.5f + 0.5f * std::sin(theta), 1e-4f);
        auto* rope = part->GetComponent<Engine::DistanceJoint2D>();
        ASSERT_NE(rope, nullptr);
        EXPECT_TRUE(rope->MaxDistanceOnly());
        EXPECT_FALSE(rope->AutoConfigureDistance());
        EXPECT_NEAR(rope->Distance(), d01 * 3.14159265f * 8.0f, 1e-3f);
        EXPECT_EQ(rope->ConnectedBody(), power->Parts()[(i + 1) % 20].rigidBody.Get());
        EXPECT_NE(part->GetComponent<Engine::FrictionJoint2D>(), nullptr);
    }
    ASSERT_EQ(power->Joints().size(), 60u);
    // Each pair is an index offset and a length factor. Offset 1 joins neighbours, 5 joins parts a
    // quarter turn apart, 10 joins opposite ones. On the starting circle opposite parts are 1
    // apart and rest at 1, while quarter partners are 0.707 apart and rest at about 0.849, so
    // their springs push outwards from the start.
    const std::vector<std::pair<int32_t, float>> rings{{1, 0.7f}, {5, 1.2f}, {10, 1.0f}};
    for (size_t ring = 0; ring < 3; ++ring) {
        // The joints are stored ring after ring, 20 in each, so indices 3, 23 and 43 give one
        // sample from each ring.
        const auto& tracker = power->Joints()[ring * 20 + 3];
        EXPECT_EQ(tracker.indexOffset, rings[ring].first);
        Engine::SpringJoint2D* joint = tracker.joint.Get();
        EXPECT_FALSE(joint->AutoConfigureDistance());
        float apart =
            Engine::Vector2::Distance(joint->AttachedRigidbody()->Position(), joint->ConnectedBody()->Position());
        EXPECT_NEAR(tracker.distance, rings[ring].second * apart, 1e-4f);
    }
    Engine::Vector3 at = bird->Transform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
}

TEST_F(OrangeBirdTest, TheBirdInflatesByItselfAfterTheFirstDamagingHitAndLaterHitsDoNotRestartTheCountdown) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird);
    Hit(bird);
    EXPECT_TRUE(power->HasTakenDamage());
    EXPECT_FALSE(power->IsUsedUp()) << "the hit alone keeps the power";
    Frames(1);
    EXPECT_TRUE(power->IsUsedUp());
    EXPECT_TRUE(power->IsSoftBodyActive());
    // The ring now does the colliding: the bird's own collider becomes a trigger and its body
    // kinematic, so forces and contacts no longer push it.
    EXPECT_TRUE(bird->Collider2D()->IsTrigger());
    EXPECT_EQ(bird->Rigidbody2D()->BodyType(), Engine::RigidbodyType2D::Kinematic);

    Shootable* later = nullptr;
    OrangeBirdAbility* delayed = OrangeBird(later, 0.1f);  // five physics steps
    Hit(later);
    Frames(3);
    // This hit comes after 3 of the 5 steps. If it restarted the countdown, the bird would inflate
    // at step 8 instead of step 5.
    Hit(later);
    Frames(1);
    EXPECT_FALSE(delayed->IsUsedUp());
    Frames(1);
    EXPECT_TRUE(delayed->IsUsedUp());
}

TEST_F(OrangeBirdTest, TheRingGrowsThenPopsOnlyWhenInsideOutForItsWholeTime) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird);
    auto deaths = Record<ShootableDiedEventArgs>();
    auto ended = Record<ShootableAbilityEnded>();
    auto explosions = Record<ExplosionEventArgs>();
    ASSERT_TRUE(power->ClickedInMidAir());
    Frames(40);
    ASSERT_GT(power->ExpansionRatio(), 0.99f);
    EXPECT_LT(power->Parts()[0].rigidBody.Get()->Mass(), 0.1f) << "lighter once inflated";
    ASSERT_EQ(power->ElapsedPopTimer(), 0.0f);

    Mirror(power);
    Frames(5);  // 0.1 s inside out
    EXPECT_GT(power->ElapsedPopTimer(), 0.0f);
    // Turning the ring the right way round must clear the timer, not just pause it, so short
    // spells inside out do not add up to a pop.
    Mirror(power);
    Frames(1);
    // A hard assertion, because power is read next and could be gone if the bird had popped.
    ASSERT_TRUE(deaths->empty());
    EXPECT_EQ(power->ElapsedPopTimer(), 0.0f);

    Mirror(power);
    // 14 frames are 0.28 s without a break, while the 0.1 s above was too short; the pop time lies
    // between the two.
    Frames(14);
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_FALSE(deaths->front().SilentDeath);
    EXPECT_EQ(ended->size(), 1u);
    EXPECT_EQ(explosions->size(), 1u);
}

TEST_F(OrangeBirdTest, FiringAnotherOrangeBirdPopsAnInflatedOneAndOtherBirdsDoNot) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird);
    power->ClickedInMidAir();
    auto ended = Record<ShootableAbilityEnded>();
    // Reads as null once the bird is destroyed, where the raw pointer would dangle.
    Engine::Ref<Shootable> alive(bird);
    // The order matters: the ring has to outlive the other card's bird before the orange one may
    // pop it.
    for (const char* card : {"DarEzid", "OrangeBird"}) {
        Shootable* next = MakeBird({-20.0f, 5.0f, 0.0f});
        next->Card = Cardgame::Testing::MakeCard(card);
        ShootableFiredEventArgs fired;
        fired.Shootable = next;
        bus->Send(fired);
        Frames(1);
        bool pops = std::string(card) == "OrangeBird";
        EXPECT_EQ(alive.Get() == nullptr, pops) << card;
        EXPECT_EQ(ended->size(), pops ? 1u : 0u) << card;
    }
}

// Ending the power and exploding belong to the inflated ring, so a death before that sends neither
// event.
TEST_F(OrangeBirdTest, ABirdThatDiesUninflatedNeitherExplodesNorEndsItsPower) {
    Shootable* bird = nullptr;
    OrangeBird(bird);
    auto ended = Record<ShootableAbilityEnded>();
    auto explosions = Record<ExplosionEventArgs>();
    bird->Die(false);
    EXPECT_TRUE(ended->empty());
    EXPECT_TRUE(explosions->empty());
}

TEST_F(OrangeBirdTest, APortalTurnsTheRingBackIntoTheBirdForGood) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird, 0.0f, {6.0f, 0.0f});
    power->ClickedInMidAir();
    Frames(5);
    ASSERT_TRUE(power->CanBeTeleported());
    ASSERT_EQ(power->GetBaseShootable(), bird);
    // The mean is taken before the call below, which ends the ring: the bird has to come out with
    // the average velocity of its parts.
    Engine::Vector2 mean;
    for (const auto& part : power->Parts()) mean += part.rigidBody.Get()->Velocity();
    mean = mean / static_cast<float>(power->Parts().size());

    Engine::Rigidbody2D* body = power->ReturnOriginalRigidbody();
    EXPECT_EQ(body, bird->Rigidbody2D());
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->Velocity().x, mean.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, mean.y, 1e-4f);
    EXPECT_FALSE(bird->Collider2D()->IsTrigger());
    EXPECT_FALSE(power->IsSoftBodyActive());
    EXPECT_EQ(power->GetBaseShootable(), nullptr);
    EXPECT_FALSE(power->CanBeTeleported());

    // A launcher lets it go: it inflates again 0.1 s later, and portals still leave it alone.
    bird->ResumeFlight();
    // 4 frames are 0.08 s and still too early; 6 are 0.12 s and past the 0.1 s.
    Frames(4);
    EXPECT_FALSE(power->IsSoftBodyActive());
    Frames(2);
    EXPECT_TRUE(power->IsSoftBodyActive());
    // The ring is active again, yet the earlier return still counts, so a portal cannot undo it a
    // second time.
    EXPECT_FALSE(power->CanBeTeleported());
}

TEST_F(OrangeBirdTest, ALauncherCatchingAPartEndsTheRingAndGetsTheBirdsLaunchable) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird, 0.0f, {6.0f, 0.0f});
    auto* launchable = bird->GameObject()->AddComponent<Launchable>();
    power->ClickedInMidAir();
    Frames(5);
    ASSERT_TRUE(power->IsSoftBodyActive());

    // One call does both: it ends the ring and gives the launcher the component on the bird's own
    // object, not one on the part it caught.
    EXPECT_EQ(power->KillSoftBodyAndReturnLaunchable(), launchable);
    EXPECT_FALSE(power->IsSoftBodyActive());
}

TEST_F(OrangeBirdTest, ABumperGivesEveryPartOneVelocityAndPartContactsAreTheBirds) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird);
    power->ClickedInMidAir();
    power->OnHitBumperWithVelocity({3.0f, -4.0f});
    // Exact equality holds because the velocity replaces what each part had, and no physics step
    // runs in between.
    for (const auto& part : power->Parts()) EXPECT_EQ(part.rigidBody.Get()->Velocity(), Engine::Vector2(3.0f, -4.0f));

    Engine::Rigidbody2D* block = Body({40.0f, 0.0f, 0.0f}, Engine::RigidbodyType2D::Static);
    auto* relay = power->Parts()[4].rigidBody.Get()->GetComponent<SoftBodyPart>();
    ASSERT_EQ(relay->PhysicsHandler(), power);
    // The contact arrives at part 4 and passes through its handler to the bird, whose damage flag
    // is then set.
    relay->OnCollisionEnter2D(HitBy(block->GetComponent<Engine::Collider2D>()));
    EXPECT_TRUE(bird->HasCollidedWithDamageCollider);
}

TEST_F(OrangeBirdTest, TheDrawingFollowsTheRimOnADynamicCopyOfTheFan) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird, 0.0f, {0.0f, 0.0f}, true);
    auto* rendering = power->GetComponent<OrangeBirdAbilityRendering>();
    Engine::Mesh* mesh = rendering->DynamicMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsDynamic());
    EXPECT_EQ(rendering->m_meshFilter.Get()->SharedMesh().get(), mesh);
    EXPECT_FALSE(rendering->m_originalMesh->IsDynamic());
    // The renderer is hidden until the bird inflates, and it hangs under the container, so it can
    // show only while the ring itself is active.
    EXPECT_FALSE(rendering->m_meshRenderer.Get()->GameObject()->ActiveSelf());
    EXPECT_EQ(rendering->m_meshRenderer.Get()->Transform()->Parent(), power->Container()->Transform());

    power->ClickedInMidAir();
    Frames(3);
    EXPECT_TRUE(rendering->m_meshRenderer.Get()->GameObject()->ActiveInHierarchy());
    ASSERT_EQ(mesh->VertexCount(), 21);
    Engine::LineRenderer* outline = rendering->m_outlineRenderer.Get();
    ASSERT_EQ(outline->PositionCount(), 20);
    // Vertex 0 is the hub, so outline point s matches vertex s + 1.
    for (int32_t s = 0; s < 20; ++s) EXPECT_EQ(outline->GetPosition(s), mesh->Vertices()[static_cast<size_t>(s + 1)]);
    EXPECT_EQ(mesh->Uv()[7], Engine::Vector2(7.0f, 0.0f));
    EXPECT_EQ(mesh->GetTriangles(0).size(), 60u) << "the fan's triangles stay";
    // The bounds have to follow the moved vertices: the fan started with its vertices at the
    // origin, and stale bounds would contain only that point. The small growth allows for
    // rounding.
    Engine::Bounds bounds = mesh->Bounds();
    bounds.Expand(1e-3f);
    for (const Engine::Vector3& v : mesh->Vertices()) EXPECT_TRUE(bounds.Contains(v));
    // The starting ring is 1 wide, twice its radius of 0.5.
    EXPECT_GT(mesh->Bounds().Size().x, 1.0f) << "the rim has grown";
}

TEST_F(OrangeBirdTest, APolymorphBlastOnAPartTakesTheBirdOutOfTheRingBeforeItVanishes) {
    Shootable* bird = nullptr;
    OrangeBirdAbility* power = OrangeBird(bird, 0.0f, {4.0f, 0.0f});
    power->ClickedInMidAir();
    Frames(2);
    auto ended = Record<ShootableAbilityEnded>();
    auto explosions = Record<ExplosionEventArgs>();
    auto deaths = Record<ShootableDiedEventArgs>();
    Engine::GameObject* blastObject = Engine::GameObject::Create("Blast");
    auto* blast = blastObject->AddComponent<PolymorphBlast>();
    // The blast touches a part and has to reach the bird through it. The ring is taken down first,
    // so what follows is the death of a plain bird: one silent death, with no end of the ability
    // and no explosion, unlike a pop.
    blast->OnTriggerEnter2D(*power->Parts()[2].collider.Get());
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_EQ(deaths->front().Shootable, bird);
    EXPECT_TRUE(deaths->front().SilentDeath);
    EXPECT_TRUE(ended->empty()) << "the ring was already gone";
    EXPECT_TRUE(explosions->empty());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
