#pragma once
// The running golden-pig gameplay events.

#include <cstdint>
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

}  // namespace Brask::Tezra::Events
