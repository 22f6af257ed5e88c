/*
 * Turns text into integers and floating-point values under a culture and a set of style flags. The
 * public functions lead into one core for integers and one for floating point, which check the
 * styles first and then run a shared grammar scan. The scan fills a ParseBuffer so that the value
 * is 0.digits times ten to the scale, and each core converts that buffer to its own type.
 * Hexadecimal text bypasses the buffer and is read directly into bits. The cores report bad text
 * by return value, which the Parse forms turn into exceptions and the Try forms into false.
 */
#include "runtime/text/NumberParsing.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/detail/NumberBuffer.h"

namespace Runtime {

namespace {

using NumberBufferDetail::kMaxDecimalParseDigits;
using NumberBufferDetail::kMaxParseDigits;
using NumberBufferDetail::ParseBuffer;

const char* const kBadNumber = "Input string was not in a correct format.";

// Overflow is kept apart from Format so that the Parse forms can pick the exception; the Try forms
// treat both as failure.
enum class Status { Ok, Format, Overflow };

// Space and the control characters from tab to carriage return. A no-break space is not white
// here; it can only match as part of a culture's separator or symbol.
bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool NumberParsingIsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// True when any bit is shared, unlike HasFlag, which needs all of them. The two agree for the
// single-bit flags tested here.
bool Has(NumberStyles styles, NumberStyles flag) { return (styles & flag) != NumberStyles::None; }

// Length of U+00A0 or U+202F at value[i], else 0: a culture whose separator is
// one of these accepts a plain space for it.
size_t SpaceReplacingLength(std::string_view value, size_t i) {
    // Reads as 0 past the end, so a separator cut off inside one of these sequences compares
    // unequal instead of being read out of bounds.
    const auto byteAt = [&](size_t k) { return k < value.size() ? static_cast<uint8_t>(value[k]) : 0; };
    if (byteAt(i) == 0xC2 && byteAt(i + 1) == 0xA0) return 2;
    if (byteAt(i) == 0xE2 && byteAt(i + 1) == 0x80 && byteAt(i + 2) == 0xAF) return 3;
    return 0;
}

// Position after `value` when the text at p starts with it, else nullptr.
const char* MatchChars(const char* p, const char* end, std::string_view value) {
    // An empty sign, separator or symbol must not match: the scan loops would accept it without
    // moving forward and never end.
    if (value.empty()) return nullptr;
    size_t i = 0;
    while (i < value.size()) {
        const char cp = p < end ? *p : '\0';
        if (cp == value[i]) {
            ++p;
            ++i;
            continue;
        }
        // One space in the text stands for the whole two- or three-byte character, so p moves by
        // one and i by its length. The reverse does not hold: a no-break space in the text does
        // not match a plain space in the culture's string.
        const size_t replaced = cp == ' ' ? SpaceReplacingLength(value, i) : 0;
        if (replaced == 0) return nullptr;
        ++p;
        i += replaced;
    }
    return p;
}

// Cultures whose minus sign is another dash; the decimal parser also takes a
// hyphen for it.
bool IsMinusLike(std::string_view negativeSign) {
    static constexpr std::string_view kMinusLike[] = {"\xE2\x80\x92", "\xE2\x81\xBB", "\xE2\x82\x8B", "\xE2\x88\x92",
                                                      "\xE2\x9E\x96", "\xEF\xB9\xA3", "\xEF\xBC\x8D"};
    // The whole sign must equal an entry; a negative sign with further characters around the dash
    // does not count.
    for (std::string_view sign : kMinusLike) {
        if (sign == negativeSign) return true;
    }
    return false;
}

// The platform's number grammar. On success `str` is where parsing stopped.
bool TryParseNumber(const char*& str, const char* end, NumberStyles styles, ParseBuffer& number,
                    const NumberFormatInfo& info) {
    // What the scan has seen so far. StateSign is also set by an opening parenthesis, so "(-5)" is
    // rejected: the minus is no longer accepted and no digit follows the parenthesis. StateNonZero
    // marks the first non-zero digit, from which digits are stored.
    constexpr int StateSign = 0x0001;
    constexpr int StateParens = 0x0002;
    constexpr int StateDigits = 0x0004;
    constexpr int StateNonZero = 0x0008;
    constexpr int StateDecimal = 0x0010;
    constexpr int StateCurrency = 0x0020;

    std::string_view decSep;
    std::string_view groupSep;
    std::string_view currSymbol;
    bool hasCurrSymbol = false;
    bool parsingCurrency = false;
    // Allowing a currency symbol makes the currency separators the main ones. The number
    // separators stay as a fallback in the digit loop, but only until a currency symbol has been
    // seen.
    if (Has(styles, NumberStyles::AllowCurrencySymbol)) {
        currSymbol = info.CurrencySymbol;
        hasCurrSymbol = true;
        decSep = info.CurrencyDecimalSeparator;
        groupSep = info.CurrencyGroupSeparator;
        parsingCurrency = true;
    } else {
        decSep = info.NumberDecimalSeparator;
        groupSep = info.NumberGroupSeparator;
    }

    int state = 0;
    const char* p = str;
    // Throughout the scan ch is the character at p, or NUL at the end. NUL is neither white nor a
    // digit, so the loops stop there without a separate end test.
    char ch = p < end ? *p : '\0';
    const char* next;

    const bool hyphenIsMinus = number.isDecimal && IsMinusLike(info.NegativeSign);
    const auto matchNegative = [&](const char* at) -> const char* {
        const char* after = MatchChars(at, end, info.NegativeSign);
        if (after == nullptr && hyphenIsMinus && at < end && *at == '-') after = at + 1;
        return after;
    };
    // Matching a minus sets number.negative at once. Callers therefore test StateSign first, so
    // that a second sign cannot change the result.
    const auto matchSign = [&](const char* at) -> const char* {
        if ((next = MatchChars(at, end, info.PositiveSign)) != nullptr) return next;
        if ((next = matchNegative(at)) != nullptr) {
            number.negative = true;
            return next;
        }
        return nullptr;
    };

    // NumberNegativePattern 2 is the "- n" form, so under such a culture white space after the
    // sign is skipped and "- 1" does parse.
    while (true) {
        // White space is skipped unless a sign came before and no currency
        // symbol follows it: "-$ 1" is a number, "- 1" is not.
        if (!IsWhite(ch) || !Has(styles, NumberStyles::AllowLeadingWhite) ||
            ((state & StateSign) != 0 && (state & StateCurrency) == 0 && info.NumberNegativePattern != 2)) {
            if (Has(styles, NumberStyles::AllowLeadingSign) && (state & StateSign) == 0 &&
                (next = matchSign(p)) != nullptr) {
                state |= StateSign;
                // The loop step below advances p by one, so p is left on the last character of the
                // match.
                p = next - 1;
            } else if (ch == '(' && Has(styles, NumberStyles::AllowParentheses) && (state & StateSign) == 0) {
                // Parentheses mean negative: "(5)" is -5. StateParens stays set until the closing
                // one is found, and the scan fails if it never is.
                state |= StateSign | StateParens;
                number.negative = true;
            } else if (hasCurrSymbol && (next = MatchChars(p, end, currSymbol)) != nullptr) {
                state |= StateCurrency;
                // The symbol is accepted once, either before the digits or after them.
                hasCurrSymbol = false;
                p = next - 1;
            } else {
                break;
            }
        }
        ch = ++p < end ? *p : '\0';
    }

    // digCount counts every digit from the first non-zero one, even those that no longer fit;
    // digEnd is the end of the stored digits that matter.
    const int maxDigits = number.isDecimal ? kMaxDecimalParseDigits : kMaxParseDigits;
    int digCount = 0;
    int digEnd = 0;
    int numberOfTrailingZeros = 0;
    // Each digit before the decimal separator raises the scale once a non-zero digit has appeared,
    // and each zero between the separator and the first non-zero digit lowers it. "123.45" gives
    // digits 12345 with scale 3; "0.005" gives digit 5 with scale -2, that is 0.5e-2.
    while (true) {
        if (NumberParsingIsDigit(ch)) {
            state |= StateDigits;
            if (ch != '0' || (state & StateNonZero) != 0) {
                if (digCount < maxDigits) {
                    number.digits[digCount] = ch;
                    // For integers trailing zeros stay out of the count and are implied by the
                    // scale: "1200" ends with count 2 and scale 4, and "1.00" with count 1 and
                    // scale 1, so it still passes as a whole number.
                    if (ch != '0' || !number.isInteger) digEnd = digCount + 1;
                    numberOfTrailingZeros = ch == '0' ? numberOfTrailingZeros + 1 : 0;
                } else if (ch != '0') {
                    // Digits beyond the buffer are dropped, but a non-zero one is remembered
                    // because it can decide the rounding of a floating-point value.
                    number.hasNonZeroTail = true;
                }
                if ((state & StateDecimal) == 0) ++number.scale;
                ++digCount;
                state |= StateNonZero;
            } else if ((state & StateDecimal) != 0) {
                --number.scale;
            }
        } else if (Has(styles, NumberStyles::AllowDecimalPoint) && (state & StateDecimal) == 0 &&
                   ((next = MatchChars(p, end, decSep)) != nullptr ||
                    (parsingCurrency && (state & StateCurrency) == 0 &&
                     (next = MatchChars(p, end, info.NumberDecimalSeparator)) != nullptr))) {
            // The decimal separator is tested before the group separator, so where both are the
            // same text the first one met is the decimal.
            state |= StateDecimal;
            p = next - 1;
        } else if (Has(styles, NumberStyles::AllowThousands) && (state & StateDigits) != 0 &&
                   (state & StateDecimal) == 0 &&
                   ((next = MatchChars(p, end, groupSep)) != nullptr ||
                    (parsingCurrency && (state & StateCurrency) == 0 &&
                     (next = MatchChars(p, end, info.NumberGroupSeparator)) != nullptr))) {
            // Group sizes are not checked: with a comma as separator "1,2,3" reads as 123. A group
            // separator needs a digit before it and is refused after the decimal separator.
            p = next - 1;
        } else {
            break;
        }
        ch = ++p < end ? *p : '\0';
    }

    number.count = digEnd;
    if ((state & StateDigits) != 0) {
        if ((ch == 'E' || ch == 'e') && Has(styles, NumberStyles::AllowExponent)) {
            // Kept so the scan can go back when no digit follows the E. With AllowExponent and the
            // currency symbol "EUR", "5EUR" first looks like an exponent, then returns to the E
            // and matches the symbol.
            const char* temp = p;
            ch = ++p < end ? *p : '\0';
            bool negExp = false;
            if ((next = MatchChars(p, end, info.PositiveSign)) != nullptr) {
                ch = (p = next) < end ? *p : '\0';
            } else if ((next = matchNegative(p)) != nullptr) {
                ch = (p = next) < end ? *p : '\0';
                negExp = true;
            }
            if (NumberParsingIsDigit(ch)) {
                int64_t exp = 0;
                do {
                    // Tested before the multiplication, so exp stays below 1,000,000,000 until a
                    // tenth significant digit arrives and replaces it with the fixed large value.
                    if (exp >= 100'000'000) {
                        // Too large to matter: the value over- or underflows.
                        exp = std::numeric_limits<int32_t>::max();
                        // The scale from the digits is discarded so that the sum below is exactly
                        // plus or minus 2147483647. The remaining exponent digits are still
                        // consumed, since they belong to the number.
                        number.scale = 0;
                        while (NumberParsingIsDigit(ch)) ch = ++p < end ? *p : '\0';
                        break;
                    }
                    exp = exp * 10 + (ch - '0');
                    ch = ++p < end ? *p : '\0';
                } while (NumberParsingIsDigit(ch));
                number.scale += negExp ? -exp : exp;
            } else {
                p = temp;
                ch = p < end ? *p : '\0';
            }
        }

        if (!number.isInteger && !number.isDecimal && !number.hasNonZeroTail) {
            // Trailing zeros of the fraction carry no value.
            const int64_t fractional = digEnd - number.scale;
            if (fractional > 0) {
                const int64_t zeros = std::min<int64_t>(numberOfTrailingZeros, fractional);
                number.count = static_cast<int>(digEnd - zeros);
            }
        }

        while (true) {
            if (!IsWhite(ch) || !Has(styles, NumberStyles::AllowTrailingWhite)) {
                if (Has(styles, NumberStyles::AllowTrailingSign) && (state & StateSign) == 0 &&
                    (next = matchSign(p)) != nullptr) {
                    p = next - 1;
                    state |= StateSign;
                } else if (ch == ')' && (state & StateParens) != 0) {
                    // Clearing the flag means a second ')' is not consumed and ends the scan
                    // there.
                    state &= ~StateParens;
                } else if (hasCurrSymbol && (next = MatchChars(p, end, currSymbol)) != nullptr) {
                    hasCurrSymbol = false;
                    p = next - 1;
                } else {
                    break;
                }
            }
            ch = ++p < end ? *p : '\0';
        }
        // An unclosed parenthesis fails like text without digits, so "(5" is not a number.
        if ((state & StateParens) == 0) {
            if ((state & StateNonZero) == 0 && !number.isDecimal) {
                // A zero has no meaningful exponent, so "0.00" and "0e5" both end at scale 0;
                // decimals keep theirs. An integer "-0" loses its sign here, while floating point
                // keeps it and yields negative zero.
                number.scale = 0;
                if (number.isInteger && (state & StateDecimal) == 0) number.negative = false;
            }
            str = p;
            return true;
        }
    }
    str = p;
    return false;
}

// Lets text padded with NUL characters parse: "12" followed by NULs is 12, while anything else
// left over makes the text malformed.
bool OnlyNulsFrom(const char* p, const char* end) {
    for (; p < end; ++p) {
        if (*p != '\0') return false;
    }
    return true;
}

// Runs before the text is looked at, so bad styles raise ArgumentException from the Try forms too,
// even for valid text. Hexadecimal may be combined only with the two white-space flags; adding
// AllowLeadingSign, for instance, throws.
void ValidateIntegerStyles(NumberStyles styles) {
    const int32_t bits = static_cast<int32_t>(styles);
    if ((bits & ~static_cast<int32_t>(NumberStyles::Any | NumberStyles::AllowHexSpecifier)) != 0) {
        throw ArgumentException("An undefined NumberStyles value is being used.", "style");
    }
    if (Has(styles, NumberStyles::AllowHexSpecifier) && (bits & ~static_cast<int32_t>(NumberStyles::HexNumber)) != 0) {
        throw ArgumentException(
            "With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that can be "
            "combined into the enum value must be a subset of those in HexNumber.",
            "style");
    }
}

void ValidateFloatStyles(NumberStyles styles) {
    const int32_t bits = static_cast<int32_t>(styles);
    if ((bits & ~static_cast<int32_t>(NumberStyles::Any | NumberStyles::AllowHexSpecifier)) != 0) {
        throw ArgumentException("An undefined NumberStyles value is being used.", "style");
    }
    if (Has(styles, NumberStyles::AllowHexSpecifier)) {
        throw ArgumentException("The number style AllowHexSpecifier is not supported on floating point data types.",
                                "style");
    }
}

int NumberParsingHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits with optional white space around them; the value is the
// bit pattern of a `bits`-wide integer.
Status ParseHex(std::string_view text, NumberStyles styles, int bits, uint64_t& result) {
    const char* p = text.data();
    const char* end = p + text.size();
    if (Has(styles, NumberStyles::AllowLeadingWhite)) {
        while (p < end && IsWhite(*p)) ++p;
    }
    // Checked before leading zeros are skipped, so "0" is valid while empty or blank text is not.
    // A "0x" prefix fails later: the 0 is skipped and the x is left over.
    if (p == end || NumberParsingHexValue(*p) < 0) return Status::Format;
    while (p < end && *p == '0') ++p;
    uint64_t value = 0;
    int significant = 0;
    // Overflow is only noted here, because a bad character further on must win: for 32 bits
    // "1FFFFFFFF" overflows, but "1FFFFFFFFG" is a format error.
    bool overflow = false;
    for (; p < end && NumberParsingHexValue(*p) >= 0; ++p) {
        // Four bits per digit, leading zeros not counted: a 32-bit type takes eight significant
        // digits, and "FFFFFFFF" becomes -1 as an int32_t.
        if (++significant > bits / 4) overflow = true;
        value = (value << 4) | static_cast<uint64_t>(NumberParsingHexValue(*p));
    }
    if (Has(styles, NumberStyles::AllowTrailingWhite)) {
        while (p < end && IsWhite(*p)) ++p;
    }
    if (!OnlyNulsFrom(p, end)) return Status::Format;
    if (overflow) return Status::Overflow;
    result = value;
    return Status::Ok;
}

// The integer in the buffer as a magnitude; false when it has a fraction or
// does not fit 64 bits.
bool ToMagnitude(const ParseBuffer& number, uint64_t& magnitude) {
    // The largest 64-bit value has 20 digits, so a larger scale cannot fit. A scale below the
    // count means fractional digits remain: "1.5" has count 2 and scale 1.
    if (number.scale > 20 || number.scale < number.count) return false;
    uint64_t value = 0;
    for (int64_t i = 0; i < number.scale; ++i) {
        const uint64_t d = i < number.count ? static_cast<uint64_t>(number.digits[i] - '0') : 0;
        // Tests for overflow before it happens. At 1844674407370955161 a next digit of 5 gives
        // exactly the 64-bit maximum; a 6 is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
        value = value * 10 + d;
    }
    magnitude = value;
    return true;
}

// Writes result only when it returns Ok. The styles are validated before either path, and decimal
// text goes through the buffer and a 64-bit magnitude before the range check for T.
template <class T>
Status ParseIntegerCore(std::string_view text, const CultureInfo& culture, NumberStyles styles, T& result) {
    ValidateIntegerStyles(styles);
    if (Has(styles, NumberStyles::AllowHexSpecifier)) {
        uint64_t bits = 0;
        const Status status = ParseHex(text, styles, sizeof(T) * 8, bits);
        if (status == Status::Ok) result = static_cast<T>(bits);
        return status;
    }
    ParseBuffer number;
    number.isInteger = true;
    if (!NumberBufferDetail::ParseNumber(text, styles, culture.NumberFormat(), number)) return Status::Format;
    uint64_t magnitude = 0;
    // A fraction that is not zero, such as "1.5" with AllowDecimalPoint, is reported as Overflow
    // rather than Format.
    if (!ToMagnitude(number, magnitude)) return Status::Overflow;
    if constexpr (std::is_signed_v<T>) {
        // The negative range reaches one further than the positive: for int32_t the limit is
        // 2147483647, or 2147483648 with a minus.
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (number.negative ? 1 : 0);
        if (magnitude > limit) return Status::Overflow;
        // Subtracting one before negating and one after keeps the minimum representable:
        // 2147483648 becomes 2147483647, then -2147483647, then -2147483648. Negating the full
        // magnitude would overflow for the smallest int64_t.
        result = number.negative ? static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1) : static_cast<T>(magnitude);
        if (number.negative && magnitude == 0) result = 0;
    } else {
        // Unsigned types accept a minus only on zero: "-0" is 0, "-1" is an overflow.
        if (number.negative && magnitude != 0) return Status::Overflow;
        if (magnitude > std::numeric_limits<T>::max()) return Status::Overflow;
        result = static_cast<T>(magnitude);
    }
    return Status::Ok;
}

// Fallback for text the number grammar refused. It compares the trimmed text, ignoring case, with
// the culture's infinity and NaN symbols. A positive sign may precede infinity or NaN and a
// negative sign may precede NaN; negative infinity must match its own symbol. On false, result is
// untouched.
template <class T>
bool MatchesSpecial(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, T& result) {
    std::string_view trimmed = text;
    if (Has(styles, NumberStyles::AllowLeadingWhite)) {
        while (!trimmed.empty() && IsWhite(trimmed.front())) trimmed.remove_prefix(1);
    }
    if (Has(styles, NumberStyles::AllowTrailingWhite)) {
        while (!trimmed.empty() && IsWhite(trimmed.back())) trimmed.remove_suffix(1);
    }
    constexpr T inf = std::numeric_limits<T>::infinity();
    constexpr T nan = std::numeric_limits<T>::quiet_NaN();
    if (EqualsOrdinalIgnoreCase(trimmed, info.PositiveInfinitySymbol)) {
        result = inf;
    } else if (EqualsOrdinalIgnoreCase(trimmed, info.NegativeInfinitySymbol)) {
        result = -inf;
    } else if (EqualsOrdinalIgnoreCase(trimmed, info.NaNSymbol)) {
        result = nan;
    } else if (StartsWith(trimmed, info.PositiveSign, StringComparison::OrdinalIgnoreCase) &&
               !info.PositiveSign.empty()) {
        trimmed.remove_prefix(info.PositiveSign.size());
        if (EqualsOrdinalIgnoreCase(trimmed, info.PositiveInfinitySymbol)) {
            result = inf;
        } else if (EqualsOrdinalIgnoreCase(trimmed, info.NaNSymbol)) {
            result = nan;
        } else {
            return false;
        }
    } else if (!info.NegativeSign.empty() &&
               StartsWith(trimmed, info.NegativeSign, StringComparison::OrdinalIgnoreCase) &&
               EqualsOrdinalIgnoreCase(trimmed.substr(info.NegativeSign.size()), info.NaNSymbol)) {
        result = nan;
    } else {
        return false;
    }
    return true;
}

// Tries the number grammar first and the special symbols only when that fails. A value out of
// range still counts as success.
template <class T>
bool ParseFloatingCore(std::string_view text, const CultureInfo& culture, NumberStyles styles, T& result) {
    ValidateFloatStyles(styles);
    const NumberFormatInfo& info = culture.NumberFormat();
    ParseBuffer number;
    if (!NumberBufferDetail::ParseNumber(text, styles, info, number)) return MatchesSpecial(text, styles, info, result);

    T value = 0;
    if (number.count > 0) {
        // "0.<digits>e<scale>", one extra digit standing for a non-zero tail
        // cut from the buffer so that halfway cases round the right way.
        char buffer[kMaxParseDigits + 40];
        // Besides the digits the text needs two characters for "0.", one for the tail digit, one
        // for the e and at most 20 for a 64-bit exponent, which the 40 spare bytes cover.
        char* out = buffer;
        *out++ = '0';
        *out++ = '.';
        std::memcpy(out, number.digits, static_cast<size_t>(number.count));
        out += number.count;
        if (number.hasNonZeroTail) *out++ = '1';
        *out++ = 'e';
        out = std::to_chars(out, buffer + sizeof(buffer), number.scale).ptr;
        // Reads straight into T, so a float is rounded once and not by way of double, and
        // independently of the C locale. "123.45" arrives as "0.12345e3".
        const auto parsed = std::from_chars(buffer, out, value);
        // from_chars leaves value unchanged when out of range, so the scale tells the two cases
        // apart: for a double "1e400" has scale 401 and gives infinity, "1e-400" has scale -399
        // and gives 0.
        if (parsed.ec == std::errc::result_out_of_range) {
            value = number.scale > 0 ? std::numeric_limits<T>::infinity() : T(0);
        }
    }
    // Applying the sign last gives "-0" a negative zero and turns an overflowing negative number
    // into negative infinity.
    result = number.negative ? -value : value;
    return true;
}

// typeName carries its own article, as in "an Int32", because it is placed directly into the
// sentence.
[[noreturn]] void ThrowOverflow(const char* typeName) {
    throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
}

template <class T>
T NumberParsingParseInteger(std::string_view text, const CultureInfo& culture, NumberStyles styles,
                            const char* typeName) {
    T result = 0;
    switch (ParseIntegerCore(text, culture, styles, result)) {
        case Status::Ok:
            return result;
        case Status::Format:
            throw FormatException(kBadNumber);
        case Status::Overflow:
            ThrowOverflow(typeName);
    }
    // Not reached, since each Status value returns or throws above; it gives the function an
    // ending after the switch.
    throw FormatException(kBadNumber);
}

// Parses into a local, so a failure sets result to 0 instead of leaving the caller's old value. If
// the styles are invalid, the exception passes through and result is not written.
template <class T>
bool TryParseInteger(std::string_view text, const CultureInfo& culture, NumberStyles styles, T& result) {
    T value = 0;
    const bool ok = ParseIntegerCore(text, culture, styles, value) == Status::Ok;
    result = ok ? value : 0;
    return ok;
}

template <class T>
T ParseFloating(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    T result = 0;
    if (!ParseFloatingCore(text, culture, styles, result)) throw FormatException(kBadNumber);
    return result;
}

template <class T>
bool TryParseFloating(std::string_view text, const CultureInfo& culture, NumberStyles styles, T& result) {
    T value = 0;
    const bool ok = ParseFloatingCore(text, culture, styles, value);
    result = ok ? value : 0;
    return ok;
}

// Equals the default styles of ParseDouble and ParseFloat in the header. Keep them in step, or the
// short Parse and Try forms would accept different text.
constexpr NumberStyles kFloatDefault = NumberStyles::Float | NumberStyles::AllowThousands;

}  // namespace

