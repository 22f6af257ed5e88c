#pragma once
// The outcome of one validation run: the messages in the order they were
// added, and Success, which every Add clears. Validators never throw for
// invalid data; the caller logs the messages or raises its own error.
// A plain value, one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "server/model/common/Range.h"

namespace Brask::Tezra::GameServer::Common::Validation {

class ValidationResult {
public:
    // True until an error is added; callers may also set it.
    bool Success = true;

    const std::vector<std::string>& ErrorMessages() const { return m_errorMessages; }

    // "<propertyName> can not be null."
    void AddNullReferenceError(std::string_view propertyName);
    // "<propertyName> : <message>"
    void AddError(std::string_view propertyName, std::string_view message);
    // "{0} has invalid range ({1}, {2}) was {3}", an absent value as "".
    void AddRangeError(std::string_view propertyName, std::optional<int32_t> value, const Range<int32_t>& range);
    void AddRangeError(std::string_view propertyName, std::optional<double> value, const Range<double>& range);
    // "{0} has invalid range ({1}, {2})"
    void AddRangeError(std::string_view propertyName, const Range<int32_t>& range);

private:
    void Add(std::string message);

    std::vector<std::string> m_errorMessages;
};

// The range checks; each adds at most one message.
class ValidationExtensions {
public:
    static void ValidateRange(int32_t value, ValidationResult& result, std::string_view propertyName,
                              const Range<int32_t>& range);
    // An absent value always fails.
    static void ValidateRange(std::optional<int32_t> value, ValidationResult& result, std::string_view propertyName,
                              const Range<int32_t>& range);
    // NaN fails.
    static void ValidateRange(double value, ValidationResult& result, std::string_view propertyName,
                              const Range<double>& range);
    // Bounds the length, in UTF-16 units, of the text with white space
    // trimmed from both ends; an empty text fails any range above 0 without
    // a length in the message.
    static void ValidateRange(std::string_view value, ValidationResult& result, std::string_view propertyName,
                              const Range<int32_t>& range);
};

// Hands a validator the services it needs.
class IValidationContext {
public:
    virtual ~IValidationContext() = default;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveService(typeid(T)));
    }

protected:
    // The service registered as `type`, pointing at that type.
    virtual std::shared_ptr<void> ResolveService(const std::type_info& type) = 0;
};

class IValidator {
public:
    virtual ~IValidator() = default;
    virtual ValidationResult Validate(IValidationContext& context) = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Validation
