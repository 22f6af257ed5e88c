/*
 * Runs the shared reward claim as a start-up routine, yielding until its task completes and
 * logging a failure derived from std::exception.
 */
#include "events/content/jetpack_run_event/startup/ClaimJetpackRunRewardsAction.h"

#include <exception>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::JetpackRunEvent::Startup {

Engine::Routine ClaimJetpackRunRewardsAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    std::shared_ptr<JetpackRunRewardClaim> claim = ::ServiceLocator<JetpackRunRewardClaim>::Service();
    if (!claim) {
        Engine::Debug::LogError("The jetpack run's rewards cannot be claimed: there is no reward claim.");
        co_return;
    }
    // True also converts the leftover tickets of ended events, which ClaimFoodAsync does not do.
    Runtime::Task<void> running = claim->ClaimRewardsAsync(true);
    while (!running.IsCompleted()) co_yield nullptr;
    try {
        // Reached only once the task is complete, so it does not block and serves to bring out a
        // failure.
        running.Wait();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack run's reward claim failed: ") + error.what());
    }
}

}  // namespace Brask::Tezra::Events::JetpackRunEvent::Startup
