/*
 * Pins down the system helpers: random sources, MinMax, shuffling, capitalizing, game-state data,
 * the back-button blocker and the installer. Randomness is tested in two ways, by seeded
 * generators whose draws repeat and by a scripted source that returns chosen indexes and notes the
 * bounds it was given. The blocker test needs the scene that FrameTest provides, and the installer
 * test resolves from a container it builds and disposes; the other tests work on plain objects.
 */
#include "bootstrap/commons/reflection/TypeProvider.h"
#include "bootstrap/commons/system/AndroidBackButtonBlocker.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "bootstrap/commons/system/IsRunStateAttribute.h"
#include "bootstrap/commons/system/MinMax.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/RandomExtensions.h"
#include "bootstrap/commons/system/StringExtensions.h"
#include "bootstrap/commons/system/SystemInstaller.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/common/Range.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::System {
namespace {

// Answers Next(maxValue) from a script and records the bounds it was asked for.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::deque<int32_t> answers) : m_answers(std::move(answers)) {}
    // The remaining methods give fixed answers and leave no record; just Next(maxValue) follows
    // the script.
    double NextDouble() override { return 0.0; }
    int32_t Next(int32_t maxValue) override {
        asked.push_back(maxValue);
        // front() on an empty deque is undefined, so the script must hold one answer for each
        // expected draw. Answers are not checked against the bound.
        const int32_t answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    void SetSeed(int32_t) override {}
    std::shared_ptr<SystemRandom> GetAdaptee() override { return nullptr; }

    std::vector<int32_t> asked;

private:
    std::deque<int32_t> m_answers;
};

std::vector<int32_t> Draws(IRandom& random) {
    // A braced list is evaluated left to right, so the draws happen in the written order and
    // draws[0] is the Next(1000) result. The double is scaled to a whole number below one million
    // to fit the same vector.
    return {random.Next(1000), random.Next(-50, 50), random.Next(7), static_cast<int32_t>(random.NextDouble() * 1e6)};
}

TEST(SystemHelpersRandomTests, SeededGeneratorRepeatsAndStaysInItsBounds) {
    SystemRandom first(7);
    SystemRandom second(7);
    SystemRandom other(8);
    bool differs = false;
    for (int32_t i = 0; i < 1000; ++i) {
        const int32_t a = first.Next();
        // Both generators must make the same calls in the same order, or their sequences drift
        // apart. That is why second also draws below where its result is ignored.
        ASSERT_EQ(a, second.Next());
        // One difference is enough: once it is found, the short circuit stops drawing from other.
        differs = differs || a != other.Next();
        ASSERT_GE(a, 0);
        const int32_t bounded = first.Next(-5, 5);
        second.Next(-5, 5);
        ASSERT_GE(bounded, -5);
        ASSERT_LT(bounded, 5);
        const double unit = first.NextDouble();
        second.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        // The distance between these bounds is larger than int32_t can hold, so this catches a
        // generator that overflows when it computes the range.
        const int64_t wide = first.Next(INT32_MIN, INT32_MAX);
        second.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
    EXPECT_TRUE(differs);
    // An empty range is allowed and gives its lower bound; a negative maximum or reversed bounds
    // throw.
    EXPECT_EQ(first.Next(0), 0);
    EXPECT_EQ(first.Next(4, 4), 4);
    EXPECT_THROW(first.Next(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(first.Next(2, 1), Runtime::ArgumentOutOfRangeException);
}

TEST(SystemHelpersRandomTests, SeededGeneratorDrawsThePlatformsSequence) {
    SystemRandom seven(7);
    // Exact values fix the algorithm, where the test above would accept any repeatable one. Each
    // value depends on the calls before it, so these lines cannot be reordered.
    EXPECT_EQ(seven.Next(), 822959691);
    EXPECT_EQ(seven.Next(1000), 871);
    EXPECT_EQ(seven.Next(-50, 50), 16);
    EXPECT_EQ(seven.Next(INT32_MIN, INT32_MAX), 112231157);
    EXPECT_DOUBLE_EQ(seven.NextDouble(), 0.67616944139644941);

    SystemRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    // INT32_MIN has no positive counterpart in int32_t and is expected to draw like seed 0. For -7
    // the sign makes no difference: it draws like 7.
    EXPECT_EQ(SystemRandom(INT32_MIN).Next(), 1559595546);
    EXPECT_EQ(SystemRandom(-7).Next(), 822959691);
}

// Generators made back to back can meet the same clock reading and must differ even so. Comparing
// four draws makes a match by chance negligible.
TEST(SystemHelpersRandomTests, ClockSeededGeneratorsMadeTogetherDrawDifferently) {
    SystemRandom a;
    SystemRandom b;
    std::vector<int32_t> drawsA;
    std::vector<int32_t> drawsB;
    for (int32_t i = 0; i < 4; ++i) {
        drawsA.push_back(a.Next());
        drawsB.push_back(b.Next());
    }
    EXPECT_NE(drawsA, drawsB);
}

TEST(SystemHelpersRandomTests, AdapterForwardsAndSetSeedRepeatsTheSameDraws) {
    auto generator = std::make_shared<SystemRandom>(3);
    RandomAdapter adapter(generator);
    EXPECT_EQ(adapter.GetAdaptee(), generator);

    adapter.SetSeed(7);
    const std::vector<int32_t> draws = Draws(adapter);
    // SetSeed puts a new generator in place and leaves the old one alone. The test still holds the
    // old one, so the new one cannot reuse its address.
    EXPECT_NE(adapter.GetAdaptee(), generator);
    for (int32_t i = 0; i < 3; ++i) {
        adapter.SetSeed(7);
        EXPECT_EQ(Draws(adapter), draws);
    }
    SystemRandom reference(7);
    // Links the adapter's first draw to a plain generator with the same seed, which shows that it
    // forwards and does not merely repeat itself.
    EXPECT_EQ(draws[0], reference.Next(1000));
    EXPECT_THROW(RandomAdapter(nullptr), Runtime::ArgumentNullException);
}

TEST(SystemHelpersMinMaxTests, RandomValueStaysInTheInclusiveRange) {
    SystemRandom random(11);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 400; ++i) {
        EXPECT_EQ(MinMax(3, 3).GetRandomValueInRange(random), 3);
        // A reversed pair is not an error: it gives Min, here 5.
        EXPECT_EQ(MinMax(5, 2).GetRandomValueInRange(random), 5);
        const int32_t value = MinMax(1, 4).GetRandomValueInRange(random);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        seen.insert(value);
    }
    // With four possible values, 400 draws leave practically no chance of missing one, and the
    // fixed seed makes the outcome the same on each run. Seeing 4 proves that Max is included.
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4}));
    // An inclusive Max of INT32_MAX has no exclusive bound one above it in int32_t. The expected
    // answer is Min, as for a reversed pair.
    EXPECT_EQ(MinMax(INT32_MIN, INT32_MAX).GetRandomValueInRange(random), INT32_MIN);
}

