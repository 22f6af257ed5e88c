/*
 * Builds and throws the errors that the header's list templates raise when a check fails.
 */
#include "commons/collections/ListExtensions.h"

namespace Brask::Commons::System::Collections::Generic {

void ListDetail::ThrowIndexOutOfRange() {
    throw Runtime::ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

// For "cards" the message is "cards cannot be empty." and the parameter name "cards".
void ListExtensions::ThrowEmpty(const std::string& paramName) {
    throw Runtime::ArgumentException(paramName + " cannot be empty.", paramName);
}

}  // namespace Brask::Commons::System::Collections::Generic
