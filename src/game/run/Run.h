/*
 * Declares the component that ties a level run together: the engine calls Awake, Start, Update and
 * OnDestroy, while other code talks to it through IRun or the wider public part below. Much of
 * IRun is answered inline from plain fields, so a reader sees the last value stored and gets no
 * notice of a change. Helpers held in unique_ptr or shared_ptr belong to the run, whereas the
 * rooms and the hand are raw pointers that it only borrows. What the move, lock, launch and event
 * calls report is kept in flags and timers, beside the two end countdowns that finish the run.
 */
#pragma once
// The scene component at the root of a level run's scene: the run as the rest of the game sees it
// (IRun, through RunInfo::CurrentRun) and as the run states drive it (RunStateRun(), announced
// with ComponentLoadedEventArgs<IRunStateRun> on its first frame). It owns the per-run helpers
// (run progress, pause and fast forward, slow motion, joint killer, pack handler, block
// highlighter, card dealer, statistics), knows the current room, runs the state machine every
// frame, fails the run when the hand is out of cards and nothing moves any more, completes it
// after the last room, and raises End once per scheduled end. It loads no rooms: the run state
// hands each room over with SetCurrentRoom.
//
// Every time-scale request it makes (pause, fast forward, slow motion) is released when it sets
// itself up again and when it is destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunStateContracts.h"

namespace Engine {
// Types that appear here only as pointers or smart pointers are declared, not included, which
// keeps this widely used header light. A unique_ptr needs its type complete where it is destroyed,
// so whatever destroys these helpers has to live in a source file that includes them.
class Material;
}
namespace Brask::Tezra::Frameworks::Haptics {
class DestructibleHapticsController;
}
namespace Brask::Tezra::GameStates {
class PauseController;
class FastForwardController;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Cardgame {
struct RedrawCardsEventArgs;
class CardDealerProvider;
}

namespace Brask::Tezra::Run {

// The event structs among these appear only as reference parameters of handlers, so a declaration
// is enough. A handler written inline here would need the full type.
class GetBirdBack;
class IRunHand;
class RunStats;
class DestructibleBlockHighlighter;
class ScoreVisualsManager;
struct FireSlingshotEventArgs;
struct DestructibleDiedEventArgs;
struct GotBirdBackEventArgs;
struct ShootableDiedEventArgs;
struct RoomEventSequenceEventArgs;
struct TutorialHighlightEventArgs;

class Run : public KXBehaviour, public IRun, public GameStates::IRoomSnapshotEventListener {
public:
    static constexpr float kFailDelay = 3.0f;
    static constexpr float kFailingEndDelay = 1.0f;
    static constexpr float kCompletingEndDelay = 2.0f;
    static constexpr int32_t kDefaultFastForwardRunFailAfterSeconds = 30;
    static constexpr int32_t kTargetFrameRate = 60;

    // Constructor and destructor are both defined out of line, because either may destroy the
    // unique_ptr members, whose types are incomplete in this header.
    Run();
    ~Run() override;

