#include "commons/game/DateTimeExtensions.h"

#include "runtime/text/Url.h"

namespace Brask::Game::Commons::System::Client {

std::string DateTimeExtensions::ToQueryString(const std::optional<Runtime::DateTime>& date) {
    if (!date) return std::string();
    // The client's culture uses the Gregorian calendar and ASCII digits, so
    // the pattern reads the same in it as in the invariant culture, and the
    // encoding leaves its digits and hyphens as they are.
    return "?date=" + Runtime::UrlEncode(date->ToString("yyyy-MM-dd"));
}

}  // namespace Brask::Game::Commons::System::Client
