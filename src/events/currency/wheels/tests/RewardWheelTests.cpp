/*
 * Runs a real RewardWheel on hand-built transforms and steps the engine loop by chosen frame
 * lengths. Scripted random values decide where a spin should stop, while the event bus and the
 * audio port record the speeds and sounds it gives off along the way. The angle and decay formulas
 * are checked first on their own; the later tests rely on them to work out expected angles and to
 * compare angles around the circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/currency/wheels/RewardWheel.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

using RewardWheelTestsMath = RewardWheelMath;

// Counts by exact event name; the record grows until a test clears it, so sounds of several spins
// add up.
class RewardWheelTestsAudio final : public ::Brask::Tezra::Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& entry : posted) count += entry == name ? 1 : 0;
        return count;
    }
    std::vector<std::string> posted;
};

// Float draws answer the scripted values (then the low end); the ranges asked are kept.
class RewardWheelTestsRandom final : public Commons::Stagebind::IRandom {
public:
    // Values are handed out without a check against the requested range, so a test can place the
    // target anywhere, even outside the slot's sector.
    std::deque<float> script;
    std::vector<std::pair<float, float>> ranges;
    int32_t Range(int32_t min, int32_t) override { return min; }
    float Range(float min, float max) override {
        ranges.emplace_back(min, max);
        if (script.empty()) return min;
        const float next = script.front();
        script.pop_front();
        return next;
    }
};

// Each test gets a wheel with ten slots, its pivots, a scripted random source and recorders for
// speed and sound. The fields are wired before Initialize runs. TearDown unbinds the audio port
// because the binding is static and would otherwise carry over to the next test.
class RewardWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is static as well, so a value left by another test would change how fast
        // the frames advance the wheel.
        Engine::Time::SetTimeScale(1.0f);
        Engine::GameObject* root = Engine::GameObject::Create("wheel");
        wheel = root->AddComponent<RewardWheel>();
        wheel->m_wheelPivot = Child(root, "pivot");
        wheel->m_pickPivot = Child(root, "pick");
        wheel->m_cogPivot = Child(root, "cog");
        wheel->m_cogShadowPivot = Child(root, "cogShadow");
        Engine::Transform* slots = Child(root, "slots");
        wheel->m_slotsRoot = slots;
        for (int i = 0; i < 10; ++i)
            Child(slots->GameObject(), "slot")->GameObject()->AddComponent<WheelOfFortuneSlot>();
        wheel->Initialize();
        wheel->SetRandom(random);
        wheel->SetEventManager(bus);
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(audio);
        bus->RegisterHandler<RewardWheelAudioEventArgs>(
            [this](const RewardWheelAudioEventArgs& args) { velocities.push_back(args.SpinVelocity); });
    }
    void TearDown() override {
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(nullptr);
        wheel->GameObject()->SetActive(false);  // no routine of the wheel runs on after the fixture
    }
    static Engine::Transform* Child(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform());
        return child->Transform();
    }
    // Steps frames of the given lengths (repeating) until the task ends; false when it never did.
    bool RunUntil(const Runtime::Task<void>& task, std::vector<float> frames, int maxFrames = 5000) {
        // The frame lengths are reused in a circle, so the list must not be empty. The frame limit
        // turns a spin that hangs into a failed check instead of an endless loop.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) loop.Step(frames[i % frames.size()]);
        return task.IsCompleted();
    }
    float WheelAngle() const { return RewardWheelTestsMath::Wrap(wheel->m_wheelPivot->EulerAngles().z); }
    // Wrapping both angles first lets a target below zero match the pivot's reading: -172.7 and
    // 187.3 are the same place, at distance 0.
    static float AngleDistance(float a, float b) {
        return std::fabs(
            RewardWheelTestsMath::AngleDelta(RewardWheelTestsMath::Wrap(a), RewardWheelTestsMath::Wrap(b)));
    }

    // Declared first, so the loop exists before SetUp creates objects and is destroyed after the
    // other members.
    Engine::EngineLoop loop;
    RewardWheel* wheel = nullptr;
    std::shared_ptr<RewardWheelTestsRandom> random = std::make_shared<RewardWheelTestsRandom>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RewardWheelTestsAudio> audio = std::make_shared<RewardWheelTestsAudio>();
    std::vector<float> velocities;
};

TEST(RewardWheelMathTest, TheDecayAndTheAngleHelpersInSinglePrecision) {
    // Slowing from 1000 to 1 in 7 seconds gives k = ln(1000) / 7 = 0.98682. The angle covered is
    // 1000 / k * (1 - 0.001) = 1012.34, and taking off two full turns leaves the spin angle of
    // 292.34. Velocities are negative because the wheel turns towards smaller angles.
    const float k = RewardWheelTestsMath::CalculateDragCoefficient(1000.0f, 1.0f, 7.0f);
    EXPECT_NEAR(k, 0.98682f, 1e-5f);
    EXPECT_NEAR(RewardWheelTestsMath::DecayAngle(7.0f, k, 1000.0f), 1012.34f, 0.01f);
    EXPECT_NEAR(RewardWheelTestsMath::CalculateSpinAngle(7.0f, k, 1000.0f), 292.34f, 0.01f);
    EXPECT_FLOAT_EQ(RewardWheelTestsMath::CalculateSpinVelocity(0.0f, k, 1000.0f), -1000.0f);
    EXPECT_NEAR(RewardWheelTestsMath::CalculateSpinVelocity(7.0f, k, 1000.0f), -1.0f, 1e-3f);

    const std::vector<std::pair<float, float>> wraps = {{-10.0f, 350.0f}, {370.0f, 10.0f}, {360.0f, 0.0f},
                                                        {-720.0f, 0.0f},  {0.0f, 0.0f},    {115.5f, 115.5f}};
    for (const auto& [x, wrapped] : wraps) EXPECT_FLOAT_EQ(RewardWheelTestsMath::Wrap(x), wrapped) << x;
    struct Delta {
        float a1, a2, expected;
    };
    // The delta is the shorter way from a1 to a2, with its sign. From 10 to 350 the plain
    // difference of 340 becomes -20; exactly half a turn from 0 to 180 stays positive, and one
    // degree more flips to -179.
    for (const Delta& d : std::vector<Delta>{{10.0f, 350.0f, -20.0f},
                                             {350.0f, 10.0f, 20.0f},
                                             {0.0f, 180.0f, 180.0f},
                                             {0.0f, 181.0f, -179.0f},
                                             {181.0f, 0.0f, 179.0f}}) {
        EXPECT_FLOAT_EQ(RewardWheelTestsMath::AngleDelta(d.a1, d.a2), d.expected) << d.a1 << " to " << d.a2;
    }
}

TEST_F(RewardWheelTest, TheTargetAngleIsDrawnInsideTheSlotsSector) {
    struct Case {
        int32_t slot;
        float low, high;
    };
    // Each slot lies 36 degrees below the one before: slot 4 starts at 115.6 - 4 * 36 = -28.4. The
    // range is 35.8 wide, 0.1 short of the sector's edge at both ends, so the wheel does not stop
    // on a pin.
    for (const Case& c : std::vector<Case>{{0, 115.6f, 151.4f}, {9, -208.4f, -172.6f}, {4, -28.4f, 7.4f}}) {
        SCOPED_TRACE(c.slot);
        random->ranges.clear();
        const float target = wheel->RandomizeSpinTargetAngle(c.slot);
        ASSERT_EQ(random->ranges.size(), 1u);
        // The draw is asked for one turn higher than the result, 475.6 to 511.4 for slot 0. With
        // the script empty the random source answers the low end, hence the target equals low.
        EXPECT_NEAR(random->ranges[0].first - 360.0f, c.low, 1e-3f);
        EXPECT_NEAR(random->ranges[0].second - 360.0f, c.high, 1e-3f);
        EXPECT_NEAR(target, c.low, 1e-3f);
    }
}

TEST_F(RewardWheelTest, ASpinEndsOnTheTargetWhateverTheFrameTimes) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> frame(0.004f, 0.12f);
    struct Case {
        int32_t slot;
        float draw;  // the target before the 360 is taken off
        float startAngle;
    };
    // Each draw falls in its slot's sector once the 360 is taken off: 500 gives 140 for slot 0,
    // 187.3 gives -172.7 for slot 9, 390.1 gives 30.1 for slot 3. The start angles differ to show
    // that the stop does not depend on them.
    for (const Case& c : std::vector<Case>{{0, 500.0f, 0.0f}, {9, 187.3f, 123.0f}, {3, 390.1f, 359.0f}}) {
        SCOPED_TRACE(c.slot);
        wheel->m_wheelPivot->SetEulerAngles(Engine::Vector3(0.0f, 0.0f, c.startAngle));
        random->script = {c.draw};
        velocities.clear();
        std::vector<float> frames;
        for (int i = 0; i < 97; ++i) frames.push_back(frame(generator));
        Runtime::Task<void> spin = wheel->SpinAsync(c.slot, {});
        ASSERT_TRUE(RunUntil(spin, frames));
        EXPECT_TRUE(spin.IsCompletedSuccessfully());
        EXPECT_FALSE(wheel->IsSpinActive());
        EXPECT_NEAR(wheel->TargetAngle(), c.draw - 360.0f, 1e-4f);
        EXPECT_LT(AngleDistance(WheelAngle(), wheel->TargetAngle()), 0.01f);
        ASSERT_FALSE(velocities.empty());
        EXPECT_FLOAT_EQ(velocities.front(), 1.0f) << "the full-speed phase";
        // The reported speed is a share of the full 1000, so an end speed of 1 arrives as 0.001.
        EXPECT_NEAR(velocities.back(), 0.001f, 1e-4f) << "the end of the slowing down";
    }
    // The audio record is not cleared between the cases, so three spins give one reward sound
    // each.
    EXPECT_EQ(audio->Count(RewardWheel::RewardSound), 3);
}

TEST_F(RewardWheelTest, ASpinWithNothingToMakeUpStartsSlowingDownAtOnce) {
    // From 0 the slowing down alone ends on wrap(-360 - D(T)): a target there leaves B at 0.
    const float k = RewardWheelTestsMath::CalculateDragCoefficient(1000.0f, 1.0f, 7.0f);
    const float a = RewardWheelTestsMath::Wrap(RewardWheelTestsMath::CalculateSpinAngle(7.0f, k, 1000.0f) + 360.0f);
    wheel->m_wheelPivot->SetEulerAngles(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // With a = 292.34 the draw is 67.66 and the target -292.34, which wraps to 67.66. That is
    // where a turn of -1012.34 from 0 ends: -1012.34 + 1080 = 67.66.
    random->script = {360.0f - a};
    Runtime::Task<void> spin = wheel->SpinAsync(0, {});
    ASSERT_TRUE(RunUntil(spin, {0.05f}));
    ASSERT_FALSE(velocities.empty());
    EXPECT_LT(velocities.front(), 1.0f) << "no full-speed frame";
    EXPECT_LT(AngleDistance(WheelAngle(), wheel->TargetAngle()), 0.01f);
}

TEST_F(RewardWheelTest, PinsPushThePickAndClickPastIt) {
    // Pins stand 36 degrees apart, so this one is at 223.5. The angle falls as the wheel turns:
    // pin + 4 is before the pin and pin - 5 is past it.
    const float pin = 151.5f + 36.0f * 2.0f;  // pin 2
    struct Case {
        const char* name;
        float previous, angle;
        float pickAngle;  // -1: the pick rests (identity)
        int clicks;
    };
    const std::vector<Case> cases = {
        {"approaching a pin bends the pick", pin + 4.0f, pin + 2.0f, 4.5f, 0},
        {"jumping from 3 before to 5 past pushes fully without a click", pin + 3.0f, pin - 5.0f, 6.5f, 0},
        {"the next frame rests the pick and clicks", pin - 5.0f, pin - 6.0f, -1.0f, 1},
        {"still within half a sector past the pin: another click", pin - 6.0f, pin - 17.0f, -1.0f, 1},
        {"far from every pin: nothing", pin - 19.0f, pin - 20.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pick starts at 2 degrees in each case, so a pick left alone (still 2) can be told
        // from one put to rest (0).
        wheel->m_pickPivot->SetEulerAngles(Engine::Vector3(0.0f, 0.0f, 2.0f));
        audio->posted.clear();
        // The new angle goes first and the previous one second, the reverse of the order in Case.
        wheel->CheckPinHits(c.angle, c.previous);
        const float pick = RewardWheelTestsMath::Wrap(wheel->m_pickPivot->EulerAngles().z);
        EXPECT_NEAR(pick, c.pickAngle < 0.0f ? 0.0f : c.pickAngle, 1e-3f);
        EXPECT_EQ(audio->Count(RewardWheel::ClickSound), c.clicks);
    }
}

TEST_F(RewardWheelTest, ASecondSpinDuringASpinEndsAtOnceAndChangesNothing) {
    // Were the second call to draw, it would take 200 and move the target from 140 to -160, which
    // the comparison below would catch.
    random->script = {500.0f, 200.0f};
    Runtime::Task<void> first = wheel->SpinAsync(0, {});
    for (int i = 0; i < 20; ++i) loop.Step(0.05f);  // past the start delay
    ASSERT_TRUE(wheel->IsSpinActive());
    const float target = wheel->TargetAngle();
    Runtime::Task<void> second = wheel->SpinAsync(9, {});
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(wheel->TargetAngle(), target);
    EXPECT_TRUE(RunUntil(first, {0.05f}));
}

TEST_F(RewardWheelTest, AWheelDeactivatedMidSpinEndsItsSpin) {
    random->script = {500.0f};
    Runtime::Task<void> spin = wheel->SpinAsync(0, {});
    for (int i = 0; i < 20; ++i) loop.Step(0.05f);
    ASSERT_TRUE(wheel->IsSpinActive());
    wheel->GameObject()->SetActive(false);
    // Five frames make a quarter of a second, far less than the seven seconds of slowing down, so
    // a finished task means that the deactivation ended it.
    EXPECT_TRUE(RunUntil(spin, {0.05f}, 5));
    EXPECT_FALSE(wheel->IsSpinActive());
}

TEST_F(RewardWheelTest, CancellingDuringTheStartDelayStartsNoSpin) {
    Runtime::CancellationTokenSource source;
    Runtime::Task<void> spin = wheel->SpinAsync(0, source.Token());
    loop.Step(0.1f);
    source.Cancel();
    ASSERT_TRUE(RunUntil(spin, {0.1f}, 20));
    // Either way of ending counts; what matters is that no speed was reported, so the wheel did
    // not begin to turn.
    EXPECT_TRUE(spin.IsCanceled() || spin.IsFaulted());
    EXPECT_FALSE(wheel->IsSpinActive());
    EXPECT_TRUE(velocities.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
