#pragma once
// The error of the JSON mapping: malformed text, a value of the wrong shape or
// range, an unregistered kind, a reference loop. Message() ends with the path
// of the member concerned, as "... Path 'Items[2].Amount'."; Path() gives the
// path alone ("" for the root).

#include <string>

#include "runtime/Exception.h"

namespace Runtime::Json {

class JsonException : public Runtime::Exception {
public:
    JsonException(std::string message, std::string path, std::exception_ptr inner = nullptr);
    const char* TypeName() const noexcept override { return "JsonException"; }
    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
};

}  // namespace Runtime::Json
