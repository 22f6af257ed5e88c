#pragma once
// The failure of a task-returning wrapper over a binding operation: it
// carries the binding's error code. Made from a code alone, its message is
// the code's name ("ErrorNetworkFailure"); made from a code and a message,
// it keeps both.

#include <string>
#include <utility>

#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Vantor {

template <class T>
class VantorException : public Runtime::Exception {
public:
    explicit VantorException(T errorCode)
        : Runtime::Exception(Runtime::EnumToString(errorCode)), m_errorCode(errorCode) {}
    VantorException(T errorCode, std::string message)
        : Runtime::Exception(std::move(message)), m_errorCode(errorCode) {}

    T ErrorCode() const noexcept { return m_errorCode; }
    const char* TypeName() const noexcept override { return "VantorException"; }

private:
    T m_errorCode;
};

}  // namespace Brask::Tezra::Commons::Vantor
