#pragma once
// Shared by the widget-toolkit and canvas-UI tests: a loop with a UI root on
// a 1280 x 720 screen (one root unit is one pixel, the root's origin is the
// screen's centre), scripted input, and a probe that records the pointer
// events it hears.

#include <string>

#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/Widget.h"

namespace UiTests {

using Engine::ScriptedInput;
using EngineTests::Record;
using EngineTests::TakeCalls;

// Records "<object>:<event>" for every toolkit pointer event.
class PointerProbe : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    void OnPress(bool pressed) override { Record(Name() + (pressed ? ":Press" : ":Release")); }
    void OnClick() override { Record(Name() + ":Click"); }
    void OnHover(bool hovering) override { Record(Name() + (hovering ? ":HoverIn" : ":HoverOut")); }
    void OnDragStart() override { Record(Name() + ":DragStart"); }
    void OnDrag(Engine::Vector2 delta) override {
        Record(Name() + ":Drag(" + std::to_string(static_cast<int>(delta.x)) + "," +
               std::to_string(static_cast<int>(delta.y)) + ")");
    }
    void OnDragEnd() override { Record(Name() + ":DragEnd"); }
    void OnScroll(float delta) override { Record(Name() + ":Scroll(" + std::to_string(static_cast<int>(delta)) + ")"); }
};

// Within a thousandth of a unit: root units pass through the root's tiny scale.
inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class UiTest : public EngineTests::EngineTest {
protected:
    static constexpr float kScreenWidth = 1280.0f;
    static constexpr float kScreenHeight = 720.0f;

    UiTest() {
        Engine::Screen::SetResolution(1280, 720);
        Engine::Screen::SetSafeArea({0.0f, 0.0f, kScreenWidth, kScreenHeight});
        root = Engine::Widgets::Root::CreateRoot();
    }

    // A child of `parent` (the root when null) on the GUI layer at a local position.
    Engine::GameObject* MakeChild(const std::string& name, Engine::Transform* parent = nullptr,
                                  Engine::Vector3 position = {}) {
        Engine::GameObject* object = Make(name);
        object->SetLayer(Engine::LayerMask::kGuiLayer);
        object->Transform()->SetParent(parent != nullptr ? parent : root->Transform(), false);
        object->Transform()->SetLocalPosition(position);
        return object;
    }

    // A widget of that size with a matching flat collider.
    template <class W = Engine::Widgets::Widget>
    W* MakeButton(const std::string& name, Engine::Vector3 position, int32_t width, int32_t height,
                  Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = MakeChild(name, parent, position);
        W* widget = object->AddComponent<W>();
        widget->SetDimensions(width, height);
        object->AddComponent<Engine::BoxCollider>()->SetSize(
            {static_cast<float>(width), static_cast<float>(height), 0.0f});
        return widget;
    }

    // The screen point of a position in root units.
    static Engine::Vector2 ScreenOf(Engine::Vector2 rootPosition) {
        return {kScreenWidth * 0.5f + rootPosition.x, kScreenHeight * 0.5f + rootPosition.y};
    }

    // Runs frames up to and including `frame`.
    void RunUntil(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }

    Engine::Widgets::Root* root = nullptr;
    Engine::ScriptedInput input;
};

}  // namespace UiTests
