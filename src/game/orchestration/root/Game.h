#pragma once
// The application's root scene component. The engine calls it every frame,
// on focus and pause changes and when it is destroyed at shutdown. It steps
// the central services each frame, turns state-change requests on the bus
// into moves of the game-state machine, saves around pause and refreshes the
// session on resume, tears the global services down on exit, quits on
// request and grants server gem redemptions.
//
// Until Initialize the per-frame work does nothing; until AllSystemsReady
// focus and pause do nothing. The per-frame services come from the service
// locator each frame; one that is missing once the root is initialized is
// logged once and skipped. No key is polled: the key handlers are there for
// whoever wants to call them.
//
// When destroyed it disposes and clears the bracket tournament controller,
// the bird fever service, the anniversary helper and the run modification
// applier (these two only when of their production class) and the local
// event scheduler, in that order; clears the player controller's slot;
// removes its state-change handler from the bus; and shuts down, when
// present, the UI core's handlers, the current-run holder, analytics, the
// audio event handler and the crash handler.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/system/StateInfo.h"
#include "bootstrap/scheduling/IGameInitializable.h"
#include "engine/routines/Routine.h"
#include "game/ports/shell/SingletonComponent.h"
#include "server/ports/gamestates/SessionRestore.h"
#include "runtime/tasks/Fwd.h"

class GameStateChangeEventArgs;

namespace Brask::Tezra::GameStates {

class EventManager;

enum class ChapterScreenEntryAction : int32_t {
    None = 0,
    MovePlayerToNextPoint = 1,
    MoveBossThenMovePlayerToNextPoint = 2,
    OpenArenaScreen = 3,
    ConnectedToFacebook = 4,
    ArenaConnectionLostPopup = 5,
    ReturnFromBonusRun = 6,
    ReturnFromDailyRun = 7,
    ReturnFromDailyProLastRun = 8,
    ReturnFromDailyProRun = 9,
};

// What the saga map needs with a request for GameState::Menu.
class MenuStateInfo final : public ::StateInfo {
public:
    MenuStateInfo(ChapterScreenEntryAction entryAction, bool completedLevel, int32_t totalLevelNumber,
                  bool skipCloudSync, bool returnFromBirdTutorial)
        : EntryAction(entryAction),
          CompletedLevel(completedLevel),
          LevelNumber(totalLevelNumber),
          SkipCloudSync(skipCloudSync),
          ReturnFromBirdTutorial(returnFromBirdTutorial) {}

    ChapterScreenEntryAction EntryAction;
    bool CompletedLevel;
    int32_t LevelNumber;
    bool SkipCloudSync;
    bool ReturnFromBirdTutorial;
};

// Sent on release of the space key (no feature hears it yet).
struct KeyboardPauseEventArgs {};

// Lets the bus's factory give the root its state-change handler first.
class IGameEventManagerRegister {
public:
    virtual ~IGameEventManagerRegister() = default;
    virtual void RegisterEventManagerHooks(EventManager& eventManager) = 0;
};

class Game final : public StartScreen::SingletonComponent<Game>,
                   public Bootstrap::IGameInitializable,
                   public IGameEventManagerRegister {
public:
    bool HasPlayedALevelThisSession() const noexcept { return m_hasPlayedALevelThisSession; }
    void SetHasPlayedALevelThisSession(bool value) noexcept { m_hasPlayedALevelThisSession = value; }
    // Set by the launch flow when start-up is complete.
    bool AllSystemsReady() const noexcept { return m_allSystemsReady; }
    void SetAllSystemsReady(bool value) noexcept { m_allSystemsReady = value; }
    bool IsTestRun() const noexcept { return false; }

    void Initialize() override;
    void RegisterEventManagerHooks(EventManager& eventManager) override;

    // Moves the game-state machine at once, inside the Send that delivered
    // the request. An unknown state's error reaches the sender.
    void OnGameStateChangeRequest(const GameStateChangeEventArgs& eventArgs);

    // Restores the backend session when one can be restored; `onDone` (may
    // be empty) hears whether the session is usable, before the connecting
    // popup (shown when asked) closes.
    Engine::Routine TrySessionRestore(bool showConnectionPopup, std::function<void(bool)> onDone);
    // The same without a popup; never faults.
    Runtime::Task<bool> TrySessionRestore();

    // Quits the application one frame later.
    void StartQuitSequence();
    // Grants the server's gem redemption once: the redemption id is recorded
    // in the same change that adds the gems.
    void CheckServerRedemptions();

    // Sends AndroidBackButtonPressedEventArgs unless the rate prompt took the key.
    void HandleEscapeKeyUp();
    void HandleSpaceKeyUp();

    // The production classes of the two services that shutdown disposes only
    // when they are exactly of that type (full type names).
    static const char* const kAnniversaryEventHelperType;
    static const char* const kRunModificationApplierType;

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Routine QuitApplicationAfterOneFrame();
    void OnConnectionChecked(bool wasConnected, bool isConnected);
    void Shutdown();

    bool m_hasPlayedALevelThisSession = false;
    bool m_allSystemsReady = false;
    bool m_isInitialized = false;
    // One bit per per-frame service whose absence was logged.
    uint32_t m_loggedMissing = 0;
};

// The silent connection check's session restore: the game root's restore, without a connecting
// popup. With no game root there is nothing to restore and the routine ends at once.
class GameSessionRestore final : public ISessionRestore {
public:
    Engine::Routine TrySessionRestore() override;
};

}  // namespace Brask::Tezra::GameStates
