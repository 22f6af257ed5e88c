// The bring-the-anger shared counter: the running total from the event's times, the flickering
// rate, the freeze while the clock cannot synchronise, the end, and routines that end with the faker.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/tasks/Task.h"
#include "social/events/PigPopDataFaker.h"

namespace Brask::Tezra::Social::Events::Testing {
namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;

class PigPopDataFakerTestsDraws final : public Commons::Stagebind::IRandom {
public:
    std::deque<float> draws;
    std::vector<std::pair<float, float>> ranges;
    int32_t Range(int32_t min, int32_t) override { return min; }
    float Range(float min, float maxInclusive) override {
        ranges.emplace_back(min, maxInclusive);
        const float next = draws.front();
        draws.pop_front();
        return next;
    }
};

class PigPopDataFakerTest : public EngineTests::EngineTest {
protected:
    PigPopDataFakerTest() { clock->holdSyncs = true; }

    // A day-long run to the goal at 10 pops a second, now halfway there; the event ends at the goal.
    std::shared_ptr<PigPopDataFaker> MakeFaker(TimeSpan sinceStart = TimeSpan::FromHours(12),
                                               TimeSpan toGoal = TimeSpan::FromHours(24)) {
        const DateTime start = clock->now - sinceStart;
        return std::make_shared<PigPopDataFaker>(start, start + toGoal, start + TimeSpan::FromHours(24), 864'000, clock,
                                                 random);
    }

    // Steps the routine to its next wait and answers that wait's real-time seconds (-1 once ended).
    static float NextWait(Engine::Routine& routine) {
        if (!routine.MoveNext()) return -1.0f;
        const Engine::YieldInstruction wait = routine.Current();
        EXPECT_EQ(wait.GetKind(), Engine::YieldInstruction::Kind::SecondsRealtime);
        return wait.Seconds();
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PigPopDataFakerTestsDraws> random = std::make_shared<PigPopDataFakerTestsDraws>();
};

TEST_F(PigPopDataFakerTest, StartsOnTheLineToTheGoalAndAGoalNotAfterTheStartStaysAtZero) {
    auto faker = MakeFaker();
    EXPECT_EQ(faker->GetCurrentValue("any"), 432'000) << "half the end value halfway to the goal";
    EXPECT_EQ(faker->GetCurrentRate(""), 10);
    EXPECT_EQ(faker->ScaleReferenceValue(), 10);
    EXPECT_TRUE(faker->IsConnected());
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "pop target"));

    for (TimeSpan toGoal : {TimeSpan::FromHours(0), TimeSpan::FromHours(-1)}) {
        auto flat = MakeFaker(TimeSpan::FromHours(12), toGoal);
        EXPECT_EQ(flat->GetCurrentValue(""), 0);
        EXPECT_EQ(flat->GetCurrentRate(""), 0);
        EXPECT_EQ(flat->ScaleReferenceValue(), 0);
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "pop target time is not after the event start"));

    // Near the top of the 64-bit range a rate still truncates to itself; only past it does it clamp.
    constexpr int64_t kHigh = 9'210'000'000'000'000'000;
    const std::vector<std::pair<int64_t, int64_t>> huge = {
        {kHigh, static_cast<int64_t>(static_cast<double>(kHigh))},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()}};
    for (const auto& [endValue, expected] : huge) {
        const DateTime start = clock->now - TimeSpan::FromSeconds(1);
        PigPopDataFaker steep(start, clock->now, start + TimeSpan::FromHours(1), endValue, clock, random);
        EXPECT_EQ(steep.ScaleReferenceValue(), expected) << endValue;
        EXPECT_EQ(steep.GetCurrentValue(""), expected) << endValue;
    }

    PigPopDataFaker unowned(clock->now, clock->now + TimeSpan::FromHours(1), clock->now + TimeSpan::FromHours(2), 1,
                            clock, random);
    EXPECT_THROW(unowned.DelayedFakeUpdate(), Runtime::InvalidOperationException);
}

