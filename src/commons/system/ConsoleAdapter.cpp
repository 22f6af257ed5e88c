/*
 * Sends console reads and writes to the streams of the calling thread's adapter. Each static call
 * looks up the thread's slot again and takes the stream through the virtual In or Out, so a
 * replaced adapter counts from the next call on. The write overloads all end in WriteText. Default
 * adapters of different threads still share std::cin and std::cout.
 */
#include "commons/system/ConsoleAdapter.h"

#include "runtime/Exception.h"

#include <iostream>

namespace Brask::Commons::System {
namespace {

// Answers a reference to the slot so that SetConsole and ResetToStandardOutput can assign through
// it. SetConsole refuses null, so callers dereference the slot without a check.
std::shared_ptr<ConsoleAdapter>& ConsoleAdapterInstancePerThread() {
    thread_local std::shared_ptr<ConsoleAdapter> instance = std::make_shared<ConsoleAdapter>();
    return instance;
}

std::span<const char> Slice(std::span<const char> buffer, int32_t index, int32_t count) {
    if (index < 0) throw Runtime::ArgumentOutOfRangeException("index");
    if (count < 0) throw Runtime::ArgumentOutOfRangeException("count");
    // Both values are non-negative here, so the casts keep them and the sum cannot wrap. With 5
    // elements, index 3 and count 2 pass, count 3 makes 6 and throws, and index 5 with count 0 is
    // a valid empty slice.
    if (static_cast<size_t>(index) + static_cast<size_t>(count) > buffer.size()) {
        throw Runtime::ArgumentException(
            "Offset and length were out of bounds for the array or count is greater "
            "than the number of elements from index to the end of the source collection.");
    }
    return buffer.subspan(static_cast<size_t>(index), static_cast<size_t>(count));
}

}  // namespace

ConsoleAdapter::ConsoleAdapter()
    // The standard streams belong to the process: shared without an owner.
    : m_in(&std::cin, [](std::istream*) {}), m_out(&std::cout, [](std::ostream*) {}) {}

ConsoleAdapter::ConsoleAdapter(std::shared_ptr<std::istream> in, std::shared_ptr<std::ostream> out)
    : m_in(std::move(in)), m_out(std::move(out)) {}

std::shared_ptr<ConsoleAdapter> ConsoleAdapter::Console() { return ConsoleAdapterInstancePerThread(); }

void ConsoleAdapter::SetConsole(std::shared_ptr<ConsoleAdapter> console) {
    if (!console) throw Runtime::ArgumentNullException("value");
    ConsoleAdapterInstancePerThread() = std::move(console);
}

void ConsoleAdapter::ResetToStandardOutput() { ConsoleAdapterInstancePerThread() = std::make_shared<ConsoleAdapter>(); }

int32_t ConsoleAdapter::Read() {
    // The local pointer keeps the stream alive after the temporary adapter pointer is gone.
    const std::shared_ptr<std::istream> in = Console()->In();
    const auto c = in->get();
    // Going through unsigned char keeps bytes in 0 to 255, apart from -1: byte 0xFF answers 255.
    return c == std::istream::traits_type::eof() ? -1 : static_cast<int32_t>(static_cast<unsigned char>(c));
}

std::optional<std::string> ConsoleAdapter::ReadLine() {
    const std::shared_ptr<std::istream> in = Console()->In();
    std::string line;
    // Fails only when nothing could be extracted. "a\r\n\nb" gives "a", an empty line, "b"
    // although no newline follows it, and then nullopt.
    if (!std::getline(*in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void ConsoleAdapter::WriteLine() { WriteText({}, true); }
void ConsoleAdapter::WriteLine(char value) { WriteText(std::string_view(&value, 1), true); }
void ConsoleAdapter::WriteLine(std::span<const char> buffer) { WriteText({buffer.data(), buffer.size()}, true); }
void ConsoleAdapter::WriteLine(std::span<const char> buffer, int32_t index, int32_t count) {
    const std::span<const char> slice = Slice(buffer, index, count);
    WriteText({slice.data(), slice.size()}, true);
}

void ConsoleAdapter::Write(char value) { WriteText(std::string_view(&value, 1), false); }
void ConsoleAdapter::Write(std::span<const char> buffer) { WriteText({buffer.data(), buffer.size()}, false); }
void ConsoleAdapter::Write(std::span<const char> buffer, int32_t index, int32_t count) {
    const std::span<const char> slice = Slice(buffer, index, count);
    WriteText({slice.data(), slice.size()}, false);
}

void ConsoleAdapter::WriteText(std::string_view text, bool endLine) {
    const std::shared_ptr<std::ostream> out = Console()->Out();
    // Written by length, so zero bytes inside the text go out too.
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (endLine) out->put('\n');
    out->flush();
}

}  // namespace Brask::Commons::System
