#pragma once
// What the run-failed screen's flock-power form reports of its level-up button, whose analytics
// live with the saga's level catalogue above the run. Declared here in the owner's namespace; the
// owner implements it and the composition root binds it.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Saga {

class ILevelUpButtonAnalytics {
public:
    virtual ~ILevelUpButtonAnalytics() = default;
    // A click on the level-up button of the screen named `popupName`.
    virtual void LogEvent(const std::string& popupName, int32_t totalLevelNumber, int32_t flockPower,
                          int32_t recommendedFlockPower) = 0;
};

}  // namespace Brask::Tezra::Saga