TEST_F(PigPopDataFakerTest, UpdatesAfterEachDrawnWaitFreezeWhileTheClockIsOutOfSyncAndStopAtTheEnd) {
    auto faker = MakeFaker();
    Engine::Routine update = faker->DelayedFakeUpdate();
    Engine::Routine connection = faker->CheckConnection();

    // Each wake uses the draw of the wait it ends: the wait and the rate come from the same draw.
    struct Step {
        float draw;
        float wait;    // real-time seconds
        int64_t rate;  // 0.8 to 1.5 times the base rate of 10
    };
    const std::vector<Step> steps = {{0.0f, 1.2f, 8}, {1.0f, 0.3f, 15}, {0.5f, 0.75f, 11}};
    random->draws.push_back(steps[0].draw);
    EXPECT_FLOAT_EQ(NextWait(update), steps[0].wait);
    int64_t expected = 432'000;
    for (size_t i = 0; i < steps.size(); ++i) {
        clock->now = clock->now + TimeSpan::FromSeconds(2.5);
        expected += 25;
        const bool more = i + 1 < steps.size();
        random->draws.push_back(more ? steps[i + 1].draw : 1.0f);
        const float wait = NextWait(update);
        if (more) {
            EXPECT_FLOAT_EQ(wait, steps[i + 1].wait);
        }
        EXPECT_EQ(faker->GetCurrentRate(""), steps[i].rate) << i;
        EXPECT_EQ(faker->GetCurrentValue(""), expected) << i;
    }
    for (const auto& range : random->ranges) EXPECT_EQ(range, std::make_pair(0.0f, 1.0f));

    // The synchronisation fails: the counter and rate keep their values.
    EXPECT_FLOAT_EQ(NextWait(connection), PigPopDataFaker::CONNECTION_RETRY_PERIOD);
    ASSERT_EQ(clock->pending.size(), 1u);
    clock->Answer(false);
    EXPECT_FALSE(faker->IsConnected());
    const int64_t frozenValue = faker->GetCurrentValue("");
    const int64_t frozenRate = faker->GetCurrentRate("");
    for (int i = 0; i < 3; ++i) {
        clock->now = clock->now + TimeSpan::FromSeconds(30);
        random->draws.push_back(1.0f);
        NextWait(update);
    }
    EXPECT_EQ(faker->GetCurrentValue(""), frozenValue);
    EXPECT_EQ(faker->GetCurrentRate(""), frozenRate);

    // It succeeds again: the first update jumps to the time-based value.
    EXPECT_FLOAT_EQ(NextWait(connection), PigPopDataFaker::CONNECTION_RETRY_PERIOD);
    clock->Answer(true);
    random->draws.push_back(1.0f);
    NextWait(update);
    EXPECT_EQ(faker->GetCurrentValue(""), frozenValue + 90 * 10);
    EXPECT_EQ(faker->GetCurrentRate(""), 15);

    // At the event end the routine ends and the counter stays.
    clock->now = clock->now + TimeSpan::FromHours(12);
    EXPECT_EQ(NextWait(update), -1.0f);
    const int64_t last = faker->GetCurrentValue("");
    clock->now = clock->now + TimeSpan::FromHours(1);
    EXPECT_EQ(faker->GetCurrentValue(""), last);
}

TEST_F(PigPopDataFakerTest, TheRoutinesEndWithTheFakerAndALateSyncAnswerChangesNothing) {
    auto faker = MakeFaker();
    std::weak_ptr<PigPopDataFaker> watched = faker;
    Engine::Routine update = faker->DelayedFakeUpdate();
    Engine::Routine connection = faker->CheckConnection();
    random->draws.push_back(0.5f);
    ASSERT_GT(NextWait(update), 0.0f);
    ASSERT_GT(NextWait(connection), 0.0f);

    faker.reset();
    EXPECT_TRUE(watched.expired()) << "the waiting routines do not hold the faker";
    EXPECT_FALSE(update.MoveNext());
    EXPECT_FALSE(connection.MoveNext());
    clock->Answer(true);  // the answer to the sync sent before the faker went
}

}  // namespace
}  // namespace Brask::Tezra::Social::Events::Testing
