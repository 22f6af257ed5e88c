#pragma once
// The course's other scrolling objects: the marker at the player's record distance, the puff
// where an obstacle was hit and the teleport flash, and the slingshot the run starts from. All of
// them are destroyed when they scroll out of view.
//
// Main thread only.

#include "pet/jetpack/JetpackRunObstacles.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunRecordIndicator final : public JetpackRunLevelItem {
public:
    static constexpr float RECORD_INDICATOR_Z = 0.0f;

    // At the spawner's position + (x, y + offset, 0), unrotated.
    void SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                   const RunState& runState) override;
};

class JetpackRunCollisionImpact final : public JetpackRunLevelItem {
public:
    static constexpr float COLLISION_IMPACT_Z = 285.0f;
};

class JetpackRunTeleportEffect final : public JetpackRunLevelItem {
public:
    static constexpr float TELEPORT_EFFECT_Z = 285.0f;
};

// The slingshot the bird is launched from; the aiming itself is the run's.
class JetpackRunLauncher : public JetpackRunLevelItem {};

}  // namespace Brask::Tezra::Pet::Jetpack
