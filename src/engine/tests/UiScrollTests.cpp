/*
 * Drives scroll views with scripted pointer input and a stepped frame loop, then measures where
 * the content, the panel and its clip offset end up. MakeScrollView fills the shared panel and
 * scrollView pointers, and content is parented to that panel, so it has to run first. Two derived
 * fixtures call it in their constructors and add children to centre on or rows to wrap. Positions
 * are compared in the root's local space, where the middle of the view is the origin.
 */
#include <vector>

#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Interaction.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/WrapContent.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Widgets::Clipping;
using Engine::Widgets::DragEffect;
using Engine::Widgets::Movement;
using Engine::Widgets::Panel;
using Engine::Widgets::ScrollView;
using Engine::Widgets::SpringPanel;
using Engine::Widgets::Widget;

namespace {

constexpr int32_t kUiScrollTestsFinger = 0;

class UiScroll : public UiTest {
protected:
    // A panel clipping 300 x 200 at the root's origin.
    ScrollView* MakeScrollView(Movement movement, Vector2 clipSize = {300.0f, 200.0f}) {
        Engine::GameObject* object = MakeChild("Scroll");
        panel = object->AddComponent<Panel>();
        panel->SetClipping(Clipping::SoftClip);
        // With no softness the expected edges are plain halves of the clip size: a height of 200
        // puts the top at y = 100 and the bottom at y = -100.
        panel->SetClipSoftness({0.0f, 0.0f});
        panel->SetBaseClipRegion({0.0f, 0.0f, clipSize.x, clipSize.y});
        scrollView = object->AddComponent<ScrollView>();
        scrollView->SetMovement(movement);
        return scrollView;
    }

    // Content 300 wide and 600 high whose top meets the clip region's top;
    // pointers drag it through its collider.
    Widget* MakeTallContent() {
        Widget* content = MakeButton("Content", {0.0f, 100.0f, 0.0f}, 300, 600, panel->Transform());
        content->SetRawPivot(Engine::Widgets::Pivot::Top);
        // The content hangs from its pivot at y = 100 down to -500, so the collider's middle goes
        // half of 600 below the pivot.
        content->GetComponent<Engine::BoxCollider>()->SetCenter({0.0f, -300.0f, 0.0f});
        content->GameObject()->AddComponent<Engine::Widgets::DragScrollView>();
        return content;
    }

    float ContentTop(Widget* content) const {
        // Corner 1 is the top left; corner 0, used further down, is the bottom left. The root's
        // inverse transform gives the units the clip size is set in.
        return root->Transform()->InverseTransformPoint(content->WorldCorners()[1]).y;
    }

