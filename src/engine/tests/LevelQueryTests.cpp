// The input axes, material keywords and texture transforms, and the ray queries into the 3D
// colliders and the 2D physics world that level objects use.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/ui/Texture2D.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/Physics.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/Exception.h"

namespace EngineTests {
namespace {

class LevelQueryTest : public EngineTest {
protected:
    // Steps until the frame counter reaches the given frame, and does nothing if it is already
    // there. Input must be scripted for that frame before this is called.
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }
};

// Reads the pointer state in its Update, after another component may have reset it.
class PressReader : public Engine::Behaviour {
public:
    bool down = false;
    float wheel = 0.0f;

protected:
    void Update() override {
        down = Engine::Input::GetMouseButtonDown(0);
        wheel = Engine::Input::GetAxis("Mouse ScrollWheel");
    }
};

class PressEater : public Engine::Behaviour {
protected:
    // Resets the axes only in a frame where the press begins, so components updated earlier in
    // that frame have already seen it.
    void Update() override {
        if (Engine::Input::GetMouseButtonDown(0)) Engine::Input::ResetInputAxes();
    }
};

TEST_F(LevelQueryTest, TheWheelAxisAndAResetOfTheAxesWithinAFrame) {
    Engine::ScriptedInput input;
    auto* reader = MakeWith<PressReader>("Reader");
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.Scroll(frame, 0.5f);
    StepTo(frame);
    EXPECT_FLOAT_EQ(reader->wheel, 0.5f);
    // An axis name that is not known throws instead of reading as zero.
    EXPECT_THROW(Engine::Input::GetAxis("Horizontal"), Runtime::ArgumentException);

    // The order of creation matters: the first reader, then the eater, then the late reader. The
    // checks below rely on their updates running in that order within the one frame.
    Make("Eater")->AddComponent<PressEater>();
    auto* late = MakeWith<PressReader>("Late reader");
    frame = Engine::ScriptedInput::NextFrame();
    input.Tap(frame, {10.0f, 10.0f});
    input.Scroll(frame, 1.0f);
    StepTo(frame);
    EXPECT_TRUE(reader->down);  // before the reset
    EXPECT_FLOAT_EQ(reader->wheel, 1.0f);
    EXPECT_FALSE(late->down);  // after it
    EXPECT_FLOAT_EQ(late->wheel, 0.0f);
    // The reset clears the press event and the wheel for the rest of the frame, but not the state
    // of a button that is still down.
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));  // held stays held
}

TEST_F(LevelQueryTest, MaterialKeywordsAndTextureTransformsAreCopiedWithTheMaterial) {
    Engine::Material material(nullptr);
    // A texture property that was never set has a scale of one and an offset of zero.
    EXPECT_EQ(material.GetTextureScale("_NoiseTex"), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(material.GetTextureOffset("_NoiseTex"), Engine::Vector2(0.0f, 0.0f));
    material.EnableKeyword("SNOT_VARIANT");
    material.SetTextureScale("_NoiseTex", {2.0f, 3.0f});
    material.SetTextureOffset("_NoiseTex", {0.25f, 0.5f});
    auto texture = std::make_shared<Engine::RenderTexture>(64, 32, 16);
    material.SetMainRenderTexture(texture);
    // The copy is taken before the keyword is disabled on the source, so the checks below show
    // that the two keyword sets are separate. The render texture itself is shared: both materials
    // hold the same pointer.
    Engine::Material copy(material);
    material.DisableKeyword("SNOT_VARIANT");
    EXPECT_FALSE(material.IsKeywordEnabled("SNOT_VARIANT"));
    EXPECT_TRUE(copy.IsKeywordEnabled("SNOT_VARIANT"));
    EXPECT_EQ(copy.GetTextureScale("_NoiseTex"), Engine::Vector2(2.0f, 3.0f));
    EXPECT_EQ(copy.GetTextureOffset("_NoiseTex"), Engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(copy.MainRenderTexture(), texture);
    EXPECT_EQ(copy.GetRenderTexture("_Other"), nullptr);
    // A property holds one kind of texture: setting the other kind replaces it.
    EXPECT_EQ(copy.MainTexture(), nullptr);
    copy.SetMainTexture(std::make_shared<Engine::Texture2D>(4, 4));
    EXPECT_EQ(copy.MainRenderTexture(), nullptr);
    EXPECT_NE(copy.MainTexture(), nullptr);
}

TEST_F(LevelQueryTest, RayCastsFillTheCallersBufferNearestFirst) {
    // The boxes are made out of order, so a result sorted by distance cannot come from the order
    // of creation.
    for (float z : {6.0f, 2.0f, 4.0f}) {
        auto* box = Make("Box")->AddComponent<Engine::BoxCollider>();
        box->Transform()->SetPosition({0.0f, 0.0f, z});
    }
    auto* away = Make("Away")->AddComponent<Engine::BoxCollider>();
    away->Transform()->SetPosition({10.0f, 0.0f, 0.0f});
    const Engine::Ray ray({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f});
    std::array<Engine::RaycastHit, 2> two{};
    // Three boxes lie on the ray but the buffer holds two. The count is limited to the buffer
    // size, and the nearest hits are the ones kept.
    ASSERT_EQ(Engine::Physics::RaycastNonAlloc(ray, two), 2);
    EXPECT_FLOAT_EQ(two[0].Transform()->Position().z, 2.0f);
    EXPECT_FLOAT_EQ(two[1].Transform()->Position().z, 4.0f);
    std::array<Engine::RaycastHit, 10> ten{};
    EXPECT_EQ(Engine::Physics::RaycastNonAlloc(ray, ten), 3);
    // The third box begins 15.5 away, beyond the limit of 14.
    EXPECT_EQ(Engine::Physics::RaycastNonAlloc(ray, ten, 14.0f), 2);  // the unit boxes begin 11.5 and 13.5 away

    auto* circle = Make("Circle")->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(1.0f);
    std::array<Engine::RaycastHit2D, 10> flat{};
    ASSERT_EQ(Engine::Physics2D::GetRayIntersectionNonAlloc(ray, flat), 1);
    EXPECT_EQ(flat[0].collider.Get(), circle);
    // The ray starts at z = -10 and meets the 2D colliders in the plane z = 0, so the distance is
    // 10 and the limit of 5 below finds nothing.
    EXPECT_FLOAT_EQ(flat[0].distance, 10.0f);
    EXPECT_EQ(Engine::Physics2D::GetRayIntersectionNonAlloc(ray, flat, 5.0f), 0);
    // This ray runs along z = -10 and never crosses the plane of the circle.
    const Engine::Ray parallel({0.0f, 0.0f, -10.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Engine::Physics2D::GetRayIntersectionNonAlloc(parallel, flat), 0);
}

}  // namespace
}  // namespace EngineTests
