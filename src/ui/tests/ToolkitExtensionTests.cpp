/*
 * Runs the UI toolkit's scroll, paging, clipping, grid, tween and group components inside a small
 * live scene and checks their visible results. A common fixture builds widgets and a clipped
 * scroll view, and derived fixtures add pages, dots or curved labels on top of it. Tests arrange
 * objects, then either step the engine loop, replay a scripted drag or call the component
 * directly, and read back positions, colours, geometry, materials or the log. Several hosts are
 * kept inactive while their components are set up, so that activation finds the settings complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/text/CultureInfo.h"
#include "ui/toolkit/GUIPageIndicator.h"
#include "ui/toolkit/ScrollPanelRendererClipper.h"
#include "ui/toolkit/ScrollViewHelpers.h"
#include "ui/toolkit/UISettableCenterScrollOnObject.h"
#include "ui/toolkit/WidgetExtensions.h"
#include "ui/toolkit/WidgetGroups.h"
#include "ui/widgets/UITEZRAWrapContent.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Widgets::Movement;
using Engine::Widgets::Widget;
using namespace Toolkit;

// Base for the scene tests. Objects made here stay in the scene until the test ends or removes
// them, so tests that loop over cases must keep earlier objects from interfering.
class ToolkitTests : public UiTests::UiTest {
protected:
    Widget* MakeWidget(const std::string& name, int32_t width, int32_t height, Engine::Transform* parent = nullptr,
                       Vector3 position = {}) {
        Widget* widget = MakeChild(name, parent, position)->AddComponent<Widget>();
        widget->SetDimensions(width, height);
        return widget;
    }
    // A horizontal view clipping 300 × 100 at the root's origin.
    Engine::Widgets::ScrollView* MakeView(Movement movement = Movement::Horizontal) {
        Engine::GameObject* object = MakeChild("View");
        // The panel is kept in a member so tests can read its clip region and offset. Each call
        // overwrites it, so after a second view it refers to the newest one.
        panel = object->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, 300.0f, 100.0f});
        auto* view = object->AddComponent<Engine::Widgets::ScrollView>();
        view->SetMovement(movement);
        return view;
    }
    Engine::Widgets::Panel* panel = nullptr;
};

// `pages` follows the order of the given positions, so an index into it equals the page's sibling
// index. `centered` logs each centring, and its last entry is the current page.
class CenteringTests : public ToolkitTests {
protected:
    // Pages 300 apart under a content root that centres on the root's origin,
    // instantly; each page takes drags for the view.
    UISettableCenterScrollOnObject* MakePages(std::vector<float> xs, bool wraps = false, float threshold = 0.0f) {
        view = MakeView();
        Engine::GameObject* content = MakeChild("Content", view->Transform());
        // Held inactive until the pages and all settings are in place. Activated earlier, the
        // centring component could start without its reference object or threshold.
        content->SetActive(false);
        for (size_t i = 0; i < xs.size(); ++i) {
            Widget* page =
                MakeButton<Widget>("Page" + std::to_string(i), {xs[i], 0.0f, 0.0f}, 300, 100, content->Transform());
            page->GameObject()->AddComponent<Engine::Widgets::DragScrollView>();
            // Entries are appended and nothing is cleared here, so a test that builds pages
            // repeatedly has to empty the vector first.
            pages.push_back(page->GameObject());
        }
        if (wraps) content->AddComponent<Widgets::UITEZRAWrapContent>()->SetItemSize(300);
        auto* center = content->AddComponent<UISettableCenterScrollOnObject>();
        center->SetObjectToCenterOn(MakeChild("Reference")->Transform());
        center->SetInstant(true);
        center->SetNextPageThreshold(threshold);
        // The parameter hides the member of the same name, hence the explicit `this->`.
        center->onCenter = [this](Engine::GameObject* centered) { this->centered.push_back(centered); };
        content->SetActive(true);
        return center;
    }
    void Swipe(float dx) {
        // Drags from the origin in eight steps and runs one frame past the drag's end, so the
        // release has been handled before the caller checks. A negative `dx` pulls the content
        // left, towards later pages.
        RunUntil(input.Drag(Engine::ScriptedInput::NextFrame(), ScreenOf({0, 0}), ScreenOf({dx, 0}), 8, 0) + 1);
    }
    Engine::Widgets::ScrollView* view = nullptr;
    std::vector<Engine::GameObject*> pages;
    std::vector<Engine::GameObject*> centered;
};

TEST_F(CenteringTests, EqualDistancesPickTheEarlierChildAndInactiveChildrenAreSkipped) {
    // The third page is nearest, 20 from the reference, and would win if inactive children
    // counted. The other two tie at a distance of 100, and the lower index takes it.
    UISettableCenterScrollOnObject* center = MakePages({100.0f, -100.0f, 20.0f});
    pages[2]->SetActive(false);
    loop.Step(kFrame);
    ASSERT_FALSE(centered.empty());
    EXPECT_EQ(centered.back(), pages[0]);
    EXPECT_TRUE(center->IsCentered());
    // Instant: the panel moved so that the page sits on the reference.
    UiTests::ExpectNear(root->Transform()->InverseTransformPoint(pages[0]->Transform()->Position()), Vector3());
}

TEST_F(CenteringTests, ASwipeBeyondTheThresholdMovesOnePageAndStopsAtTheEndsWithoutWrapContent) {
    struct Case {
        bool wraps;
        float swipe;
        int expected;
    };
    // With wrap content the third page sits at -300 after the wrap root's first pass.
    const Case cases[] = {{false, 120.0f, 0}, {true, 120.0f, 2}, {false, -120.0f, 1}};
    for (const Case& c : cases) {
        pages.clear();
        centered.clear();
        MakePages({0.0f, 300.0f, 600.0f}, c.wraps, 50.0f);
        loop.Step(kFrame);
        ASSERT_EQ(centered.back(), pages[0]);
        Swipe(c.swipe);
        EXPECT_EQ(centered.back(), pages[static_cast<size_t>(c.expected)]) << c.wraps << " " << c.swipe;
        // Switches the finished case's view off, so its pages don't take the next case's drag,
        // which starts at the same point.
        view->GameObject()->SetActive(false);
    }
}

TEST_F(CenteringTests, ASwipeThatBringsAnotherChildNearestIsNoPageSwipe) {
    MakePages({0.0f, 300.0f, 600.0f}, false, 50.0f);
    loop.Step(kFrame);
    // After −330 the pages sit at −330, −30 and 270. The second is nearest without any paging, so
    // the threshold rule must not add another step.
    Swipe(-330.0f);
    // Paging from the second page would go on to the third; the nearest child wins.
    EXPECT_EQ(centered.back(), pages[1]);
}

TEST_F(CenteringTests, WithoutAScrollViewItWarnsAndDisablesItself) {
    Engine::GameObject* content = MakeChild("Content");
    auto* center = content->AddComponent<UISettableCenterScrollOnObject>();
    loop.Step(kFrame);
    EXPECT_FALSE(center->Enabled());
    // The message is matched in two pieces, so whatever stands between them is not pinned by this
    // test.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "UISettableCenterScrollOnObject requires "));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ScrollView on a parent object in order to work"));
}

// Builds a scroll view with pages 300 apart, a grid for the dots and a dot template.
// `centerOnChild` sits on the pages' parent, which is how the indicator can tie a page to a
// sibling index.
class PageIndicatorTests : public ToolkitTests {
protected:
    // The dots' grid and the indicator sit under `screen` (the root when null).
    GUIPageIndicator* MakeIndicator(int32_t pageCount, Engine::Transform* screen = nullptr) {
        Engine::Widgets::ScrollView* view = MakeView();
        Engine::GameObject* content = MakeChild("Content", view->Transform());
        for (int32_t i = 0; i < pageCount; ++i) MakeWidget("Page", 300, 100, content->Transform(), {i * 300.0f, 0, 0});
        centerOnChild = content->AddComponent<Engine::Widgets::CenterOnChild>();
        Engine::GameObject* dotTemplate = Make("Dot");
        // The template is inactive, so it does not itself appear as a dot; the indicator's own
        // dots come on top of it.
        dotTemplate->SetActive(false);
        Engine::GameObject* icon = Make("Icon");
        icon->Transform()->SetParent(dotTemplate->Transform(), false);
        // An icon alone is enough for a dot here; the two other parts are null.
        dotTemplate->AddComponent<GUIPageIndicatorDot>()->SetParts(icon, nullptr, nullptr);
        grid = MakeChild("Dots", screen)->AddComponent<Engine::Widgets::Grid>();
        auto* indicator = MakeChild("Indicator", screen)->AddComponent<GUIPageIndicator>();
        indicator->SetParts(dotTemplate->GetComponent<GUIPageIndicatorDot>(), grid, centerOnChild);
        return indicator;
    }
    Engine::Widgets::CenterOnChild* centerOnChild = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
};

TEST_F(PageIndicatorTests, OnePageMakesNoDots) {
    GUIPageIndicator* indicator = MakeIndicator(1);
    // A single page gives nothing to choose between, so both the list and the grid stay empty even
    // though the setup is complete.
    indicator->Init(nullptr, 1, 0);
    EXPECT_TRUE(indicator->Dots().empty());
    EXPECT_EQ(grid->Transform()->ChildCount(), 0);
}

TEST_F(PageIndicatorTests, TheCentredChildsSiblingIndexBecomesTheCurrentPage) {
    GUIPageIndicator* indicator = MakeIndicator(3);
    // The last argument is the starting page, so the second dot is lit without any page change.
    indicator->Init(nullptr, 3, 1);
    ASSERT_EQ(indicator->Dots().size(), 3u);
    EXPECT_EQ(grid->Transform()->ChildCount(), 3);
    EXPECT_TRUE(indicator->Dots()[1]->IsShownActive());
    EXPECT_FALSE(indicator->Dots()[0]->IsShownActive());
    // Subscribed after Init, so the list holds changes made by GotoPage and not the starting page.
    std::vector<int32_t> changes;
    Runtime::Connection connection =
        indicator->OnPageChanged().Subscribe([&](int32_t page) { changes.push_back(page); });
    indicator->GotoPage(2);
    EXPECT_EQ(indicator->CurrentIndex(), 2);
    EXPECT_TRUE(indicator->Dots()[2]->IsShownActive());
    EXPECT_FALSE(indicator->Dots()[1]->IsShownActive());
    // Going to the page that is already current raises no second event, so `changes` keeps a
    // single entry.
    indicator->GotoPage(2);
    EXPECT_EQ(changes, std::vector<int32_t>{2});
    indicator->Clear();
    EXPECT_TRUE(indicator->Dots().empty());
}

TEST_F(PageIndicatorTests, DestroyingTheScreenTakesTheDotsDownQuietlyAndDestroyingTheIndicatorAloneRemovesThem) {
    Engine::GameObject* screen = MakeChild("Screen");
    GUIPageIndicator* indicator = MakeIndicator(3, screen->Transform());
    indicator->Init(nullptr, 3, 0);
    ASSERT_EQ(grid->Transform()->ChildCount(), 3);
    // A Ref turns false once its object is destroyed, so it can be tested after the destruction,
    // when a raw pointer would dangle.
    Engine::Ref<Engine::GameObject> firstDot(indicator->Dots()[0]->GameObject());

    // Grid and indicator both sit under the screen and go down together. The indicator's cleanup
    // must cope with a grid that is being destroyed too, without logging an error.
    Engine::Object::DestroyImmediate(screen);
    EXPECT_FALSE(firstDot);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    // With the screen still there, the indicator's own end takes its dots off the grid.
    indicator = MakeIndicator(2);
    indicator->Init(nullptr, 2, 0);
    Engine::Ref<Engine::GameObject> dot(indicator->Dots()[1]->GameObject());
    // This destroys the component alone, not its game object or the grid. The dots leave the grid
    // at once, so its child count is already 0, while the dot objects themselves are gone after
    // the next frame.
    Engine::Object::DestroyImmediate(indicator);
    EXPECT_EQ(grid->Transform()->ChildCount(), 0);
    loop.Step(kFrame);
    EXPECT_FALSE(dot);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(ToolkitTests, ThePivotInitializerTakesTheFittingPivotUpToTheViewsLength) {
    struct Case {
        int32_t children;
        Engine::Widgets::Pivot pivot;
    };
    // With cells 100 wide in a view 300 long, three cells come to exactly 300 and still count as
    // fitting, so they are centred. Four come to 400 and start from the left.
    for (const Case& c : {Case{3, Engine::Widgets::Pivot::Center}, Case{4, Engine::Widgets::Pivot::Left}}) {
        Engine::Widgets::ScrollView* view = MakeView();
        auto* grid = MakeChild("Grid", view->Transform())->AddComponent<Engine::Widgets::Grid>();
        grid->SetCellWidth(100.0f);
        for (int32_t i = 0; i < c.children; ++i) MakeChild("Cell", grid->Transform());
        auto* pivot = MakeChild("Pivot")->AddComponent<UIScrollViewPivotInitializer>();
        pivot->SetParts(view, grid);
        // Must follow SetParts: the pivot is checked straight after this call with no frame in
        // between, so the initializer has to know view and grid already.
        grid->Reposition();
        EXPECT_EQ(view->ContentPivot(), c.pivot) << c.children;
    }
}

TEST_F(ToolkitTests, PixelPerfectTexturesRoundUpToEvenUnlessTiledOrSlicedWithABorder) {
    auto* texture = MakeChild("Texture")->AddComponent<Engine::Widgets::Texture>();
    texture->SetDimensions(10, 10);
    texture->SetMainTexture(std::make_shared<Engine::Texture2D>(255, 128));
    // The size comes from the texture, with odd lengths raised by one: 255 becomes 256, while 128
    // is even and stays.
    PanewareCustomExtensions::MakePixelPerfectLocal(*texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128);
    // Back to 10 × 10, a size the texture would not produce, so that an untouched width can be
    // told from a recomputed one.
    texture->SetDimensions(10, 10);
    texture->SetType(Engine::Widgets::SpriteType::Sliced);
    texture->SetBorder({2, 2, 2, 2});
    PanewareCustomExtensions::MakePixelPerfectLocal(*texture);
    EXPECT_EQ(texture->Width(), 10);
}

TEST_F(ToolkitTests, TheClipperSwapsWhitelistedShadersKeepingQueueAndColourAndFeedsTheViewportRectangle) {
    Engine::Widgets::ScrollView* view = MakeView();
    // The numbers are picked to give a tenth of the clip region on both axes, 30 of 300 and 10 of
    // 100, which the last checks rely on.
    panel->SetClipSoftness({30.0f, 10.0f});
    Engine::GameObject* holder = MakeChild("Effects", view->Transform());
    // The renderer's materials and the clipping shader have to be set before the clipper becomes
    // active, as the swap is checked right after activation, before any frame.
    holder->SetActive(false);
    auto whitelisted =
        std::make_shared<Engine::Material>(Engine::Shader::Find(ScrollPanelRendererClipper::WhitelistedShaderNames[3]));
    // Queue and colour are set to distinct values here, so the later checks show that they were
    // carried over to the swapped material instead of falling back to defaults.
    whitelisted->SetRenderQueue(3105);
    whitelisted->SetColor("_Color", Engine::Color(0.5f, 0.25f, 1.0f, 0.75f));
    auto other = std::make_shared<Engine::Material>(Engine::Shader::Find("Particles/Additive"));
    auto* renderer = holder->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials({whitelisted, other});
    auto* clipper = holder->AddComponent<ScrollPanelRendererClipper>();
    auto clipping = std::make_shared<Engine::Shader>("Clipping");
    clipper->SetClippingShader(clipping);
    holder->SetActive(true);

    ASSERT_EQ(clipper->GetAllMaterials().size(), 2u);
    const std::shared_ptr<Engine::Material>& swapped = clipper->GetAllMaterials()[0];
    EXPECT_EQ(swapped->GetShader(), clipping);
    EXPECT_EQ(swapped->RenderQueue(), 3105);
    EXPECT_EQ(swapped->GetColor("_Color"), Engine::Color(0.5f, 0.25f, 1.0f, 0.75f));
    // The second material's shader is not on the list, so it keeps it and its place in the vector.
    EXPECT_EQ(clipper->GetAllMaterials()[1]->GetShader()->Name(), "Particles/Additive");

    // The rectangle is read after a frame has run, unlike the shader swap above.
    loop.Step(kFrame);
    Engine::Camera* camera = Engine::Camera::FindForLayer(Engine::LayerMask::kGuiLayer);
    ASSERT_NE(camera, nullptr);
    // Corner 0 is the lower left and corner 2 the upper right, so the rectangle's x and y hold the
    // low edge and z and w the high edge, in viewport coordinates.
    std::array<Vector3, 4> corners = panel->WorldCorners();
    Vector3 low = camera->WorldToViewportPoint(corners[0]);
    Vector3 high = camera->WorldToViewportPoint(corners[2]);
    Engine::Vector4 rect = swapped->GetVector("_RectCorners");
    EXPECT_NEAR(rect.x, low.x, 1e-5f);
    EXPECT_NEAR(rect.w, high.y, 1e-5f);
    // Shrunk by the softness's share of the clip region on each side: 30 of 300, 10 of 100.
    Engine::Vector4 soft = swapped->GetVector("_SoftClipRectCorners");
    EXPECT_NEAR(soft.x, rect.x + (rect.z - rect.x) * 0.1f, 1e-5f);
    EXPECT_NEAR(soft.z, rect.z - (rect.z - rect.x) * 0.1f, 1e-5f);
    EXPECT_NEAR(soft.y, rect.y + (rect.w - rect.y) * 0.1f, 1e-5f);
}

TEST_F(ToolkitTests, AClipperWithoutAScrollViewDisablesItselfWithItsError) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The component looks for its scroll view as soon as it is added to an active object, so it is
    // already disabled and the error logged without a loop step.
    auto* clipper = MakeChild("Loose")->AddComponent<ScrollPanelRendererClipper>();
    EXPECT_FALSE(clipper->Enabled());
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Exception, "No scroll view was found in the parents of the object Loose"));
}

TEST_F(ToolkitTests, GridAlignmentCentresTheLastLineAndScalesByTheChildCount) {
    struct Case {
        int32_t children;
        std::vector<float> scales;
        float shift;  // of the last line's first cell against the line above
        float scale;
    };
    // The row of five holds two cells in its last line, giving 0.5 × (3 − 2) × 100 = 50. Scales
    // are looked up by child count, the first entry standing for one child: six children take the
    // sixth entry, 0.5, while five find no entry in a list of four.
    const Case cases[] = {
        {7, {}, 100.0f, 1.0f},                       // one cell: 0.5 × (3 − 1) cell widths
        {5, {1.0f, 0.9f, 0.8f, 0.7f}, 50.0f, 1.0f},  // no scale entry for 5: scales stay
        {6, {1, 1, 1, 1, 1, 0.5f}, 0.0f, 0.5f},      // full lines: nothing moves
    };
    for (const Case& c : cases) {
        auto* grid = MakeChild("Grid")->AddComponent<Engine::Widgets::Grid>();
        grid->SetMaxPerLine(3);
        grid->SetCellWidth(100.0f);
        for (int32_t i = 0; i < c.children; ++i) MakeChild("Cell" + std::to_string(i), grid->Transform());
        auto* alignment = grid->GameObject()->AddComponent<UIGridAlignment>();
        alignment->SetScalePerChildCount(c.scales);
        alignment->SetGrid(grid);
        grid->Reposition();
        // Integer division gives the index of the last line's first cell: (7 − 1) / 3 × 3 = 6, and
        // 3 for both five and six children. Each case needs at least two lines, or the line above
        // would have a negative index.
        const int32_t lastLine = (c.children - 1) / 3 * 3;
        Engine::Transform* first = grid->Transform()->GetChild(lastLine);
        Engine::Transform* above = grid->Transform()->GetChild(lastLine - 3);
        EXPECT_FLOAT_EQ(first->LocalPosition().x - above->LocalPosition().x, c.shift) << c.children;
        EXPECT_EQ(first->LocalScale(), Vector3(c.scale, c.scale, 1.0f)) << c.children;
    }
}

TEST_F(ToolkitTests, TheDarkenerDarkensWidgetsAddedWhileAppliedAndOneRestoresTheRecordedColours) {
    Widget* first = MakeWidget("First", 10, 10);
    first->SetColor(Engine::Color(0.8f, 0.6f, 0.4f, 1.0f));
    Engine::GameObject* holder = MakeChild("Darkener");
    holder->SetActive(false);
    auto* darkener = holder->AddComponent<UIWidgetsDarkener>();
    darkener->SetTargetWidgets({first});
    holder->SetActive(true);
    // Multiplies red, green and blue but leaves alpha alone: 0.8, 0.6, 0.4 at 0.5 become 0.4, 0.3,
    // 0.2.
    darkener->ApplyDarkening(0.5f);
    EXPECT_EQ(first->Color(), Engine::Color(0.4f, 0.3f, 0.2f, 1.0f));
    Widget* second = MakeWidget("Second", 10, 10);
    second->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    // A widget that joins while darkening is applied is darkened at once with the current factor,
    // and its colour from before that is what gets recorded.
    darkener->AddWidgets({second});
    EXPECT_EQ(second->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The factor applies to the recorded colours, not the current ones. Multiplying the darkened
    // colour by 1 would leave both widgets dark.
    darkener->ApplyDarkening(1.0f);
    EXPECT_EQ(first->Color(), Engine::Color(0.8f, 0.6f, 0.4f, 1.0f));
    EXPECT_EQ(second->Color(), Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(ToolkitTests, CustomFrameCountsRepeatSpritesAndSkipMissingOnes) {
    auto atlas = std::make_shared<Engine::Widgets::Atlas>("Frames");
    for (const char* name : {"walk1", "walk2"}) {
        Engine::Widgets::AtlasSprite sprite;
        sprite.name = name;
        atlas->AddSprite(sprite);
    }
    Engine::GameObject* object = MakeChild("Animated");
    object->AddComponent<Engine::Widgets::Sprite>();
    auto* animation = object->AddComponent<Toolkit::SpriteAnimation>();
    animation->SetAtlas(atlas);
    animation->SetCustomFrameTimes(true);
    // Each entry is a sprite name and a repeat count, and the list's order is kept: three times
    // walk2, nothing for the name the atlas lacks, then walk1 once, four frames in all.
    animation->CustomFrames() = {{"walk2", 3}, {"missing", 2}, {"walk1", 1}};
    animation->RebuildSpriteList();
    EXPECT_EQ(animation->FrameNames(), (std::vector<std::string>{"walk2", "walk2", "walk2", "walk1"}));
    // Without custom times the list is taken from the atlas again, each sprite once; the custom
    // entries are still set but no longer count.
    animation->SetCustomFrameTimes(false);
    animation->RebuildSpriteList();
    EXPECT_EQ(animation->FrameNames(), (std::vector<std::string>{"walk1", "walk2"}));
}

TEST_F(ToolkitTests, AnUpwardSwipeReportsUnlessItDriftsSidewaysOrStaysShort) {
    struct Case {
        Vector2 to;
        int swipes;
    };
    // The second drag does rise by 40 but moves 120 sideways, so it is not upward; the third goes
    // straight up but is just 5 long.
    const Case cases[] = {{{0.0f, 80.0f}, 1}, {{120.0f, 40.0f}, 0}, {{0.0f, 5.0f}, 0}};
    for (const Case& c : cases) {
        Widget* area = MakeButton<Widget>("Swipe", {0, 0, 0}, 400, 400);
        auto* action = area->GameObject()->AddComponent<GUISwipeUpAction>();
        int swipes = 0;
        action->OnSwipeUp = [&swipes] { ++swipes; };
        RunUntil(input.Drag(Engine::ScriptedInput::NextFrame(), ScreenOf({0, 0}), ScreenOf(c.to), 6, 0) + 1);
        EXPECT_EQ(swipes, c.swipes) << c.to.x << "," << c.to.y;
        // The next case puts its area in the same place, so this one is switched off to keep it
        // from taking that drag.
        area->GameObject()->SetActive(false);
    }
}

// Puts a "#" before each number, so a label's text shows whether it went through the locale or was
// formatted directly.
class FakeLocale final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return "#" + std::to_string(number); }
    std::string CurrentLocale() override { return "en_US"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

TEST_F(ToolkitTests, DOTextCountsInTheLocalesFormatAndLeavesTheLabelAloneUntilItsFirstUpdate) {
    auto* label = MakeChild("Label")->AddComponent<Engine::Widgets::Label>();
    label->SetText("before");
    // Counts from 0 to 100 in 0.2 seconds. The final 200 is a fixed total shown after the slash,
    // itself written through the locale.
    Engine::Tweening::Tween tween =
        UILabelTweensExtensions::DOText(label, 0, 100, 0.2f, 0.0f, std::make_shared<FakeLocale>(), 200);
    EXPECT_EQ(label->Text(), "before");
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_NE(label->Text(), "before");
    EXPECT_TRUE(tween.IsActive());
    // Runs past the tween's duration: the text must end on exactly 100, and the finished tween
    // must report itself inactive.
    loop.RunFrames(20, kFrame);
    EXPECT_EQ(label->Text(), "#100/#200");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(ToolkitTests, DOColorWithACurveEndsAtTheTarget) {
    auto* label = MakeChild("Label")->AddComponent<Engine::Widgets::Label>();
    Engine::Tweening::Tween tween = UILabelTweensExtensions::DOColor(label, Engine::Color(0, 0, 0, 1), 0.1f,
                                                                     Engine::AnimationCurve::Linear(0, 0, 1, 1));
    // Ten frames cover the 0.1 seconds. The curve ends at 1, so the final colour is the target
    // itself and can be compared exactly.
    loop.RunFrames(10, kFrame);
    EXPECT_EQ(label->Color(), Engine::Color(0, 0, 0, 1));
}

class CurvedLabelTests : public ToolkitTests {
protected:
    UICurvedLabel* MakeCurved(Engine::AnimationCurve curve) {
        auto* label = MakeChild("Curved")->AddComponent<UICurvedLabel>();
        label->SetFont(font);
        label->SetOverflow(Engine::Widgets::Overflow::ResizeFreely);
        label->SetCurvature(std::move(curve));
        label->SetText("abcd");
        return label;
    }
    // Shared by curved and plain labels, so their geometry differs by the curve alone and can be
    // compared vertex by vertex.
    std::shared_ptr<Engine::Widgets::Font> font = std::make_shared<Engine::Widgets::Font>("Plain", 20);
};

TEST_F(CurvedLabelTests, AFlatCurveKeepsTheGlyphsAndARisingLineTiltsEveryGlyphByOneAngle) {
    auto* plain = MakeChild("Plain")->AddComponent<Engine::Widgets::Label>();
    plain->SetFont(font);
    plain->SetOverflow(Engine::Widgets::Overflow::ResizeFreely);
    plain->SetText("abcd");
    // A curve that is 0 throughout must leave each vertex exactly where a plain label puts it,
    // hence the equality without tolerance.
    EXPECT_EQ(MakeCurved(Engine::AnimationCurve::Linear(0, 0, 1, 0))->Geometry(), plain->Geometry());

    const std::vector<Vector3>& bent = MakeCurved(Engine::AnimationCurve::Linear(0, 0, 1, 1))->Geometry();
    // Four characters with four vertices each; the loop below steps through them one quad at a
    // time.
    ASSERT_EQ(bent.size(), 16u);
    for (size_t quad = 0; quad < 16; quad += 4) {
        // The bottom edge runs from the bottom-left to the bottom-right vertex.
        Vector3 edge = bent[quad + 3] - bent[quad];
        // The curve rises by 1 over a length of 1, a slope of 45 degrees. The factor turns radians
        // into degrees.
        EXPECT_NEAR(std::atan2(edge.y, edge.x) * 57.29578f, 45.0f, 1e-3f) << quad;
    }
    // Tilting each glyph in place would satisfy the loop above; this shows that later glyphs are
    // also lifted along the line.
    EXPECT_GT(bent[12].y, bent[0].y);

    // A new curve bends the same text again.
    UICurvedLabel* label = MakeCurved(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    // Makes sure that the text is bent first; otherwise the equality after the flat curve would
    // prove nothing.
    ASSERT_NE(label->Geometry(), plain->Geometry());
    // The new curve has to work from the unbent glyphs. Applied on top of the bent ones, a flat
    // curve would leave the old tilt in place.
    label->SetCurvature(Engine::AnimationCurve::Linear(0, 0, 1, 0));
    EXPECT_EQ(label->Geometry(), plain->Geometry());
}

class GroupTests : public ToolkitTests {};

TEST_F(GroupTests, TheGroupAlphaScalesRecordedAlphasOnceAndOnlyOnFramesItChanges) {
    Engine::GameObject* group = MakeChild("Group");
    Widget* widget = MakeWidget("Recorded", 10, 10, group->Transform());
    widget->SetAlpha(0.8f);
    auto* fade = group->AddComponent<AnimatedAlphaRecursive>();
    // The widget's own alpha of 0.8 is recorded and scaled: 0.8 × 0.5 = 0.4.
    fade->alpha = 0.5f;
    loop.Step(kFrame);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.4f);
    // Added after the group has recorded its widgets, so it stays at full alpha even when the
    // group's value changes below.
    Widget* late = MakeWidget("Late", 10, 10, group->Transform());
    // Taken here to show that three frames with an unchanged group alpha write nothing, while the
    // one change after them adds a single write.
    const int32_t writes = fade->WriteCount();
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(fade->WriteCount(), writes);
    fade->alpha = 0.25f;
    loop.Step(kFrame);
    // Scaled from the recorded alpha: 0.8 × 0.25 = 0.2. Scaling the current 0.4 would give 0.1 and
    // fade further with each change.
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(late->Alpha(), 1.0f);
    EXPECT_EQ(fade->WriteCount(), writes + 1);
}

TEST_F(GroupTests, PanelClipAndSizeTweens) {
    Engine::Widgets::ScrollView* view = MakeView();
    (void)view;
    // With a duration of 0 the target size is applied inside the call and the tween is left
    // disabled, without a frame being run.
    TweenPanelSize* tween = TweenPanelSize::Begin(panel, 0.0f, {50.0f, 40.0f});
    EXPECT_EQ(panel->BaseClipRegion(), Engine::Vector4(0.0f, 0.0f, 50.0f, 40.0f));
    EXPECT_FALSE(tween->Enabled());

    TweenPanelSize::Begin(panel, 0.1f, {150.0f, 140.0f});
    loop.RunFrames(10, kFrame);
    EXPECT_NEAR(panel->BaseClipRegion().z, 150.0f, 1e-3f);
    EXPECT_NEAR(panel->BaseClipRegion().w, 140.0f, 1e-3f);

    auto* clip = panel->GameObject()->AddComponent<AnimatedPanelClip>();
    clip->ClipX = 0.0f;
    clip->ClipY = 0.5f;
    loop.Step(kFrame);
    // The offset is the hidden share of the panel's size, negated: −(1 − 0) × 150 = −150 and −(1 −
    // 0.5) × 140 = −70. It uses the size left by the tween above, so the order of the two parts
    // matters.
    EXPECT_NEAR(panel->ClipOffset().x, -150.0f, 1e-3f);
    EXPECT_NEAR(panel->ClipOffset().y, -70.0f, 1e-3f);
}

TEST_F(GroupTests, AColourGroupColoursActiveWidgetsOnly) {
    Engine::GameObject* group = MakeChild("Group");
    Widget* shown = MakeWidget("Shown", 10, 10, group->Transform());
    Widget* hidden = MakeWidget("Hidden", 10, 10, group->Transform());
    // Hidden before the group component is added and refreshed, so it should keep its white
    // colour.
    hidden->GameObject()->SetActive(false);
    auto* colour = group->AddComponent<AnimatedColorRecursive>();
    colour->color = Engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    // Applies the colour at once, with no frame needed. Alpha is part of it, so the shown widget
    // takes 0.4 as well.
    colour->Refresh();
    EXPECT_EQ(shown->Color(), colour->color);
    EXPECT_EQ(hidden->Color(), Engine::Color::White());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
