/*
 * Turns integers, floating-point values and prepared digit buffers into text under a standard or
 * custom format and a culture's number data. Values are first reduced to a NumberBuffer, where the
 * digits d1d2d3 and a scale stand for 0.d1d2d3 times ten to the scale, with the sign held apart. A
 * parsed specifier then selects either the standard writers or the two-pass custom format writer.
 * Both round the buffer in place before writing, so a buffer serves for one formatting. Plain
 * integer, hexadecimal and binary output skips the buffer.
 */
#include "runtime/text/NumberFormatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/detail/NumberBuffer.h"

namespace Runtime {

namespace {

using NumberBuffer = NumberBufferDetail::FormatBuffer;
// Capacity for significant digits: the readers below drop further digits but still work out the
// right scale.
constexpr int kMaxDigits = NumberBufferDetail::kMaxFormatDigits;
// Significant digits taken before a custom format rounds.
constexpr int kDoublePrecisionCustomFormat = 15;
constexpr int kSinglePrecisionCustomFormat = 7;
// Below this many digits of exponent the general format keeps positional text.
constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;
constexpr int kDefaultPrecisionExponentialFormat = 6;

const char* const kBadFormatSpecifier = "Format specifier was invalid.";

// A small list of ints that stays on the stack in the common cases.
class IntList {
public:
    // The first 48 values stay in m_local. The next one copies them all to m_heap, which holds the
    // complete list from then on, so indexing can pick the storage by whether m_heap is empty.
    void Push(int value) {
        if (m_size < static_cast<int>(std::size(m_local))) {
            m_local[m_size++] = value;
            return;
        }
        if (m_heap.empty()) m_heap.assign(m_local, m_local + m_size);
        m_heap.push_back(value);
        ++m_size;
    }
    int operator[](int i) const { return m_heap.empty() ? m_local[i] : m_heap[static_cast<size_t>(i)]; }
    int Size() const { return m_size; }

private:
    // Left uninitialized on purpose, as entries below m_size are the ones written.
    int m_local[48];
    int m_size = 0;
    std::vector<int> m_heap;
};

constexpr int kMaxPrecision = 99;
// The decimal type takes any precision of up to nine digits.

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the standard format letter with its precision (-1 when absent),
// 'G' for an empty format, or '\0' for a custom format.
char ParseFormatSpecifier(std::string_view format, int& digits) {
    char c = '\0';
    if (!format.empty()) {
        c = format[0];
        if (IsAsciiLetter(c)) {
            size_t i = 1;
            int n = 0;
            while (i < format.size() && IsAsciiDigit(format[i])) {
                // Tested before multiplying: n is below 100,000,000 here, so the next step gives
                // at most 999,999,999 and fits an int.
                if (n >= 100'000'000) throw FormatException(kBadFormatSpecifier);
                n = n * 10 + (format[i++] - '0');
            }
            // A specifier must be one letter plus digits up to the end or a NUL. "N2" gives 'N'
            // and 2, while "N2x" falls through and is treated as a custom format.
            if (i >= format.size() || format[i] == '\0') {
                // Precision stops at 99: patterns can come from downloaded
                // text, and a larger one would only build a huge string.
                if (n > kMaxPrecision) throw FormatException(kBadFormatSpecifier);
                // With i still 1 no digit was read, so "N" reports -1 and stays distinct from
                // "N0".
                digits = i == 1 ? -1 : n;
                return c;
            }
        }
    }
    digits = -1;
    // A leading NUL counts as an empty format. Everything else that gets here, such as "0.00", is
    // custom.
    return format.empty() || c == '\0' ? 'G' : '\0';
}

// Fills the buffer from its end, with leading zeros as far as it has room. A 64-bit value needs at
// most 20 of the 24 places, so just zeros can be left over: value 7 with minDigits 30 fills 24
// places and leaves 6 zeros to append first. The do loop makes zero print as "0", even with
// minDigits -1.
void AppendDecimal(std::string& out, uint64_t value, int minDigits) {
    char buffer[24];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
        --minDigits;
    } while ((value != 0 || minDigits > 0) && p != buffer);
    if (minDigits > 0) out.append(static_cast<size_t>(minDigits), '0');
    out.append(p, end);
}

// Takes bitsPerDigit bits at a time from the low end; 64 places are enough for a full value at one
// bit per digit. For 255 with 4 bits and minDigits 4 the loop writes "FF", and the two digits
// still owed become "00" in front.
void AppendRadix(std::string& out, uint64_t value, int bitsPerDigit, bool upper, int minDigits) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[64];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    const uint64_t mask = (1u << bitsPerDigit) - 1;
    do {
        *--p = alphabet[value & mask];
        value >>= bitsPerDigit;
        --minDigits;
    } while (value != 0);
    if (minDigits > 0) out.append(static_cast<size_t>(minDigits), '0');
    out.append(p, end);
}

