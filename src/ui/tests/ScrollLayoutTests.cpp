/*
 * Drives the scrolling, layout and progress bar components through small scene trees built in
 * code, stepping frames by hand and reading back positions, sizes and callbacks. The base fixture
 * makes widgets and scroll views; the derived ones add a leaderboard, layout pieces or an animated
 * bar. A typical test builds its objects, sends presses, drags or setter calls, steps the loop and
 * compares numbers worked out from the inputs. Some results are read straight after a call and
 * others after a frame, and that difference is part of what is checked. The interaction checker
 * and the target frame rate are global, so the fixtures' destructors put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Interaction.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/components/GUIScrollView.h"
#include "ui/components/GUIVerticalLayout.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/components/StickyPlayerLeaderboard.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using Components::GUIScrollView;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Widgets::Widget;

// Base of the other fixtures here, so its helpers and its cleanup serve the leaderboard, switcher
// and progress bar tests too.
class ScrollLayoutTests : public UiTests::UiTest {
protected:
    // The lookup is static and the lock test gives it a lambda that owns a coordinator. Clearing
    // it here, whether or not the test passed, lets that coordinator go and keeps later tests from
    // asking it.
    ~ScrollLayoutTests() override { Engine::Widgets::InteractionCheckerLookup::Set(nullptr); }

    // Size is set before the widget is returned, so a caller can hand it straight to a view or
    // layout that measures it. The parent may be left null, and is then passed on to MakeChild as
    // it is.
    Widget* MakeWidget(const std::string& name, int32_t width, int32_t height, Engine::Transform* parent = nullptr) {
        Widget* widget = MakeChild(name, parent)->AddComponent<Widget>();
        widget->SetDimensions(width, height);
        return widget;
    }

    // A view of 100 × 100 over content of the given size; `cardinal` is set
    // before the view wakes, as a template would.
    GUIScrollView* MakeView(int32_t contentWidth, int32_t contentHeight, bool cardinal = false) {
        Engine::GameObject* object = MakeChild("View");
        // The object sleeps while it is put together. Adding the component to an active object
        // would let it wake before the viewport, the content and the cardinal setting are there.
        object->SetActive(false);
        auto* view = object->AddComponent<GUIScrollView>();
        view->SetCanMoveInCardinalDirections(cardinal);
        view->SetViewport(MakeWidget("Viewport", 100, 100, object->Transform()));
        view->SetContent(MakeWidget("Content", contentWidth, contentHeight, object->Transform()));
        object->SetActive(true);
        return view;
    }
};

// Content of 60 × 80 in a viewport of 100 × 100 has no room to scroll, so both minimums are 0
// rather than a positive difference. The drag of −30 on each axis may shift it for a while, but
// after the release it has to settle at zero: exactly for the desired position, within a tolerance
// for the transform.
TEST_F(ScrollLayoutTests, ContentSmallerThanItsViewportCannotMove) {
    GUIScrollView* view = MakeView(60, 80);
    EXPECT_EQ(view->GetMinContentX(), 0.0f);
    EXPECT_EQ(view->GetMinContentY(), 0.0f);
    view->OnPress(true);
    view->OnDrag({-30.0f, -30.0f});
    view->OnPress(false);
    loop.RunFrames(100, kFrame);
    EXPECT_EQ(view->DesiredPosition(), Vector3::Zero());
    UiTests::ExpectNear(view->Content()->Transform()->LocalPosition(), Vector3::Zero());
}

TEST_F(ScrollLayoutTests, DraggingBeyondTheEdgeGetsStifferByTheOvershoot) {
    GUIScrollView* view = MakeView(100, 100);
    // Content as large as its viewport rests at 0, so x = 15 is an overshoot of 15 before the drag
    // begins. That makes the divisor 2: the drag of 10 adds 4 rather than 8, and 15 + 4 = 19.
    view->SetContentPosition({15.0f, 0.0f});
    view->OnPress(true);
    view->OnDrag({10.0f, 0.0f});
    // 10 × 0.8 ÷ (15 ÷ 15 + 1).
    EXPECT_FLOAT_EQ(view->DesiredPosition().x, 19.0f);
}

// The content starts at x = 0, its upper limit, and is dragged to the right, so the whole gesture
// happens outside the range. The release therefore has to show three things in turn: a glide that
// goes on in the drag's direction, a lower speed one frame later, and a return between the minimum
// and 0.
TEST_F(ScrollLayoutTests, AReleasedDragGlidesSlowsAndSpringsBackInsideItsLimits) {
    GUIScrollView* view = MakeView(400, 100);
    view->OnPress(true);
    for (int i = 0; i < 3; ++i) view->OnDrag({40.0f, 0.0f});
    view->OnPress(false);
    const float released = view->DesiredPosition().x;
    // An assertion that stops the test, because without an overshoot at the release the return
    // checked further down would prove nothing.
    ASSERT_GT(released, 0.0f);
    loop.Step(kFrame);
    const float gliding = view->Velocity().x;
    EXPECT_GT(gliding, 0.0f);
    loop.Step(kFrame);
    EXPECT_LT(view->Velocity().x, gliding);
    loop.RunFrames(200, kFrame);
    EXPECT_LE(view->DesiredPosition().x, 0.0f);
    EXPECT_GE(view->DesiredPosition().x, view->GetMinContentX());
    // The desired position is the goal and the transform follows it, so the two are compared with
    // a tolerance of half a unit.
    EXPECT_NEAR(view->Content()->Transform()->LocalPosition().x, view->DesiredPosition().x, 0.5f);
}

// With the lock on, neither axis is open until a drag decides. (−3, −3) is a tie and decides
// nothing; (−5, −1) is longer in x and picks the horizontal axis; the diagonal (−10, −10) after it
// then moves x and leaves y at exactly 0.
TEST_F(ScrollLayoutTests, TheCardinalLockTakesTheFirstUnequalDragsAxisUntilRelease) {
    GUIScrollView* view = MakeView(400, 400, true);
    EXPECT_FALSE(view->IsHorizontal());
    EXPECT_FALSE(view->IsVertical());
    view->OnPress(true);
    view->OnDrag({-3.0f, -3.0f});
    EXPECT_FALSE(view->IsHorizontal() || view->IsVertical());
    view->OnDrag({-5.0f, -1.0f});
    EXPECT_TRUE(view->IsHorizontal());
    EXPECT_FALSE(view->IsVertical());
    view->OnDrag({-10.0f, -10.0f});
    EXPECT_LT(view->DesiredPosition().x, 0.0f);
    EXPECT_EQ(view->DesiredPosition().y, 0.0f);
    view->OnPress(false);
    // The axes are read one frame after the release. Both are open then, unlike before the first
    // press, when both were closed.
    loop.Step(kFrame);
    // The template's axes are back.
    EXPECT_TRUE(view->IsHorizontal());
    EXPECT_TRUE(view->IsVertical());
}

TEST_F(ScrollLayoutTests, WhileTheCoordinatorIsLockedNeitherScrollViewTakesADrag) {
    auto coordinator = std::make_shared<UICoordinator>();
    // The lambda captures the shared pointer by value, so the lookup keeps the coordinator alive
    // until the fixture's destructor clears it.
    Engine::Widgets::InteractionCheckerLookup::Set([coordinator] { return coordinator; });
    GUIScrollView* view = MakeView(400, 400);
    // Both views are put on the coordinator's global layer, so that one lock has to reach the
    // game's own scroll view and the toolkit's alike.
    view->SetInteractionLayer(coordinator->GlobalLayer);
    auto* toolkit = MakeChild("Toolkit")->AddComponent<Engine::Widgets::ScrollView>();
    toolkit->SetInteractionLayer(coordinator->GlobalLayer);

    coordinator->LockInteraction();
    EXPECT_FALSE(view->IsInteractable());
    EXPECT_FALSE(toolkit->IsInteractable());
    // A refused press must leave no trace: the view does not count as pressed, and the drag that
    // follows has nothing to act on.
    view->OnPress(true);
    view->OnDrag({-20.0f, -20.0f});
    EXPECT_FALSE(view->IsPressed());
    EXPECT_EQ(view->DesiredPosition(), Vector3::Zero());

    // The same press and drag are repeated once the filter is reset. That they work now shows that
    // the lock stopped them before, and not a mistake in the setup.
    coordinator->ResetInteractionFilter();
    EXPECT_TRUE(toolkit->IsInteractable());
    view->OnPress(true);
    view->OnDrag({-20.0f, -20.0f});
    EXPECT_TRUE(view->IsPressed());
    EXPECT_LT(view->DesiredPosition().x, 0.0f);
}

TEST_F(ScrollLayoutTests, AVerticalLayoutStacksItsElementsFromTheBottomAndSizesItsWidget) {
    Widget* layoutWidget = MakeWidget("Layout", 200, 10);
    auto* layout = layoutWidget->GameObject()->AddComponent<Components::GUIVerticalLayout>();
    // The order is left, right, top, bottom, as the expected numbers show: the empty layout is 7 +
    // 5 = 12 high, elements are centred between 10 and 30, and the first one starts at y = 5.
    layout->Padding() = {10, 30, 7, 5};
    loop.Step(kFrame);
    // No elements: the padding alone.
    EXPECT_EQ(layoutWidget->Height(), 12);

    layout->SetSpacing(2.5f);
    Widget* first = MakeWidget("First", 60, 20, layoutWidget->Transform());
    first->GameObject()->AddComponent<Components::GUILayoutElement>();
    Widget* second = MakeWidget("Second", 40, 30, layoutWidget->Transform());
    auto* custom = second->GameObject()->AddComponent<Components::GUILayoutElement>();
    // The override replaces the widget's own height of 30, so the second element counts as 11 in
    // the total.
    custom->SetOverrideHeight(true);
    custom->SetHeight(11.0f);
    Widget* ignored = MakeWidget("Ignored", 40, 99, layoutWidget->Transform());
    // An ignored element must add neither its 99 nor a spacing; either would show in the height
    // checked below.
    ignored->GameObject()->AddComponent<Components::GUILayoutElement>()->SetIgnoreLayout(true);
    loop.Step(kFrame);
    // x = 10 + (200 − 10 − 30 − width) ÷ 2; y from the bottom padding up.
    UiTests::ExpectNear(first->Transform()->LocalPosition(), {60.0f, 5.0f, 0.0f});
    // The second element starts above the first and one spacing: 5 + 20 + 2.5 = 27.5. Its x is 10
    // + (160 − 40) ÷ 2 = 70. The spacing is also counted after the last element, which is why 2.5
    // appears twice in the height.
    UiTests::ExpectNear(second->Transform()->LocalPosition(), {70.0f, 27.5f, 0.0f});
    // 12 + 20 + 2.5 + 11 + 2.5, truncated.
    EXPECT_EQ(layoutWidget->Height(), 48);
}

// Seven cells at two per line make four lines, the last one half full. Horizontally that is 2 × 30
// + 4 = 64 wide and 4 × 20 + 6 = 86 high; the vertical arrangement swaps the counts and gives 124
// × 46. In the last case the minimum lifts the width from 64 to 100, while 86 already exceeds 50
// and stays.
TEST_F(ScrollLayoutTests, FollowGridSizeTakesCellsTimesLinesPlusPaddingAtLeastTheMinimum) {
    struct Case {
        Engine::Widgets::Arrangement arrangement;
        Vector2 minimum;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {Engine::Widgets::Arrangement::Horizontal, {0, 0}, 2 * 30 + 4, 4 * 20 + 6},
        {Engine::Widgets::Arrangement::Vertical, {0, 0}, 4 * 30 + 4, 2 * 20 + 6},
        {Engine::Widgets::Arrangement::Horizontal, {100, 50}, 100, 4 * 20 + 6},
    };
    for (const Case& c : cases) {
        auto* grid = MakeChild("Grid")->AddComponent<Engine::Widgets::Grid>();
        grid->SetArrangement(c.arrangement);
        grid->SetMaxPerLine(2);
        grid->SetCellWidth(30.0f);
        grid->SetCellHeight(20.0f);
        // The cells are 10 × 10 on purpose unlike the grid's 30 × 20, so a size measured from the
        // widgets instead of the grid's settings would fail.
        for (int i = 0; i < 7; ++i) MakeWidget("Cell", 10, 10, grid->Transform());
        Widget* target = MakeWidget("Target", 2, 2);
        auto* follow = target->GameObject()->AddComponent<Components::FollowGridSize>();
        follow->SetTargetWidget(target);
        follow->SetPadding(4, 6);
        follow->SetMinimum(static_cast<int32_t>(c.minimum.x), static_cast<int32_t>(c.minimum.y));
        follow->SetSourceGrid(grid);
        // No frame is stepped between this call and the checks: the target must have its size as
        // soon as the grid has been repositioned.
        grid->Reposition();
        EXPECT_EQ(target->Width(), c.width);
        EXPECT_EQ(target->Height(), c.height);
    }
}

// The pointers below stay null until Build has run, so each test calls it first.
class StickyTests : public ScrollLayoutTests {
protected:
    // A vertical toolkit view clipping 200 × 100 with 10 rows of 40 in a grid;
    // the player's row is row 5.
    void Build(int32_t playerIndex) {
        // The rows are made outside the grid and handed over by Initialize, after the grid, the
        // scroll view and the sticky parent have been set. A negative index means there is no
        // player's row, and playerRow is then null.
        Engine::GameObject* viewObject = MakeChild("View");
        panel = viewObject->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, 200.0f, 100.0f});
        scroll = viewObject->AddComponent<Engine::Widgets::ScrollView>();
        scroll->SetMovement(Engine::Widgets::Movement::Vertical);
        auto* grid =
            MakeChild("Grid", viewObject->Transform(), {0.0f, 50.0f, 0.0f})->AddComponent<Engine::Widgets::Grid>();
        grid->SetArrangement(Engine::Widgets::Arrangement::Vertical);
        grid->SetCellHeight(40.0f);
        auto* stickyPanel = MakeChild("Sticky")->AddComponent<Engine::Widgets::Panel>();
        std::vector<Engine::Transform*> rows;
        for (int i = 0; i < 10; ++i) {
            rows.push_back(MakeWidget("Row" + std::to_string(i), 200, 40)->Transform());
        }
        sticky = MakeChild("Leaderboard")->AddComponent<Components::StickyPlayerLeaderboard>();
        sticky->SetGrid(grid);
        sticky->SetScrollView(scroll);
        sticky->SetStickyParent(stickyPanel);
        sticky->Initialize(rows, playerIndex);
        playerRow =
            playerIndex >= 0 ? rows[static_cast<size_t>(playerIndex)]->GameObject()->GetComponent<Widget>() : nullptr;
    }

    // Corner 1 is an upper corner of the panel, so its y is the upper edge in world space, the
    // same corner the tests read from the rows.
    float PanelTop() const { return panel->WorldCorners()[1].y; }

    Engine::Widgets::Panel* panel = nullptr;
    Engine::Widgets::ScrollView* scroll = nullptr;
    Components::StickyPlayerLeaderboard* sticky = nullptr;
    Widget* playerRow = nullptr;
};

// Row 5 lies 5 × 40 = 200 below the first. The ten rows are 400 high in a view of 100, which
// leaves 300 to scroll, so the row can reach the top edge. From there the moves add up: −5 puts it
// 5 inside, +15 puts it 10 out above, and −20 puts it 10 inside again.
TEST_F(StickyTests, ThePlayersRowScrollsToTheTopAndACopyPinsWhileItIsOutAbove) {
    Build(5);
    loop.RunFrames(2, kFrame);
    EXPECT_NEAR(playerRow->WorldCorners()[1].y, PanelTop(), 1e-4f);
    // Fully inside: no copy.
    scroll->MoveRelative({0.0f, -5.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_EQ(sticky->StickyTop(), nullptr);
    EXPECT_EQ(sticky->StickyBottom(), nullptr);

    scroll->MoveRelative({0.0f, 15.0f, 0.0f});
    loop.Step(kFrame);
    Engine::GameObject* copy = sticky->StickyTop();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(sticky->StickyBottom(), nullptr);
    const std::array<Vector3, 4> corners = copy->GetComponent<Widget>()->WorldCorners();
    // The row itself is now 10 above the edge, so a copy that merely followed it would fail here.
    EXPECT_NEAR(corners[1].y, PanelTop(), 1e-4f);
    loop.Step(kFrame);
    // The next frame must keep the same object and not build a new copy for each frame the row
    // stays out.
    EXPECT_EQ(sticky->StickyTop(), copy);

    scroll->MoveRelative({0.0f, -20.0f, 0.0f});
    loop.Step(kFrame);
    EXPECT_EQ(sticky->StickyTop(), nullptr);
}

TEST_F(StickyTests, WithoutAPlayerRowNothingScrollsAndNoCopyAppears) {
    Build(-1);
    // Taken before the first frame, so a scroll during start-up would show as well. The move of
    // 500 goes past the 300 there is to scroll, and still nothing may pull the view back.
    const Vector3 before = scroll->Transform()->LocalPosition();
    scroll->MoveRelative({0.0f, 500.0f, 0.0f});
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(scroll->Transform()->LocalPosition(), before + Vector3(0.0f, 500.0f, 0.0f));
    EXPECT_EQ(sticky->StickyTop(), nullptr);
    EXPECT_EQ(sticky->StickyBottom(), nullptr);
}

class LayoutSwitcherTests : public ScrollLayoutTests {
protected:
    Components::LayoutPiece* MakePiece(const std::string& name) {
        return MakeChild(name)->AddComponent<Components::LayoutPiece>();
    }
};

// The recorded data disagrees with the piece in every property that is not driven: inactive
// against active, no rotation against 30 degrees, scale 5 against 2. If a switch applied one of
// them, the checks at the end would show it.
TEST_F(LayoutSwitcherTests, APieceDrivingOnlyItsPositionKeepsItsOtherPropertiesAndTheFirstLayoutAppliesAtCreation) {
    Components::LayoutPiece* piece = MakePiece("Piece");
    // The flags follow the order of the layout data: active state, position, rotation, scale. Just
    // the second is on.
    piece->Drives() = {false, true, false, false};
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    piece->Transform()->SetLocalRotation(rotation);
    piece->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Components::LayoutPropertyData portrait{false, {1.0f, 2.0f, 0.0f}, Engine::Quaternion::Identity(), {5, 5, 5}};
    Components::LayoutPropertyData landscape{false, {7.0f, 8.0f, 0.0f}, Engine::Quaternion::Identity(), {5, 5, 5}};

    Engine::GameObject* object = MakeChild("Switcher");
    object->SetActive(false);
    auto* switcher = object->AddComponent<Components::LayoutSwitcher>();
    switcher->Layouts() = {{"Portrait", {{Engine::Ref<Components::LayoutPiece>(piece), portrait}}},
                           {"Landscape", {{Engine::Ref<Components::LayoutPiece>(piece), landscape}}}};
    // Waking the object applies the first layout in the list without a call to SetLayout, so the
    // list has to be filled while the object is still inactive.
    object->SetActive(true);
    EXPECT_EQ(switcher->ActiveLayout(), "Portrait");
    EXPECT_EQ(piece->Transform()->LocalPosition(), Vector3(1.0f, 2.0f, 0.0f));

    switcher->SetLayout("Landscape");
    EXPECT_EQ(piece->Transform()->LocalPosition(), Vector3(7.0f, 8.0f, 0.0f));
    EXPECT_TRUE(piece->GameObject()->ActiveSelf());
    EXPECT_EQ(piece->Transform()->LocalRotation(), rotation);
    EXPECT_EQ(piece->Transform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(switcher->GetLayoutNames(), (std::vector<std::string>{"Portrait", "Landscape"}));
    // The piece has an entry in both layouts but is listed once.
    EXPECT_EQ(switcher->GetPieces(), std::vector<Components::LayoutPiece*>{piece});
}

// An unknown name is still taken as the active layout; it simply has no entries to apply, so the
// piece stays where "Wide" put it. A reference has no value to fall back on for such a name, and
// reading it throws.
TEST_F(LayoutSwitcherTests, AnUnknownNameMovesNothingAndLeavesReferencesUndefined) {
    Components::LayoutPiece* piece = MakePiece("Piece");
    auto* switcher = MakeChild("Switcher")->AddComponent<Components::LayoutSwitcher>();
    switcher->Layouts() = {{"Wide", {{Engine::Ref<Components::LayoutPiece>(piece), {true, {3, 3, 0}}}}}};
    switcher->SetLayout("Wide");
    Components::LayoutReference<int> reference;
    reference.SetSwitcher(switcher);
    reference.References() = {{"Wide", 42}};
    EXPECT_EQ(reference.Value(), 42);

    switcher->SetLayout("Tall");
    EXPECT_EQ(switcher->ActiveLayout(), "Tall");
    EXPECT_EQ(piece->Transform()->LocalPosition(), Vector3(3.0f, 3.0f, 0.0f));
    // Caught by hand because the message is checked too: it must name the layout that has no
    // value.
    try {
        (void)reference.Value();
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(Runtime::MessageOf(error), "Undefined reference for layout: Tall");
    }
}

// True means that the stored entry was changed. The second call finds the piece equal to what the
// first one stored and answers false, the same answer as for a piece without an entry or an
// unknown layout name, so a caller cannot tell these cases apart.
TEST_F(LayoutSwitcherTests, RecordingAnsweredWhetherAnythingChangedAndFailsCleanlyWithoutAnEntry) {
    Components::LayoutPiece* piece = MakePiece("Piece");
    Components::LayoutPiece* stranger = MakePiece("Stranger");
    auto* switcher = MakeChild("Switcher")->AddComponent<Components::LayoutSwitcher>();
    switcher->Layouts() = {{"Wide", {{Engine::Ref<Components::LayoutPiece>(piece), {}}}}};
    switcher->SetLayout("Wide");
    piece->Transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
    piece->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 10.0f));
    EXPECT_TRUE(switcher->RecordProperties(*piece));
    EXPECT_FALSE(switcher->RecordProperties(*piece));
    EXPECT_EQ(switcher->Layouts()[0].Pieces[0].Properties.LocalPosition, Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(switcher->RecordProperties(*stranger));
    EXPECT_FALSE(switcher->RecordProperties(*piece, "Missing"));
}

class ProgressBarTests : public ScrollLayoutTests {
protected:
    // The bar and its animator share one object, so deactivating that object in a test stops both.
    ProgressBarTests() {
        auto* bar = MakeChild("Bar")->AddComponent<Engine::Widgets::ProgressBar>();
        animated = bar->GameObject()->AddComponent<Components::AnimatedProgressBar>();
        animated->SetProgressBar(bar);
    }
    // The frame rate is global, and the test of the capped delta time sets it to 60; left there,
    // it would carry over into later tests.
    ~ProgressBarTests() override { Engine::Application::SetTargetFrameRate(-1); }
    Components::AnimatedProgressBar* animated = nullptr;
};

TEST_F(ProgressBarTests, ATimedRunFiresListenersBetweenStartAndTargetOnly) {
    // Puts the bar at the start value at once, before any listener is added, so this jump cannot
    // fire one.
    animated->SetAmount(0.2f, false, 0.0f);
    std::vector<float> fired;
    for (float trigger : {0.2f, 0.5f, 0.8f, 0.9f}) {
        // The trigger is captured by value because the loop variable is gone by the time the
        // listener runs.
        animated->AddValueListener({trigger, [&fired, trigger] { fired.push_back(trigger); }});
    }
    int done = 0;
    animated->SetAnimationDoneCallback([&done] { ++done; });
    animated->SetAmountOverDuration(0.8f, 0.1f);
    loop.RunFrames(10, kFrame);
    // The start is excluded and the target included: 0.2 is where the run begins and stays silent,
    // 0.8 is where it ends and fires, and 0.9 is not reached.
    EXPECT_EQ(fired, (std::vector<float>{0.5f, 0.8f}));
    EXPECT_FLOAT_EQ(animated->ProgressBar()->Value(), 0.8f);
    EXPECT_EQ(done, 1);

    // Falling: no listener.
    fired.clear();
    // On the way from 0.8 down to 0.1 the bar passes 0.5 and 0.2, and neither may fire.
    animated->SetAmountOverDuration(0.1f, 0.1f);
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(fired.empty());
}

TEST_F(ProgressBarTests, WithCapDeltaTimeALongFrameAdvancesAtMostTwoTargetFrames) {
    Engine::Application::SetTargetFrameRate(60);
    animated->SetCapDeltaTime(true);
    animated->SetAmount(0.0f, false, 0.0f);
    animated->SetAmountOverDuration(1.0f, 1.0f);
    // One frame of half a second would bring a run of one second to 0.5. The cap allows two frames
    // of 1/60 s, so the bar gets to 1/30, about 0.033.
    loop.Step(0.5);
    EXPECT_NEAR(animated->ProgressBar()->Value(), 1.0f / 30.0f, 1e-4f);
}

TEST_F(ProgressBarTests, StoppingOrDeactivationHandsTheBarBackToTheSoftFollow) {
    for (bool byDeactivation : {false, true}) {
        animated->SetAmount(1.0f, false, 0.0f);
        // This run is slow on purpose: 0.5 in 10 s is 0.05 a second. If it still held the bar
        // after being stopped, five short frames could not bring the drop of more than 0.05 that
        // is expected below.
        animated->SetAmountOverDuration(0.5f, 10.0f);
        loop.Step(kFrame);
        if (byDeactivation) {
            animated->GameObject()->SetActive(false);
            animated->GameObject()->SetActive(true);
        } else {
            animated->StopOngoingAnimation();
        }
        const float stopped = animated->ProgressBar()->Value();
        animated->SetAmount(0.0f, true, 0.0f);
        loop.RunFrames(5, kFrame);
        EXPECT_LT(animated->ProgressBar()->Value(), stopped - 0.05f) << byDeactivation;
    }
}

TEST_F(ProgressBarTests, SetAmountOnAnInactiveObjectJumpsWithoutTheDoneCallback) {
    int done = 0;
    animated->SetAnimationDoneCallback([&done] { ++done; });
    animated->GameObject()->SetActive(false);
    // Animation is asked for, but an inactive object gets no frames to animate in, so the value
    // and the goal must both be 0.3 before the loop runs. The frames after that show that the done
    // callback is not merely late.
    animated->SetAmount(0.3f, true, 0.0f);
    EXPECT_FLOAT_EQ(animated->ProgressBar()->Value(), 0.3f);
    EXPECT_FLOAT_EQ(animated->GoalAmount(), 0.3f);
    loop.RunFrames(100, kFrame);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
