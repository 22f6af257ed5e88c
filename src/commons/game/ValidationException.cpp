/*
 * Supplies the exception's message and its dotted type name to the runtime's exception base.
 */
#include "commons/game/ValidationException.h"

namespace Brask::Game::Commons::System::Validation {

ValidationException::ValidationException(std::string message)
    : Runtime::Exception(std::move(message), nullptr,
                         "Exception of type 'Brask.Game.Commons.System.Validation.ValidationException' was thrown.") {}

std::string ValidationException::FullTypeName() const {
    // The same name stands inside the text given to the base constructor; change both together.
    return "Brask.Game.Commons.System.Validation.ValidationException";
}

}  // namespace Brask::Game::Commons::System::Validation
