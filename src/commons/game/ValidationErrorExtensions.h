#pragma once
// Gathering validation errors: an unset error means "valid".

#include <optional>

#include "commons/game/ValidationException.h"

namespace Brask::Game::Commons::System::Validation {

class ValidationErrorExtensions {
public:
    // The one that is set; both set: a new error whose message is error1's,
    // a line feed and error2's.
    static std::optional<ValidationException> Merge(const std::optional<ValidationException>& error1,
                                                    const std::optional<ValidationException>& error2);
    // Nothing for an unset error; otherwise raises
    // Brask::Commons::System::Security::ForbiddenException with its message.
    static void ThrowOnError(const std::optional<ValidationException>& error);
};

}  // namespace Brask::Game::Commons::System::Validation
