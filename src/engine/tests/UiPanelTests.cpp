/*
 * Checks how panels group their widgets into draw calls, number render queues, clip, constrain and
 * trigger rebuilds. The fixture provides two atlases with a material each, so a test decides by
 * atlas and depth which sprites can share a draw call. Panels and sprites are created under the
 * root, which carries a panel of its own. Queues, depths and visibility are read right after a
 * change without running a frame; only the rebuild test steps the loop, because rebuilding belongs
 * to the draw pass.
 */
#include <memory>
#include <optional>

#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using Engine::Widgets::Clipping;
using Engine::Widgets::Panel;
using Engine::Widgets::RenderQueueMode;
using Engine::Widgets::Sprite;
using ::testing::ElementsAre;

namespace {

// The materials are separate objects with separate shaders, so sprites of atlasA and atlasB cannot
// be drawn in one call.
class UiPanel : public UiTest {
protected:
    UiPanel() {
        first = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/First"));
        second = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Second"));
        atlasA = MakeAtlas("A", first);
        atlasB = MakeAtlas("B", second);
    }

    static std::shared_ptr<Engine::Widgets::Atlas> MakeAtlas(const std::string& name,
                                                             std::shared_ptr<Engine::Material> material) {
        auto atlas = std::make_shared<Engine::Widgets::Atlas>(name);
        atlas->SetMaterial(std::move(material));
        // A sprite refers to its image by name, so this must match the "dot" that MakeSprite sets.
        atlas->AddSprite({"dot", 0, 0, 4, 4});
        return atlas;
    }

    // Without a parent the panel hangs under the root, whose own panel then becomes its parent
    // panel.
    Panel* MakePanel(const std::string& name, Engine::Transform* parent = nullptr, int32_t depth = 0) {
        auto* panel = MakeChild(name, parent)->AddComponent<Panel>();
        panel->SetDepth(depth);
        return panel;
    }

    Sprite* MakeSprite(const std::string& name, Engine::Transform* parent,
                       const std::shared_ptr<Engine::Widgets::Atlas>& atlas, int32_t depth, Vector3 position = {}) {
        auto* sprite = MakeChild(name, parent, position)->AddComponent<Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("dot");
        sprite->SetDepth(depth);
        return sprite;
    }

