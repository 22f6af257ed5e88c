#pragma once
// One program at a time on a data folder. A program that writes the folder (the client, the
// tools that edit its save) takes the folder's lock first and holds it while it runs; a second
// one is refused before it reads or writes anything, with one sentence naming the folder and the
// process that holds it. The lock is an advisory lock (flock) on "tezra.lock" in the folder,
// which holds the holder's process id as text: the system drops the lock when the process ends,
// however it ends, so a killed program leaves no lock behind (the file stays, unlocked). A
// "tezra.lock" that is no regular file (a FIFO, a folder, a link of any kind, dangling or to a
// device) holds no lock of a running program: it is renamed "tezra.lock.unreadable-N" (the first
// free N, the entry itself, never what a link points to) and a new lock file is made.
//
// Any thread; one instance per folder and process.

#include <optional>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "tezra.lock";

    // Takes the lock of `folder`, which must exist (DataFolderCheck.h makes it).
    explicit DataFolderLock(const std::string& folder);
    // Lets the lock go.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether the lock is held.
    bool Held() const noexcept { return m_descriptor >= 0; }
    // Why the lock is not held, as one sentence naming the folder ("The data folder /x cannot be
    // used: another program (process 12) is using it."); nothing when it is held.
    const std::optional<std::string>& Problem() const noexcept { return m_problem; }
    // The sentence for the log when a lock entry that was no regular file was kept aside (or could
    // not be); nothing when the entry was a file or missing.
    const std::optional<std::string>& SetAside() const noexcept { return m_setAside; }

private:
    int m_descriptor = -1;
    std::optional<std::string> m_setAside;
    std::optional<std::string> m_problem;
};

}  // namespace Engine
