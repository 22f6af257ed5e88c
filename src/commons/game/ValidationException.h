#pragma once
// A failed validation of the game's rules; several are merged into one and
// raised as an access refusal (ValidationErrorExtensions).

#include <string>

#include "runtime/Exception.h"

namespace Brask::Game::Commons::System::Validation {

class ValidationException : public Runtime::Exception {
public:
    explicit ValidationException(std::string message);
    const char* TypeName() const noexcept override { return "ValidationException"; }
    std::string FullTypeName() const override;
};

}  // namespace Brask::Game::Commons::System::Validation
