// The pigs' fear of a pulled bird, the collision-detection switch, and the slingshot's forced fire
// and band poses.
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/Templates.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotStringAnimator.h"
#include "game/run/AIPointOfInterest.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Point() puts points straight into this fixture's own manager. Code under test reaches that
// manager only after a test assigns it to room.poiManager; otherwise the room answers null.
class BirdComponentsTest : public BirdTest {
protected:
    AIPointOfInterest* Point(Engine::Vector3 position, AIPointOfInterestSource source) {
        Engine::GameObject* object = Engine::GameObject::Create("Point");
        object->Transform()->SetPosition(position);
        auto* poi = object->AddComponent<AIPointOfInterest>();
        poi->m_source = source;
        manager.m_pois.emplace_back(poi);
        return poi;
    }
    AIPointOfInterestManager manager;
};

TEST_F(BirdComponentsTest, ThePigsFearThePulledBirdAtTheDistanceThatReachesThem) {
    struct Case {
        // Each pig value is an x coordinate and the boss value a y coordinate. With the bird at
        // the origin, both equal the distance to it.
        std::vector<float> pigs;
        std::optional<float> boss;
        float distance;
    };
    // The bird stands at the origin; pull-back distance 5.
    const Case cases[] = {
        {{}, std::nullopt, 80.0f},
        {{12.0f}, std::nullopt, 12.0f},
        {{30.0f, 10.0f, 20.0f, 40.0f}, std::nullopt, 20.0f},  // sorted 10 20 30 40: element 4 / 2 - 1
        {{10.0f, 20.0f, 30.0f}, std::nullopt, 10.0f},         // element 3 / 2 - 1 = 0
        {{10.0f}, 50.0f, 50.0f},                              // a boss overrides
    };
    // The manager has to be in the room before the distance is asked for, because the behaviour
    // receives no manager directly.
    room.poiManager = &manager;
    MakeSlingshot();  // pull-back distance 5, reached through the room
    for (const Case& c : cases) {
        // One manager serves all the cases, so its list is emptied first. Otherwise the pigs of
        // earlier cases would shift the sorted element that is picked.
        manager.m_pois.clear();
        for (float pig : c.pigs) Point({pig, 0.0f, 0.0f}, AIPointOfInterestSource::Pig);
        if (c.boss) Point({0.0f, *c.boss, 0.0f}, AIPointOfInterestSource::Boss);
        // If this point counted, the case with one pig at 12 would sort to 0 12, and element 2 / 2
        // - 1 = 0 would give 0 instead of 12.
        Point({0.0f, 0.0f, 0.0f}, AIPointOfInterestSource::Pig);  // at the bird: skipped
        // At 3 units this is nearer than any listed pig. Counting it would turn the expected 12 of
        // the single-pig case into 3, so the source has to be filtered.
        Point({3.0f, 0.0f, 0.0f}, AIPointOfInterestSource::Block);
        // The search must step over null entries in the list.
        manager.m_pois.emplace_back(nullptr);
        Engine::GameObject* object = Engine::GameObject::Create("Bird");
        object->AddComponent<AIPointOfInterest>();
        auto* fear = object->AddComponent<BirdPOIBehaviour>();
        // One of the two fives is the pull-back distance. The single pig at 12 therefore gives 12
        // + 5 + 5 = 22, and a list with no usable pig gives 80 + 5 + 5 = 90. For one pig, 1 / 2 -
        // 1 would be -1, so the expected 12 also shows that the index is held at 0.
        EXPECT_NEAR(fear->GetDistanceToPigs(), c.distance + 5.0f + 5.0f, 1e-4f) << c.pigs.size();
        Engine::Object::Destroy(object);
        // The frame lets the requested destruction take place before the next case makes its own
        // bird.
        Frames(1);
    }
}

TEST_F(BirdComponentsTest, APullRaisesFearAndAnAbortTakesItBack) {
    Slingshot* slingshot = MakeSlingshot();
    // Both components are added in the configure callback, so they are already on the object when
    // the bird wakes.
    Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) {
        s.GameObject()->AddComponent<AIPointOfInterest>();
        s.GameObject()->AddComponent<BirdPOIBehaviour>();
    });
    auto* poi = bird->GetComponent<AIPointOfInterest>();
    Load(slingshot, bird);
    slingshot->Activate();
    EXPECT_EQ(poi->m_type, AIPointOfInterestType::Fear);
    EXPECT_EQ(poi->m_power, 20.0f);
    // room.poiManager stays null in this test, so the distance is the same 80 as with an empty
    // list, and the radius comes to 90.
    EXPECT_NEAR(poi->m_radius, 80.0f + 5.0f + 5.0f, 1e-4f);
    bus->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputPressLeft});
    // The press followed by the short press of B aborts the pull. Type and radius must both go
    // back; the power is not checked.
    bus->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputShortPressB});
    EXPECT_EQ(poi->m_type, AIPointOfInterestType::None);
    EXPECT_EQ(poi->m_radius, 0.0f);
}

