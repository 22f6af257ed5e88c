/*
 * The separator depends on how the message ends: "Bad" and "Bad." both give "Bad. Path
 * 'Items[2]'."
 */
#include "runtime/json/JsonException.h"

namespace Runtime::Json {

JsonException::JsonException(std::string message, std::string path, std::exception_ptr inner)
    : Exception(message + (message.empty() || message.back() == '.' ? " " : ". ") + "Path '" + path + "'.",
                std::move(inner)),
      m_path(std::move(path)) {}

}  // namespace Runtime::Json
