#pragma once
// Internal to the runtime: the digit buffers behind number formatting and
// parsing, for number types of the runtime that carry their own digits (the
// decimal type). Not part of the text API; nothing outside src/runtime
// includes this.
//
// A buffer holds a magnitude as decimal digits with the position of the
// decimal point: value = 0.d1d2d3... * 10^scale, plus a sign. Where the
// decimal type's text rules differ from the integers' and floating point's,
// `isDecimal` selects them; the differences are listed at each field.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/NumberParsing.h"

namespace Runtime {

struct NumberFormatInfo;

namespace NumberBufferDetail {

// Most significant digits a double can need exactly; longer exact expansions
// are cut here, as the platform's digit buffer does.
constexpr int kMaxFormatDigits = 767;

struct FormatBuffer {
    // Digits with no leading zeros; trailing zeros are allowed and survive
    // only where a format keeps every digit (a decimal's general form).
    char digits[kMaxFormatDigits + 2];
    int count = 0;
    int scale = 0;
    bool negative = false;
    // Floating point: digits arrive rounded at the right place and a zero
    // keeps its sign.
    bool isFloat = false;
    // Decimal: "G" without precision (and no format) writes every digit the
    // scale holds, trailing zeros included, and never switches to an
    // exponent; "R" is invalid; a precision may have up to nine digits
    // instead of stopping at 99.
    bool isDecimal = false;

    char Digit(int i) const { return i >= 0 && i < count ? digits[i] : '\0'; }
    void Terminate() { digits[count] = '\0'; }
};

// Appends `number` in the standard or custom `format`; FormatException for a
// malformed standard format. `number` is rounded in place.
void AppendNumber(std::string& out, FormatBuffer& number, std::string_view format, const NumberFormatInfo& info);

// Digits kept by the integer and floating-point parsers; beyond them only
// whether a nonzero digit followed is recorded.
constexpr int kMaxParseDigits = 800;
// The decimal type's 29 digits plus one for rounding.
constexpr int kMaxDecimalParseDigits = 30;

struct ParseBuffer {
    // Significant digits without leading zeros. Integers drop trailing zeros
    // (the scale keeps their place); floating point drops trailing zeros of
    // the fraction; decimals keep them, since they set the value's scale.
    char digits[kMaxParseDigits + 1];
    int count = 0;
    int64_t scale = 0;
    bool negative = false;
    bool hasNonZeroTail = false;
    bool isInteger = false;
    // Decimal: at most kMaxDecimalParseDigits digits, trailing zeros kept, a
    // zero keeps its sign and its scale ("-0.00"), and a hyphen stands for
    // the minus sign of cultures whose minus is another dash.
    bool isDecimal = false;
};

// The platform's number grammar over the whole text (only NULs may follow the
// number). False when the text is not a number under `styles`; the styles
// are not validated here.
bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, ParseBuffer& number);

}  // namespace NumberBufferDetail

}  // namespace Runtime