TEST_F(BirdComponentsTest, DetectionTurnsContinuousAboveTheLimitAndDiscreteOnContact) {
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->Transform()->SetPosition({8.0f, 0.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 10.0f});
    Engine::GameObject* object = Engine::GameObject::Create("Body");
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    object->AddComponent<CollisionDetectionControl>();
    // The wall's near face is at x = 7.5 and the circle's edge starts at 0.5, leaving 7 units to
    // cross. At 40 units a second a 0.02 s frame covers 0.8, so contact comes after about nine
    // frames, within the loop's limit of 20.
    body->SetVelocity({40.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(body->CollisionDetectionMode(), Engine::CollisionDetectionMode2D::Continuous);
    bool discreteAfterContact = false;
    for (int32_t i = 0; i < 20 && !discreteAfterContact; ++i) {
        Frames(1);
        // The drop in speed shows that the wall was really hit. A switch to discrete while the
        // body is still at full speed does not count.
        discreteAfterContact =
            body->Velocity().x < 30.0f && body->CollisionDetectionMode() == Engine::CollisionDetectionMode2D::Discrete;
    }
    EXPECT_TRUE(discreteAfterContact);
}

TEST_F(BirdComponentsTest, TheBirdsNameAndTheDetectionSettingsComeFromTheTemplateAndSurviveACopy) {
    // Registration comes first because the template names its components by text, and those names
    // must be known when it is instantiated.
    Gameplay::RegisterBirdsSceneComponents();
    Engine::GameObject* object = Engine::Templates::InstantiateText(R"({"name": "ZoruDevu", "components": [
        {"type": "Bird", "fields": {"m_birdId": "DarEzid", "m_isReplica": true}},
        {"type": "CollisionDetectionControl", "fields": {"m_turnDiscreteOnCollision": false,
            "m_useVelocityLimit": false, "m_continousDetectionVelocityLimit": 12.5}}]})",
                                                                    "ZoruDevu");
    // Stops here on a failed load, since the next line copies the object.
    ASSERT_NE(object, nullptr);
    Engine::GameObject* copy = Engine::Object::Instantiate(object);
    for (Engine::GameObject* bird : {object, copy}) {
        auto* name = bird->GetComponent<Bird>();
        auto* detection = bird->GetComponent<CollisionDetectionControl>();
        ASSERT_NE(name, nullptr);
        ASSERT_NE(detection, nullptr);
        EXPECT_EQ(name->BirdId(), "DarEzid");
        EXPECT_TRUE(name->IsReplica());
        // The preceding test sees a component with untouched settings turn discrete on contact, so
        // false here must have come from the template.
        EXPECT_FALSE(detection->m_turnDiscreteOnCollision);
        EXPECT_FALSE(detection->m_useVelocityLimit);
        EXPECT_EQ(detection->m_continousDetectionVelocityLimit, 12.5f);
    }
}

TEST_F(BirdComponentsTest, AForcedFireShootsAtFullStretchAndTheBandFollowsTheShot) {
    Slingshot* slingshot = MakeSlingshot();
    Engine::GameObject* bandObject = Engine::GameObject::Create("Band");
    // The band is under the slingshot before its animator is added, so the animator already has
    // its parent when it is created.
    bandObject->Transform()->SetParent(slingshot->Transform(), false);
    auto* band = bandObject->AddComponent<SlingshotStringAnimator>();
    Shootable* bird = MakeBird();
    Frames(1);
    // Attached directly instead of through Load(), because the Loaded state is checked at once,
    // before the frames of the attach animation have run.
    slingshot->AttachShootable(bird);
    EXPECT_EQ(band->StringState(), StringState::Loaded);
    Frames(20);
    slingshot->Activate();
    EXPECT_EQ(band->StringState(), StringState::Aiming);
    // Leaving the aim this way must bring the band back to Loaded, not Released, and leaves the
    // bird available for the forced shot below.
    slingshot->Deactivate(false);
    EXPECT_EQ(band->StringState(), StringState::Loaded);
    // The slingshot is not active at this point, so the flag alone must be enough to shoot. The
    // next frame consumes and clears it, so one setting gives one shot.
    slingshot->m_forceFire = true;
    Frames(1);
    EXPECT_TRUE(bird->IsFired());
    EXPECT_FALSE(slingshot->m_forceFire);
    EXPECT_EQ(band->StringState(), StringState::Released);
    // Ten units behind the aim point: full pull, 20 units per second.
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
