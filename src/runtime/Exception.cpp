/*
 * Builds exception messages and text, and turns the call stack captured at construction into
 * function names on request. Every constructor here ends in the protected three-argument Exception
 * constructor, which settles the message and records raw frames. StackTrace() later resolves each
 * frame through a lazily built, process-wide table of the program's functions, then through the
 * dynamic linker. ToString() joins type name, message, inner exception and trace, and the derived
 * kinds extend that text, so they depend on its layout. The free functions read an exception_ptr
 * by rethrowing it and catching the result.
 */
#include "runtime/Exception.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Runtime {

// Raw return addresses, captured cheaply at construction and turned into text
// only when someone asks for the stack trace.
struct Exception::Trace {
    // Return addresses, innermost call first, in the order backtrace() delivers them.
    std::vector<void*> frames;
};

namespace {

// Lower-case hex without prefix or padding. Digits come out lowest first, so each goes in at the
// front: 0x1f yields "f", then "1f". The do-while makes zero come out as "0" rather than as an
// empty string.
std::string Hex(uintptr_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), Digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A name that does not demangle is returned as it stands, so callers always get something
    // printable.
    if (status != 0 || demangled == nullptr) return mangled;
    std::string result(demangled);
    // __cxa_demangle allocates the buffer with malloc when given none, so it must be released with
    // free, after the copy is made.
    std::free(demangled);
    return result;
}

// The functions of the program's own symbol table. The program exports none of its symbols, so
// the dynamic linker names only frames in shared libraries; the table names the rest. Read once,
// from the mapped file, at the first trace that is turned into text.
class ProgramSymbols {
public:
    static const ProgramSymbols& Get() {
        // The function-local static is built by the first caller while concurrent callers wait.
        // Afterwards the table is only read, so lookups need no lock.
        static const ProgramSymbols symbols;
        return symbols;
    }

    // The mangled name of the function holding `address`, and the offset into it; null outside
    // the program's functions.
    const char* Find(uintptr_t address, uintptr_t& offset) const {
        // An empty table is the normal result when the constructor could not read the file; the
        // caller then falls back to the dynamic linker.
        if (m_functions.empty() || address < m_bias) return nullptr;
        const uintptr_t at = address - m_bias;
        // Finds the first function that starts after the address, so the one before it is the only
        // candidate. This needs m_functions sorted by start.
        auto after = std::upper_bound(m_functions.begin(), m_functions.end(), at,
                                      [](uintptr_t value, const Function& f) { return value < f.start; });
        if (after == m_functions.begin()) return nullptr;
        const Function& function = *std::prev(after);
        // The candidate may end before the address, leaving it in a gap. With start 0x1000 and
        // size 0x20, 0x101f matches and 0x1020 does not. A symbol of size zero is treated as one
        // byte long, so it matches only at its own start.
        if (at >= function.start + std::max<uintptr_t>(function.size, 1)) return nullptr;
        offset = at - function.start;
        return m_names + function.name;
    }

private:
    // One function symbol: start is the address in the symbol table, before the load bias is
    // added, and name is an offset into the string table at m_names.
    struct Function {
        uintptr_t start;
        uintptr_t size;
        uint32_t name;
    };

