/*
 * Accepts only relative, slash-separated paths whose segments are all real names.
 */
#include "game/run/PackagedAssetName.h"

#include <algorithm>

namespace Brask::Tezra::Run {

bool IsPackagedAssetName(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash fail: for "a/" start becomes 2, equal to the size, and the last
    // segment is empty.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Brask::Tezra::Run
