/*
 * Declares the contract through which other code reads and steers a run, without holding any state
 * or logic of its own. Queries are const, while changes go through setters and notification calls,
 * so code such as the destructible updater can report to the run knowing only this interface.
 * Related types are mostly forward-declared, which keeps their headers out of each includer; code
 * that uses such an object must include its header itself.
 */
#pragma once
// The run being played as the rest of the game sees it (RunInfo::CurrentRun):
// its rooms, state, helpers and flags, and its End event, raised when a
// scheduled end falls due.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/run/RunServices.h"
#include "player/sections/game/run/RunType.h"
#include "game/orchestration/runs/Metadata.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::GameStates {
// An enum can be declared ahead only with its underlying type, which must stay int32_t here and at
// its definition.
enum class RunFinishedEventType : int32_t;
}

namespace Brask::Tezra::Cardgame {
class ICardDealer;
}

namespace Brask::Tezra::Run {

class IRoom;
class Room;
// The scene component that implements IRun.
class Run;
class AbstractGameCamera;
class RunProgress;
class IRunPackHandler;
class JointKiller;
class SlowmotionController;
class IShootableFactory;
class IRunStats;
class Hand;
class Destructible;
class Shootable;
class LockRoomRunning;
class Launchable;

enum class RunState : int32_t {
    Loading = 0,
    Running = 1,
    Paused = 2,
    Completing = 3,
    Failing = 4,
    RoomTransition = 5,
};
// Repeats the enumerators of RunState in the same order; a new state has to be added in both
// places.
TEZRA_ENUM(RunState, Loading, Running, Paused, Completing, Failing, RoomTransition)

class IRun {
public:
    // Virtual, so that deleting an implementation through an IRun pointer runs its own destructor.
    virtual ~IRun() = default;

