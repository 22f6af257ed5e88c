#pragma once
// Text to number with a culture and NumberStyles, as the platform parses:
// integers default to NumberStyles::Integer, floating point to
// Float | AllowThousands. Parse raises FormatException ("Input string was not
// in a correct format.") for text that is not a number and OverflowException
// ("Value was either too large or too small for an Int32." and so on) for a
// number outside the type; floating-point overflow gives an infinity, as on
// the platform. Try forms return false instead and leave `result` 0.
// Styles outside the defined flags raise ArgumentException. Thread-safe.

#include <cstdint>
#include <string_view>

namespace Runtime {

class CultureInfo;

enum class NumberStyles : int32_t {
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowLeadingSign = 0x4,
    AllowTrailingSign = 0x8,
    AllowParentheses = 0x10,
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,
    AllowExponent = 0x80,
    AllowCurrencySymbol = 0x100,
    AllowHexSpecifier = 0x200,
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(NumberStyles value, NumberStyles flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

int32_t ParseInt32(std::string_view text);
int32_t ParseInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles = NumberStyles::Integer);
int64_t ParseInt64(std::string_view text);
int64_t ParseInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles = NumberStyles::Integer);
uint32_t ParseUInt32(std::string_view text);
uint32_t ParseUInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles = NumberStyles::Integer);
uint64_t ParseUInt64(std::string_view text);
uint64_t ParseUInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles = NumberStyles::Integer);
double ParseDouble(std::string_view text);
double ParseDouble(std::string_view text, const CultureInfo& culture,
                   NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
float ParseFloat(std::string_view text);
float ParseFloat(std::string_view text, const CultureInfo& culture,
                 NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);

bool TryParseInt32(std::string_view text, int32_t& result);
bool TryParseInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles, int32_t& result);
bool TryParseInt64(std::string_view text, int64_t& result);
bool TryParseInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles, int64_t& result);
bool TryParseUInt32(std::string_view text, uint32_t& result);
bool TryParseUInt32(std::string_view text, const CultureInfo& culture, NumberStyles styles, uint32_t& result);
bool TryParseUInt64(std::string_view text, uint64_t& result);
bool TryParseUInt64(std::string_view text, const CultureInfo& culture, NumberStyles styles, uint64_t& result);
bool TryParseDouble(std::string_view text, double& result);
bool TryParseDouble(std::string_view text, const CultureInfo& culture, NumberStyles styles, double& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseFloat(std::string_view text, const CultureInfo& culture, NumberStyles styles, float& result);

}  // namespace Runtime
