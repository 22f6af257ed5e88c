#pragma once
// What the backend's player-login step and the first-time run report to the first-time-user funnel. Declared here
// because the funnel's owner may come to build on the backend; a stand-in that records nothing
// serves until the funnel manager implements it.

#include <cstdint>

namespace Brask::Tezra::Social {

enum class FtueFunnelStep : int32_t {
    SessionStarted = 2,
    Level0NextButtonClicked = 11,
    ReturnToStartScreenFromBirdTutorial = 22,
    Level2Clicked = 23,
};

class IFtueFunnelManager {
public:
    virtual ~IFtueFunnelManager() = default;
    // Starts the funnel; called once by its start-up unit, before any step is tracked. A funnel
    // with nothing to start keeps this empty.
    virtual void Init() {}
    virtual void TrackFunnelStepIfValid(FtueFunnelStep step) = 0;
};

}  // namespace Brask::Tezra::Social
