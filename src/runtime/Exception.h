#pragma once
// The exception kinds of the runtime. Every error the system raises is a
// Runtime::Exception (or derives from one), so callers catch one base and read
// Message(), the kind's TypeName() and any inner exception.
//
// Message() is the message exactly as raised; argument errors keep the
// parameter name apart in ParamName(). ToString() gives the full text
// ("TypeName: message", the parameter, inner exceptions and the stack trace).

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Runtime {

class Exception : public std::exception {
public:
    Exception();
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);
    ~Exception() override;
    Exception(const Exception&);
    Exception& operator=(const Exception&);

    // The message as raised (a kind's default message when none was given).
    const std::string& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::exception_ptr& InnerException() const noexcept { return m_inner; }
    // Short name of the kind, e.g. "InvalidOperationException".
    virtual const char* TypeName() const noexcept { return "Exception"; }
    // Full name of the kind, e.g. "System.InvalidOperationException".
    virtual std::string FullTypeName() const;
    // Frames captured where the exception was created, one per line.
    std::string StackTrace() const;
    virtual std::string ToString() const;

protected:
    Exception(std::string message, std::exception_ptr inner, const char* defaultMessage);
    void SetMessage(std::string message) { m_message = std::move(message); }

public:
    struct Trace;  // opaque: captured frames

private:
    std::string m_message;
    std::exception_ptr m_inner;
    std::shared_ptr<const Trace> m_trace;
};

// Message of any exception: Runtime::Exception::Message(), else what().
std::string MessageOf(const std::exception_ptr& error);
std::string MessageOf(const std::exception& error);
// Type name of any exception ("Exception" for foreign ones).
std::string TypeNameOf(const std::exception_ptr& error);

#define TEZRA_RUNTIME_EXCEPTION(Name, Base, DefaultMessage)                             \
    class Name : public Base {                                                          \
    public:                                                                             \
        Name() : Base(std::string(), nullptr, DefaultMessage) {}                        \
        explicit Name(std::string message, std::exception_ptr inner = nullptr)          \
            : Base(std::move(message), std::move(inner), DefaultMessage) {}             \
        const char* TypeName() const noexcept override { return #Name; }                \
                                                                                        \
    protected:                                                                          \
        Name(std::string message, std::exception_ptr inner, const char* defaultMessage) \
            : Base(std::move(message), std::move(inner), defaultMessage) {}             \
    }

TEZRA_RUNTIME_EXCEPTION(SystemException, Exception, "System error.");

// Argument errors carry the name of the offending parameter.
class ArgumentException : public SystemException {
public:
    ArgumentException();
    explicit ArgumentException(std::string message, std::exception_ptr inner = nullptr);
    ArgumentException(std::string message, std::string paramName, std::exception_ptr inner = nullptr);
    const char* TypeName() const noexcept override { return "ArgumentException"; }
    const std::string& ParamName() const noexcept { return m_paramName; }
    std::string ToString() const override;

protected:
    ArgumentException(std::string message, std::string paramName, std::exception_ptr inner, const char* defaultMessage);

private:
    std::string m_paramName;
};

// ArgumentNullException(paramName) and ArgumentOutOfRangeException(paramName)
// take the parameter name first, as the platform's do.
class ArgumentNullException : public ArgumentException {
public:
    ArgumentNullException();
    explicit ArgumentNullException(std::string paramName);
    ArgumentNullException(std::string paramName, std::string message);
    const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException();
    explicit ArgumentOutOfRangeException(std::string paramName);
    ArgumentOutOfRangeException(std::string paramName, std::string message);
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

TEZRA_RUNTIME_EXCEPTION(InvalidOperationException, SystemException,
                        "Operation is not valid due to the current state of the object.");
TEZRA_RUNTIME_EXCEPTION(NotSupportedException, SystemException, "Specified method is not supported.");
TEZRA_RUNTIME_EXCEPTION(NotImplementedException, SystemException, "The method or operation is not implemented.");
TEZRA_RUNTIME_EXCEPTION(FormatException, SystemException, "One of the identified items was in an invalid format.");
TEZRA_RUNTIME_EXCEPTION(IndexOutOfRangeException, SystemException, "Index was outside the bounds of the array.");
TEZRA_RUNTIME_EXCEPTION(KeyNotFoundException, SystemException, "The given key was not present in the dictionary.");
TEZRA_RUNTIME_EXCEPTION(InvalidCastException, SystemException, "Specified cast is not valid.");
TEZRA_RUNTIME_EXCEPTION(ArithmeticException, SystemException, "Overflow or underflow in the arithmetic operation.");
TEZRA_RUNTIME_EXCEPTION(OverflowException, ArithmeticException, "Arithmetic operation resulted in an overflow.");
TEZRA_RUNTIME_EXCEPTION(DivideByZeroException, ArithmeticException, "Attempted to divide by zero.");
TEZRA_RUNTIME_EXCEPTION(UnauthorizedAccessException, SystemException,
                        "Attempted to perform an unauthorized operation.");
TEZRA_RUNTIME_EXCEPTION(IOException, SystemException, "I/O error occurred.");
TEZRA_RUNTIME_EXCEPTION(FileNotFoundException, IOException, "Unable to find the specified file.");
TEZRA_RUNTIME_EXCEPTION(DirectoryNotFoundException, IOException, "Attempted to access a path that is not on the disk.");
TEZRA_RUNTIME_EXCEPTION(TimeoutException, SystemException, "The operation has timed out.");
TEZRA_RUNTIME_EXCEPTION(NullReferenceException, SystemException,
                        "Object reference not set to an instance of an object.");
TEZRA_RUNTIME_EXCEPTION(MemberAccessException, SystemException, "Cannot access member.");
TEZRA_RUNTIME_EXCEPTION(MissingMemberException, MemberAccessException, "Attempted to access a missing member.");
TEZRA_RUNTIME_EXCEPTION(MissingFieldException, MissingMemberException, "Attempted to access a non-existing field.");

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName, std::string message = {});
    const char* TypeName() const noexcept override { return "ObjectDisposedException"; }
    const std::string& ObjectName() const noexcept { return m_objectName; }

private:
    std::string m_objectName;
};

// Holds several inner exceptions; InnerException() is the first of them.
class AggregateException : public Exception {
public:
    AggregateException();
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    AggregateException(std::string message, std::vector<std::exception_ptr> inner);
    const char* TypeName() const noexcept override { return "AggregateException"; }
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return m_inner; }
    std::string ToString() const override;

private:
    std::vector<std::exception_ptr> m_inner;
};

// OperationCanceledException and TaskCanceledException carry their
// cancellation token and live with it, in runtime/tasks/Cancellation.h.

}  // namespace Runtime
