/*
 * Collects validation failures as text and provides the range checks that report them. Each
 * ValidateRange overload tests its value against inclusive bounds and, on failure, hands the
 * bounds to an AddRangeError overload, which formats the message. All messages end up in Add, so a
 * stored message and a cleared Success go together. The text overload reduces its input to a
 * length and then relies on the int32_t check.
 */
#include "server/model/common/ValidationResult.h"

#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::GameServer::Common::Validation {

// Success is cleared here and not set again by later checks that pass, so one failure marks the
// whole run.
void ValidationResult::Add(std::string message) {
    m_errorMessages.push_back(std::move(message));
    Success = false;
}

void ValidationResult::AddNullReferenceError(std::string_view propertyName) {
    Add(std::string(propertyName) + " can not be null.");
}

void ValidationResult::AddError(std::string_view propertyName, std::string_view message) {
    std::string text(propertyName);
    text += " : ";
    text += message;
    Add(std::move(text));
}

void ValidationResult::AddRangeError(std::string_view propertyName, std::optional<int32_t> value,
                                     const Range<int32_t>& range) {
    Add(Runtime::Format("{0} has invalid range ({1}, {2}) was {3}", propertyName, range.MinValue(), range.MaxValue(),
                        value));
}

void ValidationResult::AddRangeError(std::string_view propertyName, std::optional<double> value,
                                     const Range<double>& range) {
    Add(Runtime::Format("{0} has invalid range ({1}, {2}) was {3}", propertyName, range.MinValue(), range.MaxValue(),
                        value));
}

void ValidationResult::AddRangeError(std::string_view propertyName, const Range<int32_t>& range) {
    Add(Runtime::Format("{0} has invalid range ({1}, {2})", propertyName, range.MinValue(), range.MaxValue()));
}

void ValidationExtensions::ValidateRange(int32_t value, ValidationResult& result, std::string_view propertyName,
                                         const Range<int32_t>& range) {
    // Both bounds are allowed values: with a range of 1 to 5, 1 and 5 pass while 0 and 6 add an
    // error.
    if (value < range.MinValue() || value > range.MaxValue()) result.AddRangeError(propertyName, value, range);
}

void ValidationExtensions::ValidateRange(std::optional<int32_t> value, ValidationResult& result,
                                         std::string_view propertyName, const Range<int32_t>& range) {
    // An absent value falls through to the error, even if the range would accept 0.
    if (value && *value >= range.MinValue() && *value <= range.MaxValue()) return;
    result.AddRangeError(propertyName, value, range);
}

void ValidationExtensions::ValidateRange(double value, ValidationResult& result, std::string_view propertyName,
                                         const Range<double>& range) {
    // Written as the passing test so that NaN fails.
    if (range.MinValue() <= value && value <= range.MaxValue()) return;
    result.AddRangeError(propertyName, std::optional<double>(value), range);
}

void ValidationExtensions::ValidateRange(std::string_view value, ValidationResult& result,
                                         std::string_view propertyName, const Range<int32_t>& range) {
    // Only a truly empty text stops here. One made of spaces goes on, is trimmed to length 0 and
    // gets the message that ends in "was 0".
    if (range.MinValue() > 0 && value.empty()) {
        result.AddRangeError(propertyName, range);
        return;
    }
    // Trimming comes before counting: two spaces followed by "ab" count as 2, which fails a range
    // of 3 to 10.
    const auto length = value.empty() ? 0 : static_cast<int32_t>(Runtime::Utf16Length(Runtime::Trim(value)));
    ValidateRange(length, result, propertyName, range);
}

}  // namespace Brask::Tezra::GameServer::Common::Validation
