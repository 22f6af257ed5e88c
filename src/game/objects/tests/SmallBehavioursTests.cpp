/*
 * Exercises character props, the looping camera mover and two timed behaviours. Prop tests build a
 * collision by hand and call the handler directly, so one call is one hit and no physics step is
 * involved. The other tests run on game time in frames of 0.02 s, and most checks sit shortly
 * before and after the moment something should happen. Where a behaviour's fields must be in place
 * before it starts, its object is kept inactive until they are set.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/SmallBehaviours.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class SmallBehavioursTest : public ObjectsTest {
protected:
    CharacterProp* MakeProp(bool destroyOnShootable, bool destroyOnAny) {
        Engine::GameObject* object = Engine::GameObject::Create("Helmet");
        object->AddComponent<Engine::BoxCollider2D>();
        auto* prop = object->AddComponent<CharacterProp>();
        prop->m_propType = CharacterPropType::Helmet;
        prop->m_destroyOnShootableCollision = destroyOnShootable;
        prop->m_destroyOnAnyCollision = destroyOnAny;
        return prop;
    }
    // Fills in the collider and object of the other party and leaves the rest of the collision at
    // its defaults.
    static Engine::Collision2D HitBy(Engine::GameObject* other) {
        Engine::Collision2D collision;
        collision.collider = other->GetComponent<Engine::Collider2D>();
        collision.gameObject = other;
        return collision;
    }
};

// A bird hit is announced whatever the flags are, but drops the prop only with the shootable flag.
// The flag for any collision applies to hits by other things: with it alone, a bird leaves the
// prop on while a wall takes it off. The shootable flag in turn ignores the wall.
TEST_F(SmallBehavioursTest, APropAnnouncesBirdHitsAndFallsOffAsItsFlagsSay) {
    struct Case {
        bool destroyOnShootable;
        bool destroyOnAny;
        bool byBird;
        std::vector<CharacterPropEventType> events;
        bool staysOn;
    };
    using E = CharacterPropEventType;
    Shootable* bird = MakeBird();
    Engine::GameObject* wall = MakeWall();
    for (const Case& c : {Case{false, false, true, {E::HitByShootable}, true},
                          Case{true, false, true, {E::HitByShootable, E::Disable}, false},
                          Case{false, true, true, {E::HitByShootable}, true},
                          Case{false, true, false, {E::Disable}, false}, Case{true, false, false, {}, true}}) {
        CharacterProp* prop = MakeProp(c.destroyOnShootable, c.destroyOnAny);
        auto events = Record<CharacterPropEventArgs>();
        prop->OnCollisionEnter2D(HitBy(c.byBird ? bird->GameObject() : wall));
        std::vector<E> types;
        for (const auto& event : *events) {
            types.push_back(event.Type);
            EXPECT_EQ(event.CharacterProp, prop);
            EXPECT_EQ(event.PropType, CharacterPropType::Helmet);
            // The event for falling off names no shootable, even when a bird caused it.
            EXPECT_EQ(event.Shootable, event.Type == E::HitByShootable ? bird : nullptr);
        }
        EXPECT_EQ(types, c.events) << c.destroyOnShootable << c.destroyOnAny << c.byBird;
        EXPECT_EQ(prop->GameObject()->ActiveSelf(), c.staysOn);
    }
}

TEST_F(SmallBehavioursTest, AnInactivePropHitByABirdSendsNothing) {
    // Both flags are set, so a handler that ignored the inactive state would send at least one
    // event.
    CharacterProp* prop = MakeProp(true, true);
    prop->GameObject()->SetActive(false);
    auto events = Record<CharacterPropEventArgs>();
    prop->OnCollisionEnter2D(HitBy(MakeBird()->GameObject()));
    EXPECT_TRUE(events->empty());
}

TEST_F(SmallBehavioursTest, DisableAnnouncesWhileThePropIsStillInPlace) {
    CharacterProp* prop = MakeProp(false, false);
    std::vector<bool> activeWhenHeard;
    // The state is read inside the handler because it changes right after the send. Reading it
    // from recorded events later would show the prop already inactive. Comparing with a single
    // true also checks that there is one event, not two.
    bus->RegisterHandler<CharacterPropEventArgs>(
        std::function<void(const CharacterPropEventArgs&)>([&](const CharacterPropEventArgs& e) {
            activeWhenHeard.push_back(e.CharacterProp->GameObject()->ActiveSelf());
        }));
    prop->Disable();
    EXPECT_EQ(activeWhenHeard, std::vector<bool>{true});
    EXPECT_FALSE(prop->GameObject()->ActiveSelf());
}

// The path is 10 long at speed 2, so one length takes 5 s. At 5.2 s the camera has gone 10.4,
// which puts it at 0.4, and the background has jumped by -10 once. At 10.2 s a second jump makes
// it -20. The background's z must stay as it was.
TEST_F(SmallBehavioursTest, TheCameraMoverJumpsTheBackgroundBackOnceEachLength) {
    auto point = [](const char* name, Engine::Vector3 at) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(at);
        return object->Transform();
    };
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    object->SetActive(false);
    auto* mover = object->AddComponent<CameraMover>();
    mover->m_startPosition = point("Start", {0.0f, 1.0f, 0.0f});
    mover->m_endPosition = point("End", {10.0f, 1.0f, 0.0f});
    mover->m_camera = point("Camera", {});
    mover->m_background = point("Background", {0.0f, 0.0f, 5.0f});
    mover->m_speed = 2.0f;
    object->SetActive(true);

    Frames(125);  // 2.5 s: half way
    EXPECT_NEAR(mover->m_camera->Position().x, 5.0f, 0.05f);
    EXPECT_FLOAT_EQ(mover->m_background->Position().x, 0.0f);
    Frames(135);  // 5.2 s
    EXPECT_FLOAT_EQ(mover->m_background->Position().x, -10.0f);
    EXPECT_FLOAT_EQ(mover->m_background->Position().z, 5.0f);
    EXPECT_NEAR(mover->m_camera->Position().x, 0.4f, 0.05f);
    Frames(250);  // 10.2 s
    EXPECT_FLOAT_EQ(mover->m_background->Position().x, -20.0f);

    // From here start and end coincide. A path of zero length must neither jump the background nor
    // spoil positions through a division by zero.
    mover->m_endPosition->SetPosition(mover->m_startPosition->Position());
    mover->m_background->SetPosition({});
    object->SetActive(false);
    // A fresh mover, so that it starts with the zero length. It copies the references before the
    // old one is destroyed, and the old one must be gone before the object is active again, or
    // both would move the camera.
    auto* still = object->AddComponent<CameraMover>();
    still->m_startPosition = mover->m_startPosition;
    still->m_endPosition = mover->m_endPosition;
    still->m_camera = mover->m_camera;
    still->m_background = mover->m_background;
    still->m_speed = 2.0f;
    Engine::Object::DestroyImmediate(mover);
    object->SetActive(true);
    Frames(50);
    // The camera was part way along the path before, so this shows that it is placed at the start
    // point.
    EXPECT_EQ(still->m_camera->Position(), Engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(still->m_background->Position(), Engine::Vector3::Zero());
}

TEST_F(SmallBehavioursTest, DelayedBehavioursActAfterTheirGameTime) {
    Engine::GameObject* doomed = Engine::GameObject::Create("Doomed");
    doomed->AddComponent<SelfDestruct>()->m_seconds = 1.0f;
    // Follows the object without keeping it alive: it reads as null once the object is destroyed.
    Engine::Ref<Engine::GameObject> doomedRef = doomed;

    Engine::GameObject* late = Engine::GameObject::Create("Late");
    late->SetActive(false);
    auto* collider = late->AddComponent<Engine::BoxCollider2D>();
    // Switched off beforehand, so that the behaviour's effect can be seen.
    collider->SetEnabled(false);
    late->AddComponent<EnableColliderAfterTime>()->TimeOffsetInSeconds = 0.5f;
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    // Has no collider and keeps the default delay; running out must do no harm and must not add a
    // collider.
    bare->AddComponent<EnableColliderAfterTime>();
    late->SetActive(true);

    Frames(20);  // 0.4 s
    EXPECT_FALSE(collider->Enabled());
    Frames(10);  // 0.6 s
    EXPECT_TRUE(collider->Enabled());
    EXPECT_NE(doomedRef.Get(), nullptr);
    Frames(30);  // 1.2 s
    EXPECT_EQ(doomedRef.Get(), nullptr);
    Frames(30);  // the bare one's second passes with nothing to enable
    EXPECT_EQ(bare->GetComponent<Engine::Collider2D>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
