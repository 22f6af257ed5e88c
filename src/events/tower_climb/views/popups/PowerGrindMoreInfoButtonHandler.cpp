/*
 * Turns a click into one request for the event information popup, sent to the handler's own popup
 * service or else the service locator's, and returns while the popup runs on.
 */
#include "events/tower_climb/views/popups/PowerGrindMoreInfoButtonHandler.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::PowerGrind::UI {

void PowerGrindMoreInfoButtonHandler::OnClick() {
    // Looked up at the click, so a service registered after construction is still found.
    std::shared_ptr<Social::IMoreInfoPopups> popups =
        m_popups ? m_popups : ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    if (!popups) {
        Engine::Debug::LogError("[PowerGrindMoreInfoButtonHandler] The event information popup is not available.");
        return;
    }
    Social::MoreInfoPopupRequest request;
    request.Type = Social::InfoPopupType::PowerGrind;
    request.HeaderKey = HEADER_KEY;
    Runtime::Forget(popups->ShowAsync(std::move(request)));
}

}  // namespace Brask::Tezra::PowerGrind::UI
