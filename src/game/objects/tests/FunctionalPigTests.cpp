/*
 * Checks pigs with a power: what disables them, what they leave behind when they die, and how the
 * gravity zone and the slime bomb act on bodies nearby. Pigs are built inactive, configured and
 * then woken, after which a test turns them, kills them through their Destructible or sends a room
 * event. Zones and bombs come from inactive templates, and the helpers tell the copies from the
 * templates by a shared list. Time-based parts step frames of 0.02 s, and random parts seed the
 * generator just before the draw. Two small recorders stand in for the block switcher and for the
 * gravity release, so the calls can be read back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/RoomEvents.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Takes the place of the real switcher on a pig and notes the requested material without changing
// any block.
class RecordingSwitcher final : public MaterialSwitcher {
public:
    void TransformAllBlocksInRoom(DestructibleMaterial material) override { materials.push_back(material); }
    std::vector<DestructibleMaterial> materials;
};

// Sits on the zone's object and notes the bodies it is told to release. The list is shared because
// this component is destroyed with the zone, while the test reads the result afterwards. It must
// be assigned before the zone ends, as RemoveFromZone uses it unchecked.
class RecordingRelease final : public KXBehaviour, public IGravityScaleBodyRelease {
public:
    void RemoveFromZone(Engine::Rigidbody2D* body) override { released->push_back(body); }
    // Outlives the zone.
    std::shared_ptr<std::vector<Engine::Rigidbody2D*>> released;
};

class FunctionalPigTest : public ObjectsTest {
protected:
    // A pig of power T with a prop on a child; `configure` runs before it wakes.
    template <class T>
    T* MakePowerPig(Engine::RigidbodyType2D type = Engine::RigidbodyType2D::Dynamic,
                    const std::function<void(T&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("PowerPig");
        // Inactive while it is put together, so the power wakes with its body, its Destructible,
        // the prop and the renderer already there.
        object->SetActive(false);
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(type);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        auto* power = object->AddComponent<T>();
        Engine::GameObject* prop = Engine::GameObject::Create("Helmet");
        prop->Transform()->SetParent(object->Transform(), false);
        prop->AddComponent<CharacterProp>();
        object->AddComponent<Engine::MeshRenderer>();
        if (configure) configure(*power);
        object->SetActive(true);
        return power;
    }
    // Searches inactive children as well, because a prop that was switched off is one of the two
    // answers. The pig must carry a prop, or there is nothing to read.
    static bool PropOn(const FunctionalPig* pig) {
        return pig->GetComponentInChildren<CharacterProp>(true)->GameObject()->ActiveSelf();
    }
    // An inactive template carrying T.
    template <class T>
    T* MakeTemplate(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        // Remembered so that Clones can leave the template out of its result.
        templates.push_back(object);
        return object->AddComponent<T>();
    }
    // The copies of the templates carrying T.
    template <class T>
    std::vector<T*> Clones() const {
        std::vector<T*> clones;
        // Inactive objects are included, so a copy that failed to wake is still counted. The
        // templates turn up as well and are filtered out by their object.
        for (T* found : Engine::Object::FindObjectsOfType<T>(true)) {
            if (std::find(templates.begin(), templates.end(), found->GameObject()) == templates.end()) {
                clones.push_back(found);
            }
        }
        return clones;
    }
    // Grows through a test and is never trimmed, so templates from an earlier pass of a loop stay
    // excluded.
    std::vector<Engine::GameObject*> templates;
};

TEST_F(FunctionalPigTest, RollingOverMoreThanNinetyDegreesDisablesADynamicPigForGood) {
    struct Case {
        Engine::RigidbodyType2D type;
        float degrees;
        bool disabled;
    };
    // The limit itself still counts as upright: 90 degrees either way leaves the pig alone and 91
    // disables it. Kinematic and static pigs are exempt even when upside down.
    const Case cases[] = {
        {Engine::RigidbodyType2D::Kinematic, 180.0f, false}, {Engine::RigidbodyType2D::Static, 180.0f, false},
        {Engine::RigidbodyType2D::Dynamic, 90.0f, false},    {Engine::RigidbodyType2D::Dynamic, -90.0f, false},
        {Engine::RigidbodyType2D::Dynamic, 91.0f, true},     {Engine::RigidbodyType2D::Dynamic, 180.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.degrees);
        GravityPig* pig = MakePowerPig<GravityPig>(c.type);
        pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, c.degrees));
        // Called directly with no frame in between, so the physics can't change the angle that was
        // just set.
        pig->HandleDisableOnRoll();
        EXPECT_EQ(pig->IsDisabled(), c.disabled);
        EXPECT_EQ(PropOn(pig), !c.disabled);
        // Upright again, which would pass the check for a fresh pig. Both the disabled and the
        // enabled ones have to keep their state.
        pig->Transform()->SetRotation(Engine::Quaternion::Identity());
        pig->HandleDisableOnRoll();
        EXPECT_EQ(pig->IsDisabled(), c.disabled);  // never comes back
    }
}

TEST_F(FunctionalPigTest, AnUpDirectionFromAZoneMakesHeadDownTheUprightPose) {
    GravityPig* pig = MakePowerPig<GravityPig>();
    // With up pointing down, the angle is measured from there: a half turn counts as 0 degrees and
    // the unrotated pose as 180.
    pig->SetVectorUpDirection({0.0f, -1.0f});
    pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    pig->HandleDisableOnRoll();
    EXPECT_FALSE(pig->IsDisabled());
    pig->Transform()->SetRotation(Engine::Quaternion::Identity());
    pig->HandleDisableOnRoll();
    EXPECT_TRUE(pig->IsDisabled());
    GravityPig* flat = MakePowerPig<GravityPig>();
    flat->SetVectorUpDirection({0.0f, 0.0f});  // no reference: nothing to compare
    flat->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    flat->HandleDisableOnRoll();
    EXPECT_FALSE(flat->IsDisabled());
}

TEST_F(FunctionalPigTest, DeathLeavesAZoneOnlyWhenLoudAndASlimeBombAlways) {
    for (bool silently : {false, true}) {
        SCOPED_TRACE(silently);
        // The long times here and on the bomb keep both from expiring before they are counted.
        auto* zone = MakeTemplate<GravityPigZone>("Zone");
        zone->m_gravityTime = 100.0f;
        auto* bomb = MakeTemplate<SlimeBomb>("Bomb");
        bomb->m_lifeTime = 100.0f;
        auto* gravity = MakePowerPig<GravityPig>(
            Engine::RigidbodyType2D::Dynamic, [&](GravityPig& p) { p.m_gravityPigZoneTemplate = zone->GameObject(); });
        auto* slime = MakePowerPig<SlimePig>(Engine::RigidbodyType2D::Dynamic,
                                             [&](SlimePig& p) { p.m_slimeBombTemplate = bomb->GameObject(); });
        gravity->Transform()->SetPosition({3.0f, 4.0f, 0.0f});
        // The tilt shows that the zone takes over only the pig's position. It is spawned
        // unrotated.
        gravity->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
        // Gives the pigs a frame to start before they are killed.
        Frames(1);
        // The third argument is the silent flag. It holds back the gravity zone but not the slime
        // bomb, while both pigs are disabled either way.
        gravity->GetComponent<Destructible>()->Die(0.0f, false, silently, true);
        slime->GetComponent<Destructible>()->Die(0.0f, false, silently, true);
        EXPECT_TRUE(gravity->IsDisabled());
        EXPECT_TRUE(slime->IsDisabled());
        EXPECT_FALSE(PropOn(gravity));
        EXPECT_EQ(Clones<GravityPigZone>().size(), silently ? 0u : 1u);
        EXPECT_EQ(Clones<SlimeBomb>().size(), 1u);
        // The templates are kept inactive; what a death leaves wakes.
        for (auto* clone : Clones<GravityPigZone>()) EXPECT_TRUE(clone->GameObject()->ActiveSelf());
        for (auto* clone : Clones<SlimeBomb>()) EXPECT_TRUE(clone->GameObject()->ActiveSelf());
        if (!silently) {
            ASSERT_EQ(Clones<GravityPigZone>().size(), 1u);
            Engine::Transform* spawned = Clones<GravityPigZone>().front()->Transform();
            EXPECT_EQ(spawned->Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));
            EXPECT_EQ(spawned->Rotation(), Engine::Quaternion::Identity());
        }
        // The second pass counts copies again, so those of the first have to be gone. The frame
        // after the loops completes the destruction.
        for (auto* clone : Clones<GravityPigZone>()) Engine::Object::Destroy(clone->GameObject());
        for (auto* clone : Clones<SlimeBomb>()) Engine::Object::Destroy(clone->GameObject());
        Frames(1);
    }
}

// Builds zones and bodies directly, without a pig. The recorders are registered in the
// constructor, so the start event of a zone is caught even when it comes as soon as the zone is
// active.
class GravityPigZoneTest : public FunctionalPigTest {
protected:
    GravityPigZoneTest() {
        started = Record<GravityPigZoneEventArgs>();
        entered = Record<GravityPigZoneBodyEnteredEventArgs>();
    }
    // lifeTime is how long the zone is visible and catches bodies, and gravityTime is when it ends
    // and releases them. Both run from the start, so gravityTime should be the longer one.
    GravityPigZone* MakeZone(float lifeTime, float gravityTime) {
        Engine::GameObject* object = Engine::GameObject::Create("Zone");
        object->SetActive(false);
        auto* circle = object->AddComponent<Engine::CircleCollider2D>();
        circle->SetRadius(3.0f);
        circle->SetIsTrigger(true);
        object->AddComponent<Engine::MeshRenderer>();
        object->AddComponent<RecordingRelease>()->released = released;
        auto* zone = object->AddComponent<GravityPigZone>();
        zone->m_lifeTime = lifeTime;
        zone->m_gravityTime = gravityTime;
        zone->m_upForce = 50.0f;
        object->SetActive(true);
        return zone;
    }
    // The colliders share one body, so their number is also the number of entries the body gets in
    // a zone.
    Engine::Rigidbody2D* MakeBody(int colliders) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        for (int i = 0; i < colliders; ++i) object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        return body;
    }
    std::shared_ptr<std::vector<GravityPigZoneEventArgs>> started;
    std::shared_ptr<std::vector<GravityPigZoneBodyEnteredEventArgs>> entered;
    std::shared_ptr<std::vector<Engine::Rigidbody2D*>> released = std::make_shared<std::vector<Engine::Rigidbody2D*>>();
};

TEST_F(GravityPigZoneTest, AnEmptyZoneEndsWithoutAnyZoneEvent) {
    MakeZone(0.1f, 0.2f);
    // 15 x 0.02 = 0.3 s, which is past the 0.2 s end. A zone that caught nothing goes away without
    // a start event, an end event or a release.
    Frames(15);
    EXPECT_TRUE(released->empty());
    EXPECT_EQ(Engine::Object::FindObjectOfType<GravityPigZone>(true), nullptr);
    EXPECT_TRUE(started->empty());
}

TEST_F(GravityPigZoneTest, EnteringBodiesArePushedUpListedPerColliderAndReleasedAtTheEnd) {
    Engine::Rigidbody2D* twice = MakeBody(2);
    Engine::Rigidbody2D* once = MakeBody(1);
    // Both bodies lie inside the radius of 3 but 3 units apart. With colliders of radius 0.5 they
    // can't touch and disturb each other's speed.
    twice->Transform()->SetPosition({-1.5f, 0.0f, 0.0f});
    once->Transform()->SetPosition({1.5f, 0.0f, 0.0f});
    Engine::Random::InitState(3);  // the side pushes are random
    GravityPigZone* zone = MakeZone(0.5f, 1.0f);
    auto* renderer = zone->GetComponent<Engine::MeshRenderer>();
    Frames(2);
    // One start event for the whole zone, although three colliders entered. The entered events, in
    // contrast, come once per collider: 2 + 1 = 3.
    ASSERT_EQ(started->size(), 1u);
    EXPECT_TRUE(started->front().IsStarting);
    EXPECT_EQ(started->front().GravityPigZone, zone);
    ASSERT_EQ(zone->Bodies().size(), 3u);
    EXPECT_EQ(entered->size(), 3u);
    EXPECT_GT(twice->Velocity().y, once->Velocity().y);  // two pushes against one
    EXPECT_GT(once->Velocity().y, 0.0f);
    Frames(25);  // 0.54 s: hidden, no longer catching
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(zone->GetComponent<Engine::CircleCollider2D>()->Enabled());
    // Destroyed while still listed, so the zone has to pass over a dead entry when it releases its
    // bodies.
    Engine::Object::Destroy(once->GameObject());
    // 57 frames in all are 1.14 s, beyond the 1 s at which the zone ends.
    Frames(30);
    ASSERT_EQ(started->size(), 2u);
    EXPECT_FALSE(started->back().IsStarting);
    // The release goes through the list entry by entry, so the body with two colliders is handed
    // over twice.
    EXPECT_EQ(*released, (std::vector<Engine::Rigidbody2D*>{twice, twice}));
    EXPECT_EQ(Engine::Object::FindObjectOfType<GravityPigZone>(true), nullptr);
}

TEST_F(FunctionalPigTest, ASlimeBombSlimesNearbyBodiesAndDressesOnlyWoodRockAndIceBlocks) {
    auto wood = std::make_shared<Engine::Material>(nullptr);
    auto rock = std::make_shared<Engine::Material>(nullptr);
    auto ice = std::make_shared<Engine::Material>(nullptr);
    auto plain = std::make_shared<Engine::Material>(nullptr);
    auto slimy = std::make_shared<Engine::PhysicsMaterial2D>();
    struct Case {
        DestructibleMaterial material;
        std::shared_ptr<Engine::Material> look;
    };
    // The look expected after the bomb. Blocks start with the plain material, so plain here means
    // that the look was left alone.
    const Case cases[] = {{DestructibleMaterial::Wood, wood},         {DestructibleMaterial::Rock, rock},
                          {DestructibleMaterial::Ice, ice},           {DestructibleMaterial::Metal, plain},
                          {DestructibleMaterial::StaticBlock, plain}, {DestructibleMaterial::Boss, plain}};
    std::vector<Engine::Collider2D*> colliders;
    // The six blocks stand at -10, -6, -2, 2, 6 and 10. The bomb goes off at the origin and has to
    // reach the outermost ones, but not the body at 20.
    float x = -10.0f;
    for (const Case& c : cases) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        object->SetActive(false);
        object->Transform()->SetPosition({x, 0.0f, 0.0f});
        x += 4.0f;
        object->AddComponent<Engine::Rigidbody2D>();
        // Stored in the order of the cases, so one index serves both in the checks below.
        colliders.push_back(object->AddComponent<Engine::BoxCollider2D>());
        object->AddComponent<Block>();
        object->AddComponent<Destructible>()->m_destructibleMaterial = c.material;
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(plain);
        object->SetActive(true);
    }
    Engine::GameObject* far = Engine::GameObject::Create("Far");
    far->Transform()->SetPosition({20.0f, 0.0f, 0.0f});
    far->AddComponent<Engine::Rigidbody2D>();
    auto* farCollider = far->AddComponent<Engine::BoxCollider2D>();
    // Well within reach at 3 units below, but without a body, and that alone keeps it from being
    // slimed.
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    ground->Transform()->SetPosition({0.0f, -3.0f, 0.0f});
    auto* groundCollider = ground->AddComponent<Engine::BoxCollider2D>();  // no body
    // Lets the new colliders settle into the physics world before the bomb looks for them.
    Frames(1);
    auto* bomb = MakeTemplate<SlimeBomb>("Bomb");
    bomb->m_lifeTime = 0.1f;
    bomb->m_slimyPhysicsMaterial = slimy;
    bomb->m_woodSlimeMaterial = wood;
    bomb->m_rockSlimeMaterial = rock;
    bomb->m_iceSlimeMaterial = ice;
    // A copy of an inactive template is inactive too, so it is woken by hand. The sliming happens
    // during that wake-up, as the checks follow without a frame.
    Engine::Object::Instantiate(bomb->GameObject())->SetActive(true);
    for (size_t i = 0; i < colliders.size(); ++i) {
        SCOPED_TRACE(i);
        // The slippery material goes to all six blocks. Only the change of look depends on the
        // block's material.
        EXPECT_EQ(colliders[i]->SharedMaterial(), slimy);
        EXPECT_EQ(colliders[i]->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), cases[i].look);
    }
    EXPECT_NE(farCollider->SharedMaterial(), slimy);
    EXPECT_NE(groundCollider->SharedMaterial(), slimy);
    // 0.12 s against a life of 0.1 s. The bomb is gone, but its effect on the colliders stays.
    Frames(6);
    EXPECT_EQ(Clones<SlimeBomb>().size(), 0u);
    EXPECT_EQ(colliders[0]->SharedMaterial(), slimy);
}

TEST_F(FunctionalPigTest, AShufflePigsDeathAnnouncesItselfAndDrawsWoodIceOrRockKeepingItsProps) {
    auto shuffled = Record<ShufflePotionBreakEventArgs>();
    // Seeds whose first draw of 0..2 is 0, 1 and 2.
    int32_t seedFor[3] = {-1, -1, -1};
    // Range leaves out its upper bound, so it draws 0, 1 or 2. The lowest seed for each result is
    // kept, and -1 means that none was found, which is asserted before use.
    for (int32_t seed = 0; seed < 100; ++seed) {
        Engine::Random::InitState(seed);
        int32_t draw = Engine::Random::Range(0, 3);
        if (seedFor[draw] < 0) seedFor[draw] = seed;
    }
    const DestructibleMaterial expected[] = {DestructibleMaterial::Wood, DestructibleMaterial::Ice,
                                             DestructibleMaterial::Rock};
    for (int32_t draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_GE(seedFor[draw], 0);
        RecordingSwitcher* switcher = nullptr;
        // Added before the pig wakes, so the pig can find it as its switcher.
        auto* pig = MakePowerPig<ShufflePig>(Engine::RigidbodyType2D::Dynamic, [&](ShufflePig& p) {
            switcher = p.GameObject()->AddComponent<RecordingSwitcher>();
        });
        Frames(1);
        // Seeded after the frame and right before the death, so the pig's draw is the first one.
        // Anything drawn in between would shift the result.
        Engine::Random::InitState(seedFor[draw]);
        pig->GetComponent<Destructible>()->Die(0.0f, false, false, true);
        EXPECT_EQ(switcher->materials, std::vector<DestructibleMaterial>{expected[draw]});
        // Unlike the gravity and slime pigs, this one is not disabled by its death and keeps its
        // prop on.
        EXPECT_TRUE(PropOn(pig));
        EXPECT_FALSE(pig->IsDisabled());
        // The recorder is shared by the three passes, so the count grows by one in each.
        ASSERT_EQ(shuffled->size(), static_cast<size_t>(draw + 1));
        EXPECT_EQ(shuffled->back().SceneObject(), pig->GameObject());
    }
}

TEST_F(FunctionalPigTest, ABossStaysHiddenUntilTheRoomShowsItAndIsAnnouncedEachTime) {
    auto shown = Record<BossWasShownEventArgs>();
    Boss* boss = MakePowerPig<Boss>();
    auto* renderer = boss->GetComponent<Engine::MeshRenderer>();
    // Upside down from the start, and then three frames pass, so a roll check like that of the
    // other pigs would have had its chance to disable it.
    boss->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    Frames(3);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(shown->empty());
    EXPECT_FALSE(boss->IsDisabled());  // rolling never disables a boss
    bus->Send(ShowBossIfThereIsAnyEventArgs{});
    EXPECT_TRUE(renderer->Enabled());
    // The boss is already visible, yet the second request is announced again.
    bus->Send(ShowBossIfThereIsAnyEventArgs{});
    ASSERT_EQ(shown->size(), 2u);
    EXPECT_EQ(shown->back().Boss, boss);
    Engine::Object::Destroy(boss->GameObject());
    Frames(1);
    // The destroyed boss no longer answers the event, so the count stays at two.
    bus->Send(ShowBossIfThereIsAnyEventArgs{});
    EXPECT_EQ(shown->size(), 2u);
}

TEST_F(FunctionalPigTest, ABossPositionIsInTheRoomsSpace) {
    // Moves the room away from the origin, so that room and world space differ: (13, 7) - (10, 2)
    // = (3, 5).
    room.root->Transform()->SetPosition({10.0f, 2.0f, 0.0f});
    Boss* boss = MakePowerPig<Boss>();
    boss->Transform()->SetPosition({13.0f, 7.0f, 0.0f});
    EXPECT_EQ(boss->BossPosition(), Engine::Vector3(3.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
