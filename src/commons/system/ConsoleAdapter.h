#pragma once
// Standard input and output behind a replaceable object. Each thread has its
// own adapter, the process's standard input and output until replaced;
// replacing it affects the calling thread only. The static Read, ReadLine,
// Write and WriteLine go to the current thread's adapter.
//
// Values are written as a composite-format item "{0}" writes them, with the
// current culture; a line ends with "\n". Read works on bytes of the input.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "runtime/text/Format.h"

namespace Brask::Commons::System {

class ConsoleAdapter {
public:
    // Over the process's standard input and output (not owned).
    ConsoleAdapter();
    ConsoleAdapter(std::shared_ptr<std::istream> in, std::shared_ptr<std::ostream> out);
    virtual ~ConsoleAdapter() = default;

    virtual std::shared_ptr<std::istream> In() const { return m_in; }
    virtual void SetIn(std::shared_ptr<std::istream> in) { m_in = std::move(in); }
    virtual std::shared_ptr<std::ostream> Out() const { return m_out; }
    virtual void SetOut(std::shared_ptr<std::ostream> out) { m_out = std::move(out); }

    // The current thread's adapter.
    static std::shared_ptr<ConsoleAdapter> Console();
    // Null raises ArgumentNullException.
    static void SetConsole(std::shared_ptr<ConsoleAdapter> console);
    // Installs a new adapter over standard input and output for this thread.
    static void ResetToStandardOutput();

    // The next byte of the input, or -1 at its end.
    static int32_t Read();
    // The next line without its end ("\n" or "\r\n"), absent at the end of the
    // input.
    static std::optional<std::string> ReadLine();

    static void WriteLine();
    static void WriteLine(char value);
    static void WriteLine(std::span<const char> buffer);
    // `count` characters from `index`; a slice outside the buffer raises
    // ArgumentOutOfRangeException, a negative one too.
    static void WriteLine(std::span<const char> buffer, int32_t index, int32_t count);
    template <class T>
        requires Runtime::FormatDetail::Formattable<T>
    static void WriteLine(const T& value) { WriteText(Runtime::Format("{0}", value), true); }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void WriteLine(std::string_view format, const Args&... args) {
        WriteText(Runtime::Format(format, args...), true);
    }

    static void Write(char value);
    static void Write(std::span<const char> buffer);
    static void Write(std::span<const char> buffer, int32_t index, int32_t count);
    template <class T>
        requires Runtime::FormatDetail::Formattable<T>
    static void Write(const T& value) { WriteText(Runtime::Format("{0}", value), false); }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Write(std::string_view format, const Args&... args) {
        WriteText(Runtime::Format(format, args...), false);
    }

private:
    static void WriteText(std::string_view text, bool endLine);

    std::shared_ptr<std::istream> m_in;
    std::shared_ptr<std::ostream> m_out;
};

}  // namespace Brask::Commons::System
