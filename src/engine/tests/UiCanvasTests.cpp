/*
 * Exercises canvas scaling, rectangle placement, images, event system succession, buttons, groups
 * and tweens. Rectangles answer from their anchors and offsets as soon as those are set, but the
 * canvas takes its scale and size from the screen during a loop step, so tests that rely on its
 * size step first. Button tests feed scripted taps through the event system to a centred button
 * and count the clicks. Tweens also advance with the loop, which lets a test stop halfway and read
 * the values in between.
 */
#include "engine/tween/Tweens.h"
#include "runtime/Exception.h"
#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasTweens.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Canvas;
using Engine::UI::CanvasScaler;
using Engine::UI::RectTransform;
using Engine::UI::ScaleMode;
using Engine::UI::ScreenMatchMode;

namespace {

constexpr int32_t kFinger = 0;

class UiCanvas : public UiTest {
protected:
    // No step is run here, so a test sees the canvas before its first layout unless it steps the
    // loop itself.
    UiCanvas() {
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }

    // A rectangle under `parent` (the canvas when null).
    RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent((parent != nullptr ? parent : canvasObject)->Transform(), false);
        return object->AddComponent<RectTransform>();
    }

    Engine::GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

// One scaler setting with the factor it must give; the weight runs from 0 for width alone to 1 for
// height alone.
struct ScalerCase {
    ScaleMode mode;
    ScreenMatchMode match;
    float weight;
    float factor;
};

TEST_F(UiCanvas, TheScalerComparesTheScreenWithItsReferenceResolution) {
    // The reference is 800 x 600, so the 1280 x 720 screen is 1.6 times as wide and 1.2 times as
    // high. A weight of 0.5 gives the geometric mean, about 1.386, and not the average of 1.4.
    // Expand takes the smaller ratio and Shrink the larger.
    const ScalerCase cases[] = {
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.6f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.2f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.6f * 1.2f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, 1.2f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, 1.6f},
        {ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 160.0f / 96.0f},
    };
    for (const ScalerCase& c : cases) {
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.weight);
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.factor, 1e-5f) << c.weight;
    }
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(1.0f);
    loop.Step(kFrame);
    // The canvas takes over the factor during the step. Its size is then counted in scaled units:
    // 720 / 1.2 = 600 high.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.2f);
    EXPECT_NEAR(canvas->GetRectTransform()->GetRect().width, 1280.0f / 1.2f, 1e-3f);
    EXPECT_NEAR(canvas->GetRectTransform()->GetRect().height, 600.0f, 1e-3f);
}

TEST_F(UiCanvas, RectanglesPlaceThemselvesByAnchorsInsetsAndSize) {
    // The canvas has to know its 1280 x 720 size before stretched rectangles can be measured
    // against it. The scaler is left at its defaults, so one unit is one pixel.
    loop.Step(kFrame);
    RectTransform* frame = MakeRect("Frame");
    frame->SetAnchorMin({0.0f, 0.0f});
    frame->SetAnchorMax({1.0f, 1.0f});
    frame->SetOffsetMin({10.0f, 20.0f});
    // Offsets are measured from the anchors, so the upper right one is negative to pull the edge
    // inwards: 1280 - 10 - 30 = 1240 and 720 - 20 - 40 = 660.
    frame->SetOffsetMax({-30.0f, -40.0f});
    EXPECT_EQ(frame->GetRect().Size(), Vector2(1240.0f, 660.0f));
    std::array<Vector3, 4> corners = frame->GetWorldCorners();
    ExpectNear(corners[0], {10.0f, 20.0f, 0.0f});
    // Corner 0 is the lower left and corner 2 the upper right, at 1280 - 30 and 720 - 40.
    ExpectNear(corners[2], {1250.0f, 680.0f, 0.0f});
    EXPECT_EQ(frame->OffsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(frame->OffsetMax(), Vector2(-30.0f, -40.0f));

    RectTransform* badge = MakeRect("Badge", frame->GameObject());
    badge->SetSizeDelta({100.0f, 50.0f});
    badge->SetAnchoredPosition({5.0f, 0.0f});
    // The frame runs from 10 to 1250 and 20 to 680, so its centre is (630, 350), and the badge
    // sits 5 to the right of that.
    ExpectNear(badge->Transform()->Position(), {635.0f, 350.0f, 0.0f});
    badge->SetAnchorMin({0.0f, 0.5f});
    badge->SetAnchorMax({1.0f, 0.5f});
    badge->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200.0f);
    EXPECT_FLOAT_EQ(badge->GetRect().width, 200.0f);
    // Between stretched anchors the size delta is the difference from the parent's span: 200 -
    // 1240 = -1040.
    EXPECT_FLOAT_EQ(badge->SizeDelta().x, -1040.0f);

    // The screen grows: the stretched frame follows at the next layout.
    Engine::Screen::SetResolution(1920, 1080);
    loop.Step(kFrame);
    EXPECT_EQ(frame->GetRect().Size(), Vector2(1880.0f, 1020.0f));
}

