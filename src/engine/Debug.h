#pragma once
// The engine's log: Debug::Log, LogWarning, LogError and LogException.
//
// Threads: any thread may log. Each message reaches the sink in force exactly
// once, on the logging thread and outside the log's own lock, so a sink may
// log again and must itself be safe to call from several threads. The
// standard-error sink writes each message in one call, so messages of
// different threads do not interleave.
//
// The default sink writes to standard error. A host or a test replaces it with
// SetSink, which answers the previous sink so that a replacement can forward
// to it and put it back afterwards.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Values as the engine numbers them.
enum class LogType {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type) noexcept;

class Debug {
public:
    // message: the logged text; stackTrace: the frames of a logged exception
    // (empty for plain messages).
    using Sink = std::function<void(LogType type, std::string_view message, std::string_view stackTrace)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // "TypeName: message" of the exception, with its stack trace when it is a
    // Runtime::Exception. A null pointer logs "Exception: (null)".
    static void LogException(const std::exception_ptr& error);
    static void LogException(const std::exception& error);

    // While on (off by default), an exception logged again with the same text and frames is
    // counted instead of logged; ReportRepeatedExceptions then logs one line for each that
    // repeated: "TypeName: message (logged once above, N times in all)".
    static void SetFoldRepeatedExceptions(bool fold);
    static void ReportRepeatedExceptions();

    // Installs `sink` (an empty function restores the standard-error sink) and
    // answers the sink it replaces.
    static Sink SetSink(Sink sink);
    // The sink that writes to standard error: "[Type] message", then the stack
    // trace when there is one.
    static void WriteToStandardError(LogType type, std::string_view message, std::string_view stackTrace);
};

}  // namespace Engine
