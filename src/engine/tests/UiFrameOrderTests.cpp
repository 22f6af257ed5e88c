// Where in a frame the input layer, the widget toolkit and the canvas UI do
// their work (see EngineLoop.h for the frame's order).

#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Input.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/SpringPanel.h"

using namespace UiTests;
using Engine::Vector3;
using ::testing::ElementsAre;

namespace {

// Pointer calls that pass a finger id act as a touch, which brings no hover events. Calls without
// an id act as the mouse, whose press on a button is preceded by HoverIn.
constexpr int32_t kUiFrameOrderTestsFinger = 0;

// Records its frame calls beside the pointer events it hears.
class FrameProbe : public PointerProbe {
protected:
    // Polling the button inside Update shows whether the frame's input was already in place when
    // Update ran.
    void Update() override { Record(Name() + (Engine::Input::GetMouseButtonDown(0) ? ":Update(down)" : ":Update")); }
    void LateUpdate() override { Record(Name() + ":LateUpdate"); }
};

// Moves a transform by 10 units on x in Update or in LateUpdate.
class Mover : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target;
    // Picks the one frame call that does the move; the other then leaves the target alone.
    bool late = false;

protected:
    void Update() override {
        if (!late) Move();
    }
    void LateUpdate() override {
        if (late) Move();
    }

private:
    void Move() { target->SetLocalPosition(target->LocalPosition() + Vector3(10.0f, 0.0f, 0.0f)); }
};

// Changes a widget's colour in its LateUpdate.
class LateTint : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Widgets::Widget> widget;

protected:
    // Halving gives a different alpha each frame, so the widget is marked as changed again after
    // every draw pass.
    void LateUpdate() override { widget->SetAlpha(widget->Alpha() * 0.5f); }
};

// Records the canvas pointer events it hears.
class CanvasProbe : public Engine::Behaviour, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(const Engine::UI::PointerEventData&) override { Record(Name() + ":PointerDown"); }
};

using UiFrameOrder = UiTest;

TEST_F(UiFrameOrder, InputAndPointerEventsComeAtInputTimeBeforeTheFramesUpdates) {
    Engine::Widgets::Widget* button = MakeButton("A", {}, 100, 100);
    button->GameObject()->AddComponent<FrameProbe>();
    loop.Step(kFrame);
    // Frame numbers are absolute, so this is read after the warm-up step: a frame that has begun
    // can no longer be scripted.
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, ScreenOf({0.0f, 0.0f}));
    input.PointerUp(frame + 1, ScreenOf({0.0f, 0.0f}));
    // Drops the Update and LateUpdate recorded in the warm-up frame, since the lists below are
    // compared whole.
    TakeCalls();
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:HoverIn", "A:Press", "A:Update(down)", "A:LateUpdate"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Release", "A:Click", "A:Update", "A:LateUpdate"));
}

// The button and the image both lie under the tapped point, so a single tap reaches both systems
// and the shared call list shows which one delivered first. CanvasProbe hears only the press,
// hence its single entry.
TEST_F(UiFrameOrder, TheToolkitDeliversBeforeTheCanvasUi) {
    MakeButton("Toolkit", {}, 100, 100)->GameObject()->AddComponent<PointerProbe>();
    Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* graphic = Make("Canvas-UI");
    graphic->Transform()->SetParent(canvas->Transform(), false);
    graphic->AddComponent<Engine::UI::Image>();
    graphic->AddComponent<CanvasProbe>();
    loop.Step(kFrame);
    TakeCalls();
    // Tap returns the frame of its release, and RunUntil runs up to and including that frame.
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({0.0f, 0.0f}), kUiFrameOrderTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("Toolkit:Press", "Canvas-UI:PointerDown", "Toolkit:Release", "Toolkit:Click"));
}

TEST_F(UiFrameOrder, AnchorsFollowInUpdateSoOnlyMovesMadeBeforeThemShowInTheSameFrame) {
    auto* target = MakeChild("Target")->AddComponent<Engine::Widgets::Widget>();
    // Must be created before the follower, because the test relies on this Update running ahead of
    // the follower's.
    auto* earlyMover = Make("Early")->AddComponent<Mover>();
    earlyMover->target = Engine::Ref<Engine::Transform>(target->Transform());
    auto* follower = MakeChild("Follower")->AddComponent<Engine::Widgets::Widget>();
    follower->SetAnchor(target->Transform());
    auto* lateMover = Make("Late")->AddComponent<Mover>();
    lateMover->target = Engine::Ref<Engine::Transform>(target->Transform());
    lateMover->late = true;

    // The target goes from 0 to 10 in Update, the follower reads 10, then the late mover takes the
    // target to 20.
    loop.Step(kFrame);
    // The early move (Update, before the follower's) shows; the late one (LateUpdate) waits a frame.
    EXPECT_EQ(target->Transform()->LocalPosition().x, 20.0f);
    EXPECT_EQ(follower->Transform()->LocalPosition().x, 10.0f);
    // The early move makes 30 of the 20 left by the last frame, and the follower reads that before
    // the late mover adds 10 more.
    loop.Step(kFrame);
    EXPECT_EQ(follower->Transform()->LocalPosition().x, 30.0f);
}

TEST_F(UiFrameOrder, TheDrawPassRunsInTheFirstPanelsLateUpdateOnceAFrame) {
    Engine::Widgets::Widget* widget = MakeChild("W")->AddComponent<Engine::Widgets::Widget>();
    // Created after the root's panel, so its LateUpdate comes after the draw pass of the same
    // frame.
    auto* tint = Make("Tint")->AddComponent<LateTint>();
    tint->widget = Engine::Ref<Engine::Widgets::Widget>(widget);
    loop.Step(kFrame);
    // The root's panel drew before the tint changed the widget in the same pass.
    EXPECT_TRUE(widget->IsChanged());
    int32_t rebuilt = widget->RebuildCount();
    // This pass rebuilds the widget once for the tint of the frame before, and then the tint
    // changes it anew.
    loop.Step(kFrame);
    EXPECT_EQ(widget->RebuildCount(), rebuilt + 1);
    EXPECT_TRUE(widget->IsChanged());
}

TEST_F(UiFrameOrder, SpringsRunOnUnscaledTimeWhileTheGameIsPaused) {
    auto* panel = MakeChild("Panel")->AddComponent<Engine::Widgets::Panel>();
    Engine::Widgets::SpringPanel::Begin(panel->GameObject(), {0.0f, 50.0f, 0.0f}, 10.0f);
    Engine::Time::SetTimeScale(0.0f);
    loop.RunFrames(100, kFrame);
    // The time scale is static state, so it is put back before the check. The exact comparison
    // below needs the spring to end on its target and not merely close to it.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(panel->Transform()->LocalPosition(), Vector3(0.0f, 50.0f, 0.0f));
}

}  // namespace
