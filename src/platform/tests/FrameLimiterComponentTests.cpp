/*
 * Checks the component that applies the frame limiter at the end of each engine frame, using an
 * injected clock that moves only when the limiter waits. Time on that clock therefore equals the
 * waiting done. The component is unique and changes process-wide settings, so the fixture restores
 * those and each test destroys its component.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/Application.h"
#include "engine/Stopwatch.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/frame/FrameLimiterComponent.h"

namespace {

using namespace Brask::Tezra::Platform::Frame;

// A clock that stands still unless the limiter sleeps or spins.
class ScriptedTiming final : public IFrameTiming {
public:
    double now = 100.0;
    int sleeps = 0;
    double RealtimeNow() override { return now; }
    void SleepMilliseconds(int32_t ms) override {
        ++sleeps;
        now += ms / 1000.0;
    }
    void StartStopwatch() override { m_start = now; }
    double StopwatchSeconds() override { return now - m_start; }
    // Moves time by 0.1 ms whatever the iteration count; a spin that left the clock still would
    // never reach its deadline.
    void Spin(int32_t) override { now += 0.0001; }

private:
    double m_start = 0.0;
};

class FrameLimiterComponentTest : public EngineTests::EngineTest {
protected:
    FrameLimiterComponentTest()
        : m_vsync(Engine::Application::VSyncCount()), m_rate(Engine::Application::TargetFrameRate()) {}
    ~FrameLimiterComponentTest() override {
        // An empty function removes the test clock, which would otherwise carry over into later
        // tests.
        Engine::Stopwatch::SetClockForTests({});
        Engine::Application::SetVSyncCount(m_vsync);
        Engine::Application::SetTargetFrameRate(m_rate);
    }
    std::shared_ptr<ScriptedTiming> timing = std::make_shared<ScriptedTiming>();

private:
    int32_t m_vsync;
    int32_t m_rate;
};

TEST_F(FrameLimiterComponentTest, OneComponentPacesEveryFrameEnd) {
    Engine::Stopwatch::SetClockForTests({});
    // Set to 1 so that the 0 expected below shows that Initialize turned it off.
    Engine::Application::SetVSyncCount(1);
    FrameLimiter60Component* limiter = FrameLimiter60Component::Initialize(timing);
    ASSERT_NE(limiter, nullptr);
    // The second timing object is ignored: the sleeps counted below still land on the first one.
    EXPECT_EQ(FrameLimiter60Component::Initialize(std::make_shared<ScriptedTiming>()), limiter);
    EXPECT_EQ(limiter->GameObject()->Name(), "[FrameLimiter60]");
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 999);

    for (int i = 0; i < 4; ++i) loop.Step(kFrame);
    // The schedule starts when the component is made, so each frame's end, the first one's
    // included, waits for its slot.
    EXPECT_EQ(timing->sleeps, 4);
    // Four slots of 1/60 s end near 100.0667. The tolerance of 0.5 ms leaves room for the last 0.1
    // ms spin step to overshoot.
    EXPECT_NEAR(timing->now, 100.0 + 4.0 / 60.0, 0.0005);

    Engine::Object::DestroyImmediate(limiter->GameObject());
    EXPECT_EQ(FrameLimiter60Component::Instance(), nullptr);
}

TEST_F(FrameLimiterComponentTest, UnderTheTestClockNothingSleeps) {
    Engine::Stopwatch::SetClockForTests([] { return std::chrono::nanoseconds(0); });
    FrameLimiter60Component* limiter = FrameLimiter60Component::Initialize(timing);
    for (int i = 0; i < 5; ++i) loop.Step(kFrame);
    EXPECT_EQ(timing->sleeps, 0);
    // An exact comparison also rules out spinning, since either kind of wait would move this
    // clock.
    EXPECT_EQ(timing->now, 100.0);
    Engine::Object::DestroyImmediate(limiter->GameObject());
}

}  // namespace