    std::shared_ptr<Engine::Material> first;
    std::shared_ptr<Engine::Material> second;
    std::shared_ptr<Engine::Widgets::Atlas> atlasA;
    std::shared_ptr<Engine::Widgets::Atlas> atlasB;
};

// Depth order decides the grouping: a0 and a1 share queue 3000, b2 takes 3001, and a3 needs 3002
// although its material is that of a0, because b2 is drawn between them.
TEST_F(UiPanel, NeighboursOfOneMaterialShareADrawCallAndPanelsNumberTheirQueuesByMode) {
    Panel* automatic = MakePanel("Automatic", nullptr, 1);
    Sprite* a0 = MakeSprite("a0", automatic->Transform(), atlasA, 0);
    Sprite* a1 = MakeSprite("a1", automatic->Transform(), atlasA, 1);
    Sprite* b2 = MakeSprite("b2", automatic->Transform(), atlasB, 2);
    Sprite* a3 = MakeSprite("a3", automatic->Transform(), atlasA, 3);
    Panel* explicitPanel = MakePanel("Explicit", nullptr, 2);
    explicitPanel->SetRenderQueue(RenderQueueMode::Explicit);
    explicitPanel->SetStartingRenderQueue(3001);
    Sprite* e0 = MakeSprite("e0", explicitPanel->Transform(), atlasA, 0);
    Sprite* e1 = MakeSprite("e1", explicitPanel->Transform(), atlasB, 1);
    Panel* later = MakePanel("Later", nullptr, 3);
    Sprite* l0 = MakeSprite("l0", later->Transform(), atlasB, 0);
    Panel* startAt = MakePanel("StartAt", nullptr, 4);
    startAt->SetRenderQueue(RenderQueueMode::StartAt);
    startAt->SetStartingRenderQueue(4000);
    Sprite* s0 = MakeSprite("s0", startAt->Transform(), atlasA, 0);
    Sprite* s1 = MakeSprite("s1", startAt->Transform(), atlasB, 1);

    // The root's own panel (depth 0) draws nothing.
    EXPECT_EQ(automatic->DrawCalls().size(), 3u);
    EXPECT_EQ(a0->RenderQueue(), 3000);
    EXPECT_EQ(a1->RenderQueue(), 3000);
    EXPECT_EQ(b2->RenderQueue(), 3001);
    EXPECT_EQ(a3->RenderQueue(), 3002);
    EXPECT_EQ(automatic->StartingRenderQueue(), 3000);
    // Explicit gives every draw call of the panel the same queue, so e0 and e1 both get 3001.
    EXPECT_EQ(e0->RenderQueue(), 3001);
    EXPECT_EQ(e1->RenderQueue(), 3001);
    // Automatic numbering goes on after the three queues of the first automatic panel; the
    // explicit panel between them uses none up.
    EXPECT_EQ(l0->RenderQueue(), 3003);
    EXPECT_EQ(s0->RenderQueue(), 4000);
    // StartAt counts up from its own start, one queue per draw call.
    EXPECT_EQ(s1->RenderQueue(), 4001);

    // At depth -1 a3 is sorted next to a0 and a1, so the three share queue 3000 and only b2 needs
    // a second call.
    a3->SetDepth(-1);
    EXPECT_EQ(a3->RenderQueue(), 3000);
    EXPECT_EQ(b2->RenderQueue(), 3001);
    EXPECT_EQ(automatic->DrawCalls().size(), 2u);
    b2->SetEnabled(false);
    // A disabled widget belongs to no draw call and reports -1.
    EXPECT_EQ(b2->RenderQueue(), -1);
    EXPECT_EQ(automatic->DrawCalls().size(), 1u);
}

TEST_F(UiPanel, ADepthAndRenderQueueOffsetOverAPanelTreeMovesItsChildPanelsToo) {
    Engine::GameObject* popup = MakeChild("Popup");
    Panel* outer = popup->AddComponent<Panel>();
    outer->SetDepth(10);
    outer->SetRenderQueue(RenderQueueMode::StartAt);
    outer->SetStartingRenderQueue(3100);
    Panel* inner = MakePanel("Inner", popup->Transform(), 11);
    inner->SetRenderQueue(RenderQueueMode::StartAt);
    inner->SetStartingRenderQueue(3200);
    Panel* hidden = MakePanel("Hidden", popup->Transform(), 12);
    hidden->GameObject()->SetActive(false);
    Sprite* outerSprite = MakeSprite("o", outer->Transform(), atlasA, 0);
    Sprite* innerSprite = MakeSprite("i", inner->Transform(), atlasB, 0);
    ASSERT_EQ(outerSprite->RenderQueue(), 3100);
    ASSERT_EQ(innerSprite->RenderQueue(), 3200);

    // The search includes the popup's own panel but skips inactive objects, which is why hidden
    // keeps its depth of 12.
    for (Panel* panel : popup->GetComponentsInChildren<Panel>()) {
        panel->SetDepth(panel->Depth() + 10);
        panel->SetStartingRenderQueue(panel->StartingRenderQueue() + 10);
    }
    EXPECT_EQ(outer->Depth(), 20);
    EXPECT_EQ(inner->Depth(), 21);
    EXPECT_EQ(hidden->Depth(), 12);
    EXPECT_EQ(outerSprite->RenderQueue(), 3110);
    EXPECT_EQ(innerSprite->RenderQueue(), 3210);
    // Raycast depth ranks the panel before the widget: 21 * 1000, with the sprite's own depth
    // being 0.
    EXPECT_EQ(innerSprite->RaycastDepth(), 21000);
}

TEST_F(UiPanel, TheClipRegionMovesByItsOffsetAndHidesWhatLiesOutside) {
    Panel* panel = MakePanel("Clip");
    panel->Transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    panel->SetClipping(Clipping::SoftClip);
    // The region is given as centre x, centre y, width and height.
    panel->SetBaseClipRegion({0.0f, 10.0f, 200.0f, 100.0f});
    int32_t moves = 0;
    panel->SetOnClipMove([&moves](Panel&) { ++moves; });
    panel->SetClipOffset({50.0f, 0.0f});
    // Setting the same offset again is no move, so the callback does not run a second time.
    panel->SetClipOffset({50.0f, 0.0f});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(panel->FinalClipRegion(), Vector4(50.0f, 10.0f, 200.0f, 100.0f));
    EXPECT_EQ(panel->GetViewSize(), Vector2(200.0f, 100.0f));
    std::array<Vector3, 4> corners = panel->WorldCorners();
    // The panel stands at x 100 and the region's centre at 50, so the centre is at 150 in the
    // root's space. Half of 200 by 100 to each side gives 50 to 250 and -40 to 60.
    ExpectNear(root->Transform()->InverseTransformPoint(corners[0]), {50.0f, -40.0f, 0.0f});
    ExpectNear(root->Transform()->InverseTransformPoint(corners[2]), {250.0f, 60.0f, 0.0f});

    Sprite* inside = MakeSprite("in", panel->Transform(), atlasA, 0, {140.0f, 10.0f, 0.0f});
    // In the panel's space the region runs from x -50 to 150. This centre is 2 units outside, but
    // the sprite's rectangle still reaches in, and that is enough to be visible.
    Sprite* touching = MakeSprite("edge", panel->Transform(), atlasA, 0, {-52.0f, 10.0f, 0.0f});
    Sprite* outside = MakeSprite("out", panel->Transform(), atlasA, 0, {200.0f, 10.0f, 0.0f});
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_TRUE(touching->IsVisible());
    EXPECT_FALSE(outside->IsVisible());
    // This overload tests a single world point, without regard to a widget's size.
    EXPECT_FALSE(panel->IsVisible(outside->Transform()->Position()));
    EXPECT_TRUE(panel->IsVisible(inside->Transform()->Position()));
}

TEST_F(UiPanel, TheConstrainOffsetKeepsABoxInsideTheRegionLessItsSoftness) {
    Panel* panel = MakePanel("Clip");
    panel->SetClipping(Clipping::SoftClip);
    panel->SetBaseClipRegion({0.0f, 0.0f, 200.0f, 100.0f});
    panel->SetClipSoftness({10.0f, 5.0f});
    EXPECT_EQ(panel->CalculateConstrainOffset({-50.0f, -20.0f}, {50.0f, 20.0f}), Vector3::Zero());
    // Softness narrows the region on each side, to -90..90 by -45..45. The box's left edge at -150
    // must move by 60 to reach -90.
    EXPECT_EQ(panel->CalculateConstrainOffset({-150.0f, -20.0f}, {-50.0f, 20.0f}), Vector3(60.0f, 0.0f, 0.0f));
    // Larger than the region: it may move as long as it covers the region.
    EXPECT_EQ(panel->CalculateConstrainOffset({-100.0f, -300.0f}, {100.0f, 100.0f}), Vector3::Zero());
    // The box is taller than the region but starts at y 0, leaving -45..0 uncovered, so it is
    // moved down by 45. In x it covers -90..90 already.
    EXPECT_EQ(panel->CalculateConstrainOffset({-100.0f, 0.0f}, {100.0f, 400.0f}), Vector3(0.0f, -45.0f, 0.0f));
}

TEST_F(UiPanel, APanelWithoutClippingCoversTheViewOfItsCamera) {
    Panel* panel = MakePanel("Open");
    std::array<Vector3, 4> corners = panel->WorldCorners();
    ExpectNear(root->Transform()->InverseTransformPoint(corners[0]), {-640.0f, -360.0f, 0.0f});
    ExpectNear(root->Transform()->InverseTransformPoint(corners[2]), {640.0f, 360.0f, 0.0f});
    EXPECT_EQ(panel->GetViewSize(), Vector2(1280.0f, 720.0f));
    Sprite* far = MakeSprite("far", panel->Transform(), atlasA, 0, {5000.0f, 0.0f, 0.0f});
    // Without clipping nothing is hidden by position, not even at x 5000 in a view that ends at
    // 640, unless the widget asks for it.
    EXPECT_TRUE(far->IsVisible());
    far->SetHideIfOffScreen(true);
    EXPECT_FALSE(far->IsVisible());
}

TEST_F(UiPanel, TheDrawPassRebuildsChangedWidgetsOnceAFrame) {
    Panel* panel = MakePanel("P");
    Sprite* sprite = MakeSprite("s", panel->Transform(), atlasA, 0);
    loop.Step(kFrame);
    EXPECT_FALSE(sprite->IsChanged());
    int32_t rebuilt = sprite->RebuildCount();
    // Two changes before one draw pass cost one rebuild, and the idle frame after it costs none.
    sprite->SetColor(Engine::Color::Red());
    sprite->SetAlpha(0.5f);
    EXPECT_TRUE(sprite->IsChanged());
    loop.Step(kFrame);
    EXPECT_EQ(sprite->RebuildCount(), rebuilt + 1);
    loop.Step(kFrame);
    EXPECT_EQ(sprite->RebuildCount(), rebuilt + 1);
}

// Find begins at the given transform itself, so a panel finds itself; ParentPanel begins one level
// above.
TEST_F(UiPanel, FindAnswersTheNearestPanelAtOrAbove) {
    Panel* outer = MakePanel("Outer");
    Panel* inner = MakePanel("Inner", outer->Transform());
    Engine::GameObject* leaf = MakeChild("Leaf", inner->Transform());
    EXPECT_EQ(Panel::Find(leaf->Transform()), inner);
    EXPECT_EQ(Panel::Find(inner->Transform()), inner);
    EXPECT_EQ(inner->ParentPanel(), outer);
    EXPECT_EQ(outer->ParentPanel(), root->GetComponent<Panel>());
}

}  // namespace
