/*
 * Turns a compiler's type name into dotted text: FullName demangles it and swaps each "::" for a
 * dot, and SimpleName cuts that result down to its last segment.
 */
#include "server/model/common/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Brask::Tezra::GameServer::Common {

std::string TypeNames::FullName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; when it fails,
    // the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string TypeNames::SimpleName(const std::type_info& type) {
    const std::string full = FullName(type);
    // The last segment outside template arguments.
    size_t start = 0;
    // Dots inside angle brackets don't count: "A.Box<B.C>" gives "Box<B.C>", not "C>".
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (full[i] == '.' && depth == 0) start = i + 1;
    }
    return full.substr(start);
}

}  // namespace Brask::Tezra::GameServer::Common
