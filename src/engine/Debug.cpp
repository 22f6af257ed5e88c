#include "engine/Debug.h"

#include "engine/LogEntry.h"
#include "engine/LogMessageReceived.h"

#include "runtime/Exception.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

// Both are never destroyed: a pool worker may still log while the program's
// statics are being torn down.
std::mutex& SinkMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// Null means the standard-error sink. Held by shared_ptr so that a message in
// flight keeps its sink alive while another thread replaces it.
std::shared_ptr<const Debug::Sink>& CurrentSink() {
    static auto* sink = new std::shared_ptr<const Debug::Sink>();
    return *sink;
}

void Dispatch(LogType type, std::string_view message, std::string_view stackTrace) {
    std::shared_ptr<const Debug::Sink> sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        (*sink)(type, message, stackTrace);
    } else {
        Debug::WriteToStandardError(type, message, stackTrace);
    }
    LogMessageReceived::Raise(type, message, stackTrace);
}

void LogRuntimeOrForeign(const std::exception& error) {
    if (const auto* runtimeError = dynamic_cast<const Runtime::Exception*>(&error)) {
        const std::string text = std::string(runtimeError->TypeName()) + ": " + runtimeError->Message();
        Dispatch(LogType::Exception, text, runtimeError->StackTrace());
        return;
    }
    const std::string text = std::string("Exception: ") + error.what();
    Dispatch(LogType::Exception, text, {});
}

}  // namespace

const char* LogTypeName(LogType type) noexcept {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Debug::Log(std::string_view message) { Dispatch(LogType::Log, message, {}); }

void Debug::LogWarning(std::string_view message) { Dispatch(LogType::Warning, message, {}); }

void Debug::LogError(std::string_view message) { Dispatch(LogType::Error, message, {}); }

void Debug::LogException(const std::exception& error) { LogRuntimeOrForeign(error); }

void Debug::LogException(const std::exception_ptr& error) {
    if (!error) {
        Dispatch(LogType::Exception, "Exception: (null)", {});
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        LogRuntimeOrForeign(caught);
    } catch (...) {
        Dispatch(LogType::Exception, "Exception: unknown exception", {});
    }
}

Debug::Sink Debug::SetSink(Sink sink) {
    auto replacement = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::shared_ptr<const Sink> previous;
    {
        std::lock_guard lock(SinkMutex());
        previous = std::exchange(CurrentSink(), std::move(replacement));
    }
    if (previous) return *previous;
    return &Debug::WriteToStandardError;
}

void Debug::WriteToStandardError(LogType type, std::string_view message, std::string_view stackTrace) {
    // One fwrite per entry keeps concurrent messages from interleaving (stdio locks the stream for
    // each call).
    const std::string line = LogEntryLine(type, message, stackTrace);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace Engine
