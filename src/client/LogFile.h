#pragma once
// The client's engine log on a device: every entry, one line each, in a log file of the data
// folder (logs/tezra.log, the earlier runs' files kept beside it), and the entries of level error,
// assert and exception also on the console as they happen.
//
// Threads: Write may be called from any thread. Each entry reaches the file in one write of its
// whole line, under the file's lock, with no buffer of our own in between: entries of different
// threads never interleave, and a killed process loses at most the line being written.
//
// A file that cannot be opened or written (a read-only folder, a full disk) is said once on
// standard error; from then on the entries of the console's levels reach the console alone, and
// the counts go on.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Debug.h"

namespace Brask::Tezra::Bootstrap {

class LogFile final {
public:
    // The files a folder keeps: the current run's and the four before it, newest first.
    static constexpr int kKeptFiles = 5;

    // Opens `path` emptied. `console` receives the entries of level error, assert and exception.
    LogFile(std::filesystem::path path, Engine::Debug::Sink console);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // "tezra.log" for 0, else "tezra.<index>.log".
    static std::string FileName(int index);
    // dataFolder/logs/tezra.log.
    static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);
    // The log of a run over `dataFolder`: its logs/ folder made when missing and the earlier files
    // moved one place on (tezra.log to tezra.1.log and so on, the oldest beyond kKeptFiles
    // dropped), then logs/tezra.log opened emptied. When the folder cannot be made or a file
    // cannot be moved, no file is opened (the earlier ones stay as they are).
    static std::shared_ptr<LogFile> Open(const std::filesystem::path& dataFolder, Engine::Debug::Sink console);
    // Open with standard error as the console, installed as the engine log's sink for the rest of
    // the process (the sink keeps the answered log alive).
    static std::shared_ptr<LogFile> Install(const std::filesystem::path& dataFolder);

    // The engine log's sink.
    void Write(Engine::LogType type, std::string_view message, std::string_view stackTrace);

    const std::filesystem::path& Path() const { return m_path; }
    // Whether an entry failed to reach the file, or the file was never opened.
    bool Failed() const;
    // Entries of level warning; of level error, assert and exception. Every entry counts, whether
    // or not it reached the file.
    int64_t Warnings() const { return m_warnings.load(); }
    int64_t Errors() const { return m_errors.load(); }
    // "log <path>: 10,152 warnings, 0 errors"; after a failure "log <path> (not written in full): ...".
    std::string Summary() const;

private:
    struct Unwritable {
        std::string reason;
    };
    LogFile(std::filesystem::path path, Engine::Debug::Sink console, Unwritable unwritable);

    // Under m_mutex: closes the file and says once why.
    void FailLocked(const std::string& reason);

    const std::filesystem::path m_path;
    const Engine::Debug::Sink m_console;
    mutable std::mutex m_mutex;
    int m_descriptor = -1;
    bool m_failed = false;
    std::atomic<int64_t> m_warnings{0};
    std::atomic<int64_t> m_errors{0};
};

}  // namespace Brask::Tezra::Bootstrap