// Fills the digits and scale from an integer. 1200 becomes digits "12" with count 2 and scale 4;
// the stripped zeros are put back by the writers from the scale.
void MagnitudeToNumber(uint64_t magnitude, NumberBuffer& number) {
    char buffer[24];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    number.count = static_cast<int>(end - p);
    // Must be set before trailing zeros are stripped, since it records the full length of the
    // integer part.
    number.scale = number.count;
    std::memcpy(number.digits, p, static_cast<size_t>(number.count));
    // Zero is held as no digits at all; later code recognizes it by count being 0.
    if (number.count == 1 && number.digits[0] == '0') number.count = number.scale = 0;
    while (number.count > 0 && number.digits[number.count - 1] == '0') --number.count;
    number.Terminate();
}

// Reads "d.ddde+XX" as written by to_chars in scientific form.
void ReadScientific(const char* text, const char* end, NumberBuffer& number) {
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        // Skips the decimal point, so "1.25e+03" collects "125".
        if (IsAsciiDigit(*p) && count < kMaxDigits) number.digits[count++] = *p;
    }
    int exponent = 0;
    // std::from_chars accepts a minus but not a plus, so the plus has to be stepped over.
    if (p < end) std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    while (count > 0 && number.digits[count - 1] == '0') --count;
    number.count = count;
    // The exponent counts from after the first digit and the scale from before it, hence the extra
    // one: "1.25e+03" has scale 4, which is 0.125 times 10000.
    number.scale = count == 0 ? 0 : exponent + 1;
    number.Terminate();
}

// Without a precision, to_chars gives the shortest digits that read back as the same value of type
// T. Keeping T matters: 0.1f gives the single digit 1, whereas the same value widened to double
// would need many more.
template <class T>
void ShortestDigits(T value, NumberBuffer& number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    ReadScientific(buffer, result.ptr, number);
}

// The exact binary value rounded (ties to even) to `precision` significant
// digits or to `precision` fractional digits.
void PreciseDigits(double value, int precision, bool significant, NumberBuffer& number) {
    if (significant) {
        char buffer[kMaxDigits + 16];
        // A scientific number has at least one digit, and to_chars counts the digits after the
        // point, so p significant digits are requested as p - 1.
        const int p = std::clamp(precision, 1, kMaxDigits);
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, p - 1);
        ReadScientific(buffer, result.ptr, number);
        return;
    }
    // Digits past 1100 fractional places are zero for every double.
    const int p = std::clamp(precision, 0, 1100);
    // The largest double has 309 integer digits; with the point and 1100 decimals that makes 1410
    // characters, which fit.
    char buffer[1500];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, p);
    int count = 0;
    int scale = 0;
    bool seenPoint = false;
    bool leading = true;
    for (const char* c = buffer; c < result.ptr; ++c) {
        if (*c == '.') {
            seenPoint = true;
            continue;
        }
        if (!IsAsciiDigit(*c)) continue;
        // Zeros ahead of the first nonzero digit are not stored. Those after the point lower the
        // scale instead: "0.0375" gives digits "375" with scale -1, and "12.5" gives "125" with
        // scale 2.
        if (leading && *c == '0') {
            if (seenPoint) --scale;
            continue;
        }
        if (!seenPoint) ++scale;
        leading = false;
        if (count < kMaxDigits) number.digits[count++] = *c;
    }
    while (count > 0 && number.digits[count - 1] == '0') --count;
    number.count = count;
    // A value that rounded away to "0.00" has moved the scale to -2 by now, so zero needs its
    // scale put back to 0.
    number.scale = count == 0 ? 0 : scale;
    number.Terminate();
}

// Cuts the number to its first pos digits, rounding half away from zero on the first dropped
// digit, and strips trailing zeros. "1299" at pos 3 drops a 9, carries through the 9 before it and
// ends as "13" with the scale unchanged. A negative pos leaves i at 0, which differs from pos, so
// the result is zero without rounding up.
void RoundNumber(NumberBuffer& number, int pos, bool isCorrectlyRounded) {
    int i = 0;
    while (i < pos && i < number.count) ++i;
    const char digit = number.Digit(i);
    // Digits that were already rounded from the exact value must not be rounded again, so for them
    // this is just a cut.
    if (i == pos && digit != '\0' && !isCorrectlyRounded && digit >= '5') {
        while (i > 0 && number.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++number.digits[i - 1];
        } else {
            // The carry ran past the first digit: "999" at pos 2 becomes "1" with the scale raised
            // from 3 to 4, that is 1000.
            ++number.scale;
            number.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && number.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        // Integers have no negative zero; floating point keeps its sign.
        if (!number.isFloat) number.negative = false;
        // Writers take the number of integer places from the scale, so a zero must not keep its
        // old one.
        number.scale = 0;
    }
    number.count = i;
    number.Terminate();
}

void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out += info.NegativeSign;
        // Widened before negating so that even the smallest int has a positive counterpart.
        AppendDecimal(out, static_cast<uint64_t>(-static_cast<int64_t>(value)), minDigits);
    } else {
        if (positiveSign) out += info.PositiveSign;
        AppendDecimal(out, static_cast<uint64_t>(value), minDigits);
    }
}

