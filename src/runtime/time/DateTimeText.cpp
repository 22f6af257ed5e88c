/*
 * Turns date-times into text and text back into ticks, using the invariant culture's names and
 * patterns. Format expands a one-letter standard format into a custom pattern, and FormatCustom
 * walks that pattern letter by letter. Parsing goes through a Cursor over the text: ParseLenient
 * tries three fixed shapes in turn, while ParseExact walks a pattern with MatchFormat. Both
 * parsers collect loose fields first and hand them to Build, which checks ranges and writes the
 * result. Formatting reports failure by throwing FormatException, parsing by returning false and
 * pointing `error` at a message.
 */
#include "runtime/time/DateTimeText.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "runtime/Exception.h"
#include "runtime/time/TimeZoneInfo.h"

namespace Runtime::TimeText {

namespace {

// The messages are string literals, so a caller may keep the `error` pointer after parsing ends
// without owning anything.
constexpr const char* InvalidString = "Input string was not in a correct format.";
constexpr const char* DateTimeTextBadFormatSpecifier = "Format specifier was invalid.";
constexpr const char* BadCalendarDate =
    "The DateTime represented by the string is not supported in calendar System.Globalization.GregorianCalendar.";
constexpr const char* BadDayOfWeek =
    "String was not recognized as a valid DateTime because the day of week was incorrect.";

// Indexed by DayOfWeek with Sunday at 0. The abbreviations must keep the same order, because
// formatting and parsing use one index for both tables.
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* DayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by month minus 1, in step with MonthAbbreviations.
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* MonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Invariant culture patterns.
constexpr const char* ShortDate = "MM/dd/yyyy";
// Format and ParseExact share these patterns, so changing one changes both the text written and
// the text accepted.
constexpr const char* LongDate = "dddd, dd MMMM yyyy";
constexpr const char* ShortTime = "HH:mm";
constexpr const char* LongTime = "HH:mm:ss";
constexpr const char* FullDateTime = "dddd, dd MMMM yyyy HH:mm:ss";
constexpr const char* MonthDay = "MMMM dd";
constexpr const char* YearMonth = "yyyy MMMM";
// GMT has to be quoted: bare, its M would be taken as a month specifier.
constexpr const char* Rfc1123 = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr const char* Sortable = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr const char* UniversalSortable = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
// K writes nothing for an Unspecified value and "Z" for a Utc one, whereas zzz writes a numeric
// offset whatever the kind.
constexpr const char* RoundTrip = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
constexpr const char* RoundTripOffset = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffzzz";

// Pow10[7 - n] cuts a seven-digit tick fraction down to its first n digits.
constexpr int64_t Pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Pads with zeros but never cuts: 5 with minDigits 2 gives "05", 2024 with minDigits 2 stays
// "2024". A minus sign would count as a digit, so callers pass values that are not negative.
void AppendDigits(std::string& out, int64_t value, int minDigits) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Length of the run of equal characters starting at `pos`. It is at least 1 for a valid `pos`,
// which keeps the format loops moving forward.
int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Reads the quoted literal at format[pos] into `out` (backslash escapes the
// next character); returns its length including the quotes, or 0 when the
// closing quote is missing.
size_t ReadQuoted(std::string_view format, size_t pos, std::string& out) {
    const char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        // Even an empty literal returns 2 for its two quotes, so 0 is free to mean a missing
        // closing quote.
        if (ch == quote) return i - pos;
        if (ch == '\\') {
            if (i >= format.size()) return 0;
            out += format[i++];
        } else {
            out += ch;
        }
    }
    return 0;
}

// One letter gives the bare hours, two pad them, three or more add the minutes: minus five and a
// half hours comes out as "-5", "-05" or "-05:30". Zero gets a plus sign.
void DateTimeTextAppendOffset(std::string& out, TimeSpan offset, int tokenLen) {
    int64_t ticks = offset.Ticks();
    out += ticks >= 0 ? '+' : '-';
    // The sign is already written, so the division works on the magnitude; otherwise hours and
    // minutes would each carry a minus of their own.
    if (ticks < 0) ticks = -ticks;
    const int64_t hours = ticks / TimeSpan::TicksPerHour;
    const int64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    if (tokenLen <= 1) {
        out += std::to_string(hours);
    } else {
        AppendDigits(out, hours, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendDigits(out, minutes, 2);
        }
    }
}

// The local offset of a local value, or of any other value read as local time.
TimeSpan DateTimeTextLocalOffsetOf(DateTime value) {
    if (value.Kind() != DateTimeKind::Local) value = DateTime::SpecifyKind(value, DateTimeKind::Local);
    return TimeZoneInfo::Local().GetUtcOffset(value);
}

// `value` is the clock reading, and `offset` is null for a plain DateTime. With an offset, z and K
// print it and the value's kind plays no part.
std::string FormatCustom(DateTime value, std::string_view format, const TimeSpan* offset) {
    std::string out;
    const int64_t ticks = value.Ticks();
    bool timeOnly = true;  // no date part met yet: 'z' of a time of day uses today's offset
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        int len = 1;
        switch (ch) {
            case 'g':
                len = RepeatCount(format, i);
                out += "A.D.";
                break;
            case 'h': {
                len = RepeatCount(format, i);
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                int32_t hour = value.Hour() % 12;
                if (hour == 0) hour = 12;
                AppendDigits(out, hour, len > 2 ? 2 : len);
                break;
            }
            case 'H':
            case 'm':
            case 's': {
                len = RepeatCount(format, i);
                const int32_t v = ch == 'H' ? value.Hour() : ch == 'm' ? value.Minute() : value.Second();
                AppendDigits(out, v, len > 2 ? 2 : len);
                break;
            }
            case 'f':
            case 'F': {
                len = RepeatCount(format, i);
                // Must come before the division below, since a longer run would make the index
                // into Pow10 negative.
                if (len > 7) throw FormatException(InvalidString);
                // Cuts off rather than rounds: a fraction of 1234567 ticks under "fff" is divided
                // by 10000 and gives 123.
                int64_t fraction = ticks % TimeSpan::TicksPerSecond / Pow10[7 - len];
                if (ch == 'f') {
                    AppendDigits(out, fraction, len);
                    break;
                }
                int digits = len;
                // F drops trailing zeros. With "FFF", 120 becomes 12 with two digits left, and 050
                // becomes 5 with two digits left, which the padding below writes as "05". A zero
                // fraction runs down to no digits at all.
                while (digits > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                if (digits > 0) AppendDigits(out, fraction, digits);
                else if (!out.empty() && out.back() == '.') out.pop_back();  // nothing follows the separator
                break;
            }
            case 't': {
                len = RepeatCount(format, i);
                const char* designator = value.Hour() < 12 ? "AM" : "PM";
                if (len == 1) out += designator[0];
                else out += designator;
                break;
            }
            case 'd': {
                len = RepeatCount(format, i);
                // One or two letters give the day number, three the short name, four or more the
                // full name. Months follow the same scheme.
                if (len <= 2) AppendDigits(out, value.Day(), len);
                else out += (len == 3 ? DayAbbreviations : DayNames)[static_cast<int>(value.DayOfWeek())];
                timeOnly = false;
                break;
            }
            case 'M': {
                len = RepeatCount(format, i);
                const int32_t month = value.Month();
                if (len <= 2) AppendDigits(out, month, len);
                else out += (len == 3 ? MonthAbbreviations : MonthNames)[month - 1];
                timeOnly = false;
                break;
            }
            case 'y': {
                len = RepeatCount(format, i);
                const int32_t year = value.Year();
                // "yy" shows 2024 as 24 and "y" shows 2005 as 5. From three letters on, the full
                // year is padded to the run's length, so "yyyyy" gives 02024.
                if (len <= 2) AppendDigits(out, year % 100, len);
                else AppendDigits(out, year, len);
                timeOnly = false;
                break;
            }
            case 'z': {
                len = RepeatCount(format, i);
                TimeSpan zone;
                // The given offset wins. Without one, a value within the first day of the calendar
                // counts as a bare time of day, as long as no date letter came earlier in the
                // pattern. The position of z in the pattern therefore matters.
                if (offset != nullptr) zone = *offset;
                else if (timeOnly && ticks < TimeSpan::TicksPerDay)
                    zone = TimeZoneInfo::Local().GetUtcOffsetFromUtc(DateTime::UtcNow().Ticks());
                else zone = DateTimeTextLocalOffsetOf(value);  // a Utc value too: it is read as local time
                DateTimeTextAppendOffset(out, zone, len);
                break;
            }
            case 'K':
                // An Unspecified value without an offset matches none of the branches and adds
                // nothing.
                if (offset != nullptr) DateTimeTextAppendOffset(out, *offset, 3);
                else if (value.Kind() == DateTimeKind::Local)
                    DateTimeTextAppendOffset(out, DateTimeTextLocalOffsetOf(value), 3);
                else if (value.Kind() == DateTimeKind::Utc) out += 'Z';
                break;
            case ':':
                out += ':';
                break;
            case '/':
                out += '/';
                break;
            case '\'':
            case '"': {
                std::string literal;
                len = static_cast<int>(ReadQuoted(format, i, literal));
                // Besides reporting the error, the throw keeps a zero `len` from reaching the
                // loop's advance, where `i` would stand still forever.
                if (len == 0)
                    throw FormatException(std::string("Cannot find a matching quote character for the character '") +
                                          ch + "'.");
                out += literal;
                break;
            }
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException(InvalidString);
                // The letter after % goes straight to FormatCustom and not to Format, so "%d"
                // gives the day number while "d" alone gives the short date. The nested call
                // starts with its own empty output and its own timeOnly flag.
                out += FormatCustom(value, format.substr(i + 1, 1), offset);
                len = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) throw FormatException(InvalidString);
                // The escaped character is copied as it is, even if it would otherwise be a
                // specifier.
                out += format[i + 1];
                len = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace

std::string Format(DateTime value, std::string_view format, const TimeSpan* offset) {
    // Without an offset the default becomes the single letter "G" and goes through the switch
    // below. The default for offset values is already a custom pattern.
    if (format.empty()) format = offset != nullptr ? "MM/dd/yyyy HH:mm:ss zzz" : "G";
    // A single character is taken as a standard format; a one-letter custom format has to be
    // written with a leading %.
    if (format.size() > 1) return FormatCustom(value, format, offset);

    std::string pattern;
    switch (format[0]) {
        case 'd':
            pattern = ShortDate;
            break;
        case 'D':
            pattern = LongDate;
            break;
        case 'f':
            pattern = std::string(LongDate) + " " + ShortTime;
            break;
        case 'F':
            pattern = FullDateTime;
            break;
        case 'g':
            pattern = std::string(ShortDate) + " " + ShortTime;
            break;
        case 'G':
            pattern = std::string(ShortDate) + " " + LongTime;
            break;
        case 'm':
        case 'M':
            pattern = MonthDay;
            break;
        case 'o':
        case 'O':
            pattern = offset != nullptr ? RoundTripOffset : RoundTrip;
            break;
        case 'r':
        case 'R':
        case 'u':
            // These show the UTC instant of an offset value; a DateTime is shown as it reads.
            if (offset != nullptr) {
                // A reading of 10:00 at +02:00 becomes 08:00.
                value = DateTime(value.Ticks() - offset->Ticks());
                offset = nullptr;
            }
            // The "Z" and "GMT" in these patterns are fixed text, written for a plain DateTime
            // whatever its kind.
            pattern = format[0] == 'u' ? UniversalSortable : Rfc1123;
            break;
        case 's':
            pattern = Sortable;
            break;
        case 't':
            pattern = ShortTime;
            break;
        case 'T':
            pattern = LongTime;
            break;
        case 'U':
            if (offset != nullptr) throw FormatException(InvalidString);
            // The conversion has to happen before formatting, because FullDateTime has no zone
            // part that could show the difference.
            value = value.ToUniversalTime();
            pattern = FullDateTime;
            break;
        case 'y':
        case 'Y':
            pattern = YearMonth;
            break;
        default:
            throw FormatException(InvalidString);
    }
    return FormatCustom(value, pattern, offset);
}

// ---- parsing ----------------------------------------------------------------

namespace {

// Space, plus the ASCII range from tab to carriage return. The check does not depend on the
// process locale.
bool DateTimeTextIsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool DateTimeTextIsDigit(char ch) { return ch >= '0' && ch <= '9'; }
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool DateTimeTextEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A reader over the text being parsed.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Match(char ch) {
        // Peek returns a NUL at the end, so the AtEnd test is what stops a NUL being matched there
        // and `pos` running past the text.
        if (Peek() != ch || AtEnd()) return false;
        ++pos;
        return true;
    }
    bool MatchIgnoreCase(std::string_view word) {
        // The length test comes first so that a word longer than the rest of the text is refused
        // before any comparison.
        if (text.size() - pos < word.size() || !DateTimeTextEqualsIgnoreCase(text.substr(pos, word.size()), word))
            return false;
        pos += word.size();
        return true;
    }
    // Returns the number of characters skipped, which lets callers insist on at least one space.
    size_t SkipSpaces() {
        const size_t start = pos;
        while (!AtEnd() && DateTimeTextIsSpace(text[pos])) ++pos;
        return pos - start;
    }
    // Between minDigits and maxDigits digits. A run worth more than an
    // int32 (a format of many 'y's) is no field of any date: no match.
    bool Digits(int minDigits, int maxDigits, int32_t& value) {
        // Takes as many digits as it can up to maxDigits. `value` is overwritten even when the
        // call fails, so use it only after a true result.
        int count = 0;
        bool tooLarge = false;
        value = 0;
        while (count < maxDigits && !AtEnd() && DateTimeTextIsDigit(text[pos])) {
            const int32_t digit = text[pos++] - '0';
            // Tests before multiplying, so the int32 never overflows. At 214748364 a next digit of
            // 7 still fits and gives 2147483647, but 8 does not.
            if (value > (std::numeric_limits<int32_t>::max() - digit) / 10) tooLarge = true;
            else value = value * 10 + digit;
            ++count;
        }
        if (count < minDigits || tooLarge) {
            // One position was consumed per counted digit, so this returns to the start of the
            // run, including after a value that was too large.
            pos -= static_cast<size_t>(count);
            return false;
        }
        return true;
    }
};

// Fraction digits after the separator, rounded half to even to whole ticks.
bool FractionTicks(Cursor& c, int64_t& ticks, int maxDigits = 1 << 30) {
    const size_t start = c.pos;
    while (!c.AtEnd() && DateTimeTextIsDigit(c.Peek()) && static_cast<int>(c.pos - start) < maxDigits) ++c.pos;
    const std::string_view digits = c.text.substr(start, c.pos - start);
    if (digits.empty()) return false;
    ticks = 0;
    // Missing digits count as zeros on the right: "5" becomes 5000000 ticks, half a second.
    for (size_t i = 0; i < 7; ++i) ticks = ticks * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    if (digits.size() > 7) {
        const char first = digits[7];
        bool restNonZero = false;
        for (size_t i = 8; i < digits.size(); ++i) restNonZero = restNonZero || digits[i] != '0';
        // An exact half goes to the even neighbour: 12345675 stays at 1234567 plus one, as 7 is
        // odd, while 12345665 stays at 1234566. A fraction of 99999995 rounds up to 10000000, a
        // whole second.
        if (first > '5' || (first == '5' && (restNonZero || ticks % 2 == 1))) ++ticks;
    }
    return true;
}

// What a parser has read, before any range check. A date part of -1 means not given and would be
// refused by Build, so a parser has to fill all three. Time parts default to midnight, and a
// dayOfWeek of -1 skips the weekday check.
struct DateTimeTextFields {
    int32_t year = -1, month = -1, day = -1;
    int32_t hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks, may reach one second after rounding
    int dayOfWeek = -1;
    Zone zone = Zone::None;
    int64_t offsetTicks = 0;
};

// The last step of both parsers. `result` is written after the checks have passed, so a failed
// parse leaves it untouched.
bool Build(const DateTimeTextFields& f, Parsed& result, const char*& error) {
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) {
        error = BadDateTime;
        return false;
    }
    // The order matters: DaysInMonth is reached only with a year and month already known to be in
    // range.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DateTime::DaysInMonth(f.year, f.month)) {
        error = BadCalendarDate;
        return false;
    }
    const DateTime date(f.year, f.month, f.day, f.hour, f.minute, f.second);
    // A weekday in the text is a cross-check and never changes the date.
    if (f.dayOfWeek >= 0 && static_cast<int>(date.DayOfWeek()) != f.dayOfWeek) {
        error = BadDayOfWeek;
        return false;
    }
    // Compares by subtraction, before adding. For 9999-12-31 23:59:59 a fraction that rounds up to
    // a whole second would pass the last representable tick.
    if (f.fraction > DateTime::MaxTicks - date.Ticks()) {
        error = OutOfRange;
        return false;
    }
    // These are the ticks of the clock reading as written. The offset is passed on beside them and
    // not applied here.
    result.ticks = date.Ticks() + f.fraction;
    result.zone = f.zone;
    result.offsetTicks = f.offsetTicks;
    return true;
}

// "+hh:mm", "+hhmm" or "+hh" (hours up to 14).
bool NumericOffset(Cursor& c, int64_t& offsetTicks) {
    // Kept so that a failed attempt puts the cursor back in front of the sign. offsetTicks is
    // assigned on success only.
    const size_t start = c.pos;
    const char sign = c.Peek();
    if (sign != '+' && sign != '-') return false;
    ++c.pos;
    int32_t hours = 0, minutes = 0;
    if (!c.Digits(1, 2, hours)) {
        c.pos = start;
        return false;
    }
    if (c.Match(':')) {
        if (!c.Digits(2, 2, minutes)) {
            c.pos = start;
            return false;
        }
    } else {
        c.Digits(2, 2, minutes);
    }
    if (hours > 14 || minutes > 59) {
        c.pos = start;
        return false;
    }
    // The sign is applied to the combined total, so it covers the minutes too: "-05:30" is 330
    // minutes, then negated.
    offsetTicks = (int64_t{hours} * 60 + minutes) * TimeSpan::TicksPerMinute;
    if (sign == '-') offsetTicks = -offsetTicks;
    return true;
}

// A zone designator after the time: "Z", "GMT", "UTC" or a numeric offset.
bool ZoneSuffix(Cursor& c, DateTimeTextFields& f) {
    if (c.Match('Z') || c.Match('z') || c.MatchIgnoreCase("GMT") || c.MatchIgnoreCase("UTC")) {
        // offsetTicks keeps its initial zero, which is the right offset for UTC.
        f.zone = Zone::Utc;
        return true;
    }
    int64_t offset = 0;
    if (!NumericOffset(c, offset)) return false;
    f.zone = Zone::Offset;
    f.offsetTicks = offset;
    return true;
}

// "H:mm[:ss[.fffffff]]" followed by an optional designator and zone.
bool TimeOfDay(Cursor& c, DateTimeTextFields& f, bool allowDesignator) {
    // On failure some fields may already be set, so the caller has to discard `f`.
    if (!c.Digits(1, 2, f.hour) || !c.Match(':') || !c.Digits(2, 2, f.minute)) return false;
    if (c.Match(':')) {
        if (!c.Digits(2, 2, f.second)) return false;
        if (c.Peek() == '.' || c.Peek() == ',') {
            ++c.pos;
            // A separator with no digit after it is an error here, not an empty fraction.
            if (!FractionTicks(c, f.fraction)) return false;
        }
    }
    const size_t beforeSpace = c.pos;
    c.SkipSpaces();
    if (allowDesignator) {
        const bool am = c.MatchIgnoreCase("AM"), pm = !am && c.MatchIgnoreCase("PM");
        if (am || pm) {
            if (f.hour < 1 || f.hour > 12) return false;
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            f.hour = f.hour % 12 + (pm ? 12 : 0);
            c.SkipSpaces();
        }
    }
    // Text that is no zone is left unread and is not an error here; the callers reject it by
    // requiring the cursor to be at the end.
    if (!c.AtEnd() && !ZoneSuffix(c, f)) c.pos = beforeSpace;
    c.SkipSpaces();
    return true;
}

// Accepts short and full names and returns 1 to 12, or -1 for anything else, including an empty
// word.
int MonthFromAbbreviation(std::string_view word) {
    for (int m = 0; m < 12; ++m)
        if (DateTimeTextEqualsIgnoreCase(word, MonthAbbreviations[m]) ||
            DateTimeTextEqualsIgnoreCase(word, MonthNames[m]))
            return m + 1;
    return -1;
}

// yyyy-M-d[(T| )H:mm[:ss[.f]]][zone]
bool ParseIso(std::string_view text, DateTimeTextFields& f) {
    Cursor c{text};
    if (!c.Digits(4, 4, f.year) || !c.Match('-') || !c.Digits(1, 2, f.month) || !c.Match('-') || !c.Digits(1, 2, f.day))
        return false;
    // A date alone is complete and means midnight with no zone.
    if (c.AtEnd()) return true;
    // The text is trimmed, so a separator is always followed by the time.
    if (!c.Match('T') && c.SkipSpaces() == 0) return false;
    return TimeOfDay(c, f, false) && c.AtEnd();
}

// M/d/yyyy[ H:mm[:ss[.f]][ AM|PM][zone]]
bool ParseInvariantGeneral(std::string_view text, DateTimeTextFields& f) {
    Cursor c{text};
    if (!c.Digits(1, 2, f.month) || !c.Match('/') || !c.Digits(1, 2, f.day) || !c.Match('/') || !c.Digits(4, 4, f.year))
        return false;
    // Covers two cases: a date with nothing after it succeeds, and a date with other text directly
    // attached fails. ParseRfc1123 ends its date the same way.
    if (c.SkipSpaces() == 0 || c.AtEnd()) return c.AtEnd();
    return TimeOfDay(c, f, true) && c.AtEnd();
}

// ddd, d MMM yyyy HH:mm:ss GMT (the day name is optional and checked)
bool ParseRfc1123(std::string_view text, DateTimeTextFields& f) {
    Cursor c{text};
    for (int d = 0; d < 7; ++d) {
        // The full name is tried first; matching "Sun" in "Sunday" would leave "day" behind and
        // fail the text.
        if (c.MatchIgnoreCase(DayNames[d]) || c.MatchIgnoreCase(DayAbbreviations[d])) {
            f.dayOfWeek = d;
            break;
        }
    }
    if (f.dayOfWeek >= 0) {
        // The comma may be missing, but the space after the day name may not.
        c.Match(',');
        if (c.SkipSpaces() == 0) return false;
    }
    if (!c.Digits(1, 2, f.day) || c.SkipSpaces() == 0) return false;
    const size_t start = c.pos;
    while (!c.AtEnd() && ((c.Peek() >= 'a' && c.Peek() <= 'z') || (c.Peek() >= 'A' && c.Peek() <= 'Z'))) ++c.pos;
    f.month = MonthFromAbbreviation(text.substr(start, c.pos - start));
    if (f.month < 0 || c.SkipSpaces() == 0 || !c.Digits(4, 4, f.year)) return false;
    if (c.SkipSpaces() == 0 || c.AtEnd()) return c.AtEnd();
    return TimeOfDay(c, f, true) && c.AtEnd();
}

// Text made up of spaces alone gives an empty view.
std::string_view DateTimeTextTrim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && DateTimeTextIsSpace(text[b])) ++b;
    while (e > b && DateTimeTextIsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace

bool ParseLenient(std::string_view text, Parsed& result, const char*& error) {
    text = DateTimeTextTrim(text);
    // Set up front as the message for text that fits no shape. It stays set on success too, so
    // callers must go by the return value.
    error = BadDateTime;
    for (auto parse : {&ParseIso, &ParseInvariantGeneral, &ParseRfc1123}) {
        // New for each attempt, so fields left by a shape that failed halfway cannot leak into the
        // next one.
        DateTimeTextFields f;
        // The first shape that fits decides. "2024-13-01" fits the ISO shape, so Build's calendar
        // error is returned and the other shapes are not tried.
        if (parse(text, f)) return Build(f, result, error);
    }
    return false;
}

// ---- exact parsing ------------------------------------------------------------

namespace {

// Sets a field once; a second, different value makes the text contradict itself.
bool SetOnce(int32_t& field, int32_t value) {
    // -1 marks a field that has not been set, so it must never be a legal value of the field.
    if (field != -1 && field != value) return false;
    field = value;
    return true;
}

int MatchName(Cursor& c, const char* const* names, int count) {
    // Longest match first, so "May" and "March" are told apart from their prefixes.
    int best = -1;
    size_t bestLength = 0;
    for (int k = 0; k < count; ++k) {
        const std::string_view name = names[k];
        if (name.size() > bestLength && c.text.size() - c.pos >= name.size() &&
            DateTimeTextEqualsIgnoreCase(c.text.substr(c.pos, name.size()), name)) {
            best = k;
            bestLength = name.size();
        }
    }
    // Without a match the cursor stays where it was and the result is -1.
    if (best >= 0) c.pos += bestLength;
    return best;
}

// What MatchFormat gathers. The time parts are kept here starting at -1, because the zeros in
// DateTimeTextFields would look to SetOnce like values already read. ParseExact merges them into
// `f` once the whole pattern has matched.
struct ExactState {
    DateTimeTextFields f;
    int32_t hour12 = -1, hour24 = -1, minute = -1, second = -1;
    int designator = -1;  // 0 AM, 1 PM
    int32_t dayOfWeek = -1;
};

// Matches the digits and names of `format` against `c`; false on any mismatch.
bool MatchFormat(Cursor& c, std::string_view format, ExactState& s, const char*& error) {
    // On failure the cursor and state may be half advanced, so the caller must abandon both.
    // `error` is changed here for a faulty format only; for text that does not fit, the caller's
    // message stands.
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        int len = 1;
        int32_t value = 0;
        switch (ch) {
            case 'y': {
                len = RepeatCount(format, i);
                // "y" takes one or two digits, and longer runs take exactly their own length. That
                // lets fields stand side by side: "yyyyMMdd" splits "20240115" into 2024, 01 and
                // 15.
                if (!c.Digits(len == 1 ? 1 : len, len <= 2 ? 2 : len, value)) return false;
                if (len <= 2) value = value < 30 ? 2000 + value : 1900 + value;  // years 1930 to 2029
                if (!SetOnce(s.f.year, value)) return false;
                break;
            }
            case 'M':
                len = RepeatCount(format, i);
                if (len <= 2) {
                    // A single letter takes two digits if they are there, while a double letter
                    // needs both.
                    if (!c.Digits(len, 2, value)) return false;
                } else {
                    const int m = MatchName(c, len == 3 ? MonthAbbreviations : MonthNames, 12);
                    if (m < 0) return false;
                    value = m + 1;
                }
                if (!SetOnce(s.f.month, value)) return false;
                break;
            case 'd':
                len = RepeatCount(format, i);
                if (len <= 2) {
                    if (!c.Digits(len, 2, value) || !SetOnce(s.f.day, value)) return false;
                } else {
                    const int d = MatchName(c, len == 3 ? DayAbbreviations : DayNames, 7);
                    if (d < 0 || !SetOnce(s.dayOfWeek, d)) return false;
                }
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's': {
                len = RepeatCount(format, i);
                if (!c.Digits(len > 2 ? 2 : len, 2, value)) return false;
                int32_t& field = ch == 'h' ? s.hour12 : ch == 'H' ? s.hour24 : ch == 'm' ? s.minute : s.second;
                if (!SetOnce(field, value)) return false;
                break;
            }
            case 'f':
            case 'F': {
                len = RepeatCount(format, i);
                if (len > 7) {
                    error = InvalidString;
                    return false;
                }
                const size_t start = c.pos;
                int64_t ticks = 0;
                const bool any = FractionTicks(c, ticks, len);
                // f needs exactly as many digits as letters, while F accepts fewer or none. No
                // more than seven digits are read, so the rounding in FractionTicks never comes
                // into play.
                if (ch == 'f' && (!any || static_cast<int>(c.pos - start) != len)) return false;
                if (any) s.f.fraction = ticks;
                break;
            }
            case 't': {
                len = RepeatCount(format, i);
                int mark = -1;
                if (len == 1) {
                    if (c.Match('A') || c.Match('a')) mark = 0;
                    else if (c.Match('P') || c.Match('p')) mark = 1;
                } else {
                    if (c.MatchIgnoreCase("AM")) mark = 0;
                    else if (c.MatchIgnoreCase("PM")) mark = 1;
                }
                if (mark < 0 || !SetOnce(s.designator, mark)) return false;
                break;
            }
            case 'z': {
                len = RepeatCount(format, i);
                const char sign = c.Peek();
                // Unlike K, z requires an offset to be present.
                if (sign != '+' && sign != '-') return false;
                ++c.pos;
                int32_t hours = 0, minutes = 0;
                if (len <= 2) {
                    if (!c.Digits(len, 2, hours)) return false;
                } else {
                    if (!c.Digits(1, 2, hours)) return false;
                    // The colon may be missing, so "zzz" reads both "+02:00" and "+0200".
                    c.Match(':');
                    if (!c.Digits(2, 2, minutes)) return false;
                }
                if (hours > 14 || minutes > 59) return false;
                s.f.zone = Zone::Offset;
                s.f.offsetTicks = (int64_t{hours} * 60 + minutes) * TimeSpan::TicksPerMinute * (sign == '-' ? -1 : 1);
                break;
            }
            case 'K':
                // K may match nothing at all: without a Z or a sign the cursor stays put and the
                // zone is left as it was.
                if (c.Match('Z')) {
                    s.f.zone = Zone::Utc;
                } else if (c.Peek() == '+' || c.Peek() == '-') {
                    if (!NumericOffset(c, s.f.offsetTicks)) return false;
                    s.f.zone = Zone::Offset;
                }
                break;
            case '\'':
            case '"': {
                std::string literal;
                len = static_cast<int>(ReadQuoted(format, i, literal));
                if (len == 0) {
                    error = InvalidString;
                    return false;
                }
                for (char l : literal)
                    if (!c.Match(l)) return false;
                break;
            }
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') {
                    error = InvalidString;
                    return false;
                }
                // The nested call works on the same cursor and state, so what it reads counts as
                // part of this pattern.
                if (!MatchFormat(c, format.substr(i + 1, 1), s, error)) return false;
                len = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) {
                    error = InvalidString;
                    return false;
                }
                if (!c.Match(format[i + 1])) return false;
                len = 2;
                break;
            case '.':
                if (!c.Match('.')) {
                    // ".F" stands for an optional fraction: without its dot it is skipped.
                    if (i + 1 < format.size() && format[i + 1] == 'F') {
                        // Skips the dot together with its run of F, so "HH:mm:ss.FFF" also accepts
                        // "10:20:30".
                        len = 1 + RepeatCount(format, i + 1);
                        break;
                    }
                    return false;
                }
                break;
            default:
                // Any other character must match exactly, including case, and each space in the
                // pattern stands for one space in the text.
                if (!c.Match(ch)) return false;
                break;
        }
        i += static_cast<size_t>(len);
    }
    return true;
}

}  // namespace

