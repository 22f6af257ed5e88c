#pragma once
// Whole-file storage below the persistent-data folder, addressed by relative
// paths with '/' between folders ("secure/TofSaveState"). The same path is
// used to write, read, test and delete, whichever store serves it.
//
// Paths are fixed names of the system. A path that is empty, absolute, holds
// a "." or ".." segment or a NUL character is refused with ArgumentException
// before anything is touched ("./secure/x" would otherwise reach the secure
// folder unencrypted). A write replaces the whole file atomically: a reader,
// or the next start after a crash, sees the old content or the new, never a
// part. Errors of the device (a missing file on read, a full disk) and of the
// key store reach the caller; nothing is caught here.
//
// Threads: main thread; no state is kept between calls.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Frameworks::FileSystem {

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // A missing file (or folder) is no error.
    virtual void Delete(const std::string& relativePath) = 0;
    // Makes missing folders first.
    virtual void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) = 0;
    virtual std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) = 0;
    virtual bool Exists(const std::string& relativePath) = 0;
};

}  // namespace Brask::Frameworks::FileSystem
