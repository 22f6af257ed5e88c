#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

// The process id the holder wrote, or nothing when the file holds none (yet).
std::optional<long> DataFolderLockHolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t count = ::pread(descriptor, text, sizeof text - 1, 0);
    if (count <= 0) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string prefix = "The data folder " + folder + " cannot be used: ";
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Never through a link, and never waiting on a special file.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        m_problem = prefix + "its lock " + path + " cannot be opened (" + std::strerror(errno) + ").";
        return;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        m_problem = prefix + "its lock " + path + " is not a regular file.";
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::optional<long> holder = DataFolderLockHolderOf(descriptor);
            m_problem = prefix + "another program" +
                        (holder ? " (process " + std::to_string(*holder) + ")" : std::string()) + " is using it.";
        } else {
            m_problem = prefix + "its lock " + path + " cannot be taken (" + std::strerror(error) + ").";
        }
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    // Who holds it, for the message of the next one; the lock does not depend on it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) (void)!::pwrite(descriptor, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

}  // namespace Engine
