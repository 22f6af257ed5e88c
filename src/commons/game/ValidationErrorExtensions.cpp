/*
 * Folds optional errors pairwise into one and turns the final one into an access refusal, so
 * failures can be gathered before anything is thrown.
 */
#include "commons/game/ValidationErrorExtensions.h"

#include "commons/net/ForbiddenException.h"

namespace Brask::Game::Commons::System::Validation {

std::optional<ValidationException> ValidationErrorExtensions::Merge(const std::optional<ValidationException>& error1,
                                                                    const std::optional<ValidationException>& error2) {
    // Two unset errors return error2, itself unset, so valid merged with valid stays valid.
    if (!error1) return error2;
    if (!error2) return error1;
    return ValidationException(error1->Message() + "\n" + error2->Message());
}

void ValidationErrorExtensions::ThrowOnError(const std::optional<ValidationException>& error) {
    if (error) throw Brask::Commons::System::Security::ForbiddenException(error->Message());
}

}  // namespace Brask::Game::Commons::System::Validation