TEST_F(UiCanvas, ARawImageTakesItsTexturesSizeAndAnImageClampsItsFill) {
    loop.Step(kFrame);
    auto* raw = MakeRect("Raw")->GameObject()->AddComponent<Engine::UI::RawImage>();
    raw->SetTexture(std::make_shared<Engine::Texture2D>(256, 128));
    // The size is taken from the texture, so the texture has to be set first.
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetRectTransform()->GetRect().Size(), Vector2(256.0f, 128.0f));
    auto* image = MakeRect("Image")->GameObject()->AddComponent<Engine::UI::Image>();
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(UiCanvas, TheCurrentEventSystemStaysCurrentWhileDisabledAndPassesOnWhenDestroyed) {
    EXPECT_EQ(Engine::UI::EventSystem::Current(), nullptr);
    auto* first = Make("First")->AddComponent<Engine::UI::EventSystem>();
    auto* second = Make("Second")->AddComponent<Engine::UI::EventSystem>();
    // The system made last is the current one, even though the first is still enabled.
    EXPECT_EQ(Engine::UI::EventSystem::Current(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Engine::UI::EventSystem::Current(), second);
    second->SetEnabled(true);
    // Destroying at once, not at the end of a frame, lets the next line see the older system take
    // over without a step.
    Engine::Object::DestroyImmediate(second->GameObject());
    EXPECT_EQ(Engine::UI::EventSystem::Current(), first);
}

// Each state can be entered from any other through the trigger of the same name, so the current
// state tells which trigger was set last. The states share one clip because the test reads only
// their names. There is deliberately no trigger for the selected state.
constexpr const char* kButtonController = R"({
  "parameters": [{"name": "Normal", "type": "Trigger"}, {"name": "Highlighted", "type": "Trigger"},
                 {"name": "Pressed", "type": "Trigger"}, {"name": "Disabled", "type": "Trigger"}],
  "clips": [{"name": "Still", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Normal",
              "states": [{"name": "Normal", "clip": "Still"}, {"name": "Highlighted", "clip": "Still"},
                         {"name": "Pressed", "clip": "Still"}, {"name": "Disabled", "clip": "Still"}],
              "transitions": [
                {"from": "Any", "to": "Normal", "conditions": [{"parameter": "Normal", "mode": "If"}]},
                {"from": "Any", "to": "Highlighted", "conditions": [{"parameter": "Highlighted", "mode": "If"}]},
                {"from": "Any", "to": "Pressed", "conditions": [{"parameter": "Pressed", "mode": "If"}]},
                {"from": "Any", "to": "Disabled", "conditions": [{"parameter": "Disabled", "mode": "If"}]}]}]
})";

class UiCanvasButton : public UiCanvas {
protected:
    // The rectangle keeps its default centre anchors, so the button covers x 540 to 740 and y 310
    // to 410; taps at (640, 360) hit its middle. The step lays it out before a test raycasts.
    UiCanvasButton() {
        events = Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        RectTransform* rect = MakeRect("Button");
        rect->SetSizeDelta({200.0f, 100.0f});
        image = rect->GameObject()->AddComponent<Engine::UI::Image>();
        button = rect->GameObject()->AddComponent<Engine::UI::Button>();
        clicks = button->OnClick().Subscribe([this] { ++clickCount; });
        loop.Step(kFrame);
    }

    Engine::UI::EventSystem* events = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Button* button = nullptr;
    int32_t clickCount = 0;
    Runtime::Connection clicks;
};

TEST_F(UiCanvasButton, ATapOnAnInteractableButtonUnderTheCurrentEventSystemClicksIt) {
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    EXPECT_EQ(clickCount, 1);
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({640.0f, 360.0f}), button->GameObject());
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({10.0f, 10.0f}), nullptr);

    // Three things can each stop a click: a disabled event system, a button that is not
    // interactable, and a graphic that takes no raycasts. Each is undone before the next is tried,
    // so one cannot hide another, and the count must stay at 1.
    events->SetEnabled(false);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    events->SetEnabled(true);
    button->SetInteractable(false);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    button->SetInteractable(true);
    image->SetRaycastTarget(false);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    EXPECT_EQ(clickCount, 1);
}

