/*
 * Checks how AnimatedAnchor moves its object between two configured positions and how
 * WorldToScreenAnchoring puts an object on a screen corner. The fixture counts completions and
 * records sound events, which together tell an animated move from one that lands at once. Frames
 * pass only where a test steps the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;

class AnimatedAnchorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        events->RegisterHandler<AnimatedAnchorSoundEventArgs>(
            [this](const AnimatedAnchorSoundEventArgs& args) { sounds.push_back(args.AnimateIn); });
        anchor = Engine::GameObject::Create("anchor")->AddComponent<AnimatedAnchor>();
        anchor->OnComplete = [this] { ++completions; };
    }
    // The locator outlives the fixture, so the manager is taken out again before the next test.
    void TearDown() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    float X() const { return anchor->Transform()->LocalPosition().x; }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<bool> sounds;
    AnimatedAnchor* anchor = nullptr;
    int completions = 0;
};

TEST_F(AnimatedAnchorTest, AMoveRunsOnceOnUnscaledTimeWithinItsEndsAndReportsItsDirection) {
    // Overshoots to 1.5 half-way.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.5f);
    // Without a clamp, the curve's 1.5 would carry x to 150; `largest` below shows that it never
    // passes 100.
    anchor->Configure(
        {Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Vector3(100.0f, 0.0f, 0.0f), curve, 1.0f, true, nullptr});
    std::vector<bool> starts;
    anchor->OnStart = [&starts](bool toZero) { starts.push_back(toZero); };
    // Scaled time now stands still, so any progress has to come from unscaled time.
    Engine::Time::SetTimeScale(0.0f);

    anchor->SetToValue(true, true);
    anchor->SetToValue(true, true);  // already aimed there
    float largest = X();
    // Twelve steps of 0.1 make 1.2 seconds, enough to finish the move. The repeated call above
    // must not add a second completion.
    for (int i = 0; i < 12; ++i) {
        loop.Step(0.1);
        largest = std::max(largest, X());
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(largest, 100.0f);
    EXPECT_FLOAT_EQ(X(), 100.0f);

    anchor->SetToValue(false, true);
    loop.RunFrames(12, 0.1);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(completions, 2);
    // The flag is false on the way out and true on the way back to the start; the sound event's
    // AnimateIn carries the same values.
    EXPECT_EQ(starts, (std::vector<bool>{false, true}));
    EXPECT_EQ(sounds, (std::vector<bool>{false, true}));
    // The time scale is global and would stay at 0 for later tests.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimatedAnchorTest, AnInactiveObjectOrAnUnanimatedMoveLandsAtOnce) {
    anchor->Configure(
        {Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Vector3(100.0f, 0.0f, 0.0f), {}, 1.0f, true, nullptr});
    anchor->GameObject()->SetActive(false);
    // Animation is asked for, but the object is inactive: it lands within the call, still reports
    // completion once and sends no sound.
    anchor->SetToValue(1.0f, true);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sounds.empty());
    anchor->UpdateValue(-2.0f);
    // Value keeps the raw -2 while the position is held at the start; a straight line through both
    // ends would give x = -200.
    EXPECT_FLOAT_EQ(anchor->Value, -2.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimatedAnchorTest, MovingTheStartKeepsTheObjectOnItEvenWhileTheAnchorIsDisabled) {
    anchor->Configure(
        {Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Vector3(100.0f, 0.0f, 0.0f), {}, 0.5f, false, nullptr});
    anchor->SetToValue(0.0f, false);
    anchor->SetFromVector(Engine::Vector3(-50.0f, 0.0f, 0.0f));
    // Disabled before any frame has run, so the object's place at -50 can't depend on an update of
    // the enabled component.
    anchor->SetEnabled(false);
    loop.RunFrames(6, 0.1);
    EXPECT_FLOAT_EQ(anchor->From().x, -50.0f);
    EXPECT_FLOAT_EQ(X(), -50.0f);
}

// Projects the aligned object back through the camera. On a screen of 1080 by 1920 the top right
// corner is (1080, 1920), and the depth must still be the 7 it had before.
TEST(WorldToScreenAnchoring, PlacesTheObjectAtItsScreenPointAtItsCameraDepth) {
    Engine::EngineLoop loop;
    Engine::Screen::SetResolution(1080, 1920);
    auto* cameraObject = Engine::GameObject::Create("camera");
    // The anchoring is handed no camera; the tag marks this one as the main camera.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    auto* anchoring = Engine::GameObject::Create("anchored")->AddComponent<WorldToScreenAnchoring>();
    anchoring->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 7.0f));
    anchoring->SetAnchorPoint(ScreenAnchor::TopRight);
    anchoring->AlignToAnchor();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(anchoring->Transform()->Position());
    EXPECT_NEAR(screen.x, 1080.0f, 0.01f);
    EXPECT_NEAR(screen.y, 1920.0f, 0.01f);
    EXPECT_NEAR(screen.z, 7.0f, 1e-4f);
}

}  // namespace
