/*
 * Checks the course generator by flying simulated runs through it and inspecting the slot items it
 * returns. A shared tuning set feeds a small bundle that builds configuration, player state and
 * generator in that order. One helper advances a run state frame by frame and gathers the lists;
 * others filter these by type or turn them into text. The generator keeps its place in the course
 * between calls, so distances must rise within a flight, and a second flight needs a reset or a
 * new generator. The last cases cover the difficulty formula and courses rejected at construction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pet/jetpack/JetpackRunLevelGenerator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// Player x minus spawner x, so it is negative: -230 puts the bird 230 to the left of the point
// where items appear. Subtracting it turns a spawn point into the distance at which the bird is
// passed.
constexpr float JetpackRunLevelGeneratorTestskPlayerOffset = -80.0f - 150.0f;  // bird at -80, spawner at 150

JetpackRunConfiguration JetpackRunLevelGeneratorTestsCourseConfiguration() {
    JetpackRunConfiguration c;
    c.RandomSeed = 1234;
    c.DifficulityRampUpDistance = 3000.0f;
    c.DifficulityRampUpCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.DifficulityLoopDistance = 500.0f;
    // The wave swings from -0.2 to 0.2, so it can lower the difficulty as well as raise it. Tests
    // that need exact factors replace it with a constant.
    c.DifficulityLoopCurve = Engine::AnimationCurve::EaseInOut(0.0f, -0.2f, 1.0f, 0.2f);
    c.AccelerationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.GapVarianceDistributionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.EasySlotWidth = 60.0f;
    c.EasyPositiveSlotWidthVariance = 20.0f;
    c.DifficultSlotWidth = 40.0f;
    c.DifficultPositiveSlotWidthVariance = 10.0f;
    c.EasyGapSize = 80.0f;
    c.EasyPositiveGapSizeVariance = 20.0f;
    c.DifficultGapSize = 50.0f;
    c.DifficultPositiveGapSizeVariance = 10.0f;
    c.EasyPathFluctuationDistance = 20.0f;
    c.DifficultPathFluctuationDistance = 60.0f;
    c.Path1FluctuationRate = 30.0f;
    c.Path2FluctuationRate = 90.0f;
    c.ObstacleRotationVariance = 10.0f;
    c.ObstacleScaleVariance = 20.0f;
    c.PickupFrequency = 150;
    c.PickupCount = 10;
    return c;
}

// Everything a slot list says, as text, for comparing courses.
std::string JetpackRunLevelGeneratorTestsDescribeCourse(const LevelItemDataList& items) {
    // Floats go through std::to_string, which prints six decimals, so two courses count as equal
    // when they agree to that precision.
    std::string text;
    for (const auto& item : items) {
        text += std::to_string(item->ItemSeed) + " " + std::to_string(item->SpawnPosition.x) + " " +
                std::to_string(item->SpawnPosition.y) + " " + std::to_string(item->SpawnPositionYOffset) + " " +
                std::to_string(item->SpawnRotation) + " " + std::to_string(item->SpawnScale);
        // The dynamic type decides the tag. Whatever is neither obstacle nor pickup, such as the
        // record indicator, falls through to a bare R.
        if (const auto* o = dynamic_cast<const ObstacleData*>(item.get()))
            text += " O" + std::to_string(o->ObstacleIndex) + "/" + std::to_string(static_cast<int>(o->Orientation)) +
                    "/" + std::to_string(static_cast<int>(o->Layer)) + "/" + std::to_string(o->ObstacleTypeIndex);
        else if (const auto* p = dynamic_cast<const PickupData*>(item.get()))
            text += " P" + std::to_string(p->PickupIndex) + (p->IsConsumed ? "c" : "");
        else text += " R";
        text += "\n";
    }
    return text;
}

// Flies the run from its start to `to` in frames of `step`, collecting every item.
LevelItemDataList JetpackRunLevelGeneratorTestsFly(JetpackRunLevelGenerator& generator, float from, float to,
                                                   float step) {
    // Items are held by shared pointers, so this list keeps them alive after the generator has
    // moved on.
    LevelItemDataList all;
    RunState run = RunState::Reset(from);
    while (run.Distance < to) {
        // The step comes before the query, so `from` itself is not asked for: from 200 in steps of
        // 7 the first query is at 207, and the last is at the first distance that reaches or
        // passes `to`.
        run = run.Offset(step);
        // No value means that the next slot has not been reached yet, which is normal when a step
        // is shorter than a slot.
        if (auto items = generator.GetLevelItems(run)) all.insert(all.end(), items->begin(), items->end());
    }
    return all;
}

template <class T>
std::vector<const T*> JetpackRunLevelGeneratorTestsOfKind(const LevelItemDataList& items) {
    // The pointers are borrowed from the list, which has to outlive them. The order is kept, and
    // the tests on pairs and indices rely on that.
    std::vector<const T*> found;
    for (const auto& item : items)
        if (const auto* typed = dynamic_cast<const T*>(item.get())) found.push_back(typed);
    return found;
}

// Members are initialised in the order of their declaration and the generator is built from the
// two shared pointers, so it must stay last. Construction throws if the generator rejects the
// course.
struct JetpackRunLevelGeneratorTestsCourse {
    // The defaults mean no record, nothing consumed and three obstacle templates. The
    // configuration is taken by value, so a test can go on changing its own copy without touching
    // a course already built.
    explicit JetpackRunLevelGeneratorTestsCourse(
        JetpackRunConfiguration c = JetpackRunLevelGeneratorTestsCourseConfiguration(), int32_t record = 0,
        std::vector<int32_t> consumed = {}, int32_t obstacleTypes = 3)
        : configuration(std::make_shared<JetpackRunConfiguration>(std::move(c))),
          player(std::make_shared<JetpackRunPlayerState>(1, 1, record, consumed)),
          generator(configuration, player, JetpackRunLevelGeneratorTestskPlayerOffset, obstacleTypes) {}

    // Shared with the generator, so a change made here after construction still reaches it; the
    // pickup test sets its height override this way.
    std::shared_ptr<JetpackRunConfiguration> configuration;
    std::shared_ptr<JetpackRunPlayerState> player;
    JetpackRunLevelGenerator generator;
};

TEST(JetpackRunLevelGeneratorTests, TheSameSeedGivesTheSameCourseAfterAnyNumberOfResets) {
    JetpackRunLevelGeneratorTestsCourse course(JetpackRunLevelGeneratorTestsCourseConfiguration(), 900);
    // An item's x makes up for the frame in which it was spawned, so all flights compared here
    // need the same start and the same step.
    const std::string first = JetpackRunLevelGeneratorTestsDescribeCourse(
        JetpackRunLevelGeneratorTestsFly(course.generator, 200.0f, 3000.0f, 7.0f));
    ASSERT_FALSE(first.empty());
    for (int i = 0; i < 3; ++i) {
        // The first flight left the next slot near 3000. Without the reset a new flight from 200
        // would get no items until it came back to that point.
        course.generator.Reset();
        EXPECT_EQ(JetpackRunLevelGeneratorTestsDescribeCourse(
                      JetpackRunLevelGeneratorTestsFly(course.generator, 200.0f, 3000.0f, 7.0f)),
                  first);
    }
    // A separately built generator must agree too, which shows that the course depends on its
    // inputs and not on state left over from earlier flights.
    JetpackRunLevelGeneratorTestsCourse other(JetpackRunLevelGeneratorTestsCourseConfiguration(), 900);
    EXPECT_EQ(JetpackRunLevelGeneratorTestsDescribeCourse(
                  JetpackRunLevelGeneratorTestsFly(other.generator, 200.0f, 3000.0f, 7.0f)),
              first);

    auto reseeded = JetpackRunLevelGeneratorTestsCourseConfiguration();
    // A seed just one higher must already change the course. Otherwise the equal texts above could
    // come from a generator that ignores its seed.
    reseeded.RandomSeed = 1235;
    JetpackRunLevelGeneratorTestsCourse different(reseeded, 900);
    EXPECT_NE(JetpackRunLevelGeneratorTestsDescribeCourse(
                  JetpackRunLevelGeneratorTestsFly(different.generator, 200.0f, 3000.0f, 7.0f)),
              first);
}

TEST(JetpackRunLevelGeneratorTests, ObstaclesPairAroundTheGapAndCycleTheirLayers) {
    JetpackRunLevelGeneratorTestsCourse course;
    const auto items = JetpackRunLevelGeneratorTestsFly(course.generator, 200.0f, 2000.0f, 10.0f);
    const auto obstacles = JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(items);
    ASSERT_GE(obstacles.size(), 12u);
    // Obstacles arrive as top, then bottom, so the loop goes two at a time. The bound i + 1 keeps
    // the second read inside the vector if the count is odd.
    for (size_t i = 0; i + 1 < obstacles.size(); i += 2) {
        const ObstacleData& top = *obstacles[i];
        const ObstacleData& bottom = *obstacles[i + 1];
        EXPECT_EQ(top.Orientation, ObstacleOrientation::Top);
        EXPECT_EQ(bottom.Orientation, ObstacleOrientation::Bottom);
        // Both halves of a pair share one index: entries 6 and 7 both carry 3.
        EXPECT_EQ(top.ObstacleIndex, static_cast<int32_t>(i / 2));
        EXPECT_EQ(bottom.ObstacleIndex, top.ObstacleIndex);
        // The layer follows from the index alone, so pair 4 gets layer value 4 % 3 = 1 and pair 6
        // starts the cycle again at 0.
        EXPECT_EQ(top.Layer, static_cast<ObstacleLayer>(top.ObstacleIndex % 3));
        EXPECT_GT(top.SpawnPosition.y, bottom.SpawnPosition.y);
        // The rotation variance of 10 is the full spread around zero, hence 5 to either side.
        EXPECT_GE(top.SpawnRotation, -5.0f);
        EXPECT_LE(top.SpawnRotation, 5.0f);
        EXPECT_GE(bottom.SpawnScale, 0.8f);
        EXPECT_LE(bottom.SpawnScale, 1.2f);
        EXPECT_LT(top.ObstacleTypeIndex, 2);  // of 3 templates, the last is never drawn
        // Items never start right of the spawner.
        EXPECT_LE(top.SpawnPosition.x, 80.0f);
    }
}

TEST(JetpackRunLevelGeneratorTests, ALevelLengthEndsObstaclesAndPickupsButNotSlotsOrTheIndicator) {
    auto c = JetpackRunLevelGeneratorTestsCourseConfiguration();
    // The record of 1500 lies far beyond this length, so the indicator can only come from slots
    // generated after the obstacles have ended.
    c.LevelLength = 500.0f;
    JetpackRunLevelGeneratorTestsCourse course(c, 1500);
    const float end = 500.0f + JetpackRunLevelGeneratorTestskPlayerOffset + 200.0f;  // 470
    float slotEnd = 0.0f;
    LevelItemDataList items;
    RunState run = RunState::Reset(200.0f);
    while (run.Distance < 3000.0f) {
        run = run.Offset(5.0f);
        // Has to be read before the query, which moves it forward. Afterwards it would give the
        // end of the new slots instead of their start.
        const float before = course.generator.NextSlotDistance();
        auto got = course.generator.GetLevelItems(run);
        if (!got) continue;
        for (const auto& item : *got) {
            // The indicator is exempt from the level's end, so it would fail the check below.
            if (dynamic_cast<const RecordIndicatorData*>(item.get())) continue;
            // Generated within a slot that ends before the level's end.
            EXPECT_LT(before, end);
            items.push_back(item);
        }
        // Updated for empty lists too, since those are what slots past the end mostly return. A
        // generator that stopped advancing at 470 would leave this far below 2500.
        slotEnd = course.generator.NextSlotDistance();
    }
    EXPECT_GT(slotEnd, 2500.0f);  // slots still advance
    EXPECT_FALSE(JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(items).empty());
    // The indicator still comes, once, though it lies beyond the end.
    JetpackRunLevelGeneratorTestsCourse again(c, 1500);
    const auto all = JetpackRunLevelGeneratorTestsFly(again.generator, 200.0f, 3000.0f, 5.0f);
    EXPECT_EQ(JetpackRunLevelGeneratorTestsOfKind<RecordIndicatorData>(all).size(), 1u);
    EXPECT_EQ(JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(all).size(),
              JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(items).size());

    // A length of 0 means no end. More than 300 obstacles are over 150 pairs, which a course that
    // stopped early could not supply. The courses built above hold their own copies and do not see
    // the change.
    c.LevelLength = 0.0f;
    JetpackRunLevelGeneratorTestsCourse endless(c);
    EXPECT_GT(JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(
                  JetpackRunLevelGeneratorTestsFly(endless.generator, 200.0f, 20000.0f, 10.0f))
                  .size(),
              300u);
}

TEST(JetpackRunLevelGeneratorTests, TheRecordIndicatorPassesTheBirdAtTheRecordAndNeedsARecord) {
    JetpackRunLevelGeneratorTestsCourse course(JetpackRunLevelGeneratorTestsCourseConfiguration(), 700);
    RunState run = RunState::Reset(200.0f);
    const RecordIndicatorData* indicator = nullptr;
    float spawnedAt = 0.0f;
    // Shares ownership of each item seen. The list returned by a query dies at the end of its
    // iteration, and `indicator` would dangle without this.
    LevelItemDataList keep;
    // The limit of 5000 ends the loop if no indicator ever comes, and the assertion after it then
    // reports the failure.
    while (!indicator && run.Distance < 5000.0f) {
        run = run.Offset(4.0f);
        if (auto items = course.generator.GetLevelItems(run)) {
            keep.insert(keep.end(), items->begin(), items->end());
            if (const auto found = JetpackRunLevelGeneratorTestsOfKind<RecordIndicatorData>(*items); !found.empty()) {
                indicator = found[0];
                // The distance must be that of the spawning frame, because x is measured from
                // there. An indicator spawned at 620 would need x = 50: 620 + 50 + 230 = 900, the
                // record of 700 plus the start at 200.
                spawnedAt = run.Distance;
            }
        }
    }
    ASSERT_NE(indicator, nullptr);
    // Spawned at spawner + x, it reaches the bird (player offset left of the spawner) after
    // scrolling x - offset: at run distance record + StartOffset.
    EXPECT_NEAR(spawnedAt + indicator->SpawnPosition.x - JetpackRunLevelGeneratorTestskPlayerOffset, 700.0f + 200.0f,
                0.01f);
    EXPECT_EQ(indicator->SpawnPosition.y, 0.0f);

    // A record of 0 counts as no record, so no indicator is placed at the start line.
    JetpackRunLevelGeneratorTestsCourse none(JetpackRunLevelGeneratorTestsCourseConfiguration(), 0);
    EXPECT_TRUE(JetpackRunLevelGeneratorTestsOfKind<RecordIndicatorData>(
                    JetpackRunLevelGeneratorTestsFly(none.generator, 200.0f, 5000.0f, 4.0f))
                    .empty());
}

TEST(JetpackRunLevelGeneratorTests, ADistanceAtTheNextSlotGivesAnEmptyListAndBeforeItNone) {
    JetpackRunLevelGeneratorTestsCourse course;
    // A fresh generator has its next slot at 0, so -1 lies before it and gives no value, while 0
    // gives a list with nothing in it.
    EXPECT_FALSE(course.generator.GetLevelItems(RunState{0.0f, -1.0f, 0.0f}).has_value());
    const auto atStart = course.generator.GetLevelItems(RunState{0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(atStart.has_value());
    EXPECT_TRUE(atStart->empty());
    const auto first = course.generator.GetLevelItems(RunState{0.0f, 200.0f, 0.0f});
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->empty());
    const float next = course.generator.NextSlotDistance();
    // Standing exactly on the boundary generates nothing and leaves the boundary where it was, so
    // asking twice at one distance does no harm.
    const auto same = course.generator.GetLevelItems(RunState{0.0f, next, 0.0f});
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(same->empty());
    EXPECT_EQ(course.generator.NextSlotDistance(), next);
}

TEST(JetpackRunLevelGeneratorTests, PickupsComeAtTheirFrequencyAndThoseTakenComeBackConsumed) {
    JetpackRunLevelGeneratorTestsCourse course(JetpackRunLevelGeneratorTestsCourseConfiguration(), 0, {1, 3});
    // Set after the generator was built but before its first query, and keyed by pickup index.
    course.configuration->SetPickupOverrideOffset(2, 4.5f);
    const LevelItemDataList items = JetpackRunLevelGeneratorTestsFly(course.generator, 200.0f, 4000.0f, 6.0f);
    const auto pickups = JetpackRunLevelGeneratorTestsOfKind<PickupData>(items);
    // At one per 150, a flight of this length has room for more than twenty, so it is the count
    // that stops them at ten.
    ASSERT_EQ(pickups.size(), 10u);  // PickupCount
    for (size_t i = 0; i < pickups.size(); ++i) {
        EXPECT_EQ(pickups[i]->PickupIndex, static_cast<int32_t>(i));
        EXPECT_EQ(pickups[i]->IsConsumed, i == 1 || i == 3) << i;
        EXPECT_EQ(pickups[i]->SpawnPositionYOffset, i == 2 ? 4.5f : 0.0f);
    }
}

TEST(JetpackRunLevelGeneratorTests, OnlyTheFirstOfTwoObstacleTemplatesIsUsed) {
    // The last template is left out of the draw, so two templates leave index 0 as the only
    // choice, just as three leave 0 and 1.
    JetpackRunLevelGeneratorTestsCourse course(JetpackRunLevelGeneratorTestsCourseConfiguration(), 0, {}, 2);
    const LevelItemDataList items = JetpackRunLevelGeneratorTestsFly(course.generator, 200.0f, 3000.0f, 10.0f);
    const auto obstacles = JetpackRunLevelGeneratorTestsOfKind<ObstacleData>(items);
    ASSERT_FALSE(obstacles.empty());
    for (const auto* obstacle : obstacles) EXPECT_EQ(obstacle->ObstacleTypeIndex, 0);
}

TEST(JetpackRunLevelGeneratorTests, DifficultyRampsWithALoopWaveAndALoopDistanceOfZeroAddsNone) {
    auto c = JetpackRunLevelGeneratorTestsCourseConfiguration();
    // A constant wave gives the same value at any phase, so the expected factors depend only on
    // the ramp.
    c.DifficulityLoopCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    JetpackRunLevelGeneratorTestsCourse course(c);
    EXPECT_FLOAT_EQ(course.generator.GetDifficulityFactor(0.0f), 0.0f);
    // Halfway up the ramp the curve gives 0.5, and the wave of 0.5 is weighted by the same
    // progress of 0.5, which adds 0.25.
    EXPECT_NEAR(course.generator.GetDifficulityFactor(1500.0f), 0.5f + 0.5f * 0.5f, 1e-5f);
    // Past the ramp the sum would be 1 + 0.5, so the factor is capped at 1.
    EXPECT_FLOAT_EQ(course.generator.GetDifficulityFactor(9000.0f), 1.0f);

    c.DifficulityLoopDistance = 0.0f;
    JetpackRunLevelGeneratorTestsCourse noLoop(c);
    EXPECT_NEAR(noLoop.generator.GetDifficulityFactor(1500.0f), 0.5f, 1e-5f);
    const ObstacleGap gap = noLoop.generator.GetObstacleGap(1500.0f);
    // Halfway between 80 and 50. The variance limit blends in the same way, from 20 to 10, which
    // gives the 15 below.
    EXPECT_FLOAT_EQ(gap.Size, 65.0f);
    EXPECT_LE(gap.Variance, 15.0f);
    EXPECT_NEAR(gap.Top() - gap.Bottom(), gap.Size + gap.Variance, 1e-4f);

    // No ramp-up distance: the course is at full difficulty from its start (rather than 0/0), with
    // the loop wave at its full weight.
    c = JetpackRunLevelGeneratorTestsCourseConfiguration();
    c.DifficulityRampUpDistance = 0.0f;
    // Ending the ramp at 0.6 separates the curve's value from the progress along it. The wave is
    // weighted by progress, here 1, so the factor is 0.6 + 0.25; weighting by the curve would give
    // only 0.75.
    c.DifficulityRampUpCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.6f);
    c.DifficulityLoopCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.25f);
    JetpackRunLevelGeneratorTestsCourse noRamp(c);
    for (float distance : {0.0f, 10.0f, 2000.0f})
        EXPECT_NEAR(noRamp.generator.GetDifficulityFactor(distance), 0.85f, 1e-5f) << distance;
    // 80 - 30 * 0.85 = 54.5.
    EXPECT_FLOAT_EQ(noRamp.generator.GetObstacleGap(0.0f).Size, 54.5f);
}

TEST(JetpackRunLevelGeneratorTests, ACourseThatCannotBeBuiltFailsTheSetUpWithOneClearError) {
    struct Case {
        std::string name;
        JetpackRunConfiguration configuration;
        int32_t obstacleTypes;
        std::string message;
    };
    auto noCurve = JetpackRunLevelGeneratorTestsCourseConfiguration();
    noCurve.DifficulityLoopCurve = Engine::AnimationCurve();
    auto noWidth = JetpackRunLevelGeneratorTestsCourseConfiguration();
    noWidth.EasySlotWidth = 0.0f;
    auto noWeights = JetpackRunLevelGeneratorTestsCourseConfiguration();
    // Neither weight is 0 by itself; it is their sum that makes the course impossible to build.
    noWeights.Path1Weight = 0.5f;
    noWeights.Path2Weight = -0.5f;
    const std::vector<Case> cases = {
        {"no obstacle templates", JetpackRunLevelGeneratorTestsCourseConfiguration(), 0,
         "The theme has no obstacle templates."},
        {"a curve without keys", noCurve, 3, "DifficulityLoopCurve"},
        {"slots of no width", noWidth, 3, "slot widths"},
        {"path weights adding up to 0", noWeights, 3, "path weights"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor is what should throw, so the object is built inside the try block.
            // An exception of another type is not caught here and fails the test.
            JetpackRunLevelGeneratorTestsCourse course(c.configuration, 0, {}, c.obstacleTypes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_NE(error.Message().find(c.message), std::string::npos) << c.name << ": " << error.Message();
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