// Integer part of `number` (its first `length` digit places) with group
// separators placed as the group sizes say.
void AppendIntegerPart(std::string& out, const NumberBuffer& number, int length, const std::vector<int32_t>* groupSizes,
                       std::string_view separator) {
    IntList marks;  // digit counts from the right after which a separator goes
    if (groupSizes != nullptr && !groupSizes->empty()) {
        size_t index = 0;
        // Collects separator positions counted from the right. Length 8 with sizes {3,2} gives 3,
        // 5 and 7, so 12345678 prints as "1,23,45,678"; sizes {3,0} stop after the first and give
        // "12345,678". The 64-bit total cannot overflow when a group size is near the int limit.
        int64_t total = (*groupSizes)[0];
        int groupSize = (*groupSizes)[0];
        // The strict comparison keeps a separator from leading the text: six digits in groups of
        // three get one mark, not two.
        while (groupSize > 0 && total < length) {
            marks.Push(static_cast<int>(total));
            if (index + 1 < groupSizes->size()) ++index;
            groupSize = (*groupSizes)[index];
            total += groupSize;
        }
    }
    // Marks rise from right to left while digits are written left to right, so they are used from
    // the last one back.
    int next = marks.Size() - 1;
    for (int i = 0; i < length; ++i) {
        const char d = number.Digit(i);
        // Places past the stored digits are the zeros stripped earlier: "12" with scale 4 prints
        // as 1200.
        out.push_back(d != '\0' ? d : '0');
        const int remaining = length - 1 - i;
        if (next >= 0 && remaining == marks[next]) {
            out += separator;
            --next;
        }
    }
}

// Writes the magnitude with exactly nMaxDigits decimals and no sign. It does not round, so callers
// run RoundNumber first. Null groupSizes means no grouping.
void FormatFixed(std::string& out, const NumberBuffer& number, int nMaxDigits, const std::vector<int32_t>* groupSizes,
                 std::string_view decimalSeparator, std::string_view groupSeparator) {
    const int scale = number.scale;
    if (scale > 0) {
        AppendIntegerPart(out, number, scale, groupSizes, groupSeparator);
    } else {
        out.push_back('0');
    }
    if (nMaxDigits > 0) {
        out += decimalSeparator;
        int digit = scale > 0 ? scale : 0;
        // A negative scale stands for zeros between the point and the first digit. For 0.05 with
        // two decimals the scale is -1, so one zero is written, one place is left, and the 5 fills
        // it.
        if (scale < 0) {
            const int zeros = std::min(-scale, nMaxDigits);
            out.append(static_cast<size_t>(zeros), '0');
            nMaxDigits -= zeros;
        }
        // Past the digits only zeros follow: append them in one step.
        while (nMaxDigits > 0 && digit < number.count) {
            out.push_back(number.digits[digit++]);
            --nMaxDigits;
        }
        if (nMaxDigits > 0) out.append(static_cast<size_t>(nMaxDigits), '0');
    }
}