    // Any failure here just leaves the table empty. The bias is taken first because symbol
    // addresses are relative to where the program was loaded.
    ProgramSymbols() {
        ::dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* self) {
                static_cast<ProgramSymbols*>(self)->m_bias = info->dlpi_addr;
                return 1;  // the first entry is the program itself
            },
            this);
        const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat status {};
        // The size check makes sure a whole ELF header can be read before Read() looks at it.
        if (::fstat(fd, &status) == 0 && static_cast<size_t>(status.st_size) > sizeof(Elf64_Ehdr)) {
            void* mapped = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) Read(static_cast<const uint8_t*>(mapped), static_cast<size_t>(status.st_size));
            // Stays mapped: the names point into it.
        }
        ::close(fd);
    }

    void Read(const uint8_t* file, size_t size) {
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file);
        // The Elf64 structures used below fit only 64-bit files, so anything else leaves the table
        // empty.
        if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64) return;
        if (header->e_shoff == 0 || header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > size) return;
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file + header->e_shoff);
        for (uint16_t i = 0; i < header->e_shnum; ++i) {
            const Elf64_Shdr& table = sections[i];
            // sh_link of a symbol table is the section index of its string table, so it must be a
            // valid index before it is used below.
            if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum) continue;
            const Elf64_Shdr& strings = sections[table.sh_link];
            if (table.sh_offset + table.sh_size > size || strings.sh_offset + strings.sh_size > size) return;
            m_names = reinterpret_cast<const char*>(file + strings.sh_offset);
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file + table.sh_offset);
            const size_t count = table.sh_size / sizeof(Elf64_Sym);
            for (size_t n = 0; n < count; ++n) {
                const Elf64_Sym& symbol = symbols[n];
                // Keeps functions defined in the program; an undefined symbol has the value zero
                // and no address to match.
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0) continue;
                if (symbol.st_name >= strings.sh_size) continue;
                m_functions.push_back({symbol.st_value, symbol.st_size, symbol.st_name});
            }
            // Find() searches by bisection, so the order must be in place before the constructor
            // returns.
            std::sort(m_functions.begin(), m_functions.end(),
                      [](const Function& a, const Function& b) { return a.start < b.start; });
            return;
        }
    }

    // Load address minus link address of the program; Find() subtracts it from run-time addresses.
    uintptr_t m_bias = 0;
    // Start of the string table inside the mapped file, valid only as long as that mapping is.
    const char* m_names = nullptr;
    std::vector<Function> m_functions;
};

// "Namespace::Function(args)+0x12", or nothing for a frame no table names.
std::optional<std::string> NameOfFrame(void* frame) {
    // A return address points after the call; the call itself lies one byte before.
    const auto address = reinterpret_cast<uintptr_t>(frame) - 1;
    uintptr_t offset = 0;
    if (const char* name = ProgramSymbols::Get().Find(address, offset)) {
        // Adds back the byte taken off above, so the text shows the return address itself. For a
        // function at 0x401000 and a frame of 0x401013, the lookup uses 0x401012, the offset is
        // 0x12 and the text ends in "+0x13".
        return Demangle(name) + "+0x" + Hex(offset + 1);
    }
    // Reached for code outside the program's own table, such as shared libraries. dladdr can
    // succeed by finding the library but no symbol, hence the separate check of dli_sname.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_sname != nullptr) {
        return Demangle(info.dli_sname) + "+0x" + Hex(address + 1 - reinterpret_cast<uintptr_t>(info.dli_saddr));
    }
    return std::nullopt;
}

// Records at most 48 frames including the skipped ones, so the outermost callers of a deeper stack
// are lost. No names are looked up here, which keeps throwing cheap.
std::shared_ptr<const Exception::Trace> CaptureTrace() {
    auto trace = std::make_shared<Exception::Trace>();
    void* frames[48];
    int count = ::backtrace(frames, 48);
    // Skip this function and the exception constructor.
    for (int i = 2; i < count; ++i) trace->frames.push_back(frames[i]);
    return trace;
}
}  // namespace

Exception::Exception() : Exception(std::string(), nullptr, "Exception of type 'System.Exception' was thrown.") {}

Exception::Exception(std::string message, std::exception_ptr inner)
    : Exception(std::move(message), std::move(inner), "Exception of type 'System.Exception' was thrown.") {}

// An empty message counts as none given and is replaced by the kind's default; with a null default
// it stays empty. The caller's string is moved only when it is used.
Exception::Exception(std::string message, std::exception_ptr inner, const char* defaultMessage)
    : m_message(message.empty() && defaultMessage ? std::string(defaultMessage) : std::move(message)),
      m_inner(std::move(inner)),  // NOLINT(bugprone-throw-keyword-missing): a member, not a throw
      m_trace(CaptureTrace()) {}

Exception::~Exception() = default;
// A copy shares the immutable trace, so it reports where the original was created. As the copy
// operations are declared and no move is, moving an Exception copies it too.
Exception::Exception(const Exception&) = default;
Exception& Exception::operator=(const Exception&) = default;

// TypeName() is virtual, so a derived kind gets its full name without overriding this.
std::string Exception::FullTypeName() const { return std::string("System.") + TypeName(); }

// Names are resolved anew on each call. The result is empty when no frame has a name, which
// ToString() relies on to leave the trace out.
std::string Exception::StackTrace() const {
    if (!m_trace || m_trace->frames.empty()) return {};
    // Named frames only: a raw address says nothing to the reader of a log.
    std::ostringstream out;
    for (void* frame : m_trace->frames) {
        if (const std::optional<std::string> name = NameOfFrame(frame)) out << "  at " << *name << '\n';
    }
    return out.str();
}

