#pragma once
// The test double of the debug logger: it keeps every call, in order, and
// answers copies of what it kept, so that a test may read while other threads
// still log. A warning's text is its message with the placeholders filled from
// its arguments; an exception's text is the exception's message.

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Logging::Testing {

class FakeDebugLogger : public IDebugLogger {
public:
    using Interfaces = std::tuple<IDebugLogger>;

    enum class Level { Info, Warning, Error, Exception };

    struct Entry {
        Level level = Level::Info;
        std::string text;
        // The arguments the call passed, each as "{0}" writes it.
        std::vector<std::string> args;
        // The exception a LogException call passed.
        std::exception_ptr exception;
    };

    void Log(std::string_view message) override { Add(Level::Info, std::string(message), {}); }
    void Log(std::string_view message, const std::vector<Runtime::FormatArg>& extras) override {
        Add(Level::Info, std::string(message), extras);
    }
    void LogWarning(std::string_view message, const std::vector<Runtime::FormatArg>& args) override {
        std::string text(message);
        if (!args.empty()) {
            try {
                text = Runtime::FormatList(message, args);
            } catch (...) {
                // A pattern the arguments do not fit is kept as written.
            }
        }
        Add(Level::Warning, std::move(text), args);
    }
    void LogError(std::string_view message) override { Add(Level::Error, std::string(message), {}); }
    void LogException(const std::exception_ptr& ex) override {
        Keep(Entry{Level::Exception, Runtime::MessageOf(ex), {}, ex});
    }

    std::vector<Entry> Entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::vector<std::string> Infos() const { return Texts(Level::Info); }
    std::vector<std::string> Warnings() const { return Texts(Level::Warning); }
    std::vector<std::string> Errors() const { return Texts(Level::Error); }
    std::vector<std::string> Exceptions() const { return Texts(Level::Exception); }
    // The errors and the exceptions together, in order: the calls HasError searches.
    std::vector<std::string> ErrorsAndExceptions() const { return Texts(Level::Error, Level::Exception); }
    // The warnings and the errors together, in order.
    std::vector<std::string> WarningsAndErrors() const { return Texts(Level::Warning, Level::Error); }
    // Every call in order, each as LineOf writes it.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> lines;
        for (const auto& entry : m_entries) lines.push_back(LineOf(entry));
        return lines;
    }
    // "info <text>", "warning <text>", "error <text>" or "exception <text>".
    static std::string LineOf(const Entry& entry) {
        static constexpr std::string_view kNames[] = {"info ", "warning ", "error ", "exception "};
        return std::string(kNames[static_cast<size_t>(entry.level)]) + entry.text;
    }
    // Whether an error or an exception logged holds `part`.
    bool HasError(std::string_view part) const {
        std::lock_guard lock(m_mutex);
        for (const auto& entry : m_entries) {
            if ((entry.level == Level::Error || entry.level == Level::Exception) &&
                entry.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

    // Called with each call's line once it is kept, for a test that writes the log into one
    // record with what its other doubles see.
    std::function<void(const std::string&)> onLine;

private:
    void Add(Level level, std::string text, const std::vector<Runtime::FormatArg>& args) {
        Entry entry{level, std::move(text), {}, nullptr};
        for (const auto& arg : args) entry.args.push_back(Runtime::Format("{0}", arg));
        Keep(std::move(entry));
    }
    void Keep(Entry entry) {
        const std::string line = LineOf(entry);
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(std::move(entry));
        }
        if (onLine) onLine(line);
    }
    std::vector<std::string> Texts(Level level) const { return Texts(level, level); }
    std::vector<std::string> Texts(Level level, Level other) const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> texts;
        for (const auto& entry : m_entries) {
            if (entry.level == level || entry.level == other) texts.push_back(entry.text);
        }
        return texts;
    }

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace Brask::Tezra::Commons::Logging::Testing
