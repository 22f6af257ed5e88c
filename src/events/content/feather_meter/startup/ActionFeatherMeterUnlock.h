#pragma once
// The start screen's hand-out of a guest bird whose feather-meter event ended before its meter was
// full: the accumulated feathers are given once, and consuming them unlocks the bird.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "events/content/feather_meter/FeatherMeterExpiredUnlocker.h"

namespace Brask::Tezra::Events::FeatherMeter::Startup {

class ActionFeatherMeterUnlock final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Events.FeatherMeter.Startup.ActionFeatherMeterUnlock";

    // Finds and keeps the bird to give.
    bool ConditionPassed() override;
    // Gives the kept bird's feathers through the reward system's handout.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    std::optional<FeatherMeterExpiredUnlock> m_unlock;
};

}  // namespace Brask::Tezra::Events::FeatherMeter::Startup
