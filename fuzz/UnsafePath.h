#pragma once
// The targets' own reading of a content path that must never be loaded: empty, absolute, with a
// backslash, or with a ".." segment. Written apart from the code under test, which it checks.

#include <string>

namespace Fuzz {

inline bool IsUnsafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace Fuzz
