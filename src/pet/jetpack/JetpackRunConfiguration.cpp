/*
 * Reads a JSON text over a run configuration, resolves the asset paths it names, checks its curves
 * and keeps position offsets per obstacle or pickup index. A table pairs each JSON key with a
 * member, and the member's type picks the reader that checks and converts the value. Bad text ends
 * in a FormatException and leaves the configuration as it was. Loading does not check that curves
 * have keys; CheckCourseSettings is a separate call for that.
 */
#include "pet/jetpack/JetpackRunConfiguration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

using RunConfigurationJson = nlohmann::ordered_json;
using RunConfigurationSettings = JetpackRunConfiguration;

// One entry of the field table: the key and where its value goes, by type.
struct RunConfigurationField {
    // Has to match the JSON key exactly, because the lookup compares it as it stands.
    const char* name;
    // A pointer to the member, not to a value, so the one table serves whichever configuration
    // object is being filled.
    std::variant<std::string RunConfigurationSettings::*, int32_t RunConfigurationSettings::*,
                 float RunConfigurationSettings::*, Engine::AnimationCurve RunConfigurationSettings::*,
                 PositionOverrideOffsetsDictionary RunConfigurationSettings::*>
        member;
};

// A setting is read from JSON only if it has a row here. The keys are part of the text format:
// respelling one, even "DifficulityRampUpCurve", would make texts with the old spelling lose that
// value without an error, since an absent key is skipped.
const RunConfigurationField kRunConfigurationFields[] = {
    {"Theme", &RunConfigurationSettings::Theme},
    {"ObstacleBehaviour", &RunConfigurationSettings::ObstacleBehaviour},
    {"RandomSeed", &RunConfigurationSettings::RandomSeed},
    {"StartOffset", &RunConfigurationSettings::StartOffset},
    {"LevelLength", &RunConfigurationSettings::LevelLength},
    {"DifficulityRampUpDistance", &RunConfigurationSettings::DifficulityRampUpDistance},
    {"DifficulityRampUpCurve", &RunConfigurationSettings::DifficulityRampUpCurve},
    {"DifficulityLoopDistance", &RunConfigurationSettings::DifficulityLoopDistance},
    {"DifficulityLoopCurve", &RunConfigurationSettings::DifficulityLoopCurve},
    {"EasyScrollSpeed", &RunConfigurationSettings::EasyScrollSpeed},
    {"DifficultScrollSpeed", &RunConfigurationSettings::DifficultScrollSpeed},
    {"AccelerationCurve", &RunConfigurationSettings::AccelerationCurve},
    {"EasySlotWidth", &RunConfigurationSettings::EasySlotWidth},
    {"EasyPositiveSlotWidthVariance", &RunConfigurationSettings::EasyPositiveSlotWidthVariance},
    {"DifficultSlotWidth", &RunConfigurationSettings::DifficultSlotWidth},
    {"DifficultPositiveSlotWidthVariance", &RunConfigurationSettings::DifficultPositiveSlotWidthVariance},
    {"EasyGapSize", &RunConfigurationSettings::EasyGapSize},
    {"EasyPositiveGapSizeVariance", &RunConfigurationSettings::EasyPositiveGapSizeVariance},
    {"DifficultGapSize", &RunConfigurationSettings::DifficultGapSize},
    {"DifficultPositiveGapSizeVariance", &RunConfigurationSettings::DifficultPositiveGapSizeVariance},
    {"GapVarianceFluctuationRate", &RunConfigurationSettings::GapVarianceFluctuationRate},
    {"GapVarianceDistributionCurve", &RunConfigurationSettings::GapVarianceDistributionCurve},
    {"EasyPathFluctuationDistance", &RunConfigurationSettings::EasyPathFluctuationDistance},
    {"DifficultPathFluctuationDistance", &RunConfigurationSettings::DifficultPathFluctuationDistance},
    {"Path1FluctuationRate", &RunConfigurationSettings::Path1FluctuationRate},
    {"Path1Weight", &RunConfigurationSettings::Path1Weight},
    {"Path2FluctuationRate", &RunConfigurationSettings::Path2FluctuationRate},
    {"Path2Weight", &RunConfigurationSettings::Path2Weight},
    {"ObstacleRotationVariance", &RunConfigurationSettings::ObstacleRotationVariance},
    {"ObstacleScaleVariance", &RunConfigurationSettings::ObstacleScaleVariance},
    {"PickupFrequency", &RunConfigurationSettings::PickupFrequency},
    {"PickupCount", &RunConfigurationSettings::PickupCount},
    {"TopObstacleOverrideOffsets", &RunConfigurationSettings::TopObstacleOverrideOffsets},
    {"BottomObstacleOverrideOffsets", &RunConfigurationSettings::BottomObstacleOverrideOffsets},
    {"PickupOverrideOffsets", &RunConfigurationSettings::PickupOverrideOffsets},
};

