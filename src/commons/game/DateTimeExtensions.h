#pragma once
// Dates in request addresses of the game's clients.

#include <optional>
#include <string>

#include "runtime/time/DateTime.h"

namespace Brask::Game::Commons::System::Client {

class DateTimeExtensions {
public:
    // "" for an unset date; otherwise "?date=" and the date as "yyyy-MM-dd",
    // form-encoded. The date is written as it is, without a time-zone
    // conversion.
    static std::string ToQueryString(const std::optional<Runtime::DateTime>& date);
};

}  // namespace Brask::Game::Commons::System::Client
