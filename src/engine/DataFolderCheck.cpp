#include "engine/DataFolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

std::optional<std::string> DataFolderProblem(const std::string& folder) {
    const std::string prefix = "The data folder " + folder + " cannot be used: ";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return prefix + "it is not a folder.";
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(folder, error);
        if (error) return prefix + "it cannot be made (" + error.message() + ").";
    }
    // An empty probe file of this process, made and removed: a folder the process may not write
    // to is refused, a full one is not (what a full disk costs is told at the end of the run).
    const std::string probe = (std::filesystem::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return prefix + "it cannot be written (" + std::strerror(errno) + ").";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

namespace {

std::string DataFolderCheckKindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::character:
            return "a character device";
        case std::filesystem::file_type::block:
            return "a block device";
        default:
            return "an entry of an unknown kind";
    }
}

}  // namespace

std::vector<std::string> SetAsideSpecialFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    // Deep enough for every folder the game makes; a deeper tree is not walked further.
    constexpr int kMaxDepth = 16;
    std::vector<std::string> lines;
    std::vector<std::pair<fs::path, std::string>> found;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::path path = walk->path();
        const fs::file_status own = walk->symlink_status(error);
        if (error) break;
        if (fs::is_directory(own)) {
            if (walk.depth() >= kMaxDepth) walk.disable_recursion_pending();
            continue;
        }
        if (fs::is_regular_file(own)) continue;
        // Kept aside before: it stays where it is.
        if (path.filename().string().find(".unreadable-") != std::string::npos) continue;
        std::string kind = DataFolderCheckKindOf(own.type());
        if (fs::is_symlink(own)) {
            std::error_code followError;
            const fs::file_status target = fs::status(path, followError);
            // A link to a file or folder reads as one; a dangling link reads as a missing file.
            if (followError || !fs::exists(target) || fs::is_regular_file(target) || fs::is_directory(target)) {
                continue;
            }
            kind = "a link to " + DataFolderCheckKindOf(target.type());
        }
        found.emplace_back(path, std::move(kind));
    }
    // Renamed after the walk, which a rename under it could disturb.
    for (const auto& [path, kind] : found) {
        const std::string what = path.string() + " is " + kind + ", not a file that can be read";
        bool done = false;
        for (int n = 1; n <= 1000 && !done; ++n) {
            const fs::path aside = path.string() + ".unreadable-" + std::to_string(n);
            std::error_code taken;
            if (fs::exists(fs::symlink_status(aside, taken))) continue;
            std::error_code renameError;
            fs::rename(path, aside, renameError);
            if (renameError) {
                lines.push_back(what + "; it could not be kept aside (" + renameError.message() + ").");
            } else {
                lines.push_back(what + "; kept it aside as " + aside.string() + ".");
            }
            done = true;
        }
        if (!done) lines.push_back(what + "; no free name to keep it aside.");
    }
    return lines;
}

}  // namespace Engine