// Never returns, and the readers count on that: they go on to use the value right after a failed
// check without a return of their own.
[[noreturn]] void RunConfigurationFail(const std::string& field, const std::string& problem) {
    throw Runtime::FormatException("The run configuration's '" + field + "' " + problem);
}

std::string RunConfigurationReadString(const RunConfigurationJson& node, const std::string& field) {
    if (!node.is_string()) RunConfigurationFail(field, "is not a string.");
    return node.get<std::string>();
}

int32_t RunConfigurationReadInt(const RunConfigurationJson& node, const std::string& field) {
    // Unsigned values are checked first and as uint64_t. Read as int64_t, 18446744073709551615
    // would turn into -1 and slip through the range check below.
    if (node.is_number_unsigned()) {
        const auto value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            RunConfigurationFail(field, "is outside the 32-bit range.");
        return static_cast<int32_t>(value);
    }
    // A number written with a fraction or exponent is refused even when it is whole: 3.0 is stored
    // as floating point, not as an integer.
    if (!node.is_number_integer()) RunConfigurationFail(field, "is not a whole number.");
    const auto value = node.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        RunConfigurationFail(field, "is outside the 32-bit range.");
    return static_cast<int32_t>(value);
}

float RunConfigurationReadFloat(const RunConfigurationJson& node, const std::string& field) {
    if (!node.is_number()) RunConfigurationFail(field, "is not a number.");
    // Finiteness is tested after the narrowing, because a number such as 1e39 fits a double but
    // not a float.
    const auto value = static_cast<float>(node.get<double>());
    if (!std::isfinite(value)) RunConfigurationFail(field, "is outside the float range.");
    return value;
}

// The curve is read into a new object, so the result holds only what the text gives and nothing of
// the curve it replaces. A curve with no keys is accepted here.
Engine::AnimationCurve RunConfigurationReadCurve(const RunConfigurationJson& node, const std::string& field) {
    if (!node.is_object()) RunConfigurationFail(field, "is not a curve.");
    Runtime::Json::JsonSettings settings;
    settings.Members = Runtime::Json::JsonMemberMatching::Exact;
    Engine::AnimationCurve curve;
    try {
        Runtime::Json::ReadInto(node, curve, settings);
    } catch (const Runtime::Json::JsonException& error) {
        // Turned into a FormatException that names the field, so a malformed curve reaches the
        // caller as the same type as other bad values.
        RunConfigurationFail(field, "is not a curve: " + error.Message());
    }
    // Checked before the keys are put in order, since a time that is NaN compares false with
    // everything and has no place in a sorted list.
    for (const Engine::Keyframe& key : curve.Keys())
        if (!std::isfinite(key.time)) RunConfigurationFail(field, "has a key at a time that is not a number.");
    // Keys in time order, one per time, as the curve keeps them.
    curve.SetKeys(curve.Keys());
    return curve;
}

