#pragma once
// The plain descriptions of what the course generator lays out, turned into scene objects by the
// spawner: obstacles (top or bottom, at one of three depths), pickups and the record marker.
// Positions are relative to the spawner at the right edge of the view.
//
// Plain records; main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "pet/jetpack/JetpackRunConfiguration.h"

namespace Brask::Tezra::Pet::Jetpack {

enum class ObstacleLayer : int32_t { Front = 0, Middle = 1, Back = 2 };

struct LevelItemData {
    virtual ~LevelItemData() = default;

    // Seed of the item's own random choices.
    int32_t ItemSeed = 0;
    Engine::Vector2 SpawnPosition;
    float SpawnPositionYOffset = 0.0f;
    // Degrees about the viewing axis.
    float SpawnRotation = 0.0f;
    float SpawnScale = 1.0f;
};

struct ObstacleData final : LevelItemData {
    // Running number per orientation, from 0.
    int32_t ObstacleIndex = 0;
    ObstacleOrientation Orientation = ObstacleOrientation::Top;
    ObstacleLayer Layer = ObstacleLayer::Front;
    // The theme's obstacle template.
    int32_t ObstacleTypeIndex = 0;
};

struct PickupData final : LevelItemData {
    // Running number of pickups, from 0.
    int32_t PickupIndex = 0;
    bool IsConsumed = false;
};

struct RecordIndicatorData final : LevelItemData {};

// The opening between a top and a bottom obstacle.
struct ObstacleGap {
    float Center = 0.0f;
    float Size = 0.0f;
    float Variance = 0.0f;

    float Top() const { return Center + Size / 2.0f + Variance / 2.0f; }
    float Bottom() const { return Center - Size / 2.0f - Variance / 2.0f; }
    float TopExcludingVariance() const { return Center + Size / 2.0f; }
    float BottomExcludingVariance() const { return Center - Size / 2.0f; }
};

}  // namespace Brask::Tezra::Pet::Jetpack
