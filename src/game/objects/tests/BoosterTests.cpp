/*
 * Checks the burning-bird booster on the slingshot, the pig-inflater booster's controller, and the
 * bumper that bounces birds off a capsule behind a filter. The burning-bird tests swap birds on a
 * real slingshot while a fake provider says which booster is available and the fake run says
 * whether a normal bird has been shot. The bumper tests call the trigger handler directly, so no
 * physics step blurs positions or velocities before the result is compared.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/birds/Shootable.h"  // before the run's headers, as the bird's header needs
#include "game/birds/spells/ShootableSpell.h"
#include "game/level/Slingshot.h"
#include "game/objects/boosters/BounceZones.h"
#include "game/objects/boosters/FireBirdBoosterAttacher.h"
#include "game/objects/boosters/PigInflaterBoosterController.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Prop.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector2;

// Offers one booster at a time; a test changes the field to take the burning bird away.
class BoosterTestsBoosters final : public Saga::IBoosterProvider {
public:
    bool IsAvailable(Saga::Booster booster) override { return booster == available; }
    bool HasAccessToFeature() override { return true; }
    std::vector<Saga::Booster> GetAvailableBoosters() override { return {available}; }
    std::vector<Saga::Booster> GetAllBoosters() override { return {available}; }
    Saga::Booster available = Saga::Booster::BirdOnFire;
};

// The provider is registered globally, so the destructor clears it again and later tests do not
// find this one's.
class BirdOnFireTest : public ObjectsTest {
protected:
    BirdOnFireTest() {
        ::ServiceLocator<Saga::IBoosterProvider>::SetService(boosters);
        slingshot = MakeSlingshot();
        // The room must know the slingshot too, not just the test.
        objectsRoom.slingshot = slingshot;
        Engine::GameObject* ring = Engine::GameObject::Create("FireRing");
        ring->AddComponent<FireRingExplosive>();
        // The ring is left inactive on the slingshot, so it cannot act as an explosion by itself.
        ring->SetActive(false);
        slingshot->m_birdOnFireExplosion = ring;
    }
    ~BirdOnFireTest() override { ::ServiceLocator<Saga::IBoosterProvider>::SetService(nullptr); }

    static FireRingExplosive* FlamesOf(Shootable* shootable) {
        // The argument includes inactive children, so a ring that is not lit yet still counts as
        // flames on the bird.
        return shootable->GetComponentInChildren<FireRingExplosive>(true);
    }

    std::shared_ptr<BoosterTestsBoosters> boosters = std::make_shared<BoosterTestsBoosters>();
    Slingshot* slingshot = nullptr;
};

TEST_F(BirdOnFireTest, BirdsBeforeTheFirstNonSpellShotBurnAndSpellsNever) {
    // A spell is a bird that also carries a spell component, and that alone must keep the flames
    // off it.
    Shootable* spell =
        MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.GameObject()->AddComponent<ShootableSpell>(); });
    Shootable* first = MakeBird({-25.0f, 0.0f, 0.0f});
    Shootable* second = MakeBird({-30.0f, 0.0f, 0.0f});

    slingshot->AttachShootable(spell);
    EXPECT_EQ(FlamesOf(spell), nullptr);
    slingshot->AttachShootable(first);
    FireRingExplosive* flames = FlamesOf(first);
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->Transform()->LocalPosition(), Engine::Vector3::Zero());
    // Angles read back between 0 and 360, so a negative yaw comes out with a full turn added.
    EXPECT_NEAR(flames->Transform()->EulerAngles().y, 360.0f + FireBirdBoosterAttacher::kFireRingYaw, 1e-3f);

    slingshot->AttachShootable(second);  // swapped: the flames move
    // The frame lets the old bird's ring go before the check that only the new bird has one.
    Frames(1);
    EXPECT_EQ(FlamesOf(first), nullptr);
    EXPECT_NE(FlamesOf(second), nullptr);

    // Once a normal bird has been fired the booster is spent: attaching the first bird again gives
    // it no flames and takes them from the second.
    objectsRun.hasFiredNonSpell = true;
    slingshot->AttachShootable(first);
    Frames(1);
    EXPECT_EQ(FlamesOf(first), nullptr);
    EXPECT_EQ(FlamesOf(second), nullptr);
}

TEST_F(BirdOnFireTest, WithoutTheBoosterNoBirdBurns) {
    // Another booster being available is not enough; the provider is asked for the burning bird in
    // particular.
    boosters->available = Saga::Booster::GoldenPig;
    Shootable* bird = MakeBird();
    slingshot->AttachShootable(bird);
    EXPECT_EQ(FlamesOf(bird), nullptr);
}

TEST_F(BirdOnFireTest, ThePigInflaterBoosterIsNeverAvailable) {
    Level::PigInflaterBoosterController controller;
    EXPECT_FALSE(controller.IsPigInflaterBoosterAvailable());
    EXPECT_EQ(controller.GetNumOfPigsToInflate(), 1);
    Engine::GameObject* host = Engine::GameObject::Create("Host");
    // Any behaviour would do here; it only serves to run the coroutine.
    auto* behaviour = host->AddComponent<CharacterProp>();
    bool ended = false;
    // The lambda captures nothing and takes references as parameters, because a coroutine keeps
    // its parameters but not the captures of a temporary lambda. Both locals outlive the frames
    // run below.
    behaviour->StartCoroutine([](Level::PigInflaterBoosterController& c, bool& done) -> Engine::Routine {
        co_yield c.AutoShootPigInflaterBooster(0.5f);
        done = true;
    }(controller, ended));
    // 20 frames are 0.4 s, short of the 0.5 s asked for; the 10 after them bring it to 0.6 s.
    Frames(20);
    EXPECT_FALSE(ended);
    Frames(10);
    EXPECT_TRUE(ended);
}

class BounceZoneTest : public ObjectsTest {
protected:
    // A vertical capsule 2 wide and 6 high at (40, 0): its midline runs from (40, -2) to (40, 2).
    CapsuleBounceZone* MakeZone(bool allowShootables, bool allowPigs = false) {
        // Built inactive, so the collider and filter are complete before the zone wakes up.
        Engine::GameObject* object = Engine::GameObject::Create("Bumper");
        object->SetActive(false);
        object->Transform()->SetPosition({40.0f, 0.0f, 0.0f});
        auto* capsule = object->AddComponent<Engine::CapsuleCollider2D>();
        capsule->SetSize({2.0f, 6.0f});
        // A trigger reports contact without pushing back, so the change in velocity comes from the
        // zone alone.
        capsule->SetIsTrigger(true);
        auto* filter = object->AddComponent<TriggerFilter>();
        filter->m_allowShootables = allowShootables;
        filter->m_allowPigs = allowPigs;
        auto* zone = object->AddComponent<CapsuleBounceZone>();
        object->SetActive(true);
        return zone;
    }
};

// The surface normal points from the nearest point of the midline to the bird, and the velocity v
// becomes v - 2(v.n)n. For the bird above the top end the nearest point is (40, 2), so n = (0, 1),
// v.n = -4 and (3, -4) becomes (3, 4). On the midline itself there is no direction to take, and
// the velocity stays as it was.
TEST_F(BounceZoneTest, TheVelocityIsMirroredAboutTheCapsulesSurface) {
    CapsuleBounceZone* zone = MakeZone(true);
    struct Case {
        Engine::Vector3 at;
        Vector2 velocity;
        Vector2 after;
    };
    for (const Case& c : {Case{{37.0f, 1.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}},      // head-on from the left
                          Case{{37.0f, 1.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 5.0f}},       // grazing
                          Case{{40.0f, 5.0f, 0.0f}, {3.0f, -4.0f}, {3.0f, 4.0f}},      // over the top end
                          Case{{40.0f, 1.0f, 0.0f}, {3.0f, -4.0f}, {3.0f, -4.0f}}}) {  // on the midline
        Shootable* bird = MakeBird(c.at);
        auto* body = bird->GetComponent<Engine::Rigidbody2D>();
        body->SetVelocity(c.velocity);
        zone->OnTriggerEnter2D(*bird->GetComponent<Engine::Collider2D>());
        EXPECT_NEAR(body->Velocity().x, c.after.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(body->Velocity().y, c.after.y, 1e-4f) << c.at.x << "," << c.at.y;
        // Removed at once rather than at the end of the frame, as the next case may place its bird
        // on the same spot.
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
}

TEST_F(BounceZoneTest, AFilterPassesOnlyTheKindsItAllowsOnTheObjectItself) {
    CapsuleBounceZone* pigsOnly = MakeZone(false, true);
    const auto* filter = pigsOnly->GetComponent<TriggerFilter>();
    Shootable* bird = MakeBird({37.0f, 1.0f, 0.0f});
    auto* block = Engine::GameObject::Create("Block")->AddComponent<Block>();
    auto* prop = Engine::GameObject::Create("Prop")->AddComponent<Prop>();
    Grubling* pig = MakePig<Grubling>(60.0f);
    // The child has no pig component of its own. It must fail although its parent passes, which
    // shows the filter does not search upwards.
    Engine::GameObject* pigChild = Engine::GameObject::Create("Hat");
    pigChild->Transform()->SetParent(pig->Transform(), false);

    EXPECT_TRUE(filter->PassesFilter(pig->Transform()));
    EXPECT_FALSE(filter->PassesFilter(pigChild->Transform()));
    for (const KXBehaviour* other : std::vector<const KXBehaviour*>{bird, block, prop}) {
        EXPECT_FALSE(filter->PassesFilter(other->Transform())) << other->GameObject()->Name();
    }
    auto* body = bird->GetComponent<Engine::Rigidbody2D>();
    // The head-on case from the test above: if the filter let the bird through, its velocity would
    // turn to (-5, 0).
    body->SetVelocity({5.0f, 0.0f});
    pigsOnly->OnTriggerEnter2D(*bird->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(body->Velocity(), Vector2(5.0f, 0.0f));

    auto* everything = Engine::GameObject::Create("Filter")->AddComponent<TriggerFilter>();
    // Despite the variable's name pigs are left out, so the pig must still be refused below.
    everything->m_allowShootables = everything->m_allowBlocks = everything->m_allowProps = true;
    for (const KXBehaviour* other : std::vector<const KXBehaviour*>{bird, block, prop}) {
        EXPECT_TRUE(everything->PassesFilter(other->Transform())) << other->GameObject()->Name();
    }
    EXPECT_FALSE(everything->PassesFilter(pig->Transform()));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
