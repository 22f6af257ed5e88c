/*
 * Checks how the controller stacks the visible info bars downwards from a base position. Each bar
 * sits under its own holder; the anchor's Value says whether the bar is visible, and the
 * controller moves the holder. A bar that turns visible is placed in its slot directly, while bars
 * already showing glide to a new slot. The tests set Value by hand and call the update themselves.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "profile/info_bars/GUIInfoBarVerticalController.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;

class VerticalControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GUIInfoBarVerticalController::Settings settings;
        settings.duration = 1.0f;
        for (size_t i = 0; i < bars.size(); ++i) {
            auto holder = Engine::GameObject::Create("holder");
            auto barObject = Engine::GameObject::Create("bar");
            // The holder carries the vertical position, so stacking stays apart from the bar's own
            // slide.
            barObject->Transform()->SetParent(holder->Transform());
            bars[i] = barObject->AddComponent<GUIInfoBar>();
            anchors[i] = barObject->AddComponent<UI::AnimatedAnchor>();
            bars[i]->Configure({.animatedAnchor = anchors[i]});
            movers[i] = holder->Transform();
            BarVerticalInfo info;
            info.m_bar = Engine::Ref<GUIInfoBar>(bars[i]);
            info.m_barVerticalMover = Engine::Ref<Engine::Transform>(holder->Transform());
            settings.bars.push_back(info);
        }
        controller = Engine::GameObject::Create("panel")->AddComponent<GUIInfoBarVerticalController>();
        controller->Configure(std::move(settings));
    }

    float Y(size_t i) const { return movers[i]->LocalPosition().y; }
    void Frame(double seconds) {
        // Time advances first, so the update that follows already works with the new frame.
        loop.Step(seconds);
        controller->UpdateBarsVerticalPositions();
    }

    Engine::EngineLoop loop;
    std::array<GUIInfoBar*, 3> bars{};
    std::array<UI::AnimatedAnchor*, 3> anchors{};
    std::array<Engine::Transform*, 3> movers{};
    GUIInfoBarVerticalController* controller = nullptr;
};

TEST_F(VerticalControllerTest, VisibleBarsStackFromTheBaseAndCloseAGapOnceABarHasFullySlidOut) {
    for (auto* anchor : anchors) anchor->Value = 0.0f;
    controller->UpdateBarsVerticalPositions();
    for (size_t i = 0; i < bars.size(); ++i) {
        const Engine::Vector3 at = movers[i]->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 40.0f);
        // The slots lie 90 apart from -80, which gives -80, -170 and -260.
        EXPECT_FLOAT_EQ(at.y, -80.0f - 90.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
    // 1.2 s, longer than the one-second glide, so nothing is still moving.
    loop.RunFrames(12, 0.1);

    // Still sliding out: B keeps its slot and C stays where it is.
    anchors[1]->Value = 0.6f;
    Frame(0.1);
    EXPECT_FLOAT_EQ(Y(2), -260.0f);

    anchors[1]->Value = 1.0f;
    Engine::Time::SetTimeScale(0.0f);           // the glide runs on unscaled time
    controller->UpdateBarsVerticalPositions();  // the glide's first step uses this frame's time
    // With the update above this makes five steps of 0.1 s, half of the glide: C has covered 45 of
    // its 90 units and is near -215.
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_NEAR(Y(2), -260.0f + 90.0f * 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(Y(0), -80.0f);
    for (int i = 0; i < 8; ++i) Frame(0.1);
    EXPECT_FLOAT_EQ(Y(2), -170.0f);
    EXPECT_FLOAT_EQ(Y(0), -80.0f);
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(VerticalControllerTest, ABarThatTurnsVisibleTakesTheNextFreeSlotOfTheCurrentBase) {
    anchors[2]->Value = 0.0f;
    controller->UpdateBarsVerticalPositions();
    // The only visible bar takes the first slot, although it is the last in the list.
    EXPECT_FLOAT_EQ(Y(2), -80.0f);

    controller->SetBasePosition(Engine::Vector3(10.0f, -20.0f, 0.0f));
    EXPECT_FLOAT_EQ(Y(2), -80.0f);  // a new base waits for the next change
    anchors[0]->Value = 0.3f;       // sliding in counts as visible
    controller->UpdateBarsVerticalPositions();
    EXPECT_FLOAT_EQ(Y(0), -20.0f);
    // 1.5 s of frames finish the glide without further calls to the update. Bar 2 ends one slot
    // below the new base, at -20 - 90 = -110, and takes over its x as well.
    loop.RunFrames(3, 0.5);
    EXPECT_FLOAT_EQ(Y(0), -20.0f);
    EXPECT_FLOAT_EQ(Y(2), -110.0f);
    EXPECT_FLOAT_EQ(movers[2]->LocalPosition().x, 10.0f);
}

}  // namespace
