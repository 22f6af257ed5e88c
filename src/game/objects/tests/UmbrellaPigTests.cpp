/*
 * Puts an umbrella pig in a scene and checks the drag it gives its rigidbody. One test hands the
 * umbrella over through PropWasAdded, tilts the pig and then destroys the umbrella; the other lets
 * the prop loader make and attach it. Frames are stepped between a change and the checks of the
 * linear drag that depend on it.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/pigs/UmbrellaPig.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class UmbrellaPigTest : public ObjectsTest {};

TEST_F(UmbrellaPigTest, TheDragFallsWithTheTiltAndNeverBelowZero) {
    Engine::GameObject* object = Engine::GameObject::Create("UmbrellaPig");
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    auto* pig = object->AddComponent<UmbrellaPig>();
    Engine::GameObject* umbrella = Engine::GameObject::Create("Umbrella");
    pig->PropWasAdded(umbrella);
    // Holds as soon as the prop is added, before a frame has run.
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
    struct Case {
        float degrees;
        float drag;
    };
    // The expected drag drops by 0.1 per degree of tilt to either side: 6 - 30 * 0.1 = 3, and 0
    // from 60 degrees on. 330 is the same pose as -30, so it must give the same drag.
    const Case cases[] = {{0.0f, 6.0f},  {30.0f, 3.0f}, {-30.0f, 3.0f}, {330.0f, 3.0f},
                          {60.0f, 0.0f}, {90.0f, 0.0f}, {180.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        object->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, c.degrees));
        Frames(1);
        EXPECT_NEAR(body->Drag(), c.drag, 1e-3f);
    }
    Engine::Object::Destroy(umbrella);
    Frames(2);
    EXPECT_FALSE(pig->IsUmbrellaLoaded());
    EXPECT_FLOAT_EQ(body->Drag(), 0.0f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.0f);
}

// The umbrella comes from the pig's prop loader, whose template is kept inactive: the loaded copy is
// held up under the named node and the pig's drag is on.
TEST_F(UmbrellaPigTest, TheLoadedUmbrellaIsAnActiveCopyInTheHandAndOpensTheDrag) {
    Engine::GameObject* object = Engine::GameObject::Create("UmbrellaPig");
    // Kept inactive until the hand, the template and the loader's fields are in place, so that
    // activation finds the whole setup.
    object->SetActive(false);
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    auto* pig = object->AddComponent<UmbrellaPig>();
    auto* loader = object->AddComponent<VisualPropLoader>();
    Engine::GameObject* hand = Engine::GameObject::Create("Hand");
    hand->Transform()->SetParent(object->Transform(), false);
    Engine::GameObject* umbrella = Engine::GameObject::Create("UmbrellaTemplate");
    umbrella->Transform()->SetParent(object->Transform(), false);
    umbrella->SetActive(false);
    loader->m_propTemplate = umbrella;
    loader->m_parentName = "Hand";
    object->SetActive(true);
    Frames(1);
    Engine::GameObject* loaded = loader->LoadedProp();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, umbrella);
    EXPECT_EQ(loaded->Transform()->Parent(), hand->Transform());
    EXPECT_TRUE(loaded->ActiveInHierarchy());
    EXPECT_TRUE(pig->IsUmbrellaLoaded());
    EXPECT_FLOAT_EQ(body->Drag(), 6.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