// Reads two parallel lists, "m_keys" with the indices and "m_values" with the offsets, and lets
// OnAfterDeserialize combine them. A list that is absent or null counts as empty. The result
// starts empty, so a field present in the text replaces the earlier offsets as a whole and does
// not merge with them.
PositionOverrideOffsetsDictionary RunConfigurationReadOffsets(const RunConfigurationJson& node,
                                                              const std::string& field) {
    if (!node.is_object()) RunConfigurationFail(field, "is not a list of offsets.");
    PositionOverrideOffsetsDictionary offsets;
    if (const auto keys = node.find("m_keys"); keys != node.end() && !keys->is_null()) {
        if (!keys->is_array()) RunConfigurationFail(field, "has keys that are not a list.");
        for (const RunConfigurationJson& key : *keys) offsets.m_keys.push_back(RunConfigurationReadInt(key, field));
    }
    if (const auto values = node.find("m_values"); values != node.end() && !values->is_null()) {
        if (!values->is_array()) RunConfigurationFail(field, "has values that are not a list.");
        for (const RunConfigurationJson& value : *values)
            offsets.m_values.push_back(RunConfigurationReadFloat(value, field));
    }
    try {
        offsets.OnAfterDeserialize();
    } catch (const Runtime::FormatException&) {
        // Already the type that callers expect, so it passes unchanged; the handler below converts
        // an ArgumentException into that type and adds the field's name.
        throw;
    } catch (const Runtime::ArgumentException& error) {
        RunConfigurationFail(field, "repeats an index: " + error.Message());
    }
    return offsets;
}

// Self is deduced as const or non-const, so the getter and the setter share one choice of
// dictionary. Any orientation other than Top selects the bottom one.
template <class Self>
auto& RunConfigurationOffsets(Self& config, ObstacleOrientation orientation) {
    return orientation == ObstacleOrientation::Top ? config.TopObstacleOverrideOffsets
                                                   : config.BottomObstacleOverrideOffsets;
}

// An index without an entry reads as 0, the same as no shift. RunConfigurationAddOffset relies on
// this when it drops entries whose sum is zero.
float RunConfigurationOffsetAt(const PositionOverrideOffsetsDictionary& offsets, int32_t index) {
    for (const auto& [key, value] : offsets.entries)
        if (key == index) return value;
    return 0.0f;
}

// Adds to the stored offset and keeps no zero entries. With 2.5 stored, adding 1 leaves 3.5, while
// adding -2.5 gives 0 and erases the entry. For an index not yet present the sum starts from 0, so
// adding 0 there creates nothing.
void RunConfigurationAddOffset(PositionOverrideOffsetsDictionary& offsets, int32_t index, float offset) {
    auto& entries = offsets.entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [index](const auto& entry) { return entry.first == index; });
    const float sum = (found == entries.end() ? 0.0f : found->second) + offset;
    if (sum == 0.0f) {
        if (found != entries.end()) entries.erase(found);
    } else if (found != entries.end()) {
        found->second = sum;
    } else {
        entries.emplace_back(index, sum);
    }
}

// Accepts a bare name only: a slash, a backslash or ".." could lead out of the folder. The test
// for ".." covers the whole name, so "a..b" is refused too. Folder and name are joined with
// nothing between them, so the folder has to bring its own separator.
std::string RunConfigurationAssetPath(const char* folder, const std::string& name, const char* what) {
    if (name.empty()) throw Runtime::ArgumentException(std::string("The run configuration names no ") + what + ".");
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        throw Runtime::ArgumentException(std::string("The run configuration's ") + what + " '" + name +
                                         "' is not a plain asset name.");
    return folder + name;
}

}  // namespace

// A theme is required: an empty name throws ArgumentException.
std::string JetpackRunConfiguration::ThemeAssetPath() const {
    return RunConfigurationAssetPath(ThemeFolder, Theme, "theme");
}

// The obstacle behaviour is optional, so an empty name gives an empty path where ThemeAssetPath
// would throw. Callers have to test for the empty result before loading.
std::string JetpackRunConfiguration::ObstacleBehaviourAssetPath() const {
    if (ObstacleBehaviour.empty()) return {};
    return RunConfigurationAssetPath(ObstacleBehaviourFolder, ObstacleBehaviour, "obstacle behaviour");
}

