/*
 * Reads whole files into memory, replaces files by way of a temporary sibling, and handles a few
 * folder tasks through POSIX calls. Both read functions go through ReadFile and both write
 * functions through WriteAtomically, so size limits, flushing and cleanup are each settled in one
 * place. Failed system calls mostly end in ThrowFor, which turns errno into an exception and
 * therefore needs the value before another call changes it. The process shares two pieces of
 * state: the replace hook, guarded by a mutex, and an atomic count of flushes.
 */
#include "runtime/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "runtime/Exception.h"

namespace Runtime::File {

namespace {

// Guards g_beforeReplace. It is held just long enough to store or copy the hook, not while the
// hook runs.
std::mutex g_hookMutex;
std::function<void(const std::string&)> g_beforeReplace;

// Works on the text alone: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". The last
// two cases keep the result usable as a folder to stat or open.
std::string ParentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links. A stat that fails for whatever reason, including refused permission,
// counts as not a directory.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

[[noreturn]] void ThrowMissingFolder(const std::string& path) {
    throw DirectoryNotFoundException("Could not find a part of the path " + Quoted(path) + ".");
}

// Turns an errno from an operation on `path` into the matching exception.
[[noreturn]] void ThrowFor(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            // ENOENT does not tell whether the file or a folder above it is missing, so the parent
            // is looked up. For "a/b.txt" without a folder "a" this reports the folder; with it,
            // the file.
            if (!IsDirectory(ParentOf(path))) ThrowMissingFolder(path);
            throw FileNotFoundException("Could not find file " + Quoted(path) + ".");
        case ENOTDIR:
            // No break is needed here, because ThrowMissingFolder does not return.
            ThrowMissingFolder(path);
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            throw UnauthorizedAccessException("Access to the path " + Quoted(path) + " is denied.");
        default:
            throw IOException(std::string(std::strerror(error)) + " : " + Quoted(path));
    }
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    // Takes ownership of fd. Copying is deleted below, since two owners would close the same
    // number twice.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now, reporting the error (a delayed write error shows here).
    int Close() {
        int result = ::close(m_fd);
        // Forgetting the number keeps the destructor from closing it again, when another thread
        // may already have been given the same number.
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::vector<uint8_t> ReadFile(const std::string& path) {
    // Never waiting at the open: a FIFO opens at once and is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) ThrowFor(errno, path);
    Descriptor file(fd);
    struct stat info {};
    // Asks about the opened descriptor rather than the path, so the checks below apply to the very
    // file that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) ThrowFor(errno, path);
    // Opening a folder read-only succeeds on POSIX systems, so the refusal has to be made here.
    if (S_ISDIR(info.st_mode)) ThrowFor(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw IOException("Not a regular file: " + Quoted(path));
    auto tooLarge = [&path] {
        throw IOException("The file is larger than " + std::to_string(MaxReadBytes) + " bytes: " + Quoted(path));
    };
    // The size is signed; raising a negative one to 0 before the cast keeps it from turning into a
    // huge unsigned value.
    if (static_cast<uint64_t>(std::max<off_t>(info.st_size, 0)) > MaxReadBytes) tooLarge();
    std::vector<uint8_t> bytes;
    // The reported size is just a hint for the allocation. The loop reads until read returns 0, so
    // a file that shrinks or grows is still handled.
    bytes.reserve(static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path);
        }
        if (count == 0) break;
        // A file that grows while it is read stops at the bound too.
        if (bytes.size() + static_cast<size_t>(count) > MaxReadBytes) tooLarge();
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

// Goes up before each fsync, so failed flushes count too. Relaxed order is enough because no other
// data depends on it.
std::atomic<uint64_t> g_fileFlushes{0};

// For "/data/save.json" this gives "/data/.save.json." followed by 16 hex digits and ".tmp".
// Staying in the target's folder keeps the later rename on one file system. With at most 200 bytes
// of the name, the leading dot and the 21-character suffix, the result is at most 222 bytes.
std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<uint64_t> counter{
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    // The step is odd, so the 64-bit counter passes through all its values before one repeats.
    // Mixing in the process id separates processes whose counters happen to meet.
    uint64_t unique = counter.fetch_add(0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(::getpid()) << 32);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(unique));
    // Keep the name within the file-system's name length limit.
    std::string name = NameOf(path).substr(0, 200);
    std::string parent = ParentOf(path);
    return (parent == "/" ? "/" : parent + "/") + "." + name + suffix;
}

// The order carries the guarantee: write, flush, close, run the hook, rename, then flush the
// folder. A throw before the rename leaves the target untouched, and the guard removes the
// temporary.
void WriteAtomically(const std::string& path, const uint8_t* data, size_t size, Sync sync) {
    if (path.empty()) throw ArgumentException("Empty path name is not legal.", "path");
    struct stat existing {};
    bool replaces = ::stat(path.c_str(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode)) ThrowFor(EISDIR, path);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryNameFor(path);
        // O_EXCL makes the open fail if the name is taken, so an existing file is not overwritten.
        // Just that failure is retried with a fresh name, for at most 17 tries.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 16)) ThrowFor(errno, path);
    }
    Descriptor file(fd);
    // Removes the temporary unless it became the target.
    struct TemporaryGuard {
        // Refers to the string declared above, which outlives the guard and already holds its
        // final name.
        const std::string& name;
        bool committed = false;
        ~TemporaryGuard() {
            if (!committed) ::unlink(name.c_str());
        }
    } guard{temporary};

    // Keeping the old permission bits is best effort: a file owned by another
    // user cannot be given them, and the write should not fail for that.
    if (replaces) (void)::fchmod(fd, existing.st_mode & 07777);

    // A write may take fewer bytes than asked, so the loop goes on from what was accepted. With
    // size 0 it does not run and the result is an empty file.
    size_t written = 0;
    while (written < size) {
        ssize_t count = ::write(fd, data + written, size - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path);
        }
        written += static_cast<size_t>(count);
    }
    if (sync != Sync::Unflushed) {
        g_fileFlushes.fetch_add(1, std::memory_order_relaxed);
        if (::fsync(fd) != 0) ThrowFor(errno, path);
    }
    // Closed before the rename, so that a late write error still leaves the old content in place.
    if (int error = file.Close(); error != 0) ThrowFor(error, path);

