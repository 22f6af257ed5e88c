/*
 * Writes engine log entries to a file through raw descriptor writes and counts the warnings and
 * errors on the way. Install calls Open, which shifts the earlier files and builds the log, and
 * then makes Write the engine log's sink. Write counts an entry first, then writes its line under
 * m_mutex, and last passes the severe levels to the console with the lock released. The first
 * failure goes through FailLocked, which leaves m_descriptor at -1; nothing reopens the file, so
 * later entries skip it.
 */
#include "client/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/LogEntry.h"

namespace Brask::Tezra::Bootstrap {
namespace {

bool ShownOnConsole(Engine::LogType type) {
    return type == Engine::LogType::Error || type == Engine::LogType::Assert || type == Engine::LogType::Exception;
}

// "10,152": the count with its thousands grouped, whatever the current culture.
std::string Grouped(int64_t n) {
    // Commas go in from the right, and i moves to the place of the last one. 1234567 has i = 7 and
    // becomes "1234,567", then i = 4 gives "1,234,567", and i = 1 ends the loop. Counting the sign
    // keeps "-100" from turning into "-,100".
    std::string digits = std::to_string(n);
    const size_t sign = digits.starts_with('-') ? 1 : 0;
    for (size_t i = digits.size(); i > sign + 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

std::string Counted(int64_t n, const char* singular, const char* plural) {
    return Grouped(n) + " " + (n == 1 ? singular : plural);
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, Engine::Debug::Sink console)
    : m_path(std::move(path)), m_console(std::move(console)) {
    // O_APPEND puts each write at the file's current end, and O_CLOEXEC keeps the descriptor from
    // programs this process executes.
    m_descriptor = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_descriptor < 0) {
        // The reason is taken before anything else runs, since a later library call may overwrite
        // errno.
        const std::string reason = std::generic_category().message(errno);
        std::lock_guard lock(m_mutex);
        FailLocked(reason);
    }
}

// Opens nothing: m_descriptor stays at -1, so Write on this log only counts entries and serves the
// console.
LogFile::LogFile(std::filesystem::path path, Engine::Debug::Sink console, Unwritable unwritable)
    : m_path(std::move(path)), m_console(std::move(console)) {
    std::lock_guard lock(m_mutex);
    FailLocked(unwritable.reason);
}

LogFile::~LogFile() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::string LogFile::FileName(int index) {
    return index == 0 ? std::string("tezra.log") : "tezra." + std::to_string(index) + ".log";
}

std::filesystem::path LogFile::PathIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "logs" / FileName(0);
}

std::shared_ptr<LogFile> LogFile::Open(const std::filesystem::path& dataFolder, Engine::Debug::Sink console) {
    const std::filesystem::path path = PathIn(dataFolder);
    const std::filesystem::path folder = path.parent_path();
    // Moves `console` away, so it can be called only once; each call is therefore a return out of
    // Open. Plain new is used because make_shared cannot reach the private constructor.
    auto unwritable = [&](std::string reason) {
        return std::shared_ptr<LogFile>(new LogFile(path, std::move(console), Unwritable{std::move(reason)}));
    };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return unwritable("its folder cannot be made: " + error.message());
    // Oldest first, so that each move frees the name the next one takes; moving onto the oldest
    // kept name drops the file that held it.
    for (int index = kKeptFiles - 1; index >= 1; --index) {
        // With five kept files index runs from 4 to 1: tezra.3.log becomes tezra.4.log first, and
        // tezra.log becomes tezra.1.log last.
        const std::filesystem::path from = folder / FileName(index - 1);
        std::filesystem::rename(from, folder / FileName(index), error);
        // A missing source is normal, as a folder with fewer earlier runs has gaps. Any other
        // error returns before the file is opened, because O_TRUNC would empty a tezra.log that is
        // still in its place.
        if (error && error != std::errc::no_such_file_or_directory) {
            return unwritable(FileName(index - 1) + " cannot be moved to " + FileName(index) + ": " + error.message());
        }
    }
    return std::make_shared<LogFile>(path, std::move(console));
}

std::shared_ptr<LogFile> LogFile::Install(const std::filesystem::path& dataFolder) {
    std::shared_ptr<LogFile> log = Open(dataFolder, &Engine::Debug::WriteToStandardError);
    Engine::Debug::SetSink([log](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
        log->Write(type, message, stackTrace);
    });
    return log;
}

void LogFile::Write(Engine::LogType type, std::string_view message, std::string_view stackTrace) {
    // Counted before the lock and the descriptor check, so the totals include entries the file
    // never receives. The counters are atomic and need no lock.
    if (type == Engine::LogType::Warning) m_warnings.fetch_add(1);
    if (ShownOnConsole(type)) m_errors.fetch_add(1);
    {
        std::lock_guard lock(m_mutex);
        // Checked under the lock, since another thread's failing write may close the descriptor at
        // any time before it.
        if (m_descriptor >= 0) {
            const std::string line = Engine::LogEntryLine(type, message, stackTrace);
            std::string_view rest = line;
            while (!rest.empty()) {
                // write may take only part of the line: if it takes 80 of 120 bytes, the loop goes
                // round again with the remaining 40. A signal's interruption is simply retried.
                const ssize_t written = ::write(m_descriptor, rest.data(), rest.size());
                if (written < 0 && errno == EINTR) continue;
                // Zero counts as a failure too; otherwise a write that makes no progress would
                // keep the loop, and the lock, forever.
                if (written <= 0) {
                    FailLocked(written < 0 ? std::generic_category().message(errno) : "nothing was written");
                    break;
                }
                rest.remove_prefix(static_cast<size_t>(written));
            }
        }
    }
    // Outside the lock: the console may log again.
    if (ShownOnConsole(type) && m_console) m_console(type, message, stackTrace);
}

bool LogFile::Failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

// Takes m_mutex through Failed, so it must not be called with that mutex held.
std::string LogFile::Summary() const {
    return "log " + m_path.string() + (Failed() ? " (not written in full)" : "") + ": " +
           Counted(Warnings(), "warning", "warnings") + ", " + Counted(Errors(), "error", "errors");
}

// The caller holds m_mutex. The descriptor is closed on whichever call finds it open, while the
// message is printed on the first call only.
void LogFile::FailLocked(const std::string& reason) {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        // Keeps Write off the closed descriptor and the destructor from closing it a second time.
        m_descriptor = -1;
    }
    if (m_failed) return;
    m_failed = true;
    // One write, as the console's own lines are.
    const std::string line =
        "tezra: cannot write the log " + m_path.string() + " (" + reason + "); errors go to standard error alone\n";
    // Goes straight to stderr: an entry sent through the engine log could come back to Write as
    // its sink and wait for m_mutex, which this thread already holds.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace Brask::Tezra::Bootstrap