    // IRun
    Runtime::EventSource<GameStates::RunFinishedEventType>& End() override { return m_end; }
    // None once a room that is a scene component has been destroyed.
    IRoom* CurrentRoom() const override;
    // A plain borrowed pointer, null until a room is queued. It has no companion Ref like the one
    // that backs CurrentRoom.
    Room* QueuedRoom() const override { return m_queuedRoom; }
    // The return type is spelled out from Tezra because the method of the same name hides the type
    // inside the class, and a bare Run:: would name this class instead of the namespace. The same
    // holds for the other accessors named after their types.
    Tezra::Run::RunState RunState() const override { return m_runState; }
    // A plain store: it neither checks the transition nor tells anyone. Code that depends on the
    // state has to read RunState().
    void SetRunState(Tezra::Run::RunState state) override { m_runState = state; }
    Tezra::Run::AbstractGameCamera* GameCamera() const override { return m_gameCamera.Get(); }
    // Lends the progress without sharing ownership, so don't keep the pointer beyond the run;
    // RunProgressPtr gives a share instead.
    Tezra::Run::RunProgress* RunProgress() const override { return m_runProgress.get(); }
    IRunPackHandler* RunPackHandler() const override { return m_runPackHandler.get(); }
    int32_t NumRooms() const override;
    Tezra::Run::JointKiller* JointKiller() const override { return m_jointKiller.get(); }
    Cardgame::ICardDealer* CardDealer() const override { return m_cardDealer.get(); }
    int32_t ScoreWhenLastShootableFired() const override { return m_scoreWhenLastShootableFired; }
    Tezra::Run::RunType RunType() const override;
    // Returns a reference to the run's own pointer, not a copy. Copy the shared_ptr if you need
    // the same description after the run has been given another one.
    const std::shared_ptr<Tezra::Run::StartRunInfo>& StartRunInfo() const override { return m_startRunInfo; }
    Tezra::Run::SlowmotionController* SlowmotionController() const override { return m_slowmotionController.get(); }
    // The reference shows the text of the next set call too, so copy the string if the present
    // value matters later.
    const std::string& PrioritizedExtraCardIdentifier() const override { return m_prioritizedExtraCardIdentifier; }
    void SetPrioritizedExtraCardIdentifier(std::string identifier) override {
        m_prioritizedExtraCardIdentifier = std::move(identifier);
    }
    IShootableFactory* ShootableFactory() const override;
    bool IsUsingSpellSwap() const override { return m_isUsingSpellSwap; }
    void SetIsUsingSpellSwap(bool value) override { m_isUsingSpellSwap = value; }
    // Hands out the run's own metadata for editing in place; a change is seen at once by whoever
    // reads it next.
    GameStates::Metadata& MetaData() override { return m_metaData; }
    // The room lock and the run lock are two independent flags. Setting or clearing one leaves the
    // other as it was, so code that holds both has to release both.
    bool IsRoomLockedFromEndingByPVPArena() const override { return m_isRoomLockedFromEndingByPVPArena; }
    void SetIsRoomLockedFromEndingByPVPArena(bool value) override { m_isRoomLockedFromEndingByPVPArena = value; }
    bool IsRunLockedFromEndingByPVPArena() const override { return m_isRunLockedFromEndingByPVPArena; }
    void SetIsRunLockedFromEndingByPVPArena(bool value) override { m_isRunLockedFromEndingByPVPArena = value; }
    int32_t FreeGoldenPigs() const override { return m_freeGoldenPigs; }
    // Overwrites the count without adding or clamping. To grant one more, read FreeGoldenPigs()
    // first and store the sum.
    void SetFreeGoldenPigs(int32_t value) override { m_freeGoldenPigs = value; }
    bool IsDifficultySpike() const override;
    bool IsTestRun() const override;
    bool ReloadingRoomInProgress() const override { return m_reloadingRoomInProgress; }
    void SetReloadingRoomInProgress(bool value) override { m_reloadingRoomInProgress = value; }
    bool AquilorInProgress() const override { return m_aquilorInProgress; }
    void SetAquilorInProgress(bool value) override { m_aquilorInProgress = value; }
    bool HasFiredNonSpell() const override { return m_hasFiredNonSpell; }
    void SetHasFiredNonSpell(bool value) override { m_hasFiredNonSpell = value; }
    bool HasSpawnedExtraTNT() const override { return m_hasSpawnedExtraTNT; }
    void SetHasSpawnedExtraTNT(bool value) override { m_hasSpawnedExtraTNT = value; }
    bool IsUsingEasierTowers() const override { return m_isUsingEasierTowers; }
    void SetIsUsingEasierTowers(bool value) override { m_isUsingEasierTowers = value; }
    bool IsUsingEasyPigList() const override { return m_isUsingEasyPigList; }
    void SetIsUsingEasyPigList(bool value) override { m_isUsingEasyPigList = value; }
    bool IsUsingFewerFloatingTowers() const override { return m_isUsingFewerFloatingTowers; }
    void SetIsUsingFewerFloatingTowers(bool value) override { m_isUsingFewerFloatingTowers = value; }
    bool IsUsingConstantDestructoMeterLimits() const override { return m_isUsingConstantDestructoMeterLimits; }
    void SetIsUsingConstantDestructoMeterLimits(bool value) override { m_isUsingConstantDestructoMeterLimits = value; }
    bool HasSpawnedGachaInRun() const override { return m_hasSpawnedGachaInRun; }
    void SetHasSpawnedGachaInRun(bool value) override { m_hasSpawnedGachaInRun = value; }
    // Not inline like its neighbours: turning the concrete statistics object into an IRunStats
    // pointer needs the full class, which is only declared here.
    IRunStats* RunStats() const override;
    void ReInitialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) override;
    void SetHand(Hand* hand) override;
    int32_t GetNumberOfCardsInHand() const override;
    // IRun can start fast forward and ask whether it is active. Ending it by hand goes through
    // DeactivateFastForward on the concrete class.
    void ActivateFastForward() override;
    bool IsFastForwardActive() const override;
    Engine::GameObject* RequestPossibleEnforcedPigTemplate() override;
    void Initialize(std::shared_ptr<Tezra::Run::StartRunInfo> info) override;
    void RoomCompleted(Room* room) override;
    void SetCurrentRoom(Room* room) override;
    bool IsAtFirstRoom() const override;
    bool IsAtLastRoom() const override;
    void ScheduleCompleteRun(float delay) override;
    bool ShouldPauseOnSuspend() const override;
    bool IsRoomAllowedToComplete() const override;
    bool IsOutOfCards() const override;
    void DestructableMoved(Destructible* destructible) override;
    void ShootableMoved(Shootable* shootable) override;
    void LockRoomRunning(Tezra::Run::LockRoomRunning* lock) override;
    void LauncherLaunching(Launchable* launchable, float launchDelay) override;
    void RoomEventOccuring(float delay) override;
    void ResetTimeScaleManipulations() override;
    void SetAllowedToPauseAccordingToRunState(bool allowed) override { m_allowedToPauseAccordingToRunState = allowed; }
    void BailOutBeforeCrash() override;