    Panel* panel = nullptr;
    ScrollView* scrollView = nullptr;
};

TEST_F(UiScroll, AViewDraggedPastItsEdgeWithTheElasticEffectSpringsBack) {
    MakeScrollView(Movement::Vertical);
    Widget* content = MakeTallContent();
    int32_t started = 0;
    int32_t finished = 0;
    int32_t stopped = 0;
    Runtime::Connection a = scrollView->OnDragStarted().Subscribe([&started] { ++started; });
    Runtime::Connection b = scrollView->OnDragFinished().Subscribe([&finished] { ++finished; });
    Runtime::Connection c = scrollView->OnStoppedMoving().Subscribe([&stopped] { ++stopped; });
    loop.Step(kFrame);

    // Downwards: the content's top leaves the clip region's top.
    int32_t frame = ScriptedInput::NextFrame();
    int32_t release = input.Drag(frame, ScreenOf({0.0f, 0.0f}), ScreenOf({0.0f, -120.0f}), 6, kUiScrollTestsFinger);
    // Stops one frame short of the release, while the drag still holds the content off its edge.
    RunUntil(release - 1);
    EXPECT_TRUE(scrollView->IsDragging());
    float draggedTop = ContentTop(content);
    // 60 of the 120 pixels start the drag; past the edge the rest moves at half speed.
    EXPECT_NEAR(draggedTop, 100.0f - 40.0f, 0.01f);
    // The clip offset mirrors the panel's movement: content 40 lower means an offset 40 higher, so
    // the clip region stays in place on screen.
    EXPECT_NEAR(panel->ClipOffset().y, 40.0f, 0.01f);
    EXPECT_EQ(started, 1);

    RunUntil(release);
    EXPECT_EQ(finished, 1);
    SpringPanel* spring = panel->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->Enabled());
    loop.RunFrames(100, kFrame);
    EXPECT_FALSE(spring->Enabled());
    EXPECT_NEAR(ContentTop(content), 100.0f, 0.01f);
    EXPECT_NEAR(panel->ClipOffset().y, 0.0f, 0.01f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(scrollView->IsDragging());
}

TEST_F(UiScroll, MomentumCarriesAReleasedDragOnUntilItDecays) {
    MakeScrollView(Movement::Vertical);
    Widget* content = MakeTallContent();
    scrollView->SetDragEffect(DragEffect::Momentum);
    loop.Step(kFrame);
    int32_t release = input.Drag(ScriptedInput::NextFrame(), ScreenOf({0.0f, -60.0f}), ScreenOf({0.0f, 120.0f}), 6,
                                 kUiScrollTestsFinger);
    RunUntil(release);
    float atRelease = ContentTop(content);
    loop.Step(kFrame);
    float coasted = ContentTop(content);
    EXPECT_GT(coasted, atRelease);
    loop.RunFrames(200, kFrame);
    float rested = ContentTop(content);
    loop.Step(kFrame);
    // Exact equality across a frame shows that the motion has ended and not merely become small.
    // The limit of 500 is where the top lies when the bottom of the 600 high content meets the
    // clip region's bottom: -100 + 600.
    EXPECT_EQ(ContentTop(content), rested);
    EXPECT_LE(rested, 500.0f);
}

TEST_F(UiScroll, ResettingPutsTheContentAtItsPivotAndMovesKeepTheClipRegionInPlace) {
    MakeScrollView(Movement::Vertical);
    Widget* content = MakeTallContent();
    content->Transform()->SetLocalPosition({0.0f, 321.0f, 0.0f});
    loop.Step(kFrame);
    scrollView->SetContentPivot(Engine::Widgets::Pivot::Bottom);
    scrollView->ResetPosition();
    EXPECT_NEAR(root->Transform()->InverseTransformPoint(content->WorldCorners()[0]).y, -100.0f, 0.01f);
    scrollView->SetContentPivot(Engine::Widgets::Pivot::Top);
    scrollView->ResetPosition();
    EXPECT_NEAR(ContentTop(content), 100.0f, 0.01f);

    int32_t moves = 0;
    panel->SetOnClipMove([&moves](Panel&) { ++moves; });
    std::array<Vector3, 4> before = panel->WorldCorners();
    scrollView->MoveRelative({0.0f, -50.0f, 0.0f});
    EXPECT_EQ(moves, 1);
    ExpectNear(panel->WorldCorners()[0], before[0]);
    EXPECT_NEAR(ContentTop(content), 50.0f, 0.01f);
    // The top at 50 leaves a gap of 50 below the clip edge. The call closes it at once, without
    // running a frame, and returns whether it had to correct anything, so the second call gives
    // false.
    EXPECT_TRUE(scrollView->RestrictWithinBounds(true));
    EXPECT_NEAR(ContentTop(content), 100.0f, 0.01f);
    EXPECT_FALSE(scrollView->RestrictWithinBounds(true));
}

TEST_F(UiScroll, TheWheelScrollsTheViewUnderTheMouse) {
    MakeScrollView(Movement::Vertical);
    Widget* content = MakeTallContent();
    loop.Step(kFrame);
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerMove(frame, ScreenOf({0.0f, 0.0f}));
    // The pointer arrives a frame before the wheel turns, so the view is already under the mouse.
    input.Scroll(frame + 1, -4.0f);
    RunUntil(frame + 1);
    EXPECT_TRUE(scrollView->IsScrolling());
    loop.RunFrames(30, kFrame);
    EXPECT_GT(ContentTop(content), 100.5f);
}

TEST_F(UiScroll, ASpringPanelArrivesOnceAndMovesTheClipOffsetBack) {
    MakeScrollView(Movement::Vertical);
    int32_t finishes = 0;
    SpringPanel* spring = SpringPanel::Begin(panel->GameObject(), {0.0f, 100.0f, 0.0f}, 10.0f);
    spring->SetOnFinished([&finishes] { ++finishes; });
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_GT(panel->Transform()->LocalPosition().y, 0.0f);
    EXPECT_LT(panel->Transform()->LocalPosition().y, 100.0f);
    loop.RunFrames(100, kFrame);
    // Compared exactly, because the spring ends on its target and not just near it. The clip
    // offset of -100 cancels the climb of 100.
    EXPECT_EQ(panel->Transform()->LocalPosition(), Vector3(0.0f, 100.0f, 0.0f));
    ExpectNear({panel->ClipOffset().x, panel->ClipOffset().y, 0.0f}, {0.0f, -100.0f, 0.0f});
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(spring->Enabled());
}

class UiCenter : public UiScroll {
protected:
    // Places c0 to c4 at x = 0, 100, 200, 300 and 400 in a view 100 wide, so one page is one
    // child. The centring component is added once the children exist, and the closing step lets it
    // pick its first child, c0.
    UiCenter() {
        MakeScrollView(Movement::Horizontal, {100.0f, 100.0f});
        row = MakeChild("Row", panel->Transform());
        for (int32_t i = 0; i < 5; ++i) {
            Widget* child = MakeButton("c" + std::to_string(i), {100.0f * static_cast<float>(i), 0.0f, 0.0f}, 80, 80,
                                       row->Transform());
            child->GameObject()->AddComponent<Engine::Widgets::DragScrollView>();
            children.push_back(child->Transform());
        }
        center = row->AddComponent<Engine::Widgets::CenterOnChild>();
        connection = center->OnCenter().Subscribe([this](Engine::GameObject* centred) {
            centredNames.push_back(centred != nullptr ? centred->Name() : "none");
        });
        loop.Step(kFrame);
    }

