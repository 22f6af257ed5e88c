#pragma once
// The point between two level points that holds the pickup for completing the earlier level. For
// now it is a plain point, unlocked and completed, without a visual: the avatar walks over it, and
// collecting only marks it collected (no handout yet). The map's pickups replace it with the
// collecting point. MovePlayerForward is the avatar's handler that sends it on after a collection
// (held by the avatar controller, cleared with the map's shared state).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/routines/Routine.h"
#include "saga/map/ChapterScreenPoint.h"

namespace Brask::Tezra::Saga {

class ChapterScreenPickupPoint : public ChapterScreenPoint {
public:
    // `totalLevelNumber` and `levelProxy` are the earlier level's; `nextPoint` the level point after.
    void Initialize(int32_t totalLevelNumber, std::shared_ptr<Level::LevelProxy> levelProxy,
                    std::optional<Levels::LevelPickup> pickup, ChapterScreenPoint* nextPoint,
                    std::shared_ptr<CoreBirdUnlockLevelController> coreBirdUnlockLevelController);

    // The device preference that records that a feature's unlock popup was shown is this prefix
    // followed directly by the feature's name ("HAS_UNLOCKED_SHOWNArena"); 1 once shown.
    static constexpr const char* HAS_UNLOCKED_SHOWN = "HAS_UNLOCKED_SHOWN";

    static LevelPointClickDelegate MovePlayerForward;
    static void ResetSharedState() { MovePlayerForward = nullptr; }

    int32_t TotalLevelNumber() const noexcept { return m_totalLevelNumber; }
    bool Collected() const noexcept { return m_collected; }
    void SetCollected(bool collected) noexcept { m_collected = collected; }
    // Collects without moving the avatar on; ends at once.
    Engine::Routine CollectPickup();
    const std::optional<Levels::LevelPickup>& LevelPickup() const noexcept { return m_pickup; }

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}

private:
    int32_t m_totalLevelNumber = 0;
    std::shared_ptr<Level::LevelProxy> m_levelProxy;
    std::optional<Levels::LevelPickup> m_pickup;
    bool m_collected = false;
};

}  // namespace Brask::Tezra::Saga
