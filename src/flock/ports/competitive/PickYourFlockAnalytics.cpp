/*
 * Turns the flock picker's state into analytics messages and sends them on the event manager,
 * tagging both kinds with the run type's analytics name. Without an event manager both sends do
 * nothing.
 */
#include "flock/ports/competitive/PickYourFlockAnalytics.h"

#include "analytics/core/AnalyticsHelpers.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "flock/deck/FlockPickerPopup.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Competitive {

void PickYourFlockAnalyticsHandler::SendFlockPickedAnalytics(
    const std::vector<std::shared_ptr<Cards::Card>>& pickedCards,
    const std::vector<Engine::Ref<Flock::SelectableBirdCard>>& selectableCards) const {
    if (!EventManager) return;
    FlockPickedEventArgs message;
    for (const auto& card : pickedCards) {
        if (card) message.PickedFlock.push_back(card->CardTemplateIdentifier());
    }
    // IsLocked is not checked here, so a locked card in the list is reported as available too.
    // Null entries are skipped, which can leave this list shorter than the picker's.
    for (const auto& selectable : selectableCards) {
        if (const Flock::SelectableBirdCard* card = selectable.Get())
            message.AvailableFlock.push_back(card->BirdIdentifier());
    }
    message.EventRunAnalyticsName = GetEventRunTypeAnalyticsName();
    EventManager->Send(message);
}

void PickYourFlockAnalyticsHandler::SendPopupShownAnalytics() const {
    if (!EventManager) return;
    EventManager->Send(UI::PopupShownEvent(PICK_YOUR_FLOCK_POPUP_SHOWN_EVENT_NAME, "", GetEventRunTypeAnalyticsName()));
}

// Converted anew on each call, so a change to the public EventRunType shows in the next message.
std::string PickYourFlockAnalyticsHandler::GetEventRunTypeAnalyticsName() const {
    return Analytics::EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType);
}

}  // namespace Brask::Tezra::Competitive
