// The culling pass: renderers become visible exactly while a camera in use that draws their layer
// has their bounds in view, and each change reaches the object's behaviours as a notice.
#include "engine/rendering/Renderer.h"
#include "engine/rendering/VisibilityCulling.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Camera.h"

using namespace UiTests;

namespace {

// Keeps the notices in order of arrival. They are registered under the names by which the culling
// pass reaches a behaviour, so a changed name would leave the list empty.
class VisibilityNotices final : public Engine::Behaviour {
public:
    VisibilityNotices() {
        RegisterInvokable("OnBecameVisible", std::function<void()>([this] { notices.push_back("visible"); }));
        RegisterInvokable("OnBecameInvisible", std::function<void()>([this] { notices.push_back("invisible"); }));
    }
    std::vector<std::string> notices;
};

using VisibilityCulling = UiTest;

TEST_F(VisibilityCulling, RenderersFollowTheViewOfTheCamerasThatDrawTheirLayer) {
    Engine::GameObject* eye = Make("Eye");
    // Ten units in front of the camera, a 60-degree view reaches about 5.8 units up and down (10
    // times tan 30), so a mesh at the origin is in view and one at x = 500 is far outside.
    eye->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetCullingMask(Engine::LayerMask::Of(0));
    // The Engine qualifier is needed because the plain name here is the fixture's alias.
    Make("Culling")->AddComponent<Engine::VisibilityCulling>();

    Engine::GameObject* mesh = Make("Mesh");
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->SetLocalBounds(Engine::Bounds({}, {1.0f, 1.0f, 1.0f}));
    auto* notices = mesh->AddComponent<VisibilityNotices>();

    loop.Step(kFrame);
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_TRUE(notices->notices.empty()) << "visible from the start: no change";

    mesh->Transform()->SetPosition({500.0f, 0.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_FALSE(renderer->IsVisible());

    mesh->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_TRUE(renderer->IsVisible());

    mesh->SetLayer(5);
    loop.Step(kFrame);
    EXPECT_FALSE(renderer->IsVisible()) << "the only camera does not draw layer 5";

    mesh->SetLayer(0);
    // The layer is restored in the same step, so the disabled camera is the only reason left for
    // the mesh to be hidden.
    camera->SetEnabled(false);
    loop.Step(kFrame);
    EXPECT_FALSE(renderer->IsVisible()) << "a disabled camera sees nothing";
    // The mesh was hidden already when the camera went off, so that step adds no fourth notice.
    EXPECT_EQ(notices->notices, (std::vector<std::string>{"invisible", "visible", "invisible"}));
}

}  // namespace
