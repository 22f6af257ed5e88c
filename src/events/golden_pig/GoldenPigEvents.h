#pragma once
// The running golden-pig gameplay events.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brask::Tezra::Events {

class IGoldenPigEvents {
public:
    virtual ~IGoldenPigEvents() = default;
    // The header localisation key of the running golden-pig event whose id
    // (GUID text) is `eventId`; none when no such event runs.
    virtual std::optional<std::string> HeaderLocalizationKey(const std::string& eventId) const = 0;
    // The entry price the player paid for the running golden-pig event `eventId` (0 for a free
    // entry); none when no such event runs.
    virtual std::optional<int32_t> PriceEntryPaid(const std::string& eventId) const = 0;
};

class EventController;

// The event controller's running golden-pig gameplay events, looked up at each call.
class RunningGoldenPigEvents final : public IGoldenPigEvents {
public:
    // ArgumentNullException without the controller.
    explicit RunningGoldenPigEvents(std::shared_ptr<EventController> events);

    std::optional<std::string> HeaderLocalizationKey(const std::string& eventId) const override;
    // The entry price saved in the event's challenge data (0 before any entry).
    std::optional<int32_t> PriceEntryPaid(const std::string& eventId) const override;

private:
    std::shared_ptr<EventController> m_events;
};

}  // namespace Brask::Tezra::Events
