/*
 * Turns the stack of path segments into text and throws errors that carry it. The text is built
 * only when asked for, so visiting a value costs just a push and a pop.
 */
#include "runtime/json/JsonVisitor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/json/JsonException.h"

namespace Runtime::Json {

namespace {

// Keys holding these are written as ['key'] so that the path stays readable.
bool NeedsQuoting(std::string_view key) {
    return key.find_first_of(".' /\"[]()\t\n\r\f\b\\") != std::string_view::npos;
}

}  // namespace

std::string JsonVisitor::Path() const {
    std::string path;
    for (const Segment& segment : m_path) {
        if (segment.key == nullptr) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
            continue;
        }
        std::string_view key(segment.key, segment.length);
        if (NeedsQuoting(key)) {
            path += "['";
            path += key;
            path += "']";
        } else {
            // No dot at the start: "Items", 2, "Amount" gives "Items[2].Amount", while a key "a.b"
            // under "Items" gives "Items['a.b']".
            if (!path.empty()) path += '.';
            path += key;
        }
    }
    return path;
}

void JsonVisitor::Fail(std::string message, std::exception_ptr inner) const {
    throw JsonException(std::move(message), Path(), std::move(inner));
}

namespace Detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. On failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Detail

}  // namespace Runtime::Json
