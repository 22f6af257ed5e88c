/*
 * Checks camera projection, layer lookup, the safe area, root scaling and world-anchored widgets
 * on a screen that starts at 1280 x 720. Cameras, screen and root answer a changed setting at
 * once, while the root's scale and the anchor's placement are read only after a loop step. The
 * last test joins the parts: a world camera projects a target, and the GUI camera must show the
 * widget at the same pixel.
 */
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/WorldAnchor.h"

using namespace UiTests;
using Engine::Camera;
using Engine::Vector3;
using Engine::Widgets::Root;
using Engine::Widgets::Scaling;

namespace {

using UiCamera = UiTest;

// The camera draws layer 0 alone, so a test about another layer must replace the mask before it
// looks the camera up.
Camera* MakeCamera(Engine::GameObject* object, bool orthographic) {
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetCullingMask(Engine::LayerMask::Of(0));
    return camera;
}

TEST_F(UiCamera, AnOrthographicCameraMapsItsViewOntoTheScreen) {
    Engine::GameObject* object = Make("Ortho");
    object->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = MakeCamera(object, true);
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}), {640.0f, 360.0f, 10.0f});
    // The view reaches 5 units up and 5 * 16 / 9 sideways, so this point is the top right corner;
    // its z of 2 lies 12 ahead of the camera at -10.
    ExpectNear(camera->WorldToScreenPoint({5.0f * 16.0f / 9.0f, 5.0f, 2.0f}), {1280.0f, 720.0f, 12.0f});
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), {-5.0f * 16.0f / 9.0f, -5.0f, 0.0f});
    ExpectNear(camera->WorldToViewportPoint({0.0f, 2.5f, 0.0f}), {0.5f, 0.75f, 10.0f});
    // View space looks down negative z, so a point 10 ahead has z -10, while screen points carry
    // the depth as a positive number.
    ExpectNear(camera->WorldToCameraMatrix().MultiplyPoint3x4({1.0f, 2.0f, 0.0f}), {1.0f, 2.0f, -10.0f});

    Engine::Ray ray = camera->ScreenPointToRay({1280.0f, 360.0f, 0.0f});
    ExpectNear(ray.direction, {0.0f, 0.0f, 1.0f});
    // The ray starts on the near plane, 0.3 ahead of the camera: -10 + 0.3 = -9.7.
    ExpectNear(ray.origin, {5.0f * 16.0f / 9.0f, 0.0f, -9.7f});
}

TEST_F(UiCamera, APerspectiveCameraProjectsThroughItsFieldOfView) {
    Engine::GameObject* object = Make("Eye");
    Camera* camera = MakeCamera(object, false);
    camera->SetFieldOfView(90.0f);
    Vector3 screen = camera->WorldToScreenPoint({1.0f, 1.0f, 1.0f});
    // At 90 degrees and depth 1 the view reaches 1 unit up, so y 1 meets the top edge. Sideways it
    // reaches 16 / 9, so x 1 lies 0.5625 of the way to the right edge: 640 + 360 = 1000.
    ExpectNear(screen, {640.0f + 640.0f * 0.5625f, 720.0f, 1.0f});
    ExpectNear(camera->ScreenToWorldPoint(screen), {1.0f, 1.0f, 1.0f});
    Engine::Vector4 clip =
        camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * Engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f);
    EXPECT_NEAR(clip.x / clip.w, 0.5625f, 1e-5f);
}

TEST_F(UiCamera, TheCameraForALayerIsTheMainOneWhenItDrawsItElseTheFirstThatDoes) {
    Camera* gui = root->GetComponentInChildren<Camera>();
    Engine::GameObject* mainObject = Make("Main");
    mainObject->SetTag("MainCamera");
    Camera* main = MakeCamera(mainObject, false);
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::FindForLayer(Engine::LayerMask::kGuiLayer), gui);
    EXPECT_EQ(Camera::FindForLayer(0), main);
    EXPECT_EQ(Camera::FindForLayer(Engine::LayerMask::NameToLayer("Water")), nullptr);
    main->SetCullingMask(Engine::LayerMask::kEverything);
    EXPECT_EQ(Camera::FindForLayer(Engine::LayerMask::kGuiLayer), main);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::FindForLayer(Engine::LayerMask::kGuiLayer), gui);
    // Bits 0 and 8 stand for the two known names; the unknown one adds no bit and raises no error.
    EXPECT_EQ(Engine::LayerMask::GetMask({"GUI", "Default", "Unknown"}), 0x101);
}

