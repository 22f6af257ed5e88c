/*
 * Builds the warning for an absent key: key hp with context save gives "Failed to deserialize data
 * with key hp in : save".
 */
#include "bootstrap/commons/json/MappedObjectDeserializer.h"

namespace Brask::Tezra::Commons::Serialization {

std::string MappedObjectDeserializer::MissingKeyMessage(std::string_view key, std::string_view errorContext) {
    std::string message = "Failed to deserialize data with key ";
    message += key;
    message += " in : ";
    message += errorContext;
    return message;
}

}  // namespace Brask::Tezra::Commons::Serialization
