#pragma once
// The start screen's jetpack-run announcement: opens the lobby of the first running jetpack-run
// event that is not in its grace period, chosen when the action is made, as shown automatically
// on start-up and without the description. It ends as soon as the lobby is shown, not when it
// closes, and claims nothing afterwards. A lobby that cannot be opened is logged.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "pet/jetpack/JetpackRunStateInfo.h"

namespace Brask::Tezra::Events {
class EventController;
}
namespace Brask::Tezra::Events::JetpackRun {
class JetpackRunEventSimplePresenterFactory;
}

namespace Brask::Tezra::Events::JetpackRunEvent::Startup {

class ActionJetpackRunEventAnnouncement final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Brask.Tezra.Events.JetpackRunEvent.Startup.ActionJetpackRunEventAnnouncement";

    // Null services are taken from the service locator.
    explicit ActionJetpackRunEventAnnouncement(
        std::shared_ptr<EventController> controller = nullptr,
        std::shared_ptr<JetpackRun::JetpackRunEventSimplePresenterFactory> lobbies = nullptr);

    // True when there is an event to announce.
    bool ConditionPassed() override { return m_event != nullptr; }
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

    const Pet::Jetpack::JetpackRunEventPtr& AnnouncedEvent() const { return m_event; }

private:
    Pet::Jetpack::JetpackRunEventPtr m_event;
    std::shared_ptr<JetpackRun::JetpackRunEventSimplePresenterFactory> m_lobbies;
};

}  // namespace Brask::Tezra::Events::JetpackRunEvent::Startup
