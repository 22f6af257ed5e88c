/*
 * Ties two bodies together with a HookLine and watches their velocities, the rope length and the
 * drawn line. Init fixes the rope length from the starting distance, and the frames after it pull
 * the bodies together when they are further apart than that.
 */
#include <memory>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/LineRenderer.h"
#include "game/level/objects/Hooks.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class HooksTest : public DestructibleTest {
protected:
    Engine::Rigidbody2D* Body(const char* name, Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // A resting body could fall asleep and miss the pull, so sleeping is turned off.
        body->SetSleepingAllowed(false);
        return body;
    }
};

TEST_F(HooksTest, ALineBetweenCloseBodiesStartsAtTheMinimumAndPullsOnlyBeyondIt) {
    Engine::Rigidbody2D* a = Body("Pig", {0.0f, 0.0f, 0.0f});
    Engine::Rigidbody2D* b = Body("Bird", {3.0f, 0.0f, 0.0f});
    Engine::GameObject* lineObject = Engine::GameObject::Create("Line");
    lineObject->AddComponent<Engine::LineRenderer>();
    auto* line = lineObject->AddComponent<HookLine>();
    // The bodies are 3 apart, less than the minimum of 5, so the rope starts at 5 and stays slack.
    line->Init(a->GameObject(), b->GameObject());
    EXPECT_FLOAT_EQ(line->RopeLength(), 5.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(a->Velocity().Magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(b->Velocity().Magnitude(), 0.0f);
    // Point 1 of the line follows the second body.
    EXPECT_FLOAT_EQ(lineObject->GetComponent<Engine::LineRenderer>()->GetPosition(1).x, 3.0f);

    // At 8 apart the rope of 5 is overstretched by 3, so both ends must be drawn inwards while its
    // length stays 5.
    b->Transform()->SetPosition({8.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_GT(a->Velocity().x, 0.0f);  // pulled towards the bird
    EXPECT_LT(b->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(line->RopeLength(), 5.0f);
}

TEST_F(HooksTest, ALineMissingABodyGoesAway) {
    Engine::Rigidbody2D* a = Body("Pig", {});
    Engine::GameObject* lineObject = Engine::GameObject::Create("Line");
    auto* line = lineObject->AddComponent<HookLine>();
    // The second object has no Rigidbody2D, so the line has nothing to pull there and must destroy
    // its own object.
    line->Init(a->GameObject(), Engine::GameObject::Create("Bare"));
    Engine::Ref<Engine::GameObject> handle(lineObject);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
