#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// What an entry that is not a regular file is, for the log line.
std::string DataFolderLockKindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Moves the entry at `path` aside as "<path>.unreadable-N" (the first free N) when it is there and
// is not a regular file (a live holder's lock always is one); the sentence for the log, else
// nothing. A name another program put in its place meanwhile is moved back.
std::optional<std::string> DataFolderLockSetAside(const std::string& path) {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0 || S_ISREG(seen.st_mode)) return std::nullopt;
    const std::string what = path + " is " + DataFolderLockKindOf(seen.st_mode) + ", not a lock file that can be used";
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) == 0 || errno != ENOENT) continue;
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) continue;
            return what + "; it could not be kept aside (" + std::strerror(errno) + ").";
        }
        struct stat moved {};
        if (::lstat(aside.c_str(), &moved) == 0 && (moved.st_dev != seen.st_dev || moved.st_ino != seen.st_ino)) {
            (void)::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
            return std::nullopt;
        }
        return what + "; kept it aside as " + aside + ".";
    }
    return what + "; no free name to keep it aside.";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string prefix = "The data folder " + folder + " cannot be used: ";
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    m_setAside = DataFolderLockSetAside(path);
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