    float ScreenX(int32_t child) const {
        return root->Transform()->InverseTransformPoint(children[static_cast<size_t>(child)]->Position()).x;
    }

    Engine::GameObject* row = nullptr;
    std::vector<Engine::Transform*> children;
    Engine::Widgets::CenterOnChild* center = nullptr;
    std::vector<std::string> centredNames;
    // Declared after centredNames and so destroyed before it, as the callback writes to that list.
    Runtime::Connection connection;
};

TEST_F(UiCenter, RecentringSpringsTheNearestChildToTheMiddleAndNotifies) {
    EXPECT_THAT(centredNames, ::testing::ElementsAre("c0"));
    EXPECT_EQ(scrollView->GetCenterOnChild(), center);
    int32_t finishes = 0;
    center->SetOnFinished([&finishes] { ++finishes; });
    // The children now sit at x = -230, -130, -30, 70 and 170, so c2 is nearest to 0. Recenter
    // chooses it before a frame runs; the spring then covers the remaining 30.
    scrollView->MoveRelative({-230.0f, 0.0f, 0.0f});
    center->Recenter();
    EXPECT_EQ(center->CenteredObject(), children[2]->GameObject());
    loop.RunFrames(100, kFrame);
    EXPECT_NEAR(ScreenX(2), 0.0f, 0.01f);
    EXPECT_EQ(finishes, 1);
    EXPECT_THAT(centredNames, ::testing::ElementsAre("c0", "c2"));
}

TEST_F(UiCenter, ADragBeyondThePageThresholdMovesOnePageFromTheCentredChild) {
    center->SetNextPageThreshold(20.0f);
    center->CenterOn(children[2]);
    loop.RunFrames(100, kFrame);
    ASSERT_NEAR(ScreenX(2), 0.0f, 0.01f);

    // The drag starts after 20 pixels and moves the content 10: c2 stays nearest.
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, ScreenOf({0.0f, 0.0f}));
    input.PointerMove(frame + 1, ScreenOf({-20.0f, 0.0f}));
    input.PointerMove(frame + 2, ScreenOf({-30.0f, 0.0f}));
    input.PointerUp(frame + 3, ScreenOf({-30.0f, 0.0f}));
    RunUntil(frame + 2);
    EXPECT_NEAR(ScreenX(2), -10.0f, 0.01f);
    RunUntil(frame + 3);
    // c2 at -10 is still nearer than c3 at 90, but the drag to the left went beyond the threshold
    // of 20, so the release goes on to the next child.
    EXPECT_EQ(center->CenteredObject(), children[3]->GameObject());
    loop.RunFrames(100, kFrame);
    EXPECT_NEAR(ScreenX(3), 0.0f, 0.01f);
}

class UiWrap : public UiScroll {
protected:
    // The rows start at y = 0, -100, -200 and -300. No frame is run here, so a test can still set
    // the index range before the first pass.
    UiWrap() {
        MakeScrollView(Movement::Vertical, {100.0f, 200.0f});
        list = MakeChild("List", panel->Transform());
        for (int32_t i = 0; i < 4; ++i) {
            MakeChild("r" + std::to_string(i), list->Transform(), {0.0f, -100.0f * static_cast<float>(i), 0.0f});
        }
        wrap = list->AddComponent<Engine::Widgets::WrapContent>();
        wrap->SetCullContent(false);
        wrap->SetOnInitializeItem([this](Engine::GameObject* item, int32_t, int32_t realIndex) {
            // The real index is the row's y divided by 100: r2 at -200 is recorded as "r2@-2".
            placed.push_back(item->Name() + "@" + std::to_string(realIndex));
        });
    }