TEST_F(UiCanvasButton, TheAnimationTransitionSetsTheStateTriggersTheControllerKnows) {
    auto* animator = button->GameObject()->AddComponent<Engine::Animator>();
    animator->SetController(Engine::RuntimeAnimatorController::Parse(kButtonController, "Button"));
    button->SetTransition(Engine::UI::Transition::Animation);
    int32_t frame = ScriptedInput::NextFrame();
    // Press and release fall in separate frames, so that the pressed state can be read between
    // them.
    input.PointerDown(frame, {640.0f, 360.0f}, kFinger);
    input.PointerUp(frame + 1, {640.0f, 360.0f}, kFinger);
    RunUntil(frame);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Pressed");
    RunUntil(frame + 1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Normal");
    button->SetInteractable(false);
    loop.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Disabled");
    // The controller has no "Selected" trigger: nothing asked for it.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(UiCanvasButton, AColourTintShowsThePressedState) {
    // The tint is applied to the target graphic, so the button has to be told which image to
    // colour.
    button->SetTargetGraphic(image);
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, {640.0f, 360.0f}, kFinger);
    RunUntil(frame);
    EXPECT_EQ(button->CurrentSelectionState(), Engine::UI::SelectionState::Pressed);
    // The comparison is exact: the image must wear the full pressed colour in the very frame of
    // the press.
    EXPECT_EQ(image->Color(), button->Colors().pressedColor);
}

}  // namespace

TEST_F(UiCanvasButton, AGroupThatBlocksNoRaycastsHidesItsGraphicsAndNestedAlphasMultiply) {
    Engine::GameObject* outer = Make("Outer");
    outer->Transform()->SetParent(canvasObject->Transform(), false);
    // The button hangs under the outer group and carries the inner one itself, so both apply to
    // it.
    button->Transform()->SetParent(outer->Transform(), false);
    auto* outerGroup = outer->AddComponent<Engine::UI::CanvasGroup>();
    auto* innerGroup = button->GameObject()->AddComponent<Engine::UI::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1.0f) << "clamped";
    innerGroup->SetAlpha(0.5f);
    // 0.5 from the outer group times 0.5 from the inner one.
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::CombinedAlpha(button->GameObject()), 0.25f);

    // The inner group still blocks raycasts; the setting on the parent alone is enough to hide the
    // button from them.
    outerGroup->SetBlocksRaycasts(false);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    EXPECT_EQ(clickCount, 0);
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({640.0f, 360.0f}), nullptr);
    // A disabled group no longer counts.
    outerGroup->SetEnabled(false);
    // Only the inner 0.5 is left, and the tap that follows reaches the button again.
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::CombinedAlpha(button->GameObject()), 0.5f);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {640.0f, 360.0f}, kFinger));
    EXPECT_EQ(clickCount, 1);
}

TEST_F(UiCanvas, CanvasTweensMoveAnchorsAndFadeGroupsAndGraphicsThenEndWithTheirObject) {
    RectTransform* rect = MakeRect("Moved");
    rect->SetAnchoredPosition({10.0f, 20.0f});
    auto* group = rect->GameObject()->AddComponent<Engine::UI::CanvasGroup>();
    auto* image = rect->GameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    using Engine::UI::CanvasTweens;
    // Linear easing makes half the time half the way: after 0.05 of 0.1 seconds x is 10 + 50 = 60
    // and y is 20 - 20 = 0.
    CanvasTweens::AnchorPos(rect, {110.0f, -20.0f}, 0.1f).SetEase(Engine::Tweening::Ease::Linear);
    CanvasTweens::Fade(group, 0.0f, 0.1f).SetEase(Engine::Tweening::Ease::Linear);
    Engine::Tweening::Tween fade = CanvasTweens::Fade(image, 0.5f, 0.1f).SetEase(Engine::Tweening::Ease::Linear);
    loop.Step(0.05);  // made before the first frame: advances in it
    EXPECT_NEAR(rect->AnchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    // Halfway from 1 to 0.5.
    EXPECT_NEAR(image->Color().a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.4f) << "only the alpha moves";
    loop.Step(0.05);
    // The end values are compared exactly, so the tween must land on its target and not merely
    // near it.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{110.0f, -20.0f}));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    // This tween lasts a full second, far longer than the two frames below, so it can only have
    // ended because its object was destroyed.
    Engine::Tweening::Tween late = CanvasTweens::Fade(group, 1.0f, 1.0f);
    Engine::Object::Destroy(rect->GameObject());
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_FALSE(late.IsActive());
    // This one had already run its full time, and a finished tween is no longer active either.
    EXPECT_FALSE(fade.IsActive());
    // A null target is refused when the tween is made, before a step could touch it.
    EXPECT_THROW(CanvasTweens::AnchorPos(nullptr, {}, 1.0f), Runtime::ArgumentNullException);
}
