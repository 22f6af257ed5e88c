/*
 * Tests widget geometry, anchoring, alpha, panel binding, sprite materials and tweens on the
 * shared UI fixture. Positions are set in the root's units, while corners come back in world space
 * and are converted through the root before they are compared. Several tests check a value both
 * before and after a frame step or an explicit update call, because some changes apply at once and
 * others wait for that update.
 */
#include <memory>

#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"

using namespace UiTests;
using Engine::Vector3;
using Engine::Widgets::Pivot;
using Engine::Widgets::Widget;

namespace {

class UiWidget : public UiTest {
protected:
    // Builds on MakeChild, so a null parent means the root. Unlike MakeButton, it adds no
    // collider.
    Widget* MakeWidget(const std::string& name, Vector3 position, int32_t width, int32_t height,
                       Engine::Transform* parent = nullptr) {
        Widget* widget = MakeChild(name, parent, position)->AddComponent<Widget>();
        widget->SetDimensions(width, height);
        return widget;
    }
    // A world point in root units.
    Vector3 InRoot(Vector3 world) const { return root->Transform()->InverseTransformPoint(world); }
};

struct PivotCase {
    Pivot pivot;
    Vector3 bottomLeft;
    Vector3 topRight;
};

TEST_F(UiWidget, WorldCornersFollowThePivotInTheOrderBottomLeftTopLeftTopRightBottomRight) {
    // The pivot point stays at (10, 20) and the 100 x 40 rectangle is laid out around it. For
    // Center the left edge is 10 - 50 = -40 and the bottom is 20 - 20 = 0; for TopLeft the
    // rectangle runs right from 10 and down from 20 to -20.
    const PivotCase cases[] = {
        {Pivot::TopLeft, {10.0f, -20.0f, 0.0f}, {110.0f, 20.0f, 0.0f}},
        {Pivot::Center, {-40.0f, 0.0f, 0.0f}, {60.0f, 40.0f, 0.0f}},
        {Pivot::BottomRight, {-90.0f, 20.0f, 0.0f}, {10.0f, 60.0f, 0.0f}},
        {Pivot::Left, {10.0f, 0.0f, 0.0f}, {110.0f, 40.0f, 0.0f}},
    };
    Widget* widget = MakeWidget("W", {10.0f, 20.0f, 0.0f}, 100, 40);
    for (const PivotCase& c : cases) {
        // The raw setter leaves the transform alone, so the rectangle moves around it. SetPivot
        // does the reverse and is tested next.
        widget->SetRawPivot(c.pivot);
        std::array<Vector3, 4> corners = widget->WorldCorners();
        EXPECT_EQ(InRoot(corners[0]), c.bottomLeft) << Engine::Widgets::ToString(c.pivot);
        EXPECT_EQ(InRoot(corners[1]), Vector3(c.bottomLeft.x, c.topRight.y, 0.0f));
        EXPECT_EQ(InRoot(corners[2]), c.topRight);
        EXPECT_EQ(InRoot(corners[3]), Vector3(c.topRight.x, c.bottomLeft.y, 0.0f));
    }
}

TEST_F(UiWidget, ChangingThePivotKeepsTheRectangleWhereItWas) {
    Widget* widget = MakeWidget("W", {10.0f, 20.0f, 5.0f}, 100, 40);
    Vector3 before = InRoot(widget->WorldCorners()[0]);
    widget->SetPivot(Pivot::BottomLeft);
    EXPECT_EQ(InRoot(widget->WorldCorners()[0]), before);
    // The transform moves to the new pivot to hold the rectangle still: from the centre (10, 20)
    // to the corner at (10 - 50, 20 - 20). Its depth of 5 is kept.
    EXPECT_EQ(widget->Transform()->LocalPosition(), Vector3(-40.0f, 0.0f, 5.0f));
}

TEST_F(UiWidget, SizesStayAtLeastTheMinimum) {
    Widget* widget = MakeWidget("W", {}, 100, 40);
    // Zero and negative sizes are both raised to 2 rather than refused.
    widget->SetDimensions(0, -5);
    EXPECT_EQ(widget->Width(), 2);
    EXPECT_EQ(widget->Height(), 2);
}

TEST_F(UiWidget, FinalAlphaMultipliesDownThroughWidgetsAndPanels) {
    Engine::GameObject* panelObject = MakeChild("Panel");
    panelObject->AddComponent<Engine::Widgets::Panel>()->SetAlpha(0.5f);
    Widget* outer = MakeWidget("Outer", {}, 10, 10, panelObject->Transform());
    Widget* inner = MakeWidget("Inner", {}, 10, 10, outer->Transform());
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.8f);
    // Panel 0.5 times outer 0.5 times inner 0.8 gives 0.2.
    EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.2f);
    EXPECT_TRUE(inner->IsVisible());
    outer->SetAlpha(0.0f);
    // The inner widget's own alpha is still 0.8; a zero anywhere above it is enough to hide it.
    EXPECT_FALSE(inner->IsVisible());
}

