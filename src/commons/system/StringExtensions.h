#pragma once
// Checks and conversions of texts. An absent text is an empty optional; where
// absent and empty are treated alike, the form taking a plain text serves
// both. Thread-safe, no state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Guid.h"

namespace Brask::Commons::System {

class StringExtensions {
public:
    // The empty text raises ArgumentException("<paramName> cannot be
    // empty.", paramName); an absent text passes. Answers `value`.
    static std::string VerifyNotEmpty(std::string value, const std::string& paramName);
    static std::optional<std::string> VerifyNotEmpty(std::optional<std::string> value, const std::string& paramName);
    // Absent raises ArgumentNullException(paramName), then VerifyNotEmpty.
    static std::string VerifyNotNullOrEmpty(std::optional<std::string> value, const std::string& paramName);
    static std::string VerifyNotNullOrEmpty(std::string value, const std::string& paramName);

    // `value`, or the empty text when absent.
    static std::string NonNull(const std::optional<std::string>& value);
    static bool IsNullOrEmpty(const std::optional<std::string>& value);
    // An absent text is not empty.
    static bool IsEmpty(const std::optional<std::string>& value);

    // The UTF-8 bytes, without a byte-order mark.
    static std::vector<uint8_t> ToByteArray(std::string_view value);
    // Each upper-case letter (Unicode category Lu) after the first character
    // gets a "_" before it; the result is lower-cased by the current
    // culture's rules. "PlayerId" gives "player_id", "Player Id" gives
    // "player _id".
    static std::string ToSnakeCase(std::string_view value);

    // The GUID the text spells, when it is one in a standard form (32 hex
    // digits plain or grouped 8-4-4-4-12, the grouped form optionally in
    // braces or parentheses, or the braced structure form; either letter
    // case; white space around ignored); otherwise GuidExtensions::Hash of
    // the text, so the empty text gives the empty GUID.
    static Runtime::Guid AsGuid(std::string_view message);
};

}  // namespace Brask::Commons::System
