// The development soft-body rig: the ring it builds from a fan mesh and its inflate keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScriptedInput.h"
#include "game/birds/devtools/OrangeBirdPhysicsGenerator.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Gravity is zero during these tests, so the parts are not dragged off the outline before their
// positions are compared.
class SoftBodyRigTest : public ::testing::Test {
protected:
    SoftBodyRigTest() { Engine::Physics2D::SetGravity({0.0f, 0.0f}); }
    ~SoftBodyRigTest() override { Engine::Physics2D::SetGravity(m_gravity); }

    // A fan around the origin whose rim vertices are listed out of angular order.
    static std::shared_ptr<Engine::Mesh> Fan() {
        auto mesh = std::make_shared<Engine::Mesh>("Fan");
        // Vertex 0 is the centre, so the entry at position i becomes mesh vertex i + 1: 90 degrees
        // is vertex 1 and 0 degrees is vertex 2. A ring built in plain vertex order would
        // therefore fail the angle checks.
        const std::vector<float> degrees{90.0f, 0.0f, 270.0f, 180.0f, 45.0f, 315.0f};
        std::vector<Engine::Vector3> vertices{{0.0f, 0.0f, 0.0f}};
        for (float d : degrees) {
            float r = d * 3.14159265f / 180.0f;
            vertices.emplace_back(std::cos(r), std::sin(r), 0.0f);
        }
        mesh->SetVertices(vertices);
        // Each rim vertex is in two triangles with the centre; 6 -> 1 closes the fan.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1});
        return mesh;
    }

    static Engine::Rigidbody2D* BodyTemplate(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<Engine::Rigidbody2D>();
    }

    // Builds the rig on an inactive object, so the mesh, filter and both body templates are in
    // place before activation. The single step afterwards lets the rig build its ring, and callers
    // get it with that step already simulated.
    OrangeBirdPhysicsGenerator* Rig() {
        Engine::GameObject* object = Engine::GameObject::Create("Rig");
        object->SetActive(false);
        auto* filter = object->AddComponent<Engine::MeshFilter>();
        auto* rig = object->AddComponent<OrangeBirdPhysicsGenerator>();
        rig->m_baseMesh = Fan();
        rig->m_meshFilter = filter;
        rig->partPrefab = BodyTemplate("Part");
        rig->centerPrefab = BodyTemplate("Centre");
        object->SetActive(true);
        loop.Step(0.02);
        return rig;
    }

    Engine::EngineLoop loop;
    // Initialised before the constructor body runs, so it holds the gravity from before the
    // fixture zeroed it, and the destructor can restore that value.
    Engine::Vector2 m_gravity = Engine::Physics2D::Gravity();
};

TEST_F(SoftBodyRigTest, TheRingFollowsTheMeshOutlineInAngularOrderWithTrackedSprings) {
    OrangeBirdPhysicsGenerator* rig = Rig();
    ASSERT_NE(rig->DynamicMesh(), nullptr);
    EXPECT_TRUE(rig->DynamicMesh()->IsDynamic());
    EXPECT_EQ(rig->GetComponent<Engine::MeshFilter>()->SharedMesh().get(), rig->DynamicMesh());
    // Six rim vertices give six parts; the centre vertex is not among them and has its own body.
    ASSERT_EQ(rig->Parts().size(), 6u);
    const std::vector<float> angles{0.0f, 45.0f, 90.0f, 180.0f, 270.0f, 315.0f};
    for (size_t i = 0; i < angles.size(); ++i) {
        Engine::Vector3 at = rig->Parts()[i].Get()->Transform()->LocalPosition();
        float r = angles[i] * 3.14159265f / 180.0f;
        // One physics step of the outward pressure has passed.
        EXPECT_NEAR(at.x, std::cos(r), 0.01f) << i;
        EXPECT_NEAR(at.y, std::sin(r), 0.01f) << i;
    }
    ASSERT_NE(rig->CenterBody(), nullptr);
    EXPECT_LT(rig->CenterBody()->Transform()->LocalPosition().Magnitude(), 0.01f);
    // Two tracked springs for each of the six parts. The second one ties to the centre body, and
    // its recorded length is the fan's radius of 1.
    ASSERT_EQ(rig->Joints().size(), 12u);
    EXPECT_EQ(rig->Joints()[1].joint.Get()->ConnectedBody(), rig->CenterBody());
    EXPECT_NEAR(rig->Joints()[1].distance, 1.0f, 1e-4f);
    auto* limit = rig->Parts()[0].Get()->GetComponent<Engine::DistanceJoint2D>();
    ASSERT_NE(limit, nullptr);
    // The limit acts like a rope: it lets the part come closer but stops it beyond four times the
    // first spring's recorded length.
    EXPECT_TRUE(limit->MaxDistanceOnly());
    EXPECT_NEAR(limit->Distance(), 4.0f * rig->Joints()[0].distance, 1e-4f);
}

TEST_F(SoftBodyRigTest, SpaceInflatesTowardsTheTargetsAndEscapeGoesBackToOne) {
    OrangeBirdPhysicsGenerator* rig = Rig();
    Engine::ScriptedInput input;
    // Keys are scheduled by absolute frame number, so the loop first has to catch up with that
    // frame before the press can be seen.
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.KeyDown(frame, Engine::KeyCode::Space);
    input.KeyUp(frame + 1, Engine::KeyCode::Space);
    input.KeyDown(frame + 40, Engine::KeyCode::Escape);
    input.KeyUp(frame + 41, Engine::KeyCode::Escape);
    while (Engine::Time::FrameCount() < frame) loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_FLOAT_EQ(rig->targetRuntimeRadiusScale, 4.0f);
    EXPECT_FLOAT_EQ(rig->targetRuntimeFrequencyScale, 0.5f);
    // With the step above this makes 39 steps past the Space frame, one short of the Escape press
    // at frame + 40.
    for (int32_t i = 0; i < 38; ++i) loop.Step(0.02);
    EXPECT_GT(rig->runtimeRadiusScale, 3.9f);
    // The recorded distance stays unscaled while the live joint gets scale times distance, so a
    // scale of 4 stretches a spring recorded at 1 to 4.
    EXPECT_NEAR(rig->Joints()[0].joint.Get()->Distance(), rig->runtimeRadiusScale * rig->Joints()[0].distance, 1e-4f);
    for (int32_t i = 0; i < 2; ++i) loop.Step(0.02);
    EXPECT_FLOAT_EQ(rig->targetRuntimeRadiusScale, 1.0f);
    EXPECT_FLOAT_EQ(rig->targetRuntimeFrequencyScale, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