TEST(SystemHelpersMinMaxTests, TextCopiesConversionsAndJson) {
    EXPECT_EQ(MinMax(1, 4).ToString(), "[min:1,max:4]");
    EXPECT_EQ(MinMax(-3, -1).ToString(), "[min:-3,max:-1]");
    EXPECT_EQ(MinMax().ToString(), "[min:0,max:0]");

    MinMax original(2, 9);
    MinMax copy = original.GetDeepCopy();
    // Changing the copy must leave the original at 2 and 9, so the two share no storage.
    copy.Max = 10;
    EXPECT_EQ(original, MinMax(2, 9));
    EXPECT_EQ(copy, MinMax(2, 10));

    using Range = GameServer::Common::Range<int32_t>;
    EXPECT_EQ(MinMax::ToMinMax(Range(-1, 6)), MinMax(-1, 6));
    // The reversed range 5 to 3 is carried over as it is, without sorting its ends.
    EXPECT_EQ(MinMax::ToMinMax(std::vector<Range>{Range(1, 2), Range(5, 3)}),
              (std::vector<MinMax>{MinMax(1, 2), MinMax(5, 3)}));

    EXPECT_EQ(Runtime::Json::Serialize(MinMax(1, 4)), R"({"Min":1,"Max":4})");
    // A missing Min keeps its default of 0.
    EXPECT_EQ(Runtime::Json::Deserialize<MinMax>(R"({"Max":7})"), MinMax(0, 7));
}

