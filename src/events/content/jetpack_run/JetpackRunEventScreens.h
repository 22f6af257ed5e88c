#pragma once
// The live event's part of a jetpack run as the run's scene asks for it: the event's run
// analytics and its score screen after each run.
//
// Main thread only.

#include <memory>

#include "pet/jetpack/JetpackRunEndOfRun.h"

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventScreens final : public Pet::Jetpack::IJetpackRunEventScreens {
public:
    // None (and an error logged) when the logger's services cannot be had.
    std::shared_ptr<Pet::Jetpack::IJetpackRunRunAnalytics> CreateAnalyticsLogger(
        const Pet::Jetpack::JetpackRunEventPtr& event) override;
    // A score screen that cannot be made is logged and ends the run, so the player is not left
    // on a dead run.
    Engine::Routine ShowScoreScreen(const Pet::Jetpack::JetpackRunEventPtr& event,
                                    Pet::Jetpack::JetpackRunScoreScreenViewContext context) override;
};

}  // namespace Brask::Tezra::Events::JetpackRun