TEST_F(UiWidget, AnAnchoredWidgetFollowsItsTargetEachFrameUntilItsAnchorsAreReset) {
    Widget* target = MakeWidget("Target", {0.0f, 0.0f, 0.0f}, 200, 100);
    Widget* follower = MakeWidget("Follower", {300.0f, 300.0f, 0.0f}, 10, 10);
    // The offsets are left, bottom, right and top, each from the target's matching side. The
    // target spans -100 to 100 and -50 to 50, so the follower spans -90 to 90 and -30 to 30, which
    // is 180 x 60. The anchoring applies at once, without a frame step.
    follower->SetAnchor(target->GameObject(), 10, 20, -10, -20);
    EXPECT_EQ(follower->Width(), 180);
    EXPECT_EQ(follower->Height(), 60);
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));

    target->Transform()->SetLocalPosition({50.0f, 30.0f, 0.0f});
    target->SetWidth(300);
    // Moving the target does not touch the follower until the next frame.
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
    loop.Step(kFrame);
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(50.0f, 30.0f, 0.0f));
    // The target now spans -100 to 200 across, so the follower runs from -90 to 190.
    EXPECT_EQ(follower->Width(), 280);

    // The left edge goes from -90 to -84 while the right stays at 190. The width drops by 6 and
    // the centre moves right by half of that, from 50 to 53. UpdateAnchors applies the edit
    // without waiting for a frame.
    follower->LeftAnchor().absolute += 6;
    follower->UpdateAnchors();
    EXPECT_EQ(follower->Width(), 274);
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(53.0f, 30.0f, 0.0f));

    follower->ResetAnchors();
    EXPECT_FALSE(follower->IsAnchored());
    target->Transform()->SetLocalPosition({-100.0f, 0.0f, 0.0f});
    loop.Step(kFrame);
    // Resetting keeps the last position; only the following stops.
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(53.0f, 30.0f, 0.0f));
}

TEST_F(UiWidget, AWidgetAnchoredToAPlainTransformSitsOnItsPosition) {
    Engine::GameObject* marker = MakeChild("Marker", nullptr, {40.0f, -12.0f, 0.0f});
    Widget* follower = MakeWidget("Follower", {}, 10, 10);
    follower->SetAnchor(marker->Transform());
    EXPECT_EQ(follower->Transform()->LocalPosition(), Vector3(40.0f, -12.0f, 0.0f));
    // The width would be zero here, so the minimum size applies.
    EXPECT_EQ(follower->Width(), 2);  // all four sides on one point
    // The cast gives the null pointer its Transform type. A null target removes the anchoring.
    follower->SetAnchor(static_cast<Engine::Transform*>(nullptr));
    EXPECT_FALSE(follower->IsAnchored());
}