TEST(SystemHelpersShuffleTests, EachPositionFromTheLastSwapsWithTheDrawnIndex) {
    std::vector<std::string> pair{"a", "b"};
    // Two items take one draw with bound 2; the answer 0 swaps the last item with the first.
    ScriptedRandom swapping({0});
    RandomExtensions::Shuffle(swapping, pair);
    EXPECT_EQ(pair, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(swapping.asked, std::vector<int32_t>{2});

    // The answer 1 swaps the last item with itself, so the order left by the first shuffle stays.
    ScriptedRandom keeping({1});
    RandomExtensions::Shuffle(keeping, pair);
    EXPECT_EQ(pair, (std::vector<std::string>{"b", "a"}));

    std::array<int32_t, 4> values{1, 2, 3, 4};
    // From 1 2 3 4, the draw 0 swaps positions 3 and 0, giving 4 2 3 1. The draw 2 swaps position
    // 2 with itself, and the last 0 swaps positions 1 and 0, giving 2 4 3 1. The bounds shrink 4,
    // 3, 2, and position 0 needs no draw.
    ScriptedRandom scripted({0, 2, 0});
    RandomExtensions::Shuffle(scripted, values);
    EXPECT_EQ(scripted.asked, (std::vector<int32_t>{4, 3, 2}));
    EXPECT_EQ(values, (std::array<int32_t, 4>{2, 4, 3, 1}));

    std::vector<int32_t> one{9};
    std::vector<int32_t> none;
    // The script is empty because lists of one or no items, and a span of one, must not draw at
    // all.
    ScriptedRandom untouched({});
    RandomExtensions::Shuffle(untouched, one);
    RandomExtensions::Shuffle(untouched, none);
    RandomExtensions::Shuffle(untouched, std::span<int32_t>(values).subspan(1, 1));
    EXPECT_TRUE(untouched.asked.empty());
    EXPECT_EQ(one, std::vector<int32_t>{9});
}

TEST(SystemHelpersShuffleTests, AFairSourceReachesEveryOrderOfThreeItems) {
    RandomAdapter random(std::make_shared<SystemRandom>(5));
    std::set<std::vector<int32_t>> orders;
    for (int32_t i = 0; i < 300; ++i) {
        // Each round starts from the same order, so an order found comes from a single shuffle.
        // Three items have 3 * 2 * 1 = 6 orders.
        std::vector<int32_t> items{1, 2, 3};
        RandomExtensions::Shuffle(random, items);
        orders.insert(items);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(SystemHelpersStringTests, CapitalizeUpperCasesOnlyTheFirstCharacter) {
    EXPECT_EQ(StringExtensions::Capitalize("bird"), "Bird");
    EXPECT_EQ(StringExtensions::Capitalize("b"), "B");
    EXPECT_EQ(StringExtensions::Capitalize("bIG rED"), "BIG rED");
    EXPECT_EQ(StringExtensions::Capitalize("Bird"), "Bird");
    // The first character takes two bytes in UTF-8, so changing case byte by byte would miss it.
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(StringExtensions::Capitalize("\xC3\xA9"
                                           "clair"),
              "\xC3\x89"
              "clair");
    EXPECT_EQ(StringExtensions::Capitalize("1st"), "1st");
    EXPECT_THROW(StringExtensions::Capitalize(""), Runtime::ArgumentException);
}

// A payload with its own type, so the test can tell whether the derived object survives being held
// as StateInfo.
class RunInfo final : public StateInfo {
public:
    explicit RunInfo(int32_t level) : Level(level) {}
    const int32_t Level;
};

TEST(SystemHelpersStateTests, StateChangeRequestKeepsTheStateAndItsInformation) {
    auto info = std::make_shared<RunInfo>(42);
    const GameStateChangeEventArgs request(Code::System::GameState::Run, info);
    EXPECT_EQ(request.RequestedState(), Code::System::GameState::Run);
    // Compares addresses: the request hands back the same object, not a copy.
    EXPECT_EQ(request.StateInfo().get(), info.get());
    // A dynamic_cast to a reference throws when the type does not match, which would fail the
    // test.
    EXPECT_EQ(dynamic_cast<const RunInfo&>(*request.StateInfo()).Level, 42);

    const GameStateChangeEventArgs bare(Code::System::GameState::Null, nullptr);
    EXPECT_EQ(bare.StateInfo(), nullptr);
    EXPECT_EQ(ToString(Code::System::GameState::Null), "Null");
    // Pins the number itself, so a change to the enum that shifts this state is noticed.
    EXPECT_EQ(static_cast<int32_t>(Code::System::GameState::SeasonPass), 19);
}

TEST(SystemHelpersStateTests, RunStatesCarryTheMark) {
    using Code::System::GameState;
    std::vector<GameState> marked;
    // Walks the whole enum, so marking a further state, or unmarking one, fails until the list
    // below is changed too. The list follows the order of EnumValues.
    for (GameState state : Runtime::EnumValues<GameState>()) {
        if (::Tezra::Run::IsRunStateAttribute::IsDefined(state)) marked.push_back(state);
    }
    EXPECT_EQ(marked, (std::vector<GameState>{GameState::Run, GameState::FTUETraining, GameState::StrippedRun,
                                              GameState::BrandedRun, GameState::DailyRun, GameState::FirstTimeFTUE,
                                              GameState::EventRun, GameState::CustomRun}));
}

// Is both a scene component and a blockable screen, and just keeps the value it was given.
class BackKeyScreen final : public Engine::Behaviour, public IBlockAndroidButton {
public:
    bool BlockAndroidBackButton() const override { return m_block; }
    void SetBlockAndroidBackButton(bool value) override { m_block = value; }

private:
    bool m_block = false;
};

class SystemHelpersSceneTests : public ClientCommonsTests::FrameTest {};

TEST_F(SystemHelpersSceneTests, BackButtonBlockerSwitchesEveryActiveScreen) {
    auto* first = Engine::GameObject::Create("First")->AddComponent<BackKeyScreen>();
    auto* second = Engine::GameObject::Create("Second")->AddComponent<BackKeyScreen>();
    auto* hidden = Engine::GameObject::Create("Hidden")->AddComponent<BackKeyScreen>();
    // An inactive object is passed over, so its flag keeps the initial false while the two active
    // screens turn true.
    hidden->GameObject()->SetActive(false);

    AndroidBackButtonBlocker blocker;
    blocker.SetBlock(true);
    EXPECT_TRUE(first->BlockAndroidBackButton());
    EXPECT_TRUE(second->BlockAndroidBackButton());
    EXPECT_FALSE(hidden->BlockAndroidBackButton());
    blocker.SetBlock(false);
    EXPECT_FALSE(first->BlockAndroidBackButton());
}

TEST(SystemHelpersInstallerTests, GivesANewRandomPerRequestAndSharedBlockerAndTypeProvider) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::SystemInstaller().Install(builder);
    auto scope = builder.Build();

    auto first = scope->Resolve<IRandom>();
    auto second = scope->Resolve<IRandom>();
    ASSERT_NE(first, nullptr);
    // Both pointers are still held, so different addresses mean two separate instances.
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetAdaptee(), nullptr);
    // The two must also be seeded apart: separate objects with equal seeds would give equal draws.
    EXPECT_NE(Draws(*first), Draws(*second));
    EXPECT_EQ(scope->Resolve<AndroidBackButtonBlocker>(), scope->Resolve<AndroidBackButtonBlocker>());
    EXPECT_EQ(scope->Resolve<ITypeProvider>(), scope->Resolve<ITypeProvider>());
    scope->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra::Commons::System
