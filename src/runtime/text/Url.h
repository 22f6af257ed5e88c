#pragma once
// URL escaping. UrlEncode/UrlDecode are form encoding ("+" for a space);
// EscapeDataString/UnescapeDataString are RFC 3986 component escaping. Text is
// escaped as UTF-8 and hexadecimal digits are written upper case.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Runtime {

// Keeps A-Z a-z 0-9 and "-_.!*()", a space becomes "+", every other byte %XX.
std::string UrlEncode(std::string_view text);
// "+" becomes a space and %XX a byte (either case); a '%' not followed by two
// hexadecimal digits stays. The bytes are read as UTF-8 (ill-formed ones as
// U+FFFD).
std::string UrlDecode(std::string_view text);
// Keeps A-Z a-z 0-9 and "-_.~"; every other byte %XX.
std::string EscapeDataString(std::string_view text);
// %XX sequences that form well-formed UTF-8 are decoded; others stay escaped
// as written. "+" stays.
std::string UnescapeDataString(std::string_view text);
// "a=1&b=x+y" in order of appearance; a leading '?' is skipped, names and
// values are form-decoded (also %uXXXX). A part without '=' has an empty name
// and the part as value; a trailing '&' adds an empty pair.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query);

}  // namespace Runtime