    // Returned as a mutable reference, so listeners work on the run's own event source; it must
    // not be used after the run is gone.
    virtual Runtime::EventSource<GameStates::RunFinishedEventType>& End() = 0;
    virtual IRoom* CurrentRoom() const = 0;
    virtual Room* QueuedRoom() const = 0;
    // Inside this class the method name hides the enum of the same name, hence the qualified
    // Tezra::Run::RunState. The same holds for RunProgress, JointKiller, RunType, StartRunInfo,
    // SlowmotionController and LockRoomRunning.
    virtual Tezra::Run::RunState RunState() const = 0;
    // Returns nothing, so a caller that depends on the new state has to read RunState()
    // afterwards.
    virtual void SetRunState(Tezra::Run::RunState state) = 0;
    // The scene's game camera, found once when the run is created.
    virtual AbstractGameCamera* GameCamera() const = 0;
    virtual Tezra::Run::RunProgress* RunProgress() const = 0;
    virtual IRunPackHandler* RunPackHandler() const = 0;
    virtual int32_t NumRooms() const = 0;
    virtual Tezra::Run::JointKiller* JointKiller() const = 0;
    virtual Cardgame::ICardDealer* CardDealer() const = 0;
    virtual int32_t ScoreWhenLastShootableFired() const = 0;
    virtual Tezra::Run::RunType RunType() const = 0;
    // A reference to the shared pointer, which can be empty: DestructibleCollectiveUpdater tests
    // it before reading TotalLevelNumber. Copy the pointer to keep the info alive independently of
    // the run.
    virtual const std::shared_ptr<Tezra::Run::StartRunInfo>& StartRunInfo() const = 0;
    virtual Tezra::Run::SlowmotionController* SlowmotionController() const = 0;
    // The reference points at a string stored elsewhere; copy it if the value must outlast a later
    // change of the identifier.
    virtual const std::string& PrioritizedExtraCardIdentifier() const = 0;
    virtual void SetPrioritizedExtraCardIdentifier(std::string identifier) = 0;
    virtual IShootableFactory* ShootableFactory() const = 0;
    virtual bool IsUsingSpellSwap() const = 0;
    virtual void SetIsUsingSpellSwap(bool value) = 0;
    virtual GameStates::Metadata& MetaData() = 0;
    // The room lock and the run lock are separate flags with separate setters, so a caller that
    // needs both must set and release both.
    virtual bool IsRoomLockedFromEndingByPVPArena() const = 0;
    virtual void SetIsRoomLockedFromEndingByPVPArena(bool value) = 0;
    virtual bool IsRunLockedFromEndingByPVPArena() const = 0;
    virtual void SetIsRunLockedFromEndingByPVPArena(bool value) = 0;
    virtual int32_t FreeGoldenPigs() const = 0;
    virtual void SetFreeGoldenPigs(int32_t value) = 0;
    virtual bool IsDifficultySpike() const = 0;
    virtual bool IsTestRun() const = 0;
    virtual bool ReloadingRoomInProgress() const = 0;
    virtual void SetReloadingRoomInProgress(bool value) = 0;
    virtual bool AquilorInProgress() const = 0;
    virtual void SetAquilorInProgress(bool value) = 0;
    virtual bool HasFiredNonSpell() const = 0;
    virtual void SetHasFiredNonSpell(bool value) = 0;
    virtual bool HasSpawnedExtraTNT() const = 0;
    virtual void SetHasSpawnedExtraTNT(bool value) = 0;
    virtual bool IsUsingEasierTowers() const = 0;
    virtual void SetIsUsingEasierTowers(bool value) = 0;
    virtual bool IsUsingEasyPigList() const = 0;
    virtual void SetIsUsingEasyPigList(bool value) = 0;
    virtual bool IsUsingFewerFloatingTowers() const = 0;
    virtual void SetIsUsingFewerFloatingTowers(bool value) = 0;
    virtual bool IsUsingConstantDestructoMeterLimits() const = 0;
    virtual void SetIsUsingConstantDestructoMeterLimits(bool value) = 0;
    virtual bool HasSpawnedGachaInRun() const = 0;
    virtual void SetHasSpawnedGachaInRun(bool value) = 0;
    virtual IRunStats* RunStats() const = 0;
    virtual void ReInitialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) = 0;
    virtual void SetHand(Hand* hand) = 0;
    virtual int32_t GetNumberOfCardsInHand() const = 0;
    virtual void ActivateFastForward() = 0;
    virtual bool IsFastForwardActive() const = 0;
    // The pig template the level loader must place next, or null.
    virtual Engine::GameObject* RequestPossibleEnforcedPigTemplate() = 0;
    // Takes the shared pointer by value, as ReInitialize does, so the implementation can keep a
    // share of the info after the caller drops its own.
    virtual void Initialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) = 0;
    virtual void RoomCompleted(Room* room) = 0;
    virtual void SetCurrentRoom(Room* room) = 0;
    virtual bool IsAtFirstRoom() const = 0;
    virtual bool IsAtLastRoom() const = 0;
    virtual void ScheduleCompleteRun(float delay) = 0;
    virtual bool ShouldPauseOnSuspend() const = 0;
    virtual bool IsRoomAllowedToComplete() const = 0;
    virtual bool IsOutOfCards() const = 0;
    // DestructibleCollectiveUpdater calls this again on later passes for as long as a body
    // qualifies, with a speed above 1, so an implementation must accept repeated calls for one
    // object.
    virtual void DestructableMoved(Destructible* destructible) = 0;
    virtual void ShootableMoved(Shootable* shootable) = 0;
    virtual void LockRoomRunning(Tezra::Run::LockRoomRunning* lock) = 0;
    virtual void LauncherLaunching(Launchable* launchable, float launchDelay) = 0;
    virtual void RoomEventOccuring(float delay) = 0;
    virtual void ResetTimeScaleManipulations() = 0;
    virtual void SetAllowedToPauseAccordingToRunState(bool allowed) = 0;
    virtual void BailOutBeforeCrash() = 0;
};

}  // namespace Brask::Tezra::Run