namespace NumberBufferDetail {

// The caller sets isInteger or isDecimal on a fresh buffer beforehand, as they choose the digit
// limit and the handling of zeros, and the scan adds to the scale it finds. After false the buffer
// may be partly filled and must not be used.
bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, ParseBuffer& number) {
    const char* p = text.data();
    const char* end = p + text.size();
    return TryParseNumber(p, end, styles, number, info) && OnlyNulsFrom(p, end);
}

}  // namespace NumberBufferDetail

// The short forms read the current culture on each call, so the same text can parse differently
// after the culture changes.
int32_t ParseInt32(std::string_view text) { return ParseInt32(text, CultureInfo::CurrentCulture()); }
int32_t ParseInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return NumberParsingParseInteger<int32_t>(text, culture, styles, "an Int32");
}
int64_t ParseInt64(std::string_view text) { return ParseInt64(text, CultureInfo::CurrentCulture()); }
int64_t ParseInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return NumberParsingParseInteger<int64_t>(text, culture, styles, "an Int64");
}
uint32_t ParseUInt32(std::string_view text) { return ParseUInt32(text, CultureInfo::CurrentCulture()); }
uint32_t ParseUInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return NumberParsingParseInteger<uint32_t>(text, culture, styles, "a UInt32");
}
uint64_t ParseUInt64(std::string_view text) { return ParseUInt64(text, CultureInfo::CurrentCulture()); }
uint64_t ParseUInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return NumberParsingParseInteger<uint64_t>(text, culture, styles, "a UInt64");
}
double ParseDouble(std::string_view text) { return ParseDouble(text, CultureInfo::CurrentCulture()); }
double ParseDouble(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return ParseFloating<double>(text, culture, styles);
}
float ParseFloat(std::string_view text) { return ParseFloat(text, CultureInfo::CurrentCulture()); }
float ParseFloat(std::string_view text, const CultureInfo& culture, NumberStyles styles) {
    return ParseFloating<float>(text, culture, styles);
}

