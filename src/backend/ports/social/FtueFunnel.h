#pragma once
// The first-time-user funnel as the features that reach its steps see it: the backend's
// player-login step, the first-time run, the start screen, the map and the run entry point.
// Declared here, below the funnel's owner, so that every one of them can report to it.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/system/GameState.h"
#include "runtime/Enum.h"

class StateInfo;

namespace Brask::Tezra::Social {

// The funnel's steps; the number is the step's order.
enum class FtueFunnelStep : int32_t {
    FunnelInitialized = 1,
    SessionStarted = 2,
    Level0Started = 3,
    GdprPopupAccept = 4,
    SlingshotActivated1stRoom = 5,
    SlingshotFired1stRoom = 6,
    SlingshotActivated2ndRoom = 7,
    SlingshotFired2ndRoom = 8,
    RedAbilityUsed = 9,
    Level0Finished = 10,
    Level0NextButtonClicked = 11,
    DownloadPopupShown = 12,
    DownloadPopupAcceptClicked = 13,
    Level1Started = 14,
    Level1FastForwardClicked = 15,
    Level1Finished = 16,
    Got1stBirdKey = 17,
    Used1stBirdKey = 18,
    SecondBirdTutorialStarted = 19,
    SecondBirdTutorialAbilityUsed = 20,
    SecondBirdTutorialFinished = 21,
    ReturnToStartScreenFromBirdTutorial = 22,
    Level2Clicked = 23,
    Level2Started = 24,
    Level2Finished = 25,
    Level5Started = 26,
    Level5Finished = 27,
};
TEZRA_ENUM(FtueFunnelStep, FunnelInitialized, SessionStarted, Level0Started, GdprPopupAccept, SlingshotActivated1stRoom,
           SlingshotFired1stRoom, SlingshotActivated2ndRoom, SlingshotFired2ndRoom, RedAbilityUsed, Level0Finished,
           Level0NextButtonClicked, DownloadPopupShown, DownloadPopupAcceptClicked, Level1Started,
           Level1FastForwardClicked, Level1Finished, Got1stBirdKey, Used1stBirdKey, SecondBirdTutorialStarted,
           SecondBirdTutorialAbilityUsed, SecondBirdTutorialFinished, ReturnToStartScreenFromBirdTutorial,
           Level2Clicked, Level2Started, Level2Finished, Level5Started, Level5Finished)

enum class FtueFunnelRejectType : int32_t { DownloadPopupRejected = 0 };
TEZRA_ENUM(FtueFunnelRejectType, DownloadPopupRejected)

class IFtueFunnelManager {
public:
    virtual ~IFtueFunnelManager() = default;
    // Starts the funnel; called once by its start-up unit, before any step is tracked. A funnel
    // with nothing to start keeps this empty.
    virtual void Init() {}
    // Logs the step when the funnel is active and the step lies above every step logged before.
    virtual void TrackFunnelStepIfValid(FtueFunnelStep step) = 0;
    // Logs a rejection whenever the funnel is active; rejections are not remembered.
    virtual void TrackFunnelRejectEvent(FtueFunnelRejectType) {}
    // A game state is being entered: the run states follow their level, every other state
    // (an event run aside) ends it. `stateInfo` may be null.
    virtual void NotifyGameStateChange(::Code::System::GameState, const std::shared_ptr<const ::StateInfo>&) {}
};

}  // namespace Brask::Tezra::Social
