/*
 * Drives scroll views, layout groups, masks and sliders on a canvas, first by direct calls and
 * then by scripted pointer input. The base fixture builds the canvas and, on request, a 300-high
 * view over a 900-high content, which leaves 600 units to scroll. Setters move the content at
 * once, while glides and change reports come with a loop step, so tests step before they read
 * those. The derived fixture adds an event system and a button row, so that one press can turn out
 * to be either a click or a drag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tests/UiTestSupport.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Layout.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "engine/ui/canvas/Slider.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::LayoutRebuilder;
using Engine::UI::MovementType;
using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;
using Engine::UI::Slider;
using Engine::UI::SliderDirection;
using Engine::UI::VerticalLayoutGroup;

namespace {

class UiCanvasLayout : public UiTest {
protected:
    // The canvas gets one frame before a test hangs rectangles under it.
    UiCanvasLayout() {
        canvasObject = Make("Canvas");
        canvasObject->AddComponent<Canvas>();
        loop.Step(kFrame);
    }

    // A null parent means the canvas. Passing false to SetParent keeps the local values, so the
    // new object takes its place relative to the parent.
    RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent, Vector2 size) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent((parent != nullptr ? parent : canvasObject)->Transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    // A 400 x 300 view over a 400 x 900 content hung from the view's top edge.
    ScrollRect* MakeScroll() {
        view = MakeRect("View", nullptr, {400.0f, 300.0f});
        content = MakeRect("Content", view->GameObject(), {0.0f, 900.0f});
        content->SetAnchorMin({0.0f, 1.0f});
        content->SetAnchorMax({1.0f, 1.0f});
        // With anchors and pivot on the top edge, an anchored y of 0 shows the top of the content
        // and y grows as the list scrolls down, up to 900 - 300 = 600.
        content->SetPivot({0.5f, 1.0f});
        auto* scroll = view->GameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Only the vertical part is kept. The subscription comes before the first step, so a
        // report made by the initial layout would show up in the list.
        connection = scroll->OnValueChanged().Subscribe([this](Vector2 value) { changes.push_back(value.y); });
        loop.Step(kFrame);
        return scroll;
    }

    Engine::GameObject* canvasObject = nullptr;
    // The view and the content stay null until MakeScroll has run.
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> changes;
    Runtime::Connection connection;
};

TEST_F(UiCanvasLayout, TheNormalisedPositionReadsAndMovesTheContentAgainstTheView) {
    ScrollRect* scroll = MakeScroll();
    // 1 is the top of the list and 0 the bottom, the reverse of how the anchored y grows.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(changes.empty());

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter up from the bottom: 600 * (1 - 0.25) = 450.
    EXPECT_NEAR(content->AnchoredPosition().y, 450.0f, 1e-3f);
    // Changes are reported once per frame, with the position then.
    loop.Step(kFrame);
    // Two moves were made before this step but one report arrives, carrying the later position;
    // the step after it has nothing new to tell.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-5f);
    loop.Step(kFrame);
    EXPECT_EQ(changes.size(), 1u);

    // A content that fits the view reads by which side overhangs.
    content->SetSizeDelta({0.0f, 200.0f});
    // At 0 the 200-high content lies wholly inside the view and reads 0. At -150 its lower end is
    // at -350, which is 50 below the view, and it reads 1.
    content->SetAnchoredPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    content->SetAnchoredPosition({0.0f, -150.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UiCanvasLayout, AfterADragTheContentGlidesSlowsAndStopsAtTheEdgeWhenClamped) {
    ScrollRect* scroll = MakeScroll();
    PointerEventData drag;
    drag.delta = {30.0f, 40.0f};
    scroll->OnBeginDrag(drag);
    scroll->OnDrag(drag);
    loop.Step(kFrame);
    EXPECT_NEAR(content->AnchoredPosition().y, 40.0f, 1e-3f);
    // The drag also moved 30 sideways, which is dropped because horizontal scrolling is off.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    // The speed comes from the distance dragged in the frame, and it is what the glide starts with
    // after the drag ends.
    EXPECT_NEAR(scroll->Velocity().y, 40.0f / kFrame, 1.0f);
    scroll->OnEndDrag(drag);

    float last = content->AnchoredPosition().y;
    float lastSpeed = scroll->Velocity().y;
    for (int frame = 0; frame < 5; ++frame) {
        loop.Step(kFrame);
        EXPECT_GT(content->AnchoredPosition().y, last);
        EXPECT_LT(scroll->Velocity().y, lastSpeed);
        last = content->AnchoredPosition().y;
        lastSpeed = scroll->Velocity().y;
    }
    // 2,000 units/s with 13.5 % kept per second glides about 1,000 units:
    // the clamp stops it at the bottom edge.
    for (int frame = 0; frame < 400 && scroll->Velocity().y != 0.0f; ++frame) loop.Step(kFrame);
    // The loop above gives up after 400 frames, so a glide that does not end fails here instead of
    // hanging the test. The content had 560 units left to go, less than the glide would cover.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(changes.back(), 0.0f, 1e-5f);
}

TEST_F(UiCanvasLayout, WithoutInertiaOrUnclampedTheContentDoesAsTold) {
    ScrollRect* scroll = MakeScroll();
    scroll->SetInertia(false);
    scroll->SetVelocity({0.0f, 500.0f});
    loop.Step(kFrame);
    // Without inertia a set velocity is thrown away at the next step: the content stays put and
    // the speed reads 0.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.0f);

    scroll->SetInertia(true);
    scroll->SetMovementType(MovementType::Unrestricted);
    scroll->SetVelocity({0.0f, -500.0f});
    loop.Step(kFrame);
    EXPECT_LT(content->AnchoredPosition().y, 0.0f);
    // Past the top edge the position goes above 1: an anchored y of -6, for one, would read 1 + 6
    // / 600 = 1.01.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UiCanvasLayout, AVerticalGroupStacksActiveChildrenInSiblingOrderOnRebuild) {
    RectTransform* list = MakeRect("List", nullptr, {300.0f, 600.0f});
    auto* group = list->GameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10.0f);
    // The order is left, right, top, bottom, as the sums below show: width 300 - 4 - 6 = 290,
    // first child 5 below the top.
    group->SetPadding({4, 6, 5, 7});
    group->SetChildControlWidth(true);
    RectTransform* first = MakeRect("First", list->GameObject(), {50.0f, 100.0f});
    RectTransform* hidden = MakeRect("Hidden", list->GameObject(), {50.0f, 70.0f});
    hidden->GameObject()->SetActive(false);
    RectTransform* second = MakeRect("Second", list->GameObject(), {80.0f, 50.0f});

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(first->GetRect().width, 290.0f);
    EXPECT_EQ(first->AnchoredPosition(), Vector2(4.0f + 145.0f, -(5.0f + 50.0f)));
    // The second child starts at 5 + 100 + 10 = 115, and its centre pivot lies 25 lower. The
    // inactive child between them takes neither height nor spacing.
    EXPECT_EQ(second->AnchoredPosition(), Vector2(4.0f + 145.0f, -(115.0f + 25.0f)));
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5.0f + 100.0f + 10.0f + 50.0f + 7.0f);

    first->Transform()->SetAsLastSibling();
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The order is read anew at each rebuild: the second child now starts at 5, and the first
    // follows at 5 + 50 + 10 = 65.
    EXPECT_FLOAT_EQ(second->AnchoredPosition().y, -(5.0f + 25.0f));
    EXPECT_FLOAT_EQ(first->AnchoredPosition().y, -(65.0f + 50.0f));

    // Without width control a child keeps its own width.
    group->SetChildControlWidth(false);
    // The rebuilds above controlled this width, so the child's own 80 is put back before the next
    // one.
    second->SetSizeDelta({80.0f, 50.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(second->GetRect().width, 80.0f);
}

TEST_F(UiCanvasLayout, AMaskShrinksItsRectangleByItsPadding) {
    RectTransform* area = MakeRect("Area", nullptr, {400.0f, 300.0f});
    auto* mask = area->GameObject()->AddComponent<Engine::UI::RectMask2D>();
    // The order here is left, bottom, right, top, unlike the layout group's padding. The area
    // spans -200 to 200 and -150 to 150, so the right edge becomes 200 - 30 = 170 and the top 150
    // - 40 = 110.
    mask->SetPadding({10.0f, 20.0f, 30.0f, 40.0f});
    Engine::Rect rect = mask->CanvasRect();
    EXPECT_FLOAT_EQ(rect.XMin(), -190.0f);
    EXPECT_FLOAT_EQ(rect.YMin(), -130.0f);
    EXPECT_FLOAT_EQ(rect.XMax(), 170.0f);
    EXPECT_FLOAT_EQ(rect.YMax(), 110.0f);
}

TEST_F(UiCanvasLayout, ASliderClampsItsValueAndSpansItsFill) {
    RectTransform* track = MakeRect("Track", nullptr, {200.0f, 20.0f});
    RectTransform* fill = MakeRect("Fill", track->GameObject(), {0.0f, 0.0f});
    auto* slider = track->GameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    std::vector<float> values;
    Runtime::Connection heard = slider->OnValueChanged().Subscribe([&values](float v) { values.push_back(v); });

    slider->SetMaxValue(4.0f);
    slider->SetValue(3.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    // The fill is drawn by its anchors: 3 of 4 puts the far edge at 0.75 of the track.
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.75f, 1.0f));
    EXPECT_EQ(fill->AnchorMin(), Vector2(0.0f, 0.0f));
    slider->SetValue(9.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    slider->SetValue(4.0f);
    // The 9 is reported as its clamped 4, and setting 4 again reports nothing, nor did the change
    // of the maximum.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f}));
    slider->SetValueWithoutNotify(1.0f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 1.0f));

    slider->SetDirection(SliderDirection::TopToBottom);
    // The fill now hangs from the top, so its lower edge is 1 - 0.25 = 0.75 and its upper edge
    // stays at 1.
    EXPECT_EQ(fill->AnchorMin(), Vector2(0.0f, 0.75f));
    EXPECT_EQ(fill->AnchorMax(), Vector2(1.0f, 1.0f));

    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    // An empty range reads empty rather than dividing by zero.
    slider->SetMaxValue(0.0f);
    // The value of 3 was pulled down to the new maximum of 0.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
}

// A button row at the top of a scrolled list, driven by pointer input.
class UiCanvasDrag : public UiCanvasLayout {
protected:
    // The base constructor has already made the canvas. The row is pinned to the top centre of the
    // content, so it travels with the list as it scrolls.
    UiCanvasDrag() {
        events = Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        scroll = MakeScroll();
        RectTransform* row = MakeRect("Row", content->GameObject(), {400.0f, 100.0f});
        row->SetAnchorMin({0.5f, 1.0f});
        row->SetAnchorMax({0.5f, 1.0f});
        row->SetPivot({0.5f, 1.0f});
        row->GameObject()->AddComponent<Engine::UI::Image>();
        button = row->GameObject()->AddComponent<Engine::UI::Button>();
        clicks = button->OnClick().Subscribe([this] { ++clickCount; });
        loop.Step(kFrame);
    }

    // On the row: the view is centred on the screen, the row fills its top 100 units.
    static constexpr Vector2 kOnRow{640.0f, 460.0f};
    static constexpr int32_t kFinger = 0;

    Engine::UI::EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    Engine::UI::Button* button = nullptr;
    int32_t clickCount = 0;
    Runtime::Connection clicks;
};

TEST_F(UiCanvasDrag, ADragFromAButtonScrollsTheListWithoutClickingAndASmallWobbleStillClicks) {
    // The view spans y 210 to 510 on the screen, so the row covers 410 to 510 and the point is its
    // middle.
    ASSERT_EQ(Engine::UI::EventSystem::Raycast(kOnRow), button->GameObject());
    // Without inertia the content rests exactly where the drag left it, which the later checks of
    // 120 rely on.
    scroll->SetInertia(false);
    // 120 pixels up in six moves of 20: every move is past the threshold, so all of it scrolls.
    int32_t frame = ScriptedInput::NextFrame();
    int32_t release = input.Drag(frame, kOnRow, {kOnRow.x, kOnRow.y + 120.0f}, 6, kFinger);
    // Drag returns the frame of the release, so one frame earlier the finger is still down.
    RunUntil(release - 1);
    EXPECT_TRUE(scroll->IsDragging());
    RunUntil(release);
    loop.Step(kFrame);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 1e-3f);
    EXPECT_EQ(clickCount, 0);

    // Moves under the threshold (10 pixels by default) are no drag: the tap clicks, nothing scrolls.
    Vector2 pressed{kOnRow.x, kOnRow.y + 120.0f};
    // The row has moved up with the content and covers y 530 to 630. That is above the view's edge
    // at 510, but the view carries no mask, so the row can still be hit.
    ASSERT_EQ(Engine::UI::EventSystem::Raycast(pressed), button->GameObject());
    // The finger ends about 6.4 pixels from where it went down.
    RunUntil(input.Drag(ScriptedInput::NextFrame(), pressed, {pressed.x + 4.0f, pressed.y + 5.0f}, 2, kFinger));
    loop.Step(kFrame);
    EXPECT_EQ(clickCount, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 1e-3f);

    // A larger threshold keeps a 20-pixel move a tap.
    events->SetPixelDragThreshold(30);
    // Twenty pixels would count as a drag under the default threshold of 10.
    RunUntil(input.Drag(ScriptedInput::NextFrame(), pressed, {pressed.x, pressed.y + 20.0f}, 1, kFinger));
    loop.Step(kFrame);
    EXPECT_EQ(clickCount, 2);
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 1e-3f);
}

TEST_F(UiCanvasDrag, SwitchingInputOffMidDragEndsTheDragSoTheListGlidesOn) {
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, kOnRow, kFinger);
    input.PointerMove(frame + 1, {kOnRow.x, kOnRow.y + 40.0f}, kFinger);
    RunUntil(frame + 1);
    ASSERT_TRUE(scroll->IsDragging());
    // The finger is still down, so the end of the drag comes from the disabled event system and
    // not from a release.
    events->SetEnabled(false);
    loop.Step(kFrame);
    EXPECT_FALSE(scroll->IsDragging());
    // The glide it was given carries the content on after the drag.
    float stopped = content->AnchoredPosition().y;
    loop.Step(kFrame);
    EXPECT_GT(content->AnchoredPosition().y, stopped);
    EXPECT_EQ(clickCount, 0);
    input.PointerUp(ScriptedInput::NextFrame(), {kOnRow.x, kOnRow.y + 40.0f}, kFinger);
    loop.Step(kFrame);
}

}  // namespace
