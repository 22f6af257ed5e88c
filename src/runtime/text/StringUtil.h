#pragma once
// Text helpers with the platform's rules, on UTF-8 text.
//
// Casing is the platform's simple mapping (one code point to one, so the
// UTF-16 length never changes: "ß" stays "ß"); the Turkish cultures map
// i→İ and I→ı, other cultures and the invariant one keep İ and ı as they are.
// Ordinal comparison orders by UTF-16 code units; ordinal-ignore-case compares
// the invariant upper-case forms. Culture comparison uses ICU collation for
// the culture (ignore-case compares at secondary strength). Character classes
// are Unicode general categories; IsWhiteSpace is the platform's white-space
// set. Ill-formed UTF-8 reads as U+FFFD (ordinal comparison still tells
// different bytes apart). Thread-safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

class CultureInfo;

enum class StringComparison : int32_t {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

enum class StringSplitOptions : int32_t { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2 };
constexpr StringSplitOptions operator|(StringSplitOptions a, StringSplitOptions b) {
    return static_cast<StringSplitOptions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

std::string ToLower(std::string_view text);  // current culture
std::string ToLower(std::string_view text, const CultureInfo& culture);
std::string ToUpper(std::string_view text);  // current culture
std::string ToUpper(std::string_view text, const CultureInfo& culture);
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
char32_t ToLowerInvariant(char32_t c);
char32_t ToUpperInvariant(char32_t c);

bool IsUpper(char32_t c);   // category Lu
bool IsLower(char32_t c);   // category Ll
bool IsLetter(char32_t c);  // Lu, Ll, Lt, Lm, Lo
bool IsDigit(char32_t c);   // Nd
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);

std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
bool IsNullOrWhiteSpace(std::string_view text);

// Negative, zero or positive.
int32_t CompareOrdinal(std::string_view a, std::string_view b);
int32_t CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
int32_t Compare(std::string_view a, std::string_view b, const CultureInfo& culture, bool ignoreCase = false);
int32_t Compare(std::string_view a, std::string_view b, StringComparison comparison);
bool Equals(std::string_view a, std::string_view b, StringComparison comparison);

bool StartsWith(std::string_view text, std::string_view value,
                StringComparison comparison = StringComparison::CurrentCulture);
bool EndsWith(std::string_view text, std::string_view value,
              StringComparison comparison = StringComparison::CurrentCulture);
bool Contains(std::string_view text, std::string_view value, StringComparison comparison = StringComparison::Ordinal);

std::vector<std::string> Split(std::string_view text, char separator,
                               StringSplitOptions options = StringSplitOptions::None);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               StringSplitOptions options = StringSplitOptions::None);
std::string Join(std::string_view separator, const std::vector<std::string>& values);

}  // namespace Runtime
