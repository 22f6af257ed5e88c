#include "runtime/Exception.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <sstream>

namespace Runtime {

// Raw return addresses, captured cheaply at construction and turned into text
// only when someone asks for the stack trace.
struct Exception::Trace {
    std::vector<void*> frames;
};

namespace {

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+0x12) [0xaddr]".
    std::string text(symbol);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || demangled == nullptr) return text;
    std::string result(demangled);
    std::free(demangled);
    return result;
}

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

Exception::Exception(std::string message, std::exception_ptr inner, const char* defaultMessage)
    : m_message(message.empty() && defaultMessage ? std::string(defaultMessage) : std::move(message)),
      m_inner(std::move(inner)),  // NOLINT(bugprone-throw-keyword-missing): a member, not a throw
      m_trace(CaptureTrace()) {}

Exception::~Exception() = default;
Exception::Exception(const Exception&) = default;
Exception& Exception::operator=(const Exception&) = default;

std::string Exception::FullTypeName() const { return std::string("System.") + TypeName(); }

std::string Exception::StackTrace() const {
    if (!m_trace || m_trace->frames.empty()) return {};
    char** symbols = ::backtrace_symbols(m_trace->frames.data(), static_cast<int>(m_trace->frames.size()));
    std::ostringstream out;
    for (size_t i = 0; i < m_trace->frames.size(); ++i) {
        out << "  at " << (symbols ? Demangle(symbols[i]) : std::string("?")) << '\n';
    }
    std::free(symbols);
    return out.str();
}

std::string Exception::ToString() const {
    std::string text = FullTypeName() + ": " + m_message;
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
    if (auto* e = dynamic_cast<const Exception*>(&error)) return e->Message();
    return error.what();
}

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
    auto head = FullTypeName().size() + 2 + Message().size();
    text.insert(head, " (Parameter '" + m_paramName + "')");
    return text;
}

ArgumentNullException::ArgumentNullException()
    : ArgumentException(std::string(), std::string(), nullptr, "Value cannot be null.") {}
ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException(std::string(), std::move(paramName), nullptr, "Value cannot be null.") {}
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

ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message), nullptr, "Cannot access a disposed object."),
      m_objectName(std::move(objectName)) {}

AggregateException::AggregateException() : AggregateException(std::string(), {}) {}
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException(std::string(), std::move(inner)) {}
AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(std::move(message), inner.empty() ? nullptr : inner.front(), "One or more errors occurred."),
      m_inner(std::move(inner)) {}

std::string AggregateException::ToString() const {
    std::string text = Exception::ToString();
    for (size_t i = 0; i < m_inner.size(); ++i) {
        text += "\n---> (Inner Exception #" + std::to_string(i) + ") " + TypeNameOf(m_inner[i]) + ": " +
                MessageOf(m_inner[i]);
    }
    return text;
}

}  // namespace Runtime
