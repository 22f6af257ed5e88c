/*
 * Builds the text in two steps shared by both formatters: AppendClock writes date, time and
 * fraction, then a suffix follows, chosen by the kind of a DateTime or taken from the offset of a
 * DateTimeOffset.
 */
#include "runtime/json/JsonTime.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/time/TimeZoneInfo.h"

namespace Runtime::Json::Detail {

namespace {

void AppendClock(std::string& out, const DateTime& value) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(value.Year()),
                  static_cast<int>(value.Month()), static_cast<int>(value.Day()), static_cast<int>(value.Hour()),
                  static_cast<int>(value.Minute()), static_cast<int>(value.Second()));
    out += text;
    long long fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    if (fraction == 0) return;
    char digits[16];
    // Zero-padded so that leading zeros keep their place: a fraction of 1500 becomes "0001500",
    // then "00015" after trimming. Zero has already returned, so a digit is left.
    int length = std::snprintf(digits, sizeof digits, "%07lld", fraction);
    while (length > 0 && digits[length - 1] == '0') --length;
    out += '.';
    out.append(digits, static_cast<size_t>(length));
}

void AppendOffset(std::string& out, TimeSpan offset) {
    // The sign comes from the total, since the hours alone may be 0: -30 minutes gives "-00:30",
    // and -330 gives "-05:30".
    long long minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', std::llabs(minutes) / 60,
                  std::llabs(minutes) % 60);
    out += text;
}

}  // namespace

std::string FormatJsonDateTime(const DateTime& value) {
    std::string out;
    AppendClock(out, value);
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            out += 'Z';
            break;
        case DateTimeKind::Local:
            AppendOffset(out, TimeZoneInfo::Local().GetUtcOffset(value));
            break;
        case DateTimeKind::Unspecified:
            break;
    }
    return out;
}

std::string FormatJsonDateTimeOffset(const DateTimeOffset& value) {
    std::string out;
    // AppendClock is used directly because FormatJsonDateTime could add a suffix of its own by the
    // kind.
    AppendClock(out, value.DateTime());
    AppendOffset(out, value.Offset());
    return out;
}

}  // namespace Runtime::Json::Detail
