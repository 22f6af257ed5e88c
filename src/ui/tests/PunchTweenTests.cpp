// The value-reporting punch: its values follow the curve over the duration on game time, the
// last one is the curve's end, and a punch still running is not restarted.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/widgets/PunchTween.h"

namespace {

using Brask::Tezra::UI::PunchTween;

class PunchTweenTest : public ::testing::Test {
protected:
    PunchTweenTest() {
        punch = Engine::GameObject::Create("Punch")->AddComponent<PunchTween>();
        punch->punchDuration = 0.5f;
        // A straight ramp makes each reported value the elapsed part of the duration.
        punch->punchCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        values = punch->OnPunchValue().Subscribe([this](float value) { reported.push_back(value); });
    }
    ~PunchTweenTest() override { Engine::Time::SetTimeScale(1.0f); }

    Engine::EngineLoop loop;
    PunchTween* punch = nullptr;
    std::vector<float> reported;
    Runtime::Connection values;
};

TEST_F(PunchTweenTest, ReportsTheCurveOverItsDurationAndStopsAfterTheEnd) {
    loop.RunFrames(2, 0.125);
    EXPECT_TRUE(reported.empty()) << "nothing before Play";
    punch->Play();
    loop.RunFrames(3, 0.125);
    punch->Play();  // still running: not restarted
    loop.RunFrames(5, 0.125);
    ASSERT_EQ(reported.size(), 5u);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (size_t i = 0; i < reported.size(); ++i) EXPECT_NEAR(reported[i], expected[i], 1e-4f) << i;
    EXPECT_FALSE(punch->IsPlaying());

    // Done, it plays again from the start, on game time.
    reported.clear();
    Engine::Time::SetTimeScale(0.5f);
    punch->Play();
    loop.RunFrames(1, 0.125);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 0.125f, 1e-4f);
}

TEST_F(PunchTweenTest, TheDefaultCurveSwellsAndComesBackToRestAndAZeroDurationLandsThereAtOnce) {
    PunchTween* shipped = Engine::GameObject::Create("Shipped")->AddComponent<PunchTween>();
    std::vector<float> swing;
    Runtime::Connection connection = shipped->OnPunchValue().Subscribe([&](float value) { swing.push_back(value); });
    shipped->Play();
    loop.RunFrames(20, 0.05);
    ASSERT_FALSE(swing.empty());
    EXPECT_GT(*std::max_element(swing.begin(), swing.end()), 1.1f);
    EXPECT_FLOAT_EQ(swing.back(), 1.0f);

    punch->punchDuration = 0.0f;
    punch->Play();
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(reported, (std::vector<float>{1.0f}));
}

}  // namespace
