#include "engine/DataFolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

}  // namespace Engine
