/*
 * Checks the helpers that fit the UI to a screen's shape: the canvas scaler handler, the texture
 * adapter, the edge offsets and the safe-area rectangles. Where the screen matters, a test first
 * writes a resolution, and mostly a safe area, into the global screen state, then creates or
 * activates the component and reads the values it changed. No frames are run, so these results
 * must be in place as soon as the component has started or the helper has returned. The fixture
 * restores a full 1920 by 1080 screen afterwards because that state outlives a test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/UISceneComponents.h"
#include "ui/core/EngineUIAdapters.h"
#include "ui/core/IpadCanvasScalerHandler.h"
#include "ui/widgets/ScreenHelper.h"
#include "ui/widgets/ScreenSafeArea.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using CanvasHelperTestsEdge = ScreenHelper::SafeAreaEdge;

class CanvasHelperTests : public ClientCommonsTests::FrameTest {
protected:
    // Restoring in the destructor also covers tests that stop early, so a notch or an odd
    // resolution does not leak into whatever runs next.
    ~CanvasHelperTests() override {
        Engine::Screen::SetResolution(1920, 1080);
        Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
    }
    // The safe area is given in pixels of the resolution set with it, as left, bottom, width and
    // height.
    static void SetScreen(int32_t width, int32_t height, Engine::Rect safeArea) {
        Engine::Screen::SetResolution(width, height);
        Engine::Screen::SetSafeArea(safeArea);
    }
};

TEST_F(CanvasHelperTests, TheScalerMatchesWidthOnlyOnASupportedScreenShape) {
    struct Case {
        int32_t width;
        int32_t height;
        float expectedMatch;
    };
    // 2048 / 1536 and 1024 / 768 are both 1.333, the one supported ratio, so the match becomes 0.
    // 1920 / 1080 is 1.778 and leaves the scaler at the 0.5 it was given.
    const Case cases[] = {{2048, 1536, 0.0f}, {1024, 768, 0.0f}, {1920, 1080, 0.5f}};
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        auto* canvas = Engine::GameObject::Create("Canvas");
        // The object stays inactive until the ratios and the scaler are set, so the handler finds
        // both when activation starts it.
        canvas->SetActive(false);
        auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(0.5f);
        auto* handler = canvas->AddComponent<IpadCanvasScalerHandler>();
        handler->SetSupportedAspectRatios({Engine::Vector2(1024.0f, 768.0f)});
        handler->SetCanvasScaler(scaler);
        canvas->SetActive(true);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.expectedMatch) << c.width << "x" << c.height;
    }
}

TEST_F(CanvasHelperTests, AspectRatiosCompareWithinAMillionthAndAFloorOfEightSmallestNormals) {
    // For float, min() is the smallest positive normal value, not the most negative number.
    const float tiny = std::numeric_limits<float>::min();
    EXPECT_TRUE(IpadCanvasScalerHandler::AreApproximatelyEqual(4.0f / 3.0f, 1024.0f / 768.0f));
    // The difference of 0.00001 is ten times the tolerance of about 0.000001 at this magnitude.
    EXPECT_FALSE(IpadCanvasScalerHandler::AreApproximatelyEqual(1.0f, 1.00001f));
    // Within a millionth of the larger value, at any magnitude.
    EXPECT_TRUE(IpadCanvasScalerHandler::AreApproximatelyEqual(1.0f, 1.0000005f));
    // Near 1000 the tolerance grows to about 0.001, so a gap of 0.0005 passes and the next line's
    // 0.002 does not.
    EXPECT_TRUE(IpadCanvasScalerHandler::AreApproximatelyEqual(1000.0005f, 1000.0f));
    EXPECT_FALSE(IpadCanvasScalerHandler::AreApproximatelyEqual(1000.0f, 1000.002f));
    // Next to zero a millionth of the larger value is far smaller than the gap itself, so the
    // fixed floor of 8 * tiny decides: 7 is below it and 9 above.
    EXPECT_TRUE(IpadCanvasScalerHandler::AreApproximatelyEqual(0.0f, 7.0f * tiny));
    EXPECT_FALSE(IpadCanvasScalerHandler::AreApproximatelyEqual(0.0f, 9.0f * tiny));
}

TEST_F(CanvasHelperTests, TheTextureAdapterSizesToItsTextureAndGivesFlatBounds) {
    auto* object = Engine::GameObject::Create("Raw");
    auto* raw = object->AddComponent<Engine::UI::RawImage>();
    StagebindTextureAdapter adapter(raw);
    adapter.MakePixelPerfect();  // no texture: nothing changes
    // 100 by 100 is the size the rectangle started with, kept because there was no texture to take
    // a size from.
    EXPECT_EQ(raw->GetRectTransform()->SizeDelta(), Engine::Vector2(100.0f, 100.0f));
    adapter.SetMainTexture(std::make_shared<Engine::Texture2D>(256, 128));
    adapter.MakePixelPerfect();
    EXPECT_EQ(raw->GetRectTransform()->SizeDelta(), Engine::Vector2(256.0f, 128.0f));
    object->Transform()->SetPosition(Engine::Vector3(10.0f, 20.0f, 30.0f));
    Engine::Bounds bounds = adapter.GetBounds();
    EXPECT_EQ(bounds.Center(), Engine::Vector3(10.0f, 20.0f, 30.0f));
    // Extents are half sizes: 256 / 2 = 128 and 128 / 2 = 64, with no depth.
    EXPECT_EQ(bounds.Extents(), Engine::Vector3(128.0f, 64.0f, 0.0f));
    adapter.SetDepth(4);
    EXPECT_EQ(adapter.Depth(), 4);
    EXPECT_EQ(adapter.SceneObject(), object);
}

TEST_F(CanvasHelperTests, EdgeOffsetsFollowTheSafeAreaWithTheirThresholds) {
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        Engine::Rect safeArea;
        bool byDefault;
        bool left;
        bool right;
    };
    // A right inset is the screen width minus x and width: {0, 0, 2428, 1125} leaves 2436 - 2428 =
    // 8, while {40, 0, 2396, 1125} leaves 0. The left edge answers yes from 6 pixels and no at 5.
    // The default type says no to 6 or 8 pixels lost from the width, but yes to 40, and yes to 11
    // lost from the height.
    const Case cases[] = {
        {"safe area is the screen", 2436, 1125, {0, 0, 2436, 1125}, false, false, false},
        {"40-pixel left notch", 2436, 1125, {40, 0, 2396, 1125}, true, true, false},
        {"8 pixels narrower on the right", 2436, 1125, {0, 0, 2428, 1125}, false, false, true},
        {"6-pixel left inset", 2436, 1125, {6, 0, 2430, 1125}, false, true, false},
        {"5-pixel left inset", 2436, 1125, {5, 0, 2431, 1125}, false, false, false},
        {"11 pixels lower", 1125, 2436, {0, 0, 1125, 2425}, true, false, false},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height, c.safeArea);
        EXPECT_EQ(ScreenHelper::ShouldAddEdgeOffsetsFromType(CanvasHelperTestsEdge::Default), c.byDefault) << c.name;
        EXPECT_EQ(ScreenHelper::ShouldAddEdgeOffsetsFromType(CanvasHelperTestsEdge::LeftEdge), c.left) << c.name;
        EXPECT_EQ(ScreenHelper::ShouldAddEdgeOffsetsFromType(CanvasHelperTestsEdge::RightEdge), c.right) << c.name;
    }
}

TEST_F(CanvasHelperTests, OffsetComponentsApplyTheirOffsetOnceWhenTheirEdgeNeedsIt) {
    // The template text names its components by string, so their types must be registered before
    // it is instantiated.
    Engine::RegisterUiComponents();
    RegisterUISceneComponents();
    // The left inset is 40 and the right one 2436 - (40 + 2396) = 0, so only left-edge patches
    // have a reason to act.
    SetScreen(2436, 1125, Engine::Rect(40.0f, 0.0f, 2396.0f, 1125.0f));
    for (const char* edge : {"RightEdge", "LeftEdge"}) {
        // The tween is disabled so that it does not move the target itself; the position checked
        // below then shows the transform patch alone.
        std::string text = R"({"name": "Root", "children": [
          {"name": "Target", "position": [1, 2, 3],
           "components": [{"type": "PositionTween", "enabled": false, "fields": {"to": [10, 0, 0]}},
                          {"type": "Widgets.Widget", "fields": {"leftAnchor.absolute": 3}}]},
          {"name": "Patches", "components": [
            {"type": "GUIPatchIphoneXTransform", "fields": {"Transform": "Target", "OffsetPosition": [5, 0, 0], "safeAreaEdge": "EDGE"}},
            {"type": "GUIPatchIphoneXTweenPosition", "fields": {"TweenPosition": "Target", "Offset": [5, 1, 0], "safeAreaEdge": "EDGE"}},
            {"type": "GUIPatchIphoneXUIWidget", "fields": {"UIWidget": "Target", "LeftOffset": 7, "safeAreaEdge": "EDGE"}}]}]})";
        // Swaps each placeholder for the edge under test. The loop ends because neither edge name
        // contains the upper-case text it searches for; a replacement that did would keep it
        // running forever.
        for (size_t at = text.find("EDGE"); at != std::string::npos; at = text.find("EDGE")) text.replace(at, 4, edge);
        Engine::GameObject* root = Engine::Templates::InstantiateText(text, edge);
        Engine::Transform* target = root->Transform()->Find("Target");
        bool moved = std::string(edge) == "LeftEdge";  // the notch is on the left only
        // On the left edge each patch adds its offset to the starting value exactly once: position
        // 1 + 5 = 6, tween end 10 + 5 = 15 and 0 + 1 = 1, anchor 3 + 7 = 10. On the right edge the
        // starting values remain.
        EXPECT_EQ(target->LocalPosition(),
                  moved ? Engine::Vector3(6.0f, 2.0f, 3.0f) : Engine::Vector3(1.0f, 2.0f, 3.0f))
            << edge;
        EXPECT_EQ(target->GetComponent<Engine::PositionTween>()->To(),
                  moved ? Engine::Vector3(15.0f, 1.0f, 0.0f) : Engine::Vector3(10.0f, 0.0f, 0.0f))
            << edge;
        EXPECT_EQ(target->GetComponent<Engine::Widgets::Widget>()->LeftAnchor().absolute, moved ? 10 : 3) << edge;
    }
}

TEST_F(CanvasHelperTests, SafeAreaRectanglesFitTheSafeArea) {
    SetScreen(2000, 1000, Engine::Rect(100.0f, 50.0f, 1800.0f, 900.0f));
    auto* area = Engine::GameObject::Create("Area");
    area->AddComponent<Engine::UI::RectTransform>();
    area->AddComponent<ScreenSafeArea>();
    auto* rect = area->GetComponent<Engine::UI::RectTransform>();
    // Anchors are fractions of the screen: 100 / 2000 and 50 / 1000 give 0.05, while (100 + 1800)
    // / 2000 and (50 + 900) / 1000 give 0.95.
    EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0.05f, 0.05f));
    EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(0.95f, 0.95f));

    Engine::Rect safe = ScreenUtility::GetScreenSafeArea();
    // This helper replaces the reported left inset of 100 with a fixed one and drops the bottom
    // inset. The far edges stay, so the width runs up to 100 + 1800 = 1900 and the height up to 50
    // + 900 = 950.
    EXPECT_EQ(safe.x, ScreenUtility::FixedSafeWidth);
    EXPECT_EQ(safe.y, 0.0f);
    EXPECT_EQ(safe.width, 1900.0f - ScreenUtility::FixedSafeWidth);
    EXPECT_EQ(safe.height, 950.0f);

    Engine::RegisterUiComponents();
    RegisterUISceneComponents();
    Engine::GameObject* canvas = Engine::Templates::InstantiateText(R"({"name": "Canvas",
      "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"},
                     {"type": "UI.CanvasScaler", "fields": {"m_referenceResolution": [1000, 500]}}],
      "children": [{"name": "Fitted", "components": [{"type": "UI.RectTransform"},
        {"type": "SafeAreaComponent", "fields": {"m_Top": 4, "m_Bottom": 3, "m_Right": 2, "m_LeftOffset": 10,
                                                 "m_Canvas": ".", "m_Scaler": "."}}]}]})",
                                                                    "Canvas");
    auto* fitted = canvas->Transform()->Find("Fitted")->GetComponent<Engine::UI::RectTransform>();
    // Here the anchors span the whole parent and the insets go into the offsets, unlike
    // ScreenSafeArea above, which moves the anchors.
    EXPECT_EQ(fitted->AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(fitted->AnchorMax(), Engine::Vector2(1.0f, 1.0f));
    // 289.5 screen pixels of 2000 in a 1000-unit reference width, plus the offset.
    EXPECT_FLOAT_EQ(fitted->OffsetMin().x, 289.5f / 2000.0f * 1000.0f + 10.0f);
    EXPECT_EQ(fitted->OffsetMin().y, 3.0f);
    // The far corner's offsets point inwards as negative values, so a right margin of 2 and a top
    // margin of 4 become -2 and -4. Unlike the left inset, these margins are used without scaling.
    EXPECT_EQ(fitted->OffsetMax(), Engine::Vector2(-2.0f, -4.0f));
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
