#pragma once
// Base64 as the platform's Convert: the standard alphabet with '=' padding.
// Decoding ignores white space (space, tab, CR, LF), requires the padded
// length, and raises FormatException with the platform's messages otherwise.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

std::string ToBase64(const uint8_t* data, size_t size);
std::string ToBase64(const std::vector<uint8_t>& data);
// The bytes of the text (UTF-8 as stored).
std::string ToBase64(std::string_view bytes);
std::vector<uint8_t> FromBase64(std::string_view text);
bool TryFromBase64(std::string_view text, std::vector<uint8_t>& result);

}  // namespace Runtime
