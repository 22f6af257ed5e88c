#pragma once
// What the start screen runs when the player taps a jetpack-run event's button: nothing while the
// feature is blocked offline (the block tells the player); otherwise the lobby, opened with its
// description on the first visit. Once the lobby has gone without starting a run (closed, or
// closed by the event's end) it claims the collected food and converts leftover tickets through
// the one reward claim the service locator holds, so it never overlaps the start screen's or the
// online refresh's claim. A started run claims nothing. The task ends when the lobby has gone and
// the claim has finished; a failed claim is logged, a failure to open the lobby ends the task.
//
// Main thread only.

#include <memory>

#include "pet/jetpack/JetpackRunStateInfo.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventSimplePresenterFactory;

class JetpackRunEventButtonAction final : public StartScreen::IEventButtonAction {
public:
    // Without a factory the lobby is made from the service locator's services.
    explicit JetpackRunEventButtonAction(Pet::Jetpack::JetpackRunEventPtr event,
                                         std::shared_ptr<JetpackRunEventSimplePresenterFactory> lobbies = nullptr);

    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context = nullptr) override;

private:
    Pet::Jetpack::JetpackRunEventPtr m_event;
    std::shared_ptr<JetpackRunEventSimplePresenterFactory> m_lobbies;
};

}  // namespace Brask::Tezra::Events::JetpackRun
