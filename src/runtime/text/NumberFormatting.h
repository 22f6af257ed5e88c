#pragma once
// Number to text with the platform's standard formats (C, D, E, F, G, N, P,
// R, X, B, each with optional precision digits, either letter case) and custom
// formats ("0.##", "#,##0.00", "0%", "0.0E+00", sections split by ';', quoted
// and escaped literals).
//
// Doubles and floats: with no format (or "G"/"R") the shortest text that reads
// back to the same value, switching to an exponent at 1E+15 (floats: 1E+07)
// and below 1E-04; standard formats with a precision round the exact binary
// value (ties to even); custom formats first take 15 (floats: 7) significant
// digits, then round half away from zero. Negative zero keeps its sign.
// Integers: "X"/"B" give the two's complement of the type's width.
//
// A malformed standard format raises FormatException
// ("Format specifier was invalid."). Thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime {

class CultureInfo;
struct NumberFormatInfo;

std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(int32_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(uint32_t value, std::string_view format = {});
std::string ToString(uint32_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(uint64_t value, std::string_view format = {});
std::string ToString(uint64_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(int16_t value, std::string_view format = {});
std::string ToString(int16_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(uint16_t value, std::string_view format = {});
std::string ToString(uint16_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(int8_t value, std::string_view format = {});
std::string ToString(int8_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(uint8_t value, std::string_view format = {});
std::string ToString(uint8_t value, std::string_view format, const CultureInfo& culture);
std::string ToString(double value, std::string_view format = {});
std::string ToString(double value, std::string_view format, const CultureInfo& culture);
std::string ToString(float value, std::string_view format = {});
std::string ToString(float value, std::string_view format, const CultureInfo& culture);

// Invariant shortest round-trip text ("0.1", "1E+15", "-0", "NaN",
// "Infinity"): what JSON writers and logs use.
std::string ToStringInvariant(double value);
std::string ToStringInvariant(float value);

namespace NumberFormatting {
// Appending forms used by composite formatting: they write into `out`
// without building a temporary string. `byteWidth` (1, 2, 4 or 8) is the
// width of the integer type, which "X" and "B" need for negative values.
void AppendInteger(std::string& out, int64_t value, int byteWidth, std::string_view format,
                   const NumberFormatInfo& info);
void AppendUnsigned(std::string& out, uint64_t value, int byteWidth, std::string_view format,
                    const NumberFormatInfo& info);
void AppendDouble(std::string& out, double value, std::string_view format, const NumberFormatInfo& info);
void AppendFloat(std::string& out, float value, std::string_view format, const NumberFormatInfo& info);
}  // namespace NumberFormatting

}  // namespace Runtime
