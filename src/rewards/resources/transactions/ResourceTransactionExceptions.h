/*
 * Defines two exceptions that a caller can tell apart by base class: ResourceTransactionException
 * derives directly from Runtime::Exception, so a handler for ForbiddenException does not catch it.
 * Both can carry the failure that caused them as an inner exception.
 */
#pragma once
// The failures of resource transactions. A withdrawal the balance cannot
// cover is a refusal, so whoever handles refused requests also catches it.

#include <exception>
#include <string>

#include "commons/net/ForbiddenException.h"
#include "runtime/Exception.h"

namespace Brask::Game::Commons::Resources::Transactions {

class NonSufficientResourcesException : public ::Brask::Commons::System::Security::ForbiddenException {
public:
    // The message is then the one ForbiddenException gives by default.
    NonSufficientResourcesException() = default;
    explicit NonSufficientResourcesException(std::string message, std::exception_ptr inner = nullptr)
        : ForbiddenException(std::move(message), inner) {}
    const char* TypeName() const noexcept override { return "NonSufficientResourcesException"; }
    // The name is a literal with dots in place of "::", so it does not follow when the class or
    // its namespace is renamed.
    std::string FullTypeName() const override {
        return "Brask.Game.Commons.Resources.Transactions.NonSufficientResourcesException";
    }
};

class ResourceTransactionException : public Runtime::Exception {
public:
    ResourceTransactionException()
        : Runtime::Exception("Exception of type 'ResourceTransactionException' was thrown.") {}
    explicit ResourceTransactionException(std::string message, std::exception_ptr inner = nullptr)
        : Runtime::Exception(std::move(message), inner) {}
    const char* TypeName() const noexcept override { return "ResourceTransactionException"; }
};

}  // namespace Brask::Game::Commons::Resources::Transactions
