#pragma once
// The fixed dates and the date text of the player's saved timers.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Backend {

class PellickServerTime final {
public:
    // 2005-01-01 00:00:00 (no zone): the "never" of saved timers and the
    // fallback of every date read from text.
    static Runtime::DateTime BraskDefaultTime();
    // "yyyy-MM-ddTHH:mm:ss", invariant culture.
    static std::string ToString(const Runtime::DateTime& value);
    // Reads such a text adjusted to universal time; BraskDefaultTime for an
    // absent, empty or unreadable text.
    static Runtime::DateTime Parse(const std::optional<std::string>& text);
    static Runtime::DateTime SafeParse(const std::optional<std::string>& text);
};

}  // namespace Brask::Tezra::Backend
