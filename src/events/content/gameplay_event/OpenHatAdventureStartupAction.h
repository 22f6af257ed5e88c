#pragma once
// The start-up action that opens the hat adventure's event popup when the start screen was entered
// for it (from a season-pass quest), and waits until the popup has closed.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Events {
class EventController;
class IEventPopupOpener;
struct GUIEventPopupInitContext;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent::StartupActions {

class OpenHatAdventureStartupAction final : public StartScreen::StartupAction {
public:
    // Its entry in the start screen's action table.
    static constexpr const char* Id = "Brask.Tezra.Events.GameplayEvent.StartupActions.OpenHatAdventureStartupAction";

    struct Services {
        std::shared_ptr<Events::EventController> EventController;
        std::shared_ptr<IEventPopupOpener> PopupOpener;
    };
    // The service locator's event controller and popup opener.
    OpenHatAdventureStartupAction();
    explicit OpenHatAdventureStartupAction(Services services);

    // The start screen was entered to open the hat adventure and a running event has the state's
    // event id.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;
    // Null when no running event has the state's event id.
    std::shared_ptr<GUIEventPopupInitContext> CreateContext() const;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events::GameplayEvent::StartupActions
