#pragma once
// Asset paths without their extension.

#include <string>

namespace Brask::Frameworks::FileSystem {

class FilePathExtensionProcessor {
public:
    // Backslashes become '/'; then everything from the last '.' on is cut,
    // unless there is none or it is the first character. The last '.' may lie
    // in a folder name: "Levels/set.blue/Tower" gives "Levels/set".
    static std::string RemoveExtensionFromPath(const std::string& path);
};

}  // namespace Brask::Frameworks::FileSystem
