#pragma once
// The error of a failed cryptographic operation: a key or initialisation
// vector of the wrong size, input that does not decrypt, padding that does not
// check. Messages are fixed texts; none carries key material or library
// detail about why a decryption failed.

#include <string>
#include <utility>

#include "runtime/Exception.h"

namespace Runtime::Crypto {

class CryptographicException : public SystemException {
public:
    CryptographicException()
        : SystemException(std::string(), nullptr, "Error occurred during a cryptographic operation.") {}
    explicit CryptographicException(std::string message, std::exception_ptr inner = nullptr)
        : SystemException(std::move(message), std::move(inner), "Error occurred during a cryptographic operation.") {}
    const char* TypeName() const noexcept override { return "CryptographicException"; }
    std::string FullTypeName() const override { return std::string("System.Security.Cryptography.") + TypeName(); }
};

// An authenticated decryption whose tag does not match: the input was
// altered, or it was sealed under another key or associated data.
class AuthenticationTagMismatchException : public CryptographicException {
public:
    AuthenticationTagMismatchException()
        : CryptographicException("The computed authentication tag did not match the input authentication tag.") {}
    const char* TypeName() const noexcept override { return "AuthenticationTagMismatchException"; }
};

}  // namespace Runtime::Crypto
