#include "engine/Debug.h"

#include "engine/LogEntry.h"
#include "engine/LogMessageReceived.h"

#include "runtime/Exception.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The exceptions logged while folding is on, each with the times it was logged.
struct Folded {
    bool on = false;
    std::vector<std::pair<std::string, int64_t>> order;  // text, count; in the order first logged
    std::unordered_map<std::string, size_t> index;       // text + frames -> place in order
};

Folded& GetFolded() {
    static auto* folded = new Folded();
    return *folded;
}

std::mutex& FoldedMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// True when the exception is to be logged now (the first time, or folding is off).
bool FirstOccurrence(const std::string& text, const std::string& stackTrace) {
    std::lock_guard lock(FoldedMutex());
    Folded& folded = GetFolded();
    if (!folded.on) return true;
    const std::string key = text + '\n' + stackTrace;
    const auto found = folded.index.find(key);
    if (found != folded.index.end()) {
        ++folded.order[found->second].second;
        return false;
    }
    folded.index.emplace(key, folded.order.size());
    folded.order.emplace_back(text, 1);
    return true;
}

void DispatchException(const std::string& text, const std::string& stackTrace) {
    if (FirstOccurrence(text, stackTrace)) Dispatch(LogType::Exception, text, stackTrace);
}

void LogRuntimeOrForeign(const std::exception& error) {
    if (const auto* runtimeError = dynamic_cast<const Runtime::Exception*>(&error)) {
        const std::string text = std::string(runtimeError->TypeName()) + ": " + runtimeError->Message();
        DispatchException(text, runtimeError->StackTrace());
        return;
    }
    const std::string text = std::string("Exception: ") + error.what();
    DispatchException(text, {});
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

void Debug::SetFoldRepeatedExceptions(bool fold) {
    std::lock_guard lock(FoldedMutex());
    Folded& folded = GetFolded();
    folded.on = fold;
    folded.order.clear();
    folded.index.clear();
}

void Debug::ReportRepeatedExceptions() {
    std::vector<std::pair<std::string, int64_t>> repeated;
    {
        std::lock_guard lock(FoldedMutex());
        for (auto& [text, count] : GetFolded().order) {
            if (count > 1) repeated.emplace_back(text, count);
            count = 1;
        }
    }
    for (const auto& [text, count] : repeated) {
        Dispatch(LogType::Exception, text + " (logged once above, " + std::to_string(count) + " times in all)", {});
    }
}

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
