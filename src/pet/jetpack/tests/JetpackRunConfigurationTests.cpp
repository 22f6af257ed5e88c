/*
 * Checks how a run configuration is read from JSON, edited, turned into asset paths and checked
 * before a course is made. Each test starts from a default-constructed configuration, so the
 * defaults serve as the baseline that partial, ignored or refused input has to leave alone.
 * Reading is all or nothing: a text is either applied or raises a FormatException and changes no
 * field. Missing curves are a separate matter, reported by CheckCourseSettings and not while
 * reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pet/jetpack/JetpackRunConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// Three fields are named and the rest are compared with their defaults. The numeric defaults are
// written out, so changing one in the class fails here, while the curve is compared with a fresh
// object's.
TEST(JetpackRunConfigurationTests, ATextNamingAFewFieldsKeepsEveryOtherDefault) {
    JetpackRunConfiguration config;
    config.OverwriteFromJson(R"({"RandomSeed": 42, "LevelLength": 5000.5, "Theme": "Desert"})");

    EXPECT_EQ(config.RandomSeed, 42);
    EXPECT_FLOAT_EQ(config.LevelLength, 5000.5f);
    EXPECT_EQ(config.Theme, "Desert");
    const JetpackRunConfiguration defaults;
    EXPECT_FLOAT_EQ(config.StartOffset, 200.0f);
    EXPECT_FLOAT_EQ(config.GapVarianceFluctuationRate, 200.0f);
    EXPECT_FLOAT_EQ(config.Path1Weight, 1.0f);
    EXPECT_FLOAT_EQ(config.Path2Weight, 1.0f);
    EXPECT_EQ(config.ObstacleBehaviour, "");
    EXPECT_EQ(config.PickupCount, 0);
    EXPECT_EQ(config.AccelerationCurve, defaults.AccelerationCurve);
    EXPECT_TRUE(config.PickupOverrideOffsets.entries.empty());
}

// The first curve lists its keys out of time order and gives one wrap mode by name and the other
// by number, so both spellings have to be read. Offsets arrive as parallel lists in which position
// pairs them: 3 goes with 1.5 and 7 with -2.
TEST(JetpackRunConfigurationTests, ReadsCurvesAndOffsetsInTheirDataFormsAndIgnoresUnknownOrMiscasedKeys) {
    JetpackRunConfiguration config;
    config.OverwriteFromJson(R"({
        "DifficulityRampUpCurve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 1}],
                                   "preWrapMode": "Loop", "postWrapMode": 8},
        "TopObstacleOverrideOffsets": {"m_keys": [3, 7], "m_values": [1.5, -2]},
        "PickupFrequency": 12, "EasyScrollSpeed": 9,
        "randomseed": 5, "SomethingNew": {"deep": [1, 2]}, "Path1Weight": null})");

    const auto& keys = config.DifficulityRampUpCurve.Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].time, 0.0f);  // kept in time order
    EXPECT_EQ(keys[0].outTangent, 1.0f);
    EXPECT_EQ(keys[1].value, 1.0f);
    EXPECT_EQ(config.DifficulityRampUpCurve.PreWrapMode(), Engine::WrapMode::Loop);
    EXPECT_EQ(config.DifficulityRampUpCurve.PostWrapMode(), Engine::WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(config.GetObstacleOverrideOffset(ObstacleOrientation::Top, 7), -2.0f);
    EXPECT_FLOAT_EQ(config.GetObstacleOverrideOffset(ObstacleOrientation::Top, 3), 1.5f);
    // The top and bottom offsets are stored apart, and an index without an entry reads as 0.
    EXPECT_FLOAT_EQ(config.GetObstacleOverrideOffset(ObstacleOrientation::Bottom, 3), 0.0f);
    EXPECT_EQ(config.PickupFrequency, 12);
    EXPECT_FLOAT_EQ(config.EasyScrollSpeed, 9.0f);
    EXPECT_EQ(config.RandomSeed, 0);  // names match exactly
    // A null value is skipped and leaves the default of 1, where other values of the wrong type
    // are refused.
    EXPECT_FLOAT_EQ(config.Path1Weight, 1.0f);
}

TEST(JetpackRunConfigurationTests, MalformedTextIsRefusedAndChangesNothing) {
    // The whole-number cases sit just outside the 32-bit range: 4294967296 is 2 to the power 32
    // and would wrap to 0 if merely narrowed, and -2147483649 is one below the smallest value.
    // 1e300 fits a double but not a float. In the last case the theme alone has the maximum
    // length, so the text around it pushes the whole over the limit.
    struct Case {
        std::string text;
        std::string message;  // a part of the error's message
    };
    // Each object names a valid seed before the bad field: it must not be applied either.
    const std::vector<Case> cases = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"RandomSeed": 9, "Theme": "x")", "not valid JSON"},
        {R"({"RandomSeed": 9, "StartOffset": "far"})", "'StartOffset' is not a number"},
        {R"({"RandomSeed": 9, "PickupCount": 1.5})", "'PickupCount' is not a whole number"},
        {R"({"RandomSeed": 9, "PickupCount": 4294967296})", "'PickupCount' is outside the 32-bit range"},
        {R"({"RandomSeed": 9, "PickupCount": -2147483649})", "'PickupCount' is outside the 32-bit range"},
        {R"({"RandomSeed": 9, "LevelLength": 1e300})", "'LevelLength' is outside the float range"},
        {R"({"RandomSeed": 9, "Theme": 3})", "'Theme' is not a string"},
        {R"({"RandomSeed": 9, "AccelerationCurve": [1]})", "'AccelerationCurve' is not a curve"},
        {R"({"RandomSeed": 9, "AccelerationCurve": {"keys": [{"time": "NaN"}]}})", "a time that is not a number"},
        {R"({"RandomSeed": 9, "PickupOverrideOffsets": {"m_keys": [1, 2], "m_values": [0.5]}})",
         "Key and value count mismatch."},
        {R"({"RandomSeed": 9, "PickupOverrideOffsets": {"m_keys": [1, 1], "m_values": [0.5, 1]}})", "repeats an index"},
        {R"({"RandomSeed": 9, "PickupOverrideOffsets": {"m_keys": [1.5], "m_values": [0.5]}})",
         "is not a whole number"},
        {R"({"RandomSeed": 9, "Theme": ")" + std::string(JetpackRunConfiguration::MaxRunConfigurationLength, 'x') +
             "\"}",
         "longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the oversized case would otherwise fill the log.
        SCOPED_TRACE(c.text.substr(0, 80));
        JetpackRunConfiguration config;
        // A value that is neither the default nor in any case's text, so both a partial write and
        // a reset to defaults would show.
        config.Theme = "Kept";
        try {
            config.OverwriteFromJson(c.text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Runtime::FormatException& error) {
            EXPECT_NE(error.Message().find(c.message), std::string::npos) << error.Message();
        }
        EXPECT_EQ(config.Theme, "Kept");
        EXPECT_EQ(config.RandomSeed, 0);
    }
}

// Setting is additive: 2.5 and then 1.0 at bottom index 4 reads back as 3.5, while top index 4
// stays 0. To replace an offset, a caller has to pass the difference.
TEST(JetpackRunConfigurationTests, SettingAnOffsetAddsToTheStoredOneAndASumOfZeroRemovesIt) {
    JetpackRunConfiguration config;
    config.SetObstacleOverrideOffset(ObstacleOrientation::Bottom, 4, 2.5f);
    config.SetObstacleOverrideOffset(ObstacleOrientation::Bottom, 4, 1.0f);
    config.SetPickupOverrideOffset(2, 3.0f);
    EXPECT_FLOAT_EQ(config.GetObstacleOverrideOffset(ObstacleOrientation::Bottom, 4), 3.5f);
    EXPECT_FLOAT_EQ(config.GetObstacleOverrideOffset(ObstacleOrientation::Top, 4), 0.0f);
    EXPECT_FLOAT_EQ(config.GetPickupOverrideOffset(2), 3.0f);
    EXPECT_FLOAT_EQ(config.GetPickupOverrideOffset(5), 0.0f);

    // 3.0 + -3.0 is 0, so the entry itself goes and the list is empty again, not left holding a
    // zero.
    config.SetPickupOverrideOffset(2, -3.0f);
    EXPECT_TRUE(config.PickupOverrideOffsets.entries.empty());
    // Adding zero where nothing is stored must not create an entry either.
    config.SetPickupOverrideOffset(6, 0.0f);
    EXPECT_TRUE(config.PickupOverrideOffsets.entries.empty());
}

// Names are joined to a fixed folder, so separators of either kind and parent references are
// refused. An empty name is an error for the theme, which a run needs, but for the obstacle
// behaviour it means none and gives an empty path.
TEST(JetpackRunConfigurationTests, AssetNamesOnlyPickAnAssetOfTheirFolder) {
    JetpackRunConfiguration config;
    config.Theme = "Forest";
    EXPECT_EQ(config.ThemeAssetPath(), "JetpackRunThemes/Forest");
    EXPECT_EQ(config.ObstacleBehaviourAssetPath(), "");  // none
    config.ObstacleBehaviour = "Bob";
    EXPECT_EQ(config.ObstacleBehaviourAssetPath(), "JetpackRunObstacleBehaviours/Bob");

    for (const char* name : {"../x", "a/b", "a\\b", "..", ""}) {
        config.Theme = name;
        EXPECT_THROW((void)config.ThemeAssetPath(), Runtime::ArgumentException) << name;
    }
    config.ObstacleBehaviour = "..\\Bob";
    EXPECT_THROW((void)config.ObstacleBehaviourAssetPath(), Runtime::ArgumentException);
}

TEST(JetpackRunConfigurationTests, ACourseWithoutItsCurvesIsRefusedNamingThem) {
    JetpackRunConfiguration config;
    // Two of the four required curves are given, so the error has to list exactly the other two,
    // in this order.
    config.OverwriteFromJson(R"({"DifficulityRampUpCurve": {"keys": [{"time": 0, "value": 1}]},
                                 "AccelerationCurve": {"keys": [{"time": 0, "value": 1}]}})");
    try {
        config.CheckCourseSettings();
        ADD_FAILURE() << "accepted";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(
            error.Message(),
            "The run configuration has no keys in its curves: DifficulityLoopCurve, GapVarianceDistributionCurve.");
    }
    // A second text adds to what the first one set: the check passes only if the two earlier
    // curves are still there.
    config.OverwriteFromJson(R"({"DifficulityLoopCurve": {"keys": [{"time": 0, "value": 1}]},
                                 "GapVarianceDistributionCurve": {"keys": [{"time": 0, "value": 1}]}})");
    EXPECT_NO_THROW(config.CheckCourseSettings());
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
