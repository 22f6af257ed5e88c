/*
 * Lists files and finds the nearest folder at or above the working directory that holds a solution
 * file. GetBasePath starts the upward walk in FindFirstFileInParents, which asks
 * GetFirstFileOrDefault at each level and throws when the root has no match either; GetBasePath
 * turns that exception into its fallback. The walk calls Runtime::File directly, so an adapter
 * that overrides GetFiles does not change it.
 */
#include "commons/system/DirectoryAdapter.h"

#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/text/Format.h"

#include <filesystem>

namespace Brask::Commons::System::IO {
namespace {

std::shared_ptr<DirectoryAdapter>& DirectoryAdapterInstancePerThread() {
    thread_local std::shared_ptr<DirectoryAdapter> instance = std::make_shared<DirectoryAdapter>();
    return instance;
}

}  // namespace

std::vector<std::string> DirectoryAdapter::GetFiles(const std::string& path) { return Runtime::File::GetFiles(path); }

std::string DirectoryAdapter::GetBasePath() {
    // Declared outside the try so that the handler can still answer it.
    std::string workingDirectory;
    try {
        workingDirectory = std::filesystem::current_path().string();
        const std::string file = DirectoryInfoExtensions::FindFirstFileInParents(workingDirectory, "*.sln");
        return std::filesystem::path(file).parent_path().string();
    } catch (const std::exception&) {
        // No checkout around us: the working directory is the base.
        std::error_code error;
        // The error_code overload reports a failed query without throwing. The earlier text is
        // then the answer, empty if the first query failed too.
        const std::filesystem::path current = std::filesystem::current_path(error);
        return error ? workingDirectory : current.string();
    }
}

std::shared_ptr<DirectoryAdapter> DirectoryAdapter::Directory() { return DirectoryAdapterInstancePerThread(); }

void DirectoryAdapter::SetDirectory(std::shared_ptr<DirectoryAdapter> adapter) {
    if (!adapter) throw Runtime::ArgumentNullException("value");
    DirectoryAdapterInstancePerThread() = std::move(adapter);
}

std::string DirectoryInfoExtensions::FindFirstFileInParents(const std::string& directory,
                                                            std::string_view searchPattern) {
    // A relative path would run out of parents early, and ".." would send the walk down: the
    // parent of "/a/b/.." is "/a/b". Normalised it is "/a/", whose trailing separator the next
    // step removes.
    std::filesystem::path current = std::filesystem::absolute(directory).lexically_normal();
    // "/a/b/" names the folder "/a/b", not an empty entry inside it.
    if (!current.has_filename() && current != current.root_path()) current = current.parent_path();
    while (true) {
        if (std::optional<std::string> found = GetFirstFileOrDefault(current.string(), searchPattern)) return *found;
        // The root is its own parent, which ends the loop. From "/a/b" the folders tried are
        // "/a/b", "/a" and "/".
        const std::filesystem::path parent = current.parent_path();
        if (parent == current || parent.empty()) break;
        current = parent;
    }
    throw Runtime::FileNotFoundException(
        Runtime::Format("Can not find {0} in any parent to '{1}'", searchPattern, directory));
}

std::optional<std::string> DirectoryInfoExtensions::GetFirstFileOrDefault(const std::string& directory,
                                                                          std::string_view searchPattern) {
    std::vector<std::string> files = Runtime::File::GetFiles(directory, searchPattern);
    if (files.empty()) return std::nullopt;
    return std::move(files.front());
}

}  // namespace Brask::Commons::System::IO
