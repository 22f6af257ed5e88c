#pragma once
// The destructometer: destroyed blocks and pigs fill a meter, and a full meter puts one card of
// the discard pile back into play (GotBirdBackEventArgs), after which the meter needs more points.
// It also counts wasted throws, each of which lets the level loader place one destructometer pig
// in a later room, and keeps its values across a room reload through the room snapshots.
//
// Made by the GetBirdBack component for each run; its handlers stay registered until Dispose
// (the component disposes it when it makes the next one or is destroyed). Arithmetic as the
// meter's limits need it: the progress multiplier is a double, the fractions floats.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "player/config/TuningRecords.h"

namespace Brask::Tezra::Player {
class ILevelProgress;
}
namespace Brask::Tezra::GameStates {
struct DisableDestructoMeterEvent;
}

namespace Brask::Tezra::Run {

class IRun;
class Shootable;
struct RunStartedEventArgs;
struct ShootableFiredEventArgs;
struct ShootableImpactEventArgs;
struct ShootableDiedEventArgs;
struct DestructibleDiedEventArgs;
struct RoomObjectiveCompletedEventArgs;

class GetBirdBackLogic final : public GameStates::IRoomSnapshotEventListener {
public:
    static constexpr int32_t kDefaultGetBirdBackLimit = 70000;

    // A non-positive GetBirdBackLimit in the configuration takes kDefaultGetBirdBackLimit (logged).
    GetBirdBackLogic(const Configuration::GetBirdBackConfig& config, IRun* run,
                     std::shared_ptr<Player::ILevelProgress> levelProgress,
                     std::shared_ptr<GameStates::IEventManager> eventManager, bool useConstantBirdBackLimit);
    ~GetBirdBackLogic() override;
    GetBirdBackLogic(const GetBirdBackLogic&) = delete;
    GetBirdBackLogic& operator=(const GetBirdBackLogic&) = delete;

    // Removes the handlers; a second call does nothing.
    void Dispose();

    // Whether the level loader may place a destructometer pig now (counted when granted).
    bool RequestPossibleDestructoMeterPigTemplate();
    float PercentFilled() const;
    void Disable() { IsDisabled = true; }
    void OverrideBirdBackCostumes(std::string setId) { m_overrideBirdBackCostume = std::move(setId); }
    void OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) override;

    float RunGetBirdBackMultiplier = 6.0f;
    int32_t GetBirdBackLimit = kDefaultGetBirdBackLimit;
    int32_t GetBirdBackProgress = 0;
    bool IsDisabled = false;

    int32_t NumberOfBirdFailThrows() const noexcept { return m_numberOfBirdFailThrows; }
    float SummedBirdBackProgress() const noexcept { return m_summedBirdBackProgress; }
    float MultiplierForEachFollowingBirdBack() const noexcept { return m_multiplierForEachFollowingBirdBack; }

private:
    void SetCurrentShootable(Shootable* shootable);
    void OnDisableDestructoMeter(const GameStates::DisableDestructoMeterEvent& args);
    void OnRunStarted(const RunStartedEventArgs& args);
    void OnShootableFired(const ShootableFiredEventArgs& args);
    void OnShootableImpact(const ShootableImpactEventArgs& args);
    void OnShootableDied(const ShootableDiedEventArgs& args);
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);
    void OnRoomObjectiveCompleted(const RoomObjectiveCompletedEventArgs& args);
    void AttemptBirdBack();
    void SendProgress(bool runStarting);
    void SendSummedProgress();
    template <class T>
    void Listen(void (GetBirdBackLogic::*handler)(const T&));

    IRun* m_run;
    std::shared_ptr<Player::ILevelProgress> m_levelProgress;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    int32_t m_maxNumberOfBlocksDestroyedToCountAsFailedThrow = 5;
    bool m_onlyOneBirdBackPerThrownShootable;
    bool m_preventProgressOnSecondBirdBack;
    bool m_onManyFailedAttemptsConstantExtraCardLimit;
    float m_chanceToGetSpellFromExtraCard;
    Engine::Ref<Shootable> m_shootableFired;
    std::string m_shootableFiredName;
    int32_t m_pointsPerDestructible = 1000;
    int32_t m_progressCollectedWithCurrentShootable = 0;
    bool m_didKillPigWithCurrentShootable = false;
    int32_t m_numberOfBirdFailThrows = 0;
    int32_t m_numberOfDestructoMeterPigsSpawned = 0;
    double m_currentProgressMultiplier = 1.0;
    float m_multiplierForEachFollowingBirdBack;
    bool m_meterFilledDuringThisThrow = false;
    float m_percentFilledWhenDestructibleWasThrown = 0.0f;
    std::string m_overrideBirdBackCostume;
    float m_summedBirdBackProgress = 0.0f;
    int32_t m_numberOfBirdFailThrowsSnapshot = 0;
    int32_t m_numberOfDestructoMeterPigsSpawnedSnapshot = 0;
    int32_t m_getBirdBackSnapshot = 0;
    int32_t m_getBirdBackLimitSnapshot = 0;
    float m_summedBirdBackProgressSnapshot = 0.0f;
    bool m_canSpawnDestructoMeterPig;
    bool m_useConstantBirdBackLimit;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Run