    // Beyond IRun.
    IRunHand* GetHand() const noexcept { return m_hand; }
    // The hand as the deck serves it (SetHand resolves a Hand into this).
    void SetRunHand(IRunHand* hand) noexcept { m_hand = hand; }
    // Any room, also one that is not a Room component.
    void SetCurrentRoom(IRoom* room);
    // Takes a room known only by its interface, next to the overload for Room components; the
    // static type of the argument picks between them. A bare nullptr fits both equally well and
    // does not compile, so give the null a pointer type. SetCurrentRoom has the same pair.
    void RoomCompleted(IRoom* room);
    void DeactivateFastForward();
    void OverrideBirdBackCostumes(const std::string& setId);
    void DidGiveUpFromPauseMenu();
    void OverrideHatSet(const std::string& hatSetId);
    // The failing counterpart of ScheduleCompleteRun. Unlike that one it is outside IRun, so the
    // caller needs the concrete run.
    void ScheduleFailRun(float delay);
    bool IsDestructibleMoving() const noexcept { return m_isDestructibleMoving; }
    // Keeps one copy of the golden pig count, and a second call replaces it. With 3 pigs stored, a
    // snapshot followed by SetFreeGoldenPigs(1) and a restore gives 3 again. Other run flags are
    // not part of the snapshot.
    void TakePreConstructionSnapshot() { m_freeGoldenPigsSnapshot = m_freeGoldenPigs; }
    // Does not use the copy up, so it can be repeated. Without an earlier snapshot it stores the
    // copy's starting value, 0.
    void RestorePreConstructionSnapshot() { m_freeGoldenPigs = m_freeGoldenPigsSnapshot; }
    void OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) override;
    // These accessors lend helpers that the run goes on owning: don't delete the pointers or keep
    // them past the run's life.
    GameStates::PauseController* PauseController() const noexcept { return m_pauseController.get(); }
    GameStates::FastForwardController* FastForwardController() const noexcept { return m_fastForwardController.get(); }
    Tezra::Run::ScoreVisualsManager* ScoreVisualsManager() const noexcept { return m_scoreVisualsManager.Get(); }
    Tezra::Run::GetBirdBack* GetBirdBackComponent() const noexcept { return m_getBirdBack.Get(); }
    // The fail delay (-1 when idle) and the end timer.
    float DelayToFail() const noexcept { return m_delayToFail; }
    float RunEndTimer() const noexcept { return m_runEndTimer; }
    // Shares ownership, so a holder can still read the progress after the run component is gone.
    const std::shared_ptr<Tezra::Run::RunProgress>& RunProgressPtr() const noexcept { return m_runProgress; }
    // The run as the run states drive it.
    const std::shared_ptr<IRunStateRun>& RunStateRun() const noexcept { return m_runStateRun; }