// Here nMaxDigits counts the digit before the point too. 1234.5 with "E2" arrives as 3 and prints
// "1.23E+003"; "E0" arrives as 1 and gets no decimal point.
void FormatScientific(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& info,
                      char expChar) {
    int digit = 0;
    out.push_back(number.count > 0 ? number.digits[digit++] : '0');
    if (nMaxDigits != 1) out += info.NumberDecimalSeparator;
    while (--nMaxDigits > 0) {
        out.push_back(digit < number.count ? number.digits[digit++] : '0');
    }
    // Zero has scale 0, which would otherwise print as exponent -1.
    const int e = number.count == 0 ? 0 : number.scale - 1;
    AppendExponent(out, info, e, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& info,
                   char expChar, bool suppressScientific = false) {
    int digPos = number.scale;
    bool scientific = false;
    // Switches to an exponent when the integer part is longer than nMaxDigits or more than three
    // zeros follow the point. 0.0001 has scale -3 and stays positional, while 0.00001 has scale -4
    // and becomes "1E-05".
    if (!suppressScientific && (digPos > nMaxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    int digit = 0;
    if (digPos > 0) {
        do {
            out.push_back(digit < number.count ? number.digits[digit++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // Writes a point when digits remain or zeros must precede them, so whole numbers end without
    // one.
    if (digit < number.count || digPos < 0) {
        out += info.NumberDecimalSeparator;
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        out.append(number.digits + digit, number.digits + number.count);
    }
    if (scientific) AppendExponent(out, info, number.scale - 1, expChar, 2, true);
}

// The order of entries in these tables is the pattern numbering documented in NumberFormatInfo, so
// entries must not be moved. '#' stands for the digits, while '-', '$' and '%' are replaced by the
// culture's own texts.
constexpr const char* kNegNumberFormats[] = {"(#)", "-#", "- #", "#-", "# -"};
constexpr const char* kPosCurrencyFormats[] = {"$#", "#$", "$ #", "# $"};
constexpr const char* kNegCurrencyFormats[] = {"($#)", "-$#",  "$-#",  "$#-",  "(#$)", "-#$",   "#-$",   "#$-", "-# $",
                                               "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)", "$- #"};
constexpr const char* kPosPercentFormats[] = {"# %", "#%", "%#", "% #"};
constexpr const char* kNegPercentFormats[] = {"-# %", "-#%",  "-%#",  "%-#",  "%#-",  "#-%",
                                              "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};

// Pattern numbers come from culture data that callers can set freely, so one outside the table
// falls back to entry 0 instead of indexing past the end.
template <size_t N>
const char* PickPattern(const char* const (&patterns)[N], int32_t index) {
    return patterns[index >= 0 && static_cast<size_t>(index) < N ? index : 0];
}

// The sign comes from the pattern, so FormatFixed sees just the magnitude. Spaces and parentheses
// in a pattern are copied as they are.
void FormatNumber(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& info) {
    const char* pattern = number.negative ? PickPattern(kNegNumberFormats, info.NumberNegativePattern) : "#";
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case '#':
                FormatFixed(out, number, nMaxDigits, &info.NumberGroupSizes, info.NumberDecimalSeparator,
                            info.NumberGroupSeparator);
                break;
            case '-':
                out += info.NegativeSign;
                break;
            default:
                out.push_back(*p);
                break;
        }
    }
}

// With negative pattern 0, "($#)", minus five at two decimals prints as the symbol and 5.00 inside
// parentheses and without a minus sign.
void FormatCurrency(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& info) {
    const char* pattern = number.negative ? PickPattern(kNegCurrencyFormats, info.CurrencyNegativePattern)
                                          : PickPattern(kPosCurrencyFormats, info.CurrencyPositivePattern);
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case '#':
                FormatFixed(out, number, nMaxDigits, &info.CurrencyGroupSizes, info.CurrencyDecimalSeparator,
                            info.CurrencyGroupSeparator);
                break;
            case '-':
                out += info.NegativeSign;
                break;
            case '$':
                out += info.CurrencySymbol;
                break;
            default:
                out.push_back(*p);
                break;
        }
    }
}

// Expects a number already multiplied by 100; this function adds the percent symbol and layout.
void FormatPercent(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& info) {
    const char* pattern = number.negative ? PickPattern(kNegPercentFormats, info.PercentNegativePattern)
                                          : PickPattern(kPosPercentFormats, info.PercentPositivePattern);
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case '#':
                FormatFixed(out, number, nMaxDigits, &info.PercentGroupSizes, info.PercentDecimalSeparator,
                            info.PercentGroupSeparator);
                break;
            case '-':
                out += info.NegativeSign;
                break;
            case '%':
                out += info.PercentSymbol;
                break;
            default:
                out.push_back(*p);
                break;
        }
    }
}

// Writes a standard format and changes number on the way. A negative nMaxDigits means that no
// precision was given, and each case fills in its own default.
void NumberToString(std::string& out, NumberBuffer& number, char format, int nMaxDigits, const NumberFormatInfo& info) {
    // Floating-point digits arrive already rounded at the right place.
    const bool correctlyRounded = number.isFloat;
    switch (format) {
        case 'C':
        case 'c':
            // AppendFloating takes its default from the same field when it produces the digits.
            // The two must agree, because digits of a floating-point number are cut here but not
            // rounded again.
            if (nMaxDigits < 0) nMaxDigits = info.CurrencyDecimalDigits;
            RoundNumber(number, number.scale + nMaxDigits, correctlyRounded);
            FormatCurrency(out, number, nMaxDigits, info);
            break;
        case 'F':
        case 'f':
            if (nMaxDigits < 0) nMaxDigits = info.NumberDecimalDigits;
            RoundNumber(number, number.scale + nMaxDigits, correctlyRounded);
            if (number.negative) out += info.NegativeSign;
            FormatFixed(out, number, nMaxDigits, nullptr, info.NumberDecimalSeparator, {});
            break;
        case 'N':
        case 'n':
            if (nMaxDigits < 0) nMaxDigits = info.NumberDecimalDigits;
            RoundNumber(number, number.scale + nMaxDigits, correctlyRounded);
            FormatNumber(out, number, nMaxDigits, info);
            break;
        case 'E':
        case 'e':
            if (nMaxDigits < 0) nMaxDigits = kDefaultPrecisionExponentialFormat;
            // The precision counts decimals, while the rounding and the writer count the leading
            // digit as well.
            ++nMaxDigits;
            RoundNumber(number, nMaxDigits, correctlyRounded);
            if (number.negative) out += info.NegativeSign;
            FormatScientific(out, number, nMaxDigits, info, format);
            break;
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            if (number.isDecimal && (format == 'R' || format == 'r')) throw FormatException(kBadFormatSpecifier);
            const char expChar = (format == 'G' || format == 'R') ? 'E' : 'e';
            // A decimal without precision shows every digit its scale holds.
            const bool allDigits = number.isDecimal && nMaxDigits == -1;
            if (allDigits) {
                // This path skips RoundNumber, which elsewhere clears the sign of a zero that is
                // not floating point, so it is done here.
                if (number.count == 0) number.negative = false;
            } else {
                if (nMaxDigits < 1) nMaxDigits = number.count;
                RoundNumber(number, nMaxDigits, correctlyRounded);
            }
            if (number.negative) out += info.NegativeSign;
            FormatGeneral(out, number, nMaxDigits, info, expChar, allDigits);
            break;
        }
        case 'P':
        case 'p':
            if (nMaxDigits < 0) nMaxDigits = info.PercentDecimalDigits;
            // Multiplies by 100 without touching the digits, and must come before the rounding
            // position is computed from the scale. 0.1234 with "P1" goes from scale 0 to 2, is cut
            // at 3 digits and prints 12.3 with the symbol.
            number.scale += 2;
            RoundNumber(number, number.scale + nMaxDigits, correctlyRounded);
            FormatPercent(out, number, nMaxDigits, info);
            break;
        default:
            throw FormatException(kBadFormatSpecifier);
    }
}

// Start of the section to use: 0 positive, 1 negative, 2 zero. A missing or
// empty section falls back to the first.
size_t FindSection(std::string_view format, int section) {
    // Walks the format counting the semicolons that really separate sections. For "0;(0)" section
    // 1 starts at offset 2. For "0;;z" section 1 is empty, so the result is 0, while section 2
    // starts at 3.
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // The increment inside the condition also consumes the closing quote. Quoted text
                // is passed over so that a ';' within it does not end a section.
                while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

// Matches the three UTF-8 bytes of the per mille sign U+2030. The length test comes first, so a
// sign cut off at the end of the format is not read past.
bool IsPerMille(std::string_view format, size_t i) {
    return i + 2 < format.size() && static_cast<uint8_t>(format[i]) == 0xE2 &&
           static_cast<uint8_t>(format[i + 1]) == 0x80 && static_cast<uint8_t>(format[i + 2]) == 0xB0;
}

// Works in two passes over the chosen section. The first counts placeholders and finds the point,
// grouping and scaling, after which the number is rounded; the second writes. Rounding has to
// happen in between, because it can change the length of the number and even the section to use.
void NumberToStringFormat(std::string& out, NumberBuffer& number, std::string_view format,
                          const NumberFormatInfo& info) {
    const size_t start = out.size();
    int digitCount;
    int decimalPos;
    int firstDigit;
    int lastDigit;
    bool scientific;
    int thousandPos;
    int thousandCount = 0;
    bool thousandSeps;
    int scaleAdjust;
    size_t src;

    // Zero is tested before the sign, so a negative zero uses the zero section. A section that is
    // absent yields 0, the first one.
    size_t section = FindSection(format, number.count == 0 ? 2 : number.negative ? 1 : 0);

    // Runs a second time when rounding leaves zero and the format has a zero section: 0.001 with
    // "0.0;-0.0;zero" ends up as "zero". By then count is 0, so the second round goes to the final
    // break.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;

        while (src < format.size()) {
            const char ch = format[src++];
            if (ch == '\0' || ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // Notes the first and last '0' among the placeholders; between them places are
                    // filled with zeros. In "#,##0.00" firstDigit is 3, lastDigit is 6 and
                    // decimalPos is 4.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts after at least one placeholder and before the point. Commas
                    // at the same digit position add up as candidates for dividing by 1000; one at
                    // a later position shows that the earlier comma meant grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size() && format[src] != '\0') ++src;
                    break;
                case 'E':
                case 'e':
                    // 'E' starts an exponent if a zero follows, directly or after a sign;
                    // otherwise it is plain text. The second pass applies the same test.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }

        if (decimalPos < 0) decimalPos = digitCount;

        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each, others switch grouping on.
            // "#,##0," does both: 1234567 drops from scale 7 to 4, rounds to 1235 and prints
            // "1,235".
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }

        if (number.count != 0) {
            number.scale += scaleAdjust;
            // Digits to keep: the integer digits plus the decimal placeholders, or one per
            // placeholder with an exponent. 12.345 with "0.00" has scale 2, three placeholders and
            // decimalPos 1, which gives 4 digits and so 12.35.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            // Rounds for floating-point values too, since their digits were produced to a fixed
            // significant count without regard to this format's decimals.
            RoundNumber(number, pos, false);
            if (number.count == 0) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.isFloat) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // Turns both marks into digit places relative to the point: 1 is the units place, 0 the first
    // decimal, -1 the second. "#,##0.00" gives firstDigit 1 and lastDigit -2, so the units and two
    // decimals are filled with zeros.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        // With an exponent the digits start at the first placeholder, and the exponent makes up
        // for the shift.
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        // Positive when the number has more integer digits than the format has placeholders,
        // negative when it has fewer. 12345 with "0" gives 4, and 7 with "000" gives -2.
        adjust = number.scale - decimalPos;
    }
    src = section;

    // Positions (digit places left of the point) after which a group separator
    // is written; used from the last entry backwards.
    IntList thousandsSepPos;
    int thousandsSepCtr = -1;
    if (thousandSeps && !info.NumberGroupSeparator.empty()) {
        const std::vector<int32_t>& groupDigits = info.NumberGroupSizes;
        size_t groupSizeIndex = 0;
        int64_t groupTotalSizeCount = groupDigits.empty() ? 0 : groupDigits[0];
        int groupSize = static_cast<int>(groupTotalSizeCount);
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // The integer digits that will be printed, counting forced zeros but not unused '#'
        // places. 12 with "#,##0" comes to 2 and gets no separator.
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        while (numDigits > groupTotalSizeCount) {
            if (groupSize <= 0) break;  // 0 ends grouping; a negative size is treated the same
            thousandsSepPos.Push(static_cast<int>(groupTotalSizeCount));
            ++thousandsSepCtr;
            if (groupSizeIndex + 1 < groupDigits.size()) {
                ++groupSizeIndex;
                groupSize = groupDigits[groupSizeIndex];
            }
            groupTotalSizeCount += groupSize;
        }
    }

    // The sign is written here just for the first section, because a separate negative section
    // spells out its own. Scale 0 waits until the end, when it is known whether anything was
    // printed.
    if (number.negative && section == 0 && number.scale != 0) out += info.NegativeSign;

    bool decimalWritten = false;
    int cur = 0;  // next digit of the number
    const auto nextDigit = [&]() -> char { return cur < number.count ? number.digits[cur] : '\0'; };
    const auto maybeSeparator = [&]() {
        // Called after a digit is written and before digPos moves on, so a separator at position 3
        // follows the digit in place 4.
        if (thousandSeps && digPos > 1 && thousandsSepCtr >= 0 && digPos == thousandsSepPos[thousandsSepCtr] + 1) {
            out += info.NumberGroupSeparator;
            --thousandsSepCtr;
        }
    };

    while (src < format.size()) {
        char ch = format[src++];
        if (ch == '\0' || ch == ';') break;
        // The first placeholder or point releases the surplus integer digits. Literals ahead of it
        // are already written, so "$0" with 12345 gives "$12345".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                const char d = nextDigit();
                out.push_back(d != '\0' ? number.digits[cur++] : '0');
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                if (adjust < 0) {
                    ++adjust;
                    // The number has no digit this far left. 7 with "000" writes a zero for the
                    // first two placeholders, whereas '#' in their place would write nothing.
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    const char d = nextDigit();
                    if (d != '\0') {
                        ch = d;
                        ++cur;
                    } else {
                        // The digits have run out, so zeros go up to the last '0' of the format.
                        // 1.5 prints as "1.50" with "0.00" and as "1.5" with "0.0#".
                        ch = digPos > lastDigit ? '0' : '\0';
                    }
                }
                if (ch != '\0') {
                    out.push_back(ch);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                // Repeated points are not echoed.
                if (digPos != 0 || decimalWritten) break;
                // The point needs a mandatory decimal or a digit still to print, so "0.##" gives
                // "3" for 3 and "3.5" for 3.5.
                if (lastDigit < 0 || (decimalPos < digitCount && nextDigit() != '\0')) {
                    out += info.NumberDecimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                // Just the symbol is written; the multiplication by 100 was applied to the scale
                // in the first pass.
                out += info.PercentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') out.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int i = 0;
                if (scientific) {
                    if (src < format.size() && format[src] == '0') {
                        ++i;  // "E0" formats as "E-0"
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                        // "E-0": sign only for negative exponents
                    } else {
                        out.push_back(ch);
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++i;
                    // Ten digits hold any int exponent, so longer runs of zeros add no width.
                    if (i > 10) i = 10;
                    // Makes up for the integer placeholders. 12345 with "0.00E+00" has scale 5 and
                    // decimalPos 1, so it prints "1.23E+04".
                    const int exp = number.count == 0 ? 0 : number.scale - decimalPos;
                    AppendExponent(out, info, exp, ch, i, positiveSign);
                    // Just the first exponent is filled in; a later one is copied as text.
                    scientific = false;
                } else {
                    out.push_back(ch);
                    if (src < format.size()) {
                        // The sign and zeros after a literal 'E' are copied here, or the main loop
                        // would take the zeros for digit placeholders.
                        if (format[src] == '+' || format[src] == '-') out.push_back(format[src++]);
                        while (src < format.size() && format[src] == '0') out.push_back(format[src++]);
                    }
                }
                break;
            }
            default:
                // Other characters pass through byte by byte, which leaves multi-byte UTF-8 text
                // unchanged.
                if (IsPerMille(format, src - 1)) {
                    out += info.PerMilleSymbol;
                    src += 2;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }

    // The sign held back for scale 0 goes in front now. Minus 0.5 with "0.0" gets it, while
    // negative zero with "#" prints nothing and so must not leave a bare sign.
    if (number.negative && section == 0 && number.scale == 0 && out.size() > start) {
        out.insert(start, info.NegativeSign);
    }
}

// Common path for integers of both kinds. It takes the magnitude for decimal output and the raw
// bits for hexadecimal and binary, where a negative value shows its two's complement form.
void AppendMagnitude(std::string& out, uint64_t magnitude, bool negative, uint64_t bits, int byteWidth,
                     std::string_view format, const NumberFormatInfo& info) {
    int digits;
    const char fmt = ParseFormatSpecifier(format, digits);
    // Clearing this bit upper-cases an ASCII letter and leaves the NUL of a custom format as it
    // is.
    const char upper = static_cast<char>(fmt & 0xDF);
    // "D", and "G" without a positive precision, need no rounding and write the digits directly.
    if (upper == 'G' ? digits < 1 : upper == 'D') {
        if (negative) out += info.NegativeSign;
        AppendDecimal(out, magnitude, digits);
        return;
    }
    if (upper == 'X' || upper == 'B') {
        // Narrow negative values arrive sign-extended, so the bits above their own width are
        // cleared: minus one from one byte prints "FF". Width 8 is left out because shifting by 64
        // is undefined.
        if (byteWidth < 8) bits &= (uint64_t{1} << (byteWidth * 8)) - 1;
        AppendRadix(out, bits, upper == 'X' ? 4 : 1, fmt == 'X', digits);
        return;
    }
    NumberBuffer number;
    MagnitudeToNumber(magnitude, number);
    number.negative = negative;
    if (fmt != '\0') {
        NumberToString(out, number, fmt, digits, info);
    } else {
        NumberToStringFormat(out, number, format, info);
    }
}

template <class T>
void AppendFloating(std::string& out, T value, std::string_view format, const NumberFormatInfo& info) {
    constexpr bool isSingle = std::is_same_v<T, float>;
    // Decided before the specifier is parsed, so NaN and the infinities print their culture text
    // whatever the format, even one that would otherwise be rejected.
    if (!std::isfinite(value)) {
        if (std::isnan(value)) {
            out += info.NaNSymbol;
        } else {
            out += std::signbit(value) ? info.NegativeInfinitySymbol : info.PositiveInfinitySymbol;
        }
        return;
    }
    int precision;
    const char fmt = ParseFormatSpecifier(format, precision);
    if (fmt == '\0') precision = isSingle ? kSinglePrecisionCustomFormat : kDoublePrecisionCustomFormat;

    NumberBuffer number;
    number.isFloat = true;
    // Reads the sign bit, since comparing with zero would miss negative zero.
    number.negative = std::signbit(value);
    const T magnitude = std::fabs(value);

    // nMaxDigits is the precision as asked; `precision` becomes the digits to
    // produce (significant or fractional).
    int nMaxDigits = precision;
    bool significant = true;
    switch (fmt) {
        case '\0':
            break;
        case 'C':
        case 'c':
            if (precision == -1) precision = info.CurrencyDecimalDigits;
            // Currency, like "F", "N" and "P", fixes the number of decimals, so digits are
            // requested by fractional place rather than by significance.
            significant = false;
            break;
        case 'E':
        case 'e':
            if (precision == -1) precision = kDefaultPrecisionExponentialFormat;
            // Adds the digit before the point, as NumberToString does for the same format.
            ++precision;
            break;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (precision == -1) precision = info.NumberDecimalDigits;
            significant = false;
            break;
        case 'G':
        case 'g':
            if (precision == 0) precision = -1;
            break;
        case 'P':
        case 'p':
            if (precision == -1) precision = info.PercentDecimalDigits;
            // The later shift by two places turns two decimals into integer digits, so "P1" needs
            // three: 0.1234 is taken as 0.123 and prints 12.3.
            precision += 2;
            significant = false;
            break;
        case 'R':
        case 'r':
            precision = -1;
            break;
        default:
            // Integer formats such as "D" and "X" end here for floating-point values.
            throw FormatException(kBadFormatSpecifier);
    }

    if (magnitude != 0) {
        if (precision == -1) {
            ShortestDigits(magnitude, number);
        } else {
            PreciseDigits(static_cast<double>(magnitude), precision, significant, number);
        }
    } else {
        number.count = 0;
        number.scale = 0;
        number.Terminate();
    }

    if (fmt != '\0') {
        if (precision == -1) {
            // Keeps short values positional ("-60", not "-6E+01").
            nMaxDigits = std::max(number.count, isSingle ? kSinglePrecision : kDoublePrecision);
        }
        // For formats that default to a culture precision, nMaxDigits may still be -1 here;
        // NumberToString resolves it.
        NumberToString(out, number, fmt, nMaxDigits, info);
    } else {
        NumberToStringFormat(out, number, format, info);
    }
}

// Subtracts in unsigned arithmetic, because negating the smallest int64_t would overflow; this way
// it yields two to the power 63.
uint64_t Magnitude(int64_t value) {
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The value widens to 64 bits, so the size of T is passed along to let hexadecimal and binary
// output return to the original width.
template <class T>
std::string SignedToString(T value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    NumberFormatting::AppendInteger(out, value, sizeof(T), format, culture.NumberFormat());
    return out;
}

template <class T>
std::string UnsignedToString(T value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    NumberFormatting::AppendUnsigned(out, value, sizeof(T), format, culture.NumberFormat());
    return out;
}

}  // namespace

namespace NumberFormatting {

void AppendInteger(std::string& out, int64_t value, int byteWidth, std::string_view format,
                   const NumberFormatInfo& info) {
    AppendMagnitude(out, Magnitude(value), value < 0, static_cast<uint64_t>(value), byteWidth, format, info);
}

void AppendUnsigned(std::string& out, uint64_t value, int byteWidth, std::string_view format,
                    const NumberFormatInfo& info) {
    AppendMagnitude(out, value, false, value, byteWidth, format, info);
}

void AppendDouble(std::string& out, double value, std::string_view format, const NumberFormatInfo& info) {
    AppendFloating(out, value, format, info);
}

void AppendFloat(std::string& out, float value, std::string_view format, const NumberFormatInfo& info) {
    AppendFloating(out, value, format, info);
}

}  // namespace NumberFormatting

namespace NumberBufferDetail {

// Entry for callers that fill the buffer themselves; its contents are changed. There is no integer
// shortcut here, so "D", "X" and "B" raise FormatException.
void AppendNumber(std::string& out, FormatBuffer& number, std::string_view format, const NumberFormatInfo& info) {
    int digits;
    const char fmt = ParseFormatSpecifier(format, digits);
    if (fmt != '\0') {
        NumberToString(out, number, fmt, digits, info);
    } else {
        NumberToStringFormat(out, number, format, info);
    }
}

}  // namespace NumberBufferDetail

// Overloads without a culture look up the current one on each call, so their result can change
// after SetCurrentCulture.
std::string ToString(int32_t value, std::string_view format) {
    return SignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(int32_t value, std::string_view format, const CultureInfo& culture) {
    return SignedToString(value, format, culture);
}
std::string ToString(int64_t value, std::string_view format) {
    return SignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(int64_t value, std::string_view format, const CultureInfo& culture) {
    return SignedToString(value, format, culture);
}
std::string ToString(int16_t value, std::string_view format) {
    return SignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(int16_t value, std::string_view format, const CultureInfo& culture) {
    return SignedToString(value, format, culture);
}
std::string ToString(int8_t value, std::string_view format) {
    return SignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(int8_t value, std::string_view format, const CultureInfo& culture) {
    return SignedToString(value, format, culture);
}
std::string ToString(uint32_t value, std::string_view format) {
    return UnsignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(uint32_t value, std::string_view format, const CultureInfo& culture) {
    return UnsignedToString(value, format, culture);
}
std::string ToString(uint64_t value, std::string_view format) {
    return UnsignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(uint64_t value, std::string_view format, const CultureInfo& culture) {
    return UnsignedToString(value, format, culture);
}
std::string ToString(uint16_t value, std::string_view format) {
    return UnsignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(uint16_t value, std::string_view format, const CultureInfo& culture) {
    return UnsignedToString(value, format, culture);
}
// Byte-sized integers print as numbers, not as characters.
std::string ToString(uint8_t value, std::string_view format) {
    return UnsignedToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(uint8_t value, std::string_view format, const CultureInfo& culture) {
    return UnsignedToString(value, format, culture);
}

std::string ToString(double value, std::string_view format) {
    return ToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    AppendFloating(out, value, format, culture.NumberFormat());
    return out;
}
std::string ToString(float value, std::string_view format) {
    return ToString(value, format, CultureInfo::CurrentCulture());
}
std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    AppendFloating(out, value, format, culture.NumberFormat());
    return out;
}

// The empty format acts as "G" with the shortest digits that read back to the same value, and the
// invariant culture keeps the text independent of the current one.
std::string ToStringInvariant(double value) { return ToString(value, {}, CultureInfo::InvariantCulture()); }
std::string ToStringInvariant(float value) { return ToString(value, {}, CultureInfo::InvariantCulture()); }

}  // namespace Runtime
