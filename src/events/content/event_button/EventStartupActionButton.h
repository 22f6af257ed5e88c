#pragma once
// An event's start-screen action behind its event button: a press that the offline block lets
// through runs the action's showing (opened by the player, outside the start-up queue) and ends
// when it has.
//
// Main thread only.

#include <functional>

#include "engine/routines/Routine.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::Content {

class EventStartupActionButton final : public StartScreen::IEventButtonAction {
public:
    // `show` makes the routine of one showing; it holds what it touches. ArgumentNullException when empty.
    explicit EventStartupActionButton(std::function<Engine::Routine()> show);
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context = nullptr) override;

private:
    std::function<Engine::Routine()> m_show;
};

}  // namespace Brask::Tezra::Events::Content