TEST_F(UiCamera, TheSafeAreaFollowsAWholeScreenAndIsClippedOtherwise) {
    Engine::Screen::SetResolution(800, 600);
    EXPECT_EQ(Engine::Screen::SafeArea(), Engine::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    Engine::Screen::SetSafeArea({40.0f, 0.0f, 2000.0f, 600.0f});
    EXPECT_EQ(Engine::Screen::SafeArea(), Engine::Rect(40.0f, 0.0f, 760.0f, 600.0f));
    Engine::Screen::SetResolution(700, 500);
    // The area asked for is clipped again to the new screen: 700 - 40 = 660 wide, 500 high.
    EXPECT_EQ(Engine::Screen::SafeArea(), Engine::Rect(40.0f, 0.0f, 660.0f, 500.0f));
    EXPECT_THROW(Engine::Screen::SetResolution(0, 10), Runtime::ArgumentOutOfRangeException);
}

struct RootCase {
    Scaling scaling;
    int32_t manualWidth;
    bool fitWidth;
    bool fitHeight;
    int32_t activeHeight;
};

TEST_F(UiCamera, TheRootScalesToItsActiveHeight) {
    // A width of 1000 on a 16:9 screen asks for a height of 562.5, read as 562, and 2000 asks for
    // 1125. Fitting both sides takes the larger of that and 720, fitting neither takes the
    // smaller, and Flexible uses the screen's own 720.
    const RootCase cases[] = {
        {Scaling::Flexible, 1280, false, true, 720},     {Scaling::Constrained, 1280, false, true, 720},
        {Scaling::Constrained, 1000, true, false, 562},  {Scaling::Constrained, 1000, true, true, 720},
        {Scaling::Constrained, 2000, true, true, 1125},  {Scaling::Constrained, 1000, false, false, 562},
        {Scaling::Constrained, 2000, false, false, 720},
    };
    for (const RootCase& c : cases) {
        root->SetScaling(c.scaling);
        root->SetManualWidth(c.manualWidth);
        root->SetManualHeight(720);
        root->SetFitWidth(c.fitWidth);
        root->SetFitHeight(c.fitHeight);
        EXPECT_EQ(root->ActiveHeight(), c.activeHeight) << c.manualWidth << c.fitWidth << c.fitHeight;
    }
    root->SetScaling(Scaling::Flexible);
    root->SetMinimumHeight(800);
    EXPECT_EQ(root->ActiveHeight(), 800);
    EXPECT_FLOAT_EQ(root->PixelSizeAdjustment(), 800.0f / 720.0f);
    loop.Step(kFrame);
    // The root is scaled so that its active height spans 2 world units, here 2 / 800; the step
    // before this applies it.
    EXPECT_FLOAT_EQ(root->Transform()->LocalScale().x, 2.0f / 800.0f);
    EXPECT_EQ(Root::Find(root->GetComponentInChildren<Camera>()->Transform()), root);
}

// A widget over a world object that a perspective camera of another layer sees: it stands where
// the object shows on screen, and with hiding on its children go while the object is out of view.
TEST_F(UiCamera, AWorldAnchoredWidgetFollowsItsObjectAndHidesOffScreen) {
    constexpr int32_t kMapLayer = 9;
    Engine::GameObject* eye = Make("MapCamera");
    eye->SetLayer(kMapLayer);
    eye->Transform()->SetPosition({0.0f, 0.0f, -50.0f});
    Camera* mapCamera = MakeCamera(eye, false);
    mapCamera->SetCullingMask(Engine::LayerMask::Of(kMapLayer));
    mapCamera->SetFieldOfView(40.0f);
    Engine::GameObject* target = Make("EndOfWorld");
    target->SetLayer(kMapLayer);
    target->Transform()->SetPosition({10.0f, 5.0f, 0.0f});

    Engine::GameObject* widget = MakeChild("Message");
    Engine::GameObject* content = MakeChild("Text", widget->Transform());
    auto* anchor = widget->AddComponent<Engine::Widgets::WorldAnchor>();
    anchor->SetTarget(target->Transform());
    anchor->SetWorldCamera(mapCamera);
    anchor->SetHideWhenOffScreen(true);
    loop.Step(kFrame);

    Camera* uiCamera = Camera::FindForLayer(Engine::LayerMask::kGuiLayer);
    ASSERT_NE(uiCamera, nullptr);
    // The two cameras project differently, so the places are compared in screen pixels and not as
    // world positions.
    const Vector3 expected = mapCamera->WorldToScreenPoint(target->Transform()->Position());
    const Vector3 shown = uiCamera->WorldToScreenPoint(widget->Transform()->Position());
    EXPECT_NEAR(shown.x, expected.x, 0.5f);
    EXPECT_NEAR(shown.y, expected.y, 0.5f);
    EXPECT_TRUE(anchor->IsOnScreen());
    EXPECT_TRUE(content->ActiveSelf());

    // At depth 50 a 40 degree view reaches about 32 units sideways, so x 400 is far outside it.
    target->Transform()->SetPosition({400.0f, 5.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_FALSE(anchor->IsOnScreen());
    EXPECT_FALSE(content->ActiveSelf());

    target->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_TRUE(content->ActiveSelf());
}

}  // namespace
