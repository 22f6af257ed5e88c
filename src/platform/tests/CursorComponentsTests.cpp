/*
 * Runs the cursor components in a stepped engine loop, with scripted mouse input and a known
 * screen size, and reads the result back from the engine's cursor state. The first test covers the
 * single controller that sets the pointer image; the second covers the variant that also draws a
 * sprite on a pivot placed through a camera. Components get their images after creation, so these
 * must be set before the first step picks one. Scripted input takes effect only when the loop
 * reaches its frame.
 */
#include <gtest/gtest.h>

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "platform/input/CursorComponents.h"

namespace {

using namespace Brask::Tezra::Platform::Input;
using Engine::ScriptedInput;

// Order: normal, pressed, high-definition normal, high-definition pressed, then the screen height
// from which the high-definition pair is used.
CursorImages Images() { return {"normal", "pressed", "normalHD", "pressedHD", 1080}; }

class CursorComponentsTest : public EngineTests::EngineTest {
protected:
    // The initialisers read the current size before the body replaces it, so the destructor can
    // restore it for later tests.
    CursorComponentsTest() : m_width(Engine::Screen::Width()), m_height(Engine::Screen::Height()) {
        Engine::Screen::SetResolution(1920, 1080);
    }
    ~CursorComponentsTest() override { Engine::Screen::SetResolution(m_width, m_height); }
    // Stops once the counter equals the given frame, with that frame's input already handled. A
    // frame already reached runs nothing.
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }
    ScriptedInput input;

private:
    int32_t m_width;
    int32_t m_height;
};

TEST_F(CursorComponentsTest, TheOneControllerFollowsTheButtonsAndTheScreenHeight) {
    auto* cursor = MakeWith<CursorControllerComponent>("Cursor");
    cursor->images = Images();
    EXPECT_EQ(CursorControllerComponent::Instance(), cursor);
    loop.Step(kFrame);
    EXPECT_EQ(Engine::Cursor::Image(), "normalHD") << "a screen as high as the trigger uses the HD images";

    // A later controller removes itself and leaves the cursor alone.
    auto* second = MakeWith<CursorControllerComponent>("Cursor2");
    // A trigger height of 0 would suit any screen, so if this controller took over, the image
    // would turn to "other".
    second->images = {"other", "other", "other", "other", 0};
    loop.Step(kFrame);
    EXPECT_EQ(CursorControllerComponent::Instance(), cursor);
    EXPECT_EQ(Engine::Cursor::Image(), "normalHD");

    int32_t frame = ScriptedInput::NextFrame();
    // Down and up are one frame apart, so the pressed image must show after exactly one frame and
    // be gone after the next.
    input.PointerDown(frame, {10.0f, 10.0f});
    input.PointerUp(frame + 1, {10.0f, 10.0f});
    StepTo(frame);
    EXPECT_EQ(Engine::Cursor::Image(), "pressedHD");
    StepTo(frame + 1);
    EXPECT_EQ(Engine::Cursor::Image(), "normalHD");

    // One pixel below the trigger: the standard image at the next frame, without a button change.
    Engine::Screen::SetResolution(1920, 1079);
    loop.Step(kFrame);
    EXPECT_EQ(Engine::Cursor::Image(), "normal");
    EXPECT_EQ(Engine::Cursor::Hotspot().x, 0.0f);
    EXPECT_EQ(Engine::Cursor::Mode(), Engine::CursorMode::Auto);

    // Immediate destruction clears the image and the instance before the call returns, which is
    // why no step is needed before the checks.
    Engine::Object::DestroyImmediate(cursor->GameObject());
    EXPECT_EQ(Engine::Cursor::Image(), "") << "the system's pointer is back";
    EXPECT_EQ(CursorControllerComponent::Instance(), nullptr);
}

TEST_F(CursorComponentsTest, TheDrawnVariantShowsItsSpritesAndHidesWithoutACamera) {
    Engine::GameObject* pivot = Make("CursorPivot");
    auto* renderer = pivot->AddComponent<Engine::SpriteRenderer>();
    auto* drawn = MakeWith<CursorControllerGPGComponent>("DrawnCursor");
    drawn->images = Images();
    drawn->cursorPivot = pivot->Transform();
    drawn->cursorRenderer = renderer;
    EXPECT_EQ(CursorControllerComponent::Instance(), nullptr) << "the variant is never the instance";
    loop.Step(kFrame);
    // Stops the test here if no sprite was set, because the next line dereferences it.
    ASSERT_TRUE(renderer->GetSprite());
    EXPECT_EQ(renderer->GetSprite()->Name(), "normalHD");
    EXPECT_EQ(Engine::Cursor::Image(), "normalHD");
    EXPECT_FALSE(pivot->ActiveSelf()) << "no projection camera: the drawn cursor hides";

    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, {10.0f, 10.0f});
    input.PointerUp(frame + 1, {10.0f, 10.0f});
    StepTo(frame);
    EXPECT_EQ(renderer->GetSprite()->Name(), "pressedHD");
    EXPECT_EQ(Engine::Cursor::Image(), "pressedHD");
    StepTo(frame + 1);
    // The pivot and its renderer belong to another object and survive this. The first variant has
    // to go before a second one drives the same pair.
    Engine::Object::DestroyImmediate(drawn->GameObject());

    // With a camera the pivot shows and sits in the scene plane under the mouse.
    auto* camera = MakeWith<Engine::Camera>("ProjectionCamera");
    camera->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* placed = MakeWith<CursorControllerGPGComponent>("PlacedCursor");
    placed->images = Images();
    placed->cursorPivot = pivot->Transform();
    placed->cursorRenderer = renderer;
    // The first variant left the pivot inactive, so finding it active after the next step shows
    // that the camera switched it back on.
    placed->projectionCamera = camera;
    loop.Step(kFrame);
    EXPECT_TRUE(pivot->ActiveSelf());
    EXPECT_EQ(pivot->Transform()->Position().z, 0.0f);
    Engine::Object::DestroyImmediate(placed->GameObject());
}

}  // namespace