TEST_F(UiWidget, PixelPerfectRoundsHalvesToEvenAndSpritesTakeTheirEvenSize) {
    auto atlas = std::make_shared<Engine::Widgets::Atlas>("UI");
    atlas->AddSprite({"button", 0, 0, 31, 20});
    auto* sprite = MakeChild("S", nullptr, {10.5f, -3.5f, 0.4f})->AddComponent<Engine::Widgets::Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("button");
    sprite->Transform()->SetLocalScale({1.4f, 2.5f, 3.0f});
    sprite->MakePixelPerfect();
    // Both halves go to the even neighbour: 10.5 to 10 and -3.5 to -4. Depth is rounded too, from
    // 0.4 to 0.
    EXPECT_EQ(sprite->Transform()->LocalPosition(), Vector3(10.0f, -4.0f, 0.0f));
    // The x and y scales are rounded the same way, 2.5 to 2, while the z scale of 3 becomes 1.
    EXPECT_EQ(sprite->Transform()->LocalScale(), Vector3(1.0f, 2.0f, 1.0f));
    // The sprite is 31 wide in the atlas and is taken up to the even 32; 20 is even already.
    EXPECT_EQ(sprite->Width(), 32);
    EXPECT_EQ(sprite->Height(), 20);
}

TEST_F(UiWidget, AWidgetRebindsToAnotherPanelOnlyWhenToldItsParentChanged) {
    auto* first = MakeChild("First")->AddComponent<Engine::Widgets::Panel>();
    auto* second = MakeChild("Second")->AddComponent<Engine::Widgets::Panel>();
    Widget* widget = MakeWidget("W", {}, 10, 10, first->Transform());
    EXPECT_EQ(widget->GetPanel(), first);
    widget->Transform()->SetParent(second->Transform(), true);
    // Reparenting the transform alone leaves the widget with its old panel. ParentHasChanged is
    // what moves it, and it must also leave the first panel's list so that it is not held by both.
    EXPECT_EQ(widget->GetPanel(), first);
    widget->ParentHasChanged();
    EXPECT_EQ(widget->GetPanel(), second);
    EXPECT_THAT(second->Widgets(), ::testing::ElementsAre(widget));
    EXPECT_TRUE(first->Widgets().empty());
}

TEST_F(UiWidget, AShaderSwapDrawsWithACopyThatKeepsTheQueue) {
    auto atlasMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Plain"));
    atlasMaterial->SetRenderQueue(3100);
    auto atlas = std::make_shared<Engine::Widgets::Atlas>("UI");
    atlas->SetMaterial(atlasMaterial);
    atlas->AddSprite({"icon", 0, 0, 8, 8});
    auto* sprite = MakeChild("S")->AddComponent<Engine::Widgets::Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("icon");
    EXPECT_EQ(sprite->GetMaterial(), atlasMaterial);

    auto tint = Engine::Shader::Find("Sprites/Tint");
    sprite->SetShader(tint);
    std::shared_ptr<Engine::Material> swapped = sprite->GetMaterial();
    ASSERT_NE(swapped, atlasMaterial);
    EXPECT_EQ(swapped->GetShader(), tint);
    EXPECT_EQ(swapped->RenderQueue(), 3100);
    // Asking again returns the same copy, not a new one for each call.
    EXPECT_EQ(sprite->GetMaterial(), swapped);
    // The atlas material is shared, so the swap must not change its shader.
    EXPECT_EQ(atlasMaterial->GetShader()->Name(), "Sprites/Plain");
    sprite->SetShader(nullptr);
    EXPECT_EQ(sprite->GetMaterial(), atlasMaterial);
}

TEST_F(UiWidget, AlphaAndColourTweensDriveWidgetsAndPanels) {
    Widget* faded = MakeWidget("Faded", {}, 10, 10);
    Widget* tinted = MakeWidget("Tinted", {}, 10, 10);
    auto* panel = MakeChild("P")->AddComponent<Engine::Widgets::Panel>();
    // The same call works on a widget and on a panel, depending on what the object carries.
    Engine::AlphaTween::Begin(faded->GameObject(), 0.1f, 0.0f);
    Engine::AlphaTween::Begin(panel->GameObject(), 0.1f, 0.25f);
    Engine::ColorTween::Begin(tinted->GameObject(), 0.1f, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    loop.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(faded->Alpha(), 0.0f);
    EXPECT_EQ(tinted->Color(), Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.25f);
}

}  // namespace
