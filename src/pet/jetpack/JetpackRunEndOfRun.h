#pragma once
// What the standard jetpack run needs after a crash from outside the run: the screens that show
// the respawn offer, the apples collected and the cloud wipe, and the live event's side (the run's
// analytics and its score screen), which lives above the pet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "pet/jetpack/JetpackRunStateInfo.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunRespawnPopupViewModel;
class JetpackRunDebriefScreenViewModel;

// What the event's score screen shows of a finished run and where its two buttons lead.
struct JetpackRunScoreScreenViewContext {
    int32_t Score = 0;
    int32_t Distance = 0;
    Runtime::DateTime SessionStartTime;
    std::function<void()> EndRun;
    std::function<void()> RetryRun;
};

class IJetpackRunEndOfRunScreens {
public:
    virtual ~IJetpackRunEndOfRunScreens() = default;
    // Shows the respawn offer and ends when it has closed.
    virtual Engine::Routine ShowRespawnPopup(std::shared_ptr<JetpackRunRespawnPopupViewModel> viewModel) = 0;
    // Shows the apples collected (the screen adds them to the pet's food) and ends when it has closed.
    virtual Engine::Routine ShowRewardScreen(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel) = 0;
    // Starts a cloud wipe; `onResetRun` runs once, while the clouds cover the level.
    virtual void ShowResetTransition(std::function<void()> onResetRun) = 0;
};

// The run's analytics of the event.
class IJetpackRunRunAnalytics {
public:
    virtual ~IJetpackRunRunAnalytics() = default;
    virtual void LogRunStarted(const std::string& customRunKey, const std::string& entryType) = 0;
    // `gemsSpent`: the gems paid for each respawn of the run, in order.
    virtual void LogRunFinished(const std::string& customRunKey, const std::string& entryType, int32_t score,
                                const std::string& outcome, Runtime::DateTime timeStarted,
                                const std::vector<int32_t>& gemsSpent) = 0;
};

// The live event's part of a run, registered by the live events.
class IJetpackRunEventScreens {
public:
    virtual ~IJetpackRunEventScreens() = default;
    virtual std::shared_ptr<IJetpackRunRunAnalytics> CreateAnalyticsLogger(const JetpackRunEventPtr& event) = 0;
    // Shows the event's score screen for the run and ends when it has closed.
    virtual Engine::Routine ShowScoreScreen(const JetpackRunEventPtr& event,
                                            JetpackRunScoreScreenViewContext context) = 0;
};

}  // namespace Brask::Tezra::Pet::Jetpack
