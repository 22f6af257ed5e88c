#pragma once
// The one writer of the engine's time scale outside tests. Each request names a state; a higher
// state wins, a request below the state in force waits in a queue (at most one per state, the
// latest replacing an earlier one), and when a state ends the highest waiting request takes over.
// Ending a state equal to or higher than the one in force ends the state in force, whichever it
// is. Process-wide; main thread only.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Game {

// In rising priority. CardDealSpeedUp is the tap speed-up of a gacha card deal on the reward
// handout: above the game's own speeds, below a pause.
enum class TimeScaleState : int32_t { None = 0, Slowmotion = 1, FastForward = 2, CardDealSpeedUp = 3, Paused = 4 };

class TimeManager {
public:
    struct ChangeTimeScaleRequest {
        ChangeTimeScaleRequest() = default;
        ChangeTimeScaleRequest(float timeScale, TimeScaleState state, bool toggle)
            : TimeScale(timeScale), State(state), Toggle(toggle) {}
        float TimeScale = 1.0f;
        TimeScaleState State = TimeScaleState::None;
        // True: activate the state; false: end it.
        bool Toggle = false;
    };

    static void RequestActivateTimeScaleChange(float timeScale, TimeScaleState state);
    static void RequestDeactivateTimeScaleChange(TimeScaleState state);
    static TimeScaleState GetCurrentTimeScaleState();

    // For tests: the waiting requests, and a return to the state of a fresh process (time scale 1).
    static std::vector<ChangeTimeScaleRequest> DeniedRequests();
    static void ResetForTests();

private:
    static void ActivateTimeScaleChange(const ChangeTimeScaleRequest& request);
    static void DeactivateTimeScaleChange();
    static void AddDeniedRequest(const ChangeTimeScaleRequest& request);
    static void ResolveDeniedRequests();
};

}  // namespace Brask::Tezra::Game
