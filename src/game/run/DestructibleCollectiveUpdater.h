#pragma once
// DestructibleCollectiveUpdater: the one scene component that does the frame work of every
// destructible of the level, so that the destructibles do none of their own.
//
// Each frame, in this order: dead destructibles scheduled for pooling go back to the level object
// pool (refused ones are destroyed in the same frame); those scheduled for destruction are
// destroyed, a failure of one being logged while the others still go; a falling tower is looked
// for; then a slice of max(1, n / 4) registered destructibles is sampled: moving ones are
// reported to the run, one below its auto-destroy height dies from falling (and the slice ends on
// it), the others get their CachedVelocity refreshed.
//
// A tower falls when 15 or more bodies spin (angular velocity above 5 degrees per second) at
// rates within 0.2 of each other: "Destructibles/TowerFall" is posted, "Destructibles/TowerCrash"
// 2.5 s later, and detection rests 5.25 s more. In total level 1000 no sound is posted and
// detection stops for the rest of the scene.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class Destructible;
class IRun;

class DestructibleCollectiveUpdater : public KXBehaviour {
public:
    static constexpr const char* kObjectName = "Destructible Updater";
    static constexpr const char* kTowerFallEvent = "Destructibles/TowerFall";
    static constexpr const char* kTowerCrashEvent = "Destructibles/TowerCrash";
    static constexpr float kMovingSecondsAfterCollision = 10.0f;
    static constexpr float kMinSpin = 5.0f;
    static constexpr float kSpinTolerance = 0.2f;
    static constexpr int32_t kMinSpinningBodies = 16;
    static constexpr size_t kMinTowerGroup = 15;
    static constexpr float kTowerCrashDelay = 2.5f;
    static constexpr float kTowerRestDelay = 5.25f;

    DestructibleCollectiveUpdater();
    ~DestructibleCollectiveUpdater() override;

    // The single instance, or null.
    static DestructibleCollectiveUpdater* Instance() noexcept;
    // The instance, made on a new scene object when there is none.
    static DestructibleCollectiveUpdater* CreateInstance();

    void Register(Destructible* destructible);
    // Removes the first occurrence.
    void Unregister(Destructible* destructible);
    // Empty GUID or pooling off: destroy; otherwise pool.
    void ScheduleDestruction(Destructible* destructible);
    void TowerCrash();
    void TowerMayFall();

    bool m_usePooling = true;

    bool TowerIsFalling() const noexcept { return m_towerIsFalling; }
    int32_t Index() const noexcept { return m_index; }
    const std::vector<Engine::Ref<Destructible>>& Destructibles() const noexcept { return m_destructibles; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PoolScheduled();
    void DestroyScheduled();
    void DetectFallingTower();
    void UpdateSlice();
    IRun* CurrentRun();

    IRun* m_currentRun = nullptr;
    int32_t m_index = 0;
    std::vector<Engine::Ref<Destructible>> m_destructibles;
    std::vector<Engine::Ref<Destructible>> m_destructiblesToDestroy;
    std::vector<Engine::Ref<Destructible>> m_destructiblesToPool;
    bool m_towerIsFalling = false;
};

}  // namespace Brask::Tezra::Run
