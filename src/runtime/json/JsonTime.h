#pragma once
// The JSON text of dates: ISO 8601 with up to seven fraction digits (trailing
// zeros dropped); a UTC date-time ends in "Z", a local one in its offset, an
// unspecified one in neither; a date-time offset always carries "+hh:mm".

#include <string>

namespace Runtime {
class DateTime;
class DateTimeOffset;
}  // namespace Runtime

namespace Runtime::Json::Detail {

std::string FormatJsonDateTime(const DateTime& value);
std::string FormatJsonDateTimeOffset(const DateTimeOffset& value);

}  // namespace Runtime::Json::Detail
