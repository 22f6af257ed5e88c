#pragma once
// The settings of one jetpack run's course: seed, length, difficulty curves, scroll speeds, slot
// and gap sizes, path wander, obstacle variance, pickups and per-item height corrections, and
// the names of the theme and obstacle behaviour to load. A new object holds the defaults below;
// an event's run brings its own values as JSON text from the game server, read by
// OverwriteFromJson.
//
// The text is an object whose keys are the field names. Reading goes through a fixed table of
// the fields, each with its type: strings, 32-bit integers (whole numbers in range), floats
// (finite numbers), curves in the engine's data form ({"keys": [{"time", "value", "inTangent",
// "outTangent"}], "preWrapMode", "postWrapMode"}) and offsets as two parallel lists
// {"m_keys": [int...], "m_values": [float...]}. Names are matched exactly; unknown keys are
// ignored and absent (or null) ones keep what the object holds. Text over
// MaxRunConfigurationLength, text that is not a JSON object, a value of the wrong type, a curve
// key at a non-finite time, offsets whose lists differ in length ("Key and value count
// mismatch.") or that repeat an index raise Runtime::FormatException and change nothing.
//
// A plain value type; main thread only, as its users.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Pet::Jetpack {

// Height corrections by obstacle or pickup index.
using PositionOverrideOffsetsDictionary = UI::SerializableDictionary<int32_t, float>;

enum class ObstacleOrientation : int32_t { Top = 0, Bottom = 1 };

class JetpackRunConfiguration {
public:
    // The longest run configuration text read, in bytes.
    static constexpr size_t MaxRunConfigurationLength = 64 * 1024;

    std::string Theme;
    std::string ObstacleBehaviour;
    int32_t RandomSeed = 0;
    float StartOffset = 200.0f;
    float LevelLength = 0.0f;
    float DifficulityRampUpDistance = 0.0f;
    Engine::AnimationCurve DifficulityRampUpCurve;
    float DifficulityLoopDistance = 0.0f;
    Engine::AnimationCurve DifficulityLoopCurve;
    float EasyScrollSpeed = 0.0f;
    float DifficultScrollSpeed = 0.0f;
    Engine::AnimationCurve AccelerationCurve;
    float EasySlotWidth = 0.0f;
    float EasyPositiveSlotWidthVariance = 0.0f;
    float DifficultSlotWidth = 0.0f;
    float DifficultPositiveSlotWidthVariance = 0.0f;
    float EasyGapSize = 0.0f;
    float EasyPositiveGapSizeVariance = 0.0f;
    float DifficultGapSize = 0.0f;
    float DifficultPositiveGapSizeVariance = 0.0f;
    float GapVarianceFluctuationRate = 200.0f;
    Engine::AnimationCurve GapVarianceDistributionCurve;
    float EasyPathFluctuationDistance = 0.0f;
    float DifficultPathFluctuationDistance = 0.0f;
    float Path1FluctuationRate = 0.0f;
    float Path1Weight = 1.0f;
    float Path2FluctuationRate = 0.0f;
    float Path2Weight = 1.0f;
    float ObstacleRotationVariance = 0.0f;
    float ObstacleScaleVariance = 0.0f;
    int32_t PickupFrequency = 0;
    int32_t PickupCount = 0;
    PositionOverrideOffsetsDictionary TopObstacleOverrideOffsets;
    PositionOverrideOffsetsDictionary BottomObstacleOverrideOffsets;
    PositionOverrideOffsetsDictionary PickupOverrideOffsets;

    // The stored correction for that index, or 0.
    float GetObstacleOverrideOffset(ObstacleOrientation orientation, int32_t obstacleIndex) const;
    float GetPickupOverrideOffset(int32_t pickupIndex) const;
    // Add `offset` to the stored correction; a sum of 0 removes the entry.
    void SetObstacleOverrideOffset(ObstacleOrientation orientation, int32_t obstacleIndex, float offset);
    void SetPickupOverrideOffset(int32_t pickupIndex, float offset);

    // Overwrites the fields the text names (see the header's note).
    void OverwriteFromJson(std::string_view text);

    // The folders of the theme and obstacle behaviour assets the configuration names.
    static constexpr const char* ThemeFolder = "JetpackRunThemes/";
    static constexpr const char* ObstacleBehaviourFolder = "JetpackRunObstacleBehaviours/";
    // ThemeFolder + Theme. An empty name, or one holding "/", "\\" or "..", raises
    // Runtime::ArgumentException: a name only picks an asset of that folder.
    std::string ThemeAssetPath() const;
    // ObstacleBehaviourFolder + ObstacleBehaviour, or empty when it names none; names checked as
    // the theme's.
    std::string ObstacleBehaviourAssetPath() const;
    // Raises Runtime::InvalidOperationException naming every curve the course and scroll read
    // that has no keys.
    void CheckCourseSettings() const;
};

// The bird's physics and camera tuning (a configuration asset).
struct JetpackRunPlayerConfiguration {
    float PlayerMass = 1.0f;
    // The bird's gravity scale, and the reference for scaling thrust.
    float GravityScale = 1.0f;
    float MinThrusterForce = 0.0f;
    float MaxThrusterForce = 100.0f;
    // Seconds over which ThrusterCurve is read.
    float ThrusterRampUpTime = 1.0f;
    Engine::AnimationCurve ThrusterCurve;
    // Upward speed above which letting go brakes the climb, and the brake per unit of excess.
    float DownForceCompensationTheshhold = 0.0f;
    float DownForceCompensationFactor = 0.0f;
    float MaxCameraYOffset = 0.0f;
    float CameraSpeed = 1.0f;
};

}  // namespace Brask::Tezra::Pet::Jetpack