// Gathers the names of all the empty curves before throwing, so one error lists everything to fill
// in, for example "AccelerationCurve, GapVarianceDistributionCurve". It looks only for the
// presence of keys, not at their values.
void JetpackRunConfiguration::CheckCourseSettings() const {
    std::string missing;
    const std::pair<const char*, const Engine::AnimationCurve*> curves[] = {
        {"DifficulityRampUpCurve", &DifficulityRampUpCurve},
        {"DifficulityLoopCurve", &DifficulityLoopCurve},
        {"AccelerationCurve", &AccelerationCurve},
        {"GapVarianceDistributionCurve", &GapVarianceDistributionCurve},
    };
    for (const auto& [name, curve] : curves) {
        if (!curve->Keys().empty()) continue;
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    if (!missing.empty())
        throw Runtime::InvalidOperationException("The run configuration has no keys in its curves: " + missing + ".");
}

float JetpackRunConfiguration::GetObstacleOverrideOffset(ObstacleOrientation orientation, int32_t obstacleIndex) const {
    return RunConfigurationOffsetAt(RunConfigurationOffsets(*this, orientation), obstacleIndex);
}

float JetpackRunConfiguration::GetPickupOverrideOffset(int32_t pickupIndex) const {
    return RunConfigurationOffsetAt(PickupOverrideOffsets, pickupIndex);
}

// Adds to the offset already stored and does not replace it: calls with 3 and then 2 for the same
// index leave 5. To reach a given value, pass its difference from GetObstacleOverrideOffset.
void JetpackRunConfiguration::SetObstacleOverrideOffset(ObstacleOrientation orientation, int32_t obstacleIndex,
                                                        float offset) {
    RunConfigurationAddOffset(RunConfigurationOffsets(*this, orientation), obstacleIndex, offset);
}

// Accumulates in the same way as the obstacle offsets; passing the negative of the current offset
// removes the entry.
void JetpackRunConfiguration::SetPickupOverrideOffset(int32_t pickupIndex, float offset) {
    RunConfigurationAddOffset(PickupOverrideOffsets, pickupIndex, offset);
}

void JetpackRunConfiguration::OverwriteFromJson(std::string_view text) {
    // Tested before parsing, so an oversized text costs no parsing work. The length is counted in
    // bytes, not characters.
    if (text.size() > MaxRunConfigurationLength) {
        throw Runtime::FormatException("The run configuration is longer than " +
                                       std::to_string(MaxRunConfigurationLength) + " bytes.");
    }
    Runtime::Json::JsonValue document;
    try {
        document = Runtime::Json::Deserialize<Runtime::Json::JsonValue>(text);
    } catch (const Runtime::Json::JsonException& error) {
        throw Runtime::FormatException("The run configuration is not valid JSON: " + error.Message());
    }
    if (document.IsNull() || !document.Get().is_object())
        throw Runtime::FormatException("The run configuration is not a JSON object.");

    // Read into a copy: a text that fails anywhere changes nothing.
    JetpackRunConfiguration read = *this;
    const RunConfigurationJson& object = document.Get();
    // Walks the table and not the text, so keys in the text that the table lacks are ignored
    // without an error.
    for (const RunConfigurationField& field : kRunConfigurationFields) {
        const auto node = object.find(field.name);
        // An absent or null key keeps the value the configuration already has, so a text may carry
        // just the settings it changes.
        if (node == object.end() || node->is_null()) continue;
        const std::string name = field.name;
        std::visit(
            [&](auto member) {
                using Member = std::remove_reference_t<decltype(read.*member)>;
                // The branch is chosen at compile time from the member's type. The last one takes
                // whatever is left, which is the offsets dictionary; a type added to the variant
                // needs its own branch before it.
                if constexpr (std::is_same_v<Member, std::string>)
                    read.*member = RunConfigurationReadString(*node, name);
                else if constexpr (std::is_same_v<Member, int32_t>) read.*member = RunConfigurationReadInt(*node, name);
                else if constexpr (std::is_same_v<Member, float>) read.*member = RunConfigurationReadFloat(*node, name);
                else if constexpr (std::is_same_v<Member, Engine::AnimationCurve>)
                    read.*member = RunConfigurationReadCurve(*node, name);
                else read.*member = RunConfigurationReadOffsets(*node, name);
            },
            field.member);
    }
    *this = std::move(read);
}

}  // namespace Brask::Tezra::Pet::Jetpack
