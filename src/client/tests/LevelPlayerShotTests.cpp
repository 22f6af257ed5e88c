// The scripted player's shots through the bird's own input: the remote's buttons, read from the
// engine's input by the pad input, aim and release a bird in a headless room.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/birds/tests/BirdTestSupport.h"
#include "client/LevelPlayer.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/SlingshotEvents.h"
#include "shell/PadInputStandIn.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class LevelPlayerShotTest : public BirdTest {};

// Each shot leaves the slingshot in the plan's direction, within what the bird's press steps can
// reach. (How far the bird itself follows the pull point is the bird's affair: in this small
// headless room it trails it, so the shots pull fully.)
TEST_F(LevelPlayerShotTest, TheBirdLeavesAtThePlansAngle) {
    struct Case {
        Play::Shot shot;
    };
    const Case cases[] = {{{30.0, 1.0}}, {{55.0, 1.0}}, {{-10.0, 1.0}}};
    for (const Case& c : cases) {
        Slingshot* slingshot = MakeSlingshot(5.0f, 20.0f);
        // Steps fine enough for this small slingshot (the pull point starts 100 units behind the
        // bird and 50 below it).
        Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.2f; });
        Load(slingshot, bird);
        StartScreen::StandInPadInput::Bootstrap();
        auto fired = Record<FireSlingshotEventArgs>();
        Engine::ScriptedInput input;
        std::vector<std::string> lines;
        Play::LevelPlayer player(bus, input, 1, {c.shot}, [&](const std::string& line) { lines.push_back(line); });
        player.StartInRun();
        for (int frame = 0; frame < 4000 && fired->empty(); ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        ASSERT_EQ(fired->size(), 1u) << c.shot.AngleDegrees << ": waiting for " << player.Waiting();
        const auto velocity = fired->front().LaunchVelocity;
        const double angle = std::atan2(velocity.y, velocity.x) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(angle, c.shot.AngleDegrees, 3.0) << c.shot.AngleDegrees;
        EXPECT_GT(fired->front().PullFactor, 0.0f) << c.shot.AngleDegrees;
        EXPECT_TRUE(bird->IsFired());
        // The plan is spent: nothing more is pressed for a bird that comes next.
        player.AfterFrame();
        loop.Step(kFrame);
        player.AfterFrame();
        loop.Step(kFrame);
        player.AfterFrame();
        EXPECT_EQ(player.ShotsFired(), 1);
        EXPECT_TRUE(lines.empty());
        Engine::Object::DestroyImmediate(slingshot->GameObject());
        Engine::Object::DestroyImmediate(bird->GameObject());
        if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