// Uses the same styles that ParseInt32 has by default, so both accept the same text.
bool TryParseInt32(std::string_view text, int32_t& result) {
    return TryParseInteger(text, CultureInfo::CurrentCulture(), NumberStyles::Integer, result);
}
bool TryParseInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles, int32_t& result) {
    return TryParseInteger(text, culture, styles, result);
}
bool TryParseInt64(std::string_view text, int64_t& result) {
    return TryParseInteger(text, CultureInfo::CurrentCulture(), NumberStyles::Integer, result);
}
bool TryParseInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles, int64_t& result) {
    return TryParseInteger(text, culture, styles, result);
}
bool TryParseUInt32(std::string_view text, uint32_t& result) {
    return TryParseInteger(text, CultureInfo::CurrentCulture(), NumberStyles::Integer, result);
}
bool TryParseUInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles, uint32_t& result) {
    return TryParseInteger(text, culture, styles, result);
}
bool TryParseUInt64(std::string_view text, uint64_t& result) {
    return TryParseInteger(text, CultureInfo::CurrentCulture(), NumberStyles::Integer, result);
}
bool TryParseUInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles, uint64_t& result) {
    return TryParseInteger(text, culture, styles, result);
}
bool TryParseDouble(std::string_view text, double& result) {
    return TryParseFloating(text, CultureInfo::CurrentCulture(), kFloatDefault, result);
}
bool TryParseDouble(std::string_view text, const CultureInfo& culture, NumberStyles styles, double& result) {
    return TryParseFloating(text, culture, styles, result);
}
bool TryParseFloat(std::string_view text, float& result) {
    return TryParseFloating(text, CultureInfo::CurrentCulture(), kFloatDefault, result);
}
bool TryParseFloat(std::string_view text, const CultureInfo& culture, NumberStyles styles, float& result) {
    return TryParseFloating(text, culture, styles, result);
}

}  // namespace Runtime
