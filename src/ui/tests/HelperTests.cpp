/*
 * Checks the small widget helpers one group at a time: integer rounding, lists, minimising, colour
 * text, feature flags, device class, text input and transform search. Most cases sit on a boundary
 * or a tie, where a changed comparison would show first. The groups are independent of each other,
 * but the feature flag and device tests touch settings that outlive a test, so they put them back
 * before they end. Within the feature flag test the order of the calls matters, since each answer
 * depends on the flag left by the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "ui/widgets/Helpers.h"

namespace {

using namespace Brask::Tezra::UI::Widgets;
// The UI namespace has a Helper of its own, which a using-directive of a neighbouring file may bring in.
using Brask::Tezra::UI::Widgets::Helper;

TEST(IntegerHelpers, NearestMultipleRoundsHalvesDownAndNegativesTowardsZero) {
    // 13 lies 2 from 15 and 3 from 10, so it becomes 15, while 25 is midway between 20 and 30 and
    // goes down to 20. Negatives do not go to the nearest: -8 is closer to -10 but gives -5.
    const struct {
        int32_t value, multiple, result, rest;
    } cases[] = {{12, 5, 10, 2},    {13, 5, 15, -2}, {25, 10, 20, 5}, {-8, 5, -5, -3},
                 {-13, 5, -10, -3}, {0, 7, 0, 0},    {7, -5, 0, 7},   {INT_MIN, 1, INT_MIN, 0}};
    for (const auto& c : cases) {
        // No row leaves a rest of 99, so a call that did not write its output would be noticed,
        // also where the rest is 0.
        int32_t rest = 99;
        EXPECT_EQ(IntegerExtensions::NearestMultipleOf(c.value, c.multiple, rest), c.result)
            << c.value << "/" << c.multiple;
        EXPECT_EQ(rest, c.value - c.result);
    }
    EXPECT_THROW(IntegerExtensions::NearestMultipleOf(5, 0), Runtime::DivideByZeroException);
    // The value is past half of the multiple, so it would round up to 2147483650, which does not
    // fit into 32 bits.
    EXPECT_THROW(IntegerExtensions::NearestMultipleOf(INT_MAX, 1073741825), Runtime::OverflowException);
    // The quotient would be 2147483648, one more than the largest int32_t.
    EXPECT_THROW(IntegerExtensions::NearestMultipleOf(INT_MIN, -1), Runtime::OverflowException);
    // Halves go up, towards positive infinity: 2.5 gives 3 but -2.5 gives -2.
    EXPECT_EQ(Helper::RoundToInt(2.5f), 3);
    EXPECT_EQ(Helper::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Helper::RoundToInt(-2.6f), -3);
}

TEST(ListHelpers, MaxIndexElementsAndShuffles) {
    // On a tie the last of the largest elements wins, and an empty list answers -1.
    EXPECT_EQ(ListExtensions::GetMaxIndex({3, 7, 7}), 2);
    EXPECT_EQ(ListExtensions::GetMaxIndex({9, 7, 7}), 0);
    EXPECT_EQ(ListExtensions::GetMaxIndex({}), -1);
    const std::vector<int> items = {4, 5};
    int element = 9;
    EXPECT_FALSE(ListExtensions::TryGetElement(items, 2, element));
    // A failed lookup overwrites the caller's 9 with the default value instead of leaving it.
    EXPECT_EQ(element, 0);
    EXPECT_FALSE(ListExtensions::TryGetElement(items, -1, element));
    EXPECT_TRUE(ListExtensions::TryGetElement(items, 1, element));
    EXPECT_EQ(element, 5);

    std::vector<int> first(20), second(20);
    for (int i = 0; i < 20; ++i) first[i] = second[i] = i;
    // Two generators with the same seed must produce the same order, which makes a shuffle
    // repeatable.
    Brask::Tezra::Commons::System::SystemRandom a(5), b(5);
    Helper::ShuffleList(first, &a);
    Helper::ShuffleList(second, &b);
    EXPECT_EQ(first, second);
    // Sorting must bring back 0 to 19, so the shuffle neither loses nor repeats an element.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(MinimizeHelper, TernarySearchThenInterpolation) {
    // Zero steps interpolate between the ends by their values: f(0) = 1, f(4) = 3 gives 0 + 4 * 1/4.
    EXPECT_FLOAT_EQ(Minimize::SimpleMinimize(
                        0, 4, [](float x) { return 1 + x / 2; }, 0),
                    1.0f);
    // A ternary search keeps two thirds of the range per step, so 40 steps shrink a width of 20 to
    // about 0.000002, well inside the tolerance.
    const float found = Minimize::SimpleMinimize(
        -10, 10, [](float x) { return (x - 3) * (x - 3); }, 40);
    EXPECT_NEAR(found, 3.0f, 1e-3);
}

TEST(ColorText, ThreePartsReadAsAColourOthersAsMagenta) {
    Engine::Color color;
    EXPECT_TRUE(ColorStr{"255,0,51"}.TryGetColor(color));
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    // 51 / 255 is 0.2; the text carries no alpha, so the colour is opaque.
    EXPECT_FLOAT_EQ(color.b, 0.2f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    // A wrong number of parts or no text at all returns false and still writes magenta to the
    // output.
    for (const ColorStr& text : {ColorStr{"255,0"}, ColorStr{std::nullopt}, ColorStr{"1,2,3,4"}}) {
        EXPECT_FALSE(text.TryGetColor(color));
        EXPECT_FLOAT_EQ(color.r, 1.0f);
        EXPECT_FLOAT_EQ(color.g, 0.0f);
        EXPECT_FLOAT_EQ(color.b, 1.0f);
    }
    // With three parts, one that is not a number throws and does not fall back to magenta.
    EXPECT_THROW(ColorStr{"255,red,0"}.TryGetColor(color), Runtime::FormatException);
}

TEST(FeatureAttentionFlags, DisabledFeatureAnswersFalseAndClearsItsFlag) {
    const std::string feature = "HelperTestsFeature";
    // Preferences are stored outside the test, so a flag from an earlier run is removed first.
    Engine::PlayerPrefs::DeleteKey(FeatureAttention::Key(feature));
    EXPECT_TRUE(FeatureAttention::ShouldShowAttention(feature, true));
    FeatureAttention::MarkFeatureUsed(feature);
    // Spells the key out, so a change to its format, which would orphan stored flags, fails here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FeatureUsed-HelperTestsFeature"), 1);
    EXPECT_FALSE(FeatureAttention::ShouldShowAttention(feature, true));
    // Asking while the feature is disabled also resets the flag, so the feature draws attention
    // again once it is enabled.
    EXPECT_FALSE(FeatureAttention::ShouldShowAttention(feature, false));
    EXPECT_FALSE(FeatureAttention::UsedSinceEnabled(feature));
    EXPECT_TRUE(FeatureAttention::ShouldShowAttention(feature, true));
    Engine::PlayerPrefs::DeleteKey(FeatureAttention::Key(feature));
}

TEST(DeviceHelpers, LowEndDeviceByMemoryThreshold) {
    // Starts from the real facts and changes only the memory size.
    Engine::DeviceFacts facts = Engine::SystemInfo::ReadSystemFacts();
    facts.systemMemorySize = 1024;
    Engine::SystemInfo::SetFactsForTests(facts);
    EXPECT_TRUE(Helper::IsLowEndDevice());
    // A threshold source replaces the default limit: 1024 is above 512, so the device no longer
    // counts as low end. Setting null brings back the default, where 1024 is still low end and
    // 1025 is not.
    Helper::SetLowEndDeviceMemoryThresholdSource([] { return 512; });
    EXPECT_FALSE(Helper::IsLowEndDevice());
    Helper::SetLowEndDeviceMemoryThresholdSource(nullptr);
    facts.systemMemorySize = 1025;
    Engine::SystemInfo::SetFactsForTests(facts);
    EXPECT_FALSE(Helper::IsLowEndDevice());
    Engine::SystemInfo::ResetForTests();
}

TEST(TextHelpers, InputValuesAndSpaces) {
    using Range = Brask::Tezra::GameServer::Common::Range<int32_t>;
    EXPECT_TRUE(PanewareExtensions::IsEmpty("  \t "));
    EXPECT_TRUE(PanewareExtensions::IsNotEmpty(" a "));
    // The length is taken after trimming, so this text counts as 3, and the lower bound is
    // included.
    EXPECT_TRUE(PanewareExtensions::IsWithinRange("  abc ", Range(3, 5)));
    EXPECT_FALSE(PanewareExtensions::IsWithinRange("ab", Range(3, 5)));
    // A blank text is refused even though a length of 0 lies in the range.
    EXPECT_FALSE(PanewareExtensions::IsWithinRange("   ", Range(0, 5)));
    // Runs of spaces shrink to one, but a single space at the end stays.
    EXPECT_EQ(PanewareExtensions::TrimSpacesBetweenString("a  b   c d "), "a b c d ");
    EXPECT_TRUE(Helper::CompareIfFloatIsIntervall(1.5f, 1.0f, 0.6f));
    // In single precision 1.6 - 1.0 equals 0.6 exactly, so the edge of the interval is excluded.
    EXPECT_FALSE(Helper::CompareIfFloatIsIntervall(1.6f, 1.0f, 0.6f));
}

TEST(TransformHelpers, BreadthFirstSearchSkipsTheRoot) {
    Engine::EngineLoop loop;
    // The root carries the searched name itself, to show that it is not a match.
    auto* root = Engine::GameObject::Create("target");
    auto* deep = Engine::GameObject::Create("a");
    auto* deepTarget = Engine::GameObject::Create("target");
    auto* shallow = Engine::GameObject::Create("b");
    auto* shallowTarget = Engine::GameObject::Create("target");
    deep->Transform()->SetParent(root->Transform());
    deepTarget->Transform()->SetParent(deep->Transform());
    shallow->Transform()->SetParent(root->Transform());
    // Attached last, and behind a branch that holds a deeper match, so a depth-first search would
    // return deepTarget instead.
    shallowTarget->Transform()->SetParent(root->Transform());
    EXPECT_EQ(TransformExtensions::FindInChildren(root->Transform(), "target"), shallowTarget->Transform());
    EXPECT_EQ(TransformExtensions::FindInChildren(root->Transform(), "none"), nullptr);
    // The search starts at the object itself, not at its parent.
    EXPECT_EQ(Helper::GetComponentInParent<Engine::Transform>(deepTarget), deepTarget->Transform());
    Helper::KillAllChildren(root->Transform());
    // The children are gone without a step of the loop.
    EXPECT_EQ(root->Transform()->ChildCount(), 0);
    Engine::Object::DestroyImmediate(root);
}

}  // namespace
