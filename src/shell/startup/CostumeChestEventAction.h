#pragma once
// The costume chest event's start-up action: instead of the generic event popup it opens the
// event's own screen (the costumes module's, through the services record) and lasts until that
// screen has closed. A screen that is not there, or that cannot be made, ends the action with an
// error line.
//
// Main thread only.

#include <memory>

#include "shell/startup/OwnScreenEventActions.h"

namespace Brask::Tezra::StartScreen {

class ActionCostumeChestEvent final : public OwnScreenEventAction {
public:
    static constexpr const char* Id = "ActionCostumeChestEvent";
    ActionCostumeChestEvent() : OwnScreenEventAction(EventType::CostumeChestEvent) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

}  // namespace Brask::Tezra::StartScreen