std::string Exception::ToString() const {
    std::string text = FullTypeName() + ": " + m_message;
    // The inner exception's type is known only by rethrowing it. The call to its virtual
    // ToString() recurses, so a whole chain is written out, each inner text with its own trace
    // ahead of the outer one's.
    if (m_inner)
        text += " ---> " + [&] {
            try {
                std::rethrow_exception(m_inner);
            } catch (const Exception& e) {
                return e.ToString();
            } catch (const std::exception& e) {
                return std::string(e.what());
            } catch (...) {
                return std::string("unknown error");
            }
        }();
    auto trace = StackTrace();
    if (!trace.empty()) text += "\n" + trace;
    return text;
}

std::string MessageOf(const std::exception& error) {
    // The dynamic_cast finds runtime exceptions even through a std::exception reference; others
    // give what().
    if (auto* e = dynamic_cast<const Exception*>(&error)) return e->Message();
    return error.what();
}

// A null pointer gives an empty string, and a thrown object not derived from std::exception gives
// "unknown error".
std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return MessageOf(e);
    } catch (...) {
        return "unknown error";
    }
}

std::string TypeNameOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.TypeName();
    } catch (...) {
        return "Exception";
    }
}

ArgumentException::ArgumentException()
    : ArgumentException(std::string(), std::string(), nullptr, "Value does not fall within the expected range.") {}
ArgumentException::ArgumentException(std::string message, std::exception_ptr inner)
    : ArgumentException(std::move(message), std::string(), std::move(inner),
                        "Value does not fall within the expected range.") {}
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : ArgumentException(std::move(message), std::move(paramName), std::move(inner),
                        "Value does not fall within the expected range.") {}
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner,
                                     const char* defaultMessage)
    : SystemException(std::move(message), std::move(inner), defaultMessage), m_paramName(std::move(paramName)) {}

std::string ArgumentException::ToString() const {
    if (m_paramName.empty()) return Exception::ToString();
    std::string text = Exception::ToString();
    // Inserts the parameter right after the message, ahead of any inner exception and trace. The
    // position relies on Exception::ToString() starting with the type name, ": " and the message:
    // for ArgumentNullException with its default text that is 28 + 2 + 21 = 51. Change both
    // together.
    auto head = FullTypeName().size() + 2 + Message().size();
    text.insert(head, " (Parameter '" + m_paramName + "')");
    return text;
}

ArgumentNullException::ArgumentNullException()
    : ArgumentException(std::string(), std::string(), nullptr, "Value cannot be null.") {}
// A single string is the parameter name here, whereas in ArgumentException it is the message.
ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException(std::string(), std::move(paramName), nullptr, "Value cannot be null.") {}
// Both arguments are strings, so swapping them compiles and puts each in the other's place.
ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName), nullptr, "Value cannot be null.") {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : ArgumentException(std::string(), std::string(), nullptr,
                        "Specified argument was out of the range of valid values.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentException(std::string(), std::move(paramName), nullptr,
                        "Specified argument was out of the range of valid values.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName), nullptr,
                        "Specified argument was out of the range of valid values.") {}

// An empty message selects the default. The object name is kept apart and does not appear in
// ToString().
ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message), nullptr, "Cannot access a disposed object."),
      m_objectName(std::move(objectName)) {}

AggregateException::AggregateException() : AggregateException(std::string(), {}) {}
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException(std::string(), std::move(inner)) {}
// The base is initialised before m_inner, so it can copy the first exception while the list is
// still intact; the move happens afterwards. An empty list gives a null inner exception.
AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(std::move(message), inner.empty() ? nullptr : inner.front(), "One or more errors occurred."),
      m_inner(std::move(inner)) {}

std::string AggregateException::ToString() const {
    std::string text = Exception::ToString();
    for (size_t i = 0; i < m_inner.size(); ++i) {
        // Each entry adds only short type name and message, as in "(Inner Exception #0)
        // TimeoutException: The operation has timed out." The first one also appears in full in
        // the base text above.
        text += "\n---> (Inner Exception #" + std::to_string(i) + ") " + TypeNameOf(m_inner[i]) + ": " +
                MessageOf(m_inner[i]);
    }
    return text;
}

}  // namespace Runtime