bool ParseExact(std::string_view text, std::string_view format, Parsed& result, const char*& error) {
    // The text is not trimmed here, unlike in ParseLenient, so stray spaces at either end make it
    // fail.
    error = BadDateTime;
    if (format.empty()) {
        error = DateTimeTextBadFormatSpecifier;
        return false;
    }
    std::string pattern(format);
    bool universal = false;  // 'u' and 'U' texts are UTC
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd':
                pattern = ShortDate;
                break;
            case 'D':
                pattern = LongDate;
                break;
            case 'f':
                pattern = std::string(LongDate) + " " + ShortTime;
                break;
            case 'F':
                pattern = FullDateTime;
                break;
            case 'g':
                pattern = std::string(ShortDate) + " " + ShortTime;
                break;
            case 'G':
                pattern = std::string(ShortDate) + " " + LongTime;
                break;
            case 'm':
            case 'M':
                pattern = MonthDay;
                break;
            case 'o':
            case 'O':
                // K reads a numeric offset as well as "Z" or nothing, so this one pattern covers
                // both round-trip forms that Format writes.
                pattern = RoundTrip;
                break;
            case 'r':
            case 'R':
                pattern = Rfc1123;
                break;
            case 's':
                pattern = Sortable;
                break;
            case 't':
                pattern = ShortTime;
                break;
            case 'T':
                pattern = LongTime;
                break;
            case 'u':
                pattern = UniversalSortable;
                universal = true;
                break;
            case 'U':
                pattern = FullDateTime;
                universal = true;
                break;
            case 'y':
            case 'Y':
                pattern = YearMonth;
                break;
            default:
                error = DateTimeTextBadFormatSpecifier;
                return false;
        }
    }

    ExactState s;
    Cursor c{text};
    if (!MatchFormat(c, pattern, s, error) || !c.AtEnd()) return false;

    DateTimeTextFields& f = s.f;
    if (s.hour12 != -1) {
        if (s.hour12 < 1 || s.hour12 > 12 || (s.hour24 != -1 && s.hour24 % 12 != s.hour12 % 12)) return false;
        // 12 with AM gives 0 and 12 with PM gives 12; a lone 5 without a designator stays 5.
        f.hour = s.hour12 % 12 + (s.designator == 1 ? 12 : 0);
    } else if (s.hour24 != -1) {
        f.hour = s.hour24;
        // A designator beside a 24-hour value is only checked against it: 15 with PM passes, 15
        // with AM fails.
        if (s.designator != -1 && (f.hour >= 12) != (s.designator == 1)) return false;
    }
    f.minute = s.minute == -1 ? 0 : s.minute;
    f.second = s.second == -1 ? 0 : s.second;
    f.dayOfWeek = s.dayOfWeek;
    // Missing date parts: today when none is given, otherwise the first.
    if (f.year == -1 && f.month == -1 && f.day == -1) {
        // The clock is read once, so year, month and day belong to the same day even if midnight
        // passes in between.
        const DateTime today = DateTime::Now();
        f.year = today.Year();
        f.month = today.Month();
        f.day = today.Day();
    } else {
        // "MMMM dd" takes the current year, so February 29 is refused by Build when that year is
        // not a leap year. "yyyy MMMM" gives the first of the month.
        if (f.year == -1) f.year = DateTime::Now().Year();
        if (f.month == -1) f.month = 1;
        if (f.day == -1) f.day = 1;
    }
    if (universal) {
        // The pattern's Z is quoted text and sets no zone while matching, so it is set here.
        f.zone = Zone::Utc;
        f.offsetTicks = 0;
    }
    return Build(f, result, error);
}

}  // namespace Runtime::TimeText
