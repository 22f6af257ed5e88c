/*
 * Normalises the separators on a copy of the path, then cuts that copy at its last dot.
 */
#include "commons/filesystem/FilePathExtensionProcessor.h"

#include <algorithm>

namespace Brask::Frameworks::FileSystem {

std::string FilePathExtensionProcessor::RemoveExtensionFromPath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    const auto dot = result.find_last_of('.');
    // Only position 0 is spared: ".a" stays whole, "x/.a" gives "x/".
    if (dot != std::string::npos && dot >= 1) result.erase(dot);
    return result;
}

}  // namespace Brask::Frameworks::FileSystem