    // Scene settings.
    std::shared_ptr<Engine::Material> m_woodMaterial;
    std::shared_ptr<Engine::Material> m_rockMaterial;
    std::shared_ptr<Engine::Material> m_iceMaterial;
    Engine::Ref<Engine::GameObject> m_scoreVisualsTemplate;

    // Passes scene settings to a visitor as a name and a reference. Because Self is a template
    // parameter, the same list serves a const run for reading and a mutable one for filling. A
    // setting that is not named here is not seen by the visitor.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scoreVisualsTemplate", s.m_scoreVisualsTemplate);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void RegisterHandlers();
    void RemoveHandlers();
    // The run's own handlers of the event bus.
    void RemoveBusHandlers();
    // The run's slow motion stops being the level objects' starter.
    void ReleaseSlowmotionStarter();
    bool ShouldFail(float deltaTime);
    void RunFailingCountdown(float deltaTime);
    void RunCompletingCountdown(float deltaTime);
    void EndRun(GameStates::RunFinishedEventType type);
    void Monitors(float deltaTime);
    int32_t FastForwardRunFailAfterSeconds() const;
    bool IsApplicationQuitting() const;

    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);
    void OnRedrawCards(const Cardgame::RedrawCardsEventArgs& args);
    void OnGotBirdBack(const GotBirdBackEventArgs& args);
    void OnFireSlingshot(const FireSlingshotEventArgs& args);
    void OnRoomEventSequence(const RoomEventSequenceEventArgs& args);
    void OnTutorialHighlight(const TutorialHighlightEventArgs& args);
    void OnShootableDied(const ShootableDiedEventArgs& args);
    // The event type is deduced from the handler's parameter: passing OnShootableDied listens for
    // ShootableDiedEventArgs. Handlers must therefore take exactly one const reference and return
    // nothing.
    template <class T>
    void Listen(void (Run::*handler)(const T&));

    // Declared ahead of the helpers. Members are destroyed in reverse order, so the run's share in
    // the event bus is given up only after the helpers below are gone.
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    // Handed out by End() as an EventSource, the face for subscribers, while raising stays with
    // the run.
    Runtime::Event<GameStates::RunFinishedEventType> m_end;
    // Borrowed, not owned. The pointer alone can't show that the room has been destroyed, which is
    // why the next two fields accompany it and have to change together with it.
    IRoom* m_currentRoom = nullptr;
    // The current room's life when it is an engine object (the run states destroy rooms).
    Engine::Ref<Engine::Object> m_currentRoomObject;
    // Tells two cases apart in which m_currentRoomObject is empty: a scene room that has been
    // destroyed, and a room that was never an engine object and is still valid.
    bool m_currentRoomIsObject = false;
    Room* m_queuedRoom = nullptr;
    Tezra::Run::RunState m_runState = Tezra::Run::RunState::Loading;
    Engine::Ref<Tezra::Run::AbstractGameCamera> m_gameCamera;
    std::shared_ptr<Tezra::Run::RunProgress> m_runProgress;
    std::unique_ptr<IRunPackHandler> m_runPackHandler;
    std::unique_ptr<Tezra::Run::JointKiller> m_jointKiller;
    std::unique_ptr<Cardgame::ICardDealer> m_cardDealer;
    std::shared_ptr<Tezra::Run::StartRunInfo> m_startRunInfo;
    // Shared, unlike most helpers, since the level objects also use it as their starter;
    // ReleaseSlowmotionStarter takes it back from that role.
    std::shared_ptr<Tezra::Run::SlowmotionController> m_slowmotionController;
    std::string m_prioritizedExtraCardIdentifier;
    bool m_isUsingSpellSwap = false;
    GameStates::Metadata m_metaData;
    bool m_isRoomLockedFromEndingByPVPArena = false;
    bool m_isRunLockedFromEndingByPVPArena = false;
    int32_t m_freeGoldenPigs = 0;
    bool m_hasSpawnedExtraTNT = false;
    bool m_isUsingEasierTowers = false;
    bool m_isUsingEasyPigList = false;
    bool m_isUsingFewerFloatingTowers = false;
    bool m_isUsingConstantDestructoMeterLimits = false;
    bool m_hasSpawnedGachaInRun = false;
    bool m_reloadingRoomInProgress = false;
    bool m_aquilorInProgress = false;
    bool m_hasFiredNonSpell = false;
    std::unique_ptr<Tezra::Run::RunStats> m_runStats;

    float m_runEndTimer = 0.0f;
    // This flag, like those for shootables, the room lock and the launcher, comes with an interval
    // and a timer. The first three timers begin level with their interval of 1.
    bool m_isDestructibleMoving = false;
    float m_checkDestructibleMovingInterval = 1.0f;
    float m_checkDestructibleMovingTimer = 1.0f;
    bool m_isShootableMoving = false;
    float m_checkShootableMovingInterval = 1.0f;
    float m_checkShootableMovingTimer = 1.0f;
    bool m_lockRoomRunning = false;
    float m_lockRoomRunningInterval = 1.0f;
    float m_lockRoomRunningTimer = 1.0f;
    bool m_isLauncherLaunching = false;
    float m_launcherLaunchingInterval = 1.0f;
    // Begins at 0, not at its interval like the three timers above. Keep the difference when
    // resetting them together.
    float m_launcherLaunchingTimer = 0.0f;
    bool m_isShowingHints = false;
    bool m_allowedToPauseAccordingToRunState = false;
    // A count and not a flag, so that sequences may overlap: two begun and one ended leave 1,
    // which still means busy.
    int32_t m_activeSequences = 0;
    bool m_slingshotFiredInRoom = false;
    bool m_isRunStarted = false;
    int32_t m_scoreWhenLastShootableFired = 0;
    bool m_allowSendBodiesStoppedEvent = false;
    int32_t m_freeGoldenPigsSnapshot = 0;
    // Idle is a negative number because 0 is a real value here: a delay that has just run out.
    float m_delayToFail = -1.0f;
    // Also begins below zero, which keeps "not measured" apart from "no time has passed yet".
    float m_timePassedFastForwarding = -1.0f;
    bool m_fastForwardCountingDown = false;
    bool m_isCardRun = true;
    bool m_announced = false;
    bool m_quitAtCreation = false;

    std::unique_ptr<GameStates::PauseController> m_pauseController;
    std::unique_ptr<GameStates::FastForwardController> m_fastForwardController;
    Engine::Ref<Tezra::Run::GetBirdBack> m_getBirdBack;
    // Borrowed and null until a hand is set. Whoever sets it must keep the hand alive for as long
    // as the run may use it.
    IRunHand* m_hand = nullptr;
    std::unique_ptr<DestructibleBlockHighlighter> m_destructibleBlockHighlighter;
    std::unique_ptr<Cardgame::CardDealerProvider> m_cardDealerProvider;
    std::unique_ptr<Frameworks::Haptics::DestructibleHapticsController> m_hapticsController;
    Engine::Ref<Tezra::Run::ScoreVisualsManager> m_scoreVisualsManager;
    std::shared_ptr<IRunStateRun> m_runStateRun;
    // Calls without arguments, so that removals for handlers of different event types fit in one
    // list.
    std::vector<std::function<void()>> m_removers;
    // Declared last and so destroyed first, before m_runPackHandler and the other helpers are torn
    // down.
    std::vector<Runtime::Connection> m_packConnections;
};

}  // namespace Brask::Tezra::Run