    // The hook is copied under the lock and called after it is released, so a hook may itself call
    // SetBeforeReplaceHook without deadlock.
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_beforeReplace;
    }
    if (hook) hook(temporary);

    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowFor(errno, path);
    // From here the temporary name no longer exists, and the guard must not try to unlink it.
    guard.committed = true;

    // Makes the rename itself durable. The new content is already in place
    // and readable, so a folder that cannot be synced does not fail the write.
    if (sync == Sync::Unflushed || (sync == Sync::Whole && replaces)) return;
    // Reached for Durable, and for Whole when the target did not exist before.
    int folder = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        g_fileFlushes.fetch_add(1, std::memory_order_relaxed);
        (void)::fsync(folder);
        ::close(folder);
    }
}

// A mismatch after a '*' lets that star take one more character and retries from there. For "aab"
// against "*ab", the star first takes nothing and 'b' fails on the second 'a'; the star then takes
// the first 'a' and the rest matches. Remembering the last star is enough, so there is no
// recursion.
bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::string ReadAllText(const std::string& path) {
    auto bytes = ReadFile(path);
    // The length is tested first, so files shorter than three bytes are not indexed past their
    // end.
    size_t start = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

std::vector<uint8_t> ReadAllBytes(const std::string& path) { return ReadFile(path); }

void WriteAllText(const std::string& path, std::string_view text, Sync sync) {
    WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), sync);
}

void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, Sync sync) {
    WriteAtomically(path, bytes.data(), bytes.size(), sync);
}

uint64_t FlushCount() { return g_fileFlushes.load(std::memory_order_relaxed); }

bool Exists(const std::string& path) {
    struct stat info {};
    // Links are followed, so a dangling link does not exist here, while a FIFO or device does.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void Delete(const std::string& path) {
    if (path.empty()) throw ArgumentException("Empty path name is not legal.", "path");
    if (::unlink(path.c_str()) == 0) return;
    // Saved at once, because the stat inside IsDirectory can overwrite errno.
    int error = errno;
    if (error == ENOENT && IsDirectory(ParentOf(path))) return;
    ThrowFor(error, path);
}

void CreateDirectory(const std::string& path) {
    if (path.empty()) throw ArgumentException("Path cannot be the empty string or all whitespace.", "path");
    size_t position = 0;
    while (position != std::string::npos) {
        // Each pass extends the prefix to the next slash: "a/b/c" gives "a", "a/b", then "a/b/c",
        // where find returns npos and the loop ends. Searching from position + 1 skips a leading
        // slash, so "/x" does not start with an empty part.
        position = path.find('/', position + 1);
        std::string part = path.substr(0, position);
        if (part.empty() || IsDirectory(part)) continue;
        if (::mkdir(part.c_str(), 0777) == 0) continue;
        int error = errno;
        if (error == EEXIST) {
            if (IsDirectory(part)) continue;  // made by someone else meanwhile
            throw IOException("The file " + Quoted(part) + " already exists.");
        }
        ThrowFor(error, part);
    }
}

bool DirectoryExists(const std::string& path) { return !path.empty() && IsDirectory(path); }

std::vector<std::string> GetFiles(const std::string& directory, std::string_view pattern) {
    DIR* folder = ::opendir(directory.c_str());
    if (folder == nullptr) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR) ThrowMissingFolder(directory);
        ThrowFor(error, directory);
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(folder)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !Matches(name, pattern)) continue;
        std::string full = Combine(directory, name);
        struct stat info {};
        // Entries that vanish after being listed, and dangling links, fail the stat and are left
        // out without an error.
        if (::stat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) names.emplace_back(name);
    }
    ::closedir(folder);
    // readdir gives no useful order; sorting by byte value makes the result repeatable.
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    files.reserve(names.size());
    for (const auto& name : names) files.push_back(Combine(directory, name));
    return files;
}

std::string Combine(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    if (first.empty() || second.front() == '/') return std::string(second);
    std::string result(first);
    if (result.back() != '/') result += '/';
    result += second;
    return result;
}

void SetBeforeReplaceHook(std::function<void(const std::string& temporaryPath)> hook) {
    // A write that has already copied the previous hook still calls that one.
    std::lock_guard lock(g_hookMutex);
    g_beforeReplace = std::move(hook);
}

}  // namespace Runtime::File