    Engine::GameObject* list = nullptr;
    Engine::Widgets::WrapContent* wrap = nullptr;
    std::vector<std::string> placed;
};

TEST_F(UiWrap, ARowScrolledOutAtTheTopMovesToTheBottomWithItsNewIndex) {
    loop.Step(kFrame);
    // Laid out from the top; the first pass fills every row and already
    // wraps the last one above the first, around the view's centre.
    EXPECT_THAT(placed, ::testing::ElementsAre("r0@0", "r1@-1", "r2@-2", "r3@-3", "r0@0", "r1@-1", "r2@-2", "r3@1"));
    placed.clear();
    // The view's centre is now at y = -250 in the list. r0 at 0 is 250 away and goes to -400; r3
    // at 100 is 350 away and goes to -300; r1 and r2 are within 200 and stay. The move itself
    // triggers this, with no frame in between.
    scrollView->MoveRelative({0.0f, 250.0f, 0.0f});
    EXPECT_THAT(placed, ::testing::ElementsAre("r0@-4", "r3@-3"));
    EXPECT_EQ(list->Transform()->GetChild(0)->LocalPosition(), Vector3(0.0f, -400.0f, 0.0f));
    EXPECT_EQ(list->Transform()->GetChild(3)->LocalPosition(), Vector3(0.0f, -300.0f, 0.0f));
    // Free wrapping leaves the view's restriction off; the next test expects it on once a row is
    // held at the end of the range.
    EXPECT_FALSE(scrollView->RestrictWithinPanel());
}

TEST_F(UiWrap, AtTheEndOfItsRangeARowStaysAndTheViewIsRestricted) {
    // The range covers just the four rows as laid out. After the same move r0 would need index -4,
    // which is outside it, so r0 stays at y = 0 and no callback runs.
    wrap->SetMinIndex(-3);
    wrap->SetMaxIndex(0);
    loop.Step(kFrame);
    placed.clear();
    scrollView->MoveRelative({0.0f, 250.0f, 0.0f});
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(list->Transform()->GetChild(0)->LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(scrollView->RestrictWithinPanel());
}

}  // namespace

namespace {

// Refuses every check while `locked` is set.
class LockingChecker : public Engine::Widgets::IInteractionChecker {
public:
    bool IsInteractionAllowed(const Engine::Widgets::IUIInteractionLayer*, const void* sender) const override {
        seenSender = sender;
        return !locked;
    }
    bool locked = true;
    // Starts as a non-null address, so a null found later shows that the checker was asked and was
    // given no sender.
    mutable const void* seenSender = &locked;
};

TEST_F(UiScroll, AViewOnAnInteractionLayerAsksTheCheckerWithNoSenderAndStaysPutWhileRefused) {
    auto checker = std::make_shared<LockingChecker>();
    // The lookup outlives this fixture, so the last line of the test clears it. The captured
    // pointer keeps the checker alive until then.
    Engine::Widgets::InteractionCheckerLookup::Set([checker] { return checker; });
    MakeScrollView(Movement::Vertical);
    Widget* content = MakeTallContent();
    // With no effect set, neither a spring nor momentum adds to what the drag itself does.
    scrollView->SetDragEffect(DragEffect::None);
    scrollView->SetInteractionLayer(std::make_shared<Engine::Widgets::IUIInteractionLayer>("Screen"));
    loop.Step(kFrame);
    int32_t release = input.Drag(ScriptedInput::NextFrame(), ScreenOf({0.0f, -60.0f}), ScreenOf({0.0f, 120.0f}), 6,
                                 kUiScrollTestsFinger);
    RunUntil(release + 2);
    EXPECT_NEAR(ContentTop(content), 100.0f, 0.01f);
    EXPECT_EQ(checker->seenSender, nullptr);

    // Repeating the same drag unlocked shows that the first one was held back by the checker and
    // did not simply miss the content.
    checker->locked = false;
    release = input.Drag(ScriptedInput::NextFrame(), ScreenOf({0.0f, -60.0f}), ScreenOf({0.0f, 120.0f}), 6,
                         kUiScrollTestsFinger);
    RunUntil(release + 2);
    EXPECT_GT(ContentTop(content), 150.0f);
    Engine::Widgets::InteractionCheckerLookup::Set(nullptr);
}

}  // namespace
