#pragma once
// Checks on GUID arguments and the GUID of a text's MD5 digest.
// Thread-safe, no state.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Guid.h"

namespace Brask::Commons::System {

class GuidExtensions {
public:
    // The empty GUID raises ArgumentException("<paramName> cannot be empty.",
    // paramName); otherwise answers `value`.
    static Runtime::Guid VerifyNotEmpty(const Runtime::Guid& value, const std::string& paramName);
    // Absent raises ArgumentNullException(paramName), then VerifyNotEmpty.
    static Runtime::Guid VerifyNotNullOrEmpty(const std::optional<Runtime::Guid>& value, const std::string& paramName);
    static bool IsEmpty(const Runtime::Guid& value);
    static bool IsNullOrEmpty(const std::optional<Runtime::Guid>& value);

    // The GUID whose 16 bytes are the MD5 digest of the UTF-8 bytes of
    // `message`, every bit of it (no version or variant bits are set); the
    // empty text gives the empty GUID. "abc" gives
    // 98500190-d23c-b04f-d696-3f7d28e17f72.
    static Runtime::Guid Hash(std::string_view message);
};

}  // namespace Brask::Commons::System
