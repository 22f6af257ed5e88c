#pragma once
// Text forms of date-times shared by DateTime and DateTimeOffset: invariant
// culture formatting and parsing. Private to the time types.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::TimeText {

inline constexpr const char* BadDateTime = "String was not recognized as a valid DateTime.";
inline constexpr const char* OutOfRange = "The DateTime represented by the string is out of range.";

// `offset` is null for a DateTime; for a DateTimeOffset it is the offset and
// `value` its clock reading (kind Unspecified).
std::string Format(DateTime value, std::string_view format, const TimeSpan* offset);

enum class Zone { None, Utc, Offset };

// A clock reading as written, and the zone the text named.
struct Parsed {
    int64_t ticks = 0;
    Zone zone = Zone::None;
    int64_t offsetTicks = 0;  // for Zone::Offset
};

// On failure `error` is the platform's message.
bool ParseLenient(std::string_view text, Parsed& result, const char*& error);
bool ParseExact(std::string_view text, std::string_view format, Parsed& result, const char*& error);

}  // namespace Runtime::TimeText
