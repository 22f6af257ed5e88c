#pragma once
// The records a live-event popup hands to the popup analytics when it is shown and when it is
// closed: the event's kind (context), its id (details), its header text key (description), where
// the popup was opened from and how.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/core/PopupAnalytics.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Events {

enum class PopupInteraction : int32_t { Close = 0, Success = 1, Consumed = 2, Error = 3 };
TEZRA_ENUM(PopupInteraction, Close, Success, Consumed, Error)

class LiveEventPopupDataProvider {
public:
    static constexpr const char* POPUP_EVENT_STATUS_FIELD = "status";

    // `liveEvent` must not be null.
    LiveEventPopupDataProvider(LiveEventPtr liveEvent, std::string entryPoint,
                               std::optional<Analytics::PopupSource> source);

    // The metadata is passed on as given (none stays none).
    Analytics::PopupShownContext GetPopupShownData(std::optional<Analytics::PopupMetadata> metadata) const;
    // The metadata (a new list when none is given) gets "status" = the interaction's name unless
    // it holds "status" already; the source is its name ("" when none), Status and LastEventId stay
    // unset.
    Analytics::PopupClosedContext GetPopupClosedData(PopupInteraction popupInteraction,
                                                     std::optional<Analytics::PopupMetadata> metadata) const;

private:
    // The configuration's header key; "" when there is no configuration or no key.
    std::string Description() const;

    LiveEventPtr m_liveEvent;
    std::string m_entryPoint;
    std::optional<Analytics::PopupSource> m_source;
};

}  // namespace Brask::Tezra::Events
