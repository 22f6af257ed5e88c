#pragma once
// The start screen's jetpack-run claim: sends the food the runs collected and converts the
// leftover tickets of ended events, through the one reward claim the service locator holds (so it
// never overlaps the event button's or the online refresh's claim).
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Events::JetpackRunEvent::Startup {

class ClaimJetpackRunRewardsAction final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Brask.Tezra.Events.JetpackRunEvent.Startup.ClaimJetpackRunRewardsAction";

    // Always.
    bool ConditionPassed() override { return true; }
    // Ends when the claim has finished; a failed claim is logged.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;
};

}  // namespace Brask::Tezra::Events::JetpackRunEvent::Startup
