#pragma once
// File listing and the base path of a source checkout, behind a replaceable
// object (one per thread; replacing it affects the calling thread only).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Commons::System::IO {

class DirectoryAdapter {
public:
    virtual ~DirectoryAdapter() = default;

    // The paths of the files directly in `path` (folder combined with name),
    // sorted by name. A missing folder raises DirectoryNotFoundException.
    virtual std::vector<std::string> GetFiles(const std::string& path);
    // The folder of the first "*.sln" file found in the working directory or
    // one of its parents; the working directory itself when there is none or
    // anything fails. Never raises.
    virtual std::string GetBasePath();

    static std::shared_ptr<DirectoryAdapter> Directory();
    // Null raises ArgumentNullException.
    static void SetDirectory(std::shared_ptr<DirectoryAdapter> adapter);
};

class DirectoryInfoExtensions {
public:
    // The first file matching `searchPattern` ('*' and '?') in `directory`,
    // else in its parent, and so on up to the root. None anywhere raises
    // FileNotFoundException("Can not find <pattern> in any parent to
    // '<directory>'").
    static std::string FindFirstFileInParents(const std::string& directory, std::string_view searchPattern);
    // The first file of the folder's sorted listing that matches, if any.
    static std::optional<std::string> GetFirstFileOrDefault(const std::string& directory,
                                                            std::string_view searchPattern);
};

}  // namespace Brask::Commons::System::IO
